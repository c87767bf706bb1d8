/*
 * Plays a clip and its one-shots on mixer channels obtained from Audio and tagged with the
 * source's id. A stored channel number may have passed to another source by now, so each use
 * checks Audio::OwnsChannel first. In a silent run this code makes no mixer calls and judges by
 * the clock whether the clip is playing, but it records the same kinds of events.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <limits>

#include "engine/Time.h"
#include "engine/audio/Audio.h"

// -1 marks a slot without a channel. The array has no initialiser in the class, so both
// constructors must fill it.
AudioSource::AudioSource() : id_(Audio::NewSourceId()) { std::fill(std::begin(oneShots_), std::end(oneShots_), -1); }

// A copy (a cloned template) is a new source: same settings, nothing playing.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip(other.clip),
      loop(other.loop),
      id_(Audio::NewSourceId()),
      volume_(other.volume_),
      mute_(other.mute_) {
    std::fill(std::begin(oneShots_), std::end(oneShots_), -1);
}

AudioSource::~AudioSource() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

template <class F>
void AudioSource::ForOwnChannels(F&& f) const {
    // The clip has no scale of its own; a one-shot's scale is passed along so that ApplyVolume can
    // work out its volume again.
    if (Audio::OwnsChannel(channel_, id_)) f(channel_, 1.0f);
    for (int i = 0; i < kMaxOneShots; ++i)
        if (Audio::OwnsChannel(oneShots_[i], id_)) f(oneShots_[i], oneShotScales_[i]);
}

void AudioSource::ApplyVolume() {
    if (Audio::silent()) return;
    ForOwnChannels([this](int ch, float scale) { Audio::SetChannelVolume(ch, EffectiveVolume(scale)); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    // Only the clip's channel is halted; one-shots are left alone.
    if (Audio::OwnsChannel(channel_, id_) && !Audio::silent()) Mix_HaltChannel(channel_);
    channel_ = -1;
    paused_ = false;
    if (!clip) return;
    Audio::Record(AudioEventKind::Play, clip->path(), id_, EffectiveVolume(), loop);
    channel_ = Audio::PlayChannel(*clip, loop, EffectiveVolume(), id_);
    // Used in silent runs: a 2-second clip started at 10 counts as playing until 12, and a looping
    // one until it is stopped.
    playingUntil_ = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTimeAsDouble() + clip->length();
}

// Pauses the clip and the one-shots alike (the effect channel has only one-shots).
void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (!Audio::silent()) ForOwnChannels([](int ch, float) { Mix_Pause(ch); });
    Audio::Record(AudioEventKind::Pause, "", id_, EffectiveVolume(), loop);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!Audio::silent()) ForOwnChannels([](int ch, float) { Mix_Resume(ch); });
    Audio::Record(AudioEventKind::Resume, "", id_, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    // Read before the state is reset below. A second Stop, as when the destructor follows
    // OnDestroy, finds nothing sounding and records nothing.
    const bool wasSounding = isPlaying() || paused_;
    if (!Audio::silent()) ForOwnChannels([](int ch, float) { Mix_HaltChannel(ch); });
    channel_ = -1;
    std::fill(std::begin(oneShots_), std::end(oneShots_), -1);
    paused_ = false;
    playingUntil_ = -1;
    if (wasSounding) Audio::Record(AudioEventKind::Stop, "", id_, EffectiveVolume(), loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    Audio::Record(AudioEventKind::PlayOneShot, oneShot->path(), id_, EffectiveVolume(volumeScale), false);
    const int channel = Audio::PlayChannel(*oneShot, false, EffectiveVolume(volumeScale), id_);
    // Without a channel there is nothing to track, so no slot is used up; the event above stays
    // recorded.
    if (channel < 0) return;
    oneShots_[nextOneShot_] = channel;
    oneShotScales_[nextOneShot_] = volumeScale;
    // The slots form a ring: after slot 7 comes slot 0 again.
    nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (Audio::silent()) return Time::unscaledTimeAsDouble() < playingUntil_;
    // Mix_Playing also counts paused channels, hence the extra test.
    return Audio::OwnsChannel(channel_, id_) && Mix_Playing(channel_) && !Mix_Paused(channel_);
}
