// Solvers of the puzzle games: shadow and pattern matching, sets from a
// tray, the jigsaw, the tile rotation puzzles and the tangram.
#include <cmath>
#include <string>
#include <vector>

#include "tests/solvers/solver.h"

namespace {

rt::Point stagePoint(const rt::DisplayObject& o) {
    return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : rt::Point{o.x(), o.y()};
}

std::vector<rt::MovieClipPtr> clipChildren(const rt::Container& c) {
    std::vector<rt::MovieClipPtr> out;
    for (auto& ch : c.children())
        if (ch->isMovieClip()) out.push_back(std::static_pointer_cast<rt::MovieClip>(ch));
    return out;
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The shown shadow of the frame's set, or null.
rt::MovieClipPtr shownShadow(solve::Board& b, rt::MovieClipPtr& set) {
    for (auto& s : clipChildren(*b.mainAct())) {
        if (!has(s->name(), "set")) continue;
        for (auto& c : clipChildren(*s))
            if (has(c->name(), "target") && c->visible() && c->currentFrame() == 1) {
                set = s;
                return c;
            }
    }
    return nullptr;
}

}  // namespace

// Each round: the shown shadow's option dragged so that the shadow's
// registration point lies in the middle of it.
ACT_SOLVER(DragDrop_shadowMacthingP) {
    const int rounds = b.mainAct()->totalFrames();
    for (int r = 0; r < rounds && !b.won(); ++r) {
        rt::MovieClipPtr set, shadow;
        // The shadow pops up and the options grow in.
        if (!b.until([&] { return (shadow = shownShadow(b, set)) != nullptr; }, 24 * 3))
            return (void)b.fail("no shadow pops up in round " + std::to_string(r + 1));
        b.wait(500);
        auto option = set->getChildByName(shadow->name().substr(0, 2));
        if (!option) return (void)b.fail("no option for " + shadow->name());
        b.drag(solve::Board::centreOf(*option), stagePoint(*shadow));
        b.until([&] { return shadow->currentFrame() == 2; }, 4);
        b.wait(1400);
    }
}

// Each round: the options tried one after another on the blank cell.
ACT_SOLVER(DragDrop_patternMacthingP) {
    const int rounds = b.mainAct()->totalFrames();
    for (int r = 0; r < rounds && !b.won(); ++r) {
        b.wait(500);
        rt::MovieClipPtr blank;
        for (int i = 1; auto c = b.childAs<rt::MovieClip>("tar" + std::to_string(i)); ++i) blank = c;
        if (!blank || blank->currentFrame() != 3) return (void)b.fail("no blank cell in round " + std::to_string(r + 1));
        bool filled = false;
        for (auto& o : clipChildren(*b.mainAct())) {
            if (!has(o->name(), "obj") || !o->visible()) continue;
            b.dragOnto(*o, *blank);
            if ((filled = blank->currentFrame() != 3)) break;
        }
        if (!filled) return (void)b.fail("no option fills the blank cell in round " + std::to_string(r + 1));
    }
}

namespace {

// Taps every tile in play until it stands upright; a tap the hand takes is
// tried again a little further into the tile.
void turnTilesUpright(solve::Board& b) {
    for (int k = 1; k <= int(b.activityNum()); ++k) {
        auto tile = b.child("p" + std::to_string(k));
        if (!tile) continue;
        rt::Rect box = tile->getBounds(nullptr);
        for (int tries = 0; tries < 12 && tile->rotation() != 0; ++tries) {
            const double before = tile->rotation();
            const double f = 0.5 + 0.15 * (tries % 3);
            b.tap({box.x + box.width * f, box.y + box.height * f});
            if (tile->rotation() == before) b.tick();
        }
        if (tile->rotation() != 0) return (void)b.fail("p" + std::to_string(k) + " does not turn upright");
    }
}

}  // namespace

ACT_SOLVER(CubicPuzzle_Act) { turnTilesUpright(b); }
ACT_SOLVER(CubicPuzzle_ActP) { turnTilesUpright(b); }

// Every piece in the tray (off its own cell) dragged onto its cell, the
// topmost first.
ACT_SOLVER(jigsawP) {
    for (int guard = 0; guard < 20 && !b.won(); ++guard) {
        rt::MovieClipPtr piece, cell;
        for (auto& c : clipChildren(*b.mainAct())) {
            if (!has(c->name(), "piece") || !c->visible() || c->name().size() < 6) continue;
            auto t = b.child("tar" + c->name().substr(5));
            if (t && (t->x() != c->x() || t->y() != c->y())) {
                piece = c;
                cell = std::static_pointer_cast<rt::MovieClip>(t);
            }
        }
        if (!piece) return;
        b.dragOnto(*piece, *cell);
        if (piece->visible()) return (void)b.fail(piece->name() + " does not go onto its cell");
    }
}

// Set after set: every piece of the shown set dragged from its middle onto
// the middle of its target (the press lifts it under the finger).
ACT_SOLVER(DragDrop_Sets) {
    auto panel = b.childAs<rt::MovieClip>("panel");
    if (!panel) return (void)b.fail("no panel");
    for (int s = 1; !b.won(); ++s) {
        auto set = panel->childAs<rt::MovieClip>("set" + std::to_string(s));
        if (!set) return;
        b.until([&] { return set->visible(); }, 5);
        b.wait(300);
        std::vector<rt::MovieClipPtr> pieces;
        for (auto& c : clipChildren(*set))
            if (c->name().rfind("o", 0) == 0) pieces.push_back(c);
        for (auto& p : pieces) {
            auto t = b.child(p->name() + "target");
            if (!t) return (void)b.fail(p->name() + " has no target");
            b.dragOnto(*p, *t);
            if (p->visible()) return (void)b.fail(p->name() + " of set" + std::to_string(s) + " was not taken");
        }
    }
}

namespace {

double angleApart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

bool tangramPiece(const std::string& n) {
    for (const char* part : {"dottedBorder", "s_", "_startPt", "_endPt", "bg"})
        if (has(n, part)) return false;
    return true;
}

}  // namespace

// Each piece that has come in is tapped until it stands at its shadow's
// angle, then dragged by the distance between their registration points.
ACT_SOLVER(tangram_Act) {
    const rt::Rect screen{0, 0, double(b.stage().stageWidth()), double(b.stage().stageHeight())};
    for (int guard = 0; guard < 40 && !b.won(); ++guard) {
        b.wait(1100);   // a pair comes in
        bool moved = false;
        for (auto& p : clipChildren(*b.mainAct())) {
            auto shadow = b.child("s_" + p->name());
            if (!tangramPiece(p->name()) || !shadow || !shadow->visible()) continue;
            if (!p->getBounds(nullptr).intersects(screen)) continue;   // still parked
            for (int t = 0; t < 4 && angleApart(p->rotation(), shadow->rotation()) > 2; ++t) {
                b.tap(solve::Board::centreOf(*p));
                b.wait(600);
            }
            rt::Point from = solve::Board::centreOf(*p), a = stagePoint(*p), to = stagePoint(*shadow);
            b.drag(from, {from.x + to.x - a.x, from.y + to.y - a.y});
            if (!shadow->visible()) {
                moved = true;
                break;   // the next pair may be coming in
            }
            return (void)b.fail(p->name() + " does not snap onto its shadow (at " + std::to_string(p->x()) + ", " +
                                    std::to_string(p->y()) + ", " + std::to_string(p->rotation()) + " degrees; shadow at " +
                                    std::to_string(shadow->x()) + ", " + std::to_string(shadow->y()) + ", " +
                                    std::to_string(shadow->rotation()) + ")");
        }
        if (!moved) return (void)b.fail("no piece came in");
    }
}
