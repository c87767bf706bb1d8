#pragma once
// The frame of a pop-up: its title is the message; "btn_ok" and "btn_close" close the window.
#include "engine/gui/Gui.h"
#include "ui/UIWindow.h"

class PopFrame : public GLabel {
public:
    static constexpr const char* URL = "ui://Common/PopFrame";
    void OnConstruct() override;
    void RegisterHandler(UICallBack0 callBack) { _handler = std::move(callBack); }

    GButton* btnClose = nullptr;
    GButton* btnOK = nullptr;

private:
    UICallBack0 _handler;
};
