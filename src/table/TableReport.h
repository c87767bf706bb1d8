#pragma once
// The errors found in the design tables: by the loader as it reads each file, and by the table
// checker across the tables. Each is logged at error level as it is found and kept, so a tool can
// print them and fail.
#include <string>
#include <vector>

struct TableError {
    std::string table;  // "TableMonster"
    std::string row;    // "id 1001"; "#3" for a row without its key; empty for the whole file
    std::string field;  // empty for the whole row or file
    std::string message;

    // "TableMonster.json: row id 1001, field gnee: unknown field, did you mean gene?"; a whole-file
    // error reads "table TableMonster parse error: ...".
    std::string Text() const;
};

class TableReport {
public:
    void Add(TableError error);
    const std::vector<TableError>& Errors() const { return _errors; }
    bool Empty() const { return _errors.empty(); }
    void Clear() { _errors.clear(); }

private:
    std::vector<TableError> _errors;
};
