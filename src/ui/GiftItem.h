#pragma once
// One reward of the gift pop-up: its icon and count.
#include "engine/gui/Gui.h"
#include "records/UserRecords.h"

class GiftItem : public GLabel {
public:
    static constexpr const char* URL = "ui://Gift/GiftItem";
    // Items and gold are shown; other reward types leave the label as it was.
    void SetGift(const RewardInfo& reward);
};
