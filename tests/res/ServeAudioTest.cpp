/*
 * Checks that, after ServeAudio, the audio manager takes its sound sources from the template pool
 * and its clips from the resource cache. The fixture supplies a generated WAV file, an Audio
 * Source template and a settings store, with audio output silenced. Each test calls ServeAudio,
 * resets the audio manager and then plays.
 */
#include <gtest/gtest.h>

#include "ResFixture.h"
#include "core/AudioMgr.h"
#include "engine/SettingsStore.h"
#include "engine/audio/Audio.h"

namespace {

// A tenth of a second of 16-bit mono silence.
std::string Wav() {
    // A tenth of a second at 2 bytes per sample is rate * 2 / 10, hence rate / 5: 4410 bytes.
    const uint32_t rate = 22050, bytes = rate / 5;
    std::string out;
    // Appends the n lowest bytes of v, lowest first, as WAV requires: put(16, 4) gives 16, 0, 0,
    // 0.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(char(v >> (8 * i)));
    };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put(36 + bytes, 4);
    out += "WAVE";
    out += "fmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(bytes, 4);
    out.append(bytes, '\0');
    return out;
}

class ServeAudio : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        ASSERT_TRUE(SettingsStore::I().Open(base / "data" / "settings.db"));
        Audio::SetSilent(true);
        WriteAsset("music/bgm_main.wav", Wav());
        WriteAsset("prefabs/Audio Source.json",
                   std::string(R"({"name": "Audio Source", "components": [{"type": "AudioSource"}]})"));
    }
    void TearDown() override {
        AudioMgr::I().SetSourceFactory({});
        AudioMgr::I().SetClipLoaders({}, {});
        AudioMgr::I().Reset();
        AudioClips::DropAll();
        // The database file lies inside the folder that the base TearDown deletes, so the store is
        // closed before that.
        SettingsStore::I().Close();
        ResFixture::TearDown();
    }
};

TEST_F(ServeAudio, ChannelsComeFromTheTemplatePoolAndClipsFromTheCache) {
    res.ServeAudio();
    AudioMgr::I().Reset();
    AudioMgr::I().PlayBGM("music/bgm_main");
    Frames(4);  // the music clip arrives through an asynchronous load
    AudioControl* music = AudioMgr::I().bgmCtrl();
    ASSERT_NE(music, nullptr);
    // The pool marker shows that the channel was copied from the template and not built directly.
    EXPECT_NE(music->gameObject()->GetComponent<QPoolable>(), nullptr);
    EXPECT_TRUE(music->source()->isPlaying());
    EXPECT_TRUE(res.IsCached("music/bgm_main"));
}

TEST_F(ServeAudio, MissingSourceTemplateIsCaughtAndNothingPlays) {
    std::filesystem::remove(base / "assets/prefabs/Audio Source.json");
    res.ServeAudio();
    AudioMgr::I().Reset();
    AudioMgr::I().PlayBGM("music/bgm_main");
    AudioMgr::I().PlaySound("music/bgm_main");
    EXPECT_EQ(AudioMgr::I().bgmCtrl(), nullptr);
    EXPECT_EQ(Count("__not_found_prefab:Prefabs/Audio Source"), 2);
}

}  // namespace
