/*
 * Ties a check button to one stored switch: SetIndex loads its state and title, a click writes it
 * back.
 */
#include "debug/DebugBoxButton.h"

#include "debug/DebugMgr.h"

void DebugBoxButton::OnConstruct() {
    GButton::OnConstruct();
    mode = ButtonMode::Check;
    AddClick([this] { DebugMgr::SetDebugValue(_index, selected()); });
}

void DebugBoxButton::SetIndex(DebugType index) {
    _index = index;
    SetSelected(DebugMgr::CheckDebug(index));
    SetTitle(DebugMgr::GetKeyByType(index));
}
