/*
 * Checks typed key-value storage on top of a real settings database in a temporary directory.
 * Tests write through QStorage and read back after a reopen, or plant raw text through
 * SettingsStore to see how the typed getters parse it. Both are process-wide singletons, so SetUp
 * opens and clears the store before a test, and TearDown closes it before deleting the directory.
 */
#include "core/QStorage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "engine/SettingsStore.h"

namespace {

struct Progress {
    int city = 0;
    std::string name;
    std::map<std::string, int> damages;
    // Lets the tests compare a whole object with the one that was stored.
    bool operator==(const Progress&) const = default;
};
// Generates the JSON conversions that setObject and getObject rely on. Reading throws if a listed
// field is absent or has the wrong type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Progress, city, name, damages)

class QStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("qstorage_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(SettingsStore::I().Open(dir / "settings.db"));
        store.clear();
    }
    void TearDown() override {
        SettingsStore::I().Close();
        std::filesystem::remove_all(dir);
    }
    // Closes and reopens the same file, so later reads depend on what was persisted.
    void Reopen() {
        SettingsStore::I().Close();
        ASSERT_TRUE(SettingsStore::I().Open(dir / "settings.db"));
    }
    std::filesystem::path dir;
    QStorage& store = QStorage::I();
};

TEST_F(QStorageTest, ValuesSurviveAReopen) {
    store.setInt("gold", -42);
    store.setLong("big", std::numeric_limits<long long>::max());
    store.setFloat("speed", 0.1f);
    store.setString("name", "怪兽 one");
    store.setBool("megastompers_muted", true);
    store.setObject("progress", Progress{3, "c3", {{"2", 5}, {"7", 1}}});
    Reopen();
    EXPECT_EQ(store.getInt("gold", 0), -42);
    EXPECT_EQ(store.getLong("big", 0), std::numeric_limits<long long>::max());
    // Exact equality is intended: the stored form of a float must read back to the same value.
    EXPECT_EQ(store.getFloat("speed", 0), 0.1f);
    EXPECT_EQ(store.getString("name", ""), "怪兽 one");
    EXPECT_TRUE(store.getBool("megastompers_muted"));
    EXPECT_EQ(store.getObject<Progress>("progress"), (Progress{3, "c3", {{"2", 5}, {"7", 1}}}));
}

TEST_F(QStorageTest, BooleansLiveUnderTheirOwnKey) {
    store.setBool("megastompers_muted", true);
    // setBool adds "Bool" to the key and stores a word, while hasKey and deleteKey use the key
    // exactly as given. A caller removing a boolean must therefore add the suffix itself.
    EXPECT_EQ(SettingsStore::I().GetText("megastompers_mutedBool"), "True");
    EXPECT_FALSE(store.hasKey("megastompers_muted"));
    EXPECT_TRUE(store.hasKey("megastompers_mutedBool"));
    store.deleteKey("megastompers_mutedBool");
    EXPECT_FALSE(store.getBool("megastompers_muted"));
}

TEST_F(QStorageTest, BooleanTexts) {
    struct Case {
        const char* text;
        bool want;
    };
    // Case and surrounding whitespace are ignored, and anything other than the word true reads as
    // false, including "1".
    const Case cases[] = {{"True", true},   {"true", true}, {"TRUE", true}, {"  true \n", true},
                          {"False", false}, {"yes", false}, {"1", false},   {"", false}};
    for (const auto& c : cases) {
        SettingsStore::I().SetText("kBool", c.text);
        EXPECT_EQ(store.getBool("k"), c.want) << '"' << c.text << '"';
    }
}

TEST_F(QStorageTest, DamagedOrAbsentValuesGiveTheDefault) {
    EXPECT_EQ(store.getInt("x", 5), 5);
    EXPECT_EQ(store.getString("x", "d"), "d");
    EXPECT_FALSE(store.getObject<Progress>("x"));
    struct Case {
        const char* text;
        int wantInt;
        float wantFloat;
    };
    // The number must fill the whole text apart from outer whitespace. "1.5" is no int and gives
    // the default 5, yet it is a valid float; "12abc" gives both defaults.
    const Case cases[] = {
        {"12", 12, 12.0f},  {" 7 ", 7, 7.0f}, {"+3", 3, 3.0f},
        {"1.5", 5, 1.5f},   {"abc", 5, 9.0f}, {"99999999999", 5, 99999999999.0f},  // too big for an int
        {"12abc", 5, 9.0f}, {"", 5, 9.0f},
    };
    for (const auto& c : cases) {
        SettingsStore::I().SetText("n", c.text);
        EXPECT_EQ(store.getInt("n", 5), c.wantInt) << c.text;
        EXPECT_EQ(store.getFloat("n", 9.0f), c.wantFloat) << c.text;
    }
    QLog::LOG_SWITCH = false;
    SettingsStore::I().SetText("progress", "{not json");
    EXPECT_FALSE(store.getObject<Progress>("progress"));
    // Well-formed JSON whose city is text rather than a number; the conversion fails and yields no
    // object, just like broken JSON.
    SettingsStore::I().SetText("progress", R"({"city":"three"})");
    EXPECT_FALSE(store.getObject<Progress>("progress"));
    QLog::LOG_SWITCH = true;
}

TEST_F(QStorageTest, NullObjectIsNotStoredAndClearEmptiesTheStore) {
    store.setObject("nothing", nlohmann::json());
    EXPECT_FALSE(store.hasKey("nothing"));
    store.setInt("a", 1);
    store.setString("b", "x");
    store.clear();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
}

}  // namespace
