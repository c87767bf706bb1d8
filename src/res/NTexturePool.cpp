/*
 * Stores texture handles by name and answers lookups only with textures that are still alive.
 */
#include "res/NTexturePool.h"

void NTexturePool::AddToPool(const std::string& name, TextureHandle texture) { _pool.try_emplace(name, texture); }

TextureHandle NTexturePool::GetTexture(const std::string& name) const {
    auto it = _pool.find(name);
    return it == _pool.end() || !Textures::IsAlive(it->second.id) ? TextureHandle{} : it->second;
}
