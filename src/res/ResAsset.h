#pragma once
// The kinds of asset the resource manager serves, and how each is read from the built-in
// resources or from the bytes of a bundle entry. A cached asset keeps its kind, so asking for a
// path as another kind gives none.
#include <memory>
#include <span>
#include <string>
#include <typeindex>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "res/Prefab.h"

struct TextAsset {
    std::string text;
};

struct ResAsset {
    std::shared_ptr<const void> ptr;
    std::type_index type = typeid(void);

    explicit operator bool() const { return ptr != nullptr; }
    template <class T>
    std::shared_ptr<const T> As() const {
        return type == typeid(T) ? std::static_pointer_cast<const T>(ptr) : nullptr;
    }
    template <class T>
    static ResAsset Of(std::shared_ptr<const T> asset) {
        return asset ? ResAsset{std::move(asset), typeid(T)} : ResAsset{};
    }
};

// AssetLoader<T>::BuiltIn(path) and ::FromBytes(name, bytes) give the asset or none, silently:
// the resource manager logs the misses.
template <class T>
struct AssetLoader;

template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<const Sprite> BuiltIn(const std::string& path);
    static std::shared_ptr<const Sprite> FromBytes(const std::string& name, std::span<const uint8_t> bytes);
};

template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<const AudioClip> BuiltIn(const std::string& path);
    static std::shared_ptr<const AudioClip> FromBytes(const std::string& name, std::span<const uint8_t> bytes);
};

template <>
struct AssetLoader<TextAsset> {
    static std::shared_ptr<const TextAsset> BuiltIn(const std::string& path);
    static std::shared_ptr<const TextAsset> FromBytes(const std::string& name, std::span<const uint8_t> bytes);
};

// Template paths start with "Prefabs/"; their files live in the prefabs/ folder of the assets.
template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<const Prefab> BuiltIn(const std::string& path);
    static std::shared_ptr<const Prefab> FromBytes(const std::string& name, std::span<const uint8_t> bytes);
};
