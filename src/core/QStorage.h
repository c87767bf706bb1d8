#pragma once
// Typed values over the settings store (one flat table of key -> text, kept across launches).
// Numbers are kept as their decimal text, booleans as "True"/"False" under key + "Bool", records
// as JSON. Stored text is outside input: a value that does not read back as the asked type gives
// the caller's default (and a logged error for a damaged record).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "core/QSingleton.h"
#include "engine/BoundedJson.h"

class QStorage : public QSingleton<QStorage> {
public:
    void setBool(const std::string& key, bool value);             // under key + "Bool"
    bool getBool(const std::string& key, bool _default = false);  // letter case and spaces ignored
    void setInt(const std::string& key, int value);
    int getInt(const std::string& key, int _default = 0);
    void setLong(const std::string& key, long long value);
    long long getLong(const std::string& key, long long _default = 0);
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float _default = 0);
    // False when the store did not take the write (it keeps the old value).
    bool setString(const std::string& key, const std::string& value);
    std::string getString(const std::string& key, const std::string& _default = "");

    // Stores the JSON text of `data`; nothing is stored for a null value.
    template <class T>
    void setObject(const std::string& key, const T& data);
    // The record under `key`; none when absent, empty, or not a valid T.
    template <class T>
    std::optional<T> getObject(const std::string& key);

    bool hasKey(const std::string& key);  // exactly `key` (a boolean lives under key + "Bool")
    void deleteKey(const std::string& key);
    void clear();

private:
    std::optional<std::string> Read(const std::string& key);
};

template <class T>
void QStorage::setObject(const std::string& key, const T& data) {
    nlohmann::json json = data;
    if (json.is_null()) return;
    std::string text = json.dump();
    if (!text.empty()) setString(key, text);
}

template <class T>
std::optional<T> QStorage::getObject(const std::string& key) {
    std::optional<std::string> text = Read(key);
    if (!text || text->empty()) return std::nullopt;
    std::string error;
    const nlohmann::json parsed = BoundedJson::Parse(*text, &error);
    if (parsed.is_discarded()) {
        QLog::LogError("stored record {0} cannot be read: {1}", key, error);
        return std::nullopt;
    }
    try {
        return parsed.get<T>();
    } catch (const nlohmann::json::exception& e) {
        QLog::LogError("stored record {0} cannot be read: {1}", key, e.what());
        return std::nullopt;
    }
}
