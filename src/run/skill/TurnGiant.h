#pragma once
// The turning giant: the monster grows, the view widens, it runs and smashes with a bigger body
// for a few seconds, then shrinks back. Cannot be cut short.
#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "run/skill/SkillEffectBase.h"

class SkeletonAnimation;

class TurnGiant : public SkillEffectBase {
public:
    static constexpr const char* ANI_NAME = "animation";

    TurnGiant() : SkillEffectBase(SkillType::GIANT) {}
    ~TurnGiant() override;

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    void AllOver() override;
    void Process() override;
    void StopAll() override;

    bool IsRunning() const { return _startRuning; }
    float LeftTime() const { return _leftTime; }

private:
    void StartRunning();
    void TurnBack();
    void ReleaseSmoke();

    bool _startRuning = false;
    float _leftTime = 0;
    int _origenAreaX = 0;
    int _origenAreaY = 0;
    Vector3 _origenScale;
    int _destCol = 0;
    int _destAreaX = 0;
    int _destAreaY = 0;
    int _turningTimes = 0;
    float _effctNum = 1;
    Sequence _ani;
    SkeletonAnimation* _spine = nullptr;
};
