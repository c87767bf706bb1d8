/*
 * Turns WAV data into shared clips and keeps them in one store, keyed by path or name. Load and
 * LoadFromMemory look there first and pass only new names to Decode, which reads the data through
 * the mixer, or through plain SDL in a silent run, and stores the result. A failure is not stored,
 * so a later call tries again, though its warning is logged once.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/EngineLog.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/audio/Audio.h"

namespace {

struct ClipStore {
    std::unordered_map<std::string, AudioClipPtr> byPath;
    std::unordered_set<std::string> reportedMissing;

    void ReportMissingOnce(const std::string& path, const std::string& why) {
        // insert() reports whether the path was new, so later failures of the same path stay quiet
        // even when their reason differs.
        if (reportedMissing.insert(path).second) EngineLog::Warning("sound " + path + ": " + why);
    }
};

ClipStore& Store() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* store = new ClipStore;
    return *store;
}

float SecondsOf(uint32_t bytes, int frequency, Uint16 format, int channels) {
    // A frame holds one sample per channel: 16-bit stereo takes 4 bytes, so 176400 bytes at 44100
    // Hz last 1 second.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return bytesPerFrame > 0 && frequency > 0 ? float(bytes) / float(bytesPerFrame) / float(frequency) : 0.0f;
}

}  // namespace

// Both paths read the whole file, so a broken file fails in a silent run exactly as with sound.
AudioClipPtr AudioClips::Decode(const std::string& name, SDL_RWops* rw) {
    ClipStore& store = Store();
    if (!rw) {
        store.ReportMissingOnce(name, SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (Audio::silent()) {
        SDL_AudioSpec wavFormat;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // The 1 hands rw over to SDL, which closes it on failure too, so no path here closes it.
        if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
            store.ReportMissingOnce(name, SDL_GetError());
            return nullptr;
        }
        SDL_FreeWAV(buffer);
        clip.reset(
            new AudioClip(name, nullptr, SecondsOf(length, wavFormat.freq, wavFormat.format, wavFormat.channels)));
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            store.ReportMissingOnce(name, Mix_GetError());
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The mixer converts samples to its output format while loading, so the length follows
        // from that format, not from the file's.
        Mix_QuerySpec(&frequency, &format, &channels);
        clip.reset(new AudioClip(name, chunk, SecondsOf(chunk->alen, frequency, format, channels)));
    }
    store.byPath[name] = clip;
    return clip;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClipPtr AudioClips::Load(const std::string& path) {
    ClipStore& store = Store();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second;
    auto file = Resources::FindFile(path, {".wav"});
    if (!file) {
        store.ReportMissingOnce(path, "not found");
        return nullptr;
    }
    return Decode(path, Files::Open(*file));
}

AudioClipPtr AudioClips::LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes) {
    ClipStore& store = Store();
    if (auto it = store.byPath.find(name); it != store.byPath.end()) return it->second;
    return Decode(name, SDL_RWFromConstMem(bytes.data(), int(bytes.size())));
}

// Clips still held by callers live on; their samples are freed with the last pointer. The list of
// reported names is emptied as well, so warnings can appear again.
void AudioClips::DropAll() { Store() = ClipStore{}; }
