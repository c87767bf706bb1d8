/*
 * Gathers the run's pointers in one pass. The map is found first because monster, controller and
 * stage are all read from it; without a map only the camera is set, so complete() is false.
 */
#include "run/skill/RunRefs.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "run/BattleMgr.h"
#include "run/CityMap.h"
#include "run/Monster.h"

RunRefs RunRefs::Take() {
    RunRefs r;
    CityMap* sceneMap = Services::I().sceneMap;
    r.map = sceneMap ? sceneMap : BattleMgr::I().GetMap();
    r.camera = &BattleMgr::I().GetCamera();
    if (!r.map) return r;
    r.monster = r.map->GetMonster();
    r.ctrl = &r.map->GetBattleController();
    r.stage = r.map->GetStageRoot();
    return r;
}

GameObject* RunRefs::monsterObject() const { return monster ? monster->gameObject() : nullptr; }

float RunRefs::CameraY() const { return Camera::main()->position().y; }
