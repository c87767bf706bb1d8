#pragma once
// A building's explosion: the explosion skeleton at a random size, offset and angle, once.
#include "effects/GameEffectBase.h"

class GameObject;
class SkeletonAnimation;

class EffectExplode : public GameEffectBase {
public:
    static constexpr const char* ANI_NAME = "baodian";

    EffectExplode(int id, GameObject* parent);
    void Reset() override;
    void Play() override;
    void PlayUnseen() override { RollLook(); }

private:
    struct Look {
        float scale, dx, dy, degrees;
    };
    static Look RollLook();

    SkeletonAnimation* _skeleton = nullptr;
};
