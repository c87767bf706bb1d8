/*
 * Drives the audio manager through muting, music, overlapping sounds, fades, late clips and app
 * pauses. The results are read from the play history, the log lines and the state of the audio
 * sources, so silent clips are enough. The manager, the stores and the scene are shared by the
 * whole process, so SetUp and TearDown put them back around each test. Fades need frames, which a
 * test supplies by calling Step.
 */
#include "core/AudioMgr.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"

namespace {

// A second of 16-bit mono silence at 22.05 kHz.
void WriteWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const uint32_t rate = 22050, dataBytes = rate * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the lowest byte first, as WAV requires: put(22050, 4) gives 22 56 00 00 in hex.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i)));
    };
    out << "RIFF";
    // The size counts what follows these first 8 bytes: 36 bytes of headers and 44100 of samples,
    // 44136 in all.
    put(36 + dataBytes, 4);
    out << "WAVE";
    out << "fmt ";
    put(16, 4);
    // The order of the fields is fixed: format 1 for plain PCM, one channel, the rate, bytes per
    // second, bytes per frame and bits per sample.
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(dataBytes, 4);
    for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("audio_" + std::to_string(::getpid()));
        for (const char* clip : {"music/bgm_main", "music/bgm_game", "music/ui_open", "music/ui_close"})
            WriteWav(dir / (std::string(clip) + ".wav"));
        Resources::SetRoots({dir});
        ASSERT_TRUE(SettingsStore::I().Open(dir / "settings.db"));
        QStorage::I().clear();
        Audio::SetSilent(true);
        Audio::ClearHistory();
        Time::Reset();
        logId = QLog::AddOnLog([this](const std::string& line, QLogLevel) { logs.push_back(line); });
        // Replaces the loaders that LatestMusicRequestWinsOverASlowerLoad leaves behind, whose
        // lambda refers to a map local to that test.
        AudioMgr::I().SetClipLoaders({}, {});
        AudioMgr::I().Reset();
        // Drops the lines logged during set-up, so that Count sees only those of the test itself.
        logs.clear();
    }
    void TearDown() override {
        // The log callback holds this fixture's pointer, so it must be gone before the fixture is.
        QLog::RemoveOnLog(logId);
        Scene::I().Clear();
        AudioClips::DropAll();
        SettingsStore::I().Close();
        Resources::ResetRoots();
        std::filesystem::remove_all(dir);
    }

    // Real time passes (fades run on it) and behaviours update.
    void Step(float seconds, int frames) {
        // The time is split evenly: Step(0.4f, 4) runs four frames of 0.1 s, with one scene update
        // each.
        for (int i = 0; i < frames; ++i) {
            Time::BeginFrame(seconds / frames);
            Scene::I().Update();
        }
    }
    // Paths of music and one-shot starts, in the order they happened; other kinds of event are
    // left out.
    std::vector<std::string> Played() const {
        std::vector<std::string> paths;
        for (const AudioEvent& e : Audio::History())
            if (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::PlayOneShot) paths.push_back(e.path);
        return paths;
    }
    // Counts lines that contain the text, so a line with it twice counts once.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs) n += l.find(text) != std::string::npos;
        return n;
    }

    std::filesystem::path dir;
    std::vector<std::string> logs;
    int logId = 0;
    AudioMgr& audio = AudioMgr::I();
};

TEST_F(AudioMgrTest, StoredSwitchDecidesSoundAtStart) {
    struct Case {
        const char* stored;
        bool muted;
        int storedAfter;
    };
    // A null entry means that nothing is stored. Absent and negative values mean sound on and are
    // stored as -1; 0 and 1 both mean muted and stay as they are.
    const Case cases[] = {{nullptr, false, -1}, {"-1", false, -1}, {"-7", false, -1}, {"0", true, 0}, {"1", true, 1}};
    for (const Case& c : cases) {
        QStorage::I().clear();
        if (c.stored) QStorage::I().setInt(AudioMgr::AUDIO_KEY, std::stoi(c.stored));
        audio.Reset();
        EXPECT_EQ(audio.isMuted(), c.muted) << (c.stored ? c.stored : "absent");
        // The fallback of 99 matches no case, so a Reset that stored nothing would show up.
        EXPECT_EQ(QStorage::I().getInt(AudioMgr::AUDIO_KEY, 99), c.storedAfter);
    }
}

TEST_F(AudioMgrTest, MutingTwiceStoresAndLogsOnce) {
    audio.setMuted(true);
    audio.setMuted(true);
    EXPECT_EQ(Count("设置静音~"), 1);
    EXPECT_EQ(QStorage::I().getInt(AudioMgr::AUDIO_KEY, 0), 1);
    audio.setMuted(false);
    EXPECT_EQ(Count("开启声音~"), 1);
    EXPECT_EQ(QStorage::I().getInt(AudioMgr::AUDIO_KEY, 0), -1);
}

TEST_F(AudioMgrTest, MutedPlaysNothingAndUnmutingDoesNotStartMusic) {
    audio.setMuted(true);
    audio.PlayBGM("music/bgm_main");
    audio.PlaySound("music/ui_open");
    EXPECT_TRUE(Played().empty());
    // A request made while muted creates no music control at all, so bgmCtrl can be null. The
    // request is not remembered either: music starts only when asked for again after unmuting.
    EXPECT_EQ(audio.bgmCtrl(), nullptr);
    audio.setMuted(false);
    EXPECT_TRUE(Played().empty());
    audio.PlayBGM("music/bgm_main");
    EXPECT_EQ(Played(), std::vector<std::string>{"music/bgm_main"});
    EXPECT_TRUE(audio.bgmCtrl()->source()->isPlaying());
}

TEST_F(AudioMgrTest, MutingKeepsMusicRunningSilently) {
    audio.PlayBGM("music/bgm_main");
    audio.setMuted(true);
    AudioSource* music = audio.bgmCtrl()->source();
    // Unlike a request made while muted, music already running keeps playing with its source
    // muted, so unmuting lets it be heard again without a new start.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    audio.setMuted(false);
    EXPECT_FALSE(music->mute());
}

TEST_F(AudioMgrTest, MusicLoopsAndSoundsOverlapOnTheirOwnChannel) {
    audio.PlayBGM("music/bgm_main");
    audio.PlaySound("music/ui_open");
    audio.PlaySound("music/ui_close");
    audio.PlaySound("music/missing");
    const auto history = Audio::History();
    // Four requests but three events: the missing clip leaves no trace. The check is fatal because
    // the entries are indexed below.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].kind, AudioEventKind::Play);
    EXPECT_TRUE(history[0].loop);
    EXPECT_EQ(history[1].kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(history[2].path, "music/ui_close");
    // Music has a source of its own, while both sounds share another one, where the second does
    // not replace the first.
    EXPECT_NE(history[0].source, history[1].source);
    EXPECT_EQ(history[1].source, history[2].source);
}

TEST_F(AudioMgrTest, FadingPauseTakesHalfASecondWhateverTheDuration) {
    // One duration below and one above the fixed half second. After 0.4 s a fifth of the volume is
    // left, 0.2; the further 0.11 s passes the end, and only then is the source paused.
    for (float duration : {0.1f, 3.0f}) {
        audio.PlayBGM("music/bgm_main");
        AudioControl* ctrl = audio.bgmCtrl();
        audio.PauseBGM(duration);
        Step(0.4f, 4);
        EXPECT_FALSE(ctrl->source()->isPaused()) << duration;
        EXPECT_NEAR(ctrl->source()->volume(), 0.2f, 0.02f);
        Step(0.11f, 1);
        EXPECT_TRUE(ctrl->source()->isPaused()) << duration;
        audio.ResumeBGM();
    }
}

TEST_F(AudioMgrTest, FadeRunsWhileTheGameIsPaused) {
    audio.PlayBGM("music/bgm_main");
    // Scaled time stands still, so the fade can finish only if it runs on real time.
    Time::SetTimeScale(0);
    audio.PauseAll(1);
    Step(0.6f, 6);
    EXPECT_TRUE(audio.bgmCtrl()->source()->isPaused());
    Time::SetTimeScale(1);
}

TEST_F(AudioMgrTest, ResumeDuringFadeCancelsItAndRestoresVolume) {
    audio.bgmVolume = 0.8f;
    audio.PlayBGM("music/bgm_main");
    AudioControl* ctrl = audio.bgmCtrl();
    audio.PauseBGM(1);
    // Stops halfway through the half-second fade. The 0.5 s after the resume would be more than
    // enough for a surviving fade to end in a pause.
    Step(0.25f, 5);
    audio.ResumeBGM();
    Step(0.5f, 5);
    EXPECT_FALSE(ctrl->fading());
    EXPECT_FALSE(ctrl->source()->isPaused());
    // A volume other than 1 shows that the configured level is restored, not full volume.
    EXPECT_FLOAT_EQ(ctrl->source()->volume(), 0.8f);
    EXPECT_TRUE(ctrl->source()->isPlaying());
}

TEST_F(AudioMgrTest, LatestMusicRequestWinsOverASlowerLoad) {
    std::map<std::string, std::function<void(AudioClipPtr)>> pending;
    // The loader only keeps the callbacks, so the test decides when each clip arrives. Here the
    // newer request is answered first and the older one, answered last, must not take over.
    audio.SetClipLoaders(
        {}, [&](const std::string& path, std::function<void(AudioClipPtr)> done) { pending[path] = std::move(done); });
    audio.PlayBGM("music/bgm_main");
    audio.PlayBGM("music/bgm_game");
    pending["music/bgm_game"](AudioClips::Load("music/bgm_game"));
    pending["music/bgm_main"](AudioClips::Load("music/bgm_main"));
    EXPECT_EQ(Played(), std::vector<std::string>{"music/bgm_game"});

    audio.PlayBGM("music/bgm_main");
    audio.StopBGM(0);  // stopped before its clip arrived
    pending["music/bgm_main"](AudioClips::Load("music/bgm_main"));
    // Still the single start from before: the clip that came after the stop was dropped.
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioMgrTest, AppPauseEventsAndFocusLossReachBothChannels) {
    audio.PlayBGM("music/bgm_main");
    audio.PlaySound("music/ui_open");
    auto paused = [&] { return audio.bgmCtrl()->source()->isPaused() && audio.audioEffect()->isPaused(); };
    // Not simply the opposite of paused: with just one channel paused, both are false.
    auto running = [&] { return !audio.bgmCtrl()->source()->isPaused() && !audio.audioEffect()->isPaused(); };
    QEventMgr::I().dispatchEvent("OnAppPause");
    // Update runs after each dispatch and before the check; the focus calls below are checked with
    // neither an Update nor a Step.
    QEventMgr::I().Update();
    EXPECT_TRUE(paused());
    QEventMgr::I().dispatchEvent("OnAppResume");
    QEventMgr::I().Update();
    EXPECT_TRUE(running());
    App::NotifyBackground(true);  // focus lost: at once, no fade
    EXPECT_TRUE(paused());
    App::NotifyBackground(false);
    EXPECT_TRUE(running());
}

}  // namespace
