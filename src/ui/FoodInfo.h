#pragma once
// The food card: a food's picture, name and description, and the button that feeds it to the
// monster whose slot it fills (page 0 when that slot is fed already).
#include "client/ClientData.h"
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class FoodInfo : public UIWindow {
public:
    static constexpr int PAGE_FED = 0;
    static constexpr int PAGE_CAN_FEED = 1;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnTouchFeed();

    GButton* item = nullptr;
    GTextField* txtFood = nullptr;
    GTextField* txtFoodId = nullptr;
    Controller* typeCtr = nullptr;
    FeedInfo info;
    RewardOnce _fed;  // one feed per showing, however quick the taps
};
