/*
 * Keeps a fixed set of stages stacked upward and reuses them as the camera climbs. InitCompnent
 * must run first, as it creates the stages and the rule that ResetData fills them with;
 * CircleStages then moves the lowest one to the top when it is far enough out of view. After a
 * reset the ids rise by one from front to back of the list, and the damage calls rely on that to
 * drop ids outside it.
 */
#include "run/city/StageRoot.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "run/City.h"
#include "table/GameCfg.h"

#include <cmath>

namespace {
constexpr float kCell = City::GRID_SIZE * 0.01f;
}

void StageRoot::InitCompnent() {
    if (!_stages.empty()) return;
    _rule = std::make_unique<StageRule>();
    _stageWidth = City::GRID_COL_MAX * City::GRID_SIZE * 0.01f;
    _stageHeight = City::GRID_SIZE * City::GRID_LINE * 0.01f;
    const float H = 2 * Camera::main()->orthographicSize;
    // Puts the top of stage 0 at the ground's share of the screen height, for a camera at y 0. A
    // view 10 high, a share of 0.25 and stages 4 high give 2.5 - 5 - 4 = -6.5, so that top is at
    // -2.5.
    _stageStartY =
        H * (static_cast<float>(City::GROUND_START_HEIGHT) / GameCfg::SCREEN_HEIGHT) - H * 0.5f - _stageHeight;
    const int n = 3 * static_cast<int>(std::ceil(H / _stageHeight));
    for (int i = 0; i < n; ++i) {
        auto stage = std::make_unique<Stage>();
        stage->_obj->SetParent(gameObject());
        stage->_obj->SetName("stage" + std::to_string(i));
        _stages.push_back(std::move(stage));
    }
}

void StageRoot::ResetData() {
    _identityId = 0;
    _rule->ResetData();
    const int n = static_cast<int>(_stages.size());
    for (int k = 0; k < n; ++k) {
        Stage* stage = _stages[k].get();
        stage->_obj->SetLocalPosition({-_stageWidth * 0.5f, _stageStartY + k * _stageHeight, 0});
        stage->CreateBuildingData(_identityId, *_rule, k > 0 ? _stages[k - 1].get() : nullptr);
        stage->OrderBuildings(n - k);
        ++_identityId;
    }
}

void StageRoot::ResetTexture(const TableMap* cityCfg) {
    _rule->Change(cityCfg);
    ResetData();
}

void StageRoot::ResetStageSortingOrder() {
    const int n = static_cast<int>(_stages.size());
    for (int k = 0; k < n; ++k) _stages[k]->OrderBuildings(n - k);
}

void StageRoot::CircleStages() {
    if (_stages.empty()) return;
    const Camera* cam = Camera::main();
    const float n = static_cast<float>(_stages.size());
    // A stage is recycled once its bottom is more than two stage heights under the view, so its
    // top is more than one height under it.
    while (_stages.front()->_obj->localPosition().y < cam->position().y - cam->orthographicSize - 2 * _stageHeight) {
        std::unique_ptr<Stage> first = std::move(_stages.front());
        _stages.erase(_stages.begin());
        Vector3 p = first->_obj->localPosition();
        p.y += _stageHeight * n;
        first->_obj->SetLocalPosition(p);
        // Built before it rejoins the list, so back() is still the stage directly below it, whose
        // roads it continues.
        first->CreateBuildingData(_identityId, *_rule, _stages.back().get());
        _stages.push_back(std::move(first));
        ResetStageSortingOrder();
        ++_identityId;
    }
}

Stage* StageRoot::GetStageById(int stageId) const { return StageWithId(stageId); }

Stage* StageRoot::StageWithId(int stageId) const {
    for (const auto& s : _stages)
        if (s->_stageId == stageId) return s.get();
    return nullptr;
}

Vector3 StageRoot::ChangeMapPosToStagePos(Vector3 pos) const {
    return {pos.x + _stageWidth * 0.5f, pos.y - _stageStartY, pos.z};
}

int StageRoot::GetStageIdFromStagePos(float /*x*/, float y) const {
    if (y < 0) return -1;
    return static_cast<int>(std::floor(y / kCell)) / City::GRID_LINE;
}

void StageRoot::DamageStageInPoly(int stageId, int monsterWidth, int monsterHeight, const std::vector<Vector2>& poly) {
    if (_stages.empty() || stageId < _stages.front()->_stageId || stageId > _stages.back()->_stageId) return;
    if (Stage* s = StageWithId(stageId)) s->DamageBuildingInPoly(monsterWidth, monsterHeight, poly);
}

void StageRoot::DamageStageInArea(int stageId, Vector3 p1, Vector3 p2) {
    if (_stages.empty() || stageId < _stages.front()->_stageId || stageId > _stages.back()->_stageId) return;
    if (Stage* s = StageWithId(stageId)) s->DamageBuildingInArea(p1, p2);
}

// Reaches only stages that exist, so InitCompnent has to come first.
void StageRoot::SetExplodeHandler(Stage::ExplodeHandler handler) {
    for (auto& s : _stages) s->onBuildingExplode = handler;
}
