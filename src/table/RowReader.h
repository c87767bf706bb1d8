#pragma once
// Reads the members of one design-table row. Designers edit these files by hand, so a member that
// is missing or null keeps the field's default and a member of the wrong kind is reported and
// skipped: the rest of the row, and of the table, still loads.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class RowReader {
public:
    RowReader(const nlohmann::json& row, std::string_view table, size_t index);

    void Field(const char* name, int& out) const;
    void Field(const char* name, float& out) const;
    void Field(const char* name, double& out) const;
    void Field(const char* name, std::string& out) const;
    void Field(const char* name, std::vector<int>& out) const;

private:
    const nlohmann::json* Member(const char* name) const;
    void ReportWrongKind(const char* name, const char* expected) const;

    const nlohmann::json& _row;
    std::string_view _table;
    size_t _index;
};
