#pragma once
// Questions about the device, and the calls into the phone's native side (through engine/native).
// Addresses and package names come from downloaded lists and settings, so only well-formed https
// addresses and package names are handed on.
#include <string>

class DeviceMgr {
public:
    enum class PhoneTag {
        APK_VERSION = 0,
        GAME_VERSION = 1,
        GPU = 2,
        CPU = 3,
        CPU_ABI = 4,
        OS = 5,
        SDK = 6,
        MODEL = 7,
        MOBILEID = 8,
        RESOLUTION = 9,
        RAM = 10,
        ROM = 11,
        NET = 12,
        UID = 13,
        COUNTRY = 14,
    };

    static constexpr const char* APP_VERSION = MEGA_VERSION;  // the project version, set by the build

    static std::string GetDeviceInfo(PhoneTag tag);

    static std::string GetCountry();
    static void OpenApplication(const std::string& pkgName, const std::string& url);
    static void OpenURL(const std::string& url);
    static void MakeScore(const std::string& url);
    static void ExitGame();
    static void Share(const std::string& text);
    static std::string GetCpuArchitecture();
    static std::string GetAndroidSDKVersion();
    static std::string getDeviceBrand();
    static std::string GetDevicePixels();
    static std::string GetSystemModel();

    // Absolute https address without whitespace or control characters.
    static bool IsSafeHttpsUrl(const std::string& url);
    // Dotted Java-style package name: "com.maker.game".
    static bool IsPackageName(const std::string& pkgName);
};
