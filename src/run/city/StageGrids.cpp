#include "run/city/StageGrids.h"

#include <algorithm>
#include <bit>

StageGrids::StageGrids() { ResetData(); }

void StageGrids::ResetData()
{
    for (auto& column : _tags) column.fill(false);
    _rows.fill(0);
}

void StageGrids::UseGrid(int x, int y, int areaX, int areaY)
{
    // Obstacle lines are laid without a test; clipping keeps such a rectangle inside the grid.
    const int x0 = std::max(x, 0), x1 = std::min(x + areaX, _col);
    const int y0 = std::max(y, 0), y1 = std::min(y + areaY, _line);
    for (int i = x0; i < x1; ++i)
        for (int j = y0; j < y1; ++j) {
            _tags[i][j] = true;
            _rows[j] |= uint64_t{1} << i;
        }
}

bool StageGrids::CheckGridEmpty(int x, int y, int areaX, int areaY) const
{
    if (x < 0 || y < 0 || x + areaX > _col || y + areaY > _line) return false;
    for (int i = x; i < x + areaX; ++i)
        for (int j = y; j < y + areaY; ++j)
            if (_tags[i][j]) return false;
    return true;
}

bool StageGrids::IsUsed(int x, int y) const
{
    return x >= 0 && y >= 0 && x < _col && y < _line && _tags[x][y];
}

namespace {

// Without a hardware popcount the library call dominates the placement search; this stays inline.
int BitCount(uint64_t v)
{
    v -= (v >> 1) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((v * 0x0101010101010101ULL) >> 56);
}

}  // namespace

int FreePlaces::Count() const
{
    int n = 0;
    for (uint64_t f : fits) n += BitCount(f);
    return n;
}

GridPos FreePlaces::At(int k) const
{
    if (xBegin >= xEnd) return {};
    // Per column the number of fitting lines, summed for all columns at once into bit planes
    // (plane i holds bit i of every column's count): the places left of any column are then a
    // few bit counts, and the column of the k-th place is found by halving.
    constexpr int kPlanes = std::bit_width(static_cast<unsigned>(City::GRID_LINE));
    std::array<uint64_t, kPlanes> planes{};
    for (uint64_t carry : fits)
        for (int i = 0; carry && i < kPlanes; ++i) {
            const uint64_t next = planes[i] & carry;
            planes[i] ^= carry;
            carry = next;
        }
    const auto placesLeftOf = [&planes](int x) {
        const uint64_t left = (uint64_t{1} << x) - 1;
        int n = 0;
        for (int i = 0; i < kPlanes; ++i) n += BitCount(planes[i] & left) << i;
        return n;
    };
    int lo = xBegin, hi = xEnd - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (placesLeftOf(mid + 1) > k) hi = mid;
        else lo = mid + 1;
    }
    k -= placesLeftOf(lo);
    for (int y = 0; y < City::GRID_LINE; ++y)
        if (fits[y] >> lo & 1 && k-- == 0) return {lo, y};
    return {};
}

FreePlaces StageGrids::GetFreePlaces(int areaX, int areaY, int limitSide) const
{
    static_assert(City::GRID_COL_MAX < 64, "a line of the grid fits one mask");
    FreePlaces places;
    places.xBegin = std::max(limitSide, 0);
    places.xEnd = std::min(City::GRID_COL_MAX - areaX - limitSide, _col - areaX + 1);
    if (areaX <= 0 || areaY <= 0 || areaY > _line || places.xBegin >= places.xEnd) return places;
    // Per line, bit x set when columns x .. x + areaX - 1 are all free; then per start line, the
    // lines of the rectangle together.
    const uint64_t lineMask = (uint64_t{1} << _col) - 1;
    std::array<uint64_t, City::GRID_LINE> wide{};
    for (int y = 0; y < _line; ++y) {
        const uint64_t free = ~_rows[y] & lineMask;
        uint64_t w = free;
        for (int k = 1; k < areaX; ++k) w &= free >> k;
        wide[y] = w;
    }
    const uint64_t xMask = ((uint64_t{1} << places.xEnd) - 1) & ~((uint64_t{1} << places.xBegin) - 1);
    for (int y = 0; y + areaY <= _line; ++y) {
        uint64_t f = xMask;
        for (int k = 0; k < areaY; ++k) f &= wide[y + k];
        places.fits[y] = f;
        places.anyLine |= f;
    }
    return places;
}

std::vector<GridPos> StageGrids::GetFreeAbleList(int areaX, int areaY, int limitSide) const
{
    const FreePlaces places = GetFreePlaces(areaX, areaY, limitSide);
    std::vector<GridPos> list;
    const int n = places.Count();
    list.reserve(n);
    for (int x = places.xBegin; x < places.xEnd; ++x)
        for (int y = 0; y < City::GRID_LINE; ++y)
            if (places.fits[y] >> x & 1) list.push_back({x, y});
    return list;
}
