#pragma once
// The city screen's frame of the chosen city: its picture, number and name, and a button that
// travels there when the city is unlocked and not the current one.
#include "engine/gui/Gui.h"
#include "table/TableMap.h"

class CityInfoFrame : public GLabel {
public:
    static constexpr const char* URL = "ui://City/CityInfoFrame";
    // Pages of "state".
    static constexpr int LOCKED = 0, CURRENT = 1, UNLOCKED = 2;

    void OnConstruct() override;
    void UpdateCityInfo(const TableMap& row);

    GTextField* txtIndex = nullptr;
    Controller* state = nullptr;
    GButton* btnWreck = nullptr;
    int cityId = 0;
    // Set by the screen: asks for the trip to cityId.
    std::function<void(int cityId)> onTravel;
};
