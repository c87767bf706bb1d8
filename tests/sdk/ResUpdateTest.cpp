// Resource update against the loopback server.
#include "res/ResUpdate.h"

#include "engine/Files.h"

#include "SdkFixture.h"
#include "net/LoopbackServer.h"

#include <nettle/md5.h>

namespace {
// Gives 32 lowercase hex digits, the high half of each byte first, which is the form the update
// list and the stored records are compared in.
std::string Md5(const std::string& s) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, s.size(), reinterpret_cast<const uint8_t*>(s.data()));
    uint8_t d[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof d, d);
    std::string out;
    static const char* hex = "0123456789abcdef";
    for (uint8_t b : d) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}
}  // namespace

// Runs the updater against a local server whose replies come from list and files. The mutex covers
// the server's handler and the test's reads of the counters.
class ResUpdateTest : public SdkTest {
protected:
    LoopbackServer server{[this](const HttpRequest& r) {
        std::lock_guard lock(mutex);
        // Counted before the reply is chosen, so requests that fail count too; the retry checks
        // depend on that.
        ++hits[r.path];
        if (r.path == "/list.json") return HttpReply{200, list};
        if (r.path == "/500") return HttpReply{500, ""};
        if (auto it = files.find(r.path); it != files.end())
            return HttpReply{200, it->second, "application/octet-stream"};
        return HttpReply{404, ""};
    }};
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::map<std::string, std::string> files{{"/a.bin", "alpha"}, {"/b.bin", "bravo"}, {"/c.bin", "corrupt"}};
    std::string list;

    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path that was never requested reads as 0, because the map adds a zero entry for it.
        return hits[path];
    }
    std::string Read(const std::string& name) { return Files::ReadText(Paths::DataDir() / name).value_or("<none>"); }
    // Steps frames until the routine has ended, so callbacks may refer to locals of the calling
    // test.
    void Run(Routine r) {
        const RoutineHandle h = Routines::Start(std::move(r));
        ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }));
    }
};

TEST_F(ResUpdateTest, DownloadsAreCheckedRecordedAndFailuresReported) {
    // c.bin starts with a good copy and a record, so the failed download has something it could
    // wrongly destroy.
    Files::WriteText(Paths::DataDir() / "c.bin", "old good c");
    ResRecord::RecordFileMD5("c.bin", "");
    const std::string cRecord = QStorage::I().getString("c.bin");
    const std::string u = server.Url();
    std::vector<ResFileInfo> update{{"a.bin", u + "/a.bin", Md5("alpha"), 5},
                                    {"sub/b.bin", u + "/b.bin", Md5("bravo"), 5},
                                    {"c.bin", u + "/c.bin", Md5("what c should be"), 7},
                                    {"d.bin", u + "/500", Md5("d"), 1}};
    float size = -1;
    Run(ResUpdate::I().CheckUpdateSize(update, [&](float s) { size = s; }));
    // The sum of the sizes stated in the list, 5 + 5 + 7 + 1, and not of what the server would
    // really send.
    EXPECT_EQ(size, 18);
    ASSERT_EQ(ResUpdate::I().needDownloadList().size(), 4u);

    std::vector<std::pair<float, std::string>> progress;
    Run(ResUpdate::I().Download([&](float p, const std::string& t) { progress.emplace_back(p, t); }));
    EXPECT_EQ(Read("a.bin"), "alpha");
    EXPECT_EQ(Read("sub/b.bin"), "bravo");
    EXPECT_EQ(Read("c.bin"), "old good c") << "a file that never matches keeps the old one";
    EXPECT_EQ(QStorage::I().getString("c.bin"), cRecord);
    // A body with the wrong MD5 is retried as often as a server error, and then given up.
    EXPECT_EQ(Hits("/c.bin"), ResUpdate::MAX_ATTEMPTS);
    EXPECT_EQ(Hits("/500"), ResUpdate::MAX_ATTEMPTS);
    // The partial download must not be left behind once its attempts are used up.
    EXPECT_FALSE(Files::Exists(Paths::DataDir() / "c.bin.part"));
    // A record is the 32 digits of the MD5, a '&' and a further part that this check leaves out.
    EXPECT_EQ(QStorage::I().getString("a.bin").substr(0, 33), Md5("alpha") + "&");
    EXPECT_FALSE(ResUpdate::I().lastDownloadOk);
    EXPECT_EQ(ResUpdate::I().failedFiles, (std::vector<std::string>{"c.bin", "d.bin"}));
    // Four files give five reports, the last being the result: 2 of 4 files succeeded, so it shows
    // 50 percent and counts 2 failures.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress[1].second, "正在更新资源文件...（2/4）");
    EXPECT_FLOAT_EQ(progress.back().first, 50);
    EXPECT_EQ(progress.back().second, "正在更新资源文件...（2/4），失败 2");

    // Now current: nothing more to fetch but the failures.
    EXPECT_TRUE(ResUpdate::I().CheckHotFixDownList(update));
    // a.bin and sub/b.bin now match their records. c.bin still has its old MD5 and d.bin was never
    // written, so these two remain.
    EXPECT_EQ(ResUpdate::I().needDownloadList().size(), 2u);
}

TEST_F(ResUpdateTest, RecordsSpareHashingAndForgetDeletedFiles) {
    Files::WriteText(Paths::DataDir() / "x.bin", "content");
    // An empty MD5 makes the call hash the file itself and return the result.
    const std::string real = ResRecord::RecordFileMD5("x.bin", "");
    EXPECT_EQ(real, Md5("content"));
    // The write time still matches: the recorded MD5 is trusted without hashing.
    ResRecord::RecordFileMD5("x.bin", "0123456789abcdef0123456789abcdef");
    // Getting the made-up MD5 back proves that the content was not hashed again.
    EXPECT_EQ(ResRecord::CheckRecordFileTime("x.bin"), "0123456789abcdef0123456789abcdef");

    Files::Delete(Paths::DataDir() / "x.bin");
    // Asking about a deleted file also removes its record, as the next check shows. A record left
    // in place would make the missing file look current.
    EXPECT_FALSE(ResRecord::CheckRecordFileExist("x.bin"));
    EXPECT_FALSE(QStorage::I().hasKey("x.bin"));
    EXPECT_TRUE(ResUpdate::I().CheckHotFixDownList({{"x.bin", server.Url() + "/a.bin", real, 7}}));
}

TEST_F(ResUpdateTest, TheUpdateRunsOnlyFromItsSetting) {
    // Without an address in the settings nothing is requested, and a null progress callback is
    // accepted.
    Run(ResUpdate::I().RunConfiguredUpdate(nullptr));
    EXPECT_EQ(Hits("/list.json"), 0);

    const std::string u = server.Url();
    // Only the first entry may be fetched. The second name leaves the data folder, the third is a
    // settings key, and the fourth address is on another host.
    list = nlohmann::json::array({{{"name", "a.bin"}, {"url", u + "/a.bin"}, {"md5", Md5("alpha")}, {"size", 5}},
                                  {{"name", "../escape"}, {"url", u + "/a.bin"}, {"md5", Md5("alpha")}},
                                  {{"name", "POLICY_KEY"}, {"url", u + "/a.bin"}, {"md5", Md5("alpha")}},
                                  {{"name", "b.bin"}, {"url", "http://example.com/b"}, {"md5", Md5("bravo")}}})
               .dump();
    QStorage::I().setString(ResUpdate::UPDATE_URL_KEY, u + "/list.json");
    Run(ResUpdate::I().RunConfiguredUpdate(nullptr));
    EXPECT_EQ(Read("a.bin"), "alpha");
    // Refused entries are dropped and not counted as failures. Three entries name /a.bin, yet it
    // is requested once.
    EXPECT_TRUE(ResUpdate::I().lastDownloadOk);
    EXPECT_EQ(Hits("/a.bin"), 1);
    EXPECT_FALSE(Files::Exists(_dir.parent_path() / "escape"));
    // Records are stored in the settings under the file name, so a file called POLICY_KEY would
    // overwrite that setting.
    EXPECT_EQ(QStorage::I().getString("POLICY_KEY"), "");
}

TEST_F(ResUpdateTest, AModuleDownloadNeverReplacesTheGoodCopyWithABadOne) {
    Files::WriteText(Paths::DataDir() / ResUpdate::DOWN_DLL_NAME, "good module");
    std::vector<std::string> texts;
    auto record = [&](float, const std::string& t) { texts.push_back(t); };
    // The server's body does not match this MD5, so the existing module has to survive.
    Run(ResUpdate::I().DownloadDllFile({"code", server.Url() + "/c.bin", Md5("other"), 7}, record));
    EXPECT_EQ(Read(ResUpdate::DOWN_DLL_NAME), "good module");
    EXPECT_TRUE(Logged("下载dll数据错误，重新下载~"));
    // The same body now comes with its own MD5 and is accepted; "corrupt" is merely its text.
    Run(ResUpdate::I().DownloadDllFile({"code", server.Url() + "/c.bin", Md5("corrupt"), 7}, record));
    EXPECT_EQ(Read(ResUpdate::DOWN_DLL_NAME), "corrupt");
    EXPECT_EQ(texts.back(), "下载完成");
}

TEST(ResUtils, SizeTextAndHotFixVersion) {
    struct Size {
        long long bytes;
        const char* text;
    } sizes[] = {{512, "512B"},        {1023, "1023B"},          {1024, "1.00K"},
                 {1'048'576, "1.00M"}, {1'610'612'736, "1.50G"}, {2'199'023'255'552LL, "2.00T"}};
    // Below 1024 the bytes are shown whole; from there each unit is 1024 times the last, with two
    // decimals: 1,610,612,736 / 1024^3 = 1.50G.
    for (const auto& s : sizes) EXPECT_EQ(ResUtils::GetFileSize(s.bytes), s.text) << s.bytes;
}

TEST_F(ResUpdateTest, VersionsAndSafeNames) {
    struct Version {
        const char* saved;
        const char* hotFix;
    } versions[] = {{"1.0.8.12", "12"}, {"1.0.8", "0"}, {"", "0"}, {"1.0.8.12.5", "12"}};
    for (const auto& v : versions) {
        ResRecord::SaveNewVersion(v.saved);
        // The hot fix number is the fourth part of the saved version. Fewer parts give "0", and a
        // fifth part is ignored.
        EXPECT_EQ(ResRecord::GetHotFixVersion(), v.hotFix) << v.saved;
    }
    struct Name {
        const char* name;
        bool ok;
    } names[] = {{"bundles/ui.ab", true},
                 {"a-b_c.1", true},
                 {"../x", false},
                 {"/abs", false},
                 {"a\\b", false},
                 {"a//b", false},
                 {"a/./b", false},
                 {"megastompers_data_keyUSER", false},
                 {"POLICY_KEY", false},
                 {"link_file", false},
                 {"AdTestModeBool", false},
                 {"sourceJsonInfo.json", false},
                 {"", false},
                 {"a b", false}};
    // Path parts may hold letters, digits, '.', '_' and '-', but a part may not be empty, "." or
    // "..". Well-formed names such as POLICY_KEY are refused as well, since a record under that
    // name would clash with stored data.
    for (const auto& n : names) EXPECT_EQ(ResRecord::IsSafeFileName(n.name), n.ok) << n.name;
    // 'a' is an allowed character, so this name is refused for its length alone.
    EXPECT_FALSE(ResRecord::IsSafeFileName(std::string(129, 'a')));
}
