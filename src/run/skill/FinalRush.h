#pragma once
// The final rush after a perfect start: the monster leaps to the middle of the screen, slams down
// and blows up the area around it. Cannot be cut short.
#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "run/skill/SkillEffectBase.h"

class GameObject;
class SkeletonAnimation;

class FinalRush : public SkillEffectBase {
public:
    static constexpr const char* ANI_NAME = "boom";
    static constexpr const char* CRATER = "city/other/keng_new";

    FinalRush() : SkillEffectBase(SkillType::PERFECT_START) {}
    ~FinalRush() override;

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    void StopAll() override;

private:
    void StartBodyAnimation();
    void StartShadowAnimation();
    void PlayAniBoom();
    void CalcHarm();
    float ExplosionFactor() const;

    GameObject* objSp = nullptr;
    GameObject* _body = nullptr;
    GameObject* _shaddow = nullptr;
    Vector3 _objSpScale;
    Vector3 _boomScale;
    Vector3 _bodyPrePos, _shaddowPrePos, _bodyPreScale, _shadowPreScale;
    Sequence _bodyAni, _shaddowAni;
    SkeletonAnimation* _spineBoom = nullptr;
};
