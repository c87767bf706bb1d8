#pragma once
// The run's progress through the city: a bar with a head "sign" that marks the best distance.
// Also the progress bar of the main screen.
#include "engine/gui/Gui.h"

class BattleBar : public GProgressBar {
public:
    static constexpr const char* URL = "ui://Battle/BattleBar";
    // Where the head's centre sits on the bar: inset from both ends by the head's own size.
    static constexpr float HEAD_SPAN_INSET = 35;
    static constexpr float HEAD_OFFSET = 17;

    void OnConstruct() override;
    // Clamps to 0..100 and shows it; moveTag also moves the head there.
    void progressTo(float newValue, bool moveTag);

    GObject* barHead = nullptr;
};
