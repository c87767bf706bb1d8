#pragma once
// The backend's settings. An empty or malformed host, or a key that is not 8 bytes, turns the
// backend off: the desktop default makes no network call at all.
#include <optional>
#include <string>

class BackendConfig {
public:
    static constexpr const char* HOST_KEY = "backend_host";  // https://host[:port]
    static constexpr const char* GAME_ID_KEY = "game_id";
    static constexpr const char* DES_KEY_KEY = "backend.des_key";  // defaults to Des::DEFAULT_DES_KEY

    // --backend / --game-id: values for this launch only, in front of the stored settings.
    static void OverrideForLaunch(const std::optional<std::string>& host, const std::optional<std::string>& gameId);

    // The configured host without a trailing "/", or empty when unset or not acceptable.
    static std::string Host();
    static std::string GameId();
    static std::string DesKey();
    static bool IsEnabled() { return !Host().empty() && !GameId().empty() && DesKeyUsable(); }
    static bool DesKeyUsable();

    // https://host[:port], or http:// to a loopback host; no user info, path, query or fragment.
    static bool IsAcceptableHost(const std::string& host);
};
