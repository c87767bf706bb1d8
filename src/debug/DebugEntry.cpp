/*
 * Polls keys and touches on each update and turns them into opening or closing the panel.
 */
#include "debug/DebugEntry.h"

#include "debug/DebugMgr.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "ui/UIManager.h"

void DebugEntry::Update() {
    if (Input::GetKeyDown(Key::F12)) {
        if (UIManager::I().CheckUIOpen(UIId::Debug)) UIManager::I().HideUI(UIId::Debug);
        else DebugMgr::OpenPanel();
    }
    if (Input::touchCount() < 3) {
        _pressTime = 0;
        _pressHandled = false;
        return;
    }
    _pressTime += Time::unscaledDeltaTime();
    if (_pressHandled || _pressTime < DebugMgr::LONG_PRESS_SECONDS) return;
    // Stays set until fewer than three fingers remain, so holding on does not reopen the panel.
    _pressHandled = true;
    DebugMgr::OpenPanel();
}
