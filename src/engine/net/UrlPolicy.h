#pragma once
// Which addresses the game may reach or open. Outside input (backend answers, downloaded lists,
// settings) decides addresses, so every request and every opened link passes through here.
#include <optional>
#include <string>
#include <string_view>

struct UrlParts {
    std::string scheme;    // lower case
    std::string userInfo;  // text before '@' in the authority, usually empty
    std::string host;      // lower case, without brackets for IPv6
    int port = 0;          // 0 when absent
    std::string rest;      // path, query and fragment, starting with '/', '?' or '#', or empty
};

namespace UrlPolicy {
// Splits an absolute "scheme://authority/rest" address; nullopt when it is not one, or when it
// holds whitespace or control characters.
std::optional<UrlParts> Parse(std::string_view url);

// 127.0.0.0/8, "localhost" and ::1.
bool IsLoopbackHost(std::string_view host);

// https anywhere; plain http only to a loopback host (local test servers).
bool IsFetchable(std::string_view url);

// Addresses handed to the system browser: http or https without user info.
bool IsOpenable(std::string_view url);

// Percent-encodes everything but the unreserved characters (RFC 3986).
std::string Escape(std::string_view text);
}  // namespace UrlPolicy
