// Out-of-line parts of the geometry value types.
#include "platform/display/geom.h"

namespace rt {

void BoundsBuilder::add(const Rect& rc) {
    // A rect with neither width nor height (the default Rect{}) or with a
    // negative or NaN side stands for "nothing" and adds nothing; a rect of a
    // straight line (one side zero) still counts.
    if (!(rc.width >= 0) || !(rc.height >= 0)) return;
    if (rc.width == 0 && rc.height == 0) return;
    add(rc.x, rc.y);
    add(rc.x + rc.width, rc.y + rc.height);
}

Matrix Matrix::rotateDeg(double deg) {
    double c, s;
    // Quarter turns are exact, so a rotation by 90 leaves no 6e-17 residue
    // that would defeat sameLinear() and pixel-aligned caching.
    double q = deg / 90.0;
    if (std::isfinite(q) && q == std::floor(q) && std::abs(q) < 1e15) {
        long long k = static_cast<long long>(q) % 4;
        if (k < 0) k += 4;
        static const double cs[4] = {1, 0, -1, 0};
        static const double sn[4] = {0, 1, 0, -1};
        c = cs[k];
        s = sn[k];
    } else {
        double r = deg * (3.14159265358979323846 / 180.0);
        c = std::cos(r);
        s = std::sin(r);
    }
    return {c, s, -s, c, 0, 0};
}

Matrix Matrix::inverted() const {
    double dt = det();
    // A singular matrix (a zero scale) has no inverse; callers check
    // invertible() first, and get the identity if they don't.
    if (!(std::abs(dt) > 1e-12) || !std::isfinite(dt)) return {};
    double id = 1.0 / dt;
    Matrix m;
    m.a = d * id;
    m.b = -b * id;
    m.c = -c * id;
    m.d = a * id;
    m.tx = (c * ty - d * tx) * id;
    m.ty = (b * tx - a * ty) * id;
    return m;
}

Rect Matrix::mapRect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                  apply({r.x + r.width, r.y + r.height})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, p[i].x);
        t = std::min(t, p[i].y);
        rr = std::max(rr, p[i].x);
        bb = std::max(bb, p[i].y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace rt
