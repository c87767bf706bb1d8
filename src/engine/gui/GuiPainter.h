#pragma once
// Turns the UI tree into renderer quads: a stack of transforms (design pixels, y down) and of
// clip rectangles, emitting in painter's order. Design pixel (x, y) is world (x / 100, -y / 100)
// for the UI camera. Internal to the toolkit.
#include <vector>

#include "engine/Vector.h"
#include "engine/render/Texture.h"

class DrawList;

class GuiPainter {
public:
    explicit GuiPainter(DrawList& list) : list_(list) {}

    void PushTransform(const float local[6]);  // local frame -> current frame
    void PopTransform();
    void PushClip(Rect local);  // in the current frame; intersected with the clip above
    void PopClip();
    Vector2 Map(Vector2 local) const;  // current frame -> root

    // A texture rectangle over `local` (uv: x, y = top-left in 0..1).
    void DrawTexture(TextureHandle texture, Rect local, Rect uv, Color color);
    // A filled triangle (radial fills), positions in the current frame.
    void DrawTriangle(TextureHandle texture, const Vector2 pos[3], const Vector2 uv[3], Color color);

    // Items of the UI layer sort by this (hosted skeletons sit between two orders).
    int sortingOrder = 0;
    bool grayed = false;
    int quads = 0;

    static TextureHandle WhiteTexture();

private:
    struct Frame {
        float m[6];
    };
    bool AxisAligned() const;
    void Emit(TextureHandle texture, const Vector2 pos[4], const Vector2 uv[4], Color color);

    DrawList& list_;
    std::vector<Frame> stack_{Frame{{1, 0, 0, 1, 0, 0}}};
    std::vector<Rect> clips_;  // root space
};

// Multiplies 2x3 matrices stored as {a, b, c, d, tx, ty}: x' = a x + c y + tx, y' = b x + d y + ty.
void GuiMul(const float parent[6], const float child[6], float out[6]);
Vector2 GuiApply(const float m[6], Vector2 p);
bool GuiInvert(const float m[6], float out[6]);
