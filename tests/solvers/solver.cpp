/*
 * Turns a solver's touches into pointer calls on the runtime, ticking after each so the game can
 * react. Drags and strokes are built from press, move and release; startMove and endMove bracket
 * each touch so that onMove hears of it once before and once after. Wins arrive separately,
 * through a stage listener that lives as long as the board.
 */
#include "tests/solvers/solver.h"

#include <algorithm>
#include <cmath>

namespace solve {

// Built on first use, so the static registrations made by ACT_SOLVER can run in any order across
// source files.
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
    // The listener holds only a weak reference to the counter, not the board, so an event that
    // comes once the counter is gone is ignored.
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

// Only hit-tests, without touching or ticking. The grid leaves out the box's edges and has 23 x 23
// points: for a box at x 100, 240 wide, the columns run 110, 120 and so on to 330.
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

// Climbs from the clip hit to the ancestor directly under mainAct. A hit on mainAct itself, or
// outside it, gives null.
rt::DisplayPtr Board::childAt(rt::Point p) const {
    if (!mainAct_) return nullptr;
    for (rt::DisplayObject* o = rt_.hitTarget(p.x, p.y); o; o = o->parent())
        if (o->parent() == mainAct_.get()) return o->shared_from_this();
    return nullptr;
}

// Must run before the pointer goes down, while the board still looks as it did when the touch was
// aimed. A second press during a move belongs to the move under way.
void Board::startMove(rt::Point p) {
    if (moving_ || !onMove) return;
    moving_ = true;
    move_ = Move{Move::Phase::Starting, p, p, childAt(p), dragged_, aimedAt_};
    if (!move_.piece) move_.piece = move_.touched;
    onMove(move_);
}

// The state is reset before the callback, which gets its own copy and may tick the runtime.
void Board::endMove(rt::Point p) {
    if (!moving_) return;
    moving_ = false;
    move_.phase = Move::Phase::Made;
    move_.to = p;
    Move made = std::move(move_);
    move_ = {};
    if (onMove) onMove(made);
}

void Board::press(rt::Point p, int id) {
    startMove(p);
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
    endMove(p);
}
// Down and up share one tick, whereas press and release take a tick each.
void Board::tap(rt::Point p, int id) {
    startMove(p);
    rt_.pointerDown(p.x, p.y, id);
    rt_.pointerUp(p.x, p.y, id);
    rt_.tick();
    endMove(p);
}

// From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the release comes where the
// last move ended.
void Board::drag(rt::Point from, rt::Point to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i)
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    release(to);
}

// Both are set before the press, because startMove copies them into the move, and cleared
// afterwards so a later tap does not inherit them. The centres are read once; a target that moves
// meanwhile is not followed.
void Board::dragOnto(const rt::DisplayObject& piece, const rt::DisplayObject& target, int steps) {
    dragged_ = std::const_pointer_cast<rt::DisplayObject>(piece.shared_from_this());
    aimedAt_ = std::const_pointer_cast<rt::DisplayObject>(target.shared_from_this());
    drag(centreOf(piece), centreOf(target), steps);
    dragged_ = aimedAt_ = nullptr;
}

void Board::stroke(const std::vector<rt::Point>& points) {
    if (points.empty()) return;
    press(points.front());
    for (size_t i = 1; i < points.size(); ++i) move(points[i]);
    release(points.back());
}

}  // namespace solve
