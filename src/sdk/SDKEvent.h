#pragma once
// Names of the SDK layer's game events; each value is its field name.
struct SDKEvent {
    static constexpr const char* LinkJsonLoaded = "LinkJsonLoaded";
    static constexpr const char* ParseLinkSuccess = "ParseLinkSuccess";
    static constexpr const char* ADResDownSuccess = "ADResDownSuccess";  // payload: the link id
    static constexpr const char* OnTouchBack = "OnTouchBack";
    static constexpr const char* OnAppPause = "OnAppPause";
    static constexpr const char* OnAppResume = "OnAppResume";
    static constexpr const char* BannerShowSuccess = "BannerShowSuccess";
    static constexpr const char* BannerUnneed = "BannerUnneed";
    static constexpr const char* VideoPlaySuccess = "VideoPlaySuccess";
    static constexpr const char* VideoLoadSuccess = "VideoLoadSuccess";
};
