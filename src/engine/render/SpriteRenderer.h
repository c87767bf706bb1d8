#pragma once
// Draws one sprite at its object's transform: colour and alpha tint, rotation about the view
// axis, negative scale for mirroring. Depth is the object's world z (larger z is behind).
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderable> {
public:
    SpritePtr sprite;  // none draws nothing
    Color color;

    // Loads the picture at a resource path; a missing picture leaves the renderer without a sprite.
    void SetSprite(const std::string& path) { sprite = Sprites::Load(path); }
    void Collect(DrawList& list) override;
};
