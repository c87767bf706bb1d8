/*
 * Turns the sprite's pixel rectangle into one world-space quad with normalised texture
 * coordinates.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"

void SpriteRenderer::Collect(DrawList& list) {
    if (!sprite || !sprite->texture) return;
    const Sprite& s = *sprite;
    // A 200-pixel-wide rect with pivot x 0.5 gives w = 2 and a local x range of -1 to 1.
    const float w = s.rect.width / Sprite::kPixelsPerUnit;
    const float h = s.rect.height / Sprite::kPixelsPerUnit;
    // The pivot is measured from the picture's bottom-left corner, y up.
    const Rect local{-s.pivot.x * w, -s.pivot.y * h, w, h};
    const float tw = float(s.texture.width), th = float(s.texture.height);
    const Rect uv{s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th};
    const Matrix2D toWorld = gameObject()->localToWorldMatrix();
    list.AddQuad(s.texture, toWorld, local, uv, color, sortingOrder, toWorld.tz);
}
