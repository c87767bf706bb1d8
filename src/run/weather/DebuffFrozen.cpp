/*
 * Runs the freeze as a small state machine that moves on by one frame per Process call: slow down,
 * stand frozen, thaw, end. Start saves the renderer's fill colour and phase and Remove puts them
 * back, so the two belong in pairs. Freeze and Thaw are the changes of state between them, and the
 * last state ends the debuff through the monster.
 */
#include "run/weather/DebuffFrozen.h"

#include "core/QLog.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "run/Monster.h"
#include "run/RunAudio.h"

namespace {
// At 0.01 a frame _reduce takes about 100 frames to pass 1; the fill, at half that step, is near
// 0.5 by then.
constexpr float kReduceStep = 0.01f;  // per frame
constexpr float kFillStep = 0.005f;
}  // namespace

void DebuffFrozen::Start() {
    QLog::Log("开始冰冻特效！");
    _monster = RunMonster();
    _stopMonsterRun = false;
    _step = 0;
    _passTime = 0;
    _reduce = 0;
    _render = _monster && _monster->_skeleton ? _monster->_skeleton->renderer() : nullptr;
    if (_render) {
        _origenColor = _render->GetColor(fillColorProperty);
        _origenFillPhase = _render->GetFloat(fillPhaseProperty);
        _render->SetColor(fillColorProperty, _destColor);
        _render->SetFloat(fillPhaseProperty, 0);
    }
    _curFill = 0;
}

void DebuffFrozen::Process() {
    switch (_step) {
        case 0:
            _reduce += kReduceStep;
            _curFill += kFillStep;
            if (_reduce > 1) Freeze();
            break;
        case 1:
            _passTime += City::DELTA_TIME;
            if (_passTime >= City::FREEZE_LASTES_TIME) Thaw();
            // The fill stays at the value Freeze set, so nothing needs redrawing.
            return;
        case 2:
            _reduce -= kReduceStep;
            _curFill -= kFillStep;
            if (_reduce < 0) {
                _reduce = 0;
                _curFill = 0;
                _step = 3;
                ApplyFill();
                if (_monster) _monster->RemoveDebuff();  // this object lives on: nothing runs after it
                return;
            }
            break;
        default: return;
    }
    if (_step == 0 || _step == 2) ApplyFill();
}

void DebuffFrozen::Freeze() {
    // Snaps both values to their end points, since the sum that led here has overshot 1.
    _reduce = 1;
    _curFill = 0.5f;
    _stopMonsterRun = true;
    _step = 1;
    if (!_monster) return;
    _monster->StopAnimation();
    _ice = SpineFactory::I().GetSpineAnimation(City::RES_DEBUFF_FREEZE);
    if (_ice) {
        if (_ice->renderer()) _ice->renderer()->sortingOrder = City::Z_MONSTER + 2;
        _ice->gameObject()->SetLocalPosition(_monster->Position());
        _ice->SetAnimation(0, ANI_NAME, false);
    }
    RunAudio::Play(City::MUSIC_BUFF_FREEZE);
}

void DebuffFrozen::Thaw() {
    _stopMonsterRun = false;
    _step = 2;
    _passTime = 0;
    ReleaseIce();
    if (_monster) _monster->StartToRun(_monster->Direction());
}

void DebuffFrozen::ApplyFill() {
    if (_render) _render->SetFloat(fillPhaseProperty, _curFill);
}

void DebuffFrozen::ReleaseIce() {
    // Reached from Thaw and again from Remove; the null pointer keeps the ice from going back to
    // the pool twice.
    if (_ice) SpineFactory::I().RecoveryToPool(_ice->gameObject());
    _ice = nullptr;
}

void DebuffFrozen::Remove() {
    _stopMonsterRun = false;
    ReleaseIce();
    if (_render) {
        _render->SetColor(fillColorProperty, _origenColor);
        _render->SetFloat(fillPhaseProperty, _origenFillPhase);
    }
    // Cleared so that a repeated Remove writes nothing to the renderer.
    _render = nullptr;
}
