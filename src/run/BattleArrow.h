#pragma once
// The start arrow on the city map's child "arrow": it swings between -40 and +40 degrees between
// runs; its angle when the run starts sets the first direction and rates the start. A new
// player's first arrow swings out, across and back to the middle, then waits for the guide hand.
#include "engine/Behaviour.h"

class GameObject;

class BattleArrow : public Behaviour {
public:
    void InitCompnent();
    void Show();
    void Hide();
    void TickRotation();
    void CheckGuideAnimation();
    void SetRotation(float rot, bool withTween = false);
    bool TickInGuide();
    void OnGuideAnimationOver();

    float Rotation() const { return _rotate; }
    bool IsInGuide() const { return _isInGuide; }

    GameObject* _arrow = nullptr;
    float _rotate = 0;
    int _dir = 1;
    bool _isInGuide = false;
    int _guideStep = 0;
};
