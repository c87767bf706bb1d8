// The game in a window plays a run and its reward while SDL's disk driver records the final mix:
// however many effects pile up on the music, no sample reaches full scale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// START, a tap on the background to run, steering taps left and right, COLLECT on the reward and
// the new-city pop-up's button (see bench/startup.sh).
std::string SessionTaps(int runs) {
    std::string taps = " --tap 45:0.5,0.79";
    for (int r = 0; r < runs; ++r) {
        const int c = 200 + r * 1600;
        taps += " --tap " + std::to_string(c) + ":0.5,0.45";
        for (int k = 1; k <= 9; ++k)
            taps += " --tap " + std::to_string(c + k * 110) + (k % 2 ? ":0.8,0.5" : ":0.2,0.5");
        taps += " --tap " + std::to_string(c + 1450) + ":0.5,0.79 --tap " + std::to_string(c + 1530) + ":0.5,0.70";
    }
    return taps;
}

std::vector<int16_t> ReadSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples(fs::exists(file) ? fs::file_size(file) / 2 : 0);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    return samples;
}

TEST(MixCaptureInAWindow, BusyRunsNeverClip) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path game = fs::path(MEGA_BINARY_DIR) / "megastompers";
    if (!fs::exists(game)) GTEST_SKIP() << "no game binary";
    const fs::path dir = fs::path(MEGA_BINARY_DIR) / "test-data" / ("mix-capture-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path raw = dir / "mix.raw";
    // --fast plays the frames faster than the sound drains, which piles the effects up further.
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' '" + game.string() +
                            "' --fast --frames 1800" + SessionTaps(1) + " --data-dir '" + (dir / "data").string() +
                            "' > '" + (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");

    const std::vector<int16_t> samples = ReadSamples(raw);
    ASSERT_GT(samples.size(), size_t(44100 * 2)) << "less than a second of sound was captured";
    int peak = 0;
    size_t fullScale = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(int(s)));
        fullScale += s >= 32767 || s <= -32767;
    }
    const double peakDbfs = 20 * std::log10(std::max(peak, 1) / 32768.0);
    std::cout << "captured " << samples.size() / 2 / 44100.0 << " s, peak " << peakDbfs << " dBFS\n";
    EXPECT_GT(peakDbfs, -20.0) << "the run was nearly silent: nothing was tested";
    EXPECT_LT(peakDbfs, -1.0);
    EXPECT_EQ(fullScale, 0u);
    fs::remove_all(dir);
}

}  // namespace
