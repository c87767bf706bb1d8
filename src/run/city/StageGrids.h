#pragma once
// The occupancy map of one stage: which cells are taken.
#include "run/City.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

struct GridPos {
    int x = 0;  // column
    int y = 0;  // line
};

// Where one rectangle fits on a stage: per start line, bit x set when it fits at column x.
struct FreePlaces {
    static constexpr int kPlanes = std::bit_width(static_cast<unsigned>(City::GRID_LINE));

    std::array<uint64_t, City::GRID_LINE> fits{};
    // The number of fitting lines of each column, bit-sliced: bit x of planes[i] is bit i of
    // column x's count. Only the columns up to the chosen place are ever counted one by one.
    std::array<uint64_t, kPlanes> planes{};
    int total = 0;
    int xBegin = 0;
    int xEnd = 0;

    int Count() const { return total; }
    // The k-th place (0-based) ordered by x then y; k < Count().
    GridPos At(int k) const;
};

class StageGrids {
public:
    StageGrids();

    void ResetData();
    // Marks a rectangle taken; parts outside the grid are clipped off.
    void UseGrid(int x, int y, int areaX, int areaY);
    // False for any rectangle reaching outside the grid; otherwise true when all its cells are free.
    bool CheckGridEmpty(int x, int y, int areaX, int areaY) const;
    bool IsUsed(int x, int y) const;
    // Every position where the rectangle fits, x from limitSide to below GRID_COL_MAX - areaX -
    // limitSide, ordered by x then y.
    std::vector<GridPos> GetFreeAbleList(int areaX, int areaY, int limitSide) const;
    // The same places without the list (a stage asks this for every building it places).
    FreePlaces GetFreePlaces(int areaX, int areaY, int limitSide) const;

    int _col = City::GRID_COL_MAX;
    int _line = City::GRID_LINE;

private:
    // Columns x .. x + areaX - 1 as bits of a line's mask.
    static uint64_t ColumnBits(int x, int areaX) { return ((uint64_t{1} << areaX) - 1) << x; }

    // Per line, bit x set when column x is taken.
    std::array<uint64_t, City::GRID_LINE> _rows{};
};
