#pragma once
// What one camera draws in a frame: textured quads in world units, sorted back to front.
//
// Order: sortingOrder ascending (higher is drawn later, on top), then z descending (a larger z is
// farther away, so it is drawn first), then submission order, so equal keys never flicker.
// The list keeps its buffers between frames; once they have grown, a frame allocates nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Matrix2D.h"
#include "engine/Vector.h"
#include "engine/render/Texture.h"

class Renderable;

// Position in world units, uv in 0..1 of the texture (v = 0 at the top row), colour as RGBA bytes.
struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t color = 0xffffffffu;
};

// Vertices go round the quad: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left of the
// picture (any convex quad works; it is drawn as triangles 0-1-2 and 0-2-3).
struct DrawItem {
    TextureHandle texture;
    DrawVertex vertices[4];
    int sortingOrder = 0;
    float z = 0;
};

// An item as the frame records it, after sorting: tests and tools read these.
struct DrawEntry {
    const DrawItem* item = nullptr;
    const Renderable* source = nullptr;  // who submitted it
    bool visible = false;                // overlaps the camera's view and is not fully transparent
    std::string_view texturePath() const { return item ? Textures::PathOf(item->texture.id) : std::string_view(); }
};

class DrawList {
public:
    // Packs a colour (components clamped to 0..1) as the RGBA bytes of a vertex.
    static uint32_t PackColor(Color c);

    // Adds one quad. Renderers fill all four vertices themselves; AddQuad below covers the usual case.
    void Add(const DrawItem& item);
    // The quad of a picture rectangle in the local frame of `toWorld` (local units), with the
    // given texture uv rectangle (x, y = top-left corner in 0..1, y down).
    void AddQuad(TextureHandle texture, const Matrix2D& toWorld, Rect local, Rect uv, Color color, int sortingOrder,
                 float z);

    void Clear();
    void Sort();  // stable in submission order for equal keys; allocation-free once warmed up
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // The items in drawing order (valid after Sort until the next Add or Clear).
    std::span<const DrawEntry> Sorted() const { return sorted_; }
    std::span<const DrawItem> Items() const { return items_; }

    // The renderer names the renderable whose Collect is running, so entries know their source.
    void SetSource(const Renderable* source) { source_ = source; }
    // The world rectangle the camera sees, for the visibility flag of the entries.
    void SetView(Rect worldView) { view_ = worldView; }

private:
    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    std::vector<DrawItem> items_;
    std::vector<const Renderable*> sources_;
    std::vector<SortKey> keys_;
    std::vector<DrawEntry> sorted_;
    const Renderable* source_ = nullptr;
    Rect view_{-1e30f, -1e30f, 2e30f, 2e30f};
};
