/*
 * Walks the text one UTF-8 sequence at a time, adding up weights, and cuts before the first
 * character that would exceed the limit.
 */
#include "core/QStringUtil.h"

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

bool QStringUtil::CheckStringByteLimit(std::string_view source, int byteNumLimit, std::string& fixedStr) {
    int count = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        auto lead = static_cast<unsigned char>(source[i]);
        std::size_t length = lead < 0x80 ? 1 : SequenceLength(lead);
        // A sequence cut short by the end of the text is taken byte by byte, so the index never
        // passes the end; each such byte weighs 2.
        if (i + length > source.size()) length = 1;
        int weight = lead < 0x80 ? 1 : (length == 4 ? 4 : 2);
        if (count + weight > byteNumLimit) {
            fixedStr = std::string(source.substr(0, i));
            return true;
        }
        count += weight;
        i += length;
    }
    fixedStr = std::string(source);
    return false;
}
