#pragma once
// The GM command line of the debug panel: a command typed in and sent to the local server.
#include "engine/gui/Gui.h"

class GMNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Debug/GMNode";
    static constexpr const char* EMPTY_TIP = "请输入GM指令";

    GTextInput* txtInput = nullptr;
    GButton* sendBtn = nullptr;

    void OnConstruct() override;
    void Send();
    void Reset();
};
