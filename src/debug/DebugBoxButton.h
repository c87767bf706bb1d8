#pragma once
// One switch of the debug panel: a toggle that shows and stores the switch of its index.
#include "debug/DebugType.h"
#include "engine/gui/Gui.h"

class DebugBoxButton : public GButton {
public:
    static constexpr const char* URL = "ui://Debug/DebugBoxButton";

    DebugType Index() const { return _index; }
    // Also shows the stored state and names the switch.
    void SetIndex(DebugType index);
    void OnConstruct() override;

private:
    DebugType _index = DebugType::None;
};
