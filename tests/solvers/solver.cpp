/*
 * Turns touches in stage coordinates into pointer calls on the runtime, with a tick after each
 * touch so the game can react before the next. A Board counts "backFromAct" events from its
 * construction to its destruction, and won() reads that count. Solvers are kept by class name in
 * one shared Registry.
 */
#include "tests/solvers/solver.h"

namespace solve {

Registry& Registry::instance() {
    // Built on first use, so a Registration in another source file can add to it during static
    // initialisation, in whatever order.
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
    // The listener holds the counter weakly and never the Board, so a late event finds nothing to
    // count.
    std::weak_ptr<int> w = wins_;
    winListener_ = rt_.stage().addEventListener("backFromAct", [w](rt::Event&) {
        if (auto n = w.lock()) ++*n;
    });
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
    // Tested again because the last tick may have made it true.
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
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the pointer is on the
    // target before the release.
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
