#pragma once
// An icon flying over the battle screen on the UI root: an item dropped in the run (it grows
// and comes to the screen's centre) or a skill charge (it grows and flies into its gauge). The
// battle screen removes icons that are over.
#include <string>

#include "engine/gui/Gui.h"
#include "engine/tween/Tween.h"

struct DropItemInfo;

class ItemEffect : public GLoader {
public:
    static constexpr float GROW_SCALE = 3;
    static constexpr float GROW_TIME = 0.5f;
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float SKILL_WAIT = 0.2f;
    static constexpr int SKILL_SORTING_ORDER = 1000;

    ItemEffect();
    ~ItemEffect() override;
    void DropEffect(const DropItemInfo& info);
    void SkillEffect(Vector3 worldPos, Vector2 toPos, const std::string& iconUrl);
    // Ends the flight where it stands.
    void ForceStop();

    bool isOver = false;
    Sequence itemEffect, skillEffect;

private:
    // Loads the picture and centres it on a root point, pivot at its centre.
    void PlaceAt(const std::string& url, Vector2 rootPoint);
    Tween ScaleTo(float scale, float duration);
    Tween MoveCentreTo(Vector2 rootPoint, float duration);
};
