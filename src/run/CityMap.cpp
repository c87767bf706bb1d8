/*
 * Builds the run's scene objects and steps them until the final rush. The calls go Create,
 * InitCompnent, SetCity and SetMonster, StartGame, then Process once a step; ResetData goes back
 * to waiting. A moving step runs the monster, sweeps the path between its old and new position for
 * damage, scrolls the map, updates the distance and asks the controller whether the run is over.
 * _isRuning selects the in-game tick, and _isPrepareOver stops its normal movement while monster,
 * weather, bomb and skills tick on. Broken buildings come back through the stage's handler to
 * OnBuildingExplode, which feeds the controller, the drops and the effects.
 */
#include "run/CityMap.h"

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "core/Services.h"
#include "core/Utils.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "records/BattleResult.h"
#include "run/BattleArrow.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/IBombTrap.h"
#include "run/IRunEffects.h"
#include "run/ISkillCtrl.h"
#include "run/IWeatherCtrl.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/city/BuildingBase.h"
#include "run/city/BuildingFactory.h"
#include "run/city/GroundRoot.h"
#include "run/city/StageRoot.h"
#include "server/LocalKey.h"
#include "table/DataCache.h"
#include "table/TableItem.h"
#include "table/TableMap.h"
#include "table/TableMonster.h"
#include "table/TableUpgrade.h"

#include <algorithm>

namespace {

constexpr float kArrowPictureY = 1.0f;  // the arrow's picture stands in front of the monster

// Scans the whole item table and keeps its order; the list is empty when no item names the city.
std::vector<int> DropsOfCity(int cityId) {
    std::vector<int> ids;
    for (const TableItem& item : DataCache::I().GetTable<TableItem>())
        if (std::find(item.frommap.begin(), item.frommap.end(), cityId) != item.frommap.end()) ids.push_back(item.id);
    return ids;
}

void ToDefaultLayer(GameObject* obj) { obj->SetLayerRecursively(0); }

void ToGuideLayer(GameObject* obj) { IRunEffects::Current().ChangeLayerToGuide(obj); }

void PlayEffect(int type, float x, float y, int num) { IRunEffects::Current().PlayEffect(type, x, y, num, 1); }

}  // namespace

// The row's value is a percentage on top of 1: a value of 25 gives 25 / 100 + 1 = 1.25. StartGame
// may pass a negative level after taking off the city's reduction.
float UpgradeFactor(int type, int level) {
    if (level <= 0) return 1;
    const TableUpgrade* row = DataCache::I().GetTableData<TableUpgrade>(
        [&](const TableUpgrade& u) { return u.type == type && u.level == level; });
    return row ? row->value / 100.0f + 1 : 1;
}

// InitCompnent finds the children by these names, so a renamed child must be renamed there too.
// The components are only attached here and get their own InitCompnent later.
CityMap* CityMap::Create() {
    GameObject* root = GameObject::Create("CityMap");
    root->SetLocalPosition({0, 0, 0});

    GameObject* arrow = GameObject::Create("arrow", root);
    GameObject* pointer = GameObject::Create("arrow", arrow);
    GameObject* picture = Utils::NewSpriteObject(pointer, City::RES_CITY_OTHER_PATH + "arrow", City::Z_MONSTER + 10);
    picture->SetLocalPosition({0, kArrowPictureY, 0});
    arrow->AddComponent<BattleArrow>();

    GameObject* monster = GameObject::Create("monster", root);
    Utils::NewSpriteObject(monster, City::RES_CITY_OTHER_PATH + "shadow", City::Z_MONSTER, "shadow");
    monster->AddComponent<Monster>();

    GameObject::Create("ground", root)->AddComponent<GroundRoot>();
    GameObject::Create("stage", root)->AddComponent<StageRoot>();
    return root->AddComponent<CityMap>();
}

CityMap::~CityMap() = default;

// Converts grid cells to map units: a GRID_SIZE of 64 would make a cell 0.64 wide.
float CityMap::Cell() const { return City::GRID_SIZE * 0.01f; }

void CityMap::InitCompnent() {
    if (_inited) return;
    _inited = true;
    // Each maker is optional. Without one the pointer stays null, which is why the uses of these
    // three check it first.
    if (Services::I().makeSkillCtrl) _skill = Services::I().makeSkillCtrl();
    if (Services::I().makeWeatherCtrl) _weather = Services::I().makeWeatherCtrl();
    if (Services::I().makeBombTrap) _bomb = Services::I().makeBombTrap();
    if (_bomb) _bomb->Init();
    // CalcMonsterDamage writes the six corners by index, so the size must be set before the first
    // sweep.
    _damagePoly.assign(6, Vector2{0, 0});

    GameObject* obj = gameObject();
    _arrow = obj->Find("arrow")->GetComponent<BattleArrow>();
    _monster = obj->Find("monster")->GetComponent<Monster>();
    _ground = obj->Find("ground")->GetComponent<GroundRoot>();
    _stage = obj->Find("stage")->GetComponent<StageRoot>();
    _arrow->InitCompnent();
    _monster->InitCompnent();
    _ground->InitCompnent();
    _stage->InitCompnent();
    _stage->_rule->geneExists = [](int skillType) { return ClientData::I().CheckGeneExist(skillType); };
    // The handler keeps this map's pointer, so the stage may call it only while the map lives.
    _stage->SetExplodeHandler([this](BuildingBase* b) { OnBuildingExplode(b); });
    if (GameObject* cache = IRunEffects::Current().CacheRoot()) cache->SetParent(obj);
    InitGuide();
}

void CityMap::InitGuide() {
    // StartGame moves both objects back to the default layer under the same GuideOver test.
    if (ClientData::I().GuideOver) return;
    ToGuideLayer(_arrow->gameObject());
    ToGuideLayer(_monster->gameObject());
}

void CityMap::SetCity(const TableMap* cityCfg) {
    _cityCfg = cityCfg;
    // The path is set first because the ground reads it back from the factory on the next line.
    BuildingFactory::I().SetCityPath(cityCfg->scenepath + "/");
    _ground->ResetTexture(BuildingFactory::I().CityPath());
    _stage->ResetTexture(cityCfg);
    _monster->ResetAnimation();
    if (_skill) _skill->PrepareAll(cityCfg);
    if (_weather) _weather->ResetWeather(cityCfg->weather);
    _arrow->CheckGuideAnimation();
    IRunEffects::Current().SetEffectLutWeather(cityCfg->time);
}

void CityMap::SetMonster(const TableMonster* cfg) {
    _monster->ChangeMonster(cfg);
    IRunEffects::Current().ChangeGhostTexture(cfg->pic);
}

void CityMap::ResetData() {
    // With the flag down, Process goes to the waiting tick, which turns the arrow again.
    _isRuning = false;
    _isPrepareOver = false;
    _arrow->Show();
    _finLin.CleanSp();
    if (_bomb) _bomb->ResetData();
    if (_skill) _skill->ResetData();
    _stage->ResetData();
    _ground->ResetData();
    if (_weather) _weather->ResetData();
    _monster->ResetAnimation();
}

void CityMap::StartGame(int gameTimes) {
    const ClientData& client = ClientData::I();
    if (!client.GuideOver) {
        ToDefaultLayer(_monster->gameObject());
        ToDefaultLayer(_arrow->gameObject());
        _monster->RemoveGuideNode();
    }
    _isRuning = true;
    // The guide run ignores the arrow and takes 0. The sign picks the first direction: 30 or 0
    // starts the monster with -1, and -30 with 1.
    const float rotate = _arrow->IsInGuide() ? 0.0f : _arrow->Rotation();
    _arrow->Hide();
    // Skills are prepared before their sums are read for the start parameters below.
    if (_skill) _skill->PrepareAll(_cityCfg);
    _stage->_rule->FreshEnergyBuildingAble();
    _monster->StartToRun(rotate >= 0 ? -1 : 1);

    BattleStartParam param;
    param.map = this;
    param.gameTimes = gameTimes;
    param.rotate = rotate;
    // The city's reduction lowers the levels of power and speed but not of coin. With a reduction
    // of 2, level 5 uses the row of level 3, and level 2 falls to 0 and gives a factor of 1.
    param.power = UpgradeFactor(1, client.GetUpgradeLevel(1) - _cityCfg->reduce);
    param.speed = UpgradeFactor(2, client.GetUpgradeLevel(2) - _cityCfg->reduce);
    param.coin = UpgradeFactor(3, client.GetUpgradeLevel(3));
    param.drops = DropsOfCity(_cityCfg->id);
    if (_skill) {
        // Speed and coin sums are percentages turned into shares, so 15 becomes 0.15; the obstacle
        // sum is passed unscaled.
        param.skillSpeed = _skill->GetSpeedAddByCityTime(_cityCfg->time) / 100.0f;
        param.skillCoin = _skill->SumValueByType(2) / 100.0f;
        param.skillObstacle = static_cast<float>(_skill->SumValueByType(14));
    }
    param.cfgDistance = _cityCfg->distance;
    const CityInfo* info = client.GetCityInfo(_cityCfg->id);
    param.hisDistance = info ? info->hisDistance : 0;
    _ctrl.Start(param);

    // A bomb row without its interval drops no bomb.
    const TableBuild* bombCfg = _stage->_rule->_bombCfg;
    if (_bomb) _bomb->DealGameStart(bombCfg && !bombCfg->gap.empty() ? bombCfg : nullptr);
    if (_weather) _weather->DealGameStart();
    // The line takes its target from the client's current city, and a missing row gives 0, which
    // hides it. It comes after _ctrl.Start because its height is worked out with the controller's
    // _disRatio.
    const TableMap* clientCity = DataCache::I().GetById<TableMap>(client.CurCityId);
    _finLin.UpdateLine(this, clientCity ? clientCity->distance : 0);
}

void CityMap::Process() {
    if (_isRuning) TickInGaming();
    else TickOutSideGaming();
}

bool CityMap::IsSkillPlaying() const { return _skill && _skill->IsPlaying(); }

bool CityMap::WeatherLetsRun() const { return !_weather || _weather->MonsterRunAble(); }

void CityMap::TickInGaming() {
    _monster->Process();
    if (_weather) _weather->Process();
    if (_bomb) _bomb->Process();
    if (_skill) _skill->Process();
    // Past this point the run has ended once already; returning here keeps DealGamePrepareOver
    // from running again.
    if (_isPrepareOver) return;
    if (City::DEBUG_STOP_AUTOMOVE || City::DEBUG_MONSTER_SET_POS) return;
    // Skill, weather and debuff must all allow the move. MoveMonster has updated the distance by
    // the time CheckOver is asked.
    if (!IsSkillPlaying() && WeatherLetsRun() && _monster->DebuffRunAble()) {
        MoveMonster(_ctrl._curSpeed, -1, true);
        _ctrl.Process(_monster->GetDebuff());
        if (_ctrl.CheckOver()) DealGamePrepareOver();
    } else if (_skill && _skill->SkillTickTimeAble()) {
        // A weather or debuff stop also leads here, not just a playing skill. CheckOver is not
        // asked on this path, so the end is found only in a step that moves the monster.
        _ctrl.TickTimeOnly();
    }
}

void CityMap::TickOutSideGaming() {
    if (_weather) _weather->Process();
    _monster->Process();
    _arrow->TickRotation();
}

void CityMap::MoveMonster(float speed, float ratio, bool withDamage) {
    // A negative ratio means it is derived from the speed: 0.5 at standstill, 1.0 at half the top
    // speed and 1.5 at full speed. Without a top speed it is 1, which avoids dividing by zero.
    if (ratio < 0) ratio = _ctrl._maxSpeed > 0 ? speed / _ctrl._maxSpeed + 0.5f : 1.0f;
    // The old position is taken before Run changes it, as the sweep needs both ends of the step.
    const Vector3 pre = _monster->Position();
    if (_monster->Run(City::DELTA_TIME, speed, speed, ratio)) _ctrl.HitEdge(IsSkillPlaying());
    if (!IsSkillPlaying()) ShowRushEffect(false);
    OnMonsterMove(pre, _monster->Position(), withDamage);
}

void CityMap::OnMonsterMove(Vector3 pre, Vector3 cur, bool withDamage) {
    // Damage comes before MoveMap, which circles the stages, so the sweep meets them as they stood
    // during the step.
    if (withDamage) CalcMonsterDamage(pre, cur);
    MoveMap(cur.y - pre.y, 0);
    UpdateDistanceFromMonster();
}

void CityMap::UpdateDistanceFromMonster() {
    if (_ctrl._maxDistance <= 0) return;
    const float stageY = _stage->ChangeMapPosToStagePos(_monster->Position()).y;
    // A stage height of 2.5 is 250 hundredths, then 25, times the ratio; the cast drops the
    // fraction. GetScoreTruePositionY does the reverse.
    _ctrl._distance = static_cast<int>(stageY / 0.01f / 10 * _ctrl._disRatio);
}

void CityMap::MoveMap(float dis, float time) {
    BattleMgr::I().GetCamera().Move(dis, time);
    _stage->CircleStages();
    _ground->CircleGrounds(dis > 0);
}

// Covers the whole path of the body with a hexagon around its rectangles at both ends, so a fast
// step skips nothing between them. The position is the middle of the body's bottom edge. Sorting
// the ends by height lets downward moves use the same shape.
void CityMap::CalcMonsterDamage(Vector3 pre, Vector3 cur) {
    const float cell = Cell();
    const bool preIsLower = pre.y < cur.y;
    const Vector3 lo = _stage->ChangeMapPosToStagePos(preIsLower ? pre : cur);
    const Vector3 hi = _stage->ChangeMapPosToStagePos(preIsLower ? cur : pre);
    const int areaX = _monster->_areaX, areaY = _monster->_areaY;
    const float e = cell * areaY;
    const float top = hi.y + e;
    // The whole sweep lies below the first stage, so there is nothing to hit.
    if (top < 0) return;
    const float d = cell * areaX * 0.5f;
    auto& p = _damagePoly;
    p[0] = {lo.x - d, lo.y};
    // The side corners depend on which way the path leans. With cell 1, area 2 by 2, lo (3,0) and
    // hi (2,1), d is 1 and e is 2, and the corners are (2,0), (1,1), (1,3), (3,3), (4,2) and
    // (4,0).
    p[1] = lo.x >= hi.x ? Vector2{hi.x - d, hi.y} : Vector2{lo.x - d, lo.y + e};
    p[2] = {hi.x - d, top};
    p[3] = {hi.x + d, top};
    p[4] = lo.x >= hi.x ? Vector2{lo.x + d, lo.y + e} : Vector2{hi.x + d, hi.y};
    p[5] = {lo.x + d, lo.y};
    // The lower edge may lie below the first stage, so the id is raised to 0. A sweep across a
    // border visits the stages on both sides.
    const int first = std::max(0, _stage->GetStageIdFromStagePos(lo.x, lo.y));
    const int last = _stage->GetStageIdFromStagePos(hi.x, top);
    for (int id = first; id <= last; ++id) _stage->DamageStageInPoly(id, areaX, areaY, _damagePoly);
}

// Hits an upright rectangle with pos at its centre, unlike the monster sweep, where the position
// is at the bottom edge.
void CityMap::CalcAreaDamage(Vector3 pos, int areaX, int areaY) {
    const float cell = Cell();
    const float hx = cell * areaX * 0.5f, hy = cell * areaY * 0.5f;
    const Vector3 lo = _stage->ChangeMapPosToStagePos({pos.x - hx, pos.y - hy, 0});
    const Vector3 hi = _stage->ChangeMapPosToStagePos({pos.x + hx, pos.y + hy, 0});
    if (hi.y < 0) return;
    const int first = std::max(0, _stage->GetStageIdFromStagePos(lo.x, lo.y));
    const int last = _stage->GetStageIdFromStagePos(hi.x, hi.y);
    for (int id = first; id <= last; ++id) _stage->DamageStageInArea(id, lo, hi);
}

void CityMap::OnBuildingExplode(BuildingBase* building) {
    const TableBuild* cfg = building->_cfg;
    const Vector3 corner = _stage->ChangeGridPosToMapPos(building->_belongStage, building->_gridX, building->_gridY);
    // The grid position gives the building's corner; half its size leads to the centre, where
    // drops and effects appear.
    const Vector3 centre = corner + Vector3{building->_width / 2, building->_height / 2, 0};
    if (_skill) _skill->HitBuilding(building);
    _ctrl.DestoryBuilding(cfg, IsSkillPlaying());
    int itemId = 0;
    if (_ctrl.CheckDropItem(building->_type, IsSkillPlaying(), itemId)) {
        RunAudio::Play(City::MUSIC_ITEM_DROP);
        auto info = std::make_shared<DropItemInfo>();
        info->id = itemId;
        // The centre is in map coordinates, while the event carries a world position.
        info->worldPos = gameObject()->LocalToWorld(centre);
        QEventMgr::I().dispatchEvent(GameEvent::DROP_ITEM, info);
    }
    _ctrl.AddCoin(cfg->coin);
    if (building->_explodeAble) PlayEffect(RunEffectType::EXPLODE, centre.x, centre.y, 1);
    if (cfg->icon > 0) PlayEffect(RunEffectType::FLYCOIN, centre.x, centre.y, cfg->icon);
    if (building->_type == BuildingType::OBSTACLE) {
        QEventMgr::I().dispatchEvent(GameEvent::SHOW_BAR_RED);
        const Vector3 m = _monster->Position();
        // The impact shows one unit above the monster's position, and one unit to the left unless
        // its direction is 1.
        PlayEffect(RunEffectType::IMPACT, _monster->Direction() == 1 ? m.x : m.x - 1, m.y + 1, 1);
    }
}

void CityMap::ShowRushEffect(bool force) {
    // Once the controller marks the rush as over, only a forced call shows the effect.
    if (_ctrl._rushOver && !force) return;
    const Vector3 m = _monster->Position();
    PlayEffect(RunEffectType::RUSH, m.x, m.y + _monster->_areaY * Cell() * 0.5f, 1);
}

void CityMap::DealGamePrepareOver() {
    _isPrepareOver = true;
    if (_bomb) _bomb->DealGameOver();
    if (_weather) _weather->DealGameOver();
    _monster->RemoveDebuff();
    if (_skill) _skill->PlayFinalRush(_ctrl.IsPerfectStart());
    else QEventMgr::I().dispatchEvent(GameEvent::GAME_FINAL_RUSH_OVER);
}

void CityMap::OnFinalRushOver() {
    // The distance is refreshed before the comparison; merely equalling the old best is no record.
    UpdateDistanceFromMonster();
    if (_ctrl._distance > _ctrl._hisDistance) {
        RunAudio::Play(City::MUSIC_NEW_RECORD);
        QEventMgr::I().dispatchEvent(GameEvent::GAME_BEST_DISTANCE, MakeEventArg(_ctrl._distance));
    }
    _monster->StopRunning();
}

BattleResult CityMap::GetResult() const {
    BattleResult r;
    r.city = _cityCfg ? _cityCfg->id : 0;
    r.coin = _ctrl._coin;
    r.distance = _ctrl._distance;
    r.drops = _ctrl._drop.CurDrops();
    // Only building types broken at least once are entered in the result.
    for (int type = 0; type < static_cast<int>(BuildingType::MAX); ++type)
        if (_ctrl._destorys[type] > 0) r.damages.Set(type, _ctrl._destorys[type]);
    return r;
}

void CityMap::FlipMonsterDirection(int dir) {
    // Input is dropped, not stored, while a skill forbids turning or the weather holds the
    // monster.
    if (_skill && !_skill->UserChangeMonsterDirAble()) return;
    if (!WeatherLetsRun()) return;
    _monster->SetMonsterDirection(dir);
}

void CityMap::OnEdgeSizeChange(int col) {
    // The edge is half the width: 10 columns of 0.64 give 3.2. The check covers a call before
    // InitCompnent.
    if (_monster) _monster->SetEdge(col * Cell() * 0.5f);
}

bool CityMap::OnBombHitMonster() {
    if (!_skill) return false;
    // A playing skill blocks the hit unless it is the banana trap.
    if (_skill->IsPlaying() && _skill->CurrentSkillType() != SKILL_TRAP_BANANA) return false;
    return _skill->TryToPlaySkillOfType(SKILL_TRAP_BARBETTE);
}

bool CityMap::CheckAddDebuffAble() const { return !IsSkillPlaying(); }

bool CityMap::CheckThunderAble() {
    if (!IsSkillPlaying()) return true;
    // Asking has an effect: a playing skill is told to stop, and thunder may strike only if it
    // does.
    return _skill->ForceStopCurrent();
}

float CityMap::GetScoreTruePositionY(int distance) const {
    // At a ratio of 1, distance 25 lies 2.5 above the stage start. The ratio must not be 0.
    return _stage->_stageStartY + distance * 10 / _ctrl._disRatio * 0.01f;
}

void CityMap::Vibrate() {
    if (!QStorage::I().getBool(LocalKey::DISABLE_SHAKE)) Device::Vibrate();
}
