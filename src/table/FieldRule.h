#pragma once
// What one member of a table row may hold. Each row type lists its members with their rules in its
// Read function; that one list is what the loader reads and what the table checker checks, so a
// rule is never written twice. Numbers outside their range are clamped into it, which also keeps
// the game's arithmetic on table values inside the integers it uses.
#include <cstddef>
#include <cstdint>
#include <limits>

struct FieldRule {
    bool required = true;                              // a missing or null member is an error
    bool key = false;                                  // part of the row's identity: no two rows share every key member
    double min = std::numeric_limits<int32_t>::min();  // numbers, and each entry of an array
    double max = std::numeric_limits<int32_t>::max();
    size_t minCount = 0;  // arrays: number of entries
    size_t maxCount = std::numeric_limits<size_t>::max();
    const char* ref = nullptr;  // the table whose id each value names; values <= 0 name nothing
    bool clamp = true;          // false for codes (a type, a flag): a code out of range is kept as it is

    constexpr FieldRule Optional() const {
        FieldRule r = *this;
        r.required = false;
        return r;
    }
    constexpr FieldRule Key() const {
        FieldRule r = *this;
        r.key = true;
        return r;
    }
    constexpr FieldRule Range(double lo, double hi) const {
        FieldRule r = *this;
        r.min = lo;
        r.max = hi;
        return r;
    }
    constexpr FieldRule Count(size_t lo, size_t hi) const {
        FieldRule r = *this;
        r.minCount = lo;
        r.maxCount = hi;
        return r;
    }
    constexpr FieldRule Ref(const char* table) const {
        FieldRule r = *this;
        r.ref = table;
        return r;
    }
};

namespace Rule {
// A required member with the whole range of its type.
inline constexpr FieldRule Any{};
// A member the game carries but never reads.
inline constexpr FieldRule Carried = FieldRule{}.Optional();
// The row's id.
inline constexpr FieldRule Id = FieldRule{}.Key();
// A count, price, weight or time: large enough for any design, small enough that sums and
// products of a few of them stay inside 32 bits.
inline constexpr FieldRule Amount = FieldRule{}.Range(0, 100'000'000);
// A code from lo to hi: a type, a flag.
constexpr FieldRule Code(double lo, double hi) {
    FieldRule r = FieldRule{}.Range(lo, hi);
    r.clamp = false;
    return r;
}
// A footprint in grid cells, [w, h] or [side]; the table checker wants at least one cell.
inline constexpr FieldRule Cells = FieldRule{}.Range(0, 1000).Count(1, 2);
}  // namespace Rule
