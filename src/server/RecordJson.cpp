/*
 * Turns text into JSON and JSON values into typed fields, and refuses what does not fit. Parse
 * checks size and nesting before it builds a tree; the Read overloads then check the type of a
 * value and, for numbers, its range. Refusals are raised as RecordReadError, parser errors
 * included, so a caller has one type to catch.
 */
#include "server/RecordJson.h"

#include <charconv>
#include <limits>

namespace RecordJson {

namespace {

// The deepest nesting of arrays and objects, strings skipped.
bool DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // [{}] reaches depth 2, so it passes with maxDepth 2 and fails with 1. Stray closing
            // brackets are left for the parser to refuse.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

}  // namespace

OJson Parse(std::string_view text) {
    if (text.size() > MAX_TEXT_BYTES) throw RecordReadError("the text is too large");
    if (!DepthWithin(text, MAX_DEPTH)) throw RecordReadError("the text is nested too deeply");
    try {
        return OJson::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw RecordReadError(e.what());
    }
}

void Read(const OJson& v, std::int64_t& out) {
    // Non-negative whole numbers parse as unsigned, and is_number_integer is true for them as
    // well, so this test comes first. 9223372036854775807 is the largest value accepted; 1.0
    // parses as a floating-point number and is refused.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordReadError("the number is out of range");
        out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else {
        throw RecordReadError("a whole number was expected");
    }
}

void Read(const OJson& v, int& out) {
    std::int64_t wide = 0;
    Read(v, wide);
    // 3000000000 gets through the 64-bit read but is refused here, before out is touched.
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
    out.Clear();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        int k = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
        // The number has to fill the whole key: 12x stops early, and an empty key yields an error
        // code.
        if (ec != std::errc() || end != key.data() + key.size())
            throw RecordReadError("not a whole-number key: " + key);
        int value = 0;
        Read(it.value(), value);
        out.Set(k, value);
    }
}

OJson Write(const DateTime& v) { return v.ToIso8601(); }

OJson Write(const IntMap& v) {
    OJson o = Object(v.Size());
    // JSON names are text, so key 7 is written as "7"; Read turns it back into a number.
    for (const auto& [k, value] : v) o[std::to_string(k)] = value;
    return o;
}

}  // namespace RecordJson
