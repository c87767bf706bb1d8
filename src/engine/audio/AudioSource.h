#pragma once
// A sound source on a scene object: one clip on its own channel (music, loops) plus one-shots
// that overlap it and each other. Volume and mute apply to everything the source is playing.
#include <cstdint>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

class AudioSource : public Cloneable<AudioSource, Component> {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    void OnDestroy() override;

    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();   // the clip from its start, stopping what the source's own channel played
    void Pause();  // everything the source plays
    void UnPause();
    void Stop();  // the clip and every one-shot still sounding
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    bool isPlaying() const;  // the clip is sounding (not paused, not over)
    bool isPaused() const { return paused_; }

    uint64_t id() const { return id_; }

private:
    static constexpr int kMaxOneShots = 8;
    float EffectiveVolume(float scale = 1) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    template <class F>
    void ForOwnChannels(F&& f) const;

    uint64_t id_;
    float volume_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    int channel_ = -1;
    double playingUntil_ = -1;  // silent runs: unscaled time the clip ends (infinity when looping)
    int oneShots_[kMaxOneShots];
    float oneShotScales_[kMaxOneShots] = {};
    int nextOneShot_ = 0;
};
