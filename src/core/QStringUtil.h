#pragma once
// Byte budgets of typed names: a one-byte (ASCII) character counts 1, any other 2 per 16-bit
// unit (so a character outside the basic plane counts 4).

#include <string>
#include <string_view>

class QStringUtil {
public:
    // Keeps the leading characters of the UTF-8 `source` that fit in `byteNumLimit`; true when
    // something had to be cut. A character is never split.
    static bool CheckStringByteLimit(std::string_view source, int byteNumLimit, std::string& fixedStr);
};
