// Vector art: SVG path data, flattening, bounds, hit tests and the drawing API.
#include "platform/display/graphics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bezier circle constant: a quarter circle as one cubic.
constexpr double kKappa = 0.5522847498307936;
// Upper bound of line segments one curve flattens into.
constexpr int kMaxCurveSegments = 1024;
// Upper bound of points one flatten() makes; past it curves become chords, so
// hostile art costs bounded time and memory at every hit test.
constexpr size_t kMaxFlattenPoints = size_t(1) << 20;

inline bool finite(double v) { return std::isfinite(v); }

// ---------------------------------------------------------------------------
// SVG path data

struct SvgScanner {
    // The cursor p moves forward from begin to end; begin is kept so offset() can report positions
    // in error messages.
    const char* begin;
    const char* p;
    const char* end;

    static bool isWsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    void skipWsp() {
        while (p < end && isWsp(*p)) ++p;
    }
    // Between numbers: white space with at most one comma.
    void skipSep() {
        // A second comma is left unread, so the number() call that follows finds no digit there
        // and returns NotNumber.
        skipWsp();
        if (p < end && *p == ',') {
            ++p;
            skipWsp();
        }
    }
    // Looks at one character only: a lone "-" or "." passes here and is turned down later by
    // number().
    bool atNumber() const { return p < end && (isDigit(*p) || *p == '-' || *p == '+' || *p == '.'); }
    size_t offset() const { return static_cast<size_t>(p - begin); }

    enum Result { Ok, NotNumber, OutOfRange };

    // SVG number: sign? (digits ('.' digits?)? | '.' digits) (e sign? digits)?
    // "1.5.5" is 1.5 then .5, "5-3" is 5 then -3.
    //
    // Plain decimals with at most 15 significant digits are converted while
    // scanning: the integer mantissa and the power of ten are exact doubles,
    // so one division rounds correctly, giving the same value as from_chars,
    // which handles everything else.
    Result number(double& v) {
        // 1e22 is the largest power of ten a double holds exactly, which is why the fast path
        // below requires frac <= 22.
        static const double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        // Scanning works on q, and p moves only on success. After a failure offset() therefore
        // still points at the start of the bad number.
        const char* q = p;
        bool neg = false;
        if (q < end && (*q == '+' || *q == '-')) neg = *q++ == '-';
        uint64_t m = 0;
        int digits = 0, frac = 0;
        const char* d0 = q;
        for (; q < end && isDigit(*q); ++q) {
            // Leading zeros are not significant digits, so they must not use up the limit of 15.
            if (m == 0 && *q == '0') continue;
            ++digits;
            // For long digit strings m may wrap around. That does no harm: digits is then above 15
            // and m is not used for the result.
            m = m * 10 + static_cast<uint64_t>(*q - '0');
        }
        bool any = q > d0;
        if (q < end && *q == '.') {
            ++q;
            const char* f0 = q;
            for (; q < end && isDigit(*q); ++q) {
                // Zeros after the point count in frac even when they are not significant: "0.0025"
                // gives m = 25, digits = 2, frac = 4, so 25 / 10000.
                ++frac;
                if (m == 0 && *q == '0') continue;
                ++digits;
                m = m * 10 + static_cast<uint64_t>(*q - '0');
            }
            any = any || q > f0;
        }
        if (!any) return NotNumber;
        bool exponent = false;
        if (q < end && (*q == 'e' || *q == 'E')) {
            // The exponent is taken only if a digit follows. In "1e" or "1ex" the number ends
            // before the e, which stays unread for the caller.
            const char* e = q + 1;
            if (e < end && (*e == '+' || *e == '-')) ++e;
            if (e < end && isDigit(*e)) {
                while (e < end && isDigit(*e)) ++e;
                q = e;
                exponent = true;
            }
        }
        if (!exponent && digits <= 15 && frac <= 22) {
            v = static_cast<double>(m) / pow10[frac];
            if (neg) v = -v;
            p = q;
            return Ok;
        }
        // from_chars accepts a leading minus but no leading plus, so the plus is skipped.
        const char* s = (*p == '+') ? p + 1 : p;
        auto r = std::from_chars(s, q, v);
        if (r.ec == std::errc::result_out_of_range) {
            // Overflow is an error; an underflow is a harmless zero.
            std::string tmp(s, q);
            // from_chars leaves v unset when out of range and does not tell which way, so strtod
            // decides: "1e999" becomes infinite and fails, "1e-999" becomes zero.
            v = std::strtod(tmp.c_str(), nullptr);
            if (!finite(v)) return OutOfRange;
        } else if (r.ec != std::errc() || r.ptr != q) {
            return NotNumber;
        }
        p = q;
        return Ok;
    }
    // Reads exactly one character, because arc flags may be written without separators: in "0110"
    // the flags are 0 and 1, and the next coordinate is 10.
    bool flag(double& v) {
        if (p < end && (*p == '0' || *p == '1')) {
            v = *p - '0';
            ++p;
            return true;
        }
        return false;
    }
};

// Number of parameters in one set of an upper-case command. The largest, 7 for an arc, sets the
// size of the parameter array in parseSvgPath().
int paramCount(char up) {
    switch (up) {
        case 'M': case 'L': case 'T': return 2;
        case 'H': case 'V': return 1;
        case 'C': return 6;
        case 'S': case 'Q': return 4;
        case 'A': return 7;
        default: return 0;
    }
}

class SvgBuilder {
public:
    // Keeps references to both arguments, so the path and the limits must outlive the builder.
    SvgBuilder(Path& out, const SvgPathLimits& lim) : out_(out), lim_(lim) {}
    // Tell why emit() returned false. A failing emit() sets one of them, and parseSvgPath() turns
    // it into a message after its loop.
    bool overflow = false, badCoord = false;

    // Appends one command if the limits allow it; a path may hold exactly maxCommands commands. On
    // failure nothing is appended and the caller must stop.
    bool emit(PathCmd c) {
        if (out_.cmds.size() >= lim_.maxCommands) {
            overflow = true;
            return false;
        }
        double m = lim_.maxCoordinate;
        auto ok = [m](double v) { return finite(v) && std::abs(v) <= m; };
        bool good = ok(c.x) && ok(c.y);
        // Control points are checked only for the ops that use them.
        if (c.op == PathCmd::Op::Quad || c.op == PathCmd::Op::Cubic) good = good && ok(c.x1) && ok(c.y1);
        if (c.op == PathCmd::Op::Cubic) good = good && ok(c.x2) && ok(c.y2);
        if (!good) {
            badCoord = true;
            return false;
        }
        out_.cmds.push_back(c);
        return true;
    }

    // Endpoint arc (SVG implementation notes, F.6.5) as cubics of at most 90 degrees.
    bool arc(double x1, double y1, double rx, double ry, double angleDeg, bool large, bool sweep, double x2,
             double y2) {
        if (x1 == x2 && y1 == y2) return true;  // an arc to its own start draws nothing
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) return emit({PathCmd::Op::Line, 0, 0, 0, 0, x2, y2});
        // Reducing the angle to one turn first keeps precision for large inputs.
        double phi = std::fmod(angleDeg, 360.0) * kPi / 180.0;
        double cs = std::cos(phi), sn = std::sin(phi);
        double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
        // The start point seen from the middle of the chord, rotated so the ellipse axes lie along
        // x and y. In this frame the end point is simply (-x1p, -y1p).
        double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
        double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        // Radii too small to span the two points are scaled up until they just reach. From (0,0)
        // to (20,0) with radius 5: x1p = -10, lambda = 4, s = 2, so the radius becomes 10 and the
        // centre falls on the middle of the chord.
        if (lambda > 1) {
            double s = std::sqrt(lambda);
            rx *= s;
            ry *= s;
        }
        double rx2 = rx * rx, ry2 = ry * ry;
        double num = rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p;
        double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
        // After scaling, num should be zero but rounding can leave it slightly negative; the test
        // keeps sqrt from returning NaN.
        double coef = (den > 0 && num > 0) ? std::sqrt(num / den) : 0;
        // Two ellipses of this size pass through both points. The sign picks the centre that fits
        // the combination of flags.
        if (large == sweep) coef = -coef;
        double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
        double cx = cs * cxp - sn * cyp + (x1 + x2) / 2;
        double cy = sn * cxp + cs * cyp + (y1 + y2) / 2;
        // Signed angle from u to v, from atan2 of the cross and dot products, so it lies between
        // -pi and pi.
        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        // Start and end as points on the unit circle, with centre and radii divided out.
        double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
        double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
        double theta = angle(1, 0, ux, uy);
        double delta = angle(ux, uy, vx, vy);
        // Brings delta to the direction the sweep flag asks for: a raw +90 degrees without sweep
        // becomes -270, a raw -90 with sweep becomes +270.
        if (!sweep && delta > 0) delta -= 2 * kPi;
        if (sweep && delta < 0) delta += 2 * kPi;
        // Extreme radii or coordinates can overflow the steps above; the arc then becomes a
        // straight line, which emit() still checks.
        if (!finite(cx) || !finite(cy) || !finite(theta) || !finite(delta))
            return emit({PathCmd::Op::Line, 0, 0, 0, 0, x2, y2});
        // The small slack stops rounding from adding a piece: a half turn computed as 2.0000000001
        // quarters stays at two. As delta is at most a full turn, four pieces are enough.
        int n = static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9));
        n = std::clamp(n, 1, 4);
        double step = delta / n;
        // Control point distance for an arc of this step on the unit circle; for 90 degrees it is
        // about 0.5523, the same as kKappa. It takes the sign of step, so arcs in the negative
        // direction need no special case.
        double k = 4.0 / 3.0 * std::tan(step / 4);
        auto map = [&](double ex, double ey) {
            // From the unit circle to the path: scale by the radii, rotate by phi, move to the
            // centre.
            return Point{cs * rx * ex - sn * ry * ey + cx, sn * rx * ex + cs * ry * ey + cy};
        };
        double a0 = theta;
        for (int i = 0; i < n; ++i) {
            double a1 = a0 + step;
            double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
            Point p1 = map(c0 - k * s0, s0 + k * c0);
            Point p2 = map(c1 + k * s1, s1 - k * c1);
            // The last piece ends on the given end point itself, not on a computed one, so the
            // path meets the current point that parseSvgPath() carries on from.
            Point e = (i == n - 1) ? Point{x2, y2} : map(c1, s1);
            if (!emit({PathCmd::Op::Cubic, p1.x, p1.y, p2.x, p2.y, e.x, e.y})) return false;
            a0 = a1;
        }
        return true;
    }

private:
    Path& out_;
    const SvgPathLimits& lim_;
};

// Printable characters are quoted; others, the space included, are shown in hex, so a tab reads as
// "byte 0x09" and error messages hold no control characters.
std::string describeChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02x", u);
    return buf;
}

// ---------------------------------------------------------------------------
// Curves

int curveSegments(double dev, double factor, double tol) {
    // dev is the length of a second difference of the control points. Splitting into n pieces
    // leaves an error of at most dev * factor / n^2, solved here for n. With dev 100, factor 0.25
    // and tol 0.25 that gives 10 segments.
    double n = std::ceil(std::sqrt(dev * factor / tol));
    if (!(n >= 1)) return 1;  // NaN and zero
    // An infinite n must be caught before the cast, since converting it to int is undefined.
    if (n > kMaxCurveSegments) return kMaxCurveSegments;
    return static_cast<int>(n);
}

double len(double x, double y) { return std::sqrt(x * x + y * y); }

// Adds the tight bounds of a path (curve extrema, not the control hull).
// A moveto that nothing draws from adds nothing.
void addTightBounds(const Path& path, BoundsBuilder& bb) {
    // A path that draws without a moveto starts at the origin.
    double px = 0, py = 0;
    bool penPending = true;  // the pen point is not yet in the bounds
    // Called before each drawing command. The start of a subpath enters the bounds only here, once
    // something is drawn from it.
    auto pen = [&]() {
        if (penPending) {
            bb.add(px, py);
            penPending = false;
        }
    };
    double sx = 0, sy = 0;
    for (const PathCmd& c : path.cmds) {
        switch (c.op) {
            case PathCmd::Op::Move:
                px = sx = c.x;
                py = sy = c.y;
                penPending = true;
                break;
            case PathCmd::Op::Line:
                pen();
                bb.add(c.x, c.y);
                px = c.x;
                py = c.y;
                break;
            case PathCmd::Op::Quad: {
                pen();
                bb.add(c.x, c.y);
                double p0[2] = {px, py}, p1[2] = {c.x1, c.y1}, p2[2] = {c.x, c.y};
                // -1 marks an axis without an extremum; the range test below drops it.
                double t[2] = {-1, -1};
                for (int k = 0; k < 2; ++k) {
                    // A control point between the ends puts no extremum beyond them.
                    if ((p1[k] >= p0[k] && p1[k] <= p2[k]) || (p1[k] <= p0[k] && p1[k] >= p2[k])) continue;
                    double den = p0[k] - 2 * p1[k] + p2[k];
                    // The derivative is zero at this t. For values 0, 10, 0 it is 10 / 20 = 0.5,
                    // and the curve reaches 5 there, not the 10 of its control point.
                    if (den != 0) t[k] = (p0[k] - p1[k]) / den;
                }
                for (double tt : t) {
                    if (tt > 0 && tt < 1) {
                        double u = 1 - tt;
                        // The point is an extremum on one axis only, but it lies on the curve, so
                        // adding both coordinates cannot widen the box too far.
                        bb.add(u * u * px + 2 * u * tt * c.x1 + tt * tt * c.x,
                               u * u * py + 2 * u * tt * c.y1 + tt * tt * c.y);
                    }
                }
                px = c.x;
                py = c.y;
                break;
            }
            case PathCmd::Op::Cubic: {
                pen();
                bb.add(c.x, c.y);
                double P[2][4] = {{px, c.x1, c.x2, c.x}, {py, c.y1, c.y2, c.y}};
                for (int k = 0; k < 2; ++k) {
                    const double* q = P[k];
                    double lo = std::min(q[0], q[3]), hi = std::max(q[0], q[3]);
                    // A Bezier curve stays within the range of its control values, so if both
                    // inner ones lie between the ends this axis has no extremum beyond them.
                    if (q[1] >= lo && q[1] <= hi && q[2] >= lo && q[2] <= hi) continue;
                    // B'(t)/3 = a t^2 + b t + c
                    double a = -q[0] + 3 * q[1] - 3 * q[2] + q[3];
                    double b = 2 * (q[0] - 2 * q[1] + q[2]);
                    double cc = q[1] - q[0];
                    double roots[2];
                    int nr = 0;
                    // Without a quadratic term the derivative is linear. Values 0, 10, 10, 0 give
                    // a = 0, b = -20, cc = 10, so t = 0.5 and the extremum is 7.5.
                    if (std::abs(a) < 1e-12) {
                        if (b != 0) roots[nr++] = -cc / b;
                    } else {
                        double disc = b * b - 4 * a * cc;
                        // A negative discriminant means the curve never turns on this axis, so the
                        // ends already bound it.
                        if (disc >= 0) {
                            double sq = std::sqrt(disc);
                            roots[nr++] = (-b + sq) / (2 * a);
                            roots[nr++] = (-b - sq) / (2 * a);
                        }
                    }
                    for (int r = 0; r < nr; ++r) {
                        double t = roots[r];
                        // Written so that NaN is dropped too. Roots at 0 or 1 are the end points,
                        // which are already in the box.
                        if (!(t > 0 && t < 1)) continue;
                        double u = 1 - t;
                        double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                        bb.add(w0 * px + w1 * c.x1 + w2 * c.x2 + w3 * c.x,
                               w0 * py + w1 * c.y1 + w2 * c.y2 + w3 * c.y);
                    }
                }
                px = c.x;
                py = c.y;
                break;
            }
            case PathCmd::Op::Close:
                // The closing line runs between two points of the subpath, so it adds nothing to
                // the box; only the pen moves back.
                px = sx;
                py = sy;
                break;
        }
    }
}

// A NaN width fails the comparison and hides the stroke, as a negative one does.
bool visibleStroke(const Stroke& s) { return !s.paint.none() && s.width >= 0; }
// Half the width a stroke covers; a hairline (width 0) counts as one unit wide.
double halfStroke(const Stroke& s) { return s.width > 0 ? s.width / 2 : 0.5; }

// Items that paint nothing and paths that draw nothing are skipped, so they cannot pull the box
// towards the origin. If no item is left the result is the empty Rect.
Rect drawItemsBounds(const std::vector<DrawItem>& items) {
    BoundsBuilder all;
    for (const DrawItem& it : items) {
        bool stroke = visibleStroke(it.stroke);
        if (it.fill.none() && !stroke) continue;
        BoundsBuilder bb;
        addTightBounds(it.path, bb);
        if (!bb.any()) continue;
        double h = stroke ? halfStroke(it.stroke) : 0;
        // Adds the two corners as points because BoundsBuilder::add(const Rect&) ignores a box
        // without width and height. A line from (0,0) to (10,0) with width 4 gives x from -2 to 12
        // and y from -2 to 2.
        all.add(bb.l - h, bb.t - h);
        all.add(bb.r + h, bb.b + h);
    }
    return all.rect();
}

// Squared distance from (x, y) to the segment a-b, which saves the caller a square root. A segment
// of zero length counts as the point a.
double segDist2(Point a, Point b, double x, double y) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / l2 : 0;
    // Past the ends the nearest point is the end itself: for (0,0) to (10,0) and the point (13,4),
    // t = 1.3 becomes 1 and the result is 9 + 16 = 25.
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
    return ex * ex + ey * ey;
}

// Brings a paint into range in place: a NaN alpha becomes opaque, a NaN stop offset becomes 0, and
// color bits above the low 24 are dropped. The order of the stops is left alone.
void clampPaint(Paint& p) {
    auto unit = [](double v) { return std::isnan(v) ? 1.0 : std::clamp(v, 0.0, 1.0); };
    p.color &= 0xFFFFFF;
    p.alpha = unit(p.alpha);
    for (GradientStop& s : p.stops) {
        s.offset = std::isnan(s.offset) ? 0.0 : std::clamp(s.offset, 0.0, 1.0);
        s.alpha = unit(s.alpha);
        s.color &= 0xFFFFFF;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

bool parseSvgPath(const std::string& d, Path& out, std::string& err) {
    return parseSvgPath(std::string_view(d), out, err, SvgPathLimits{});
}

// Each pass of the loop reads a closepath or one parameter set, tracks the current point in
// absolute coordinates and emits through the builder. On failure out is emptied and err is set; on
// success err is not touched. Empty or blank data succeeds with an empty path.
bool parseSvgPath(std::string_view d, Path& out, std::string& err, const SvgPathLimits& limits) {
    out.cmds.clear();
    SvgScanner sc{d.data(), d.data(), d.data() + d.size()};
    SvgBuilder b(out, limits);
    double cx = 0, cy = 0;    // current point
    double sx = 0, sy = 0;    // start of the subpath
    double lcx = 0, lcy = 0;  // last control point, for S and T
    char prev = 0;            // the previous command, upper case
    char cmd = 0;
    // Clears the commands read so far, so a caller that gets false never sees half a path.
    auto fail = [&](const std::string& what) {
        err = what;
        out.cmds.clear();
        return false;
    };
    auto at = [&](size_t off) { return " at offset " + std::to_string(off); };

    while (true) {
        sc.skipWsp();
        if (sc.p == sc.end) break;
        char ch = *sc.p;
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (letter) {
            // strchr would also match the terminating zero, but ch is known to be a letter here.
            if (!std::strchr("MmLlHhVvCcSsQqTtAaZz", ch))
                return fail("unknown path command " + describeChar(ch) + at(sc.offset()));
            if (cmd == 0 && ch != 'M' && ch != 'm')
                return fail("path data must start with a moveto (M or m), not " + describeChar(ch));
            size_t cmdOff = sc.offset();
            cmd = ch;
            ++sc.p;
            if (cmd == 'Z' || cmd == 'z') {
                // A repeated closepath adds no second command: "M0 0L5 5ZZ" stores one Close.
                if (!out.cmds.empty() && out.cmds.back().op != PathCmd::Op::Close) {
                    if (!b.emit({PathCmd::Op::Close})) break;
                }
                // After a closepath the next command, relative or not, continues from the start of
                // the subpath.
                cx = sx;
                cy = sy;
                prev = 'Z';
                continue;
            }
            sc.skipWsp();
            if (!sc.atNumber())
                return fail(std::string("path command '") + cmd + "'" + at(cmdOff) + " has no numbers");
        } else {
            // No letter means another parameter set for the previous command, so "L1 1 2 2" is two
            // lines.
            if (cmd == 0) return fail("path data must start with a command, not " + describeChar(ch));
            if (!sc.atNumber()) return fail("unexpected " + describeChar(ch) + at(sc.offset()));
            if (cmd == 'Z' || cmd == 'z') return fail("number after a closepath" + at(sc.offset()));
            // "M0 0 10 10 20 0" is one moveto and two linetos. The case is kept, so pairs after m
            // stay relative.
            if (cmd == 'M') cmd = 'L';  // further pairs of a moveto are linetos
            else if (cmd == 'm') cmd = 'l';
        }

        // One set of parameters of the current command.
        bool rel = cmd >= 'a';
        char up = rel ? static_cast<char>(cmd - 32) : cmd;
        int n = paramCount(up);
        double a[7];
        for (int i = 0; i < n; ++i) {
            if (i > 0) sc.skipSep();
            // Parameters 3 and 4 of an arc are single-character flags; number() would read "01" as
            // one value.
            if (up == 'A' && (i == 3 || i == 4)) {
                if (!sc.flag(a[i]))
                    return fail("expected an arc flag (0 or 1) for '" + std::string(1, cmd) + "'" + at(sc.offset()));
                continue;
            }
            auto r = sc.number(a[i]);
            if (r == SvgScanner::OutOfRange) return fail("number out of range" + at(sc.offset()));
            if (r != SvgScanner::Ok)
                return fail(std::string("expected a number for '") + cmd + "'" + at(sc.offset()) +
                            (sc.p < sc.end ? ", found " + describeChar(*sc.p) : ", found the end"));
        }
        sc.skipSep();

        // Offsets that turn relative coordinates into absolute ones. They are fixed before the
        // switch changes cx and cy. For arcs they apply to the end point only, not to the radii or
        // the angle.
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        bool ok = true;
        switch (up) {
            case 'M':
                cx = sx = a[0] + ox;
                cy = sy = a[1] + oy;
                // Consecutive movetos: only the last one matters.
                if (!out.cmds.empty() && out.cmds.back().op == PathCmd::Op::Move) out.cmds.pop_back();
                // The start of the subpath is emitted even if nothing follows; the bounds and
                // flatten() ignore a moveto that draws nothing.
                ok = b.emit({PathCmd::Op::Move, 0, 0, 0, 0, cx, cy});
                break;
            case 'L':
                cx = a[0] + ox;
                cy = a[1] + oy;
                ok = b.emit({PathCmd::Op::Line, 0, 0, 0, 0, cx, cy});
                break;
            case 'H':
                cx = a[0] + ox;
                ok = b.emit({PathCmd::Op::Line, 0, 0, 0, 0, cx, cy});
                break;
            case 'V':
                cy = a[0] + oy;
                ok = b.emit({PathCmd::Op::Line, 0, 0, 0, 0, cx, cy});
                break;
            case 'C':
            case 'S': {
                double c1x, c1y, c2x, c2y, ex, ey;
                if (up == 'C') {
                    c1x = a[0] + ox; c1y = a[1] + oy;
                    c2x = a[2] + ox; c2y = a[3] + oy;
                    ex = a[4] + ox; ey = a[5] + oy;
                } else {
                    // The first control point mirrors the previous one about the current point: at
                    // (10,0) with the last control at (8,-4) it is (12,4). After any other command
                    // it is the current point itself.
                    if (prev == 'C' || prev == 'S') {
                        c1x = 2 * cx - lcx;
                        c1y = 2 * cy - lcy;
                    } else {
                        c1x = cx;
                        c1y = cy;
                    }
                    c2x = a[0] + ox; c2y = a[1] + oy;
                    ex = a[2] + ox; ey = a[3] + oy;
                }
                ok = b.emit({PathCmd::Op::Cubic, c1x, c1y, c2x, c2y, ex, ey});
                // Kept in absolute coordinates for a following S. The mirroring above needs the
                // old cx and cy, so those change last.
                lcx = c2x;
                lcy = c2y;
                cx = ex;
                cy = ey;
                break;
            }
            case 'Q':
            case 'T': {
                double qx, qy, ex, ey;
                if (up == 'Q') {
                    qx = a[0] + ox; qy = a[1] + oy;
                    ex = a[2] + ox; ey = a[3] + oy;
                } else {
                    // Mirrors as S does, but only after Q or T, since a cubic's control point
                    // means nothing to a quadratic.
                    if (prev == 'Q' || prev == 'T') {
                        qx = 2 * cx - lcx;
                        qy = 2 * cy - lcy;
                    } else {
                        qx = cx;
                        qy = cy;
                    }
                    ex = a[0] + ox; ey = a[1] + oy;
                }
                ok = b.emit({PathCmd::Op::Quad, qx, qy, 0, 0, ex, ey});
                // The mirrored point is stored as well, so a run of T commands keeps mirroring
                // from one to the next.
                lcx = qx;
                lcy = qy;
                cx = ex;
                cy = ey;
                break;
            }
            case 'A': {
                double ex = a[5] + ox, ey = a[6] + oy;
                // An arc may emit no command or several; the current point moves to its end either
                // way.
                ok = b.arc(cx, cy, a[0], a[1], a[2], a[3] != 0, a[4] != 0, ex, ey);
                cx = ex;
                cy = ey;
                break;
            }
        }
        // Only the builder fails this way; its flags are turned into a message after the loop.
        if (!ok) break;
        prev = up;
    }
    if (b.overflow)
        return fail("more than " + std::to_string(limits.maxCommands) + " path commands");
    if (b.badCoord) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", limits.maxCoordinate);
        // The scanner has already read past the parameter set, hence "near".
        return fail(std::string("coordinate beyond +-") + buf + " near offset " + std::to_string(sc.offset()));
    }
    // Gives back memory when growth has left room for more than 64 unused commands.
    if (out.cmds.capacity() > out.cmds.size() + 64) out.cmds.shrink_to_fit();
    return true;
}

// Returns one polyline per subpath, each with at least two points; a closed one ends on a copy of
// its start. Curves stay within tolerance of the path until the point limit is reached.
std::vector<std::vector<Point>> Path::flatten(double tolerance) const {
    using Op = PathCmd::Op;
    if (!(tolerance > 0) || !finite(tolerance)) tolerance = 0.25;
    std::vector<std::vector<Point>> out;
    std::vector<Point> cur;
    Point pen{0, 0}, start{0, 0};
    size_t points = 0;  // curve points made so far
    // A lone moveto is dropped here. The clear() is needed after the move too, as a moved-from
    // vector has no guaranteed content.
    auto flush = [&]() {
        if (cur.size() >= 2) out.push_back(std::move(cur));
        cur.clear();
    };
    // After a Close there is no open polyline, so the next segment starts a new one at the pen,
    // which is then the start of the closed subpath.
    auto begin = [&]() {
        if (cur.empty()) cur.push_back(pen);
    };
    for (const PathCmd& c : cmds) {
        switch (c.op) {
            case Op::Move:
                flush();
                pen = start = {c.x, c.y};
                cur.push_back(pen);
                break;
            case Op::Line:
                begin();
                pen = {c.x, c.y};
                cur.push_back(pen);
                break;
            case Op::Quad: {
                begin();
                double dev = len(pen.x - 2 * c.x1 + c.x, pen.y - 2 * c.y1 + c.y);
                int n = curveSegments(dev, 0.25, tolerance);
                // Past the limit the curve becomes a single chord, so one input command still
                // gives at least one point and the outline stays connected.
                if (points + static_cast<size_t>(n) > kMaxFlattenPoints) n = 1;
                points += static_cast<size_t>(n);
                for (int i = 1; i <= n; ++i) {
                    double t = static_cast<double>(i) / n, u = 1 - t;
                    cur.push_back({u * u * pen.x + 2 * u * t * c.x1 + t * t * c.x,
                                   u * u * pen.y + 2 * u * t * c.y1 + t * t * c.y});
                }
                // The loop above uses pen as the first point of the curve, so it may change only
                // now.
                pen = {c.x, c.y};
                cur.back() = pen;
                break;
            }
            case Op::Cubic: {
                begin();
                // The larger of the two second differences bounds the bend of the whole cubic, and
                // 0.75 is the matching factor, as 0.25 is for a quadratic.
                double d1 = len(pen.x - 2 * c.x1 + c.x2, pen.y - 2 * c.y1 + c.y2);
                double d2 = len(c.x1 - 2 * c.x2 + c.x, c.y1 - 2 * c.y2 + c.y);
                int n = curveSegments(std::max(d1, d2), 0.75, tolerance);
                if (points + static_cast<size_t>(n) > kMaxFlattenPoints) n = 1;
                points += static_cast<size_t>(n);
                for (int i = 1; i <= n; ++i) {
                    double t = static_cast<double>(i) / n, u = 1 - t;
                    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    cur.push_back({w0 * pen.x + w1 * c.x1 + w2 * c.x2 + w3 * c.x,
                                   w0 * pen.y + w1 * c.y1 + w2 * c.y2 + w3 * c.y});
                }
                pen = {c.x, c.y};
                cur.back() = pen;
                break;
            }
            case Op::Close:
                if (!cur.empty()) {
                    // If the outline is already back at its start no point is added, which avoids
                    // a segment of zero length.
                    if (cur.back().x != start.x || cur.back().y != start.y) cur.push_back(start);
                    flush();
                }
                pen = start;
                break;
        }
    }
    flush();
    return out;
}

// Box around end points and control points. It contains the curve but can be larger than the tight
// bounds: a quadratic with values 0, 10, 0 gives 10 where the curve reaches 5. hitDrawItems() uses
// it as a cheap first test.
Rect Path::bounds() const {
    using Op = PathCmd::Op;
    BoundsBuilder bb;
    double px = 0, py = 0, sx = 0, sy = 0;
    bool pending = false;
    for (const PathCmd& c : cmds) {
        if (c.op == Op::Move) {
            px = sx = c.x;
            py = sy = c.y;
            pending = true;
            continue;
        }
        if (c.op == Op::Close) {
            px = sx;
            py = sy;
            continue;
        }
        // The second test covers a path that draws without a moveto, which starts at the origin.
        if (pending || !bb.any()) {
            bb.add(px, py);
            pending = false;
        }
        if (c.op == Op::Quad || c.op == Op::Cubic) bb.add(c.x1, c.y1);
        if (c.op == Op::Cubic) bb.add(c.x2, c.y2);
        bb.add(c.x, c.y);
        px = c.x;
        py = c.y;
    }
    return bb.rect();
}

// The stored box does not follow later changes to items; call this again after changing them.
void ShapeData::computeBounds() { bounds = drawItemsBounds(items); }

// True as soon as one visible item covers the point, by its fill or its stroke. Paint alpha plays
// no part beyond what none() decides.
bool hitDrawItems(const std::vector<DrawItem>& items, double x, double y) {
    if (!finite(x) || !finite(y)) return false;
    for (const DrawItem& it : items) {
        bool fill = !it.fill.none();
        bool stroke = visibleStroke(it.stroke);
        if (!fill && !stroke) continue;
        double h = stroke ? halfStroke(it.stroke) : 0;
        Rect hull = it.path.bounds();
        // Rejects distant points before the costly flatten(); h widens the box so that points on
        // the stroke outside the outline pass.
        if (x < hull.x - h || x > hull.right() + h || y < hull.y - h || y > hull.bottom() + h) continue;
        auto polys = it.path.flatten(0.25);
        if (fill) {
            int winding = 0, crossings = 0;
            for (const auto& poly : polys) {
                size_t n = poly.size();
                for (size_t i = 0; i < n; ++i) {
                    const Point& a = poly[i];
                    const Point& b = poly[(i + 1) % n];  // each subpath is closed for filling
                    // The sign tells on which side of the edge the point lies, so only crossings
                    // on one side of it are counted. In the square (0,0), (10,0), (10,10), (0,10)
                    // the point (5,5) gets 50 on the edge at x = 10 and counts once; the edge at x
                    // = 0 does not count.
                    double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
                    // One end is tested with <= and the other with >, so a corner shared by two
                    // edges is not counted twice and a horizontal edge is not counted at all.
                    if (a.y <= y) {
                        if (b.y > y && cross > 0) {
                            ++winding;
                            ++crossings;
                        }
                    } else if (b.y <= y && cross < 0) {
                        --winding;
                        ++crossings;
                    }
                }
            }
            // Inside two nested squares of the same direction winding is 2 and the point is
            // filled, while crossings is 2 and even-odd leaves a hole.
            if (it.evenOdd ? (crossings & 1) != 0 : winding != 0) return true;
        }
        if (stroke) {
            // Strokes, unlike fills, do not join the last point to the first; a closed subpath
            // already has that segment from flatten().
            double h2 = h * h;
            for (const auto& poly : polys)
                for (size_t i = 0; i + 1 < poly.size(); ++i)
                    if (segDist2(poly[i], poly[i + 1], x, y) <= h2) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Graphics

void Graphics::touch() {
    // Marks a change. Methods call it last, because open_ is derived from the item indices they
    // have just set.
    ++version_;
    open_ = fillItem_ >= 0 || strokeItem_ >= 0;
}

DrawItem& Graphics::current() {
    // The open stroke lies above the open fill, so it goes first. With neither open the last item
    // is used, and one is created if there is none. The reference is valid only until items_
    // grows.
    if (strokeItem_ >= 0) return items_[static_cast<size_t>(strokeItem_)];
    if (fillItem_ >= 0) return items_[static_cast<size_t>(fillItem_)];
    if (items_.empty()) items_.emplace_back();
    return items_.back();
}

void Graphics::clear() {
    // Drops items, styles and pen, but version_ keeps counting up, so a cleared drawing still
    // shows as changed.
    items_.clear();
    stroke_ = Stroke{};
    fill_ = Paint{};
    filling_ = false;
    penX_ = penY_ = 0;
    fillItem_ = strokeItem_ = -1;
    touch();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, LineCap cap, LineJoin join) {
    Stroke s;
    if (!(thickness >= 0)) {
        s.paint = Paint{};  // NaN or negative: no line
    } else {
        s.width = std::min(thickness, 255.0);
        s.paint = Paint::solid(color, alpha);
        clampPaint(s.paint);
        s.cap = cap;
        s.join = join;
    }
    // The open fill item is left alone: a new line style in the middle of a filled shape splits
    // the outline, not the fill.
    stroke_ = s;
    strokeItem_ = -1;  // later segments go to a new item with this style
    touch();
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Paint p = Paint::solid(color, alpha);
    beginGradientFill(p);
}

void Graphics::beginGradientFill(const Paint& p) {
    // Must come before fill_ is set, since endFill() closes the old contour and then resets fill_.
    if (filling_) endFill();
    fill_ = p;
    clampPaint(fill_);
    filling_ = !fill_.none();
    // No item is made yet; segment() creates it with the first line or curve, so a fill without
    // drawing leaves nothing behind.
    fillItem_ = -1;
    // Strokes drawn from here on lie above this fill.
    strokeItem_ = -1;
    touch();
}

void Graphics::endFill() {
    if (fillItem_ >= 0) {
        Path& path = items_[static_cast<size_t>(fillItem_)].path;
        if (!path.cmds.empty()) {
            // A trailing moveto has nothing to close and is removed. Only the fill path is closed;
            // the stroke gets no extra line.
            if (path.cmds.back().op == PathCmd::Op::Move) path.cmds.pop_back();
            else if (path.cmds.back().op != PathCmd::Op::Close) path.close();
        }
    }
    fillItem_ = -1;
    filling_ = false;
    fill_ = Paint{};
    touch();
}

void Graphics::moveTo(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    penX_ = x;
    penY_ = y;
    // Fill and stroke are separate items with their own paths, so both must follow the pen. If
    // neither is open, only the pen moves and the next item starts there.
    for (long idx : {fillItem_, strokeItem_}) {
        if (idx < 0) continue;
        Path& path = items_[static_cast<size_t>(idx)].path;
        // Repeated moves overwrite the last one, so a path does not collect unused movetos.
        if (!path.cmds.empty() && path.cmds.back().op == PathCmd::Op::Move) {
            path.cmds.back().x = x;
            path.cmds.back().y = y;
        } else {
            path.moveTo(x, y);
        }
    }
    touch();
}

// Lines and curves are all added here, to the fill item and the stroke item as needed. With
// neither a fill nor a line style only the pen moves. Coordinates must already be finite.
void Graphics::segment(const PathCmd& c) {
    bool fill = filling_ && !fill_.none();
    bool stroke = !stroke_.paint.none();
    // The fill item is pushed before the stroke item, so an outline begun together with its fill
    // comes later in items_.
    if (fill && fillItem_ < 0) {
        DrawItem it;
        it.fill = fill_;
        it.evenOdd = true;  // the drawing API fills with the even-odd rule
        it.path.moveTo(penX_, penY_);
        items_.push_back(std::move(it));
        // Stored as an index because push_back may move the items in memory.
        fillItem_ = static_cast<long>(items_.size()) - 1;
    }
    if (stroke && strokeItem_ < 0) {
        DrawItem it;
        it.stroke = stroke_;
        it.path.moveTo(penX_, penY_);
        items_.push_back(std::move(it));
        strokeItem_ = static_cast<long>(items_.size()) - 1;
    }
    if (fill) items_[static_cast<size_t>(fillItem_)].path.cmds.push_back(c);
    if (stroke) items_[static_cast<size_t>(strokeItem_)].path.cmds.push_back(c);
    penX_ = c.x;
    penY_ = c.y;
    touch();
}

// Leaves the pen where it is, so callers must already have returned to the start of the contour,
// as the shape methods below do.
void Graphics::closeContour() {
    for (long idx : {fillItem_, strokeItem_}) {
        if (idx < 0) continue;
        Path& path = items_[static_cast<size_t>(idx)].path;
        if (!path.cmds.empty() && path.cmds.back().op != PathCmd::Op::Close &&
            path.cmds.back().op != PathCmd::Op::Move)
            path.close();
    }
    touch();
}

void Graphics::lineTo(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    segment({PathCmd::Op::Line, 0, 0, 0, 0, x, y});
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    if (!finite(cx) || !finite(cy) || !finite(x) || !finite(y)) return;
    segment({PathCmd::Op::Quad, cx, cy, 0, 0, x, y});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    // Checked up front: moveTo() and lineTo() ignore bad points one by one, which would leave a
    // broken outline.
    if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    // Brings the pen back to the start; the close then joins the last corner instead of leaving
    // two line ends.
    lineTo(x, y);
    closeContour();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    if (!finite(x) || !finite(y) || !finite(w) || !finite(h) || w == 0 || h == 0) return;
    // A negative size extends the other way: x = 10 with w = -4 has its centre at 8 and radius 2,
    // covering 6 to 10.
    double rx = std::abs(w) / 2, ry = std::abs(h) / 2;
    double cx = x + w / 2, cy = y + h / 2;
    double kx = kKappa * rx, ky = kKappa * ry;
    // Starts at the right and goes towards larger y, one cubic per quarter. With radius 10 the
    // control points lie about 5.52 from the end points.
    moveTo(cx + rx, cy);
    segment({PathCmd::Op::Cubic, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry});
    segment({PathCmd::Op::Cubic, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy});
    segment({PathCmd::Op::Cubic, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry});
    segment({PathCmd::Op::Cubic, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy});
    closeContour();
}

void Graphics::drawCircle(double x, double y, double r) {
    // Only r is checked here; a bad x or y carries through the arithmetic and is rejected by
    // drawEllipse().
    if (!finite(r)) return;
    r = std::abs(r);
    drawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
    if (std::isnan(eh)) eh = ew;  // one corner size for both axes
    if (!finite(ew) || !finite(eh)) return;
    // Moves the origin so that w and h are positive, which the corner arithmetic below relies on.
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    // ew and eh are full corner sizes, so half of each is the radius, limited to half the side so
    // corners cannot overlap: w = 20 with ew = 50 gives 10, not 25.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = kKappa * rx, ky = kKappa * ry;
    double r = x + w, b = y + h;
    // Starts after the top left corner and alternates sides with corners; the last curve returns
    // to this point, as closeContour() needs.
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    segment({PathCmd::Op::Cubic, r - rx + kx, y, r, y + ry - ky, r, y + ry});
    lineTo(r, b - ry);
    segment({PathCmd::Op::Cubic, r, b - ry + ky, r - rx + kx, b, r - rx, b});
    lineTo(x + rx, b);
    segment({PathCmd::Op::Cubic, x + rx - kx, b, x, b - ry + ky, x, b - ry});
    lineTo(x, y + ry);
    segment({PathCmd::Op::Cubic, x, y + ry - ky, x + rx - kx, y, x + rx, y});
    closeContour();
}

// Computed anew from all items on each call, so it is never stale but its cost grows with the
// drawing.
Rect Graphics::bounds() const { return drawItemsBounds(items_); }

}  // namespace rt
