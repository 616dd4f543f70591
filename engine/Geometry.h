/*
 * Plain value types for points, sizes, rectangles, affine maps and colours, most of them usable in
 * constant expressions. Maps act on points; they are chained with operator*, undone with
 * inverted(), and carry a rectangle over as the upright box around its four moved corners.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Size {
    float width = 0;
    float height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

// The origin is the corner with the smallest coordinates, so sizes are expected not to be
// negative: with a negative width maxX() lies below minX() and containsPoint() is false
// everywhere.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    // Edges count as inside, so a tap on a sprite's border still hits it.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
};

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ inner: apply inner first.
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverted() const {
        const float det = a * d - b * c;
        // A map that flattens the plane, such as scale 0, has no inverse; the identity is returned
        // instead and points pass through unchanged.
        if (det == 0 || !std::isfinite(det)) {
            return {};
        }
        const float inv = 1.0f / det;
        // The shift is undone in the inner scale: for x' = 2x + 10, y' = 2y, det is 4 and the
        // result is x = 0.5x' - 5, so 30 goes back to 10.
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const {
        const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        // A turn can make any corner the extreme one. A 4x2 rectangle at the origin under a
        // quarter turn (b = 1, c = -1, a = d = 0) gives origin (-2, 0), size 2x4.
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vec2& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {{minX, minY}, {maxX - minX, maxY - minY}};
    }
};

struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

}  // namespace engine
