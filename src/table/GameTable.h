#pragma once
// The rows of one design table, in file order. Lookups are linear scans where the first match
// wins: the tables are small and read a few times per screen or run, never per frame.
#include "core/QLog.h"
#include "table/RowReader.h"
#include "table/TableFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What loading the tables finds: the errors so far and the references still to resolve.
struct TableLoadLog {
    TableReport report;
    std::vector<TableRef> refs;
};

template <class T>
class GameTable {
public:
    // Reads the table from <dir>/<row type>.json.
    void LoadFromDir(const std::filesystem::path& dir, TableLoadLog& log) {
        const std::filesystem::path file = dir / (std::string(T::TABLE_NAME) + ".json");
        SetRows(FromText(TableFile::ReadFile(file), file.string(), log));
    }

    // The first row for which `match` holds; nullptr when none does.
    template <class Match>
    const T* Get(Match&& match) const {
        auto it = std::find_if(_list.begin(), _list.end(), match);
        return it == _list.end() ? nullptr : &*it;
    }

    // Every row for which `match` holds, in list order.
    template <class Match>
    std::vector<const T*> GetMany(Match&& match) const {
        std::vector<const T*> rows;
        for (const T& row : _list)
            if (match(row)) rows.push_back(&row);
        return rows;
    }

    // Position of the first row for which `match` holds; -1 when none does.
    template <class Match>
    int GetIndex(Match&& match) const {
        auto it = std::find_if(_list.begin(), _list.end(), match);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }

    const std::vector<T>& GetList() const { return _list; }
    bool IsLoaded() const { return _loaded; }

    // Orders the rows by id. `<` rather than a difference of ids, which can overflow.
    void SortById() {
        std::stable_sort(_list.begin(), _list.end(), [](const T& a, const T& b) { return a.id < b.id; });
    }

    // The rows of a table text. Rows that are not JSON objects are skipped; rows that share their
    // key with an earlier one stay (the first wins every lookup) but are reported.
    static std::vector<T> FromText(const std::optional<std::string>& text, const std::string& source,
                                   TableLoadLog& log) {
        const nlohmann::json rows = TableFile::ReadRows(text, T::TABLE_NAME, source, log.report);
        std::vector<T> list;
        list.reserve(rows.size());
        std::set<std::string> keys;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].is_object()) {
                log.report.Add({T::TABLE_NAME, "#" + std::to_string(i), "", "is not an object, skipped"});
                continue;
            }
            T row;
            RowReader reader(rows[i], T::TABLE_NAME, i);
            row.Read(reader);
            reader.Finish(log.report, log.refs);
            if (!reader.KeyText().empty() && !keys.insert(reader.KeyText()).second)
                log.report.Add({T::TABLE_NAME, reader.Label(), reader.KeyFields(), "another row has the same key"});
            list.push_back(std::move(row));
        }
        return list;
    }

private:
    void SetRows(std::vector<T> rows) {
        _list = std::move(rows);
        _loaded = true;
    }

    std::vector<T> _list;
    bool _loaded = false;
};
