#pragma once
// JSON read from outside the program (files, answers, typed lines) under a nesting bound. The
// library's parser keeps its own stack, but printing, copying and comparing a value recurse, so a
// text nested a hundred thousand deep would overflow the stack later, far from where it came in.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace BoundedJson {

// Deeper than any design, table or answer of ours, and far from the stack's limit.
inline constexpr int MAX_DEPTH = 64;

// True when no array or object in `text` lies deeper than `maxDepth` (strings are skipped).
bool DepthWithin(std::string_view text, int maxDepth = MAX_DEPTH);

// The parsed value, or a discarded one for text that is not JSON or nests too deeply; `error`
// then says why.
template <class Json = nlohmann::json>
Json Parse(std::string_view text, std::string* error = nullptr, int maxDepth = MAX_DEPTH) {
    if (!DepthWithin(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return Json(Json::value_t::discarded);
    }
}

}  // namespace BoundedJson
