/*
 * Supplies the backend's host, game id and key, reading them afresh at each call. A host or game
 * id given to OverrideForLaunch comes before the stored one. Host returns only an address that
 * passes IsAcceptableHost, otherwise an empty string.
 */
#include "sdk/BackendConfig.h"

#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Services.h"
#include "engine/net/UrlPolicy.h"
#include "sdk/Des.h"

namespace {
std::string WithoutTrailingSlash(std::string host) {
    // Callers append paths such as "/Link/", so a slash kept here would be doubled.
    if (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}
}  // namespace

bool BackendConfig::IsAcceptableHost(const std::string& host) {
    const auto parts = UrlPolicy::Parse(host);
    return parts && parts->userInfo.empty() && parts->rest.empty() && UrlPolicy::IsFetchable(host);
}

void BackendConfig::OverrideForLaunch(const std::optional<std::string>& host,
                                      const std::optional<std::string>& gameId) {
    Services::I().launchBackendHost = host;
    Services::I().launchGameId = gameId;
}

std::string BackendConfig::Host() {
    const auto& launch = Services::I().launchBackendHost;
    // A launch value wins even when it is empty, which switches the backend off for this launch.
    const std::string host = WithoutTrailingSlash(launch ? *launch : QStorage::I().getString(HOST_KEY));
    if (host.empty()) return {};
    if (!IsAcceptableHost(host)) {
        QLog::LogError("backend_host is not https://host[:port]; the backend stays off");
        return {};
    }
    return host;
}

std::string BackendConfig::GameId() {
    const auto& launch = Services::I().launchGameId;
    return launch ? *launch : QStorage::I().getString(GAME_ID_KEY);
}

std::string BackendConfig::DesKey() { return QStorage::I().getString(DES_KEY_KEY, Des::DEFAULT_DES_KEY); }

bool BackendConfig::DesKeyUsable() { return Des::IsUsableKey(DesKey()); }
