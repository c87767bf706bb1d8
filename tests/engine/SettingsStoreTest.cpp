/*
 * Checks that the SQLite-backed settings store keeps values across reopening, leaves the old value
 * alone when a write fails, and still works when its file is damaged or cannot be opened. Each
 * test begins with an empty folder and a store that is not open yet. The log sink gathers
 * error-level texts in errors, which tells a quiet success from a reported failure. The store is
 * closed before it is opened again.
 */
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; remove_all clears
        // what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        EngineLog::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        store.Close();
        EngineLog::SetSink({});
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    SettingsStore store;
    std::vector<std::string> errors;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenAndWritesReplaceDeleteAndClear) {
    fs::path file = dir / "nested" / SettingsStore::kFileName;  // missing folders are created
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.isPersistent());
    // Used as both key and value: quotes, a semicolon, a comment mark, a newline and bytes beyond
    // ASCII would break a statement built by pasting text together.
    const std::string tricky = "it's \"quoted\"; DROP TABLE settings; --\n\xe4\xb8\xad";
    EXPECT_TRUE(store.SetText("megastompers_control", "3"));
    EXPECT_TRUE(store.SetText("megastompers_control", "4"));
    EXPECT_TRUE(store.SetText(tricky, tricky));
    EXPECT_TRUE(store.SetText("empty", ""));
    EXPECT_TRUE(store.SetText("gone", "x"));
    EXPECT_TRUE(store.DeleteKey("gone"));

    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetText("megastompers_control"), "4");
    EXPECT_EQ(store.GetText(tricky), tricky);
    // An empty text is a value: it reads back as "" and its key exists, while a key never set
    // gives nullopt.
    EXPECT_EQ(store.GetText("empty"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetText("never"), std::nullopt);

    EXPECT_TRUE(store.Clear());
    EXPECT_FALSE(store.HasKey("megastompers_control"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsStoreTest, WriteThatCannotCommitLeavesTheOldValue) {
    fs::path file = dir / SettingsStore::kFileName;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetText("gold", "100"));
    // Another connection holds the write lock: our transaction cannot begin, nothing changes.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to write anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.SetText("gold", "999"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.GetText("gold"), "100");
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(store.SetText("gold", "101"));  // and the store works on afterwards
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndReplaced) {
    fs::path file = dir / SettingsStore::kFileName;
    // A SQLite file begins with a fixed header text, so these bytes are not taken for a database.
    const std::string garbage(4096, 'x');
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // Open reads them.
    std::ofstream(file, std::ios::binary) << garbage;

    EXPECT_TRUE(store.Open(file));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.SetText("k", "v"));
    store.Close();

    fs::path aside;
    for (const auto& name : Listing())
        if (name.rfind("settings.db.corrupt-", 0) == 0) aside = dir / name;
    ASSERT_FALSE(aside.empty());
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), garbage);
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetText("k"), "v");
}

TEST_F(SettingsStoreTest, UnopenablePlaceFallsBackToMemory) {
    struct Case {
        const char* what;
        fs::path file;
        bool needsPermissions;  // root writes into read-only folders anyway
    };
    fs::path blocker = dir / "not-a-folder";
    std::ofstream(blocker) << "x";
    fs::path readOnly = dir / "read-only";
    fs::create_directories(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const Case cases[] = {
        {"read-only folder", readOnly / SettingsStore::kFileName, true},
        {"folder is a file", blocker / SettingsStore::kFileName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // access asks for the actual right, so the case is skipped wherever the mode bits do not
        // bind the user.
        if (c.needsPermissions && ::access(readOnly.c_str(), W_OK) == 0) continue;
        errors.clear();
        // False means not persistent, not unusable: the same store still takes and returns values
        // until it is closed.
        EXPECT_FALSE(store.Open(c.file));
        EXPECT_FALSE(store.isPersistent());
        EXPECT_FALSE(errors.empty());
        EXPECT_TRUE(store.SetText("k", "v"));
        EXPECT_EQ(store.GetText("k"), "v");
        store.Close();
    }
    EXPECT_FALSE(fs::exists(blocker / SettingsStore::kFileName));
}
}  // namespace
