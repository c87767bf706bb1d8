/*
 * Starts the window's transition whenever it is shown and stops it once hiding has ended.
 */
#include "ui/NetLoadingUI.h"

void NetLoadingUI::OnInit() {
    UIWindow::OnInit();
    ani = getTransition("t0");
}

void NetLoadingUI::OnShown() {
    if (ani) ani->Play(nullptr, -1);
}

void NetLoadingUI::OnHideEnd() {
    if (ani) ani->Stop(true, false);
}
