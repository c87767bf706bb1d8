#pragma once
// The spinner shown while a request is under way.
#include "ui/UIWindow.h"

class NetLoadingUI : public UIWindow {
protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    Transition* ani = nullptr;
};
