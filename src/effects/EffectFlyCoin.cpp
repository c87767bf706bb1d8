/*
 * Moves a coin in two phases with two objects: a sequence bursts the child sprite out to its
 * scatter point, then FlyToTarget moves the parent, one step per call, until the sprite meets the
 * target. _aniStep links them: 0 during the burst, 1 when the sequence ends, above 1 on arrival,
 * and the next FlyToTarget call then ends the effect. The scatter path is drawn once in the
 * constructor, so replaying a coin uses no random numbers.
 */
#include "effects/EffectFlyCoin.h"

#include "core/Util.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

#include <algorithm>
#include <cmath>

EffectFlyCoin::EffectFlyCoin(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::FLYCOIN) {
    _obj = GameObject::Create("coin" + std::to_string(id), parent);
    _sprite = Utils::NewSpriteObject(_obj, City::RES_COIN, City::Z_EFFECT);
    _sp = _sprite->GetComponent<SpriteRenderer>();

    const float g = City::GRID_SIZE * 0.01f;
    (void)Util::RandomFloat(0, 0.1f);  // kept: it moves the generator as the coin always has
    const int side = Util::RandomInt(0, 100) < 51 ? -1 : 1;
    const float ox = Util::RandomFloatSimple(0, g) - g / 2;
    const float oy = Util::RandomFloatSimple(0, g) - g / 2;
    const float dx = Util::RandomFloatSimple(0, 2 * g * City::GRID_COL * 0.1f);
    const float h = g * City::GRID_LINE * 0.75f;
    const float dy = Util::RandomFloatSimple(h, 2 * h);
    const float tx = ox + side * dx, ty = oy + dy;
    _origenPos = {ox, oy, 0};

    // The time comes from the distance to the parent's origin: an end at (3, 4) takes 5 /
    // COIN_OUT_SPEED seconds.
    const float t = std::sqrt(tx * tx + ty * ty) / City::COIN_OUT_SPEED;
    _ani = Tweens::NewSequence();
    _ani.Append(Tweens::Move(_sprite, {tx, ty, 0}, t).SetEase(Ease::OutSine));
    _ani.Join(Tweens::Scale(_sprite, {1, 1, 1}, t));
    _ani.Join(Tweens::Fade(_sp, 1, t));
    _ani.Append(Tweens::Move(_sprite, {tx, ty - 0.3f, 0}, 0.05f).SetEase(Ease::InSine));
    _ani.AppendCallback([this] { _aniStep += 1; });
    _ani.SetAutoKill(false);
    _ani.Pause();
}

EffectFlyCoin::~EffectFlyCoin() { _ani.Kill(); }

void EffectFlyCoin::Play() {
    _aniStep = 0;
    _isPlaying = true;
    _obj->SetActive(true);
    _startPos = _obj->localPosition();
    _sprite->SetLocalPosition(_origenPos);
    _sprite->SetLocalScale({0.01f, 0.01f, 1});
    if (_sp) _sp->color.a = 0;
    _ani.Restart();
}

void EffectFlyCoin::FlyToTarget(float x, float y) {
    if (_aniStep > 1) {
        OnAnimationOver();
        return;
    }
    // The sprite keeps its scatter offset, so the parent aims short by it: target (5, 5) with
    // offset (1, 2) gives goal (4, 3).
    const Vector3 offset = _sprite->localPosition();
    const Vector3 goal{x - offset.x, y - offset.y, _obj->localPosition().z};
    const Vector3 pos = _obj->localPosition();
    const Vector3 diff = goal - pos;
    const float c = std::sqrt(diff.x * diff.x + diff.y * diff.y);
    if (c < 0.05f) _aniStep += 1;
    const float d = c / City::COIN_SPEED;
    float step = City::DELTA_TIME;
    if (step > d) {
        // Less than one step of flight is left: cutting the step to d lands on the goal instead of
        // passing it.
        _aniStep += 1;
        step = d;
    }
    // A coin already at its goal has no way left to divide: it simply stays there.
    _obj->SetLocalPosition(d > 0 ? pos + diff * (step / d) : goal);
    const Vector3 fromStart = goal - _startPos;
    float e = std::sqrt(fromStart.x * fromStart.x + fromStart.y * fromStart.y);
    if (e == 0) e = 1;
    // With 3 of 4 units left the scale is 0.75; from halfway on it stays at 0.5.
    const float s = std::clamp(c / e, 0.5f, 1.0f);
    _sprite->SetLocalScale({s, s, _sprite->localScale().z});
}

void EffectFlyCoin::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _ani.Pause();
    _obj->SetActive(false);
}
