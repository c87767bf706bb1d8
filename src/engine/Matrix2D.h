// The affine map of a scene object: rotation, scale and shear in the view plane, plus depth.
#pragma once

#include "engine/Vector.h"

// x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = sz*z + tz. Rotation is only ever about the
// view axis, so depth never mixes with x and y and a 2x3 matrix plus a depth line is exact.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Matrix2D TRS(Vector3 position, float rotationDegrees, Vector3 scale);

    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Matrix2D operator*(const Matrix2D& m) const;  // this after m
    float Determinant() const { return a * d - b * c; }
    // A collapsed axis (scale 0) has no inverse; it maps everything to the origin then.
    Matrix2D Inverse() const;
};
