/*
 * Answers the game's questions about the machine and carries out its outward actions on a desktop,
 * reading SDL, the environment and the system's text files afresh on each call. One process-wide
 * INative sits behind Native::I; a DesktopNative is built on first use and Native::Use replaces
 * it. Facts that can't be read come back as an empty string or a plain fallback rather than an
 * exception. Actions check their input first and then go through the hooks filled in by the
 * constructor, so a replaced hook sees just what passed the check.
 */
#include "engine/native/DesktopNative.h"

#include "engine/App.h"
#include "engine/SettingsStore.h"
#include "engine/net/UrlPolicy.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/utsname.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {
std::unique_ptr<INative>& Current() {
    static std::unique_ptr<INative> native = std::make_unique<DesktopNative>();
    return native;
}

// A file that is missing or unreadable makes getline fail and leaves the line empty, so callers
// need no separate existence check.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// The value of `key` in a "key=value" or "key : value" text file, quotes removed.
std::string ValueOf(const std::filesystem::path& file, const std::string& key, char separator) {
    // The first matching line wins, so with several processors in /proc/cpuinfo the first one
    // answers. Each line is cut at its first separator and later ones stay in the value. For ':'
    // the line "model name<tab>: Foo 2" gives the name "model name", once its trailing tab is
    // trimmed, and the value "Foo 2".
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto sep = line.find(separator);
        if (sep == std::string::npos) continue;
        std::string name = line.substr(0, sep);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (name != key) continue;
        std::string value = line.substr(sep + 1);
        while (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) || value.front() == '"'))
            value.erase(value.begin());
        while (!value.empty() && (std::isspace(static_cast<unsigned char>(value.back())) || value.back() == '"'))
            value.pop_back();
        return value;
    }
    return {};
}

utsname Uname() {
    // Zeroed first, so a failed uname call leaves empty strings rather than unset memory.
    utsname info{};
    ::uname(&info);
    return info;
}

bool AskToQuit() {
    // With no video or no window there is nothing to attach a question to, so the answer is yes
    // and quitting is not blocked.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentWindow() == nullptr) return true;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Quit";
    box.message = "Quit the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    // Starts as Cancel. Just a box that was shown and closed with button 1 counts as yes; a failed
    // box or one dismissed without a button keeps the game running.
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}
}  // namespace

INative& Native::I() { return *Current(); }

void Native::Use(std::unique_ptr<INative> native) {
    if (native) Current() = std::move(native);
}

DesktopNative::DesktopNative() {
    // SDL reports success as 0, while the hooks report it as true.
    openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    copyToClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    confirmExit = AskToQuit;
    quit = App::Quit;
}

std::string DesktopNative::CountryFromLocaleName(const std::string& name) {
    // language[_REGION][.codeset][@modifier]
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) return {};
    // Letters are collected up to the first non-letter and kept if there are exactly two.
    // "en_us.UTF-8" gives "US", "zh_Hant_TW" stops after "Hant" and gives "", and "C" has no
    // underscore and gives "".
    std::string region;
    for (size_t i = underscore + 1; i < name.size() && std::isalpha(static_cast<unsigned char>(name[i])); ++i)
        region += char(std::toupper(static_cast<unsigned char>(name[i])));
    return region.size() == 2 ? region : std::string();
}

std::string DesktopNative::GetCountry() {
    // SDL's preferred locales come first and the environment is the fallback. The list ends at an
    // entry with a null language, and an entry's country may be null too.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string country;
        for (SDL_Locale* l = locales; l->language && country.empty(); ++l)
            if (l->country) country = CountryFromLocaleName(std::string("xx_") + l->country);
        // The country was copied into a std::string, so the list can be freed before it is
        // returned.
        SDL_free(locales);
        if (!country.empty()) return country;
    }
    // The first variable that is set and not empty decides, even when it holds no region: LC_ALL=C
    // gives "" without looking at LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return CountryFromLocaleName(value);
    return {};
}

std::string DesktopNative::GetSystemModel() {
    const std::string model = FirstLine("/sys/class/dmi/id/product_name");
    return model.empty() ? "Desktop" : model;
}

std::string DesktopNative::GetDeviceBrand() { return FirstLine("/sys/class/dmi/id/sys_vendor"); }

std::string DesktopNative::GetOsName() {
    // The kernel name and release form the base; the distribution's own name is added in brackets
    // when os-release has one.
    const utsname info = Uname();
    std::string name = std::string(info.sysname) + " " + info.release;
    const std::string pretty = ValueOf("/etc/os-release", "PRETTY_NAME", '=');
    if (!pretty.empty()) name += " (" + pretty + ")";
    return name;
}

std::string DesktopNative::GetCpuArchitecture() { return Uname().machine; }

std::string DesktopNative::GetCpuName() { return ValueOf("/proc/cpuinfo", "model name", ':'); }

std::string DesktopNative::GetGpuName() {
    // glGetString needs a current context, and it can still return null, which must not reach the
    // std::string constructor.
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}

std::string DesktopNative::GetPlatformSdkVersion() {
    SDL_version v;
    // Asks the SDL library loaded at run time, which may differ from the headers used to build.
    SDL_GetVersion(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

std::string DesktopNative::GetDevicePixels() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return {};
    int w = 0, h = 0;
    // The drawable size is in pixels and can exceed the window size on a high-density display.
    SDL_GL_GetDrawableSize(window, &w, &h);
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string DesktopNative::GetFirstResolution() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    SDL_DisplayMode mode{};
    // Display 0, mode 0. SDL sorts modes from the largest down, so this is the biggest one
    // offered.
    if (SDL_GetDisplayMode(0, 0, &mode) != 0) return {};
    return std::to_string(mode.w) + "x" + std::to_string(mode.h);
}

int DesktopNative::GetSystemMemoryMb() { return SDL_GetSystemRAM(); }

std::string DesktopNative::GetNetworkKind() {
    std::error_code ec;
    // The error code overload turns a missing directory into an empty loop, which ends as
    // "unconnected". The loopback interface is skipped, and the first other one that is up is
    // reported as "wifi" whatever its hardware.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        if (FirstLine(entry.path() / "operstate") == "up") return "wifi";
    }
    return "unconnected";
}

std::string DesktopNative::NewInstallId() {
    std::random_device entropy;
    std::array<uint8_t, 16> bytes{};
    // Each 32-bit word fills four bytes, low byte first, so four draws fill all 16.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = entropy();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = uint8_t(word >> (8 * k));
    }
    // The masks keep the random low bits and force the high ones: 0xab becomes 0x4b here, and 0xff
    // becomes 0xbf in byte 8.
    bytes[6] = uint8_t((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 15];
    }
    return id;
}

std::string DesktopNative::GetInstallId() {
    auto& store = SettingsStore::I();
    // An empty stored id counts as absent and is replaced. A new id is stored before it is
    // returned, so later calls find the same one.
    if (auto id = store.GetText(INSTALL_ID_KEY); id && !id->empty()) return *id;
    std::string id = NewInstallId();
    store.SetText(INSTALL_ID_KEY, id);
    return id;
}

bool DesktopNative::OpenUrl(const std::string& url) {
    // The check comes before the hook, so no replacement hook can receive a refused address. The
    // message leaves the address itself out of the log.
    if (!UrlPolicy::IsOpenable(url)) {
        std::fprintf(stderr, "native: refused to open a non-http address\n");
        return false;
    }
    return openUrl && openUrl(url);
}

bool DesktopNative::OpenApplication(const std::string&, const std::string& url) {
    // No app store on a desktop: the address is the way to the app.
    return OpenUrl(url);
}

void DesktopNative::Share(const std::string& text) {
    const bool copied = copyToClipboard && copyToClipboard(text);
    // The tip appears just when the copy worked, so the player is not told of text that isn't on
    // the clipboard.
    if (copied && showTip) showTip(SHARE_TIP);
}

void DesktopNative::ShowExitPrompt() {
    // An empty confirmExit hook means no quit, not an unasked one.
    if (confirmExit && confirmExit() && quit) quit();
}
