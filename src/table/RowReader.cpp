#include "table/RowReader.h"

#include "core/QLog.h"

RowReader::RowReader(const nlohmann::json& row, std::string_view table, size_t index)
    : _row(row), _table(table), _index(index) {}

const nlohmann::json* RowReader::Member(const char* name) const {
    auto it = _row.find(name);
    if (it == _row.end() || it->is_null()) return nullptr;
    return &*it;
}

void RowReader::ReportWrongKind(const char* name, const char* expected) const {
    QLog::LogWarning("table {0} row {1}: member {2} is not {3}, default kept", std::string(_table),
                     static_cast<int>(_index), std::string(name), std::string(expected));
}

void RowReader::Field(const char* name, int& out) const {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (v->is_number()) out = v->get<int>();
    else ReportWrongKind(name, "a number");
}

void RowReader::Field(const char* name, float& out) const {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (v->is_number()) out = v->get<float>();
    else ReportWrongKind(name, "a number");
}

void RowReader::Field(const char* name, double& out) const {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (v->is_number()) out = v->get<double>();
    else ReportWrongKind(name, "a number");
}

void RowReader::Field(const char* name, std::string& out) const {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else ReportWrongKind(name, "a text");
}

void RowReader::Field(const char* name, std::vector<int>& out) const {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    bool allNumbers = v->is_array();
    if (allNumbers) {
        for (const auto& e : *v) allNumbers = allNumbers && e.is_number();
    }
    if (!allNumbers) {
        ReportWrongKind(name, "an array of numbers");
        return;
    }
    out.clear();
    out.reserve(v->size());
    for (const auto& e : *v) out.push_back(e.get<int>());
}
