#pragma once
// The shop: three fixed articles, the shop rows 1, 2 and 3. A gold purchase sends coins flying
// to the gold counter.
#include <array>

#include "ui/UIWindow.h"

class ShopItem;

class ShopUI : public UIWindow {
public:
    static constexpr int ITEMS = 3;
    std::array<ShopItem*, ITEMS> items{};

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void DrawItems();
    void Buy(int itemId);
    void OnBuyBack(const QEventArgPtr& arg);
    bool buyPending = false;  // a purchase is on its way: one tap pays once
};
