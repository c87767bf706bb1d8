/*
 * Drives a run from game events and the frame update. Init subscribes the handlers and InitScene
 * builds the map, without which they do nothing. Start launches the run, and Update then reads
 * touches and steps the map. The end of the final rush starts a countdown that sends the result,
 * and ResetData returns everything to PREPARE. The pause, guide and perfect-start flags decide
 * which part of a frame still runs.
 */
#include "run/BattleMgr.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/AudioMgr.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "run/city/StageRoot.h"
#include "server/LocalKey.h"
#include "table/DataCache.h"
#include "table/TableMap.h"
#include "table/TableMonster.h"

#include <charconv>
#include <optional>

namespace {

// An id from an event payload: a boxed int, or any record whose text is the id.
std::optional<int> PayloadId(const QEventArgPtr& data) {
    if (const int* v = QEventValue<int>(data)) return *v;
    if (const std::string* s = QEventValue<std::string>(data)) {
        int id = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), id);
        // The whole text must be a number: "12" gives 12, while "12a" and an empty text give no
        // id.
        if (ec == std::errc() && end == s->data() + s->size()) return id;
        return std::nullopt;
    }
    if (!data) return std::nullopt;
    const nlohmann::json j = data->ToJson();
    if (j.is_number_integer()) return j.get<int>();
    return std::nullopt;
}

}  // namespace

void BattleMgr::Init() {
    QEventMgr& events = QEventMgr::I();
    events.addEvent(GameEvent::GAME_START, this, QBind(this, &BattleMgr::Start));
    events.addEvent(GameEvent::GAME_RESET, this, QBind(this, &BattleMgr::ResetData));
    events.addEvent(GameEvent::GAME_CITY_CHANGE, this,
                    QEventCallback1([this](const QEventArgPtr& d) { ChangeCity(d); }));
    events.addEvent(GameEvent::GAME_MONSTER_CHANGE, this,
                    QEventCallback1([this](const QEventArgPtr& d) { ChangeMonster(d); }));
    events.addEvent(GameEvent::GAME_FINAL_RUSH_OVER, this, QBind(this, &BattleMgr::PrepareForOver));
    events.addEvent(GameEvent::GAME_SKILL_START, this, QBind(this, &BattleMgr::OnSkillStart));
}

int BattleMgr::ReadControlMode() const { return QStorage::I().getInt(LocalKey::CONTROL_KEY, 0); }

void BattleMgr::InitScene() {
    ForgetClearedMap();
    if (!_map) {
        IRunEffects::Current().PrepareAllEffectCache();
        _map = CityMap::Create();
        // The raw _map pointer cannot tell that its object was destroyed; this reference can, and
        // ForgetClearedMap relies on it.
        _mapObject = GameObjectRef(_map->gameObject());
        _map->InitCompnent();
    } else {
        _map->InitGuide();
    }
    controlMode = ReadControlMode();
    // 0 is also what an unset key reads as, so the default mode is stored and read back.
    if (controlMode == 0) {
        QStorage::I().setInt(LocalKey::CONTROL_KEY, static_cast<int>(GameControl::TWOCTRL));
        controlMode = ReadControlMode();
    }
    if (DataCache::I().GetTable<TableMap>().empty())
        QLog::LogError("the city table holds no city: runs cannot start until it is mended");
    ChangeCity(ClientData::I().CurCityId);
    ChangeMonster(ClientData::I().CurMonsterId);
    ChangeCameraSize(City::GRID_COL, true);
}

void BattleMgr::StartOver() {
    IRunEffects::Current().DropEffectCache();
    // Destroying comes first, because ForgetClearedMap drops the pointer and ids only once the
    // reference no longer finds the object.
    if (GameObject* map = _mapObject.Get()) GameObject::Destroy(map);
    ForgetClearedMap();
    _cameraCtrl = CameraCtrl{};
}

void BattleMgr::ForgetClearedMap() {
    // A cleared scene (tests, tools) took the city with it: the next scene builds a new one.
    if (!_map || _mapObject) return;
    _map = nullptr;
    // The ids must be cleared too, or ChangeCity and ChangeMonster would take the same id as
    // already shown and leave a new map empty.
    _cityId = 0;
    _monsterId = 0;
    _cityCfg = nullptr;
}

void BattleMgr::ChangeCity(const QEventArgPtr& data) {
    if (auto id = PayloadId(data)) ChangeCity(*id);
}

void BattleMgr::ChangeCity(int cityId) {
    if (!_map || cityId == _cityId) return;
    const TableMap* row = DataCache::I().GetById<TableMap>(cityId);
    if (!row) {
        // A stored city whose row was removed: show the first city; the stored data stays.
        const auto& all = DataCache::I().GetTable<TableMap>();
        if (all.empty()) {
            QLog::LogError("city {0} has no row and there are no cities", cityId);
            return;
        }
        QLog::LogWarning("city {0} has no row; showing city {1}", cityId, all.front().id);
        row = &all.front();
    }
    // The requested id is kept even when the first city stands in for it, so asking again returns
    // early. _cityId can therefore differ from the id in _cityCfg.
    _cityId = cityId;
    _cityCfg = row;
    _resPath = row->scenepath + "/";
    if (onLayout) onLayout(false);
    _map->SetCity(row);
}

void BattleMgr::ChangeMonster(const QEventArgPtr& data) {
    if (auto id = PayloadId(data)) ChangeMonster(*id);
}

void BattleMgr::ChangeMonster(int monsterId) {
    if (!_map || monsterId == _monsterId) return;
    // Stored before the row is checked, so an unusable monster is not looked up again until
    // another id comes in.
    _monsterId = monsterId;
    const TableMonster* row = DataCache::I().GetById<TableMonster>(monsterId);
    if (!row) return;
    if (!row->HasSize()) {
        QLog::LogWarning("monster {0} has no size; the old monster stays", monsterId);
        return;
    }
    _map->SetMonster(row);
}

void BattleMgr::ChangeCameraSize(int col, bool isReset) {
    // The map edges and the camera get the same column count, which keeps the playable width and
    // the view in step.
    if (_map) _map->OnEdgeSizeChange(col);
    if (isReset) _cameraCtrl.Reset(col);
    else _cameraCtrl.SetCameraColumn(col, 0);
}

void BattleMgr::Start(const QEventArgPtr& data) {
    if (!_map) return;
    if (!_map->CityConfig()) {
        QLog::LogError("a run cannot start: no city is set");
        return;
    }
    // Read again for each run, so a control setting changed since the last one takes effect.
    controlMode = ReadControlMode();
    _showingPerfectStart = false;
    _isInGuide = false;
    // The event may carry the number of games played; without a readable number the client's own
    // total is used.
    const std::optional<int> times = PayloadId(data);
    const int gameTimes = times ? *times : ClientData::I().GameTotalTimes;
    if (onRunStart) onRunStart();
    _map->StartGame(gameTimes);
    _debugCtrl.OnGameStart();
    Status = BattleStatus::RUNNING;
    if (!ClientData::I().GuideOver) {
        // Two correct touches finish the guide, as GuideTouch counts this down. It runs only in
        // the mode where the touched half of the screen sets the direction.
        _guideStep = 2;
        _isInGuide = controlMode == static_cast<int>(GameControl::TWOCTRL);
    }
    // A pause left over from before would otherwise keep Step from advancing the new run.
    if (_paused) Resume();
    const GameStartMode mode = _map->GetBattleController()._startMode;
    if (showBattleUI) showBattleUI(mode);
    if (mode != GameStartMode::PERFECT) return;
    // Must be set before the effect is requested: OnPerfectEffctOver clears it, and setting it
    // afterwards could leave Step waiting for an end that has already come.
    _showingPerfectStart = true;
    Monster* monster = _map->GetMonster();
    if (monster->_skeleton) monster->_skeleton->timeScale = 0;
    // Without the effect's art its end would never come: the run goes on at once.
    if (!monster->ShowEffect(MonsterEffectType::PERFECT, false, [this](const std::string&) { OnPerfectEffctOver(); }))
        OnPerfectEffctOver();
}

void BattleMgr::OnPerfectEffctOver() {
    // The effect may end after the run was reset or finished; the monster must not start running
    // then.
    if (!IsRunning()) return;
    _showingPerfectStart = false;
    Monster* monster = _map->GetMonster();
    monster->StartToRun(monster->Direction());
    IRunEffects::Current().PlaySpeedEffect();
}

void BattleMgr::Update() {
    Step();
    if (afterStep) afterStep();
}

void BattleMgr::Step() {
    ForgetClearedMap();
    if (!_map) return;
    _debugCtrl.Process();
    // While the perfect-start effect shows, neither touches nor run steps are handled.
    if (_showingPerfectStart) return;
    // Touches are read before the pause check because the guide pauses the run and only a touch
    // can resume it from there.
    CheckTouch();
    if (_paused) return;
    const int times = City::DEBUG_SPEED_UP ? City::DEBUG_SPEED_UP_TIMES : 1;
    // Speeding up repeats whole steps instead of lengthening them, so each step still covers the
    // same DELTA_TIME.
    for (int i = 0; i < times; ++i) Process();
}

void BattleMgr::Process() {
    _map->Process();
    if (_prepareOverTime > 0) {
        _prepareOverTime -= City::DELTA_TIME;
        // Sent once per countdown: the timer is now 0 or less, and the test above fails from the
        // next step on.
        if (_prepareOverTime <= 0) GameOver();
    }
    if (Status != BattleStatus::PREPARE) IRunEffects::Current().Process(_map);
    ProcessGuide();
}

void BattleMgr::PrepareForOver() {
    if (!_map) return;
    _map->OnFinalRushOver();
    // The status changes at once, while the result waits for the countdown in Process.
    Status = BattleStatus::OVER;
    _prepareOverTime = City::GAME_OVER_WATING;
}

void BattleMgr::GameOver() { NetUtils::SendGameOver(_map->GetResult()); }

void BattleMgr::ResetData() {
    if (!_map) return;
    // Resuming first restores the time scale and the sound, which would otherwise stay stopped
    // after the reset.
    if (_paused) Resume();
    Status = BattleStatus::PREPARE;
    // Cancels a running countdown, so a run that was reset sends no result.
    _prepareOverTime = 0;
    _showingPerfectStart = false;
    if (onLayout) onLayout(true);
    IRunEffects::Current().ResetAll();
    _map->ResetData();
    ChangeCameraSize(City::GRID_COL, true);
    if (_isInGuide) {
        _isInGuide = false;
        QEventMgr::I().dispatchEvent(GameEvent::SHOW_GUIDE_CTRL);
    }
}

void BattleMgr::Pause() {
    if (!_map || _paused) return;
    _paused = true;
    // This stops what follows the engine's clock; run steps advance by City::DELTA_TIME, so Step
    // checks _paused itself.
    Time::SetTimeScale(0);
    AudioMgr::I().PauseAll(0);
}

void BattleMgr::Resume() {
    if (!_map || !_paused) return;
    _paused = false;
    Time::SetTimeScale(1);
    AudioMgr::I().ResumeAll();
}

void BattleMgr::OnSkillStart(const QEventArgPtr&) {
    if (_map) _map->GetMonster()->RemoveDebuff();
}

void BattleMgr::CheckTouch() {
    if (Input::touchCount() < 1) return;
    const Touch t = Input::GetTouch(0);
    // Only the start of the first finger's touch counts, so holding or dragging does not turn the
    // monster again.
    if (t.phase == TouchPhase::Began) OnTouch(t.position.x, t.position.y);
}

void BattleMgr::OnTouch(float px, float py) {
    // The guide sees the touch first. The touch that completes it clears _isInGuide and can go on
    // to the steering below, which asks for the same direction again.
    GuideTouch(px, py);
    if (!IsRunning() || _isInGuide) return;
    if (controlMode == static_cast<int>(GameControl::TWOCTRL)) {
        // On a screen 1080 wide, a touch at 700 steers right and one at 540 or less steers left.
        _map->FlipMonsterDirection(px > (Screen::width() / 2) ? 1 : -1);
    } else {
        _map->FlipMonsterDirection(-_map->GetMonster()->Direction());
    }
}

void BattleMgr::ProcessGuide() {
    if (!_isInGuide) return;
    const Camera* cam = Camera::main();
    const float bottom = static_cast<float>(Screen::height());
    const float x = _map->GetMonster()->Position().x;
    // The guide borders lie at three quarters and one quarter of the screen width, pixels 810 and
    // 270 of 1080, converted to world positions to compare with the monster.
    const float right = cam->ScreenToWorld({static_cast<float>(Screen::width() / 4 * 3), bottom, 0}).x;
    const float left = cam->ScreenToWorld({static_cast<float>(Screen::width() / 4), bottom, 0}).x;
    GuideStatus next = GuideStatus::NULL_GUIDE;
    // Remembering the last prompt stops the guide from pausing again while the monster is still
    // beyond the same border after a correct touch.
    if (x > right && guideStatus != GuideStatus::LEFT) next = GuideStatus::LEFT;
    else if (x < left && guideStatus != GuideStatus::RIGTH) next = GuideStatus::RIGTH;
    if (next == GuideStatus::NULL_GUIDE) return;
    clearGuide = false;
    guideStatus = next;
    QEventMgr::I().dispatchEvent(GameEvent::SHOW_GUIDE_CTRL);
    Pause();
}

void BattleMgr::GuideTouch(float px, float /*py*/) {
    if (!_isInGuide || !_paused) return;
    const bool rightHalf = px > (Screen::width() / 2);
    const float x = _map->GetMonster()->Position().x;
    // The correct touch is on the side away from the monster: at x = 2 it must be the left half. A
    // wrong one leaves the run paused.
    if ((rightHalf && x < 0) || (!rightHalf && x > 0)) {
        Resume();
        _map->FlipMonsterDirection(rightHalf ? 1 : -1);
        clearGuide = true;
        --_guideStep;
    }
    if (_guideStep <= 0) _isInGuide = false;
    // Sent for wrong touches as well; clearGuide is true only after a correct one.
    QEventMgr::I().dispatchEvent(GameEvent::SHOW_GUIDE_CTRL);
}
