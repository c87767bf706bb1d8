#pragma once
// Reads the members of one design-table row against their rules (FieldRule). Designers edit these
// files by hand, so a member that is missing, of the wrong kind or out of its range is reported
// and the rest of the row, and of the table, still loads: a missing or wrongly typed member keeps
// the field's default, a number out of range is clamped into it. Members that no field reads are
// reported too, with the closest known name.
#include "table/FieldRule.h"
#include "table/TableReport.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A value that names a row of another table, resolved once every table is loaded.
struct TableRef {
    std::string table;  // the table named
    int id = 0;
    TableError where;  // the row and field that name it, with the message to give if it is missing
};

class RowReader {
public:
    RowReader(const nlohmann::json& row, std::string_view table, size_t index);

    void Field(const char* name, int& out, const FieldRule& rule = Rule::Any);
    void Field(const char* name, float& out, const FieldRule& rule = Rule::Any);
    void Field(const char* name, double& out, const FieldRule& rule = Rule::Any);
    void Field(const char* name, std::string& out, const FieldRule& rule = Rule::Any);
    void Field(const char* name, std::vector<int>& out, const FieldRule& rule = Rule::Any);

    // After the row's Read: its label ("id 1001", "#3" without a key), the values of its key
    // members (for the duplicate check), its errors with the unknown members and its references.
    std::string Label() const;
    const std::string& KeyText() const { return _key; }
    const std::string& KeyFields() const { return _keyFields; }
    void Finish(TableReport& report, std::vector<TableRef>& refs) const;

private:
    struct Pending {
        std::string field;
        std::string message;
    };
    struct PendingRef {
        std::string field;
        std::string table;
        int id;
    };
    const nlohmann::json* Member(const char* name, const FieldRule& rule);
    void Report(const char* name, std::string message);
    // A whole number of the field's range: clamped and reported when outside; none (and
    // reported) when `v` is not a whole number.
    std::optional<int> WholeNumber(const char* name, const nlohmann::json& v, const FieldRule& rule);
    // The number `v` inside the type's limits and the rule's range; reported when it is not.
    double Number(const char* name, const nlohmann::json& v, const FieldRule& rule, double typeMin, double typeMax);
    void Remember(const char* name, const FieldRule& rule, const std::vector<int>& values);

    const nlohmann::json& _row;
    std::string _table;
    size_t _index;
    std::vector<std::string> _known;
    std::string _key;        // "id 1001 level 2"
    std::string _keyFields;  // "id, level"
    std::vector<Pending> _pending;
    std::vector<PendingRef> _refs;
};
