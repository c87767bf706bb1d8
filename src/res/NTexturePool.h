#pragma once
// UI textures by name (a file URL): the first texture stored under a name stays.
#include <string>
#include <unordered_map>

#include "core/QSingleton.h"
#include "engine/render/Texture.h"

class NTexturePool : public QSingleton<NTexturePool> {
public:
    void AddToPool(const std::string& name, TextureHandle texture);
    TextureHandle GetTexture(const std::string& name) const;  // empty when absent

private:
    std::unordered_map<std::string, TextureHandle> _pool;
};
