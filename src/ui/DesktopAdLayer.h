#pragma once
// Draws the desktop advert stand-in through the UI: the banner strip along the bottom while a
// banner is up, and the rewarded video's countdown over everything, whose close button ends the
// video early (no reward). It follows the advert service's state every frame.
#include "engine/gui/Gui.h"

class DesktopAds;

class DesktopAdLayer : public GComponent {
public:
    static constexpr const char* URL = "ui://ADTest/DesktopAdLayer";
    static constexpr int SORTING_ORDER = 2000;  // above every window, tip and flying coin

    // Puts the layer on the root once (nothing when the desktop service is not in use).
    static DesktopAdLayer* Install();

    void OnConstruct() override;
    void Update(float dt) override;
    void Sync(const DesktopAds& ads);

    GComponent* banner = nullptr;
    GComponent* video = nullptr;
    GTextField* countText = nullptr;
    GProgressBar* countBar = nullptr;
    GButton* closeButton = nullptr;
};
