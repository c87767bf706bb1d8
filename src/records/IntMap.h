#pragma once
// A small int -> count map that keeps insertion order; counts are 64-bit and adding saturates. The rules read these maps in order ("the
// first in map order on a tie") and the stored record writes them in order, so a sorted map would
// change gift and shop gold.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

class IntMap {
public:
    using Value = std::int64_t;
    using Entry = std::pair<int, Value>;

    const Value* Find(int key) const {
        auto it = std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    Value* Find(int key) { return const_cast<Value*>(static_cast<const IntMap&>(*this).Find(key)); }
    bool Contains(int key) const { return Find(key) != nullptr; }
    Value Get(int key, Value fallback = 0) const {
        const Value* v = Find(key);
        return v ? *v : fallback;
    }
    void Set(int key, Value value) {
        if (Value* v = Find(key)) *v = value;
        else _entries.emplace_back(key, value);
    }
    void Add(int key, Value delta) {
        if (Value* v = Find(key)) *v = SaturatedSum(*v, delta);
        else _entries.emplace_back(key, delta);
    }
    static Value SaturatedSum(Value a, Value b) {
        Value sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<Value>::max() : std::numeric_limits<Value>::min();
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
