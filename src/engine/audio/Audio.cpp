/*
 * Holds the process-wide sound device and settles on first use whether it is SDL_mixer or silence.
 * PlayChannel, PauseAll and ResumeAll ask silent() first, which runs EnsureOpen, so the mode is
 * decided before the mixer is touched. Each channel remembers the source that last started on it,
 * which tells a source whether the channel is still its own. The mixed output passes through a
 * limiter on the audio thread.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>

#include "engine/EngineLog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr float kCeiling = 0.84f;  // -1.5 dBFS
constexpr float kReleaseSeconds = 0.25f;

struct Device {
    // Undecided means the next EnsureOpen chooses; SetSilent goes back to it to force a new
    // choice.
    enum class Mode { Undecided, Silent, Mixer } mode = Mode::Undecided;
    bool wantSilent = false;
    bool silentChosen = false;
    bool mixerFailed = false;  // no sound device: do not try again every call
    uint64_t owners[kChannels] = {};
    // Starts at 1 because 0 stands for the device itself in the history and for no owner in
    // owners.
    uint64_t nextSourceId = 1;
    std::deque<AudioEvent> history;
};

Device& Dev() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* device = new Device;
    return *device;
}

struct MixLimiter {
    Limiter limiter{kRate, kCeiling, kReleaseSeconds};
    int channels = 2;
};

// Runs on the audio thread after the channels are mixed.
void LimitMix(void* user, Uint8* stream, int bytes) {
    auto* mix = static_cast<MixLimiter*>(user);
    // Process takes frames, not bytes: 4096 bytes are 2048 samples, or 1024 stereo frames.
    mix->limiter.Process(reinterpret_cast<int16_t*>(stream), bytes / int(sizeof(int16_t)) / mix->channels,
                         mix->channels);
}

void StartLimiter() {
    static auto* mix = new MixLimiter;  // the audio thread may still hold it while the program exits
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // LimitMix reads the stream as native 16-bit samples, so any other format must not reach it.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) {
        EngineLog::Warning("audio: the mixer gave no 16-bit output, playing without a limiter");
        return;
    }
    Mix_SetPostMix(nullptr, nullptr);  // a reopened mixer may still call the last one
    *mix = MixLimiter{Limiter(frequency, kCeiling, kReleaseSeconds), channels};
    // Registered last, because the audio thread may call LimitMix at once and needs the finished
    // state.
    Mix_SetPostMix(LimitMix, mix);
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        EngineLog::Warning(std::string("audio: mixer did not open (") + Mix_GetError() + "), playing silently");
        // Balances the SDL_InitSubSystem above, since SDL counts these calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Has to follow Mix_OpenAudio: the real rate and channel count can be queried only from an
    // open device.
    StartLimiter();
    return true;
}

void CloseMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void Audio::EnsureOpen() {
    Device& d = Dev();
    // Chosen silent only for want of a window, and the window has come since: open the mixer now.
    if (d.mode == Device::Mode::Silent && !d.silentChosen && !d.mixerFailed && SDL_WasInit(SDL_INIT_VIDEO)) {
        AudioClips::DropAll();
        d.mode = Device::Mode::Undecided;
    }
    if (d.mode != Device::Mode::Undecided) return;
    // An explicit SetSilent wins; otherwise the lack of SDL video means silence.
    const bool silent = d.silentChosen ? d.wantSilent : SDL_WasInit(SDL_INIT_VIDEO) == 0;
    const bool mixer = !silent && OpenMixer();
    // Set only after a real attempt. It stops the check above from retrying on every call, while
    // SetSilent(false) still tries again.
    d.mixerFailed = !silent && !mixer;
    d.mode = mixer ? Device::Mode::Mixer : Device::Mode::Silent;
}

void Audio::SetSilent(bool silent) {
    Device& d = Dev();
    d.silentChosen = true;
    d.wantSilent = silent;
    // Nothing is open yet, so storing the choice is enough; the first EnsureOpen applies it.
    if (d.mode == Device::Mode::Undecided) return;
    const bool isSilent = d.mode == Device::Mode::Silent;
    if (isSilent == silent) return;
    // Clips go while the mixer is still open, because SDL_mixer chunks should be freed before
    // Mix_CloseAudio.
    AudioClips::DropAll();
    if (d.mode == Device::Mode::Mixer) CloseMixer();
    d.mode = Device::Mode::Undecided;
    // Channel numbers are reused by the next device, so an old owner must not match a new sound.
    std::fill(std::begin(d.owners), std::end(d.owners), 0);
    EnsureOpen();
}

bool Audio::silent() {
    EnsureOpen();
    return Dev().mode != Device::Mode::Mixer;
}

void Audio::PauseAll() {
    if (!silent()) Mix_Pause(-1);
    // Recorded in silent mode too, with source 0 for the device itself.
    Record(AudioEventKind::Pause, "", 0, 0, false);
}

void Audio::ResumeAll() {
    if (!silent()) Mix_Resume(-1);
    Record(AudioEventKind::Resume, "", 0, 0, false);
}

std::vector<AudioEvent> Audio::History() {
    const auto& h = Dev().history;
    return {h.begin(), h.end()};
}

void Audio::ClearHistory() { Dev().history.clear(); }

int Audio::channelCount() { return kChannels; }

void Audio::Record(AudioEventKind kind, const std::string& path, uint64_t source, float volume, bool loop) {
    auto& h = Dev().history;
    // Keeps the history bounded: the 257th event pushes out the first.
    if (h.size() == kHistorySize) h.pop_front();
    h.push_back({kind, path, source, volume, loop});
}

int Audio::PlayChannel(const AudioClip& clip, bool loop, float volume, uint64_t owner) {
    if (silent() || !clip.chunk()) return -1;
    // The first -1 picks any free channel; the loop count is -1 for endless and 0 for playing
    // once.
    const int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    // Mix_PlayChannel returns -1 when every channel is busy. The upper bound protects the index
    // into owners.
    if (channel < 0 || channel >= kChannels) return -1;
    SetChannelVolume(channel, volume);
    Dev().owners[channel] = owner;
    return channel;
}

// Tells who started last on the channel, not whether it still sounds: the id stays after the clip
// ends, until another play takes the channel or SetSilent switches the device.
bool Audio::OwnsChannel(int channel, uint64_t owner) {
    return channel >= 0 && channel < kChannels && Dev().owners[channel] == owner;
}

void Audio::SetChannelVolume(int channel, float volume) {
    // Adding 0.5 before the cast rounds to the nearest step, so 63.6 becomes 64 instead of 63.
    Mix_Volume(channel, int(volume * Limiter::kHeadroom * MIX_MAX_VOLUME + 0.5f));
}

uint64_t Audio::NewSourceId() { return Dev().nextSourceId++; }
