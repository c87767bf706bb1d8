#pragma once
// The speed-up pad: about a second of sprint at 1.3 times the speed plus a fixed boost, breaking
// buildings on the way; run time passes and taps steer. Cannot be cut short.
#include "run/skill/SkillEffectBase.h"

class Accelerate : public SkillEffectBase {
public:
    Accelerate() : SkillEffectBase(SkillType::TRAP_ACCELERATE) {}

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    void Process() override;
    void StopAll() override;

    // The speed at accTime seconds into the sprint.
    float SpeedAt(float controllerSpeed);

    float accTime = 0;
    float slowTime = 0;
    float diff = 0;
    float speedUp = 0;
    float speedDown = 0;
    float sprint = 0;
    float totalTime = 0;

private:
    float _curSpeed = 0;
};
