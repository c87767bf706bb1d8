#pragma once
// The speed lines at both screen edges after a perfect start: they slide and fade in, hold at
// the edges, and slide and fade out when the start rush ends.
#include "effects/GameEffectBase.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"

#include <array>

class GameObject;
class SkeletonAnimation;

class EffectSpeed : public GameEffectBase {
public:
    static constexpr float ANI_TIME = 0.5f;
    static constexpr float FADE_SPEED = 2.0f;
    static constexpr const char* ANI_NAME = "animation";
    static constexpr const char* tintColorProperty = "_Color";

    explicit EffectSpeed(GameObject* parent);
    ~EffectSpeed() override;
    void Reset() override;
    void Play() override;
    void Hide();
    void Process();

    int Step() const { return _step; }
    float Alpha() const { return _tintColor.a; }

private:
    void OnShowInEnd();
    void OnHideEnd();
    void ApplyTint();
    void Place(float offset);
    float ViewWidth() const;

    int _step = 0;
    std::array<Sequence, 2> _ani;                // show-in, hide
    std::array<SkeletonAnimation*, 2> _spine{};  // left, right
    std::array<GameObject*, 2> _side{};
    Color _tintColor;
};
