#pragma once
// A coin from a broken building: it bursts out to its own scatter point, then homes in on the
// monster, shrinking as it nears it.
#include "effects/GameEffectBase.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"

class GameObject;
class SpriteRenderer;

class EffectFlyCoin : public GameEffectBase {
public:
    EffectFlyCoin(int id, GameObject* parent);
    ~EffectFlyCoin() override;
    void Reset() override;
    void Play() override;
    // One frame of the homing flight toward (x, y) in the city map's frame.
    void FlyToTarget(float x, float y);

    float AniStep() const { return _aniStep; }

private:
    GameObject* _sprite = nullptr;
    SpriteRenderer* _sp = nullptr;
    Sequence _ani;
    float _aniStep = 0;
    Vector3 _origenPos;
    Vector3 _startPos;
};
