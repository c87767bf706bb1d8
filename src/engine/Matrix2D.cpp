/*
 * Builds, chains and inverts object transforms, with depth kept apart from x and y.
 */
#include "engine/Matrix2D.h"

#include <numbers>

Matrix2D Matrix2D::TRS(Vector3 position, float rotationDegrees, Vector3 scale) {
    float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, scale.z, position.z};
}

Matrix2D Matrix2D::operator*(const Matrix2D& m) const {
    return {a * m.a + c * m.b,        b * m.a + d * m.b,        a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty, sz * m.sz,         sz * m.tz + tz};
}

Matrix2D Matrix2D::Inverse() const {
    float det = Determinant();
    if (det == 0 || sz == 0) return {0, 0, 0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the inverted linear part applied to the old offset, negated: with scale 2, no
    // rotation and tx 6, ia is 0.5 and the new tx is -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), 1 / sz, -tz / sz};
}
