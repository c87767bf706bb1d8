#include "engine/render/Sprite.h"

#include <unordered_map>

namespace {
std::unordered_map<std::string, SpritePtr>& Cache() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* cache = new std::unordered_map<std::string, SpritePtr>;
    return *cache;
}
}  // namespace

SpritePtr Sprite::Create(TextureHandle texture, Rect rect, Vector2 pivot, const std::string& name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    return sprite;
}

SpritePtr Sprites::Load(const std::string& path) {
    auto& cache = Cache();
    // A destroyed texture's id may have gone to another texture: the path tells.
    if (auto it = cache.find(path); it != cache.end() && Textures::PathOf(it->second->texture.id) == path)
        return it->second;
    TextureHandle texture = Textures::Load(path);
    if (!texture) return nullptr;
    SpritePtr sprite =
        Sprite::Create(texture, Rect{0, 0, float(texture.width), float(texture.height)}, Vector2{0.5f, 0.5f}, path);
    cache[path] = sprite;
    return sprite;
}

void Sprites::DropAll() { Cache().clear(); }
