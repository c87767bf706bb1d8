/*
 * Warns of lightning and carries out the strikes. In a run a warned area waits ahead; when the
 * monster's head enters it, StartLighting halts the monster, and once the shock time is over
 * ProcessInGame sets it running and may add the debuff. Outside, strikes come on a random
 * countdown and bring no debuff. Process replaces the base's phase timer, so _passTime measures
 * the shock here, and WEATHER_CHANGE marks the start and end of a warning.
 */
#include "run/weather/WeatherThunder.h"

#include "core/GameEvent.h"
#include "core/Util.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "res/SpineFactory.h"
#include "run/BattleCtrl.h"
#include "run/BattleMgr.h"
#include "run/CameraCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "run/RunAudio.h"

namespace {
SkeletonAnimation* MakeSkeleton(const std::string& path, int order) {
    SkeletonAnimation* ani = SpineFactory::I().GetSpineAnimation(path);
    if (ani && ani->renderer()) ani->renderer()->sortingOrder = order;
    return ani;
}
// Side of a grid cell in world units: a GRID_SIZE of 60 gives 0.6.
constexpr float kCell = City::GRID_SIZE / 100.0f;
}  // namespace

WeatherThunder::WeatherThunder() : WeatherBase(WeatherType::THUNDER) {
    _warning = MakeSkeleton(City::RES_WETHER_THUNDER_WARNING, City::Z_MONSTER - 10);
    _lighting = MakeSkeleton(City::RES_WETHER_THUNDER_LIGHTING, City::Z_EFFECT + 10);
    _width = City::THUNDER_AREA[0] * kCell;
    _height = City::THUNDER_AREA[1] * kCell;
    SetMaskColor({1, 1, 1, 0});
    // The callback holds this object, so ReleaseSkeletons has to clear it before the skeleton is
    // given back.
    if (_lighting) _lighting->OnComplete([this](const std::string& name) { OnLightingOver(name); });
}

WeatherThunder::~WeatherThunder() { ReleaseSkeletons(); }

void WeatherThunder::Process() {
    if (_isGaming) ProcessInGame();
    else if (BattleMgr::I().IsOutSide()) ProcessOutside();
}

void WeatherThunder::ProcessInGame() {
    const float camY = _run.CameraY();
    const float camH = _run.camera ? _run.camera->_height : 0;
    // An area more than a full view height below the camera is behind the monster and is replaced:
    // with the camera at 30 and a height of 12, that is below y = 18.
    if (_warnPos.y < camY - camH) RandThunderPosition();
    else if (CheckMonsterInThunderArea() && _run.map->CheckThunderAble()) StartLighting();

    // The warning ends once the monster's position passes the area's lower edge, whether or not it
    // was struck.
    if (_isShowingWarning && _run.monster->Position().y > _warnPos.y) {
        _isShowingWarning = false;
        QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(_type, false));
    }
    if (!_isShocking) return;
    _passTime += City::DELTA_TIME;
    if (_passTime <= City::WEATHER_THUNDER_SHOCK_LASTS) return;
    _passTime = 0;
    _isShocking = false;
    _stopMonsterRun = false;
    _run.monster->StartToRun(_run.monster->Direction());
    // Tried only when the shock is over, and still subject to the map's consent and the roll in
    // CheckDebuffAble.
    TryToAddDebuff();
}

void WeatherThunder::ProcessOutside() {
    _OutsideLeftLightingTime -= City::DELTA_TIME;
    if (_OutsideLeftLightingTime < 0) {
        _OutsideLeftLightingTime =
            Util::RandomFloatSimple(City::THUNDER_OUTSIDE_TIME[0], City::THUNDER_OUTSIDE_TIME[1]);
        StartLighting();
    }
    if (!_isShocking) return;
    _passTime += City::DELTA_TIME;
    if (_passTime <= City::WEATHER_THUNDER_SHOCK_LASTS) return;
    _passTime = 0;
    _isShocking = false;
    _stopMonsterRun = false;
    // There is no run to take up again here, so only the animation is put back.
    if (_run.monster) _run.monster->ResetAnimation();
}

void WeatherThunder::RandThunderPosition() {
    _alreadyShock = false;
    // Largest offset that keeps the whole area on the grid: 6 columns of 1 and a width of 2 give h
    // = 2, so the centre lies within 2 of the middle and the edges within 3.
    const float h = (City::GRID_COL * kCell - _width) / 2;
    const float x = Util::RandomFloatSimple(-h, h);
    // Half a view height above the camera is the top edge, so the area scrolls into sight.
    const float y = _run.CameraY() + (_run.camera ? _run.camera->_height : 0) / 2;
    PlaceSkeletons({x, y, 0});
    ShowWarning(true);
    _isShowingWarning = true;
    QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE, std::make_shared<WeatherChangeStruct>(_type, true));
}

bool WeatherThunder::CheckMonsterInThunderArea() const {
    // An area strikes once: _alreadyShock stays set until the next area is placed or the weather
    // is reset. The opening rush must be over too.
    if (_alreadyShock || !_run.ctrl || !_run.ctrl->_rushOver) return false;
    const Vector3 p = _run.monster->Position();
    // _areaY counts cells, and half of that height is added to the position: a GRID_SIZE of 60 and
    // an _areaY of 2 put the head 0.6 higher.
    const float head = p.y + City::GRID_SIZE * _run.monster->_areaY / 100.0f / 2;
    // _warnPos is the middle of the area's bottom edge, hence a half width to each side but the
    // full height upwards.
    return head > _warnPos.y && head < _warnPos.y + _height && p.x > _warnPos.x - _width / 2 &&
           p.x < _warnPos.x + _width / 2;
}

void WeatherThunder::StartLighting() {
    // Starts the shock time from zero, so a strike outside that comes during a shock extends it.
    _passTime = 0;
    _stopMonsterRun = true;
    _alreadyShock = true;
    _isShocking = true;
    if (_run.monster) _run.monster->ChangeAnimation(Monster::ANIATION_LIGHT, true);
    ShowWarning(false);
    if (_lighting && _run.monster) {
        _lighting->gameObject()->SetLocalPosition(_run.monster->Position());
        ShowLighting(true);
        _lighting->SetToSetupPose();
        _lighting->SetAnimation(0, ANI_LIGHTING, false);
    }
    ShowMaskEffect(true);
    if (_isGaming && _run.map) _run.map->Vibrate();
    RunAudio::Play(City::MUSIC_WEATHER_THUNDER);
    QEventMgr::I().dispatchEvent(GameEvent::WEATHER_THUNDER_LIGHTING);
}

void WeatherThunder::OnLightingOver(const std::string&) { ShowLighting(false); }

void WeatherThunder::ShowMaskEffect(bool isIn) {
    ClearMaskAnimation();
    if (!isIn) {
        SetMaskColor({0, 0, 0, 0});
        return;
    }
    SpriteRenderer* mask = Mask();
    _maskAni = Tweens::NewSequence();
    _maskAni.AppendInterval(0.1f);
    // Each round turns the mask white and clear again, so it lasts twice the flash time and the
    // sequence ends with a clear mask.
    for (int i = 0; i < City::WEATHER_THNUNDER_FLASH_COUNT; ++i) {
        _maskAni.Append(
            Tweens::ColorTo(mask, {1, 1, 1, City::WEATHER_THNUNDER_MASK_ALPHA}, City::WEATHER_THNUNDER_FLASH_TIME));
        _maskAni.Append(Tweens::ColorTo(mask, {1, 1, 1, 0}, City::WEATHER_THNUNDER_FLASH_TIME));
    }
}

void WeatherThunder::OnGameStart() {
    WeatherBase::OnGameStart();
    _passTime = 0;
    _stopMonsterRun = _alreadyShock = _isShocking = _isShowingWarning = false;
    if (_warning) {
        ShowWarning(true);
        _warning->SetToSetupPose();
        _warning->SetAnimation(0, ANI_WARNING, true);
    }
    if (_lighting) _lighting->ClearTracks();
    ShowLighting(false);
    // Has to come after the flags are cleared: it sets _isShowingWarning, without which the end of
    // this warning would not be announced.
    RandThunderPosition();
}

void WeatherThunder::ResetData() {
    WeatherBase::ResetData();
    // A strike cut short by the reset must not keep the monster standing.
    _alreadyShock = _isShocking = _stopMonsterRun = false;
    if (_warning) _warning->ClearTracks();
    if (_lighting) _lighting->ClearTracks();
    ShowWarning(false);
    ShowLighting(false);
    if (_run.monster) PlaceSkeletons(_run.monster->Position());
    _OutsideLeftLightingTime = Util::RandomFloatSimple(City::THUNDER_OUTSIDE_TIME[0], City::THUNDER_OUTSIDE_TIME[1]);
}

void WeatherThunder::CleanUp() {
    WeatherBase::CleanUp();
    ReleaseSkeletons();
}

void WeatherThunder::PlaceSkeletons(Vector3 p) {
    _warnPos = p;
    if (_warning) _warning->gameObject()->SetLocalPosition(p);
    if (_lighting) _lighting->gameObject()->SetLocalPosition(p);
}

void WeatherThunder::ShowWarning(bool visible) {
    if (_warning) _warning->gameObject()->SetActive(visible);
}

void WeatherThunder::ShowLighting(bool visible) {
    if (_lighting) _lighting->gameObject()->SetActive(visible);
}

void WeatherThunder::ReleaseSkeletons() {
    // A skeleton in the pool must not call back into a weather that may be gone.
    if (_lighting) _lighting->OnComplete(nullptr);
    if (_warning) SpineFactory::I().RecoveryToPool(_warning->gameObject());
    if (_lighting) SpineFactory::I().RecoveryToPool(_lighting->gameObject());
    // Makes a second release harmless, as when the destructor follows CleanUp, and turns the show
    // and place helpers into no-ops.
    _warning = _lighting = nullptr;
}
