/*
 * Holds the player on the loading page until both the bar's timer and the LOAD_END event are done;
 * whichever comes last calls resLoadSuccess, which opens the start or the account page. A relogin
 * skips that wait. The start button then sends the login, and loginBack fills ClientData and opens
 * the main screen.
 */
#include "ui/LoadingUI.h"

#include <algorithm>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "server/LocalData.h"
#include "server/LocalKey.h"
#include "server/S2CResponses.h"
#include "ui/IDebugPanel.h"
#include "ui/UIManager.h"

namespace {
constexpr int kPageLoading = 1, kPageInput = 2, kPageStart = 3;

// Takes a bool, or a string where "true" and "True" count as true and other text as false. For
// another type it returns false and leaves out as it was.
bool ParseBool(const std::any& v, bool& out) {
    if (const bool* b = std::any_cast<bool>(&v)) out = *b;
    else if (const std::string* s = std::any_cast<std::string>(&v)) out = *s == "true" || *s == "True";
    else return false;
    return true;
}
}  // namespace

void LoadingUI::OnInit() {
    UIWindow::OnInit();
    bar = GetImage("bar");
    ctr = getController("visible");
    startBtn = GetButton("btn_start");
    txtInput = GetTextInput("txt_input");
    txtLoading = GetTextField("txt_loading");
    if (txtInput) txtInput->maxLength = int(LocalData::MAX_ACCOUNT_LENGTH);
    // Wired once: the screen is shown again when the player returns to the login.
    if (startBtn) startBtn->AddClick([this] { onTouchStart(); });
}

void LoadingUI::OnShown() {
    IDebugPanel::Current().SwitchDebugBtn(false);
    if (_initParam.has_value()) ParseBool(_initParam, isRelogin);
    // Subscribed before the relogin shortcut below, because a relogin needs the login answer too.
    AddCustomEvent(GameEvent::NetLoginRep, QEventCallback1([this](const QEventArgPtr& a) { loginBack(a); }));
    AddCustomEvent(GameEvent::LOAD_END, QEventCallback0([this] { OnLoadEnd(); }));
    if (isRelogin) {
        resLoadSuccess();
        return;
    }
    resourceLoadEnd = false;
    if (ctr) ctr->SetSelectedIndex(kPageLoading);
}

void LoadingUI::Update(float dt, float, int64_t) {
    if (timeOK) return;
    time += dt;
    if (time < SUM_TIME) {
        if (bar && !showsUpdate) bar->fillAmount = time / SUM_TIME;
        return;
    }
    // With two frames of 0.6 s the bar shows 0.6, then time passes 1 and is pinned there; timeOK
    // makes this block run once.
    time = SUM_TIME;
    timeOK = true;
    if (bar && !showsUpdate) bar->fillAmount = 1;
    if (resourceLoadEnd) resLoadSuccess();
}

void LoadingUI::ShowUpdateProgress(float percent, const std::string& text) {
    // From here on Update leaves the bar alone, but its timer still runs and still gates the start
    // page.
    showsUpdate = true;
    if (bar) bar->fillAmount = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    if (txtLoading && !text.empty()) txtLoading->SetText(text);
}

void LoadingUI::OnLoadEnd() {
    resourceLoadEnd = true;
    if (timeOK) resLoadSuccess();
}

void LoadingUI::resLoadSuccess() {
    if (!IDebugPanel::Current().CheckInputAccount()) {
        if (ctr) ctr->SetSelectedIndex(kPageStart);
        return;
    }
    if (ctr) ctr->SetSelectedIndex(kPageInput);
    const std::string stored = QStorage::I().getString(LocalKey::ACCOUNT, "");
    if (txtInput && !stored.empty()) txtInput->SetText(stored);
}

void LoadingUI::onTouchStart() {
    if (!IDebugPanel::Current().CheckInputAccount()) {
        // Set before the request goes out, so an answer delivered during the call would already be
        // accepted.
        loginRequested = true;
        NetUtils::AccountLogin(FIXED_ACCOUNT);
        return;
    }
    const std::string account = txtInput ? txtInput->text() : std::string();
    if (account.empty()) {
        UIManager::I().ShowTip("请输入账号");
        return;
    }
    QStorage::I().setString(LocalKey::ACCOUNT, account);
    loginRequested = true;
    NetUtils::AccountLogin(account);
}

void LoadingUI::loginBack(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CLoginResponse>(arg);
    if (!rep || !loginRequested) return;
    // Cleared on the first answer, success or not, so a repeated one is ignored until the player
    // taps again.
    loginRequested = false;
    if (rep->result == 0) {
        // Must come before ShowUI: the main screen reads ClientData as soon as it is shown.
        ClientData::I().InitNetData(*rep);
        UIManager::I().ShowUI(UIId::Main);
        return;
    }
    if (rep->errMsg.empty()) QLog::Log("登录失败 errorCode = {0}", rep->result);
}
