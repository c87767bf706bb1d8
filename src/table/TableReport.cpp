/*
 * Words table errors for the log and keeps them in the report.
 */
#include "table/TableReport.h"

#include "core/QLog.h"

std::string TableError::Text() const {
    if (row.empty()) return "table " + table + " " + message;
    std::string text = table + ".json: row " + row;
    if (!field.empty()) text += ", field " + field;
    return text + ": " + message;
}

void TableReport::Add(TableError error) {
    QLog::LogError("{0}", error.Text());
    // Moves the error last, since the log line still needs its text.
    _errors.push_back(std::move(error));
}
