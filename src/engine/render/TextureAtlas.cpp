#include "engine/render/TextureAtlas.h"

std::optional<TextureAtlas::Placement> TextureAtlas::Place(int width, int height) {
    if (width <= 0 || height <= 0 || !Fits(width, height)) return std::nullopt;
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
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
            page.push_back({top, h, w});
            return Placement{pageCount() - 1, kPadding, top + kPadding};
        }
    }
    return std::nullopt;
}
