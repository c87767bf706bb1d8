#pragma once
// The pop-up after a city is cleared: the cleared city's number, the next city unlocked (or the
// news that there is none) and a button that goes there.
#include "records/UserRecords.h"
#include "ui/UIWindow.h"

class NewCityTip : public UIWindow {
public:
    static constexpr int NEXT_PAGE = 0;  // a next city exists
    static constexpr int LAST_PAGE = 1;  // every city is cleared

    GTextField* cityId = nullptr;
    GTextField* unlockCity = nullptr;
    Controller* clearance = nullptr;
    GLoader* iconCity = nullptr;
    CommonSpine* bgSpine = nullptr;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnTouchGo();
};
