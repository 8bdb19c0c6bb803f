#include "tests/solvers/solver.h"

#include <algorithm>
#include <cmath>

namespace solve {

Registry& Registry::instance() {
    static Registry r;
    return r;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : solvers_) out.push_back(n);
    return out;
}

Board::Board(rt::Runtime& rt, rt::MovieClipPtr actClip, std::string className, double activityNum)
    : rt_(rt), act_(std::move(actClip)), class_(std::move(className)), activityNum_(activityNum) {
    if (act_) mainAct_ = act_->childAs<rt::MovieClip>("mainAct");
    std::weak_ptr<int> w = wins_;
    winListener_ = rt_.stage().addEventListener("backFromAct", [w](rt::Event&) {
        if (auto n = w.lock()) ++*n;
    });
}

namespace {

bool within(const rt::DisplayObject* hit, const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = hit; p; p = p->parent())
        if (p == &o) return true;
    return false;
}

}  // namespace

std::optional<rt::Point> Board::reachablePoint(const rt::DisplayObject& o, bool exact) {
    auto lands = [&](rt::Point p) {
        rt::DisplayObject* hit = rt_.hitTarget(p.x, p.y);
        return exact ? hit == &o : within(hit, o);
    };
    rt::Rect r = o.getBounds(nullptr);
    const rt::Point c{r.x + r.width / 2, r.y + r.height / 2};
    if (lands(c)) return c;
    constexpr int kSteps = 24;
    std::vector<rt::Point> grid;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) grid.push_back({r.x + r.width * i / kSteps, r.y + r.height * j / kSteps});
    std::stable_sort(grid.begin(), grid.end(), [&](rt::Point a, rt::Point d) {
        return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(d.x - c.x, d.y - c.y);
    });
    for (auto p : grid)
        if (lands(p)) return p;
    return std::nullopt;
}

bool Board::tapReached(const rt::DisplayObject& o, bool exact) {
    auto p = reachablePoint(o, exact);
    if (!p) return fail("no point of " + o.name() + " takes a touch");
    tap(*p);
    return true;
}

Board::~Board() { rt_.stage().removeEventListener(winListener_); }

rt::DisplayPtr Board::child(const std::string& name) const {
    return mainAct_ ? mainAct_->getChildByName(name) : nullptr;
}

rt::Point Board::centreOf(const rt::DisplayObject& o) {
    rt::Rect b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void Board::tick(int n) {
    for (int i = 0; i < n; ++i) rt_.tick();
}

void Board::wait(double ms) { rt_.advance(ms); }

bool Board::until(const std::function<bool()>& test, int maxTicks) {
    for (int i = 0; i < maxTicks && !test(); ++i) rt_.tick();
    return test();
}

void Board::press(rt::Point p, int id) {
    rt_.pointerDown(p.x, p.y, id);
    rt_.tick();
}
void Board::move(rt::Point p, int id) {
    rt_.pointerMove(p.x, p.y, id);
    rt_.tick();
}
void Board::release(rt::Point p, int id) {
    rt_.pointerUp(p.x, p.y, id);
    rt_.tick();
}
void Board::tap(rt::Point p, int id) {
    rt_.pointerDown(p.x, p.y, id);
    rt_.pointerUp(p.x, p.y, id);
    rt_.tick();
}

void Board::drag(rt::Point from, rt::Point to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i)
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    release(to);
}

void Board::dragOnto(const rt::DisplayObject& piece, const rt::DisplayObject& target, int steps) {
    drag(centreOf(piece), centreOf(target), steps);
}

void Board::stroke(const std::vector<rt::Point>& points) {
    if (points.empty()) return;
    press(points.front());
    for (size_t i = 1; i < points.size(); ++i) move(points[i]);
    release(points.back());
}

}  // namespace solve
