#pragma once
// Composing a food from its materials: the product, one line per material with the owned and
// needed counts, and the button that composes it. Once composed, the food card follows.
#include <array>
#include <optional>

#include "client/ClientData.h"
#include "ui/UIWindow.h"

class ItemCell;

class PropSynthesis : public UIWindow {
public:
    static constexpr int MAX_MATERIALS = 4;

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void DrawItem();
    void OnTouchProduce();
    void OnCompose(const QEventArgPtr& arg);

    Controller* status = nullptr;
    GTextField* txtFoodId = nullptr;
    GButton* button = nullptr;
    std::array<ItemCell*, MAX_MATERIALS> propCells{};
    std::optional<FeedInfo> info;
    bool _composing = false;  // a compose is on its way: further taps wait for its answer
};
