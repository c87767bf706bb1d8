#pragma once
// The desktop stand-in for the phone's native side. System calls that reach outside the program
// (the browser, the clipboard, quitting) go through replaceable hooks so tests can watch them.
#include "engine/native/Native.h"

#include <string>

class DesktopNative : public INative {
public:
    // Settings key of the install id.
    static constexpr const char* INSTALL_ID_KEY = "install_id";

    DesktopNative();

    std::string GetCountry() override;
    std::string GetSystemModel() override;
    std::string GetDeviceBrand() override;
    std::string GetOsName() override;
    std::string GetCpuArchitecture() override;
    std::string GetCpuName() override;
    std::string GetGpuName() override;
    std::string GetPlatformSdkVersion() override;
    std::string GetDevicePixels() override;
    std::string GetFirstResolution() override;
    int GetSystemMemoryMb() override;
    std::string GetNetworkKind() override;
    std::string GetInstallId() override;

    bool OpenUrl(const std::string& url) override;
    bool OpenApplication(const std::string& pkgName, const std::string& url) override;
    void Share(const std::string& text) override;
    void ShowExitPrompt() override;

    // Hooks, set to the system's by default.
    std::function<bool(const std::string& url)> openUrl;           // SDL_OpenURL
    std::function<bool(const std::string& text)> copyToClipboard;  // SDL_SetClipboardText
    std::function<bool()> confirmExit;                             // a message box; yes without a window
    std::function<void()> quit;                                    // App::Quit

    // Parses "en_US.UTF-8" style locale names; "" when there is no region.
    static std::string CountryFromLocaleName(const std::string& name);
    // A random RFC 4122 version 4 identifier from the system's entropy source.
    static std::string NewInstallId();

    static constexpr const char* SHARE_TIP = "Copied to the clipboard";
};
