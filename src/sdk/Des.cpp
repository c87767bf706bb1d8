/*
 * Turns text into enciphered hex and back. Encrypt pads, enciphers and hands the bytes to
 * ByteToHexStr; Decrypt runs StrToHexByte, deciphers, then checks and strips the padding. The
 * forms without a key read the configured one at each call. Both directions go through SetKey
 * first, so a bad key ends the work before the data is touched.
 */
#include "sdk/Des.h"

#include "sdk/BackendConfig.h"

#include <nettle/des.h>

namespace {
constexpr size_t BLOCK = DES_BLOCK_SIZE;

// Nettle refuses weak keys; the backend's contract fixes the key, so a weak one is a bad setting.
bool SetKey(des_ctx& ctx, std::string_view sKey) {
    if (!Des::IsUsableKey(sKey)) return false;
    return des_set_key(&ctx, reinterpret_cast<const uint8_t*>(sKey.data())) == 1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string Des::Encrypt(std::string_view text) { return Encrypt(text, BackendConfig::DesKey()); }

std::string Des::Encrypt(std::string_view text, std::string_view sKey) {
    des_ctx ctx;
    if (!SetKey(ctx, sKey)) return {};
    // The pad is 1 to 8 bytes, each holding the pad length. Five bytes of text get three bytes of
    // value 3; eight bytes get a whole extra block of 8s, so that the last byte is padding even
    // then.
    const size_t pad = BLOCK - text.size() % BLOCK;
    std::vector<uint8_t> plain(text.begin(), text.end());
    plain.insert(plain.end(), pad, uint8_t(pad));
    std::vector<uint8_t> cipher(plain.size());
    des_encrypt(&ctx, plain.size(), cipher.data(), plain.data());
    return ByteToHexStr(cipher);
}

std::optional<std::string> Des::Decrypt(std::string_view hex) { return Decrypt(hex, BackendConfig::DesKey()); }

std::optional<std::string> Des::Decrypt(std::string_view hex, std::string_view sKey) {
    des_ctx ctx;
    if (!SetKey(ctx, sKey)) return std::nullopt;
    const auto cipher = StrToHexByte(hex);
    // Nettle deciphers whole blocks only, and plain.back() below needs at least one byte.
    if (!cipher || cipher->empty() || cipher->size() % BLOCK != 0) return std::nullopt;
    std::vector<uint8_t> plain(cipher->size());
    des_decrypt(&ctx, cipher->size(), plain.data(), cipher->data());
    const uint8_t pad = plain.back();
    // Must come before the loop: with at least 8 bytes and a pad of at most 8, size minus pad
    // can't wrap below zero.
    if (pad == 0 || pad > BLOCK) return std::nullopt;
    for (size_t i = plain.size() - pad; i < plain.size(); ++i)
        if (plain[i] != pad) return std::nullopt;
    return std::string(plain.begin(), plain.end() - pad);
}

std::string Des::ByteToHexStr(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> Des::StrToHexByte(std::string_view hex) {
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    // Written as i + 1 < size because size() - 1 would wrap around on empty input.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(uint8_t(hi * 16 + lo));
    }
    return bytes;
}
