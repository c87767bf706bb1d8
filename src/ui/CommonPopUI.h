/*
 * Pairs a pop-up window with the data record that its opener hands over.
 */
#pragma once
// The one-message pop-up; its frame's title shows the content.
#include <string>

#include "ui/UIWindow.h"

struct CommonPopData {
    std::string content;
    std::string title = "TIP";
    std::string btnTitle = "OK";
    bool isDouble = false;
    CommonPopData() = default;
    // Explicit, so a plain string never becomes pop data unnoticed; title and btnTitle keep "TIP"
    // and "OK".
    explicit CommonPopData(std::string text) : content(std::move(text)) {}
    CommonPopData(std::string text, std::string t, std::string btn, bool dbl)
        : content(std::move(text)), title(std::move(t)), btnTitle(std::move(btn)), isDouble(dbl) {}
};

class CommonPopUI : public UIWindow {
protected:
    void OnShown() override;
};
