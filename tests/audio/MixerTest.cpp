// The mixer path on SDL's dummy driver: channels are really allocated, paused and halted.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

// Writes a mono 16-bit PCM WAV at 44100 Hz, so a sample is 2 bytes: 88200 samples make 176400 data
// bytes, or two seconds.
void WriteTone(const std::filesystem::path& file, uint32_t samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Low byte first, whatever the host's byte order, because RIFF is little-endian: put(44100, 4)
    // writes 44 AC 00 00 in hex.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
    };
    out << "RIFF";
    // This size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data
    // header give the 36.
    put(36 + samples * 2, 4);
    out << "WAVE";
    out << "fmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(samples * 2, 4);
    // A square wave whose sign flips after 50 samples, starting low. Only the two low bytes of
    // uint32_t(-8000) are written, which is -8000 as a 16-bit number.
    for (uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 8000 : uint32_t(-8000), 2);
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when it opens audio, so it has to be set before
        // SetSilent(false).
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("mixer_" + std::to_string(::getpid()));
        WriteTone(dir / "music/tone.wav", 44100 * 2);
        Resources::SetRoots({dir});
        Audio::SetSilent(false);
        // A skip here also skips the test body, but TearDown still runs.
        if (Audio::silent()) GTEST_SKIP() << "no mixer on this machine";
        // The mixer stamps a pause with SDL's tick count, and a stamp of 0 reads as "not paused".
        SDL_Delay(5);
    }
    void TearDown() override {
        Scene::I().Clear();
        Audio::SetSilent(true);
        Resources::ResetRoots();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(Mixer, SourceOwnsItsChannelsThroughPauseAndStop) {
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    auto* effects = GameObject::Create("effects")->AddComponent<AudioSource>();
    AudioClipPtr tone = AudioClips::Load("music/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length(), 2.0f, 0.01f);
    music->clip = tone;
    music->loop = true;
    music->Play();
    effects->PlayOneShot(tone);
    effects->PlayOneShot(tone);
    EXPECT_TRUE(music->isPlaying());
    // One looping channel and two one-shots. Mix_Playing counts paused channels too, so only Stop
    // lowers this number.
    EXPECT_EQ(Mix_Playing(-1), 3);
    effects->Pause();
    EXPECT_TRUE(music->isPlaying());  // pausing one source leaves the other alone
    EXPECT_EQ(Mix_Paused(-1), 2);
    effects->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    music->SetVolume(0.5f);
    music->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
