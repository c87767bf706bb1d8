#include "run/city/StageGrids.h"

#include <algorithm>
#include <bit>

StageGrids::StageGrids() { ResetData(); }

void StageGrids::ResetData() { _rows.fill(0); }

void StageGrids::UseGrid(int x, int y, int areaX, int areaY) {
    // Obstacle lines are laid without a test; clipping keeps such a rectangle inside the grid.
    const int x0 = std::max(x, 0), x1 = std::min(x + areaX, _col);
    const int y0 = std::max(y, 0), y1 = std::min(y + areaY, _line);
    if (x0 >= x1) return;
    const uint64_t bits = ColumnBits(x0, x1 - x0);
    for (int j = y0; j < y1; ++j) _rows[j] |= bits;
}

bool StageGrids::CheckGridEmpty(int x, int y, int areaX, int areaY) const {
    if (x < 0 || y < 0 || x + areaX > _col || y + areaY > _line) return false;
    if (areaX <= 0) return true;
    const uint64_t bits = ColumnBits(x, areaX);
    for (int j = y; j < y + areaY; ++j)
        if (_rows[j] & bits) return false;
    return true;
}

bool StageGrids::IsUsed(int x, int y) const { return x >= 0 && y >= 0 && x < _col && y < _line && (_rows[y] >> x & 1); }

namespace {

constexpr int kLines = City::GRID_LINE;

// Sum of the bytes of a word whose bytes add up to less than 256.
int ByteSum(uint64_t v) { return static_cast<int>((v * 0x0101010101010101ULL) >> 56); }

// The 8 bits of b, one to a byte: bit c of b becomes bit 0 of byte c.
uint64_t SpreadToBytes(uint64_t b) {
    const uint64_t picked = (b * 0x0101010101010101ULL) & 0x8040201008040201ULL;
    return ((picked + 0x7F7F7F7F7F7F7F7FULL) >> 7) & 0x0101010101010101ULL;
}

// Set bits without a call: the build targets processors that may lack the instruction.
int BitCount(uint64_t v) {
    v -= (v >> 1) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return ByteSum(v);
}

// Adds two numbers held bit-sliced (element i holds bit i of every column's number). Inlined
// whole, the tree below is a short run of logic operations.
template <size_t Bits>
[[gnu::always_inline]] inline std::array<uint64_t, Bits + 1> AddSliced(const std::array<uint64_t, Bits>& a,
                                                                       const std::array<uint64_t, Bits>& b) {
    std::array<uint64_t, Bits + 1> sum{};
    uint64_t carry = 0;
    for (size_t i = 0; i < Bits; ++i) {
        const uint64_t half = a[i] ^ b[i];
        sum[i] = half ^ carry;
        carry = (a[i] & b[i]) | (half & carry);
    }
    sum[Bits] = carry;
    return sum;
}

// Per column the number of set bits among N masks, bit-sliced, by a tree of additions.
template <size_t N>
[[gnu::always_inline]] inline auto SumMasks(const uint64_t* masks) {
    static_assert(std::has_single_bit(N), "the tree halves evenly");
    if constexpr (N == 1) return std::array<uint64_t, 1>{masks[0]};
    else return AddSliced(SumMasks<N / 2>(masks), SumMasks<N / 2>(masks + N / 2));
}

// Per column the number of fitting lines, summed for all columns at once, and their total: a
// placement search has no per-column loop.
void CountColumns(FreePlaces& places) {
    const auto planes = SumMasks<kLines>(places.fits.data());
    static_assert(planes.size() == FreePlaces::kPlanes);
    places.total = 0;
    for (size_t i = 0; i < planes.size(); ++i) {
        places.planes[i] = planes[i];
        places.total += BitCount(planes[i]) << i;
    }
}

// The counts of columns 8w .. 8w + 7, a byte each, spread from the bit slices.
uint64_t WordCounts(const FreePlaces& places, int w) {
    uint64_t counts = 0;
    for (size_t i = 0; i < places.planes.size(); ++i) counts += SpreadToBytes(places.planes[i] >> (8 * w) & 0xFF) << i;
    return counts;
}

}  // namespace

GridPos FreePlaces::At(int k) const {
    if (k < 0 || k >= total) return {};
    int w = xBegin / 8;
    uint64_t counts;
    for (int inWord; k >= (inWord = ByteSum(counts = WordCounts(*this, w))); ++w) k -= inWord;
    int c = 0;
    for (int inColumn; k >= (inColumn = static_cast<int>(counts >> (8 * c) & 0xFF)); ++c) k -= inColumn;
    const int x = 8 * w + c;
    for (int y = 0; y < kLines; ++y)
        if (fits[y] >> x & 1 && k-- == 0) return {x, y};
    return {};
}

FreePlaces StageGrids::GetFreePlaces(int areaX, int areaY, int limitSide) const {
    static_assert(City::GRID_COL_MAX < 64, "a line of the grid fits one mask");
    FreePlaces places;
    places.xBegin = std::max(limitSide, 0);
    places.xEnd = std::min(City::GRID_COL_MAX - areaX - limitSide, City::GRID_COL_MAX - areaX + 1);
    if (areaX <= 0 || areaY <= 0 || areaY > kLines || places.xBegin >= places.xEnd) return places;
    // Per line, bit x set when columns x .. x + areaX - 1 are all free; then per start line, the
    // lines of the rectangle together. Whole passes over the lines (the lines below the grid stay
    // empty) for each column or line added: no step depends on the one before.
    const uint64_t lineMask = (uint64_t{1} << City::GRID_COL_MAX) - 1;
    std::array<uint64_t, 2 * kLines> free{}, wide{};
    for (int y = 0; y < kLines; ++y) wide[y] = free[y] = ~_rows[y] & lineMask;
    for (int k = 1; k < areaX; ++k)
        for (int y = 0; y < kLines; ++y) wide[y] &= free[y] >> k;
    const uint64_t xMask = ((uint64_t{1} << places.xEnd) - 1) & ~((uint64_t{1} << places.xBegin) - 1);
    std::array<uint64_t, kLines>& fits = places.fits;
    for (int y = 0; y < kLines; ++y) fits[y] = wide[y] & xMask;
    for (int k = 1; k < areaY; ++k)
        for (int y = 0; y < kLines; ++y) fits[y] &= wide[y + k];
    CountColumns(places);
    return places;
}

std::vector<GridPos> StageGrids::GetFreeAbleList(int areaX, int areaY, int limitSide) const {
    const FreePlaces places = GetFreePlaces(areaX, areaY, limitSide);
    std::vector<GridPos> list;
    const int n = places.Count();
    list.reserve(n);
    for (int x = places.xBegin; x < places.xEnd; ++x)
        for (int y = 0; y < City::GRID_LINE; ++y)
            if (places.fits[y] >> x & 1) list.push_back({x, y});
    return list;
}
