#pragma once
// A sprite is a rectangle of a texture with a pivot; 100 pixels make one world unit.
#include <memory>
#include <string>

#include "engine/Vector.h"
#include "engine/render/Texture.h"

struct Sprite {
    static constexpr float kPixelsPerUnit = 100.0f;

    std::string name;
    TextureHandle texture;
    Rect rect;                  // pixels within the texture, y down from its top edge
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rect; (0.5, 0.5) is the centre

    float width() const { return rect.width; }    // pixels
    float height() const { return rect.height; }  // pixels

    // A sprite of a whole texture or of a part of it (the render-to-texture capture, atlas regions).
    static std::shared_ptr<const Sprite> Create(TextureHandle texture, Rect rect, Vector2 pivot,
                                                const std::string& name);
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
public:
    // The whole picture at a resource path with a centre pivot, cached per path; none when missing.
    static SpritePtr Load(const std::string& path);
    static void DropAll();  // tests
};
