/*
 * Converts typed values to text for the settings store and back. The setters end in setString and
 * the getters start in Read, so these two are the only places where values cross to the store.
 * ParseNumber yields none for missing or malformed text, which lets each numeric getter fall back
 * to the caller's default. Integers, floats and strings share the plain key, so writing one
 * replaces another under the same name.
 */
#include "core/QStorage.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/SettingsStore.h"

namespace {

std::string_view Trim(std::string_view text) {
    // isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes;
    // hence the cast.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The whole (trimmed) text as a T, or none.
template <class T>
std::optional<T> ParseNumber(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    std::string_view text = Trim(*stored);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text: "12abc" stops after 12 and gives none. So does a
    // number out of T's range, such as "3000000000" read as a 32-bit int.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> QStorage::Read(const std::string& key) { return SettingsStore::I().GetText(key); }

void QStorage::setBool(const std::string& key, bool value) { setString(key + "Bool", ToText(value)); }

bool QStorage::getBool(const std::string& key, bool _default) {
    std::optional<std::string> stored = Read(key + "Bool");
    if (!stored) return _default;
    std::string_view text = Trim(*stored);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return _default;
}

void QStorage::setInt(const std::string& key, int value) { setString(key, ToText(value)); }
int QStorage::getInt(const std::string& key, int _default) { return ParseNumber<int>(Read(key)).value_or(_default); }

void QStorage::setLong(const std::string& key, long long value) { setString(key, ToText(value)); }
long long QStorage::getLong(const std::string& key, long long _default) {
    return ParseNumber<long long>(Read(key)).value_or(_default);
}

void QStorage::setFloat(const std::string& key, float value) { setString(key, ToText(value)); }
float QStorage::getFloat(const std::string& key, float _default) {
    return ParseNumber<float>(Read(key)).value_or(_default);
}

bool QStorage::setString(const std::string& key, const std::string& value) {
    return SettingsStore::I().SetText(key, value);
}
std::string QStorage::getString(const std::string& key, const std::string& _default) {
    // The default stands in only for an absent key; a stored empty string comes back empty.
    return Read(key).value_or(_default);
}

bool QStorage::hasKey(const std::string& key) { return SettingsStore::I().HasKey(key); }
void QStorage::deleteKey(const std::string& key) { SettingsStore::I().DeleteKey(key); }
void QStorage::clear() { SettingsStore::I().Clear(); }
