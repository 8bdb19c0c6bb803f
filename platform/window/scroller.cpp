#include "platform/window/scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/runtime.h"

namespace rt {

namespace {
constexpr double kStopSpeed = 0.01;      // px/ms: below this a glide ends
constexpr double kMaxSpeed = 8.0;        // px/ms: a flick never throws faster
constexpr double kCatchSpeed = 0.05;     // px/ms: a press that stops a faster glide is no click
constexpr double kAnimateMs = 90;        // time constant of setScrollPosition(..., true)
constexpr double kAnimateSnap = 0.5;     // px: an animated move ends this close to its target

Rect parentSpaceBounds(const DisplayObject& o) { return o.localMatrix().mapRect(o.contentBounds()); }
}  // namespace

KineticScroller::KineticScroller(Runtime& rt, std::shared_ptr<DisplayObject> content,
                                 std::shared_ptr<Container> touchArea, Rect viewport)
    : rt_(rt), content_(content), touchArea_(touchArea), stage_(rt.stagePtr()), viewport_(viewport) {
    if (content) origin_ = {content->x(), content->y()};

    auto asMouse = [](Event& e) { return dynamic_cast<MouseEvent*>(&e); };
    if (touchArea) {
        // Capture sees presses on anything inside the area (even where a child
        // stops the event); the plain listener sees presses on the area itself.
        ListenerOptions cap;
        cap.useCapture = true;
        downCapture_ = touchArea->addEventListener(ev::MOUSE_DOWN, [this, asMouse](Event& e) {
            if (auto* m = asMouse(e)) onDown(*m);
        }, cap);
        downTarget_ = touchArea->addEventListener(ev::MOUSE_DOWN, [this, asMouse](Event& e) {
            if (e.phase != EventPhase::AtTarget) return;
            if (auto* m = asMouse(e)) onDown(*m);
        });
    }
    // Moves and releases go to whatever is under the finger; watching the
    // stage the same two ways sees all of them.
    Stage& st = rt.stage();
    ListenerOptions cap;
    cap.useCapture = true;
    moveCapture_ = st.addEventListener(ev::MOUSE_MOVE, [this, asMouse](Event& e) {
        if (auto* m = asMouse(e)) onMove(*m);
    }, cap);
    moveTarget_ = st.addEventListener(ev::MOUSE_MOVE, [this, asMouse](Event& e) {
        if (e.phase != EventPhase::AtTarget) return;
        if (auto* m = asMouse(e)) onMove(*m);
    });
    upCapture_ = st.addEventListener(ev::MOUSE_UP, [this, asMouse](Event& e) {
        if (auto* m = asMouse(e)) onUp(*m);
    }, cap);
    upTarget_ = st.addEventListener(ev::MOUSE_UP, [this, asMouse](Event& e) {
        if (e.phase != EventPhase::AtTarget) return;
        if (auto* m = asMouse(e)) onUp(*m);
    });

    ticker_.addEventListener(ev::ENTER_FRAME, [this](Event&) { onFrame(); });
}

KineticScroller::~KineticScroller() { detach(); }

void KineticScroller::detach() {
    if (!attached_) return;
    attached_ = false;
    pressed_ = dragging_ = false;
    moving_ = animating_ = false;
    if (auto t = touchArea_.lock()) {
        t->removeEventListener(downCapture_);
        t->removeEventListener(downTarget_);
    }
    // The stage lives as long as its runtime: while it is here, so is rt_.
    if (auto s = stage_.lock()) {
        s->removeEventListener(moveCapture_);
        s->removeEventListener(moveTarget_);
        s->removeEventListener(upCapture_);
        s->removeEventListener(upTarget_);
        if (ticking_) rt_.untrackEnterFrame(&ticker_);
    }
    ticking_ = false;
    ticker_.removeAllListeners();
}

Point KineticScroller::scrollPosition() const {
    auto c = content_.lock();
    if (!c) return {};
    return {origin_.x - c->x(), origin_.y - c->y()};
}

Rect KineticScroller::scrollRange() const {
    auto c = content_.lock();
    if (!c) return {};
    Point s = scrollPosition();
    Rect b = parentSpaceBounds(*c);
    // The bounds the content has at scroll position 0.
    b.x += s.x;
    b.y += s.y;
    Rect r;
    if (b.width > viewport_.width) {
        double lo = std::min(0.0, b.left() - viewport_.left());
        double hi = std::max(0.0, b.right() - viewport_.right());
        r.x = lo;
        r.width = hi - lo;
    }
    if (b.height > viewport_.height) {
        double lo = std::min(0.0, b.top() - viewport_.top());
        double hi = std::max(0.0, b.bottom() - viewport_.bottom());
        r.y = lo;
        r.height = hi - lo;
    }
    return r;
}

Point KineticScroller::clampToRange(Point p, const Rect& r) const {
    return {std::clamp(p.x, r.left(), r.right()), std::clamp(p.y, r.top(), r.bottom())};
}

bool KineticScroller::axisScrolls(bool horizontal, const Rect& range) const {
    return horizontal ? (horizontal_ && range.width > 0) : (vertical_ && range.height > 0);
}

Point KineticScroller::position() const {
    auto c = content_.lock();
    if (c && haveExact_ && c->x() == placed_.x && c->y() == placed_.y) return exact_;
    return scrollPosition();
}

// Stage pixels are the screen's: a content placed on whole ones keeps every
// picture of it the same from frame to frame, only moved, so the renderer
// reuses them while it scrolls.
Point KineticScroller::onWholePixels(const DisplayObject& c, Point at, const Rect& range) const {
    auto parent = c.parent();
    const Matrix m = parent ? parent->concatenatedMatrix() : Matrix{};
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || !std::isfinite(m.a) || !std::isfinite(m.d)) return at;
    // The nearest whole pixel inside the range; an end that falls between
    // pixels is met at the whole pixel just inside it, less than a pixel
    // short (the content's edge then lies past the viewport's, so it still
    // covers it). Only a range narrower than a pixel keeps the content
    // where it is asked to be.
    auto snap = [](double v, double a, double t, double origin, double lo, double hi) {
        const double eps = 1e-9;
        auto inside = [&](double s) { return origin - s >= lo - eps && origin - s <= hi + eps; };
        const double px = std::round(a * v + t);
        for (double at : {px, px - 1, px + 1}) {
            const double s = (at - t) / a;
            if (inside(s)) return s;
        }
        return v;
    };
    return {snap(at.x, m.a, m.tx, origin_.x, range.left(), range.right()),
            snap(at.y, m.d, m.ty, origin_.y, range.top(), range.bottom())};
}

void KineticScroller::apply(Point p) {
    auto c = content_.lock();
    if (!c) return;
    Point before = scrollPosition();
    Rect range = scrollRange();
    Point q = clampToRange(p, range);
    if (!horizontal_) q.x = before.x;
    if (!vertical_) q.y = before.y;
    Point at = onWholePixels(*c, {origin_.x - q.x, origin_.y - q.y}, range);
    exact_ = q;
    placed_ = at;
    haveExact_ = true;
    if (at.x == c->x() && at.y == c->y()) return;
    c->setPosition(at.x, at.y);
    if (onScroll) onScroll(scrollPosition());
}

void KineticScroller::setScrollPosition(Point p, bool animate) {
    if (!attached_) return;
    moving_ = false;
    velocity_ = {};
    if (!animate) {
        animating_ = false;
        // Setting a position by code moves along disabled directions too.
        bool h = horizontal_, v = vertical_;
        horizontal_ = vertical_ = true;
        apply(p);
        horizontal_ = h;
        vertical_ = v;
        stopTicking();
        return;
    }
    target_ = clampToRange(p, scrollRange());
    animating_ = true;
    startTicking();
}

void KineticScroller::stop() {
    moving_ = animating_ = false;
    velocity_ = {};
    stopTicking();
}

Point KineticScroller::toLocal(double sx, double sy) const {
    auto c = content_.lock();
    if (c && c->parent()) return c->parent()->globalToLocal({sx, sy});
    return {sx, sy};
}

void KineticScroller::onDown(MouseEvent& e) {
    // (The two press listeners never both see one press: capture runs for
    // presses on children, the other only for presses on the area itself. A
    // press while one is still held, after a lost release, starts afresh.)
    if (!attached_) return;
    // A press that catches a fast glide only stops it.
    double speed = std::hypot(velocity_.x, velocity_.y);
    bool caught = moving_ && speed > kCatchSpeed;
    moving_ = animating_ = false;
    velocity_ = {};
    stopTicking();
    pressed_ = true;
    dragging_ = false;
    pressStage_ = {e.stageX, e.stageY};
    pressLocal_ = toLocal(e.stageX, e.stageY);
    pressScroll_ = scrollPosition();
    samples_.clear();
    samples_.push_back({rt_.now(), pressScroll_});
    if (caught) rt_.cancelClick();
}

void KineticScroller::onMove(MouseEvent& e) {
    if (!attached_ || !pressed_) return;
    Point local = toLocal(e.stageX, e.stageY);
    Point want{pressScroll_.x + (pressLocal_.x - local.x), pressScroll_.y + (pressLocal_.y - local.y)};
    if (!dragging_) {
        Rect range = scrollRange();
        double dx = std::abs(e.stageX - pressStage_.x), dy = std::abs(e.stageY - pressStage_.y);
        bool far = (axisScrolls(true, range) && dx > kDragThreshold) ||
                   (axisScrolls(false, range) && dy > kDragThreshold);
        if (!far) return;
        dragging_ = true;
        rt_.cancelClick();
    }
    apply(want);
    double now = rt_.now();
    if (!samples_.empty() && samples_.back().t == now) samples_.back().p = want;
    else samples_.push_back({now, want});
    // Keep the window and one sample before it.
    while (samples_.size() > 2 && samples_[1].t < now - kVelocityWindowMs) samples_.pop_front();
}

void KineticScroller::onUp(MouseEvent& e) {
    if (!attached_ || !pressed_) return;
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    rt_.cancelClick();

    // Where the finger left, if it moved since the last sample.
    Point local = toLocal(e.stageX, e.stageY);
    Point last{pressScroll_.x + (pressLocal_.x - local.x), pressScroll_.y + (pressLocal_.y - local.y)};
    double now = rt_.now();
    if (samples_.empty() || samples_.back().p.x != last.x || samples_.back().p.y != last.y) {
        apply(last);
        if (!samples_.empty() && samples_.back().t == now) samples_.back().p = last;
        else samples_.push_back({now, last});
    }

    velocity_ = {};
    if (samples_.size() >= 2) {
        const Sample& newest = samples_.back();
        // A finger that rested before letting go throws nothing.
        if (now - newest.t <= kVelocityWindowMs) {
            size_t first = samples_.size() - 1;
            while (first > 0 && samples_[first - 1].t >= newest.t - kVelocityWindowMs) --first;
            if (first == samples_.size() - 1 && first > 0) --first;  // all moves in one frame
            const Sample& oldest = samples_[first];
            double dt = newest.t - oldest.t;
            if (dt > 0) {
                velocity_ = {(newest.p.x - oldest.p.x) / dt, (newest.p.y - oldest.p.y) / dt};
            }
        }
    }
    samples_.clear();
    if (!horizontal_) velocity_.x = 0;
    if (!vertical_) velocity_.y = 0;
    velocity_.x = std::clamp(velocity_.x, -kMaxSpeed, kMaxSpeed);
    velocity_.y = std::clamp(velocity_.y, -kMaxSpeed, kMaxSpeed);
    if (std::hypot(velocity_.x, velocity_.y) >= kStopSpeed) {
        moving_ = true;
        startTicking();
    } else {
        velocity_ = {};
    }
}

void KineticScroller::startTicking() {
    lastFrame_ = rt_.now();
    if (ticking_ || !attached_) return;
    ticking_ = true;
    rt_.trackEnterFrame(&ticker_, std::static_pointer_cast<const void>(life_));
}

void KineticScroller::stopTicking() {
    if (!ticking_) return;
    ticking_ = false;
    rt_.untrackEnterFrame(&ticker_);
}

void KineticScroller::onFrame() {
    if (!attached_) return;
    double now = rt_.now();
    double dt = now - lastFrame_;
    lastFrame_ = now;
    if (dt <= 0) return;
    if (!content_.lock()) {
        stop();
        return;
    }

    if (animating_) {
        Point p = position();
        double k = 1 - std::exp(-dt / kAnimateMs);
        Point next{p.x + (target_.x - p.x) * k, p.y + (target_.y - p.y) * k};
        bool done = std::abs(target_.x - next.x) < kAnimateSnap && std::abs(target_.y - next.y) < kAnimateSnap;
        if (done) next = target_;
        bool h = horizontal_, v = vertical_;
        horizontal_ = vertical_ = true;
        apply(next);
        horizontal_ = h;
        vertical_ = v;
        if (done) {
            animating_ = false;
            stopTicking();
        }
        return;
    }

    if (!moving_) {
        stopTicking();
        return;
    }
    // Exact integral of a speed that decays as exp(-t / tau) over this frame.
    double decay = std::exp(-dt / kDecelerationMs);
    double travel = kDecelerationMs * (1 - decay);
    Point p = position();
    Point want{p.x + velocity_.x * travel, p.y + velocity_.y * travel};
    velocity_.x *= decay;
    velocity_.y *= decay;
    Rect range = scrollRange();
    // An edge stops the glide along its direction.
    if (want.x <= range.left() || want.x >= range.right()) velocity_.x = 0;
    if (want.y <= range.top() || want.y >= range.bottom()) velocity_.y = 0;
    apply(want);
    if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) {
        moving_ = false;
        velocity_ = {};
        stopTicking();
    }
}

}  // namespace rt
