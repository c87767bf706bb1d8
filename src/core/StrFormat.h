#pragma once
// Composite formatting for log lines and player-facing texts:
//   StrFormat("{0} got {1:D2}", name, n)
// Placeholders: {n} (default text), {n:D2} (zero-padded integer), {n:X2} / {n:X02} / {n:x2}
// (hex of the value's own width), {n:F2} (fixed decimals), {n:0.00} / {n:0.##} (custom decimals),
// {n,5} / {n,-5} (right / left alignment). "{{" and "}}" are literal braces. A placeholder that
// names a missing argument or cannot be read is copied as it stands: a log call never throws.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// ---- Default texts of values ----
std::string ToText(bool value);    // "True" / "False"
std::string ToText(double value);  // shortest text that reads back as the same double
std::string ToText(float value);   // shortest text that reads back as the same float
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) { return std::to_string(value); }
inline std::string ToText(std::string_view value) { return std::string(value); }

// One argument of a format call, reduced to what the placeholders need.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Floating, Text };

    FormatArg(bool value) : _kind(Kind::Text), _text(ToText(value)) {}
    FormatArg(char value) : _kind(Kind::Text), _text(1, value) {}
    template <std::signed_integral T>
    FormatArg(T value) : _kind(Kind::Signed), _signed(value), _bits(sizeof(T) * 8) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : _kind(Kind::Unsigned), _unsigned(value), _bits(sizeof(T) * 8) {}
    FormatArg(float value) : _kind(Kind::Floating), _floating(value), _isFloat(true) {}
    FormatArg(double value) : _kind(Kind::Floating), _floating(value) {}
    FormatArg(const char* value) : _kind(Kind::Text), _text(value ? value : "") {}
    FormatArg(std::string_view value) : _kind(Kind::Text), _text(value) {}
    FormatArg(const std::string& value) : _kind(Kind::Text), _text(value) {}
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    // Any other type that offers ToText (found next to the type).
    template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             requires(const T& t) {
                 { ToText(t) } -> std::convertible_to<std::string>;
             }) FormatArg(const T& value)
        : _kind(Kind::Text), _text(ToText(value)) {}

    // Text of the value under one format specifier ("" for the default text).
    std::string Format(std::string_view pattern) const;

private:
    std::string DefaultText() const;
    std::string Hex(int width, bool upper) const;

    Kind _kind;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _floating = 0;
    bool _isFloat = false;
    unsigned _bits = 64;
    std::string _text;
};

std::string StrFormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string StrFormat(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return StrFormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return StrFormatArgs(format, list);
    }
}

// Number text with `decimals` places, rounding the shortest decimal form half away from zero
// (so 2.675 gives "2.68", as a player reading the number expects).
std::string FixedText(double value, int decimals);
