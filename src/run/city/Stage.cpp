/*
 * Fills one stage with roads and buildings and breaks the buildings that hits reach. Generation
 * empties the stage, takes its id and lets the rule lay roads, special buildings and then fillers;
 * each piece enters through AddBuildingToGrid, which marks its cells so that later searches for
 * free cells avoid them. Buildings and footprints are two lists kept in step by index, while roads
 * have their own list and a per-cell lookup. The damage methods pick candidates and pass each to
 * TryToDamageBuilding, which reports a break to the handler.
 */
#include "run/city/Stage.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "run/city/BuildingBase.h"
#include "run/city/Road.h"
#include "run/city/StageRule.h"
#include "table/TableBuild.h"

#include <algorithm>
#include <cmath>

namespace {
// World units per cell; GRID_SIZE counts hundredths of a unit.
constexpr float kCell = City::GRID_SIZE * 0.01f;
}

Stage::Stage() { _obj = GameObject::Create("stage"); }

// Each piece is taken out through RemoveSelf before the lists that point to it are cleared. The
// explode handler is kept, so a regenerated stage still reports.
void Stage::ResetData() {
    _stageId = -1;
    _grids.ResetData();
    for (BuildingBase* b : _builds) b->RemoveSelf();
    _builds.clear();
    _footprints.clear();
    for (Road* r : _roads) r->RemoveSelf();
    _roads.clear();
    _roadCells.fill(nullptr);
}

// Roads are linked only after all of them are laid, since a link depends on the neighbours.
// Obstacles come before everything that searches for free cells, because they are placed without
// such a search.
void Stage::CreateBuildingData(int id, StageRule& rule, Stage* preStage) {
    ResetData();
    _stageId = id;
    rule.CreateRoads(this, preStage);
    for (Road* r : _roads) r->RefreshLinkState(this, preStage);
    rule.CreateObstacle(this);
    rule.CreateGoldBuilding(this);
    rule.CreateTraps(this);
    rule.CreateBuildingWithRandList(this, rule._bigList, City::BUILING_BIG, BuildingType::BIG);
    rule.CreateBuildingWithRandList(this, rule._smallList, City::BUILING_SMALL, BuildingType::SMALL);
    rule.CreateBuildingWithRandList(this, rule._treeList, City::BUILING_TREE, BuildingType::TREE);
    rule.CreateBuildingWithRandList(this, rule._etcList, City::BUILING_ETC, BuildingType::ETC);
}

void Stage::AddBuildingToGrid(BuildingBase* building, int x, int y) {
    building->SetToStageGrid(this, x, y);
    _grids.UseGrid(x, y, building->_areaX, building->_areaY);
    if (building->_type != BuildingType::ROAD) {
        _builds.push_back(building);
        // The bounds include the stage's height in the city, so _stageId must be set before
        // anything is added. With cells of 0.5 and 10 lines, y 3 in stage 2 gives bottom 10 + 1.5
        // = 11.5.
        const float left = kCell * x, bottom = kCell * City::GRID_LINE * _stageId + kCell * y;
        _footprints.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(building->_areaX),
                               static_cast<int16_t>(building->_areaY), building->_width, building->_height,
                               building->_cfg ? building->_cfg->coin : 0, left, bottom, left + kCell * building->_areaX,
                               bottom + kCell * building->_areaY});
        return;
    }
    auto* road = static_cast<Road*>(building);
    _roads.push_back(road);
    // Clamped to the grid so the index stays in range; the first road on a cell keeps it.
    for (int i = std::max(x, 0); i < std::min(x + road->_areaX, City::GRID_COL_MAX); ++i)
        for (int j = std::max(y, 0); j < std::min(y + road->_areaY, City::GRID_LINE); ++j)
            if (!_roadCells[j * City::GRID_COL_MAX + i]) _roadCells[j * City::GRID_COL_MAX + i] = road;
}

void Stage::OrderBuildings(int idx) {
    if (!App::drawing()) return;  // depth only orders the drawing
    for (BuildingBase* b : _builds) b->UpdateOrderInStage(idx);
}

std::vector<Road*> Stage::GetTopRoad() const {
    std::vector<Road*> top;
    for (Road* r : _roads)
        if (r->_gridY == City::GRID_LINE - r->_areaY && r->_dir == RoadDir::VERTICAL) top.push_back(r);
    return top;
}

BuildingBase* Stage::GetGridBuilding(int x, int y) const {
    // Also rejects positions outside the grid. A cell held only by a road passes this test and
    // ends as null below.
    if (!_grids.IsUsed(x, y)) return nullptr;
    for (BuildingBase* b : _builds)
        if (b->ContainsGrid(x, y)) return b;
    return nullptr;
}

Road* Stage::GetGridRoad(int x, int y) const {
    if (!_grids.IsUsed(x, y)) return nullptr;
    return _roadCells[y * City::GRID_COL_MAX + x];
}

void Stage::TryToDamageBuilding(BuildingBase* building) {
    if (!building->Damage()) return;
    if (onBuildingExplode) onBuildingExplode(building);
    if (building->_type != BuildingType::OBSTACLE) return;
    // The whole obstacle line of this stage breaks with it; only the hit segment is reported.
    for (int i = 0; i < City::GRID_COL_MAX; ++i) {
        BuildingBase* other = GetGridBuilding(i, building->_gridY);
        if (other && other->_type == BuildingType::OBSTACLE) other->Damage();
    }
}

void Stage::DamageBuildingInPoly(int monsterWidth, int monsterHeight, const std::vector<Vector2>& poly) {
    if (poly.empty()) return;
    // Buildings wholly outside the polygon's bounds need no cell tests (most of them, each step).
    Vector2 lo = poly[0], hi = poly[0];
    for (const Vector2& p : poly) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Indexed: a break may report to handlers that read the list, never grow it.
    for (size_t i = 0; i < _builds.size(); ++i) {
        const Footprint& f = _footprints[i];
        // The strict comparisons leave a building that merely touches the bounds for IsInPoly to
        // decide.
        if (f.left > hi.x || f.right < lo.x || f.bottom > hi.y || f.top < lo.y) continue;
        BuildingBase* b = _builds[i];
        if (!b->_damageAble || b->_damaged) continue;
        if (b->IsInPoly(monsterWidth, monsterHeight, poly)) TryToDamageBuilding(b);
    }
}

void Stage::DamageBuildingInArea(Vector3 p1, Vector3 p2) {
    for (size_t i = 0; i < _builds.size(); ++i) {
        BuildingBase* b = _builds[i];
        if (b->_damageAble && !b->_damaged && b->IsInArea(p1.x, p1.y, p2.x, p2.y)) TryToDamageBuilding(b);
    }
}

void Stage::DamageBuildingWithStagePos(float x, float y) {
    // floor rather than a plain cast: x -0.2 with cells of 0.5 gives column -1, which finds
    // nothing, where a cast would give column 0.
    const int column = static_cast<int>(std::floor(x / kCell));
    const int line = static_cast<int>(std::floor((y - kCell * _stageId * City::GRID_LINE) / kCell));
    BuildingBase* b = GetGridBuilding(column, line);
    if (b && b->_damageAble && !b->_damaged) TryToDamageBuilding(b);
}
