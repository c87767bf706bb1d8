#pragma once
// The sound device: SDL2_mixer channels when the game has a window, silence otherwise. Whatever
// the mode, every play, pause, resume and stop is written to a short history, so a headless run
// (and its tests) can see what would have been heard.
#include <cstdint>
#include <string>
#include <vector>

enum class AudioEventKind { Play, PlayOneShot, Pause, Resume, Stop };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string path;     // clip path; empty for pause/resume/stop of a whole source
    uint64_t source = 0;  // the AudioSource that did it (0: the device itself)
    float volume = 1;
    bool loop = false;
};

class Audio {
public:
    // Unless set: a real device once SDL video is up (a window), silent until then. Switching
    // closes the device and drops loaded clips.
    static void SetSilent(bool silent);
    static bool silent();

    // Every channel at once, e.g. while the app is in the background.
    static void PauseAll();
    static void ResumeAll();

    static std::vector<AudioEvent> History();  // oldest first, the last kHistorySize events
    static void ClearHistory();
    static constexpr size_t kHistorySize = 256;

    // ---- For AudioSource and AudioClips ----
    static void EnsureOpen();
    static int channelCount();
    static void Record(AudioEventKind kind, const std::string& path, uint64_t source, float volume, bool loop);
    // Plays on a free channel and notes its owner; -1 when silent or no channel is free.
    static int PlayChannel(const class AudioClip& clip, bool loop, float volume, uint64_t owner);
    static bool OwnsChannel(int channel, uint64_t owner);
    // Volume 0..1 of a playing channel; the final mix's limiter restores the headroom taken here.
    static void SetChannelVolume(int channel, float volume);
    static uint64_t NewSourceId();
};
