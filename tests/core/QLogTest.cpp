/*
 * Checks the static logger at the three places its output can reach: registered handlers, stderr
 * and a rotating log file. The fixture registers a handler that appends to seen, so a test can log
 * something and then inspect what arrived. Handlers get the finished message alone, while stderr
 * gets the coloured, timestamped line that FormatLine builds. The logger and the clock keep
 * process-wide state, so TearDown resets them before another test runs.
 */
#include "core/QLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Util.h"

namespace {

struct Entry {
    std::string log;
    QLogLevel level;
};

class QLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        hook = QLog::AddOnLog([this](const std::string& log, QLogLevel level) { seen.push_back({log, level}); });
    }
    void TearDown() override {
        // The handler captures this, so it has to be unregistered before the fixture object is
        // destroyed.
        QLog::RemoveOnLog(hook);
        QLog::LOG_SWITCH = true;
        QLog::SetLogFile("");
        Util::UnpinClock();
    }
    int hook = 0;
    std::vector<Entry> seen;
};

TEST_F(QLogTest, HookGetsTheBareMessageAndLevel) {
    QLog::LogWarning("a {0}", "b");
    QLog::LogError("n={0:D3}", 7);
    // With no arguments the text is not treated as a pattern, so braces in it survive.
    QLog::Log("{0} stays as written without arguments");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].log, "a b");
    EXPECT_EQ(seen[0].level, QLogLevel::Warning);
    EXPECT_EQ(seen[1].log, "n=007");
    EXPECT_EQ(seen[1].level, QLogLevel::Error);
    EXPECT_EQ(seen[2].log, "{0} stays as written without arguments");
}

TEST_F(QLogTest, SwitchOffSilencesEverything) {
    testing::internal::CaptureStderr();
    QLog::LOG_SWITCH = false;
    QLog::Log("hidden");
    QLog::LogError("hidden {0}", 1);
    QLog::LOG_SWITCH = true;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(seen.empty());
}

TEST_F(QLogTest, LineFormatPerLevel) {
    setenv("TZ", "UTC", 1);
    tzset();
    // FormatLine takes the time from Util's clock; pinning it makes the expected text constant.
    Util::PinClock(DateTime::FromLocal(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(QLog::FormatLine("hi", QLogLevel::Log), "<color=#000000>[Time: 2026-01-02-03:04:05][hi]</color>");
    EXPECT_EQ(QLog::FormatLine("w", QLogLevel::Warning), "<color=orange>[Time: 2026-01-02-03:04:05][w]</color>");
    EXPECT_EQ(QLog::FormatLine("e", QLogLevel::Error), "<color=#cc0000>[Time: 2026-01-02-03:04:05][e]</color>");
    testing::internal::CaptureStderr();
    QLog::Log("hi");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<color=#000000>[Time: 2026-01-02-03:04:05][hi]</color>\n");
}

TEST_F(QLogTest, RemovedHandlerIsNotCalled) {
    int other = 0;
    int id = QLog::AddOnLog([&](const std::string&, QLogLevel) { ++other; });
    QLog::Log("one");
    QLog::RemoveOnLog(id);
    QLog::Log("two");
    EXPECT_EQ(other, 1);
    // The fixture's own handler stays registered and receives both messages, so removal by id
    // affects one handler only.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(QLogTest, HandlersChangeSafelyFromOtherThreads) {
    QLog::LOG_SWITCH = false;  // the writes below would only fill stderr
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) QLog::RemoveOnLog(QLog::AddOnLog([](const std::string&, QLogLevel) {}));
        });
    // These calls run while the other threads add and remove handlers. With the switch off none of
    // them reaches seen, which leaves "after" as its single entry.
    for (int i = 0; i < 200; ++i) QLog::Log("x");
    for (auto& t : threads) t.join();
    QLog::LOG_SWITCH = true;
    QLog::Log("after");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(QLogTest, LogFileRotatesKeepingOneOldFile) {
    auto dir = std::filesystem::temp_directory_path() / ("qlog_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "game.log").string();
    QLog::SetLogFile(path);
    QLog::Log("first line");
    std::string big(1000, 'x');
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2200; ++i) QLog::Log(big);  // a little over two megabytes
    testing::internal::GetCapturedStderr();
    QLog::SetLogFile("");
    EXPECT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    EXPECT_LE(std::filesystem::file_size(path), QLog::LOG_FILE_LIMIT);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), QLog::LOG_FILE_LIMIT);
    // The oldest message would head the first file filled. Its absence from the top of ".1" shows
    // that a later rotation replaced that earlier file instead of numbering it ".2".
    std::ifstream old(path + ".1");
    std::string line;
    std::getline(old, line);
    EXPECT_EQ(line.find("first line"), std::string::npos);  // the oldest lines are gone
    std::filesystem::remove_all(dir);
}

}  // namespace
