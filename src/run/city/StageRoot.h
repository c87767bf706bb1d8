#pragma once
// The ring of stages under the city map's child "stage": as the camera climbs, the lowest stage
// out of view moves to the top and is generated afresh.
#include "engine/Behaviour.h"
#include "run/city/Stage.h"
#include "run/city/StageRule.h"

#include <memory>
#include <vector>

struct TableMap;

class StageRoot : public Cloneable<StageRoot, Behaviour> {
public:
    StageRoot() = default;
    StageRoot(const StageRoot&) : Cloneable() {}  // a copy starts with no ring

    void InitCompnent();
    void ResetData();
    void ResetTexture(const TableMap* cityCfg);
    void ResetStageSortingOrder();
    void CircleStages();

    Stage* GetStageById(int stageId) const;
    Vector3 ChangeMapPosToStagePos(Vector3 pos) const;
    // Inline: the gold-seeking player asks this for every building ahead, every frame.
    Vector3 ChangeGridPosToMapPos(int stageId, int gridX, int gridY) const {
        constexpr float cell = City::GRID_SIZE * 0.01f;
        return {cell * gridX - cell * City::GRID_COL_MAX * 0.5f, cell * gridY + _stageHeight * stageId + _stageStartY,
                0};
    }
    int GetStageIdFromStagePos(float x, float y) const;
    void DamageStageInPoly(int stageId, int monsterWidth, int monsterHeight, const std::vector<Vector2>& poly);
    void DamageStageInArea(int stageId, Vector3 p1, Vector3 p2);
    // Every stage reports broken buildings here.
    void SetExplodeHandler(Stage::ExplodeHandler handler);

    int _identityId = 0;
    float _stageWidth = 0;
    float _stageHeight = 0;
    float _stageStartY = 0;
    std::unique_ptr<StageRule> _rule;
    std::vector<std::unique_ptr<Stage>> _stages;

private:
    Stage* StageWithId(int stageId) const;
};
