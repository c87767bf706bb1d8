/*
 * Turns request arguments, held as text, into typed values by position. An empty optional stands
 * for a missing or malformed argument, so callers can tell it from a real 0 or false.
 */
#include "server/ActionArgs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string TrimmedLower(const std::string& text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), notSpace);
    auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    // For text of spaces only, first ends up past last; the check then gives an empty string
    // instead of a backwards range.
    std::string out(first, first < last ? last : first);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<int> ActionArgs::Int(size_t index) const {
    if (index >= _args.size()) return std::nullopt;
    const std::string& text = _args[index];
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus sign but no plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Rejects overflow such as 2147483648, trailing characters as in "12x", and empty text.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<bool> ActionArgs::Bool(size_t index) const {
    if (index >= _args.size()) return std::nullopt;
    const std::string word = TrimmedLower(_args[index]);
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

std::optional<std::string> ActionArgs::Text(size_t index) const {
    if (index >= _args.size()) return std::nullopt;
    return _args[index];
}
