/*
 * Packs padded rectangles left to right on shelves stacked down the last page. Earlier pages are
 * never tried again, and no space is given back.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

std::optional<TextureAtlas::Placement> TextureAtlas::Place(int width, int height) {
    if (width <= 0 || height <= 0 || !Fits(width, height)) return std::nullopt;
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    // The second pass starts on a fresh page, where a picture that passed Fits needs at most 1024
    // + 2 * 2 = 1028 of the 2048 pixels.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (shelves_.empty() || attempt == 1) shelves_.emplace_back();
        auto& page = shelves_.back();
        // First shelf tall enough with room left; shelves are not much taller than what they hold.
        for (Shelf& s : page)
            if (h <= s.height && h * 2 > s.height && s.x + w <= kPageSize) {
                const Placement p{pageCount() - 1, s.x + kPadding, s.y + kPadding};
                s.x += w;
                return p;
            }
        const int top = page.empty() ? 0 : page.back().y + page.back().height;
        if (top + h <= kPageSize) {
            // A new shelf is exactly as high as its first padded picture: a 60 pixel one opens a
            // shelf of 64, which then takes padded heights from 33 to 64.
            page.push_back({top, h, w});
            return Placement{pageCount() - 1, kPadding, top + kPadding};
        }
    }
    return std::nullopt;
}

namespace {
int PowerOfTwoAtLeast(int n) {
    int size = TextureAtlas::kMinPageSize;
    while (size < n && size < TextureAtlas::kPageSize) size *= 2;
    return size;
}
}  // namespace

std::pair<int, int> TextureAtlas::PageSize(int page) const {
    if (page < 0 || page >= pageCount()) return {0, 0};
    int width = 0, height = 0;
    for (const Shelf& s : shelves_[size_t(page)]) {
        width = std::max(width, s.x);
        height = std::max(height, s.y + s.height);
    }
    return {PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height)};
}
