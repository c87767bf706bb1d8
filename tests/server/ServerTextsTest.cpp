// Every text the server can answer with, and so show on a screen, has an English entry in the
// language pack; the English screens look them up and show that entry.
#include "core/QLocalization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literals of every SetActionError call in the server's sources, format ids included.
std::set<std::string> ServerTexts() {
    std::set<std::string> texts;
    const std::regex call(R"(SetActionError\(([^;]*)\);)"), literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(MEGA_SOURCE_DIR) / "src/server")) {
        const std::string source = ReadAll(file.path());
        for (std::sregex_iterator c(source.begin(), source.end(), call), end; c != end; ++c) {
            const std::string args = (*c)[1];
            for (std::sregex_iterator l(args.begin(), args.end(), literal); l != end; ++l) texts.insert((*l)[1]);
        }
    }
    return texts;
}

bool IsAscii(const std::string& text) {
    for (unsigned char ch : text)
        if (ch >= 0x80) return false;
    return true;
}

TEST(ServerTexts, EveryTextAServerAnswerCarriesHasAnEnglishEntry) {
    const nlohmann::json en =
        nlohmann::json::parse(ReadAll(std::filesystem::path(MEGA_SOURCE_DIR) / "data/lang/en.json"));
    const std::set<std::string> texts = ServerTexts();
    ASSERT_GT(texts.size(), 20u) << "the scan found the server's texts";
    for (const std::string& text : texts) {
        if (text.empty() || IsAscii(text)) continue;  // already English
        EXPECT_TRUE(en.contains(text) && !en[text].get<std::string>().empty())
            << "no English entry for \"" << text << '"';
    }
}

}  // namespace
