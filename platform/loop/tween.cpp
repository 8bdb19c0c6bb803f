#include "platform/loop/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Elastic curves with amplitude 1: the overshoot phase is a quarter period.
double elasticIn(double t, double period) {
    const double s = period / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

double elasticOut(double t, double period) {
    const double s = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

// The shortest signed turn from one angle to another, in -180..180.
double shortestTurn(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Exact at both ends: e = 0 gives a, e = 1 gives b.
double lerp(double a, double b, double e) { return a * (1 - e) + b * e; }

}  // namespace

double applyEase(Ease e, double t) {
    if (!(t > 0)) return 0;  // NaN lands here too
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return t * (2 - t);
    case Ease::QuadInOut:
        if (t < 0.5) return 2 * t * t;
        t = 2 * t - 1;
        return -0.5 * (t * (t - 2) - 1);
    case Ease::QuintIn:
    case Ease::StrongIn:
        return t * t * t * t * t;
    case Ease::QuintOut:
    case Ease::StrongOut:
        t -= 1;
        return t * t * t * t * t + 1;
    case Ease::QuintInOut:
    case Ease::StrongInOut:
        t *= 2;
        if (t < 1) return 0.5 * t * t * t * t * t;
        t -= 2;
        return 0.5 * (t * t * t * t * t + 2);
    case Ease::ElasticIn:
        return elasticIn(t, 0.3);
    case Ease::ElasticOut:
        return elasticOut(t, 0.3);
    case Ease::ElasticInOut: {
        // One curve over the doubled time: the first half eases in, the second out.
        const double p = 0.45, s = p / 4;
        t = 2 * t - 1;
        if (t < 0) return -0.5 * (std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / p));
        return 0.5 * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
    }
    case Ease::ExpoIn:
        return std::pow(2.0, 10 * (t - 1));
    case Ease::ExpoOut:
        return 1 - std::pow(2.0, -10 * t);
    case Ease::ExpoInOut:
        t *= 2;
        if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
        return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
    }
    return t;
}

// ---- Tween -------------------------------------------------------------------

void Tween::pause() {
    if (done_ || paused_) return;
    // Bank the time run since the last update, so resume picks up from here.
    if (!useFrames_ && clock_) {
        double now = clock_();
        if (now > lastTime_) {
            elapsed_ += now - lastTime_;
            lastTime_ = now;
        }
    }
    paused_ = true;
}

void Tween::resume() {
    if (done_ || !paused_) return;
    paused_ = false;
    if (!useFrames_ && clock_) lastTime_ = clock_();
}

void Tween::stop() {
    done_ = true;
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
}

// ---- Tweener -----------------------------------------------------------------

TweenPtr Tweener::to(const DisplayPtr& target, double durationMs, const TweenProps& to, Ease ease,
                     std::function<void()> onComplete) {
    return start(target, durationMs, false, nullptr, to, ease, std::move(onComplete));
}

TweenPtr Tweener::fromTo(const DisplayPtr& target, double durationMs, const TweenProps& from, const TweenProps& to,
                         Ease ease, std::function<void()> onComplete) {
    TweenPtr tw = start(target, durationMs, false, &from, to, ease, std::move(onComplete));
    // Show the start values at once rather than the old ones for a frame.
    if (tw) apply(*tw, 0);
    return tw;
}

TweenPtr Tweener::toFrames(const DisplayPtr& target, int frames, const TweenProps& to, Ease ease,
                           std::function<void()> onComplete) {
    return start(target, std::max(0, frames), true, nullptr, to, ease, std::move(onComplete));
}

TweenPtr Tweener::zoomIn(const DisplayPtr& target, double durationMs, Ease ease, std::function<void()> onComplete) {
    if (!target) return nullptr;
    const double x0 = target->x(), y0 = target->y();
    // The centre of the visual bounds in the parent, and its offset from the
    // registration point at full size. At scale factor k the offset is k times
    // as long, so placing the clip at centre - k * offset keeps the centre still.
    Rect b = target->getBounds(target->parent());
    Point centre{x0, y0}, offset{0, 0};
    if (!b.empty()) {
        centre = {b.x + b.width / 2, b.y + b.height / 2};
        offset = {centre.x - x0, centre.y - y0};
    }
    TweenProps from, to;
    from.scaleX = 0;
    from.scaleY = 0;
    to.scaleX = target->scaleX();
    to.scaleY = target->scaleY();
    TweenPtr tw = start(target, durationMs, false, &from, to, ease, std::move(onComplete));
    std::weak_ptr<DisplayObject> weak = target;
    tw->onUpdate_ = [weak, centre, offset, x0, y0](double k) {
        auto t = weak.lock();
        if (!t) return;
        if (k == 1) {
            t->setPosition(x0, y0);  // exactly where it was
        } else {
            t->setPosition(centre.x - k * offset.x, centre.y - k * offset.y);
        }
    };
    apply(*tw, 0);
    return tw;
}

TweenPtr Tweener::start(const DisplayPtr& t, double dur, bool frames, const TweenProps* from, const TweenProps& to,
                        Ease e, std::function<void()> done) {
    if (!t) return nullptr;
    auto tw = std::make_shared<Tween>();
    tw->target_ = t;
    tw->rawTarget_ = t.get();
    tw->ease_ = e;
    tw->duration_ = std::isfinite(dur) ? std::max(0.0, dur) : 0;
    tw->useFrames_ = frames;
    tw->onComplete_ = std::move(done);
    tw->clock_ = clock_;
    tw->lastTime_ = clock_ ? clock_() : 0;
    tw->started_ = true;

    // Every property being tweened gets a start value: the given one, or the
    // target's value now.
    TweenProps f;
    auto pick = [&](std::optional<double> TweenProps::*m, double current) {
        if (!(to.*m)) return;
        std::optional<double> given = from ? from->*m : std::nullopt;
        f.*m = given ? *given : current;
    };
    pick(&TweenProps::x, t->x());
    pick(&TweenProps::y, t->y());
    pick(&TweenProps::scaleX, t->scaleX());
    pick(&TweenProps::scaleY, t->scaleY());
    pick(&TweenProps::rotation, t->rotation());
    pick(&TweenProps::alpha, t->alpha());
    pick(&TweenProps::width, t->width());
    pick(&TweenProps::height, t->height());
    tw->from_ = f;
    tw->to_ = to;
    if (to.rotation && to.shortRotation) tw->to_.rotation = *f.rotation + shortestTurn(*f.rotation, *to.rotation);

    tweens_.push_back(tw);
    return tw;
}

void Tweener::apply(Tween& tw, double progress) {
    auto t = tw.target_.lock();
    if (!t) return;
    const double e = applyEase(tw.ease_, progress);
    const TweenProps& a = tw.from_;
    const TweenProps& b = tw.to_;
    if (b.x) t->setX(lerp(*a.x, *b.x, e));
    if (b.y) t->setY(lerp(*a.y, *b.y, e));
    if (b.scaleX) t->setScaleX(lerp(*a.scaleX, *b.scaleX, e));
    if (b.scaleY) t->setScaleY(lerp(*a.scaleY, *b.scaleY, e));
    if (b.rotation) t->setRotation(lerp(*a.rotation, *b.rotation, e));
    if (b.width) t->setWidth(lerp(*a.width, *b.width, e));
    if (b.height) t->setHeight(lerp(*a.height, *b.height, e));
    if (b.alpha) t->setAlpha(lerp(*a.alpha, *b.alpha, e));
    if (tw.onUpdate_) {
        auto fn = tw.onUpdate_;  // the hook may stop the tween
        fn(e);
    }
}

void Tweener::killTweensOf(const DisplayObject* target) {
    if (!target) return;
    for (auto& tw : tweens_)
        if (tw->rawTarget_ == target) tw->stop();
}

void Tweener::killAll() {
    for (auto& tw : tweens_) tw->stop();
}

size_t Tweener::activeCount() const {
    size_t n = 0;
    for (auto& tw : tweens_)
        if (!tw->done_ && !tw->target_.expired()) ++n;
    return n;
}

bool Tweener::needsUpdate(bool frameTick) const {
    for (auto& tw : tweens_)
        if (!tw->done_ && !tw->paused_ && !tw->target_.expired() && (frameTick || !tw->useFrames_)) return true;
    return false;
}

void Tweener::update(double nowMs, bool frameTick) {
    if (updating_) return;  // a callback that calls update again does nothing
    updating_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{updating_};

    // Tweens started by callbacks are appended and wait for the next update;
    // stopped ones are only marked here and swept at the end.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr tw = tweens_[i];
        if (tw->done_) continue;
        auto target = tw->target_.lock();
        if (!target) {
            tw->stop();  // the target is gone: end quietly
            continue;
        }
        if (tw->paused_) continue;
        if (tw->useFrames_) {
            if (!frameTick) continue;
            tw->elapsed_ += 1;
        } else {
            if (nowMs > tw->lastTime_) {
                tw->elapsed_ += nowMs - tw->lastTime_;
                tw->lastTime_ = nowMs;
            }
        }
        const double p = tw->duration_ > 0 ? std::min(1.0, tw->elapsed_ / tw->duration_) : 1.0;
        apply(*tw, p);
        if (tw->done_ || p < 1) continue;
        tw->done_ = true;
        auto fn = std::move(tw->onComplete_);
        tw->onComplete_ = nullptr;
        tw->onUpdate_ = nullptr;
        if (fn) fn();
    }
    std::erase_if(tweens_, [](const TweenPtr& tw) { return tw->done_; });
}

}  // namespace rt
