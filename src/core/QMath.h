#pragma once
// Segment and rectangle tests in the plane (the x and y of the points are used).

#include <span>

#include "engine/Vector.h"

class QMath {
public:
    // Segment x1-x2 against segment x3-x4; touching counts as crossing.
    static bool LineCross(Vector2 x1, Vector2 x2, Vector2 x3, Vector2 x4);
    // rect: 4 corners in order; rect[0] and rect[2] are opposite. Bounds included.
    static bool PointInRectangle(Vector2 pt, std::span<const Vector2> rect);
    // True when an end lies in the rectangle or the segment crosses one of its sides.
    static bool LineCrossRectangle(Vector2 x1, Vector2 x2, std::span<const Vector2> rect);
};
