#pragma once
// Finger scrolling of a content object behind a viewport: drag to move it,
// release to let it glide on and slow down, clamped to the content's edges.
#include <deque>
#include <functional>
#include <memory>

#include "platform/display/display.h"
#include "platform/display/geom.h"

namespace rt {

class Runtime;

class KineticScroller {
public:
    // content: the object that moves (its position now is scroll position 0).
    // touchArea: presses on it or on anything inside it start a drag.
    // viewport: the visible window, in the coordinate space of content's parent.
    KineticScroller(Runtime& rt, std::shared_ptr<DisplayObject> content, std::shared_ptr<Container> touchArea,
                    Rect viewport);
    ~KineticScroller();
    KineticScroller(const KineticScroller&) = delete;
    KineticScroller& operator=(const KineticScroller&) = delete;

    void setScrollHorizontal(bool on) { horizontal_ = on; }
    void setScrollVertical(bool on) { vertical_ = on; }
    bool scrollHorizontal() const { return horizontal_; }
    bool scrollVertical() const { return vertical_; }

    // How far the content is scrolled: 0 at the start, positive when the
    // content has moved left/up to show what lies right/below. The content
    // is placed on whole stage pixels, also at the ends of the range (which
    // it then meets to within a pixel, on the inner side); a glide goes on
    // from where it would be unrounded.
    Point scrollPosition() const;
    // Clamped to the range; with animate the content glides there over a few frames.
    void setScrollPosition(Point p, bool animate = false);
    // The positions scrolling can reach (min..max per axis, in x/y/width/height form).
    Rect scrollRange() const;

    Rect viewport() const { return viewport_; }
    void setViewport(const Rect& r) { viewport_ = r; }

    bool isDragging() const { return dragging_; }
    bool isMoving() const { return moving_ || animating_; }
    // Halts a glide or an animation where it is.
    void stop();

    // Removes every listener; the scroller does nothing afterwards.
    void detach();

    // Called whenever the scroll position changes.
    std::function<void(Point)> onScroll;

    // A press that moves further than this (stage pixels, along a direction
    // that scrolls) becomes a drag and cancels the click.
    static constexpr double kDragThreshold = 8;
    // The glide slows as exp(-t / kDecelerationMs).
    static constexpr double kDecelerationMs = 325;
    // Moves within this window before the release give the glide's speed.
    static constexpr double kVelocityWindowMs = 100;

private:
    Runtime& rt_;
    std::weak_ptr<DisplayObject> content_;
    std::weak_ptr<Container> touchArea_;
    std::weak_ptr<Stage> stage_;
    Rect viewport_;
    Point origin_;
    bool horizontal_ = true, vertical_ = true;
    bool attached_ = true;

    bool pressed_ = false, dragging_ = false;
    Point pressStage_, pressLocal_, pressScroll_;
    struct Sample {
        double t;
        Point p;
    };
    std::deque<Sample> samples_;

    bool moving_ = false, animating_ = false, ticking_ = false;
    Point velocity_;   // scroll units per ms
    Point target_;     // the end of an animated move
    double lastFrame_ = 0;

    EventDispatcher ticker_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    ListenerId downCapture_ = 0, downTarget_ = 0;
    ListenerId moveCapture_ = 0, moveTarget_ = 0, upCapture_ = 0, upTarget_ = 0;

    void onDown(MouseEvent& e);
    void onMove(MouseEvent& e);
    void onUp(MouseEvent& e);
    void onFrame();
    void startTicking();
    void stopTicking();
    Point toLocal(double sx, double sy) const;
    bool axisScrolls(bool horizontal, const Rect& range) const;
    Point exact_, placed_;   // the unrounded scroll position of the content placed at placed_
    bool haveExact_ = false;
    Point position() const;  // where a glide goes on from
    Point onWholePixels(const DisplayObject& c, Point at, const Rect& range) const;
    void apply(Point p);  // sets the position, clamped and on whole pixels; reports changes
    Point clampToRange(Point p, const Rect& range) const;
};

}  // namespace rt
