#include "table/DataCache.h"

DataCache& DataCache::I() {
    static DataCache cache;
    return cache;
}

Routine DataCache::Init(std::string path) {
    _path = std::move(path);
    _tables = Tables{};
    co_await WaitFrame{};
    for (size_t i = 0; i < TABLE_COUNT; ++i) {
        LoadTableAt(i);
        co_await WaitFrame{};
    }
    TableLoadEnd();
}

void DataCache::LoadAllNow(const std::filesystem::path& dir) {
    std::apply([&](auto&... table) { (table.LoadFromDir(dir), ...); }, _tables);
    TableLoadEnd();
}

void DataCache::LoadTableAt(size_t index) {
    size_t position = 0;
    std::apply([&](auto&... table) { ((position++ == index ? table.Load(_path) : void()), ...); }, _tables);
}

void DataCache::TableLoadEnd() { Table<TableMap>().SortById(); }
