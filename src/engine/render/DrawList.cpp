/*
 * Collects a frame's quads and sorts them for drawing through 64-bit keys. Add and AddQuad append
 * the current source along with each item, so items_ and sources_ match index for index. Sort
 * fills sorted_ with pointers into items_, which a later Add may reallocate.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

uint8_t ToByte(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Maps a float onto an unsigned integer with the same ordering (negative numbers included).
uint32_t OrderedBits(float f) {
    // A larger magnitude means a smaller negative number, so negatives are inverted, while the
    // rest get the top bit and land above them: -1 gives 0x407fffff, 1 gives 0xbf800000.
    uint32_t bits = std::bit_cast<uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// Sorting order ascending in the high word, z descending in the low word.
uint64_t SortKeyOf(const DrawItem& item) {
    // Flipping the sign bit makes signed orders compare as unsigned: -1 becomes 0x7fffffff, 0
    // becomes 0x80000000.
    uint64_t order = static_cast<uint32_t>(item.sortingOrder) ^ 0x80000000u;
    uint64_t farFirst = ~OrderedBits(item.z);
    return (order << 32) | (farFirst & 0xffffffffu);
}

// Compares bounding boxes, touching edges included, so a rotated quad can count as visible when
// only its box overlaps. The ORed alphas are zero only if all four vertices are fully transparent.
bool IsVisible(const DrawItem& item, const Rect& view) {
    float minX = item.vertices[0].x, maxX = minX, minY = item.vertices[0].y, maxY = minY;
    uint32_t alpha = item.vertices[0].color >> 24;
    for (int i = 1; i < 4; ++i) {
        const DrawVertex& v = item.vertices[i];
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        alpha |= v.color >> 24;
    }
    return alpha != 0 && maxX >= view.x && minX <= view.xMax() && maxY >= view.y && minY <= view.yMax();
}

}  // namespace

uint32_t DrawList::PackColor(Color c) {
    return uint32_t(ToByte(c.r)) | uint32_t(ToByte(c.g)) << 8 | uint32_t(ToByte(c.b)) << 16 |
           uint32_t(ToByte(c.a)) << 24;
}

void DrawList::Add(const DrawItem& item) {
    items_.push_back(item);
    sources_.push_back(source_);
}

void DrawList::AddQuad(TextureHandle texture, const Matrix2D& toWorld, Rect local, Rect uv, Color color,
                       int sortingOrder, float z) {
    DrawItem& item = items_.emplace_back();
    sources_.push_back(source_);
    item.texture = texture;
    item.sortingOrder = sortingOrder;
    item.z = z;
    const uint32_t packed = PackColor(color);
    const float xs[4] = {local.x, local.xMax(), local.xMax(), local.x};
    const float ys[4] = {local.y, local.y, local.yMax(), local.yMax()};
    const float us[4] = {uv.x, uv.xMax(), uv.xMax(), uv.x};
    const float vs[4] = {uv.yMax(), uv.yMax(), uv.y, uv.y};  // bottom of the picture = larger v
    for (int i = 0; i < 4; ++i) {
        DrawVertex& v = item.vertices[i];
        v.x = toWorld.a * xs[i] + toWorld.c * ys[i] + toWorld.tx;
        v.y = toWorld.b * xs[i] + toWorld.d * ys[i] + toWorld.ty;
        v.u = us[i];
        v.v = vs[i];
        v.color = packed;
    }
}

void DrawList::Clear() {
    items_.clear();
    sources_.clear();
    keys_.clear();
    sorted_.clear();
    source_ = nullptr;
}

void DrawList::Sort() {
    keys_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) keys_.push_back({SortKeyOf(items_[i]), i});
    // std::sort is not stable, so the index decides between equal keys.
    std::sort(keys_.begin(), keys_.end(),
              [](const SortKey& l, const SortKey& r) { return l.key != r.key ? l.key < r.key : l.index < r.index; });
    sorted_.clear();
    for (const SortKey& k : keys_) {
        const DrawItem& item = items_[k.index];
        sorted_.push_back({&item, sources_[k.index], IsVisible(item, view_)});
    }
}
