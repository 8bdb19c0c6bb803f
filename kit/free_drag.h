#pragma once
// Following the finger and the free drag.
//
// FingerListeners: listeners for the pointer's moves and its release (on the
// stage, so they are heard wherever the finger is; moves may be heard on a
// board clip instead, with the pointer leaving that clip), registered
// through the game's scope. Listening again replaces the earlier listener of
// that kind, so a press repeated any number of times leaves one of each.
//
// FreeDrag: a piece dragged with the finger keeping the offset it had at the
// press, with no bounds and no change of its place in the child order; the
// position at the press is its home.
#include <functional>
#include <memory>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

// The stage point of a pointer event (the stage's pointer for any other event).
rt::Point stagePoint(const rt::Event& e, const rt::Stage& stage);

class FingerListeners {
public:
    using Handler = std::function<void(rt::Event&)>;
    explicit FingerListeners(GameScope& scope) : scope_(scope) {}
    FingerListeners(const FingerListeners&) = delete;
    FingerListeners& operator=(const FingerListeners&) = delete;

    // Pointer moves, on the stage, or on `on` (held weakly) when given.
    void onMove(Handler fn, const rt::DisplayPtr& on = nullptr);
    // The release, on the stage.
    void onRelease(Handler fn);
    // The pointer leaving the clip (the clip's own roll-out).
    void onLeave(const rt::DisplayPtr& clip, Handler fn);

    void stopMoves();
    void stopRelease();
    void stopLeave();
    void stop();

    bool movesHeard() const { return scope_.active(move_); }
    bool releaseHeard() const { return scope_.active(release_); }
    bool leaveHeard() const { return scope_.active(leave_); }

private:
    GameScope& scope_;
    Handle move_ = 0, release_ = 0, leave_ = 0;
    void cancel(Handle& h);
};

class FreeDrag {
public:
    explicit FreeDrag(GameScope& scope) : finger_(scope) {}

    // The piece's position becomes its home and the piece follows the finger.
    void start(const rt::MovieClipPtr& piece);
    // Stops dragging and every listener of the finger.
    void stop();
    // Back to the position it had at the press.
    void sendHome();

    rt::MovieClipPtr piece() const { return piece_.lock(); }
    rt::Point home() const { return home_; }
    bool dragging() const;
    FingerListeners& finger() { return finger_; }

private:
    FingerListeners finger_;
    std::weak_ptr<rt::MovieClip> piece_;
    rt::Point home_;
};

}  // namespace kit
