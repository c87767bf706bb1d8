/*
 * Fades a sprite out while shrinking it, with one sequence that is built once, restarted by Play
 * and ends the effect from its last callback. From alpha 0.6 and full size it goes to 0 and a
 * fifth of the size in 0.3 seconds.
 */
#include "effects/EffectRush.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

EffectRush::EffectRush(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::RUSH) {
    _obj = GameObject::Create("rush" + std::to_string(id), parent);
    _sp = _obj->AddComponent<SpriteRenderer>();
    _sp->SetSprite(City::RES_RUSH);
    _sp->sortingOrder = City::Z_MONSTER + 10;
    _ani = Tweens::NewSequence();
    _ani.Append(Tweens::Fade(_sp, 0, _aniTime));
    _ani.Join(Tweens::Scale(_obj, {0.2f, 0.2f, 1}, _aniTime));
    _ani.AppendCallback([this] { OnAnimationOver(); });
    _ani.SetAutoKill(false);
    _ani.Pause();
}

EffectRush::~EffectRush() { _ani.Kill(); }

void EffectRush::Play() {
    _isPlaying = true;
    _obj->SetActive(true);
    _sp->color.a = _origenAlpha;
    _obj->SetLocalScale({1, 1, 1});
    _ani.Restart();
}

void EffectRush::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _ani.Pause();
    _obj->SetActive(false);
}
