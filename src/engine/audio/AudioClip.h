#pragma once
// A sound loaded by resource path (".wav", 16-bit PCM). With the mixer open the clip holds the
// decoded samples; in a silent run it keeps only its length, so both behave alike to callers.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    float length() const { return length_; }  // seconds
    Mix_Chunk* chunk() const { return chunk_; }

private:
    friend class AudioClips;
    AudioClip(std::string path, Mix_Chunk* chunk, float length)
        : path_(std::move(path)), chunk_(chunk), length_(length) {}
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // The clip at a resource path ("music/bgm_main"), cached per path; none when missing or broken
    // (logged once per path).
    static AudioClipPtr Load(const std::string& path);
    // Decodes WAV bytes (from a bundle) under a name, cached like Load.
    static AudioClipPtr LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes);
    static void DropAll();  // tests, and before the mixer closes

private:
    static AudioClipPtr Decode(const std::string& name, struct SDL_RWops* rw);
};
