#pragma once
// Holds the backend's game id, turns the platform's pause and focus notices into "OnAppPause"
// and "OnAppResume", quits on the back key, and gives the advert service its frame.
#include "core/QMonoSingleton.h"

#include <functional>
#include <string>

class SDK : public QMonoSingleton<SDK> {
public:
    SDK() { SetLane(Lane::Platform); }

    std::string GameId;
    bool isPause = false;
    bool isFocus = false;

    // The backend login's entry point.
    void InitSDK(const std::string& gameId);

    // The platform's notices; the pause notice comes first. Their arguments are not looked at:
    // the order alone tells foreground from background.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);

    // What the back key does before it asks to quit: true when it was used (the UI walks back
    // through its full screens). Unset, the back key always asks.
    static void SetBackHandler(std::function<bool()> handler);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline std::function<bool()> _backHandler;
    int _pauseListener = 0;
    int _focusListener = 0;
};

// Runs SDK.InitSDK with the configured game id when both the backend host and the game id are
// set; start-up calls it after "LOAD_END".
void StartBackendIfConfigured();
