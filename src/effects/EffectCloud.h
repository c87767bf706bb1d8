#pragma once
// A cloud of the giant's transformation with its shadow on the ground: fades in and drifts, and
// fades out when the giant turns back ("REMOVE_CLOUD").
#include "effects/GameEffectBase.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"

class GameObject;
class SpriteRenderer;

class EffectCloud : public GameEffectBase {
public:
    EffectCloud(int id, GameObject* parent);
    ~EffectCloud() override;
    void Reset() override;
    void Play() override;
    void PlayUnseen() override { RollOffset(); }
    void FadeOut();

private:
    static Vector3 RollOffset();
    Sequence Drift(SpriteRenderer* sprite, float endX) const;

    SpriteRenderer* cloudSpr = nullptr;
    SpriteRenderer* shaddowSpr = nullptr;
    Sequence cloudAni, shaddowAni, fadeOutAni;
    int cloudIndex = 1;
};
