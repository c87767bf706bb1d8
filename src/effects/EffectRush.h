#pragma once
// One puff of the dash trail: the trail picture fading and shrinking.
#include "effects/GameEffectBase.h"
#include "engine/tween/Tween.h"

class GameObject;
class SpriteRenderer;

class EffectRush : public GameEffectBase {
public:
    EffectRush(int id, GameObject* parent);
    ~EffectRush() override;
    void Reset() override;
    void Play() override;

private:
    SpriteRenderer* _sp = nullptr;
    Sequence _ani;
    float _origenAlpha = 0.6f;
    float _aniTime = 0.3f;
};
