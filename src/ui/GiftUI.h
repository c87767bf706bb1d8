#pragma once
// The gift pop-up: the free gift on offer (up to three rewards), paid after a rewarded video.
#include <array>

#include "ui/UIWindow.h"

class GiftItem;

class GiftUI : public UIWindow {
public:
    static constexpr int ITEMS = 3;
    std::array<GiftItem*, ITEMS> giftItemList{};

    void OnVedioResult(bool success) override;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void OnRewardBack(const QEventArgPtr& arg);
    bool takePending = false;  // the gift is being taken: one video pays once
};
