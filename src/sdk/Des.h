#pragma once
// The backend's payload cipher: DES-ECB with PKCS#7 padding, written as uppercase hex. A shared
// DES key is obfuscation, not secrecy; the transport's TLS protects the traffic. The key is a
// setting (BackendConfig) and never appears in a log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Des {
public:
    // The key the backend ships with; the setting "backend.des_key" holds it unless changed.
    static constexpr const char* DEFAULT_DES_KEY = "Rx4nTq9v";

    // With the configured key. Empty when the key is not 8 bytes (the backend is then off).
    static std::string Encrypt(std::string_view text);
    static std::string Encrypt(std::string_view text, std::string_view sKey);
    // nullopt for a bad key, a non-hex pair, a length that is not whole blocks or bad padding.
    static std::optional<std::string> Decrypt(std::string_view hex);
    static std::optional<std::string> Decrypt(std::string_view hex, std::string_view sKey);

    static std::string ByteToHexStr(const std::vector<uint8_t>& bytes);
    // Pairs of hex digits; a final odd digit is ignored.
    static std::optional<std::vector<uint8_t>> StrToHexByte(std::string_view hex);

    static bool IsUsableKey(std::string_view sKey) { return sKey.size() == 8; }
};
