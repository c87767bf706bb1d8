#pragma once
// A bomb that landed on the monster: it is squashed and pushed back down the city, breaking what
// lies below, until the push distance is covered; then the bomb explodes. Cannot be cut short.
#include "engine/Vector.h"
#include "run/skill/SkillEffectBase.h"

class SkeletonAnimation;

class BarbetteBomb : public SkillEffectBase {
public:
    static constexpr const char* ANI_NAME = "animation";

    BarbetteBomb() : SkillEffectBase(SkillType::TRAP_BARBETTE) {}

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    void Process() override;
    void StopAll() override;

    float DestDistance() const { return _destDistance; }
    float TotalDistance() const { return _totalDistance; }

private:
    void OnHitOver();
    void ReleaseSmoke();

    SkeletonAnimation* _spine = nullptr;
    float _totalDistance = 0;
    float _destDistance = 0;
    int _leftScaleFrames = 0;
    float _deltaScale = 0;
    Vector3 _origenScale;
};
