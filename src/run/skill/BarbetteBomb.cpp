/*
 * Pushes the monster down the city after a bomb hit. Start fixes the distance to cover and the
 * size of the squash steps, and each Process call squashes and lowers the monster, telling the map
 * about the move. Once the distance is used up, OnHitOver restores the scale, restarts the run and
 * announces the end of the hit.
 */
#include "run/skill/BarbetteBomb.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "table/TableGene.h"

void BarbetteBomb::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void BarbetteBomb::Start() {
    SkillEffectBase::Start();
    _run = RunRefs::Take();
    Monster& monster = *_run.monster;
    monster.StopAnimation();
    _totalDistance = 0;
    _destDistance = City::BOMB_HIT_DISTANCE;
    // The gene shortens the push: a value of 50 divides by 1.5, so a distance of 3 becomes 2.
    if (_skillConfig) _destDistance /= _skillConfig->value / 100.0f + 1;
    _leftScaleFrames = City::BOMB_SCALE_FRAME;
    _deltaScale = City::BOMB_SCALE / City::BOMB_SCALE_FRAME;
    _origenScale = monster.gameObject()->localScale();
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_EFFECT_SMOKE);
    if (_spine) {
        if (_spine->renderer()) _spine->renderer()->sortingOrder = City::Z_MONSTER + 2;
        _spine->SetAnimation(0, ANI_NAME, true);
        _spine->gameObject()->SetLocalPosition(monster.Position());
    }
    _run.map->Vibrate();
    RunAudio::Play(City::MUSIC_BOMB_HIT);
}

void BarbetteBomb::Process() {
    if (_isOver) return;
    _canTickGameTime = true;
    Monster& monster = *_run.monster;
    float d = City::BOMB_HITING_SPEED;
    // The squash takes one step per frame; the body sinks by what it loses in height.
    if (_leftScaleFrames > 0) {
        --_leftScaleFrames;
        GameObject* obj = monster.gameObject();
        Vector3 s = obj->localScale();
        s.y -= _deltaScale;
        obj->SetLocalScale(s);
        // The height lost is taken off this frame's push: a speed of 0.3, a step of 0.1 and a
        // height of 2 leave 0.1.
        d -= _deltaScale * monster._height;
    }
    // When the squash takes more than the push, the frame moves nothing, so the monster is never
    // pushed upwards.
    if (d < 0) return;
    _totalDistance += d;
    // Tested before the move, so the step that would pass the distance is not made.
    if (_totalDistance > _destDistance) {
        OnHitOver();
        return;
    }
    const Vector3 old = monster.Position();
    const Vector3 now{old.x, old.y - d, old.z};
    monster.SetPosition(now);
    if (_spine) _spine->gameObject()->SetLocalPosition(now);
    _run.map->OnMonsterMove(old, now, true);
}

void BarbetteBomb::OnHitOver() {
    if (_isOver) return;
    Monster& monster = *_run.monster;
    monster.gameObject()->SetLocalScale(_origenScale);
    monster.StartToRun(monster.Direction());
    // BombTrap listens for this event to leave its HITTING state and show the explosion.
    QEventMgr::I().dispatchEvent(GameEvent::BOMB_HIT_END);
    StopAll();
    AllOver();
}

void BarbetteBomb::ReleaseSmoke() {
    if (_spine) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    _spine = nullptr;
}

void BarbetteBomb::StopAll() {
    if (!_started) return;
    ReleaseSmoke();
    _run.monster->gameObject()->SetLocalScale(_origenScale);
    AllOver();
}
