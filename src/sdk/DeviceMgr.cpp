/*
 * Answers questions about the device through Native and passes outgoing actions to it.
 * GetDeviceInfo maps a tag to one text answer. OpenApplication and OpenURL first check their input
 * with IsPackageName and IsSafeHttpsUrl; on a mismatch they log a warning and return without
 * calling Native.
 */
#include "sdk/DeviceMgr.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/native/Native.h"
#include "engine/net/UrlPolicy.h"

#include <cctype>

std::string DeviceMgr::GetDeviceInfo(PhoneTag tag) {
    INative& native = Native::I();
    switch (tag) {
        case PhoneTag::APK_VERSION: return APP_VERSION;
        case PhoneTag::GPU: return native.GetGpuName();
        case PhoneTag::CPU: return native.GetCpuName();
        case PhoneTag::CPU_ABI: return GetCpuArchitecture();
        case PhoneTag::OS: return native.GetOsName();
        case PhoneTag::SDK: return GetAndroidSDKVersion();
        case PhoneTag::MODEL: return GetSystemModel();
        // This tag is answered with the device's brand, not with an identifier.
        case PhoneTag::MOBILEID: return getDeviceBrand();
        case PhoneTag::RESOLUTION: {
            const std::string first = native.GetFirstResolution();
            return first.empty() ? GetDevicePixels() : first;
        }
        // Carries the system memory in MB, while the RAM tag below gives an empty text.
        case PhoneTag::ROM: return std::to_string(native.GetSystemMemoryMb());
        case PhoneTag::NET: return native.GetNetworkKind();
        case PhoneTag::UID: return native.GetInstallId();
        case PhoneTag::COUNTRY: return GetCountry();
        case PhoneTag::GAME_VERSION:
        case PhoneTag::RAM: return "";
    }
    return "";
}

std::string DeviceMgr::GetCountry() { return Native::I().GetCountry(); }
std::string DeviceMgr::GetCpuArchitecture() { return Native::I().GetCpuArchitecture(); }
std::string DeviceMgr::GetAndroidSDKVersion() { return Native::I().GetPlatformSdkVersion(); }
std::string DeviceMgr::getDeviceBrand() { return Native::I().GetDeviceBrand(); }
std::string DeviceMgr::GetDevicePixels() { return Native::I().GetDevicePixels(); }
std::string DeviceMgr::GetSystemModel() { return Native::I().GetSystemModel(); }

bool DeviceMgr::IsSafeHttpsUrl(const std::string& url) {
    const auto parts = UrlPolicy::Parse(url);
    // User info is refused because text before an "@" can pass for the host to a reader.
    return parts && parts->scheme == "https" && parts->userInfo.empty();
}

bool DeviceMgr::IsPackageName(const std::string& pkgName) {
    // ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$
    int segments = 0;
    size_t i = 0;
    while (true) {
        // A segment must start with a letter, so an empty name, "com." and "com..game" all fail
        // here. The cast is needed because isalpha is undefined for negative char values.
        if (i >= pkgName.size() || !std::isalpha(static_cast<unsigned char>(pkgName[i]))) return false;
        while (i < pkgName.size() && (std::isalnum(static_cast<unsigned char>(pkgName[i])) || pkgName[i] == '_')) ++i;
        ++segments;
        // "com.maker.game" ends here with three segments and passes; "game" ends with one and
        // fails.
        if (i == pkgName.size()) return segments >= 2;
        if (pkgName[i] != '.') return false;
        ++i;
    }
}

void DeviceMgr::OpenApplication(const std::string& pkgName, const std::string& url) {
    // One malformed value refuses the whole call; a valid address isn't opened on its own instead.
    if (!IsPackageName(pkgName) || !IsSafeHttpsUrl(url)) {
        QLog::LogWarning("refused to open a link with a malformed package name or address");
        return;
    }
    Native::I().OpenApplication(pkgName, url);
}

void DeviceMgr::OpenURL(const std::string& url) {
    if (!IsSafeHttpsUrl(url)) {
        QLog::LogWarning("refused to open an address that is not https");
        return;
    }
    Native::I().OpenUrl(url);
}

// Goes through OpenURL so that the https check applies here too.
void DeviceMgr::MakeScore(const std::string& url) { OpenURL(url); }

void DeviceMgr::ExitGame() { Native::I().ShowExitPrompt(); }

void DeviceMgr::Share(const std::string& text) { Native::I().Share(text); }
