#pragma once
// Turns the text of one table file into its row objects. A table file is one JSON object whose
// member "list" holds the rows.
#include "table/TableReport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TableFile {
public:
    // The row objects of a table text; none (and an error in `report`) when the text is absent,
    // empty or not of that form.
    static nlohmann::json ReadRows(const std::optional<std::string>& text, std::string_view name,
                                   std::string_view source, TableReport& report);
    // The whole text of a file on disk; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};
