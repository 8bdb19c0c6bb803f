/*
 * Drags a piece without any drop test and keeps at most one listener each for the finger's move,
 * release and leave. Setting a listener cancels the one before it, and FreeDrag::stop ends the
 * drag and all three together.
 */
#include "kit/free_drag.h"

#include "platform/loop/runtime.h"

namespace kit {

rt::Point stagePoint(const rt::Event& e, const rt::Stage& stage) {
    // A mouse event carries its own stage position; for other events the stage's current pointer
    // position is used.
    if (auto* m = dynamic_cast<const rt::MouseEvent*>(&e)) return {m->stageX, m->stageY};
    return {stage.mouseX(), stage.mouseY()};
}

void FingerListeners::cancel(Handle& h) {
    if (h) scope_.cancel(h);
    // Zero marks the slot as empty, so cancelling twice does nothing.
    h = 0;
}

void FingerListeners::onMove(Handler fn, const rt::DisplayPtr& on) {
    cancel(move_);
    move_ = on ? scope_.listen(on, rt::ev::MOUSE_MOVE, std::move(fn))
               : scope_.listenStage(rt::ev::MOUSE_MOVE, std::move(fn));
}

void FingerListeners::onRelease(Handler fn) {
    cancel(release_);
    release_ = scope_.listenStage(rt::ev::MOUSE_UP, std::move(fn));
}

void FingerListeners::onLeave(const rt::DisplayPtr& clip, Handler fn) {
    cancel(leave_);
    if (!clip) return;
    std::weak_ptr<rt::DisplayObject> weak = clip;
    leave_ = scope_.listen(clip, rt::ev::ROLL_OUT, [weak, fn = std::move(fn)](rt::Event& e) {
        // Roll-outs that reach the clip from its children have another target and are ignored.
        if (e.targetObject() == weak.lock().get()) fn(e);
    });
}

void FingerListeners::stopMoves() { cancel(move_); }
void FingerListeners::stopRelease() { cancel(release_); }
void FingerListeners::stopLeave() { cancel(leave_); }

void FingerListeners::stop() {
    stopMoves();
    stopRelease();
    stopLeave();
}

void FreeDrag::start(const rt::MovieClipPtr& piece) {
    // Another piece still held is let go first; starting again with the same piece skips this.
    if (auto old = piece_.lock(); old && old != piece) old->stopDrag();
    piece_ = piece;
    if (!piece) return;
    // Noted before the drag moves the piece, since sendHome returns it here.
    home_ = {piece->x(), piece->y()};
    piece->startDrag(false);
}

void FreeDrag::stop() {
    if (auto p = piece_.lock()) p->stopDrag();
    finger_.stop();
}

void FreeDrag::sendHome() {
    if (auto p = piece_.lock()) p->setPosition(home_.x, home_.y);
}

bool FreeDrag::dragging() const {
    auto p = piece_.lock();
    rt::Runtime* r = p ? p->runtime() : nullptr;
    // Asks the runtime which object is dragged, so this turns false as soon as another one takes
    // over.
    return r && r->dragged() == p.get();
}

}  // namespace kit
