#pragma once
// Small geometry value types shared by the whole runtime.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rt {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    // Boxes that touch along an edge count as overlapping, as a drop test expects.
    bool intersects(const Rect& o) const {
        return !(o.x > right() || o.right() < x || o.y > bottom() || o.bottom() < y);
    }
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Accumulates points into a bounding box; empty until the first point.
struct BoundsBuilder {
    double l = std::numeric_limits<double>::infinity(), t = l;
    double r = -std::numeric_limits<double>::infinity(), b = r;
    void add(double x, double y) {
        l = std::min(l, x); t = std::min(t, y);
        r = std::max(r, x); b = std::max(b, y);
    }
    void add(const Rect& rc);
    bool any() const { return l <= r && t <= b; }
    Rect rect() const { return any() ? Rect{l, t, r - l, b - t} : Rect{}; }
};

// 2D affine matrix: [a c tx; b d ty; 0 0 1]. x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotateDeg(double deg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,
                a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double det() const { return a * d - b * c; }
    bool invertible() const { return std::abs(det()) > 1e-12; }
    Matrix inverted() const;
    Rect mapRect(const Rect& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // Only translation differs from other (scale, rotation and skew equal).
    bool sameLinear(const Matrix& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};

// Per-channel multiplier and offset, applied as c' = c * mul + off (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // A flat colour: multipliers 0 and the colour as offsets; alpha is kept.
    void setColor(uint32_t rgb) {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xFF;
        greenOffset = (rgb >> 8) & 0xFF;
        blueOffset = rgb & 0xFF;
    }
    uint32_t color() const {
        auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
        return (c(redOffset) << 16) | (c(greenOffset) << 8) | c(blueOffset);
    }
    // The result of applying o first, then this.
    ColorTransform concat(const ColorTransform& o) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * o.redMultiplier;
        r.greenMultiplier = greenMultiplier * o.greenMultiplier;
        r.blueMultiplier = blueMultiplier * o.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * o.alphaMultiplier;
        r.redOffset = redOffset + redMultiplier * o.redOffset;
        r.greenOffset = greenOffset + greenMultiplier * o.greenOffset;
        r.blueOffset = blueOffset + blueMultiplier * o.blueOffset;
        r.alphaOffset = alphaOffset + alphaMultiplier * o.alphaOffset;
        return r;
    }
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool operator==(const ColorTransform& o) const {
        return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
               blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
               redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
               alphaOffset == o.alphaOffset;
    }
    bool operator!=(const ColorTransform& o) const { return !(*this == o); }
};

}  // namespace rt
