/*
 * Reduces the platform's notices to one pause and one resume event, which Policy uses to stop and
 * restart the heartbeat. The two flags act as a small state machine: both true means foreground,
 * both false background. Start-up takes another path, from the configuration check through InitSDK
 * to the login request.
 */
#include "sdk/SDK.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ads/Advertising.h"
#include "sdk/BackendConfig.h"
#include "sdk/DeviceMgr.h"
#include "sdk/QNetUtil.h"
#include "sdk/SDKEvent.h"

void SDK::Awake() {
    QMonoSingleton<SDK>::Awake();
    if (&SDK::I() != this) return;  // a second copy; it is on its way out
    isPause = false;
    isFocus = false;
    // Both listeners capture this, so OnDestroy has to remove them.
    _pauseListener = App::OnPause([this](bool paused) { OnApplicationPause(paused); });
    _focusListener = App::OnFocus([this](bool focused) { OnApplicationFocus(focused); });
    // A phone starts the app with a pause notice and a focus notice; the desktop loop starts in
    // the foreground without them, so the start-up pair is played here.
    OnApplicationPause(false);
    OnApplicationFocus(true);
}

void SDK::OnDestroy() {
    App::RemoveListener(_pauseListener);
    App::RemoveListener(_focusListener);
    QMonoSingleton<SDK>::OnDestroy();
}

void SDK::InitSDK(const std::string& gameId) {
    if (gameId.empty()) {
        QLog::LogError("游戏ID为空！！！！！");
        return;
    }
    // Stored before the login because later requests, such as heartbeats and clicks, read it from
    // here.
    GameId = gameId;
    QNetUtil::Login(gameId);
}

// Going to the background, the pause notice changes nothing and this one clears both flags and
// sends OnAppPause. Coming back, the pause notice sends OnAppResume and sets isPause, and this one
// then sets isFocus.
void SDK::OnApplicationFocus(bool) {
    if (isFocus) {
        isFocus = false;
        isPause = false;
        QLog::Log("游戏进入后台，暂停游戏！！！");
        QEventMgr::I().dispatchEvent(SDKEvent::OnAppPause);
    }
    if (isPause) isFocus = true;
}

void SDK::OnApplicationPause(bool) {
    if (isPause) {
        isFocus = true;
    } else {
        QLog::Log("重新回到前台，开始游戏！！！");
        QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume);
    }
    isPause = true;
}

void SDK::Update() {
    Advertising::I().Update(Time::unscaledDeltaTime());
    if (Input::GetKeyDown(Key::Escape)) {
        // The game exits only when no handler is set or the handler returns false; OnTouchBack is
        // sent in either case.
        if (!_backHandler || !_backHandler()) DeviceMgr::ExitGame();
        QEventMgr::I().dispatchEvent(SDKEvent::OnTouchBack);
    }
}

void SDK::SetBackHandler(std::function<bool()> handler) { _backHandler = std::move(handler); }

void StartBackendIfConfigured() {
    // A missing host or game id ends quietly, while an unusable key is logged. Either way InitSDK
    // is not reached, so no stored login answer is applied.
    if (BackendConfig::Host().empty() || BackendConfig::GameId().empty()) return;
    if (!BackendConfig::DesKeyUsable()) {
        QLog::LogError("backend.des_key is not 8 bytes; the backend stays off");
        return;
    }
    SDK::I().InitSDK(BackendConfig::GameId());
}
