// Small value types shared by every engine layer and the game: points, colours, rectangles.
#pragma once

#include <cmath>

// An aggregate without constructors, which is what lets the operators return plain brace lists.
// Adding a constructor would change how those lists are resolved.
struct Vector2 {
    float x = 0, y = 0;

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without checking s, so a caller that may hold zero has to test first, as Normalized
    // does.
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, with no tolerance, so two results that differ only by rounding
    // are unequal.
    bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    float Dot(Vector2 o) const { return x * o.x + y * o.y; }
    // A zero vector stays zero instead of turning into NaN.
    Vector2 Normalized() const {
        float l = Length();
        // {3, 4} has length 5 and becomes {0.6, 0.8}.
        return l > 0 ? *this / l : Vector2{};
    }

    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Length(); }
};

// The member operator covers only v * s; this free one lets the scalar stand on the left.
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

// Follows the same rules as Vector2: exact equality, unchecked division, unclamped Lerp.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float Dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 Normalized() const {
        float l = Length();
        // The zero check avoids 0 / 0, so a vector without a direction comes back as zero.
        return l > 0 ? *this / l : Vector3{};
    }
    Vector2 xy() const { return {x, y}; }

    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Length(); }
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Starts as opaque white, the neutral value for the component-wise product, so an untouched tint
// changes nothing. Components are not limited to 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Alpha is summed like the other components: two opaque colours give alpha 2.
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha as well: White() * 0.5f is half transparent, not an opaque grey.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Component-wise product: tinting one colour by another.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;

    // Alpha is blended too, and t is not clamped. Halfway from White() to Clear() is 0.5 in all
    // four components, so the colour darkens while it fades.
    static Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// x and y are the corner with the smallest coordinates as long as width and height are not
// negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The far edges are excluded: {0, 0, 10, 10} contains (0, 0) but not (10, 5), so neighbours
    // sharing an edge do not both claim a point. A rectangle of zero width or height contains
    // nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
