#pragma once
// One article of the shop: a monster egg, bought once, or a bag of gold whose amount grows with
// the player's best upgrade. Its button "title" shows the price and buys.
#include <functional>

#include "engine/gui/Gui.h"

class ShopItem : public GLabel {
public:
    static constexpr const char* URL = "ui://Shop/ShopItem";

    void OnConstruct() override;
    // Draws shop row itemId.
    void Update();
    using GLabel::Update;

    Controller* buyCtr = nullptr;
    Controller* typeCtr = nullptr;
    GButton* btnBuy = nullptr;
    GTextField* txtGold = nullptr;
    GLoader* itemIcon = nullptr;
    int itemId = 0;
    // Set by the shop: asks to buy this article.
    std::function<void(int itemId)> onBuy;
};
