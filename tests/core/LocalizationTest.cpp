/*
 * Checks two text services that keep static data: translation by Chinese id, and a filter that
 * masks listed words. A lookup returns the id itself in Chinese and the pack's text in the other
 * languages, and falls back to the given text when nothing matches. It can also recognize a text
 * whose values are already filled in. Loading a word list replaces the one before, so each filter
 * test loads its own. The translation fixture restores the language and clears the entries after
 * each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BadWordFilter.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "engine/Resources.h"

namespace {

class QLocalizationTest : public ::testing::Test {
protected:
    void TearDown() override {
        QLocalization::currentLanguage = QLanguages::ZH;
        QLocalization::Clear();
    }
};

TEST_F(QLocalizationTest, ChineseIsTheIdItself) {
    // The translations are given by position, English first and Arabic second.
    QLocalization::Add("金币不足", {"Not enough gold", "لا يوجد ذهب كافٍ"});
    EXPECT_EQ(QLocalization::GetString("金币不足"), "金币不足");
    QLocalization::currentLanguage = QLanguages::EN;
    EXPECT_EQ(QLocalization::GetString("金币不足"), "Not enough gold");
    EXPECT_EQ(QLocalization::GetString("没有的"), "没有的");
    QLocalization::currentLanguage = QLanguages::AR;
    EXPECT_EQ(QLocalization::GetString("金币不足"), "لا يوجد ذهب كافٍ");
}

TEST_F(QLocalizationTest, ShippedPacksCoverTheSameIds) {
    // A pack that cannot be loaded counts as having no ids, so if one is missing the comparison
    // fails instead of the parser throwing.
    auto ids = [](const char* path) {
        std::set<std::string> keys;
        const nlohmann::json pack = nlohmann::json::parse(Resources::LoadText(path).value_or("{}"));
        for (auto it = pack.begin(); it != pack.end(); ++it) keys.insert(it.key());
        return keys;
    };
    EXPECT_EQ(ids("data/lang/en"), ids("data/lang/ar"));
    ASSERT_TRUE(QLocalization::LoadDefaultPacks());
    QLocalization::currentLanguage = QLanguages::EN;
    EXPECT_EQ(QLocalization::GetString("解锁新城市：{0}", 3), "New city unlocked: 3");
    EXPECT_EQ(QLocalization::GetString("钻石不足"), "Not enough diamonds");
    QLocalization::currentLanguage = QLanguages::AR;
    EXPECT_FALSE(QLocalization::GetString("钻石不足").empty());
    EXPECT_NE(QLocalization::GetString("钻石不足"), "钻石不足");
    // The missing pack is intended, so logging is off for this call. The switch is shared by the
    // whole program and must be turned on again.
    QLog::LOG_SWITCH = false;
    EXPECT_FALSE(QLocalization::LoadPack(QLanguages::EN, "data/lang/none"));
    QLog::LOG_SWITCH = true;
}

TEST_F(QLocalizationTest, TextsFormattedFromAnIdAreTranslatedWithTheirValues) {
    QLocalization::Add("道具 {0} 不存在", {"Item {0} does not exist", ""});
    QLocalization::Add("{0} 买了 {1}", {"{0} bought {1}", ""});
    QLocalization::Add("商品id不存在：{0}", {"The shop has no article {0}", ""});
    QLocalization::currentLanguage = QLanguages::EN;
    // The fixed parts of an id frame the values: in the first text "3001" is what stands where {0}
    // was, and it moves into the English pattern. Values are carried over as they are, so 金蛋 stays
    // Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"道具 3001 不存在", "Item 3001 does not exist"},
        {"小明 买了 金蛋", "小明 bought 金蛋"},
        {"商品id不存在：-7", "The shop has no article -7"},
        {"道具 3001 不存", "道具 3001 不存"},  // the ending differs: no entry
        {"道具 {0} 不存在", "Item {0} does not exist"},
    };
    for (const auto& [text, english] : cases) EXPECT_EQ(QLocalization::GetString(text), english) << text;
}

// ---- Word filter ----

TEST(BadWordFilterTest, ListWithBothCommasAndATwoWordEntry) {
    // Both kinds of comma separate entries. Blanks and the line end around an entry are cut off,
    // blanks inside it stay, and empty pieces between commas add nothing.
    BadWordFilter::LoadBadWordText(" foo,bar、 son of a gun ,,、baz\n");
    for (const char* word : {"foo", "bar", "son of a gun", "baz"}) EXPECT_TRUE(BadWordFilter::Check(word)) << word;
    // The blanks inside the entry are masked too: 3+1+2+1+1+1+3 characters give twelve stars.
    EXPECT_EQ(BadWordFilter::Filter("you son of a gun"), "you ************");
    EXPECT_FALSE(BadWordFilter::Check("son of"));
}

TEST(BadWordFilterTest, MatchingRules) {
    struct Case {
        const char* words;
        const char* content;
        const char* filtered;
        bool found;
        const char* why;
    };
    // In "aab" the first a starts a match, the second does not continue it, and both are copied.
    // The b that is left starts nothing, so "ab" is missed. In "abcd" the entry "ab" is complete
    // first, so the c is no longer part of a match.
    const Case cases[] = {
        {"ab,abc", "abcd", "**cd", true, "the shortest complete word wins"},
        {"ab", "aab", "aab", false, "a broken match is copied, its characters not retried"},
        {"bad", "XbadY", "X***Y", true, "matched lower-cased, the output keeps the input's letters"},
        {"BAD", "bad BAD", "bad BAD", false, "an entry with capitals never matches"},
        {"ba", "xb", "xb", false, "an unfinished match at the end is copied"},
        {"傻逼", "你个傻逼吧", "你个**吧", true, "one mask per character, not per byte"},
        {"", "anything", "anything", false, "an empty list"},
    };
    for (const auto& c : cases) {
        BadWordFilter::LoadBadWordText(c.words);
        EXPECT_EQ(BadWordFilter::Filter(c.content), c.filtered) << c.why;
        EXPECT_EQ(BadWordFilter::Check(c.content), c.found) << c.why;
    }
    EXPECT_EQ(BadWordFilter::Filter(""), "");
}

TEST(BadWordFilterTest, ShippedList) {
    BadWordFilter::LoadBadWords();
    EXPECT_TRUE(BadWordFilter::Check("what the Fuck"));
    EXPECT_TRUE(BadWordFilter::Check("贱人"));  // the last entry, before the file's line end
    EXPECT_FALSE(BadWordFilter::Check("a friendly monster"));
    QLog::LOG_SWITCH = false;
    // The list loaded above would find the word checked below, so the result also shows that a
    // failed load drops the old entries.
    BadWordFilter::LoadBadWords("data/none");  // a missing list leaves an empty one
    QLog::LOG_SWITCH = true;
    EXPECT_FALSE(BadWordFilter::Check("fuck"));
}

}  // namespace
