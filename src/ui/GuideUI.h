#pragma once
// The guide overlay: a highlighted rectangle over the button the player should tap next, with
// the pointing hand beside it. It takes no touches, so the button under it stays usable.
#include "ui/UIWindow.h"

class GuideUI : public UIWindow {
public:
    GGraph* hole = nullptr;
    CommonSpine* spineObj = nullptr;

protected:
    void OnInit() override;
    // With a GuideParam, the hole moves over its rectangle (content coordinates).
    void OnShown() override;
};
