// Solvers of the drawing games: colouring by swatches, painting modes,
// brushing, tracing, the maze and joining dots. They touch the board where a
// child would: on a point of the clip that takes the touch itself.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/solvers/solver.h"

namespace {

bool within(const rt::DisplayObject* hit, const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = hit; p; p = p->parent())
        if (p == &o) return true;
    return false;
}

// A stage point where a touch lands on the object (or inside it): the
// centre of its box when that works, otherwise the first point of a grid
// over the box, from the middle outwards. Null when none does.
std::optional<rt::Point> touchPoint(solve::Board& b, const rt::DisplayObject& o) {
    rt::Rect r = o.getBounds(nullptr);
    const rt::Point c{r.x + r.width / 2, r.y + r.height / 2};
    if (within(b.runtime().hitTarget(c.x, c.y), o)) return c;
    constexpr int kSteps = 24;
    std::vector<rt::Point> grid;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) grid.push_back({r.x + r.width * i / kSteps, r.y + r.height * j / kSteps});
    std::stable_sort(grid.begin(), grid.end(), [&](rt::Point a, rt::Point d) {
        return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(d.x - c.x, d.y - c.y);
    });
    for (auto p : grid)
        if (within(b.runtime().hitTarget(p.x, p.y), o)) return p;
    return std::nullopt;
}

bool tapOn(solve::Board& b, const rt::DisplayPtr& o) {
    if (!o) return false;
    auto p = touchPoint(b, *o);
    if (!p) return b.fail("no point of " + o->name() + " takes a touch");
    b.tap(*p);
    return true;
}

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
            if (!picked && !tapOn(b, s)) return;
            picked = true;
            if (!tapOn(b, r)) return;
        }
    }
}

}  // namespace

ACT_SOLVER(Colouring_New) { colourBySwatches(b); }
ACT_SOLVER(Colouring_NewP) { colourBySwatches(b); }
// The picture shows for two seconds; the child may colour from the start.
ACT_SOLVER(memoryColoring) { colourBySwatches(b); }
