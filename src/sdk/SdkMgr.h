#pragma once
// Starts the analytics service during loading and records analytics events, including how long
// a rewarded video took to become ready.
#include "core/QMonoSingleton.h"
#include "engine/Routine.h"
#include "engine/analytics/Analytics.h"

#include <functional>
#include <string>

class SdkMgr : public QMonoSingleton<SdkMgr> {
public:
    // The position of the last rewarded-video request (a VideoPosition value).
    std::string VideoPos;

    // The loading sequence's first step; it does not wait for the dependency check.
    Routine InitSdk();
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const AnalyticsParams& params);
    void LogRequsetVideo(const std::string& position);
    void LoadVideoResult(float time, bool success);
    // Shares the store address (GP_URL) when it is set and an https address.
    void shareApp();
    void followApp() {}

    // Short notices for the player ("do not tap repeatedly", "copied"): the UI sets where they go;
    // until then they are logged.
    static void SetTipPresenter(std::function<void(const std::string& text)> presenter);
    static void ShowTip(const std::string& text);
};
