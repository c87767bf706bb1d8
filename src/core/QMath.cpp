/*
 * Tests segments by comparing bounding boxes and then the sides on which their ends lie, and
 * builds the rectangle test on that.
 */
#include "core/QMath.h"

#include <algorithm>

namespace {

// Which side of the line a-b the point c lies on (0 on it).
float Side(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Between(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

bool QMath::LineCross(Vector2 x1, Vector2 x2, Vector2 x3, Vector2 x4) {
    // Also settles segments on one line: for (0,0)-(1,0) and (2,0)-(3,0) every Side is 0, so only
    // this check tells them apart.
    if (std::max(x1.x, x2.x) < std::min(x3.x, x4.x) || std::max(x3.x, x4.x) < std::min(x1.x, x2.x)) return false;
    if (std::max(x1.y, x2.y) < std::min(x3.y, x4.y) || std::max(x3.y, x4.y) < std::min(x1.y, x2.y)) return false;
    return Side(x1, x2, x3) * Side(x1, x2, x4) <= 0 && Side(x3, x4, x1) * Side(x3, x4, x2) <= 0;
}

bool QMath::PointInRectangle(Vector2 pt, std::span<const Vector2> rect) {
    if (rect.size() < 4) return false;
    // Comparing with one diagonal requires sides parallel to the axes.
    return Between(pt.x, rect[0].x, rect[2].x) && Between(pt.y, rect[0].y, rect[2].y);
}

bool QMath::LineCrossRectangle(Vector2 x1, Vector2 x2, std::span<const Vector2> rect) {
    if (rect.size() < 4) return false;
    // Needed for a segment wholly inside, which crosses no side.
    if (PointInRectangle(x1, rect) || PointInRectangle(x2, rect)) return true;
    for (std::size_t i = 0; i < 4; ++i)
        if (LineCross(x1, x2, rect[i], rect[(i + 1) % 4])) return true;
    return false;
}
