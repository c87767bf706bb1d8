#pragma once
// The dash: the monster zigzags from side edge to side edge up the city, breaking everything it
// crosses, without using run time. Cannot be cut short.
#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "run/skill/SkillEffectBase.h"

class ZRush : public SkillEffectBase {
public:
    ZRush() : SkillEffectBase(SkillType::Z_RUSH) {}
    ~ZRush() override;

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    void Process() override;
    void StopAll() override;

private:
    void BuildDash();
    void Turn();
    void DashOver();

    int _preDir = 1;
    Vector3 _prePos;
    Sequence _ani;
};
