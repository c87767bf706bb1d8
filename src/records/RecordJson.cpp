/*
 * Turns stored text into an ordered JSON tree and typed values, and turns values back into a tree
 * or straight into text. Parse guards size and depth first; the Read overloads then accept just
 * the expected kind and range, and throw RecordReadError otherwise. The Write and AppendText
 * overloads must agree byte for byte, so a change to one form belongs in the other.
 */
#include "records/RecordJson.h"

#include "engine/BoundedJson.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace RecordJson {

OJson Parse(std::string_view text) {
    // Checked before the parser runs, so an oversized text costs no parsing work.
    if (text.size() > MAX_TEXT_BYTES) throw RecordReadError("the text is too large");
    std::string error;
    OJson parsed = BoundedJson::Parse<OJson>(text, &error, MAX_DEPTH);
    if (parsed.is_discarded()) throw RecordReadError(error);
    return parsed;
}

void Read(const OJson& v, std::int64_t& out) {
    // Unsigned comes first because is_number_integer is also true for unsigned values.
    // 9223372036854775808 is one above the int64 maximum and must throw here, as the cast would
    // turn it negative.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordReadError("the number is out of range");
        out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else {
        // Fractions land here, and so does 1.0, which the parser holds as floating point.
        throw RecordReadError("a whole number was expected");
    }
}

void Read(const OJson& v, int& out) {
    std::int64_t wide = 0;
    // Reads through 64 bits so that 2147483648 is refused instead of wrapping to a negative int.
    Read(v, wide);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw RecordReadError("the number is out of range");
    out = static_cast<int>(wide);
}

void Read(const OJson& v, bool& out) {
    if (!v.is_boolean()) throw RecordReadError("true or false was expected");
    out = v.get<bool>();
}

void Read(const OJson& v, std::string& out) {
    if (!v.is_string()) throw RecordReadError("a text was expected");
    out = v.get<std::string>();
}

void Read(const OJson& v, DateTime& out) {
    if (!v.is_string()) throw RecordReadError("a date-time text was expected");
    std::optional<DateTime> parsed = DateTime::Parse(v.get_ref<const std::string&>());
    if (!parsed) throw RecordReadError("not a date-time: " + v.get<std::string>());
    out = *parsed;
}

void Read(const OJson& v, IntMap& out) {
    if (!v.is_object()) throw RecordReadError("an object was expected");
    // Entries go straight into the map, so a throw further down leaves it partly filled;
    // ReadFields shields a record by reading into a fresh one.
    out.Clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        int k = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
        // An empty or overflowing key sets ec, while "12a" stops early and fails the end test. "7"
        // and "07" are the same key: the later value wins, in the first one's place.
        if (ec != std::errc() || end != key.data() + key.size())
            throw RecordReadError("not a whole-number key: " + key);
        std::int64_t value = 0;
        Read(it.value(), value);
        if (value < 0) throw RecordReadError("a count below 0 under key " + key);
        out.Set(k, value);
    }
}

namespace {
// The parameter is unsigned so that bytes from 0x80 up do not compare as negative.
bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char HEX[] = "0123456789abcdef";
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
    }
}
}  // namespace

void AppendText(std::string& out, std::string_view v) {
    // Beyond ASCII the dump's own way: it checks the UTF-8 and throws on a broken one.
    if (std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out += OJson(std::string(v)).dump();
        return;
    }
    out += '"';
    size_t plainFrom = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (IsPlain(c)) continue;
        // Copies the run of plain bytes before this one in a single append. For a"b that is a,
        // then the escaped quote, and b follows after the loop.
        out.append(v, plainFrom, i - plainFrom);
        AppendEscaped(out, c);
        plainFrom = i + 1;
    }
    out.append(v, plainFrom);
    out += '"';
}

void AppendText(std::string& out, const DateTime& v) { AppendText(out, v.ToIso8601()); }

void AppendText(std::string& out, const IntMap& v) {
    out += '{';
    bool first = true;
    for (const auto& [k, value] : v) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += std::to_string(k);
        out += "\":";
        AppendText(out, value);
    }
    out += '}';
}

void AppendText(std::string& out, std::int64_t v) {
    // The longest value, the int64 minimum, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, end);
}

OJson Write(const DateTime& v) { return v.ToIso8601(); }

OJson Write(const IntMap& v) {
    OJson o = Object(v.Size());
    // Keys become decimal text in map order, as AppendText writes them.
    for (const auto& [k, value] : v) o[std::to_string(k)] = value;
    return o;
}

}  // namespace RecordJson
