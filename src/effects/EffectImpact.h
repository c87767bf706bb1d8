#pragma once
// The impact when the monster breaks an obstacle: the impact skeleton, once.
#include "effects/GameEffectBase.h"

class GameObject;
class SkeletonAnimation;

class EffectImpact : public GameEffectBase {
public:
    static constexpr const char* ANI_NAME = "animation";

    EffectImpact(int id, GameObject* parent);
    void Reset() override;
    void Play() override;

private:
    SkeletonAnimation* _skeleton = nullptr;
};
