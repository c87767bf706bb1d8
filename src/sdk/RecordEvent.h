/*
 * Gives the analytics events their fixed texts, which the SDK layer passes to SdkMgr::LogEvent.
 * For the backend calls, QNetUtil logs the request name and the handlers in QNetHttp log the
 * outcome, so the two sides can be counted against each other.
 */
#pragma once
// Analytics event names.
struct RecordEvent {
    static constexpr const char* HelloRequest = "sdk_hello_req";
    static constexpr const char* HelloSucc = "sdk_hello_suc";
    static constexpr const char* HelloFailed = "sdk_hello_fail";
    static constexpr const char* RegisterUser = "sdk_register";
    // Can stay without a result event: when LOGIN_SDK is off and a stored answer is usable, no
    // request is sent.
    static constexpr const char* LoginRequest = "sdk_login_req";
    static constexpr const char* LoginSucc = "sdk_login_suc";
    static constexpr const char* LoginFailed = "sdk_login_fail";
    // The online events belong to the heartbeat: one request per SendHeart, then the outcome as
    // OnAccess reads it.
    static constexpr const char* OnlineRequest = "sdk_online_req";
    static constexpr const char* OnlineSucc = "sdk_online_suc";
    static constexpr const char* OnlineFailed = "sdk_online_fail";
    static constexpr const char* ClickGameRequest = "sdk_click_req";
    static constexpr const char* ClickGameSuc = "sdk_click_suc";
    static constexpr const char* BannerRequest = "ad_b_req";
    static constexpr const char* BannerFailed = "ad_b_fail";
    static constexpr const char* BannerSuccess = "ad_b_suc";
    static constexpr const char* BannerUnneed = "ad_b_unneed";
    static constexpr const char* VideoRequest = "ad_v_req";
    static constexpr const char* VideoFailed = "ad_v_fail";
    static constexpr const char* VideoSuccess = "ad_v_suc";
    static constexpr const char* VideoNoFill = "ad_v_nofill";
    static constexpr const char* VideoShow = "ad_v_show";
    static constexpr const char* ShowAdLoad = "ad_v_ui_show";  // parameter "Position"
    static constexpr const char* HideAdLoad = "ad_v_ui_hide";  // parameters "Position", "Time", "Result"
};
