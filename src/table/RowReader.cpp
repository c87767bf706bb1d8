/*
 * Reads one row member by member and gathers what it finds until the row is done. Each Field call
 * looks its value up through Member, checks it, and notes keys and references through Remember
 * where the type has them. Finish then hands errors and references to the caller, so it must
 * follow the last Field call: members not asked for by then are reported as unknown.
 */
#include "table/RowReader.h"

#include "core/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Edits (insertions, deletions, substitutions, swaps of two neighbours) that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i letters of a into the first j of b; the extra row
    // and column stand for the empty prefix.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap of neighbours costs one edit instead of two: "levle" is 1 away from "level".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// A limit or a clamped value as a designer writes it: whole numbers without an exponent.
std::string NumberText(double v) {
    // The 1e15 limit keeps the cast inside long long.
    return std::floor(v) == v && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(v)) : ToText(v);
}

// The known name closest to a misspelt one, if it is close enough to be meant.
std::string Suggestion(const std::string& name, const std::vector<std::string>& known) {
    std::string best;
    // Starts one above the largest distance accepted: a name of 9 letters may differ by 3 edits,
    // one of up to 8 letters by 2. On a tie the earlier name stays.
    size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
    for (const std::string& k : known) {
        size_t d = EditDistance(name, k);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

}  // namespace

RowReader::RowReader(const nlohmann::json& row, std::string_view table, size_t index)
    : _row(row), _table(table), _index(index) {}

const nlohmann::json* RowReader::Member(const char* name, const FieldRule& rule) {
    // Noted even when the row lacks the member, so that Finish can suggest it for a misspelt one.
    _known.emplace_back(name);
    auto it = _row.find(name);
    if (it == _row.end() || it->is_null()) {
        if (rule.required) Report(name, "missing required field");
        return nullptr;
    }
    return &*it;
}

// Held back because the label is built from key members, which may be read after the faulty one.
void RowReader::Report(const char* name, std::string message) { _pending.push_back({name, std::move(message)}); }

double RowReader::Number(const char* name, const nlohmann::json& v, const FieldRule& rule, double typeMin,
                         double typeMax) {
    const double value = std::clamp(v.get<double>(), typeMin, typeMax);
    const double lo = std::max(typeMin, rule.min), hi = std::min(typeMax, rule.max);
    // The last comparison catches a number that the type's limits already changed.
    if (value >= lo && value <= hi && value == v.get<double>()) return value;
    const std::string range = NumberText(lo) + " to " + NumberText(hi);
    // A code of 9 under a rule of 0 to 5 is reported and kept, but 3000000000 in an int field
    // cannot be kept and falls through to the clamp, giving 5.
    if (!rule.clamp && value == v.get<double>()) {
        Report(name, v.dump() + " is not one of " + range);
        return value;
    }
    const double used = std::clamp(value, lo, hi);
    Report(name, v.dump() + " is outside " + range + ", " + NumberText(used) + " used");
    return used;
}

std::optional<int> RowReader::WholeNumber(const char* name, const nlohmann::json& v, const FieldRule& rule) {
    // 3.0 passes as whole, 3.5 does not. Nothing is reported here, as each caller words its own
    // message.
    if (!v.is_number() || (v.is_number_float() && std::floor(v.get<double>()) != v.get<double>())) return std::nullopt;
    return static_cast<int>(
        Number(name, v, rule, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void RowReader::Remember(const char* name, const FieldRule& rule, const std::vector<int>& values) {
    if (rule.key) _keyFields += (_keyFields.empty() ? "" : ", ") + std::string(name);
    if (rule.key) _key += (_key.empty() ? "" : " ") + std::string(name) + " " + std::to_string(values.at(0));
    if (!rule.ref) return;
    for (int id : values)
        if (id > 0) _refs.push_back({name, rule.ref, id});
}

void RowReader::Field(const char* name, int& out, const FieldRule& rule) {
    const nlohmann::json* v = Member(name, rule);
    if (!v) return;
    if (auto n = WholeNumber(name, *v, rule)) {
        out = *n;
        // Takes the value after clamping, so keys and references match what the row holds.
        Remember(name, rule, {out});
    } else {
        Report(name, v->dump() + " is not a whole number, default kept");
    }
}

void RowReader::Field(const char* name, float& out, const FieldRule& rule) {
    double wide = out;
    // Limits of 1e30 either way keep the cast back to float in its range, even under a wider rule.
    Field(name, wide, rule.Range(std::max<double>(rule.min, -1e30), std::min<double>(rule.max, 1e30)));
    out = static_cast<float>(wide);
}

void RowReader::Field(const char* name, double& out, const FieldRule& rule) {
    const nlohmann::json* v = Member(name, rule);
    if (!v) return;
    if (v->is_number())
        out = Number(name, *v, rule, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    else Report(name, v->dump() + " is not a number, default kept");
}

void RowReader::Field(const char* name, std::string& out, const FieldRule& rule) {
    const nlohmann::json* v = Member(name, rule);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else Report(name, v->dump() + " is not a text, default kept");
}

void RowReader::Field(const char* name, std::vector<int>& out, const FieldRule& rule) {
    const nlohmann::json* v = Member(name, rule);
    if (!v) return;
    if (!v->is_array()) {
        Report(name, v->dump() + " is not an array of whole numbers, default kept");
        return;
    }
    // Collected aside, so a bad entry halfway leaves the default in out untouched.
    std::vector<int> values;
    for (const auto& e : *v) {
        auto n = WholeNumber(name, e, rule);
        if (!n) {
            Report(name, v->dump() + " is not an array of whole numbers, default kept");
            return;
        }
        values.push_back(*n);
    }
    // Too few entries are reported but still stored; too many are cut, so [2,3,4] under Cells
    // becomes [2,3].
    if (values.size() < rule.minCount || values.size() > rule.maxCount) {
        Report(name, values.size() < rule.minCount
                         ? StrFormat("has {0} entries, needs at least {1}", values.size(), rule.minCount)
                         : StrFormat("has {0} entries, takes at most {1}; the rest are ignored", values.size(),
                                     rule.maxCount));
        if (values.size() > rule.maxCount) values.resize(rule.maxCount);
    }
    out = std::move(values);
    // Remember takes the first value for a key and would throw on an empty array, so arrays stay
    // out of the key.
    if (!rule.key) Remember(name, rule, out);
}

std::string RowReader::Label() const { return _key.empty() ? "#" + std::to_string(_index) : _key; }

void RowReader::Finish(TableReport& report, std::vector<TableRef>& refs) const {
    const std::string label = Label();
    for (const Pending& p : _pending) report.Add({_table, label, p.field, p.message});
    for (const auto& [member, value] : _row.items()) {
        if (std::find(_known.begin(), _known.end(), member) != _known.end()) continue;
        const std::string close = Suggestion(member, _known);
        report.Add({_table, label, member, "unknown field" + (close.empty() ? "" : ", did you mean " + close + "?")});
    }
    // The table named may load later, so each reference carries its finished error for whoever
    // resolves it.
    for (const PendingRef& r : _refs)
        refs.push_back(
            {r.table, r.id, {_table, label, r.field, "names no " + r.table + " row " + std::to_string(r.id)}});
}
