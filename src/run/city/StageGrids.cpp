#include "run/city/StageGrids.h"

#include <algorithm>

StageGrids::StageGrids() { ResetData(); }

void StageGrids::ResetData()
{
    for (auto& column : _tags) column.fill(false);
}

void StageGrids::UseGrid(int x, int y, int areaX, int areaY)
{
    // Obstacle lines are laid without a test; clipping keeps such a rectangle inside the grid.
    const int x0 = std::max(x, 0), x1 = std::min(x + areaX, _col);
    const int y0 = std::max(y, 0), y1 = std::min(y + areaY, _line);
    for (int i = x0; i < x1; ++i)
        for (int j = y0; j < y1; ++j) _tags[i][j] = true;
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
    std::vector<GridPos> list;
    for (int x = limitSide; x < City::GRID_COL_MAX - areaX - limitSide; ++x)
        for (int y = 0; y < City::GRID_LINE; ++y)
            if (CheckGridEmpty(x, y, areaX, areaY)) list.push_back({x, y});
    return list;
}
