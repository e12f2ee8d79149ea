// Plain value types of the 2D engine: points, sizes, rectangles, colours and the 2D affine
// transform that carries a node's position, anchor, scale and rotation into its parent's space.
#pragma once

#include <cmath>    // Required for: std::sin, std::cos, std::sqrt
#include <cstdint>  // Required for: uint8_t

namespace engine {

// A pair of floats used both as a position and as an offset. It is passed by value throughout, so
// an operator never changes its argument.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares floats exactly: results that differ only by rounding are unequal, and a NaN
    // coordinate makes a vector unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// The origin is the corner with the smallest x and y, which holds only while the size is not
// negative. With a negative width getMaxX falls below getMinX, and containsPoint is false for
// every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside, so a touch on the border of a button hits it.
    constexpr bool containsPoint(Vec2 p) const {
        // Because both ends are included, a rectangle of zero size still contains its own origin.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so shared
    // edges intersect: spans 0 to 10 and 10 to 20 on x meet at 10.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Color3B has no alpha, so it must be given here; rgb() drops it again.
    constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(Color4B o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr Color3B rgb() const { return {r, g, b}; }
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Maps bytes to the range 0 to 1, so 255 becomes 1 and 51 becomes 0.2. It is explicit so that
    // a byte colour does not turn into a float one unnoticed.
    constexpr explicit Color4F(Color4B c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
};

// Row-major 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // (a, b) is where the unit x vector lands and (c, d) where the unit y vector lands, before the
    // translation. The defaults leave points unchanged.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `parent`: first this, then the parent.
    constexpr AffineTransform concat(const AffineTransform& parent) const {
        // The result r satisfies r.apply(p) == parent.apply(apply(p)), up to rounding. Order
        // matters: doubling and then moving by 10 takes x = 1 to 12, while moving first gives 22.
        // This transform's own translation also passes through the parent's a to d, so a scaled
        // parent scales its children's offsets.
        return {a * parent.a + b * parent.c,
                a * parent.b + b * parent.d,
                c * parent.a + d * parent.c,
                c * parent.b + d * parent.d,
                tx * parent.a + ty * parent.c + parent.tx,
                tx * parent.b + ty * parent.d + parent.ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero determinant, as from a scale of 0 on one axis, flattens the plane and cannot be
        // undone. The identity returned then looks like an ordinary result, so a caller that must
        // tell the cases apart has to test for it beforehand.
        if (det == 0) {
            return identity();
        }
        float inv = 1.0f / det;
        // The translation is the negated old one carried through the inverted a to d. With a = 2,
        // d = 4, tx = 6, ty = 8 and no rotation, the inverse has a = 0.5, d = 0.25, tx = -3, ty =
        // -2, which takes (6, 8) back to (0, 0).
        return {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

// Gives the upright bounding box of the transformed rectangle, which under rotation can be larger
// than the shape itself. All four corners are needed because a turn or a flip can make a different
// one the extreme. A quarter turn (a = 0, b = 1, c = -1, d = 0) takes a 4 by 2 rectangle at the
// origin to one at (-2, 0) sized 2 by 4.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
