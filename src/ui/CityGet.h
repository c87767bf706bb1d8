#pragma once
// One place a food comes from: a city (greyed while locked) or the gift on offer. A tap travels
// there, opens the gift, or returns to the main screen when it is the current city.
#include "engine/gui/Gui.h"

class CityGet : public GButton {
public:
    static constexpr const char* URL = "ui://Upgrade/CityGet";
    static constexpr int GIFT = -1;
    static constexpr const char* icon_gift = "icon/gift/icon_gift";

    void OnConstruct() override;
    void SetCityInfo(int cityId);
    int CityId() const { return cityId; }

private:
    void OnTouch();

    Controller* ctr = nullptr;
    GTextField* textGift = nullptr;
    int cityId = GIFT;
};
