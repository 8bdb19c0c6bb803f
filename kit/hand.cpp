/*
 * Moves the tutorial hand along a repeating path and lets touches pass through chosen objects.
 * Both start methods record two stage points and call pass, whose tween calls pass again on
 * completion. The chain ends when stop is called, the hand is gone or the scope has ended.
 */
#include "kit/hand.h"

#include <cmath>

#include "kit/names.h"
#include "kit/star.h"

namespace kit {

void hideHand(rt::Stage& stage) {
    if (auto h = stage.getChildByName(kHandTutorial)) h->setVisible(false);
}

void touchTransparent(rt::DisplayObject& o) {
    o.setMouseEnabled(false);
    // Only containers have setMouseChildren, so the check must come before the cast.
    if (o.isContainer()) static_cast<rt::Container&>(o).setMouseChildren(false);
}

void markersTakeNoTouches(const rt::Container& board) {
    for (const char* name : {"_startPt", "_endPt"})
        if (auto m = board.getChildByName(name)) touchTransparent(*m);
}

void handTouchTransparent(rt::Stage& stage, const rt::MovieClipPtr& handClip) {
    if (auto h = stage.getChildByName(kHandTutorial)) touchTransparent(*h);
    if (handClip) {
        touchTransparent(*handClip);
        if (auto e = handExp(handClip)) touchTransparent(*e);
    }
}

rt::MovieClipPtr handExp(const rt::MovieClipPtr& handClip) {
    return findClip(handClip, "hand_exp");
}

void pointHand(rt::DisplayObject& hand, rt::Point p) {
    rt::Point local = hand.parent() ? hand.parent()->globalToLocal(p) : p;
    hand.setPosition(local.x, local.y);
}

HandLoop::HandLoop(GameScope& scope, const rt::MovieClipPtr& handClip) : scope_(scope), hand_(handExp(handClip)) {}

void HandLoop::startFromMarkers(const rt::Container& mainAct) {
    auto s = mainAct.getChildByName("_startPt");
    auto e = mainAct.getChildByName("_endPt");
    if (!s || !e) return;
    start(markerPoint(*s), markerPoint(*e));
}

void HandLoop::start(rt::Point s, rt::Point e) {
    // Without this the earlier tween would go on calling pass beside the new one.
    stop();
    s_ = s;
    e_ = e;
    quint_ = false;
    // From (0, 0) to (100, 100) the angle is 45 degrees.
    if (auto h = hand_.lock()) h->setRotation(std::atan2(e.y - s.y, e.x - s.x) * 180.0 / M_PI);
    running_ = true;
    pass();
}

void HandLoop::startQuint(rt::Point s, rt::Point e) {
    stop();
    s_ = s;
    e_ = e;
    quint_ = true;
    running_ = true;
    pass();
}

void HandLoop::stop() {
    // Cleared before the tween is stopped, so a completion arriving during the stop would start no
    // new pass.
    running_ = false;
    if (tween_) tween_->stop();
    tween_.reset();
}

void HandLoop::pass() {
    auto h = hand_.lock();
    if (!h || !running_ || !scope_.alive()) {
        running_ = false;
        return;
    }
    if (quint_) scope_.stopTweensOf(h.get());
    pointHand(*h, s_);
    // Converted on each pass, since the tween works in the parent's coordinates and the parent may
    // have moved since the last one.
    rt::Point end = h->parent() ? h->parent()->globalToLocal(e_) : e_;
    rt::TweenProps to;
    to.x = end.x;
    to.y = end.y;
    tween_ = scope_.tweenTo(h, quint_ ? 1500 : 2000, to, quint_ ? rt::Ease::QuintInOut : rt::Ease::QuadOut,
                            [this] { pass(); });
}

}  // namespace kit
