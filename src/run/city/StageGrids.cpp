#include "run/city/StageGrids.h"

#include <algorithm>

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

std::vector<GridPos> StageGrids::GetFreeAbleList(int areaX, int areaY, int limitSide) const
{
    static_assert(City::GRID_COL_MAX < 64, "a line of the grid fits one mask");
    std::vector<GridPos> list;
    const int xBegin = std::max(limitSide, 0);
    const int xEnd = std::min(City::GRID_COL_MAX - areaX - limitSide, _col - areaX + 1);
    if (areaX <= 0 || areaY <= 0 || areaY > _line || xBegin >= xEnd) return list;
    // Per line, bit x set when columns x .. x + areaX - 1 are all free; then per start line, the
    // lines of the rectangle together. A stage asks this for every building it places.
    const uint64_t lineMask = (uint64_t{1} << _col) - 1;
    std::array<uint64_t, City::GRID_LINE> wide{};
    for (int y = 0; y < _line; ++y) {
        const uint64_t free = ~_rows[y] & lineMask;
        uint64_t w = free;
        for (int k = 1; k < areaX; ++k) w &= free >> k;
        wide[y] = w;
    }
    const uint64_t xMask = ((uint64_t{1} << xEnd) - 1) & ~((uint64_t{1} << xBegin) - 1);
    std::array<uint64_t, City::GRID_LINE> fits{};
    uint64_t anyLine = 0;
    for (int y = 0; y + areaY <= _line; ++y) {
        uint64_t f = xMask;
        for (int k = 0; k < areaY; ++k) f &= wide[y + k];
        fits[y] = f;
        anyLine |= f;
    }
    for (int x = xBegin; x < xEnd; ++x) {
        if (!(anyLine >> x & 1)) continue;
        for (int y = 0; y + areaY <= _line; ++y)
            if (fits[y] >> x & 1) list.push_back({x, y});
    }
    return list;
}
