#pragma once
// The hand hint: the tutorial hand `hand_exp` inside the hand clip, whose
// loader (or holder) is the stage child "handTutorial".
#include <memory>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

inline constexpr const char* kHandTutorial = "handTutorial";

// Hides the stage child "handTutorial" if there is one.
void hideHand(rt::Stage& stage);
// Makes an object take no touches, itself and its children, so that a touch
// reaches what lies below it.
void touchTransparent(rt::DisplayObject& o);
// The hand markers `_startPt` and `_endPt` take no touches, themselves and
// their children, so a touch on them reaches what lies below.
void markersTakeNoTouches(const rt::Container& board);
// Makes "handTutorial" (and, when given, the hand clip and its hand_exp)
// take no touches, itself and its children, so a touch reaches what lies below.
void handTouchTransparent(rt::Stage& stage, const rt::MovieClipPtr& handClip = nullptr);
// The hand clip's `hand_exp`, or null.
rt::MovieClipPtr handExp(const rt::MovieClipPtr& handClip);
// Puts the hand on a stage point; it keeps its rotation.
void pointHand(rt::DisplayObject& hand, rt::Point stagePoint);

// The looping hand: from a start to an end point, over and over, until the
// scope is released or stop() is called.
class HandLoop {
public:
    // Lives within its scope's lifetime (declared after the scope).
    HandLoop(GameScope& scope, const rt::MovieClipPtr& handClip);
    ~HandLoop() { stop(); }
    HandLoop(const HandLoop&) = delete;
    HandLoop& operator=(const HandLoop&) = delete;

    // The 2-second loop between the board's `_startPt` and `_endPt`.
    void startFromMarkers(const rt::Container& mainAct);
    // The 2-second loop: the hand turned by atan2(E - S) in degrees, put on S
    // and moved to E with a quadratic ease-out; on completion again.
    void start(rt::Point s, rt::Point e);
    // The 1.5-second variant: no rotation, a quintic ease-in-out; on
    // completion every tween of the hand is stopped, the hand put back on
    // the start point and moved again.
    void startQuint(rt::Point s, rt::Point e);
    void stop();
    bool running() const { return running_; }

    rt::Point startPoint() const { return s_; }
    rt::Point endPoint() const { return e_; }
    rt::MovieClipPtr hand() const { return hand_.lock(); }

private:
    GameScope& scope_;
    std::weak_ptr<rt::MovieClip> hand_;
    rt::Point s_, e_;
    bool quint_ = false, running_ = false;
    rt::TweenPtr tween_;
    void pass();   // one pass from S to E
};

}  // namespace kit
