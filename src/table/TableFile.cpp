/*
 * Unwraps the "list" array of a table's JSON text and reports the first thing that prevents it.
 */
#include "table/TableFile.h"

#include "engine/BoundedJson.h"
#include "engine/Files.h"

nlohmann::json TableFile::ReadRows(const std::optional<std::string>& text, std::string_view name,
                                   std::string_view source, TableReport& report) {
    // Every failure reports under the table's name with no row, and yields an empty array, so a
    // caller can loop over the result either way.
    auto fail = [&](const std::string& message) {
        report.Add({std::string(name), "", "", message});
        return nlohmann::json::array();
    };
    if (!text) return fail("missing: " + std::string(source));
    if (text->empty()) return fail("parse error: the file is empty: " + std::string(source));

    std::string error;
    const nlohmann::json doc = BoundedJson::Parse(*text, &error);
    // A failed parse shows as a discarded value and must be caught before the document is
    // searched.
    if (doc.is_discarded()) return fail("parse error: " + error);
    if (!doc.is_object()) return fail("parse error: not a JSON object");
    auto list = doc.find("list");
    if (list == doc.end() || list->is_null()) return fail("parse error: no \"list\" of rows: " + std::string(source));
    if (!list->is_array()) return fail("parse error: list is not an array");
    return std::move(*list);
}

std::optional<std::string> TableFile::ReadFile(const std::filesystem::path& file) { return Files::ReadText(file); }
