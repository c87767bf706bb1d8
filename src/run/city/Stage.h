#pragma once
// One band of the city: GRID_COL_MAX x GRID_LINE cells holding roads and buildings. Answers the
// run's damage queries in stage coordinates (x from the city's left edge, y from the bottom of
// stage 0, world units).
#include "run/city/StageGrids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class BuildingBase;
class GameObject;
class Road;
class StageRule;
#include "engine/Vector.h"

class Stage {
public:
    // Told about every building that a hit breaks (score, gold, drops, effects).
    using ExplodeHandler = std::function<void(BuildingBase*)>;

    Stage();

    void ResetData();
    void CreateBuildingData(int id, StageRule& rule, Stage* preStage);
    void AddBuildingToGrid(BuildingBase* building, int x, int y);
    void OrderBuildings(int idx);
    std::vector<Road*> GetTopRoad() const;
    BuildingBase* GetGridBuilding(int x, int y) const;
    Road* GetGridRoad(int x, int y) const;

    void TryToDamageBuilding(BuildingBase* building);
    void DamageBuildingInPoly(int monsterWidth, int monsterHeight, const std::vector<Vector2>& poly);
    void DamageBuildingInArea(Vector3 p1, Vector3 p2);
    void DamageBuildingWithStagePos(float x, float y);

    int _stageId = -1;
    GameObject* _obj = nullptr;
    StageGrids _grids;
    std::vector<BuildingBase*> _builds;
    // Where each of _builds stands and what it pays, side by side in the same order: the searches
    // of every step (hits, the look ahead for gold) read these instead of visiting each building.
    struct Footprint {
        int16_t x, y, areaX, areaY;
        float width, height;
        int coin;                        // 0 without a design row
        float left, bottom, right, top;  // the cells' bounds in the stages' space
    };
    std::vector<Footprint> _footprints;
    std::vector<Road*> _roads;
    ExplodeHandler onBuildingExplode;

private:
    // The road on each cell (roads never overlap): road linking asks for neighbours a lot.
    std::array<Road*, City::GRID_COL_MAX * City::GRID_LINE> _roadCells{};
};
