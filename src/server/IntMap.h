#pragma once
// A small int -> int map that keeps insertion order. The rules read these maps in order ("the
// first in map order on a tie") and the stored record writes them in order, so a sorted map would
// change gift and shop gold.
#include <algorithm>
#include <utility>
#include <vector>

class IntMap {
public:
    using Entry = std::pair<int, int>;

    const int* Find(int key) const {
        auto it = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    int* Find(int key) { return const_cast<int*>(static_cast<const IntMap&>(*this).Find(key)); }
    bool Contains(int key) const { return Find(key) != nullptr; }
    int Get(int key, int fallback = 0) const {
        const int* v = Find(key);
        return v ? *v : fallback;
    }
    void Set(int key, int value) {
        if (int* v = Find(key)) *v = value;
        else _entries.emplace_back(key, value);
    }
    void Add(int key, int delta) {
        if (int* v = Find(key)) *v += delta;
        else _entries.emplace_back(key, delta);
    }
    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    size_t Size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const IntMap&, const IntMap&) = default;

private:
    std::vector<Entry> _entries;
};
