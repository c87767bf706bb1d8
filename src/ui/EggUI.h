#pragma once
// The egg screen: up to three incubators above the list of the player's eggs, two per row.
// Further incubators are opened by watching a video; during the egg guide the first incubator is
// pointed at and its speed-up is free.
#include <array>

#include "ui/UIWindow.h"

class EggContainer;

class EggUI : public UIWindow {
public:
    static constexpr int CONTAINERS = 3;

    std::array<EggContainer*, CONTAINERS> eggContainer{};
    Controller* containerState = nullptr;
    Controller* listState = nullptr;
    GList* eggList = nullptr;
    std::array<bool, CONTAINERS> states{};  // the incubators filled by the last refresh

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    void OnVedioResult(bool success) override;
    void UpdateEgg();

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void ShowGuideOver(const GObject* target, float width, float height);
    bool openPending = false;  // an incubator is being opened: one video pays one incubator
};
