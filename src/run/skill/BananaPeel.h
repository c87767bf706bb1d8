#pragma once
// The banana peel: the monster skids dizzy for a few seconds at a crawl while taps still steer.
// Run time passes. A trap or the weather may cut it short.
#include "run/skill/SkillEffectBase.h"

class GameObject;
class SkeletonAnimation;

class BananaPeel : public SkillEffectBase {
public:
    static constexpr const char* ANI_NAME = "buff_xuanyun";

    BananaPeel() : SkillEffectBase(SkillType::TRAP_BANANA) {}

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    bool ForceStop() override;
    void Process() override;
    void StopAll() override;

    // The share of the controller's speed the monster keeps while dizzy.
    float SpeedShare() const;

private:
    void End();

    GameObject* _body = nullptr;
    float _preAngle = 0;
    SkeletonAnimation* _spine = nullptr;
    float _rotateTime = 0;
    // Counted but never shown: the monster does not visibly spin while dizzy.
    float _rotateAngle = 0;
};
