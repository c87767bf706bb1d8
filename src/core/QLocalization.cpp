#include "core/QLocalization.h"

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "engine/Resources.h"

std::unordered_map<std::string, QLanguagePack>& QLocalization::LanguageMap() {
    static std::unordered_map<std::string, QLanguagePack> languageMap;
    return languageMap;
}

std::string QLocalization::GetString(std::string_view message) {
    if (currentLanguage == QLanguages::ZH) return std::string(message);
    auto it = LanguageMap().find(std::string(message));
    if (it == LanguageMap().end()) return std::string(message);
    return currentLanguage == QLanguages::EN ? it->second.en : it->second.ar;
}

void QLocalization::Add(const std::string& id, QLanguagePack pack) { LanguageMap()[id] = std::move(pack); }

bool QLocalization::LoadPack(QLanguages language, std::string_view path) {
    if (language == QLanguages::ZH) return true;  // the ids are the Chinese texts
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        QLog::LogError("language pack {0} not found", path);
        return false;
    }
    nlohmann::json pack = nlohmann::json::parse(*text, nullptr, false);
    if (!pack.is_object()) {
        QLog::LogError("language pack {0} is not a JSON object", path);
        return false;
    }
    for (const auto& [id, value] : pack.items()) {
        if (!value.is_string()) {
            QLog::LogWarning("language pack {0}: text of {1} is not a string", path, id);
            continue;
        }
        QLanguagePack& entry = LanguageMap()[id];
        (language == QLanguages::EN ? entry.en : entry.ar) = value.get<std::string>();
    }
    return true;
}

bool QLocalization::LoadDefaultPacks() {
    bool en = LoadPack(QLanguages::EN, "data/lang/en");
    bool ar = LoadPack(QLanguages::AR, "data/lang/ar");
    return en && ar;
}

void QLocalization::Clear() { LanguageMap().clear(); }
