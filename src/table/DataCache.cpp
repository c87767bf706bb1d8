/*
 * Fills the tuple of tables, one per frame in Init or all together in LoadAllNow; both end in
 * TableLoadEnd, which needs every table loaded and drops the collected references once they are
 * checked.
 */
#include "table/DataCache.h"

DataCache& DataCache::I() {
    static DataCache cache;
    return cache;
}

Routine DataCache::Init(std::filesystem::path dir) {
    _dir = std::move(dir);
    // Fresh tables count as not loaded until their frame comes.
    _tables = Tables{};
    _log = {};
    co_await WaitFrame{};
    for (size_t i = 0; i < TABLE_COUNT; ++i) {
        LoadTableAt(i);
        co_await WaitFrame{};
    }
    TableLoadEnd();
}

void DataCache::LoadAllNow(const std::filesystem::path& dir) {
    _log = {};
    std::apply([&](auto&... table) { (table.LoadFromDir(dir, _log), ...); }, _tables);
    TableLoadEnd();
}

void DataCache::LoadTableAt(size_t index) {
    size_t position = 0;
    // A tuple takes no run-time index, so the fold counts through all tables: index 2 loads only
    // the third, TableMap.
    std::apply([&](auto&... table) { ((position++ == index ? table.LoadFromDir(_dir, _log) : void()), ...); }, _tables);
}

void DataCache::TableLoadEnd() {
    Table<TableMap>().SortById();
    CheckTables(*this, _context, _log);
    _log.refs.clear();
}

bool DataCache::HasRow(const std::string& name, int id) const {
    bool found = false;
    std::apply(
        [&](const auto&... table) {
            ((found = found || (name == std::decay_t<decltype(table.GetList().front())>::TABLE_NAME &&
                                table.Get([id](const auto& row) { return row.id == id; }))),
             ...);
        },
        _tables);
    return found;
}
