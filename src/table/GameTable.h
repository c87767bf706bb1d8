#pragma once
// The rows of one design table, in file order. Lookups are linear scans where the first match
// wins: the tables are small and read a few times per screen or run, never per frame.
#include "engine/Resources.h"
#include "core/QLog.h"
#include "table/RowReader.h"
#include "table/TableFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

template <class T>
class GameTable {
public:
    // Reads the table from the built-in resources under the folder prefix `path` ("data/").
    void Load(const std::string& path) { SetRows(ReadConfigList(path, T::TABLE_NAME)); }

    // Reads the table from <dir>/<row type>.json on disk (designers' folders, test fixtures).
    void LoadFromDir(const std::filesystem::path& dir) {
        const std::filesystem::path file = dir / (std::string(T::TABLE_NAME) + ".json");
        SetRows(FromText(TableFile::ReadFile(file), file.string()));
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

    static std::vector<T> ReadConfigList(const std::string& path, const std::string& fileName) {
        const std::string source = path + fileName;
        return FromText(Resources::LoadText(source), source);
    }

    // The rows of a table text; rows that are not JSON objects are skipped with a warning.
    static std::vector<T> FromText(const std::optional<std::string>& text, const std::string& source) {
        const nlohmann::json rows = TableFile::ReadRows(text, T::TABLE_NAME, source);
        std::vector<T> list;
        list.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].is_object()) {
                QLog::LogWarning("table {0} row {1} is not an object, skipped", std::string(T::TABLE_NAME),
                                 static_cast<int>(i));
                continue;
            }
            T row;
            row.Read(RowReader(rows[i], T::TABLE_NAME, i));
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
