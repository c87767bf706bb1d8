/*
 * Turns values into text and fills the placeholders of a format string. StrFormatArgs scans the
 * format once, splits each placeholder into index, alignment and pattern, and asks the argument's
 * Format for its text. Format picks the integer, hex or decimal route, or the default text when
 * the pattern does not suit the value. Decimal output goes through DecimalText, which rounds the
 * shortest decimal digits instead of the binary value, so the result agrees with the number as it
 * would be printed in full.
 */
#include "core/StrFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Kept generic so that a float gets its own shortest digits: 0.1f gives "0.1", while the same
// value widened to double would give "0.10000000149011612".
template <class F>
std::string ShortestText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// The shortest decimal digits of a double: value = 0.<digits> x 10^point.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    // May be zero or negative: 123.45 is "12345" with point 3, and 0.05 is "5" with point -1.
    int point = 0;
};

DecimalDigits ToDigits(double value) {
    DecimalDigits d;
    // signbit also sees the sign of negative zero, which a comparison with 0 would miss.
    d.negative = std::signbit(value);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exp = 0;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp);
    // Scientific form has one digit before the point, this struct none, hence the 1: 123.45 prints
    // as 1.2345e+02 and gets point 3.
    d.point = exp + 1;
    return d;
}

// Rounds the digits to `decimals` places after the point, half away from zero.
void RoundDigits(DecimalDigits& d, int decimals) {
    // The number of leading digits that survive. For 2.675 at two decimals, "2675" with point 1
    // keeps 3; the next digit is 5, so "267" becomes "268".
    int keep = d.point + decimals;
    // The value is below a tenth of the last place kept, so it cannot round up: 0.004 at one
    // decimal gives keep -1.
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran through all the digits, so the number gains a place: 9.99 at one
            // decimal goes from "99" to "00" to "100", with point 2, which is 10.0. With keep 0,
            // as for 0.06 at one decimal, the new 1 is the only digit.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

// Text with at least `minInt` integer digits and between `minDec` and `maxDec` decimals.
std::string DecimalText(double value, int minInt, int minDec, int maxDec) {
    if (std::isnan(value) || std::isinf(value)) return ShortestText(value);
    DecimalDigits d = ToDigits(value);
    RoundDigits(d, maxDec);
    std::string intPart, fracPart;
    for (int i = 0; i < d.point; ++i)
        intPart += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    for (int i = 0; i < maxDec; ++i) {
        // Negative for zeros directly after the point: 0.05 has point -1, so the first decimal
        // reads index -1 and becomes '0', the second reads index 0 and becomes '5'.
        int idx = d.point + i;
        fracPart += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    // Leading zeros are stripped before padding to minInt, so with minInt 0 the value 0.5 has no
    // integer digit and prints as ".5".
    std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "" : intPart.substr(firstNonZero);
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(fracPart.size()) > minDec && fracPart.back() == '0') fracPart.pop_back();
    // A negative value that rounds to zero loses its sign: -0.001 at two decimals is "0.00".
    bool allZero =
        intPart.find_first_not_of('0') == std::string::npos && fracPart.find_first_not_of('0') == std::string::npos;
    std::string text = d.negative && !allZero ? "-" : "";
    text += intPart;
    if (!fracPart.empty()) text += "." + fracPart;
    return text;
}

bool ReadCount(std::string_view text, int& count) {
    if (text.empty()) return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), count);
    // The upper bound limits how much padding or how many decimals a format string can ask for;
    // beyond it, "D65" for example, the specifier is not recognised and the default text is used.
    return res.ec == std::errc() && res.ptr == text.data() + text.size() && count >= 0 && count <= 64;
}

// A custom numeric pattern such as "0.00", "0.##" or "000".
bool IsCustomPattern(std::string_view pattern) {
    return !pattern.empty() && pattern.find_first_not_of("0#.") == std::string_view::npos &&
           pattern.find('.') == pattern.rfind('.');
}

std::string PadLeft(std::string text, std::size_t width, char fill) {
    if (text.size() < width) text.insert(text.begin(), width - text.size(), fill);
    return text;
}

}  // namespace

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(double value) { return ShortestText(value); }
std::string ToText(float value) { return ShortestText(value); }

std::string FixedText(double value, int decimals) { return DecimalText(value, 1, decimals, decimals); }

std::string FormatArg::DefaultText() const {
    switch (_kind) {
        case Kind::Signed: return ToText(_signed);
        case Kind::Unsigned: return ToText(_unsigned);
        // Narrowed back to float before printing, so that a float argument does not show the extra
        // digits of its double form.
        case Kind::Floating: return _isFloat ? ToText(static_cast<float>(_floating)) : ToText(_floating);
        case Kind::Text: break;
    }
    return _text;
}

std::string FormatArg::Hex(int width, bool upper) const {
    std::uint64_t bits = _kind == Kind::Signed ? static_cast<std::uint64_t>(_signed) : _unsigned;
    // Shifting a 64-bit value by 64 is undefined, hence the test. An 8-bit -1 is masked with 0xFF
    // and prints as "ff" instead of sixteen digits.
    if (_bits < 64) bits &= (std::uint64_t{1} << _bits) - 1;  // a negative value shows its own width
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string text(buf, res.ptr);
    if (upper)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return PadLeft(text, static_cast<std::size_t>(width), '0');
}

std::string FormatArg::Format(std::string_view pattern) const {
    if (pattern.empty()) return DefaultText();
    bool integer = _kind == Kind::Signed || _kind == Kind::Unsigned;
    bool numeric = integer || _kind == Kind::Floating;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    int count = 0;
    bool hasCount = pattern.size() == 1 || ReadCount(pattern.substr(1), count);
    if (letter == 'D' && integer && hasCount) {
        if (_kind == Kind::Unsigned) return PadLeft(ToText(_unsigned), static_cast<std::size_t>(count), '0');
        // The zeros go between sign and digits, and the sign does not count towards the width: -5
        // under D3 is "-005". Negating as unsigned keeps the most negative value from overflowing.
        std::string digits = PadLeft(
            std::to_string(_signed < 0 ? 0 - static_cast<std::uint64_t>(_signed) : static_cast<std::uint64_t>(_signed)),
            static_cast<std::size_t>(count), '0');
        return _signed < 0 ? "-" + digits : digits;
    }
    if (letter == 'X' && integer && hasCount) return Hex(count, pattern[0] == 'X');
    double value = _kind == Kind::Signed     ? static_cast<double>(_signed)
                   : _kind == Kind::Unsigned ? static_cast<double>(_unsigned)
                                             : _floating;
    if (letter == 'F' && numeric && hasCount) return FixedText(value, pattern.size() == 1 ? 2 : count);
    if (numeric && IsCustomPattern(pattern)) {
        std::size_t dot = pattern.find('.');
        std::string_view intPattern = pattern.substr(0, dot);
        std::string_view decPattern = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
        int minInt = static_cast<int>(std::count(intPattern.begin(), intPattern.end(), '0'));
        // Decimals before the first '#' are required, the rest optional: "0.0#" has minDec 1 and
        // maxDec 2, so 1.5 stays "1.5" and 1.25 stays "1.25".
        int minDec =
            static_cast<int>(decPattern.find('#') == std::string_view::npos ? decPattern.size() : decPattern.find('#'));
        return DecimalText(value, minInt, minDec, static_cast<int>(decPattern.size()));
    }
    return DefaultText();
}

std::string StrFormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            out += c;
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t close = format.find('}', i);
        // An opening brace that is never closed: the rest of the format is copied unchanged.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is split off before the alignment, so a comma after the colon belongs to the
        // pattern. "{0,5:F2}" gives index 0, align 5 and pattern "F2".
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int align = 0;
        if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view alignText = item.substr(comma + 1);
            // An alignment that cannot be read leaves align at 0, which means no padding.
            std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        auto res = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || res.ec != std::errc() || res.ptr != item.data() + item.size() || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
        } else {
            std::string text = args[index].Format(pattern);
            // Width is measured in bytes, so text with multi-byte characters gets fewer spaces
            // than its visible length suggests.
            std::size_t width = static_cast<std::size_t>(std::abs(align));
            if (text.size() < width) {
                if (align > 0) text.insert(text.begin(), width - text.size(), ' ');
                else text.append(width - text.size(), ' ');
            }
            out += text;
        }
        i = close + 1;
    }
    return out;
}
