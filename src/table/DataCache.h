#pragma once
// The store of every design table. The loading sequence runs Init across frames; tools and tests
// load a folder at once with LoadAllNow. Rows never change after loading and are handed out by
// reference (pointers stay valid until the table is loaded again).
#include "engine/Routine.h"
#include "table/GameTable.h"
#include "table/TableBuild.h"
#include "table/TableCheck.h"
#include "table/TableEgg.h"
#include "table/TableGene.h"
#include "table/TableGift.h"
#include "table/TableItem.h"
#include "table/TableLottery.h"
#include "table/TableMap.h"
#include "table/TableMonster.h"
#include "table/TableShop.h"
#include "table/TableTip.h"
#include "table/TableUpgrade.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class DataCache {
public:
    // The game's one store. Tests may build their own DataCache instead.
    static DataCache& I();

    // The loading routine: one table per frame from <dir>/<row type>.json, then TableLoadEnd.
    Routine Init(std::filesystem::path dir);
    // Every table from <dir>/<row type>.json at once, then TableLoadEnd (tools, tests).
    void LoadAllNow(const std::filesystem::path& dir);
    // The last loading step: the city list is put in id order and the tables are checked
    // (TableCheck) with the context of SetCheckContext.
    void TableLoadEnd();

    // What the table checker knows of the run and the assets (the program sets it before loading).
    void SetCheckContext(TableContext context) { _context = std::move(context); }
    // Every error the last loading found, in the files and across the tables; each was logged.
    const std::vector<TableError>& Errors() const { return _log.report.Errors(); }
    // Whether table `name` ("TableGene") has a row with this id.
    bool HasRow(const std::string& name, int id) const;

    // The first row of T for which `match` holds; nullptr when none does.
    template <class T, class Match>
    const T* GetTableData(Match&& match) const {
        return Table<T>().Get(std::forward<Match>(match));
    }
    // The row of T with this id; nullptr when there is none.
    template <class T>
    const T* GetById(int id) const {
        return GetTableData<T>([id](const T& row) { return row.id == id; });
    }
    // Every row of T for which `match` holds, in list order.
    template <class T, class Match>
    std::vector<const T*> GetTableDataList(Match&& match) const {
        return Table<T>().GetMany(std::forward<Match>(match));
    }
    // The whole list of T.
    template <class T>
    const std::vector<T>& GetTable() const {
        return Table<T>().GetList();
    }
    // Position of the first row of T for which `match` holds; -1 when none does, 0 while T is not
    // loaded yet.
    template <class T, class Match>
    int GetItemIndex(Match&& match) const {
        const GameTable<T>& table = Table<T>();
        return table.IsLoaded() ? table.GetIndex(std::forward<Match>(match)) : 0;
    }

    // Position of the row of T with this id; as GetItemIndex.
    template <class T>
    int GetIndexById(int id) const {
        return GetItemIndex<T>([id](const T& row) { return row.id == id; });
    }

    template <class T>
    const GameTable<T>& Table() const {
        return std::get<GameTable<T>>(_tables);
    }

private:
    template <class T>
    GameTable<T>& Table() {
        return std::get<GameTable<T>>(_tables);
    }

    // Loads the table at position `index` of the loading order.
    void LoadTableAt(size_t index);

    // In loading order.
    using Tables = std::tuple<GameTable<TableUpgrade>, GameTable<TableLottery>, GameTable<TableMap>,
                              GameTable<TableBuild>, GameTable<TableMonster>, GameTable<TableItem>, GameTable<TableEgg>,
                              GameTable<TableShop>, GameTable<TableGene>, GameTable<TableGift>, GameTable<TableTip>>;
    static constexpr size_t TABLE_COUNT = std::tuple_size_v<Tables>;

    std::filesystem::path _dir;
    Tables _tables;
    TableContext _context;
    TableLoadLog _log;
};
