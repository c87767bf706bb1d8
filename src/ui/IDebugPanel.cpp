/*
 * Looks up the installed panel on each call and falls back on one shared do-nothing instance.
 */
#include "ui/IDebugPanel.h"

#include "core/Services.h"

IDebugPanel& IDebugPanel::Current() {
    static IDebugPanel none;
    IDebugPanel* installed = Services::I().debugPanel;
    return installed ? *installed : none;
}
