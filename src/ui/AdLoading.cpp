/*
 * Waits for an advert result by event or until a time limit; a positive result or the limit hands
 * SdkMgr the time waited and the outcome, then closes the window. OnHideEnd zeroes the counters,
 * so the next showing starts afresh.
 */
#include "ui/AdLoading.h"

#include "run/City.h"
#include "sdk/ADMgr.h"
#include "sdk/SdkMgr.h"
#include "ui/UIManager.h"

void AdLoading::OnInit() {
    UIWindow::OnInit();
    waiting = getController("Waiting");
}

void AdLoading::OnShown() {
    ADMgr::I().waitingVideo = true;
    if (waiting) waiting->SetSelectedIndex(0);
    AddCustomEvent(ADMgr::REQUEST_AD_RESULT, QEventCallback1([this](const QEventArgPtr& d) { Request(d); }));
    ShowSpine(City::RES_SPINT_WAITING, true, true);
}

void AdLoading::Request(const QEventArgPtr& arg) {
    const bool* have = QEventValue<bool>(arg);
    isHaveAd = have && *have;
    // A negative or empty answer does not end the wait; Update still runs on to the limit.
    if (!isHaveAd) return;
    SdkMgr::I().LoadVideoResult(timer, true);
    CloseSelf();
}

void AdLoading::Update(float dt, float, int64_t) {
    if (closing()) return;
    timer += dt;
    if (isHaveAd) return;
    nextTime += dt;
    if (nextTime >= City::AD_LOAD_TIME && waiting) waiting->SetSelectedIndex(1);
    if (nextTime < City::AD_WAITING) return;
    SdkMgr::I().LoadVideoResult(timer, false);
    CloseSelf();
    UIManager::I().ShowTip(NO_VIDEO_TIP);
}

void AdLoading::OnHideEnd() {
    timer = nextTime = 0;
    isHaveAd = false;
    ADMgr::I().waitingVideo = false;
}
