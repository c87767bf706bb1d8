/*
 * Runs the falling bomb as a small state machine ticked by Process. NONE counts down to a warning,
 * WAITING lasts until BOMB_TWINKLE_END, and FLYING lowers the bomb until it leaves the view or
 * meets the monster. An accepted hit leads to HITTING, which BOMB_HIT_END closes with an explosion
 * and a return to NONE. Init creates the skeletons and registers the events, and nothing ticks
 * before DealGameStart has been given a row with an interval.
 */
#include "run/skill/BombTrap.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QMath.h"
#include "core/Util.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/CameraCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/ISkillCtrl.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/skill/SkillType.h"
#include "table/TableBuild.h"

namespace {
// Hands the skeleton back hidden, or null when the factory has none, so callers test the result.
SkeletonAnimation* MakeSkeleton(const std::string& path, int order) {
    SkeletonAnimation* ani = SpineFactory::I().GetSpineAnimation(path);
    if (!ani) return nullptr;
    if (ani->renderer()) ani->renderer()->sortingOrder = order;
    ani->gameObject()->SetActive(false);
    return ani;
}
}  // namespace

BombTrap::~BombTrap() {
    QEventMgr::I().removeAllEvent(this);
    // The callback holds this object, so it is dropped, but only while the reference shows that
    // the skeleton's object still exists.
    if (_bombExplode && _bombExplodeObj) _bombExplode->OnComplete(nullptr);
}

void BombTrap::Init() {
    _state = BombState::NONE;
    _isInGameing = false;
    _hasBomb = false;
    _bomb = MakeSkeleton(City::RES_EFFECT_BOMB, City::Z_MONSTER + 2);
    _bombExplode = MakeSkeleton(City::RES_EFFECT_EXPLODE, City::Z_MONSTER + 3);
    if (_bombExplode) {
        _bombExplodeObj = GameObjectRef(_bombExplode->gameObject());
        _bombExplode->gameObject()->SetLocalScale({0.4f, 0.4f, 1});
        _bombExplode->OnComplete([this](const std::string& name) { OnExplodeEnd(name); });
    }
    QEventMgr::I().addEvent(GameEvent::BOMB_TWINKLE_END, this, QBind(this, &BombTrap::StartFlyBomb));
    QEventMgr::I().addEvent(GameEvent::BOMB_HIT_END, this, QBind(this, &BombTrap::OnBombHitEnd));
}

void BombTrap::ResetData() {
    _isInGameing = false;
    _hasBomb = false;
    _state = BombState::NONE;
    ShowBomb(false);
    ShowExplodeObject(false);
}

void BombTrap::DealGameStart(const TableBuild* buildCfg) {
    _isInGameing = true;
    _state = BombState::NONE;
    // A row without its interval drops no bomb.
    _hasBomb = buildCfg && !buildCfg->gap.empty();
    _run = RunRefs::Take();
    // Divided by 1000 to suit a countdown in DELTA_TIME steps: a gap of 5000 becomes a wait of 5.
    if (_hasBomb) _randInterval = {buildCfg->GapMin() / 1000.0f, buildCfg->GapMax() / 1000.0f};
    RandNextFlyTime();
}

void BombTrap::RandNextFlyTime() { _nextFlyTime = Util::RandomFloatSimple(_randInterval[0], _randInterval[1]); }

void BombTrap::Process() {
    if (!_isInGameing || !_hasBomb) return;
    switch (_state) {
        case BombState::NONE: TickCountDown(); break;
        case BombState::FLYING: TickFlying(); break;
        case BombState::HITTING: TickHitting(); break;
        // Nothing to tick here; the BOMB_TWINKLE_END event moves the state on.
        case BombState::WAITING: break;
    }
}

void BombTrap::TickCountDown() {
    _nextFlyTime -= City::DELTA_TIME;
    if (_nextFlyTime >= 0) return;
    RandNextFlyTime();
    // Set before the dispatch, so a listener that answers at once with BOMB_TWINKLE_END does not
    // have its FLYING state overwritten.
    _state = BombState::WAITING;
    // Keeps the bomb 1 unit inside the view's sides: a width of 10 gives an x between -4 and 4.
    const float a = _run.camera->_width * 0.5f - 1;
    _flyPositionX = Util::RandomFloatSimple(0, 2 * a) - a;
    QEventMgr::I().dispatchEvent(GameEvent::BOMB_TWINKLE, MakeEventArg(_flyPositionX));
}

void BombTrap::StartFlyBomb() {
    if (!_isInGameing || !_hasBomb) return;
    RunAudio::Play(City::MUSIC_BOMB_FLY_OUT);
    _state = BombState::FLYING;
    _bombPos = {_flyPositionX, _run.CameraY() + _run.camera->_height * 0.5f, _bombPos.z};
    ShowBomb(true);
    if (_bomb) {
        _bomb->SetToSetupPose();
        _bomb->SetAnimation(0, BOMB_ANI_NAME, true);
    }
}

void BombTrap::TickFlying() {
    _bombPos.y -= City::BOMB_SPEED;
    if (_bomb) _bomb->gameObject()->SetLocalPosition(_bombPos);
    if (!CheckMonsterInBombArea()) {
        // Given up a full view height below the camera: with the camera at y 20 and a height of
        // 10, that is below y 10. The countdown then resumes with the wait drawn at the last
        // warning.
        if (_bombPos.y < _run.CameraY() - _run.camera->_height) _state = BombState::NONE;
        return;
    }
    if (_run.map->OnBombHitMonster()) {
        _state = BombState::HITTING;
        return;
    }
    // The map did not take the hit. A giant sets the bomb off at once; otherwise it falls on and
    // is tested again next frame.
    const ISkillCtrl* skill = _run.map->GetSkillController();
    if (skill && skill->CurrentSkillType() == static_cast<int>(SkillType::GIANT)) OnBombHitEnd();
}

bool BombTrap::CheckMonsterInBombArea() {
    const Monster& monster = *_run.monster;
    const Vector3 p = monster.Position();
    const float cell = City::GRID_SIZE * 0.01f;
    const float w = monster._areaX * cell, h = monster._areaY * cell;
    // The position is the middle of the bottom edge: at (0, 0) with w 2 and h 3 the corners are
    // (-1, 0), (-1, 3), (1, 3) and (1, 0).
    _monsterRect = {Vector2{p.x - w / 2, p.y}, Vector2{p.x - w / 2, p.y + h}, Vector2{p.x + w / 2, p.y + h},
                    Vector2{p.x + w / 2, p.y}};
    // Adding BOMB_SPEED stretches the tested line over the ground covered this frame, so a fast
    // bomb cannot skip past the monster between two ticks.
    const float top = _bombPos.y + City::BOMB_AREA_OFFSET + City::BOMB_AREA + City::BOMB_SPEED;
    return QMath::LineCrossRectangle({_bombPos.x, top}, {_bombPos.x, _bombPos.y}, _monsterRect);
}

void BombTrap::TickHitting() {
    // The same speed BarbetteBomb starts its push from, so bomb and monster go down together once
    // the squash is over.
    _bombPos.y -= City::BOMB_HITING_SPEED;
    if (_bomb) _bomb->gameObject()->SetLocalPosition(_bombPos);
}

void BombTrap::OnBombHitEnd() {
    if (!_isInGameing || !_hasBomb) return;
    _state = BombState::NONE;
    ShowBomb(false);
    ShowExplode();
}

void BombTrap::ShowExplode() {
    ShowExplodeObject(true);
    if (!_bombExplode) return;
    _bombExplode->gameObject()->SetLocalPosition(_bombPos);
    _bombExplode->SetToSetupPose();
    // Played once without looping; its completion reaches OnExplodeEnd, which hides the skeleton.
    _bombExplode->SetAnimation(0, EXPLODE_ANI_NAME, false);
}

void BombTrap::OnExplodeEnd(const std::string&) { ShowExplodeObject(false); }

void BombTrap::DealGameOver() {
    _isInGameing = false;
    _state = BombState::NONE;
    ShowBomb(false);
    // A city without a bomb has nothing to blow up at the end of the run.
    if (_hasBomb && !_explodeShowing) ShowExplode();
}

void BombTrap::ShowBomb(bool visible) {
    if (_bomb) _bomb->gameObject()->SetActive(visible);
}

void BombTrap::ShowExplodeObject(bool visible) {
    // Stays false without a skeleton, because no completion would come to clear it.
    _explodeShowing = visible && _bombExplode;
    if (_bombExplode) _bombExplode->gameObject()->SetActive(visible);
}
