#pragma once
// Frozen by heavy snow: the monster slows to a halt under a blue tint, stays frozen for a
// moment, then thaws and speeds up again, and the debuff ends by itself.
#include "engine/Vector.h"
#include "run/weather/DebuffBase.h"

class SkeletonAnimation;
class SkeletonRenderer;

class DebuffFrozen : public DebuffBase {
public:
    static constexpr const char* ANI_NAME = "freeze";
    static constexpr const char* fillPhaseProperty = "_FillPhase";
    static constexpr const char* fillColorProperty = "_FillColor";

    DebuffFrozen() : DebuffBase(WeatherType::SNOW) { _reduce = 0; }
    void Start() override;
    void Remove() override;
    void Process() override;

    int Step() const { return _step; }

private:
    void Freeze();
    void Thaw();
    void ApplyFill();
    void ReleaseIce();

    Monster* _monster = nullptr;
    SkeletonAnimation* _ice = nullptr;
    int _step = 3;  // 0 freezing, 1 frozen, 2 thawing, 3 over
    float _passTime = 0;
    SkeletonRenderer* _render = nullptr;
    Color _origenColor;
    float _origenFillPhase = 0;
    Color _destColor{0.0588f, 0.1216f, 0.7216f, 0.6f};
    float _curFill = 0;
};
