/*
 * Checks how resources are looked up, how paths are kept inside their folders and how files are
 * written, on a small tree in the temporary folder. The tree has two resource roots that share one
 * file name with different texts, so the text that comes back tells which file was chosen. One
 * more file lies beside the roots as a target for paths that try to leave them. Counting log
 * messages tells a reported refusal from a quiet miss. The roots, folders and log sink are global,
 * so they are put back after use.
 */
#include "engine/EngineLog.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("resources-test-" + std::to_string(::getpid()));
        fs::remove_all(base);
        // The folders do not exist yet; WriteText creates the missing parents itself.
        Files::WriteText(base / "generated/data/TableMap.json", "generated");
        Files::WriteText(base / "hand/data/TableMap.json", "hand");
        Files::WriteText(base / "hand/data/TableTip.json", "tips");
        Files::WriteText(base / "hand/skel/monster.atlas", "atlas");
        Files::WriteText(base / "hand/skel/monster.json", "description");
        Files::WriteText(base / "secret.txt", "outside");
        Resources::SetRoots({base / "generated", base / "hand"});
        EngineLog::SetSink([this](LogLevel, const std::string&) { ++logged; });
    }
    void TearDown() override {
        Resources::ResetRoots();
        // The sink holds this fixture, so it is taken out before the fixture goes.
        EngineLog::SetSink({});
        fs::remove_all(base);
    }
    fs::path base;
    int logged = 0;
};

TEST_F(ResourcesTest, RootsAreSearchedInOrderWithExtensions) {
    EXPECT_EQ(Resources::LoadText("data/TableMap"), "generated");  // the first root wins
    EXPECT_EQ(Resources::LoadText("data/TableTip"), "tips");
    EXPECT_EQ(Resources::LoadText("skel/monster"), "description");  // .json before .atlas
    EXPECT_EQ(Resources::LoadText("skel/monster.atlas"), "atlas");  // an exact name
    EXPECT_EQ(Resources::LoadText("data/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("data"), std::nullopt);  // a folder is not a resource
    EXPECT_TRUE(Resources::Exists("data/TableTip"));
    // Extensions are tried in the order given: no .png exists in either root, so the .json of the
    // second root is found.
    EXPECT_EQ(Resources::FindFile("data/TableTip", {".png", ".json"}), base / "hand/data/TableTip.json");
    // Names that are merely missing, and the folder, gave nullopt without a log message, unlike
    // the refused paths in the next test.
    EXPECT_EQ(logged, 0);
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefusedAndLogged) {
    // The second path goes one folder down and two up, so it ends above the root. Backslashes and
    // drive letters are refused on every platform, though Linux would take them as plain
    // characters of a name.
    const char* refused[] = {"../secret", "data/../../secret",    "/etc/passwd", "..",
                             "",          "data\\..\\..\\secret", "C:/secret"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // Taken anew for each path, so every refusal has to log a message of its own.
        int before = logged;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_GT(logged, before);
        EXPECT_FALSE(Paths::InDataDir(path));
    }
    EXPECT_TRUE(Paths::IsSafeRelative("links/7/1.png"));
    EXPECT_TRUE(Paths::IsSafeRelative("a..b/c"));  // dots inside a name are fine

    // A link planted inside the data folder does not lead out of it.
    fs::path data = base / "data-dir";
    fs::create_directories(data / "links");
    // The path links/7/1.png looks harmless as text but leads into the generated root, so the
    // check has to follow links. The folder links/8 does not exist yet and is still accepted,
    // since new files must be possible.
    fs::create_directory_symlink(base / "generated", data / "links/7");
    Paths::SetDataDir(data);
    EXPECT_EQ(Paths::InDataDir("links/8/1.png"), data / "links/8/1.png");
    EXPECT_FALSE(Paths::InDataDir("links/7/1.png"));
    Paths::SetDataDir({});
}

TEST(PathsTest, DataDirFollowsTheCommandLineThenXdgThenHome) {
    struct Case {
        const char* chosen;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/dd", "/xdg", "/tmp/dd"},
        {"", "/xdg", "/xdg/megastompers"},
        {"", "relative/xdg", "/home/p/.local/share/megastompers"},  // XDG says: ignore relative values
        {"", "", "/home/p/.local/share/megastompers"},
    };
    // The values are copied because setenv may invalidate what getenv returned. Afterwards the xdg
    // pointer serves only to tell a variable that was set from one that was not.
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = xdg ? xdg : "";
    ::setenv("HOME", "/home/p", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // An empty choice drops the folder from the command line. The environment is changed after
        // this call, so DataDir has to work from the new value.
        Paths::SetDataDir(c.chosen);
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        EXPECT_EQ(Paths::DataDir(), fs::path(c.expected));
    }
    Paths::SetDataDir({});
    ::setenv("HOME", savedHome.c_str(), 1);
    xdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

// The game folder beside the executable (a build folder) wins over the installed share folder.
TEST_F(ResourcesTest, TheGameFolderIsFoundFromTheExecutablesFolder) {
    Files::WriteText(base / "build/assets/ui/Main.json", "{}");
    Files::WriteText(base / "build/share/megastompers/assets/ui/Main.json", "{}");
    Files::WriteText(base / "prefix/share/megastompers/assets/ui/Main.json", "{}");
    Files::CreateDirectories(base / "prefix/bin");
    Files::CreateDirectories(base / "lonely/bin");
    EXPECT_EQ(Paths::FindGameDir(base / "build"), base / "build");
    // The trailing slash must not count as a folder level: the parent path of "bin/" is "bin", not
    // the prefix.
    EXPECT_EQ(Paths::FindGameDir(base / "prefix/bin/"), base / "prefix/share/megastompers");
    EXPECT_EQ(logged, 0);
    // With no game folder near, the given folder itself comes back and one message is logged.
    EXPECT_EQ(Paths::FindGameDir(base / "lonely/bin"), base / "lonely/bin");
    EXPECT_EQ(logged, 1);

    Paths::SetAssetsDir(base / "mine/art");
    Paths::SetTablesDir(base / "mine/tables");
    EXPECT_EQ(Paths::AssetsDir(), base / "mine/art");
    EXPECT_EQ(Paths::TablesDir(), base / "mine/tables");
    // An empty path removes the override, and both folders are again derived from the game folder.
    Paths::SetAssetsDir({});
    Paths::SetTablesDir({});
    EXPECT_EQ(Paths::AssetsDir(), Paths::GameDir() / "assets");
    EXPECT_EQ(Paths::TablesDir(), Paths::GameDir() / "data");
}

TEST_F(ResourcesTest, FilesWriteWholeFilesAndReportFailures) {
    fs::path file = base / "data-dir/links/7/1.png";
    EXPECT_TRUE(Files::WriteBytes(file, {1, 2, 3}));
    EXPECT_EQ(Files::ReadBytes(file), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Files::WriteText(file, "replaced"));
    EXPECT_EQ(Files::ReadText(file), "replaced");
    // The second argument limits the bytes read, so only the first three of "replaced" come back.
    EXPECT_EQ(Files::ReadBytes(file, 3), (std::vector<uint8_t>{'r', 'e', 'p'}));
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_TRUE(Files::WriteText(base / "empty.txt", ""));
    // An empty file gives an empty text, while a folder or a missing file gives nullopt, so
    // callers can tell them apart.
    EXPECT_EQ(Files::ReadText(base / "empty.txt"), "");
    EXPECT_EQ(Files::ReadText(base / "data-dir"), std::nullopt);  // a folder reads as nothing
    auto written = Files::LastWriteTime(file);
    ASSERT_TRUE(written);
    // The bound is 1.6e15. A present time in milliseconds would be near 1.7e12 and fail, so this
    // checks the unit as well.
    EXPECT_GT(*written, int64_t(1'600'000'000) * 1'000'000);  // microseconds since 1970

    // Writing below a plain file cannot work; that is reported, not hidden.
    EXPECT_FALSE(Files::WriteText(file / "child", "x"));
    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone is fine
    EXPECT_EQ(Files::ReadText(file), std::nullopt);
}
}  // namespace
