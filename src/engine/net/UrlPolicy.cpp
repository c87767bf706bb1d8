/*
 * Splits addresses into parts and decides from those parts whether the game may fetch or open
 * them. Parse does the strict splitting, and both IsFetchable and IsOpenable judge its result, so
 * an address that doesn't parse is refused by either. Escape works on its own and prepares text
 * for use inside an address or form. Nothing here keeps state.
 */
#include "engine/net/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool HasSpaceOrControl(std::string_view s) {
    // The unsigned char matters: bytes from 0x80 up stay above 0x20 and are accepted instead of
    // turning negative.
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool IsSchemeText(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

bool ParsePort(std::string_view text, int& port) {
    // Five digits at most keep the value at 99999 or less, so the int can't overflow before the
    // range check. The port is written just on success.
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = value;
    return true;
}
}  // namespace

namespace UrlPolicy {

std::optional<UrlParts> Parse(std::string_view url) {
    // Checked on the whole address first, so none of the parts can contain a space, a line break
    // or a null byte.
    if (HasSpaceOrControl(url)) return std::nullopt;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || !IsSchemeText(url.substr(0, schemeEnd))) return std::nullopt;
    UrlParts parts;
    parts.scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    parts.rest = authorityEnd == std::string_view::npos ? "" : std::string(rest.substr(authorityEnd));
    // The last '@' divides user info from host, so "a@b@host" has the host "host" and not
    // "b@host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        parts.userInfo = std::string(authority.substr(0, at));
        authority = authority.substr(at + 1);
    }
    std::string_view portText;
    // An IPv6 address contains colons itself, so its brackets mark where the host ends; after them
    // just a port may follow.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.host = Lower(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        const auto colon = authority.rfind(':');
        // With no colon the position is npos and substr takes the whole authority.
        parts.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            // A colon with nothing after it is refused here, because further down an empty port
            // text means no port was given.
            if (portText.empty()) return std::nullopt;
        }
    }
    if (parts.host.empty()) return std::nullopt;
    if (!portText.empty() && !ParsePort(portText, parts.port)) return std::nullopt;
    return parts;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "::1") return true;
    // A dotted quad whose first part is 127.
    int parts = 0, value = -1;
    bool firstIs127 = false;
    for (size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            if (value < 0 || value > 255) return false;
            if (parts == 0) firstIs127 = value == 127;
            ++parts;
            value = -1;
        } else if (h[i] >= '0' && h[i] <= '9') {
            // Adds one decimal digit: 12 followed by 7 gives 127. Stopping above 255 straight away
            // keeps long digit runs from overflowing.
            value = (value < 0 ? 0 : value * 10) + (h[i] - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return parts == 4 && firstIs127;
}

bool IsFetchable(std::string_view url) {
    const auto parts = Parse(url);
    // User info is refused even for https, since text before '@' can make an address look like
    // another host's.
    if (!parts || !parts->userInfo.empty()) return false;
    if (parts->scheme == "https") return true;
    return parts->scheme == "http" && IsLoopbackHost(parts->host);
}

bool IsOpenable(std::string_view url) {
    const auto parts = Parse(url);
    return parts && parts->userInfo.empty() && (parts->scheme == "https" || parts->scheme == "http");
}

std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, so a multi-byte character becomes several escapes. A space is 0x20 and
    // becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace UrlPolicy
