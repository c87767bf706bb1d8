/*
 * Turns built-in files or raw bundle bytes into shared assets, with one pair of loaders per kind.
 * The built-in side answers none when the file is absent, and the bytes side decodes what it is
 * handed under the given name. Nothing is cached here; callers keep the results.
 */
#include "res/ResAsset.h"

#include "engine/Resources.h"
#include "engine/render/Texture.h"

namespace {
// The view borrows the bytes, so it must not outlive the buffer behind the span.
std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// "Prefabs/CityMap" -> "prefabs/CityMap" (the folder on disk is lower case).
std::string TemplateFile(const std::string& path) {
    constexpr std::string_view kPrefix = "prefabs/";
    // Only the folder's case changes: "PREFABS/CityMap" becomes "prefabs/CityMap". A path no
    // longer than the prefix names no template and is returned as it came.
    if (path.size() > kPrefix.size()) {
        bool match = true;
        for (size_t i = 0; i < kPrefix.size() && match; ++i) match = std::tolower(path[i]) == kPrefix[i];
        if (match) return std::string(kPrefix) + path.substr(kPrefix.size());
    }
    return path;
}
}  // namespace

std::shared_ptr<const Sprite> AssetLoader<Sprite>::BuiltIn(const std::string& path) {
    return Resources::FindFile(path, {".png"}) ? Sprites::Load(path) : nullptr;
}

std::shared_ptr<const Sprite> AssetLoader<Sprite>::FromBytes(const std::string& name, std::span<const uint8_t> bytes) {
    const TextureHandle t = Textures::LoadFromMemory(name, bytes);
    return Sprite::Create(t, Rect{0, 0, float(t.width), float(t.height)}, {0.5f, 0.5f}, name);
}

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::BuiltIn(const std::string& path) {
    return Resources::FindFile(path, {".wav"}) ? AudioClips::Load(path) : nullptr;
}

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::FromBytes(const std::string& name,
                                                                   std::span<const uint8_t> bytes) {
    return AudioClips::LoadFromMemory(name, bytes);
}

std::shared_ptr<const TextAsset> AssetLoader<TextAsset>::BuiltIn(const std::string& path) {
    auto text = Resources::LoadText(path);
    return text ? std::make_shared<const TextAsset>(TextAsset{std::move(*text)}) : nullptr;
}

std::shared_ptr<const TextAsset> AssetLoader<TextAsset>::FromBytes(const std::string&, std::span<const uint8_t> bytes) {
    // Copies the bytes, so the asset stays valid after the bundle buffer is gone.
    return std::make_shared<const TextAsset>(TextAsset{std::string(AsText(bytes))});
}

std::shared_ptr<const Prefab> AssetLoader<Prefab>::BuiltIn(const std::string& path) {
    auto text = Resources::LoadText(TemplateFile(path));
    // The template keeps the path as the caller wrote it, not the lower-case file path.
    return text ? Prefab::FromJson(path, *text) : nullptr;
}

std::shared_ptr<const Prefab> AssetLoader<Prefab>::FromBytes(const std::string& name, std::span<const uint8_t> bytes) {
    return Prefab::FromJson(name, AsText(bytes));
}
