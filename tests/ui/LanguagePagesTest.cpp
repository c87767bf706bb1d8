// Every fixed text of the meta-game designs (eggs, cities, shop, gift, monsters, upgrade, foods)
// is on both language pages: the English page holds it as the design shows it, the Chinese page
// holds its translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadPackage(const std::string& name) {
    std::ifstream in(std::string(MEGA_SOURCE_DIR) + "/assets/ui/" + name + ".json");
    return nlohmann::json::parse(in);
}

// Texts made of words (numbers and placeholders such as "00:00" or "x3" are filled in by code).
bool IsWords(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }) > 1;
}

TEST(LanguagePages, EveryTextOfTheMetaScreensIsOnBothPages) {
    const nlohmann::json en = ReadPackage("LanguageEN")["texts"];
    const nlohmann::json ch = ReadPackage("LanguageCH")["texts"];
    // The packages whose texts are listed, and in the shared ones the components that are (none:
    // every component).
    const std::vector<std::pair<const char*, std::set<std::string>>> listed = {
        {"Egg", {}},
        {"City", {}},
        {"Shop", {}},
        {"Gift", {}},
        {"Monster", {}},
        {"Upgrade", {}},
        {"BottomList", {}},
        {"Pop", {"FoodInfo", "PropSynthesis", "FoodSource"}},
        {"Common", {"ItemCell"}}};
    for (const auto& [package, components] : listed) {
        SCOPED_TRACE(package);
        int texts = 0;
        const nlohmann::json designs = ReadPackage(package)["components"];
        for (auto it = designs.begin(); it != designs.end(); ++it) {
            if (!components.empty() && !components.contains(it.key())) continue;
            for (const auto& child : it.value().value("children", nlohmann::json::array()))
                for (const char* member : {"text", "title"}) {
                    const std::string text = child.value(member, "");
                    if (!IsWords(text)) continue;
                    const std::string key = it.key() + "." + child.value("name", "");
                    ++texts;
                    EXPECT_EQ(en[package].value(key, ""), text) << key;
                    EXPECT_FALSE(ch[package].value(key, "").empty()) << key;
                }
        }
        EXPECT_GT(texts, 0);
        EXPECT_EQ(en[package].size(), ch[package].size()) << "the pages list the same texts";
    }
}

}  // namespace
