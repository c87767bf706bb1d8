/*
 * Passes game events on to the analytics service and routes player notices and store sharing.
 * InitSdk runs as a coroutine that gives up a frame between its steps. LogRequsetVideo has to come
 * before LoadVideoResult, because the result is reported under the position the request stored in
 * VideoPos.
 */
#include "sdk/SdkMgr.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/native/Native.h"
#include "sdk/DeviceMgr.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDK.h"
#include "table/GameCfg.h"

namespace {
// The function-local static is built on first use, so a presenter can be set at any point of
// startup; until then it is empty and ShowTip logs instead.
std::function<void(const std::string&)>& TipPresenter() {
    static std::function<void(const std::string&)> presenter;
    return presenter;
}
}  // namespace

void SdkMgr::SetTipPresenter(std::function<void(const std::string&)> presenter) {
    TipPresenter() = std::move(presenter);
}

void SdkMgr::ShowTip(const std::string& text) {
    if (TipPresenter()) TipPresenter()(text);
    else QLog::Log("tip: " + text);
}

Routine SdkMgr::InitSdk() {
    // From here on the back key works and the pause and focus notices reach the game.
    SDK::I();
    IAnalytics& analytics = Analytics::I();
    analytics.SetCollectionEnabled(true);
    analytics.LogLogin();
    // ShowTip looks the presenter up at call time, so this hook may be installed before
    // SetTipPresenter has run.
    Native::I().showTip = &SdkMgr::ShowTip;
    co_await WaitFrame{};
    analytics.CheckDependencies([](bool available, const std::string& status) {
        if (available) Analytics::I().SetDebugLogLevel();
        else QLog::LogError("Could not resolve all analytics dependencies: " + status);
    });
    co_await WaitFrame{};
}

void SdkMgr::LogEvent(const std::string& name) { Analytics::I().LogEvent(name, {}); }

void SdkMgr::LogEvent(const std::string& name, const AnalyticsParams& params) { Analytics::I().LogEvent(name, params); }

void SdkMgr::LogRequsetVideo(const std::string& position) {
    QLog::Log("request video, position = " + position);
    // Kept for LoadVideoResult; a second request before the result arrives replaces it.
    VideoPos = position;
    LogEvent(RecordEvent::ShowAdLoad, {{"Position", position}});
}

void SdkMgr::LoadVideoResult(float time, bool success) {
    // Two decimals, so 1.5 is logged and reported as "1.50".
    const std::string seconds = StrFormat("{0:0.00}", time);
    QLog::Log("video at {0} {1} after {2} s", VideoPos, success ? "loaded" : "failed to load", seconds);
    LogEvent(RecordEvent::HideAdLoad,
             {{"Position", VideoPos}, {"Time", seconds}, {"Result", success ? "success" : "failed"}});
}

void SdkMgr::shareApp() {
    const std::string& url = GameCfg::GP_URL;
    if (url.empty()) return;
    if (!DeviceMgr::IsSafeHttpsUrl(url)) {
        QLog::LogWarning("GP_URL is not an https address; nothing shared");
        return;
    }
    DeviceMgr::Share(url);
}
