#pragma once
// Background music on one looping channel, sound effects as one-shots on a second, a mute switch
// kept across launches, and pause/resume of both when the app goes away and comes back.
//
// The two channels are sound-source objects under the manager's scene object. By default they
// are plain objects with an AudioSource and clips come straight from the built-in resources; the
// resource manager routes both through its template pool and caches (SetSourceFactory,
// SetClipLoader), which this layer cannot reach by itself.
#include <cstdint>
#include <functional>
#include <string>

#include "core/QSingleton.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// The music channel: plays a clip on its object's AudioSource and fades before pausing or stopping.
class AudioControl : public Cloneable<AudioControl, Behaviour> {
public:
    static constexpr float FADE_OUT_TIME = 0.5f;  // every fading pause or stop takes this long

    AudioControl() { SetLane(Lane::Audio); }

    void Awake() override;
    void Update() override;

    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Muted() const { return muted; }
    void SetMuted(bool value);

    // Fades the source's volume from where it is to `end` on real time (it runs on while the game
    // is paused); a running fade is killed first.
    void TweenVolume(float end, float duration, std::function<void()> onComplete);
    void Play(const std::string& audioPath, bool isLoop);
    // Plays once the clip is delivered, unless another Play/PlayAsync/Stop came in meanwhile.
    void PlayAsync(const std::string& audioPath, bool isLoop);
    void Pause(float duration);  // <= 0 at once, otherwise after a FADE_OUT_TIME fade
    void Resume();
    void Stop(float duration);

    AudioSource* source() const { return audioSource; }
    bool fading() const { return dampingTween.running; }

private:
    struct Fade {
        bool running = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        std::function<void()> onComplete;
        // What the source does once faded out. Held as a member pointer, not a callback that
        // captures `this`: a cloned control copies its fade and must act on its own source.
        void (AudioSource::*thenSource)() = nullptr;
    };
    void StartClip(const AudioClipPtr& clip, bool isLoop);
    void FadeOutThen(void (AudioSource::*finish)());

    AudioSource* audioSource = nullptr;
    Fade dampingTween;
    float volume = 1;
    bool muted = false;
    uint64_t latestRequest = 0;  // only the newest music request may start playing
};

class AudioMgr : public QSingleton<AudioMgr> {
public:
    static constexpr const char* AUDIO_KEY = "local_audio";  // -1: sound on; 0 or more: muted
    static constexpr const char* AUDIO_SOURCE_PATH = "Prefabs/Audio Source";

    // Makes a sound-source object (nullptr when it cannot).
    using SourceFactory = std::function<GameObject*()>;
    // The clip at a path now, and the clip delivered now or in a later frame (none when absent).
    using ClipLoader = std::function<AudioClipPtr(const std::string& path)>;
    using ClipLoaderAsync = std::function<void(const std::string& path, std::function<void(AudioClipPtr)> done)>;
    void SetSourceFactory(SourceFactory factory) { _sourceFactory = std::move(factory); }
    void SetClipLoaders(ClipLoader load, ClipLoaderAsync loadAsync);
    AudioClipPtr LoadClip(const std::string& path) const { return _clipLoader(path); }
    void LoadClipAsync(const std::string& path, std::function<void(AudioClipPtr)> done) const {
        _clipLoaderAsync(path, std::move(done));
    }

    float bgmVolume = 1;
    float soundVolume = 1;

    bool isMuted() const { return muted; }
    void setMuted(bool value);

    void PlayBGM(const std::string& bgmPath, bool isLoop = true);
    void PauseBGM(float duration);
    void ResumeBGM();
    void StopBGM(float duration);
    void PlaySound(const std::string& audioPath, bool isLoop = false);
    void PauseSound(float duration = 0);
    void ResumeSound();
    void StopSound(float duration = 0);
    void PauseAll(float duration);
    void ResumeAll();

    AudioControl* bgmCtrl() const;     // nullptr until the first music
    AudioSource* audioEffect() const;  // nullptr until the first sound

    // Back to a fresh start: forget the channels and read the switch again (tests, app restart).
    void Reset();

protected:
    void Init() override;

private:
    GameObject* Root();
    GameObject* NewChannel();
    void ReadMuteSwitch();
    void OnAppPause();

    bool muted = false;
    GameObjectRef _root;
    GameObjectRef _bgmObj;
    GameObjectRef _effectObj;
    SourceFactory _sourceFactory;
    ClipLoader _clipLoader;
    ClipLoaderAsync _clipLoaderAsync;
};
