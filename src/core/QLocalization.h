#pragma once
// Text ids to their English or Arabic forms. The Chinese text is the id itself, so with Chinese
// selected (the default) every text comes back as it was given.
//
// Packs are JSON objects of id -> text, one file per language (data/lang/en.json,
// data/lang/ar.json), read through the built-in resources.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/StrFormat.h"

enum class QLanguages { ZH = 0, EN = 1, AR = 2 };

struct QLanguagePack {
    std::string en;
    std::string ar;
};

class QLocalization {
public:
    static inline QLanguages currentLanguage = QLanguages::ZH;

    static void Init() {}
    // The text of `message` in the current language. A message formatted from an id with
    // placeholders ("道具 7 不存在" from "道具 {0} 不存在") is translated with the same values; a
    // message without an entry comes back as it is.
    static std::string GetString(std::string_view message);
    template <class A0, class... Args>
    static std::string GetString(std::string_view format, const A0& a0, const Args&... args) {
        return StrFormat(GetString(format), a0, args...);
    }
    static void Add(const std::string& id, QLanguagePack pack);  // replaces an earlier pack

    // Fills the `language` form of every id in the pack at a resource path; false (logged) when
    // the pack is missing or not a JSON object.
    static bool LoadPack(QLanguages language, std::string_view path);
    static bool LoadDefaultPacks();  // data/lang/en and data/lang/ar
    static void Clear();

private:
    static std::unordered_map<std::string, QLanguagePack>& LanguageMap();
};
