#pragma once
// One after-image of the dash: the monster's icon fading and shrinking behind it.
#include "effects/GameEffectBase.h"
#include "engine/tween/Tween.h"

#include <string>

class GameObject;
class SpriteRenderer;

class EffectGhost : public GameEffectBase {
public:
    EffectGhost(int id, GameObject* parent);
    ~EffectGhost() override;
    void Reset() override;
    void Play() override;
    void ChangeTexture(const std::string& path);

private:
    GameObject* _child = nullptr;
    SpriteRenderer* _sp = nullptr;
    Sequence _ani;
};
