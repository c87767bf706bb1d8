/*
 * Checks the text format of run replays and session tapes by writing files to the temporary folder
 * and reading them back through the real readers. One test sends a filled replay through Write and
 * Read and compares the fields; the others hand-write text, so they can hold damage that Write
 * would not be asked to produce. Frames are compared after unrolling, because the file folds equal
 * quiet frames into one counted line.
 */
#include "replay/RunReplay.h"
#include "replay/SessionTape.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path TempFile(const std::string& name) {
    // The process id keeps test processes running at the same time off each other's files.
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".txt");
}

// The temporary stream closes at the end of the statement, so the text is on disk before a reader
// opens it; opening also truncates what an earlier case left.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Steps through the frames as playback does and sets each copy's count to 1, so a line read as "3
// quiet frames" compares equal to three separate ones.
std::vector<TapeFrame> Unrolled(const std::vector<TapeFrame>& frames) {
    std::vector<TapeFrame> out;
    TapeReader reader(frames);
    for (const TapeFrame* f = reader.Next(); f; f = reader.Next()) {
        out.push_back(*f);
        out.back().count = 1;
    }
    return out;
}

const std::string kHead =
    "megastompers-replay 1\nseed 7\nclock 2026-01-01T10:00:00.0000000+00:00\nlayout reset\n"
    "start 2 9\nrecord \"{}\"\n";

}  // namespace

// Quiet frames of one step shrink to one line; a frame with input, odd steps and keys come back
// to the bit.
TEST(TapeFileTest, ARunReplayReadsBackAsWritten) {
    RunReplay replay;
    // Above 2147483647, so reading it as a signed 32-bit number would not bring it back.
    replay.seed = 4000000000u;
    replay.clock = "2026-03-04T05:06:07.1234560+01:00";
    replay.layoutAfterRun = false;
    replay.requestFrame = 4;
    replay.runSeed = 17;
    // In this raw string \n is a backslash and an n, not a line break; the quotes and backslashes
    // must survive the file's own quoting.
    replay.record = R"({"gold":5,"name":"a \"quoted\"\nname"})";
    replay.settings = {{"megastompers_control", "1"}};
    const float odd = 0.0337f;
    TapeFrame quiet{.seconds = 1.0f / 30};
    TapeFrame tap{.seconds = odd, .touches = {{0, TouchPhase::Began, 0.25f, 0.5f}}, .keys = {{Key::F12, true}}};
    TapeFrame up{.seconds = odd, .touches = {{0, TouchPhase::Ended, 0.25f, 0.5f}}};
    // The first three fold into "f 0.033333335 3"; the last quiet frame stands apart because input
    // comes between.
    replay.frames = {quiet, quiet, quiet, tap, up, quiet};
    replay.result = R"({"run":1,"city":2001,"coin":40})";
    const auto file = TempFile("replay-roundtrip");
    ASSERT_TRUE(replay.Write(file));

    std::string text, error;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) text += line + "\n";
    EXPECT_NE(text.find("f 0.033333335 3\n"), std::string::npos) << text;

    const auto back = RunReplay::Read(file, error);
    // Removed before the assertion, which would otherwise leave the file behind on failure.
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, replay.seed);
    EXPECT_EQ(back->clock, replay.clock);
    EXPECT_EQ(back->layoutAfterRun, replay.layoutAfterRun);
    EXPECT_EQ(back->requestFrame, replay.requestFrame);
    EXPECT_EQ(back->runSeed, replay.runSeed);
    EXPECT_EQ(back->record, replay.record);
    EXPECT_EQ(back->settings, replay.settings);
    EXPECT_EQ(back->result, replay.result);
    EXPECT_EQ(Unrolled(back->frames), replay.frames);
}

// A damaged or cut file is refused with the line and what is wrong with it, never half played.
TEST(TapeFileTest, DamagedFilesAreRefusedWithTheirLine) {
    const std::string frames = "f 0.033333335 10\n";
    const std::string result = "result {\"run\":1,\"city\":2001}\n";
    struct Case {
        std::string text, error;
    };
    // Each expected text is only a part of the message; faults of the whole file, such as a
    // missing result, are listed without a line number.
    const std::vector<Case> cases = {
        {"", "empty file"},
        {"megastompers-session 1\n", ":1: not a megastompers-replay file"},
        {"megastompers-replay 2\n", ":1: format 2; this build reads 1"},
        {kHead + frames, "no result line"},
        {kHead + result, "no frame line"},
        {"megastompers-replay 1\nseed x\n", ":2: seed takes a whole number"},
        {"megastompers-replay 1\nclock yesterday\n", ":2: clock takes an ISO 8601"},
        {kHead + "start -1 2\n", ":7: start takes the start request's frame"},
        {kHead + "t 0.03 down 0 1.5 0.5\n", ":7: a touch is PHASE FINGER X Y"},
        {kHead + "t 0.03 press 9999\n", ":7: 'press' needs a key number"},
        {kHead + "f -1 3\n", ":7: a frame's time step"},
        {kHead + "f 0.03 0\n", ":7: a stretch of frames needs one count"},
        {kHead + "f 0.03 99999999999999\n", ":7: a stretch of frames needs one count"},
        {kHead + "setting [\"a\"]\n", ":7: setting takes a JSON list"},
        {kHead + frames + "result [1]\n", ":8: result takes the run's JSON line"},
        {kHead + "bogus 1\n", ":7: unknown line 'bogus'"},
    };
    const auto file = TempFile("replay-damaged");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(file, c.text);
        std::string error;
        EXPECT_FALSE(RunReplay::Read(file, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::filesystem::remove(file);
    std::string error;
    // The file was just removed, so this read covers a path that does not exist.
    EXPECT_FALSE(RunReplay::Read(file, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A session file needs its window; its frames read as a run's do.
TEST(TapeFileTest, ASessionNeedsItsWindow) {
    const std::string head = "megastompers-session 1\nseed 1\nclock 2026-01-01T10:00:00\nt 0.05 down 1 0.5 0.79\n";
    const auto file = TempFile("session-window");
    WriteText(file, head);
    std::string error;
    EXPECT_FALSE(SessionTape::Read(file, error));
    EXPECT_NE(error.find("no window line"), std::string::npos) << error;

    // The window line follows a frame here, so it is accepted after the frames too.
    WriteText(file, head + "window 540 960\n");
    const auto tape = SessionTape::Read(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->width, 540);
    EXPECT_EQ(tape->height, 960);
    // Stops the test before an empty list would be indexed below.
    ASSERT_EQ(tape->frames.size(), 1u);
    EXPECT_EQ(tape->frames[0].touches[0].finger, 1);
}
