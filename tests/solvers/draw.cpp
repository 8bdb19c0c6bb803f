// Solvers of the drawing games: colouring by swatches, painting modes,
// brushing, tracing, the maze and joining dots. They touch the board where a
// child would: on a point of the clip that takes the touch itself.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/solvers/solver.h"

namespace {

std::vector<rt::DisplayPtr> childrenWhere(solve::Board& b, const std::function<bool(const std::string&)>& test) {
    std::vector<rt::DisplayPtr> out;
    if (!b.mainAct()) return out;
    for (auto& c : b.mainAct()->children())
        if (test(c->name())) out.push_back(c);
    return out;
}

// ---------------------------------------------------------------- colouring by swatches

// Each swatch picked in turn, then every region of its colour tapped.
void colourBySwatches(solve::Board& b) {
    auto swatches = childrenWhere(b, [](const std::string& n) {
        return rt::startsWith(n, "x") && !rt::containsText(n, "target");
    });
    auto regions = childrenWhere(b, [](const std::string& n) {
        return rt::startsWith(n, "x") && rt::containsText(n, "target");
    });
    if (regions.empty()) {
        b.fail("no region");
        return;
    }
    for (auto& s : swatches) {
        bool picked = false;
        for (auto& r : regions) {
            if (!rt::startsWith(r->name(), s->name())) continue;
            if (!picked && !b.tapReached(s)) return;
            picked = true;
            if (!b.tapReached(r)) return;
        }
    }
}

// ---------------------------------------------------------------- painting page

bool decoy(const std::string& n) { return rt::containsText(n, "wrong") || rt::containsText(n, "instance"); }

// The counted regions coloured: with `noColor` each with the swatch its
// marker child names, otherwise all with the first real swatch. Then a
// crayon dragged with its tip over every paint area.
void paintThePage(solve::Board& b) {
    const int n = static_cast<int>(b.activityNum());
    auto swatches = childrenWhere(b, [](const std::string& s) { return !s.empty() && s[0] == 'x' && !decoy(s); });
    bool regions = !childrenWhere(b, [](const std::string& s) { return !s.empty() && s[0] == 'c'; }).empty();
    if (regions) {
        if (swatches.empty()) {
            b.fail("no swatch");
            return;
        }
        const bool match = b.child("noColor") != nullptr;
        if (!match && !b.tapReached(swatches.front())) return;
        for (int k = 1; k <= n; ++k) {
            auto region = b.childAs<rt::Container>("color_" + std::to_string(k));
            if (!region) {
                b.fail("no color_" + std::to_string(k));
                return;
            }
            if (match) {
                rt::DisplayPtr swatch;
                for (auto& s : swatches)
                    if (region->getChildByName(s->name())) swatch = s;
                if (!swatch) {
                    b.fail(region->name() + " has no marker of a swatch");
                    return;
                }
                if (!b.tapReached(swatch)) return;
            }
            if (!b.tapReached(region)) return;
        }
    }
    auto crayons = childrenWhere(b, [](const std::string& s) { return rt::containsText(s, "obj"); });
    if (crayons.empty() || b.won()) return;
    auto crayon = std::dynamic_pointer_cast<rt::Container>(crayons.front());
    auto tip = crayon ? crayon->getChildByName("_end") : nullptr;
    auto at = crayon ? b.reachablePoint(*crayon) : std::nullopt;
    if (!tip || !at) {
        b.fail("crayon " + crayons.front()->name() + " cannot be held by its tip");
        return;
    }
    const rt::Point t = solve::Board::centreOf(*tip);
    const rt::Point offset{t.x - at->x, t.y - at->y};
    b.press(*at);
    for (auto& area : childrenWhere(b, [](const std::string& s) { return rt::containsText(s, "target"); })) {
        rt::Point c = solve::Board::centreOf(*area);
        b.move({c.x - offset.x, c.y - offset.y});
    }
    b.release({b.stage().mouseX(), b.stage().mouseY()});
}

// ---------------------------------------------------------------- brushing

// The tool held, its foam kept on each mark in turn until the mark is gone.
void brushTheMarks(solve::Board& b) {
    auto source = b.childAs<rt::Container>("_source");
    auto lather = source ? source->getChildByName("lather") : nullptr;
    auto at = source ? b.reachablePoint(*source) : std::nullopt;
    if (!lather || !at) {
        b.fail("no _source with its lather to hold");
        return;
    }
    const rt::Point foam = solve::Board::centreOf(*lather);
    const rt::Point offset{foam.x - at->x, foam.y - at->y};
    b.press(*at);
    rt::Point last = *at;
    for (int k = 1; k <= static_cast<int>(b.activityNum()) && !b.won(); ++k) {
        auto mark = b.child("_target" + std::to_string(k));
        if (!mark) continue;
        const rt::Point c = solve::Board::centreOf(*mark);
        for (int i = 0; i < 80 && mark->alpha() > 0 && !b.won(); ++i) {
            last = {c.x - offset.x + (i % 2), c.y - offset.y};
            b.move(last);
        }
    }
    b.release(last);
}

// ---------------------------------------------------------------- strokes

// The points from a to b, at most `step` apart, b included and a not.
void addLine(std::vector<rt::Point>& out, rt::Point a, rt::Point b, double step) {
    const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step)));
    for (int i = 1; i <= n; ++i) out.push_back({a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
}

// One stroke round the track: from halfway between the last checkpoint and
// the first, through every checkpoint in number order, and back (the
// checkpoints lie along the track so that the chords between them stay on it).
void traceTheTrack(solve::Board& b) {
    const int n = static_cast<int>(b.activityNum());
    std::vector<rt::Point> chk;
    for (int k = 1; k <= n; ++k) {
        auto c = b.child("_chk" + std::to_string(k));
        if (!c) {
            b.fail("no _chk" + std::to_string(k));
            return;
        }
        chk.push_back(solve::Board::centreOf(*c));
    }
    if (chk.empty()) {
        b.fail("no checkpoint");
        return;
    }
    const rt::Point start{(chk.back().x + chk.front().x) / 2, (chk.back().y + chk.front().y) / 2};
    std::vector<rt::Point> stroke{start};
    rt::Point at = start;
    for (auto c : chk) {
        addLine(stroke, at, c, 10);
        at = c;
    }
    addLine(stroke, at, start, 10);
    b.stroke(stroke);
}

// ---------------------------------------------------------------- the maze

rt::Point middle(const rt::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The shortest way through the segments from startTrace to lastObj (two
// segments touch when their boxes overlap; the highlight carries nothing),
// walked in one stroke through the middle of each overlap.
void walkTheMaze(solve::Board& b) {
    auto bound = b.childAs<rt::Container>("tracebound");
    auto traces = bound ? bound->childAs<rt::Container>("traces") : nullptr;
    if (!traces) {
        b.fail("no tracebound.traces");
        return;
    }
    std::vector<rt::DisplayPtr> segs;
    int from = -1, to = -1;
    for (auto& s : traces->children()) {
        if (s->name() == "victoryPath") continue;
        if (s->name() == "startTrace") from = int(segs.size());
        if (s->name() == "lastObj") to = int(segs.size());
        segs.push_back(s);
    }
    if (from < 0 || to < 0) {
        b.fail("no startTrace or lastObj");
        return;
    }
    std::vector<rt::Rect> box;
    for (auto& s : segs) box.push_back(s->getBounds(nullptr));
    std::vector<int> prev(segs.size(), -1);
    std::vector<int> queue{from};
    prev[size_t(from)] = from;
    for (size_t q = 0; q < queue.size() && prev[size_t(to)] < 0; ++q)
        for (size_t n = 0; n < segs.size(); ++n)
            if (prev[n] < 0 && box[size_t(queue[q])].intersects(box[n])) {
                prev[n] = queue[q];
                queue.push_back(int(n));
            }
    if (prev[size_t(to)] < 0) {
        b.fail("lastObj cannot be reached from startTrace");
        return;
    }
    std::vector<int> way{to};
    while (way.back() != from) way.push_back(prev[size_t(way.back())]);
    std::reverse(way.begin(), way.end());
    auto start = b.reachablePoint(*segs[size_t(from)]);
    if (!start) {
        b.fail("startTrace takes no touch");
        return;
    }
    std::vector<rt::Point> stroke{*start, middle(box[size_t(from)])};
    for (size_t i = 1; i < way.size(); ++i) {
        const rt::Rect& a = box[size_t(way[i - 1])];
        const rt::Rect& c = box[size_t(way[i])];
        addLine(stroke, stroke.back(), middle(a.intersected(c).empty() ? c : a.intersected(c)), 20);
        addLine(stroke, stroke.back(), middle(c), 20);
    }
    b.stroke(stroke);
}

// ---------------------------------------------------------------- joining dots

// One stroke from dot 1 over every next dot in number order.
void joinTheDots(solve::Board& b) {
    const int n = static_cast<int>(b.activityNum());
    auto first = b.child("btn1");
    auto start = first ? b.reachablePoint(*first) : std::nullopt;
    if (!start) {
        b.fail("no btn1 to press");
        return;
    }
    std::vector<rt::Point> stroke{*start};
    for (int k = 2; k <= n; ++k) {
        auto d = b.child("btn" + std::to_string(k));
        if (!d) {
            b.fail("no btn" + std::to_string(k));
            return;
        }
        addLine(stroke, stroke.back(), solve::Board::centreOf(*d), 40);
    }
    b.stroke(stroke);
}

}  // namespace

ACT_SOLVER(DotToDot_Act) { joinTheDots(b); }
ACT_SOLVER(JoinTheDots_Act) { joinTheDots(b); }
ACT_SOLVER(maze_Act) { walkTheMaze(b); }
ACT_SOLVER(TraceTheLine_Act) { traceTheTrack(b); }
ACT_SOLVER(BrushThrough_Act) { brushTheMarks(b); }
ACT_SOLVER(Colouring_Act) { paintThePage(b); }
ACT_SOLVER(Colouring_New) { colourBySwatches(b); }
ACT_SOLVER(Colouring_NewP) { colourBySwatches(b); }
// The picture shows for two seconds; the child may colour from the start.
ACT_SOLVER(memoryColoring) { colourBySwatches(b); }
