/*
 * Fades and scales one sprite on a child object with a sequence that is built once, restarted by
 * Play and ends the effect from its last callback. The parent holds the base scale, and the
 * factory sets its position and facing; only the child's scale is animated, so a replay leaves
 * those alone.
 */
#include "effects/EffectGhost.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

EffectGhost::EffectGhost(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::GHOST) {
    _obj = GameObject::Create("monster_ghost" + std::to_string(id), parent);
    _obj->SetLocalScale({City::SKILL_GHOST_SCALE, City::SKILL_GHOST_SCALE, 1});
    _child = GameObject::Create("sprite", _obj);
    _sp = _child->AddComponent<SpriteRenderer>();
    _sp->SetSprite(City::RES_RUSH);
    _sp->sortingOrder = City::Z_MONSTER - 1;
    _sp->color.a = 0;
    const float end = City::SKILL_GHOST_SCALE_FINAL;
    _ani = Tweens::NewSequence();
    _ani.Append(Tweens::Fade(_sp, 0, City::SKILL_GHOST_FADETIME));
    _ani.Join(Tweens::Scale(_child, {end, end, 1}, City::SKILL_GHOST_FADETIME));
    _ani.AppendCallback([this] { OnAnimationOver(); });
    _ani.SetAutoKill(false);
    _ani.Pause();
}

EffectGhost::~EffectGhost() { _ani.Kill(); }

void EffectGhost::ChangeTexture(const std::string& path) { _sp->SetSprite(path); }

void EffectGhost::Play() {
    _isPlaying = true;
    _obj->SetActive(true);
    // The last run left the sprite faded out and at its final scale, so both are put back before
    // the restart.
    _sp->color.a = City::SKILL_GHOST_INITFADE;
    _child->SetLocalScale({1, 1, 1});
    _ani.Restart();
}

void EffectGhost::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    _ani.Pause();
    _obj->SetActive(false);
}
