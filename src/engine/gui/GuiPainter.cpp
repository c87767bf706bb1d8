/*
 * Composes nested 2D transforms and clip rectangles and turns textures and triangles into quads
 * for the DrawList. Callers push a transform or clip, draw, and pop in reverse order; each pushed
 * transform is already multiplied with those below it, so the top one maps straight to root space.
 * DrawTexture maps the corners, cuts them to the current clip and hands them to Emit, where
 * DrawTriangle ends too. Emit applies graying and world units, so both are decided in one place.
 */
#include "engine/gui/GuiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"

// The product is built in r before it is copied, so out may be the same array as parent or child.
void GuiMul(const float p[6], const float c[6], float o[6]) {
    const float r[6] = {
        p[0] * c[0] + p[2] * c[1], p[1] * c[0] + p[3] * c[1],        p[0] * c[2] + p[2] * c[3],
        p[1] * c[2] + p[3] * c[3], p[0] * c[4] + p[2] * c[5] + p[4], p[1] * c[4] + p[3] * c[5] + p[5],
    };
    std::copy(r, r + 6, o);
}

Vector2 GuiApply(const float m[6], Vector2 p) {
    return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
}

// Returns false and leaves out untouched when the determinant is almost zero, as with a scale of
// 0, which no inverse can undo. For {2, 0, 0, 2, 10, 0} the determinant is 4 and the result is
// {0.5, 0, 0, 0.5, -5, 0}, which takes x = 10 back to 0.
bool GuiInvert(const float m[6], float o[6]) {
    const float det = m[0] * m[3] - m[1] * m[2];
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const float r[6] = {m[3] * inv,
                        -m[1] * inv,
                        -m[2] * inv,
                        m[0] * inv,
                        (m[2] * m[5] - m[3] * m[4]) * inv,
                        (m[1] * m[4] - m[0] * m[5]) * inv};
    std::copy(r, r + 6, o);
    return true;
}

TextureHandle GuiPainter::WhiteTexture() {
    static TextureHandle white;
    // The handle outlives the texture when textures are destroyed, so a dead id leads to a new one
    // being made. Its 64 bytes are 4 x 4 opaque white RGBA pixels, which leave the tint colour
    // unchanged.
    if (!white || !Textures::IsAlive(white.id)) {
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        white = Textures::Create("gui/white", 4, 4, px.data());
    }
    return white;
}

void GuiPainter::PushTransform(const float local[6]) {
    Frame f;
    GuiMul(stack_.back().m, local, f.m);
    stack_.push_back(f);
}

void GuiPainter::PopTransform() {
    // The identity frame at the bottom stays, because Map and PushTransform read back() without
    // checking for an empty stack.
    if (stack_.size() > 1) stack_.pop_back();
}

Vector2 GuiPainter::Map(Vector2 local) const { return GuiApply(stack_.back().m, local); }

// Two opposite corners describe the mapped rectangle only while the frame is not rotated. The min
// and fabs keep the size positive under a negative scale.
void GuiPainter::PushClip(Rect local) {
    const Vector2 a = Map({local.x, local.y}), b = Map({local.xMax(), local.yMax()});
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        const float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
        // Clips that do not overlap give size 0, not a negative one: 0..100 with 150..200 gives x0
        // = 150, x1 = 100 and width 0.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
}

void GuiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

bool GuiPainter::AxisAligned() const {
    const float* m = stack_.back().m;
    return std::fabs(m[1]) < 1e-6f && std::fabs(m[2]) < 1e-6f;
}

void GuiPainter::DrawTexture(TextureHandle texture, Rect local, Rect uv, Color color) {
    if (!texture || color.a <= 0.001f || local.width == 0 || local.height == 0) return;
    Vector2 pos[4] = {Map({local.x, local.yMax()}), Map({local.xMax(), local.yMax()}), Map({local.xMax(), local.y}),
                      Map({local.x, local.y})};
    Vector2 tex[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    if (!clips_.empty() && AxisAligned()) {
        // Cut the quad to the clip in root space, moving the uvs along; rotated content is not
        // clipped (lists never rotate their items).
        const Rect& c = clips_.back();
        float x0 = std::min(pos[0].x, pos[2].x), x1 = std::max(pos[0].x, pos[2].x);
        float y0 = std::min(pos[0].y, pos[2].y), y1 = std::max(pos[0].y, pos[2].y);
        if (x1 <= c.x || x0 >= c.xMax() || y1 <= c.y || y0 >= c.yMax()) return;
        // A negative scale or size puts the local left or top edge on the other side in root
        // space. The uv ends are then swapped below, so that a clipped image stays mirrored.
        const bool flipX = pos[0].x > pos[2].x, flipY = pos[2].y > pos[0].y;
        // Cuts one axis and moves the texture coordinates by the same share. A quad over 0..100
        // with uv 0..1 and a clip from 25 to 100 gives positions 25..100 and uv 0.25..1.
        auto cut = [](float v0, float v1, float lo, float hi, float t0, float t1, float& o0, float& o1, float& u0,
                      float& u1) {
            const float w = v1 - v0;
            const float a = std::max(v0, lo), b = std::min(v1, hi);
            u0 = t0 + (t1 - t0) * (a - v0) / w;
            u1 = t0 + (t1 - t0) * (b - v0) / w;
            o0 = a;
            o1 = b;
        };
        float u0, u1, v0, v1, nx0, nx1, ny0, ny1;
        cut(x0, x1, c.x, c.xMax(), flipX ? uv.xMax() : uv.x, flipX ? uv.x : uv.xMax(), nx0, nx1, u0, u1);
        // Root y grows downwards; uv.y is the top row.
        cut(y0, y1, c.y, c.yMax(), flipY ? uv.yMax() : uv.y, flipY ? uv.y : uv.yMax(), ny0, ny1, v0, v1);
        const Vector2 p2[4] = {{nx0, ny1}, {nx1, ny1}, {nx1, ny0}, {nx0, ny0}};
        const Vector2 t2[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        Emit(texture, p2, t2, color);
        return;
    }
    Emit(texture, pos, tex, color);
}

void GuiPainter::DrawTriangle(TextureHandle texture, const Vector2 pos[3], const Vector2 uv[3], Color color) {
    if (!texture || color.a <= 0.001f) return;
    // The renderer takes four corners, so the last one is repeated and the quad collapses to a
    // triangle.
    const Vector2 p[4] = {Map(pos[0]), Map(pos[1]), Map(pos[2]), Map(pos[2])};
    const Vector2 t[4] = {uv[0], uv[1], uv[2], uv[2]};
    Emit(texture, p, t, color);
}

void GuiPainter::Emit(TextureHandle texture, const Vector2 pos[4], const Vector2 uv[4], Color color) {
    // Graying darkens the colour to 55 percent and keeps alpha, so fades still work on grayed
    // objects.
    if (grayed) color = Color{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
    DrawItem item;
    item.texture = texture;
    item.sortingOrder = sortingOrder;
    item.z = 0;
    const uint32_t packed = DrawList::PackColor(color);
    for (int i = 0; i < 4; ++i) {
        // Design pixels become world units with y turned upwards: (200, 300) becomes (2, -3).
        item.vertices[i].x = pos[i].x * 0.01f;
        item.vertices[i].y = -pos[i].y * 0.01f;
        item.vertices[i].u = uv[i].x;
        item.vertices[i].v = uv[i].y;
        item.vertices[i].color = packed;
    }
    list_.Add(item);
    ++quads;
}
