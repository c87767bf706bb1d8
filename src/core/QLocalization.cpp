/*
 * Translates texts through one map from Chinese id to English and Arabic forms, filled by Add or
 * by the language packs. GetString first looks for the message as an exact id. Failing that, it
 * tries to read the message as an already formatted id, recovers the values with MatchTemplate and
 * formats the translation with them. A message that matches nothing is returned unchanged.
 */
#include "core/QLocalization.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <vector>

#include "core/QLog.h"
#include "engine/BoundedJson.h"
#include "engine/Resources.h"

std::unordered_map<std::string, QLanguagePack>& QLocalization::LanguageMap() {
    static std::unordered_map<std::string, QLanguagePack> languageMap;
    return languageMap;
}

namespace {

// The values that the placeholders of `id` ("道具 {0} 不存在") took in `text` ("道具 7 不存在"), by
// placeholder number; none when the text was not formatted from the id.
std::optional<std::vector<std::string>> MatchTemplate(std::string_view id, std::string_view text) {
    std::vector<std::string> values;
    size_t at = 0;     // in text
    int pending = -1;  // the placeholder waiting for the next literal to end it
    // Consumes one literal of the id and, if a placeholder is pending, stores the text before that
    // literal as its value. In the example above, "道具 " must match at the start; " 不存在" is then
    // placed at the end, and the "7" between them becomes values[0].
    auto take = [&](std::string_view literal, bool last) {
        size_t found = at;
        if (pending < 0) {
            if (text.substr(at, literal.size()) != literal) return false;
        } else {
            // The last literal is matched against the end, so a value may contain it: "{0}."
            // against "a.b." gives "a.b", where a forward search would stop at "a". An empty last
            // literal gives the value all the remaining text.
            found = last ? (text.size() >= literal.size() ? text.size() - literal.size() : std::string_view::npos)
                         : text.find(literal, at);
            // found < at rejects an overlap: for "ab{0}b" and the text "ab", the final b was
            // already used by the first literal.
            if (found == std::string_view::npos || found < at || text.substr(found, literal.size()) != literal)
                return false;
            // Placeholders may come in any order: in "{1}/{0}" slot 1 is filled first and slot 0
            // stays empty until its turn.
            if (values.size() <= static_cast<size_t>(pending)) values.resize(pending + 1);
            values[pending] = std::string(text.substr(at, found - at));
        }
        at = found + literal.size();
        return true;
    };
    size_t from = 0;
    while (true) {
        const size_t open = id.find('{', from);
        if (open == std::string_view::npos) break;
        const size_t close = id.find('}', open);
        // Braces that do not start with a digit are no placeholder, and such an id is never
        // treated as a template.
        if (close == std::string_view::npos || close == open + 1 || id[open + 1] < '0' || id[open + 1] > '9')
            return std::nullopt;
        if (!take(id.substr(from, open - from), false)) return std::nullopt;
        pending = std::atoi(std::string(id.substr(open + 1, close - open - 1)).c_str());
        from = close + 1;
    }
    // An id without placeholders is refused here, as the exact lookup has already covered it.
    if (pending < 0 || !take(id.substr(from), true) || at != text.size()) return std::nullopt;
    return values;
}

}  // namespace

std::string QLocalization::GetString(std::string_view message) {
    if (currentLanguage == QLanguages::ZH) return std::string(message);
    auto pick = [](const QLanguagePack& pack) { return currentLanguage == QLanguages::EN ? pack.en : pack.ar; };
    auto it = LanguageMap().find(std::string(message));
    if (it != LanguageMap().end()) return pick(it->second);
    // A text already formatted from an id with placeholders: its values go into the translation.
    for (const auto& [id, pack] : LanguageMap()) {
        auto values = MatchTemplate(id, message);
        if (!values) continue;
        const std::vector<FormatArg> args(values->begin(), values->end());
        return StrFormatArgs(pick(pack), args);
    }
    return std::string(message);
}

void QLocalization::Add(const std::string& id, QLanguagePack pack) { LanguageMap()[id] = std::move(pack); }

bool QLocalization::LoadPack(QLanguages language, std::string_view path) {
    if (language == QLanguages::ZH) return true;  // the ids are the Chinese texts
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        QLog::LogError("language pack {0} not found", path);
        return false;
    }
    nlohmann::json pack = BoundedJson::Parse(*text);
    if (!pack.is_object()) {
        QLog::LogError("language pack {0} is not a JSON object", path);
        return false;
    }
    for (const auto& [id, value] : pack.items()) {
        if (!value.is_string()) {
            QLog::LogWarning("language pack {0}: text of {1} is not a string", path, id);
            continue;
        }
        // Writes only the form for this language, so the other one survives and the packs can load
        // in either order.
        QLanguagePack& entry = LanguageMap()[id];
        (language == QLanguages::EN ? entry.en : entry.ar) = value.get<std::string>();
    }
    return true;
}

bool QLocalization::LoadDefaultPacks() {
    // Both loads run before the results are combined, so a failed English pack does not keep the
    // Arabic one from loading.
    bool en = LoadPack(QLanguages::EN, "data/lang/en");
    bool ar = LoadPack(QLanguages::AR, "data/lang/ar");
    return en && ar;
}

void QLocalization::Clear() { LanguageMap().clear(); }
