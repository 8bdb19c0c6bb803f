#pragma once
// The rules every board keeps on every landscape screen, measured on a clip
// set as the real host placed it (so the host's scale and placement rules are
// the ones checked against):
// - every child of `mainAct` that takes touches (any child whose placement is
//   not marked `mouseEnabled: false` or is a mask) lies inside the middle 4:3
//   area of the screen and clear of the home and skip buttons (a child the
//   game has moved out of sight is measured where its content put it);
// - the background, when the row names one, covers the whole screen;
// and, on the board alone, in its own units:
// - no piece `N` can touch its own target (`NTarget` or `Ntarget`) while more
//   than half of its box lies on another piece's target.
// Each problem is one line naming the board, the screen shape and the child.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/category_player.h"
#include "platform/clip/clipdef.h"
#include "platform/display/display.h"

namespace fit {

struct Shape {
    const char* name;
    int width, height;
};
// The landscape shapes the content is made for.
inline constexpr Shape kShapes[] = {{"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1920, 1080}};

// Rounding slack, in the units of the boxes compared.
inline constexpr double kSlack = 0.5;

// The middle 4:3 area of a W x H screen: the full height, 4/3 H wide (or the
// whole screen when it is narrower than 4:3).
inline rt::Rect middleArea(double W, double H) {
    double w = std::min(W, H * 4 / 3);
    return {(W - w) / 2, 0, w, H};
}

inline bool inside(const rt::Rect& box, const rt::Rect& area) {
    return box.x >= area.x - kSlack && box.y >= area.y - kSlack && box.right() <= area.right() + kSlack &&
           box.bottom() <= area.bottom() + kSlack;
}

// Overlap by more than the slack in both directions.
inline bool overlaps(const rt::Rect& a, const rt::Rect& b) {
    return std::min(a.right(), b.right()) - std::max(a.x, b.x) > kSlack &&
           std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > kSlack;
}

inline std::string describe(const rt::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)-(%.0f, %.0f)", r.x, r.y, r.right(), r.bottom());
    return buf;
}

// The placement that made a timeline child of `parent`; null for children
// added by code.
inline const rt::Placement* placementOf(const rt::MovieClip& parent, const rt::DisplayObject& child) {
    const rt::SymbolDef* def = parent.symbol();
    if (!def || child.placementId() == 0) return nullptr;
    for (const auto& p : def->children)
        if (p.id == child.placementId()) return &p;
    return nullptr;
}

// Whether the content placed this child as one that takes touches.
inline bool takesTouches(const rt::Placement& p) { return p.mouseEnabled && !p.isMask; }

inline std::string childName(const rt::DisplayObject& child, const rt::Placement& p) {
    if (!child.name().empty()) return child.name();
    return "an unnamed child (placement " + std::to_string(p.id) + ")";
}

// Problems of the clip set the category player has placed on a stage of the
// given shape; none when nothing is placed. Children the game lays out
// itself by the screen's shape are left to it, and so are pieces its game
// parks wholly off the screen.
inline std::vector<std::string> placedSetProblems(const host::CategoryPlayer& player, rt::Stage& stage,
                                                  const Shape& shape,
                                                  const std::set<std::string>& placedByGame = {},
                                                  bool parksOffScreen = false) {
    std::vector<std::string> out;
    if (!player.placed() || !player.activityLoader() || !player.activityLoader()->content()) return out;
    const double W = stage.stageWidth(), H = stage.stageHeight();
    const rt::Rect screen{0, 0, W, H};
    const std::string where = player.row().swfName + " at " + shape.name + ": ";

    auto mainAct = player.activityLoader()->content()->childAs<rt::MovieClip>("mainAct");
    if (!mainAct) {
        out.push_back(where + "no mainAct");
        return out;
    }
    struct Corner {
        const char* name;
        rt::Rect box;
    };
    std::vector<Corner> corners;
    for (const char* name : {"actHome", "ActSkip"})
        if (auto b = stage.getChildByName(name)) corners.push_back({name, b->getBounds(nullptr)});

    const rt::Rect area = middleArea(W, H);
    for (const auto& child : mainAct->children()) {
        const rt::Placement* p = placementOf(*mainAct, *child);
        if (!p || !takesTouches(*p) || placedByGame.count(child->name())) continue;
        rt::Rect box = child->getBounds(nullptr);
        if (!overlaps(box, screen)) {
            // Parked wholly off the screen by its game (waiting to come in): nothing can touch it there.
            if (parksOffScreen) continue;
            // A child the game has moved out of sight at its set-up (balloons
            // wait below the scene) is measured where its content put it,
            // where it will be touched.
            const rt::KeyState authored = p->stateAt(std::clamp(mainAct->currentFrame(), p->from, p->to));
            const rt::Point now = mainAct->localToGlobal({child->x(), child->y()});
            const rt::Point then = mainAct->localToGlobal({authored.x, authored.y});
            box.x += then.x - now.x;
            box.y += then.y - now.y;
        }
        const std::string name = childName(*child, *p);
        if (!inside(box, area))
            out.push_back(where + name + " " + describe(box) + " leaves the middle 4:3 area " + describe(area));
        for (const auto& c : corners)
            if (overlaps(box, c.box))
                out.push_back(where + name + " " + describe(box) + " lies under " + c.name + " " + describe(c.box));
    }

    if (auto bgLoader = player.backgroundLoader(); bgLoader && bgLoader->content()) {
        auto bg = bgLoader->content()->getChildByName("bg");
        if (bg && !inside(screen, bg->getBounds(nullptr)))
            out.push_back(where + "bg " + describe(bg->getBounds(nullptr)) + " does not cover the screen");
    }
    return out;
}

// The largest overlap, along one axis, of a span of length `len` that must
// touch [t0, t1] with the span [u0, u1].
inline double largestOverlap(double len, double t0, double t1, double u0, double u1) {
    const double lo = t0 - len, hi = t1;   // where the span may start and still touch [t0, t1]
    double best = 0;
    for (double a : {lo, hi, u0, u0 - len, u1 - len, u1}) {
        a = std::clamp(a, lo, hi);
        best = std::max(best, std::min(a + len, u1) - std::max(a, u0));
    }
    return best;
}

// Problems of a board's targets (measured on a fresh instance in `mainAct`'s
// units): a piece's box is the union of its boxes on all its frames (the
// held frame is larger), a target's box is its first frame.
inline std::vector<std::string> targetSpacingProblems(const std::string& board, rt::MovieClip& mainAct) {
    struct Pair {
        std::string piece, target;
        rt::Rect pieceBox, targetBox;
    };
    std::vector<Pair> pairs;
    for (const auto& child : mainAct.children()) {
        const std::string& n = child->name();
        if (n.empty() || !child->isMovieClip()) continue;
        rt::DisplayPtr target;
        std::string targetName;
        for (const char* suffix : {"Target", "target"})
            if (auto t = mainAct.getChildByName(n + suffix)) target = t, targetName = n + suffix;
        if (!target) continue;
        auto& piece = static_cast<rt::MovieClip&>(*child);
        rt::Rect box;
        for (int f = 1; f <= piece.totalFrames(); ++f) {
            piece.gotoAndStop(f);
            box = box.united(piece.getBounds(&mainAct));
        }
        piece.gotoAndStop(1);
        pairs.push_back({n, targetName, box, target->getBounds(&mainAct)});
    }
    std::vector<std::string> out;
    for (const auto& a : pairs) {
        const rt::Rect& p = a.pieceBox;
        const rt::Rect& t = a.targetBox;
        for (const auto& b : pairs) {
            if (&a == &b) continue;
            const rt::Rect& u = b.targetBox;
            double ox = largestOverlap(p.width, t.x, t.right(), u.x, u.right());
            double oy = largestOverlap(p.height, t.y, t.bottom(), u.y, u.bottom());
            if (ox > 0 && oy > 0 && ox * oy > 0.5 * p.width * p.height) {
                char share[16];
                std::snprintf(share, sizeof share, "%.0f%%", 100 * ox * oy / (p.width * p.height));
                out.push_back(board + ": " + a.piece + " can touch " + a.target + " while " + share +
                              " of it lies on " + b.target);
            }
        }
    }
    return out;
}

}  // namespace fit
