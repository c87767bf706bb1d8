#include "CityFixture.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/city/BuildingFactory.h"
#include "run/city/StageRoot.h"
#include "table/TableBuild.h"

#include <gtest/gtest.h>

namespace {

constexpr int ROAD = 1, SMALL = 3;
constexpr float kCell = City::GRID_SIZE * 0.01f;
constexpr int kColumn = 26;

// A city map over a city of roads and 1x1 houses, with a 2x2 monster; stages are emptied and
// given single houses where a test wants them.
class DamageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Services::I().runAudio = false;
        CityFixture city;
        city.Add(1, ROAD, {2}).Add(2, SMALL, {1});
        const TableMap* row = city.Load();
        _house = DataCache::I().GetById<TableBuild>(2);
        Camera::main()->orthographicSize = 6.67f;
        _map = CityMap::Create();
        _map->InitCompnent();
        _map->SetCity(row);
        _map->GetMonster()->_areaX = 2;
        _map->GetMonster()->_areaY = 2;
    }
    void TearDown() override { GameObject::Destroy(_map->gameObject()); }

    StageRoot& Root() { return *_map->GetStageRoot(); }

    void Empty(int stageId) {
        Stage* s = Root().GetStageById(stageId);
        s->ResetData();
        s->_stageId = stageId;
    }
    BuildingBase* Place(int stageId, int x, int y) {
        BuildingBase* b = BuildingFactory::I().GetBuildingObject(BuildingType::SMALL);
        b->SetBuildingData(_house);
        Root().GetStageById(stageId)->AddBuildingToGrid(b, x, y);
        return b;
    }
    // The map position of the monster's feet over the middle of kColumn at a stage height.
    Vector3 AtStageY(float stageY) const {
        return {kCell * kColumn + kCell * 0.5f - _map->GetStageRoot()->_stageWidth * 0.5f,
                stageY + _map->GetStageRoot()->_stageStartY, 0};
    }

    CityMap* _map = nullptr;
    const TableBuild* _house = nullptr;
};

float LineY(int stageId, float line) { return kCell * (City::GRID_LINE * stageId + line); }

}  // namespace

TEST_F(DamageFixture, ASweepAcrossAStageBoundaryBreaksOnBothStages) {
    Empty(4);
    Empty(5);
    BuildingBase* below = Place(4, kColumn, 15);
    BuildingBase* above = Place(5, kColumn, 1);
    _map->CalcMonsterDamage(AtStageY(LineY(4, 13)), AtStageY(LineY(5, 0)));
    EXPECT_TRUE(below->_damaged);
    EXPECT_TRUE(above->_damaged);
    EXPECT_EQ(_map->GetBattleController()._destorys[SMALL], 2);
}

TEST_F(DamageFixture, ASweepBelowStageZeroBreaksOnlyWhatTheBodyReaches) {
    struct Case {
        float fromY, toY;
        bool broken;
    } cases[] = {
        {-2.0f, -1.0f, false},  // the body's top stays under the city
        {-1.0f, -0.3f, true},   // the feet are below it, the head reaches line 0
        {-0.3f, -1.0f, true},   // pushed back down: the lower end is where it lands
    };
    for (const Case& c : cases) {
        Empty(0);
        BuildingBase* house = Place(0, kColumn, 0);
        _map->CalcMonsterDamage(AtStageY(c.fromY), AtStageY(c.toY));
        EXPECT_EQ(house->_damaged, c.broken) << c.fromY << " -> " << c.toY;
    }
}
