#pragma once
// Asks the player to rate the game in the store.
#include "ui/UIWindow.h"

class LikeUI : public UIWindow {
protected:
    void OnInit() override;
    void OnShown() override;
};
