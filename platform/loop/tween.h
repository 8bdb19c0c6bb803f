#pragma once
// Tweens of display-object properties over time or over frames, with eases,
// completion callbacks, pause and resume, and stop-all-of-a-target.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/display.h"

namespace rt {

enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    QuintIn, QuintOut, QuintInOut,
    StrongIn, StrongOut, StrongInOut,     // the "strong" family (same curve as quintic)
    ElasticIn, ElasticOut, ElasticInOut,
    ExpoIn, ExpoOut, ExpoInOut,
};

// t in [0, 1] -> eased progress (elastic overshoots outside [0, 1]).
double applyEase(Ease e, double t);

struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha, width, height;
    // With rotation: turn the shorter way round (at most 180 degrees).
    bool shortRotation = false;
};

class Tween {
public:
    void pause();
    void resume();
    void stop();                 // no completion
    bool running() const { return !done_ && !paused_; }
    bool paused() const { return paused_; }
    bool finished() const { return done_; }
    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }

private:
    friend class Tweener;
    std::weak_ptr<DisplayObject> target_;
    const DisplayObject* rawTarget_ = nullptr;
    TweenProps from_, to_;
    Ease ease_ = Ease::QuadOut;
    double duration_ = 0;        // ms, or frames with useFrames
    bool useFrames_ = false;
    double elapsed_ = 0;
    double lastTime_ = 0;
    bool started_ = false, paused_ = false, done_ = false;
    std::function<void()> onComplete_;
    std::function<void(double)> onUpdate_;
    // The tweener's clock, so pause and resume bank the time up to the call.
    std::function<double()> clock_;
};
using TweenPtr = std::shared_ptr<Tween>;

class Tweener {
public:
    explicit Tweener(std::function<double()> clock) : clock_(std::move(clock)) {}

    // Tweens from the target's current values to `to` over durationMs; the
    // default ease is a quadratic ease-out.
    TweenPtr to(const DisplayPtr& target, double durationMs, const TweenProps& to, Ease ease = Ease::QuadOut,
                std::function<void()> onComplete = nullptr);
    // Starts from `from` instead of the current values.
    TweenPtr fromTo(const DisplayPtr& target, double durationMs, const TweenProps& from, const TweenProps& to,
                    Ease ease = Ease::QuadOut, std::function<void()> onComplete = nullptr);
    // Counted in display frames instead of milliseconds.
    TweenPtr toFrames(const DisplayPtr& target, int frames, const TweenProps& to, Ease ease = Ease::QuadOut,
                      std::function<void()> onComplete = nullptr);
    // The zoom-in transition: scales from 0 about the clip's centre to its present size.
    TweenPtr zoomIn(const DisplayPtr& target, double durationMs, Ease ease = Ease::QuadOut,
                    std::function<void()> onComplete = nullptr);

    void killTweensOf(const DisplayObject* target);
    void killAll();
    size_t activeCount() const;
    // Whether the next update moves anything (frame tweens only count when
    // frames tick).
    bool needsUpdate(bool frameTick) const;

    // Advances time tweens to now; with frameTick, frame tweens step one frame.
    void update(double nowMs, bool frameTick);

private:
    std::function<double()> clock_;
    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
    TweenPtr start(const DisplayPtr& t, double dur, bool frames, const TweenProps* from, const TweenProps& to, Ease e,
                   std::function<void()> done);
    void apply(Tween& tw, double progress);
};

}  // namespace rt
