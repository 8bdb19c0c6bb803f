/*
 * Draws lists of filled and stroked items on a cairo context that the caller owns and whose matrix
 * is already set. Control goes from a list, culled to an area or not, to one item, whose path is
 * built first and then filled and stroked with sources made from its paints. The functions share
 * nothing but that context: its current path and source carry the work from one step to the next,
 * and drawing an item leaves the path empty for the next one. The bounds and margin helpers apply
 * the same stroke rules without drawing, so a change to widths or miter limits has to be made on
 * both sides.
 */
#pragma once
// Display-list art drawn with cairo: paths, paints (flat colours and
// gradients) and strokes, drawing items near an area, their bounds and
// stroke margins, and the hash of what a leaf looks like. Used by
// renderer.cpp only.
#include <cairo.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/render_text.h"

#include "platform/display/display.h"
#include "platform/render/pixels.h"

namespace rt::render_detail {

// ------------------------------------------------------------------ vectors with cairo

inline void setMatrix(cairo_t* cr, const Matrix& m) {
    // The fields are already in cairo's order, so x' = a*x + c*y + tx. Setting replaces the
    // context's matrix instead of multiplying into it, and cairo puts the context into an error
    // state if the matrix cannot be inverted.
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Replaces the current path with the commands from index `from` on. `start` supplies the pen
// position when the commands before `from` are left out; a Close before the next Move then returns
// to `start`. px, py follow the pen and sx, sy the start of the subpath.
inline void buildPath(cairo_t* cr, const std::vector<PathCmd>& cmds, size_t from = 0, const Point* start = nullptr) {
    using Op = PathCmd::Op;
    cairo_new_path(cr);
    double px = 0, py = 0, sx = 0, sy = 0;
    bool has = false;
    if (start) {
        cairo_move_to(cr, start->x, start->y);
        px = sx = start->x;
        py = sy = start->y;
        has = true;
    }
    for (size_t i = from; i < cmds.size(); ++i) {
        const PathCmd& c = cmds[i];
        switch (c.op) {
            case Op::Move:
                cairo_move_to(cr, c.x, c.y);
                px = sx = c.x;
                py = sy = c.y;
                has = true;
                break;
            case Op::Line:
                cairo_line_to(cr, c.x, c.y);
                // With no current point cairo treats a line as a move, so this point also becomes
                // the start of the subpath.
                if (!has) sx = c.x, sy = c.y;
                px = c.x;
                py = c.y;
                has = true;
                break;
            case Op::Quad:
                if (!has) {
                    cairo_move_to(cr, c.x1, c.y1);
                    px = sx = c.x1;
                    py = sy = c.y1;
                    has = true;
                }
                // Cairo has only cubic curves, so each control point lies two thirds of the way
                // from an end to the quadratic's control point. From (0,0) by (3,3) to (6,0) they
                // become (2,2) and (4,2).
                cairo_curve_to(cr, px + 2.0 / 3.0 * (c.x1 - px), py + 2.0 / 3.0 * (c.y1 - py),
                               c.x + 2.0 / 3.0 * (c.x1 - c.x), c.y + 2.0 / 3.0 * (c.y1 - c.y), c.x, c.y);
                px = c.x;
                py = c.y;
                break;
            case Op::Cubic:
                if (!has) sx = c.x1, sy = c.y1, has = true;
                cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
                px = c.x;
                py = c.y;
                break;
            case Op::Close:
                if (has) cairo_close_path(cr);
                // Cairo's current point goes back to the subpath's start after a close, and the
                // next Quad is computed from px, py, so they must follow.
                px = sx;
                py = sy;
                break;
        }
    }
}

inline void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
    for (auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), ((s.color >> 16) & 0xFF) / 255.0,
                                          ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0,
                                          std::clamp(s.alpha, 0.0, 1.0));
}

// Sets the source for a paint; false when it draws nothing.
inline bool setPaint(cairo_t* cr, const Paint& p, bool opaque) {
    // Opaque drawing records coverage only: whatever the paint's colour, alpha or gradient, the
    // source is solid black.
    if (opaque) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        return true;
    }
    auto solid = [&](uint32_t c, double a) {
        // NaN is tested first because std::clamp would hand it back unchanged; it counts as fully
        // opaque.
        cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                              std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0));
    };
    switch (p.kind) {
        case Paint::Kind::None: return false;
        case Paint::Kind::Solid: solid(p.color, p.alpha); return true;
        case Paint::Kind::Linear:
        case Paint::Kind::Radial: {
            if (p.stops.empty()) return false;
            if (p.stops.size() == 1) {
                solid(p.stops[0].color, p.stops[0].alpha);
                return true;
            }
            cairo_pattern_t* pat = nullptr;
            if (p.kind == Paint::Kind::Linear) {
                pat = cairo_pattern_create_linear(p.x1, p.y1, p.x2, p.y2);
            } else {
                // Written as a negation so that a NaN radius lands here too. With no circle to
                // spread over, the last stop's colour covers everything.
                if (!(p.r > 0)) {
                    solid(p.stops.back().color, p.stops.back().alpha);
                    return true;
                }
                // Offset 0 sits at the point (x2, y2) and offset 1 on the circle of radius r
                // around (x1, y1).
                pat = cairo_pattern_create_radial(p.x2, p.y2, 0, p.x1, p.y1, p.r);
            }
            addStops(pat, p.stops);
            cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
            cairo_set_source(cr, pat);
            // The context holds its own reference to the pattern, so ours is dropped here.
            cairo_pattern_destroy(pat);
            return true;
        }
    }
    return false;
}

inline void strokeSetup(cairo_t* cr, const Stroke& s) {
    cairo_set_line_cap(cr, s.cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND
                           : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                      : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND
                            : s.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                        : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, std::max(1.0, std::isfinite(s.miterLimit) ? s.miterLimit : 3.0));
}

// Width 0 passes, as a hairline; a negative or NaN width does not.
inline bool hasStroke(const Stroke& s) { return !s.paint.none() && s.width >= 0; }

// Strokes the current path; a width of 0 is a hairline of one device pixel.
inline void strokePath(cairo_t* cr, const Stroke& s, bool opaque) {
    // The source is set before the hairline branch changes the matrix, because cairo fixes a
    // pattern to the matrix in force at this call. Set later, a gradient would be laid out in
    // device pixels.
    if (!setPaint(cr, s.paint, opaque)) {
        cairo_new_path(cr);
        return;
    }
    strokeSetup(cr, s);
    if (s.width > 0) {
        cairo_set_line_width(cr, s.width);
        cairo_stroke(cr);
    } else {
        // Cairo applies the matrix to the pen when it strokes, while the path's points are already
        // transformed. The identity matrix thus changes the line width alone.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

inline void drawItem(cairo_t* cr, const DrawItem& it, bool opaque) {
    bool fill = !it.fill.none();
    bool stroke = hasStroke(it.stroke);
    if ((!fill && !stroke) || it.path.cmds.empty()) return;
    buildPath(cr, it.path.cmds);
    if (fill) {
        cairo_set_fill_rule(cr, it.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (setPaint(cr, it.fill, opaque)) {
            // The stroke needs the same path again, and a plain fill would clear it.
            if (stroke) cairo_fill_preserve(cr);
            else cairo_fill(cr);
        }
    }
    if (stroke) strokePath(cr, it.stroke, opaque);
    cairo_new_path(cr);
}

inline void drawItems(cairo_t* cr, const std::vector<DrawItem>& items, bool opaque) {
    for (const DrawItem& it : items) drawItem(cr, it, opaque);
}

// The comparisons are strict, so boxes that only touch, such as 0..10 and 10..20, do not overlap.
inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Draws what of the items reaches into `area` (local space), for a redraw
// clipped to it. A stroke with round joins and caps is the union of its
// segments' strokes, so only the segments near the area are stroked; other
// items are drawn whole when their box reaches it. `reach` is how far, in
// local units, anti-aliasing extends beyond the geometry.
inline void drawItemsNear(cairo_t* cr, const std::vector<DrawItem>& items, const Rect& area, double reach) {
    using Op = PathCmd::Op;
    for (const DrawItem& it : items) {
        bool stroke = hasStroke(it.stroke);
        if ((it.fill.none() && !stroke) || it.path.cmds.empty()) continue;
        // A hairline adds nothing here, so `reach` alone has to cover its half device pixel.
        double hw = stroke ? it.stroke.width / 2 : 0;
        Rect hull = it.path.bounds();
        Rect grown{hull.x - hw - reach, hull.y - hw - reach, hull.width + 2 * (hw + reach),
                   hull.height + 2 * (hw + reach)};
        if (!overlaps(grown, area)) continue;
        // Only round ends hide a cut, since the cap left there has the shape of the round join it
        // replaces. A fill needs its whole outline, and short paths are simply drawn whole.
        bool cull = it.fill.none() && it.stroke.cap == LineCap::Round && it.stroke.join == LineJoin::Round &&
                    it.path.cmds.size() > 8;
        if (!cull) {
            drawItem(cr, it, false);
            continue;
        }
        const double g = hw + reach;
        cairo_new_path(cr);
        // ex, ey is the end of the last segment kept. NaN equals nothing, so the first one kept
        // always begins with a move.
        double px = 0, py = 0, sx = 0, sy = 0, ex = NAN, ey = NAN;
        bool any = false;
        for (const PathCmd& c : it.path.cmds) {
            if (c.op == Op::Move) {
                px = sx = c.x;
                py = sy = c.y;
                continue;
            }
            double tx = c.op == Op::Close ? sx : c.x, ty = c.op == Op::Close ? sy : c.y;
            double l = std::min(px, tx), r = std::max(px, tx), t = std::min(py, ty), b = std::max(py, ty);
            // A curve stays within the hull of its end and control points, so a box around them
            // may be too large but never too small.
            if (c.op == Op::Quad || c.op == Op::Cubic) {
                l = std::min(l, c.x1); r = std::max(r, c.x1); t = std::min(t, c.y1); b = std::max(b, c.y1);
            }
            if (c.op == Op::Cubic) {
                l = std::min(l, c.x2); r = std::max(r, c.x2); t = std::min(t, c.y2); b = std::max(b, c.y2);
            }
            if (overlaps(Rect{l - g, t - g, r - l + 2 * g, b - t + 2 * g}, area)) {
                // A move is needed only after a gap; neighbouring segments stay connected and keep
                // their join.
                if (!(ex == px && ey == py)) cairo_move_to(cr, px, py);
                switch (c.op) {
                    case Op::Quad:
                        cairo_curve_to(cr, px + 2.0 / 3.0 * (c.x1 - px), py + 2.0 / 3.0 * (c.y1 - py),
                                       c.x + 2.0 / 3.0 * (c.x1 - c.x), c.y + 2.0 / 3.0 * (c.y1 - c.y), c.x, c.y);
                        break;
                    case Op::Cubic: cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x, c.y); break;
                    // A Close is drawn as a plain line to the subpath's start, because cairo's own
                    // close would return to the first segment kept after the last gap.
                    default: cairo_line_to(cr, tx, ty); break;
                }
                ex = tx;
                ey = ty;
                any = true;
            }
            px = tx;
            py = ty;
        }
        // All kept segments go into one stroke, so a translucent paint does not darken where they
        // meet.
        if (any) strokePath(cr, it.stroke, false);
        cairo_new_path(cr);
    }
}

// Extra reach of joins and caps beyond half the stroke width.
inline double strokeMargin(const DrawItem& it) {
    if (!hasStroke(it.stroke)) return 0;
    double h = it.stroke.width / 2, m = 0;
    // A miter tip reaches at most limit times half the width from its corner. Width 10 and limit 3
    // give 5 * (3 - 1) = 10 beyond the half width. The fallback must match strokeSetup.
    if (it.stroke.join == LineJoin::Miter)
        m = h * (std::max(1.0, std::isfinite(it.stroke.miterLimit) ? it.stroke.miterLimit : 3.0) - 1);
    // The corner of a square cap lies at the square root of 2 times the half width, rounded up
    // here: width 10 adds about 2.07.
    if (it.stroke.cap == LineCap::Square) m = std::max(m, h * 0.4143);
    return m;
}

inline double strokeMargin(const std::vector<DrawItem>& items) {
    double m = 0;
    for (const DrawItem& it : items) m = std::max(m, strokeMargin(it));
    return m;
}

inline Rect itemsBounds(const std::vector<DrawItem>& items) {
    BoundsBuilder bb;
    for (const DrawItem& it : items) {
        bool stroke = hasStroke(it.stroke);
        if (it.fill.none() && !stroke) continue;
        Rect r = it.path.bounds();
        // A lone command with no extent draws nothing and would only pull its point into the box.
        if (r.width == 0 && r.height == 0 && it.path.cmds.size() < 2) continue;
        // Thin strokes and hairlines count as at least one unit wide. Miters and square caps can
        // reach further; strokeMargin gives that part.
        double h = stroke ? std::max(it.stroke.width / 2, 0.5) : 0;
        bb.add(r.x - h, r.y - h);
        bb.add(r.right() + h, r.bottom() + h);
    }
    return bb.rect();
}

inline bool finiteMatrix(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// True for 3.00000001 and for -2, false for 2.5, NaN and infinity.
inline bool wholeStep(double d) { return std::abs(d - std::round(d)) < 1e-7; }

// Compares every coordinate exactly, including those the operation does not use; a NaN makes a
// command differ even from itself.
inline bool samePathCmd(const PathCmd& a, const PathCmd& b) {
    return a.op == b.op && a.x == b.x && a.y == b.y && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Each step mixes in the running value, so the same values added in another order give another
// hash.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    // An int argument is ambiguous between this overload and the double one and needs a cast.
    void add(uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void add(double d) {
        uint64_t b;
        // Hashes the bit pattern, so 0.0 and -0.0 differ here although they compare equal.
        std::memcpy(&b, &d, 8);
        add(b);
    }
    void add(const Matrix& m) {
        add(m.a); add(m.b); add(m.c); add(m.d); add(m.tx); add(m.ty);
    }
    void add(const ColorTransform& c) {
        add(c.redMultiplier); add(c.greenMultiplier); add(c.blueMultiplier); add(c.alphaMultiplier);
        add(c.redOffset); add(c.greenOffset); add(c.blueOffset); add(c.alphaOffset);
    }
};

}  // namespace rt::render_detail
