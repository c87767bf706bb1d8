#pragma once
// The phone's native side as the game sees it: device facts, opening addresses and apps, sharing
// and the exit prompt. The desktop stand-in answers from the system; a phone build swaps in its
// own with Native::Use.
#include <functional>
#include <memory>
#include <string>

class INative {
public:
    virtual ~INative() = default;

    virtual std::string GetCountry() = 0;  // two-letter region code, upper case; empty when unknown
    virtual std::string GetSystemModel() = 0;
    virtual std::string GetDeviceBrand() = 0;
    virtual std::string GetOsName() = 0;  // name and version
    virtual std::string GetCpuArchitecture() = 0;
    virtual std::string GetCpuName() = 0;
    virtual std::string GetGpuName() = 0;
    virtual std::string GetPlatformSdkVersion() = 0;
    virtual std::string GetDevicePixels() = 0;     // "WxH" or empty
    virtual std::string GetFirstResolution() = 0;  // "WxH" of the first display mode or empty
    virtual int GetSystemMemoryMb() = 0;
    virtual std::string GetNetworkKind() = 0;  // "2G/3G/4G", "wifi" or "unconnected"
    // An identifier of this installation: random, made once and kept; never a hardware serial.
    virtual std::string GetInstallId() = 0;

    // http(s) only; false when refused or when the system could not open it.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Opens the app, or the address when it is not installed.
    virtual bool OpenApplication(const std::string& pkgName, const std::string& url) = 0;
    // Hands a text to the system's share action.
    virtual void Share(const std::string& text) = 0;
    // Asks the player whether to quit, and quits on yes.
    virtual void ShowExitPrompt() = 0;

    // Where a short notice for the player goes (the game's tip); set by the game.
    std::function<void(const std::string& text)> showTip;
};

class Native {
public:
    static INative& I();
    static void Use(std::unique_ptr<INative> native);
};
