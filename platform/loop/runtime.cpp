/*
 * Drives the stage on a millisecond clock and turns queued input into events. advance moves the
 * clock to a target, running timers at their own due times and a tick at each frame-grid point
 * that is not skipped as idle. runTick does one frame's work in a fixed order, from input through
 * timelines, hooks, tweens and sound to loads and rendering. Input and finished loads wait in
 * queues, so their listeners run at known steps rather than inside the call that queued them.
 * nextWake uses the same needsTick test as idle skipping, to say when there will next be work.
 */
#include "platform/loop/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/clip/clipfile.h"
#include "platform/data/paths.h"

namespace rt {

namespace {
// Set by the constructor and again before each tick, timer round or input drain, so callbacks find
// the runtime that is running them.
Runtime* g_current = nullptr;

// Lists parents before their children. The shared pointers keep each clip alive while scripts
// change the tree during the caller's loop.
void collectClips(Container& c, std::vector<std::shared_ptr<MovieClip>>& out) {
    for (auto& ch : c.children()) {
        if (ch->isMovieClip()) out.push_back(std::static_pointer_cast<MovieClip>(ch));
        if (ch->isContainer()) collectClips(static_cast<Container&>(*ch), out);
    }
}

// Whether anything on the display list moves with the next tick.
bool treeNeedsTick(const Container& c, bool frames) {
    for (auto& ch : c.children()) {
        if (frames && ch->hasEventListener(ev::ENTER_FRAME)) return true;
        if (ch->isMovieClip()) {
            auto& m = static_cast<const MovieClip&>(*ch);
            // A pending hook needs a tick even while timelines are stopped; a playhead counts only
            // if it has more than one frame to move through.
            if (m.hookPending() || (frames && m.isPlaying() && m.totalFrames() > 1)) return true;
        }
        if (ch->isContainer() && treeNeedsTick(static_cast<const Container&>(*ch), frames)) return true;
    }
    return false;
}

// Tests descendants only, not c itself, which is why dispatchEnterFrame adds the stage separately.
void collectEnterFrame(Container& c, std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (auto& ch : c.children()) {
        if (ch->hasEventListener(ev::ENTER_FRAME)) out.push_back(ch);
        if (ch->isContainer()) collectEnterFrame(static_cast<Container&>(*ch), out);
    }
}

// The topmost object under a stage point that takes the touch. Shapes and
// bitmaps give their hit to their container when it takes touches; an object
// that takes no touches (a shape among them) lets the touch through to what
// lies below.
DisplayObject* findTarget(const Container& c, Point g, bool& leafHit) {
    // A null result with leafHit set means a shape or bitmap was hit and the calling container may
    // claim the touch.
    leafHit = false;
    // Later children are drawn on top, so the search runs backwards.
    for (auto it = c.children().rbegin(); it != c.children().rend(); ++it) {
        DisplayObject& ch = **it;
        if (!ch.visible() || ch.scaleX() == 0 || ch.scaleY() == 0 || ch.isMaskFor()) continue;
        // A masked object can be hit only where its mask is.
        if (auto m = ch.mask(); m && !m->hitTestPoint(g.x, g.y, true)) continue;
        if (ch.isContainer()) {
            auto& cc = static_cast<const Container&>(ch);
            // With mouseChildren off the container answers for its whole content, and its children
            // are not searched.
            if (!cc.mouseChildren()) {
                if (cc.mouseEnabled() && cc.hitTestPoint(g.x, g.y, true)) return const_cast<DisplayObject*>(&ch);
                continue;
            }
            bool inner = false;
            if (DisplayObject* t = findTarget(cc, g, inner)) return t;
            // No child took the touch, so the container's claim rests on a hit leaf or, failing
            // that, on its own drawing, which is tested in its local coordinates.
            bool own = inner;
            if (!own) {
                if (auto* gr = cc.graphicsIfAny(); gr && !gr->empty()) {
                    Point l = cc.globalToLocal(g);
                    own = hitDrawItems(gr->items(), l.x, l.y);
                }
            }
            // A container that refuses the touch lets the search go on to the siblings beneath it.
            if (own && cc.mouseEnabled()) return const_cast<DisplayObject*>(&ch);
            continue;
        }
        if (ch.kind() == DisplayObject::Kind::Text) {
            if (ch.mouseEnabled() && ch.hitTestPoint(g.x, g.y, true)) return &ch;
            continue;
        }
        if (ch.mouseEnabled() && ch.hitTestPoint(g.x, g.y, true)) {
            // Ends the scan here, so siblings below the leaf are not considered. A bitmap inside a
            // sprite thus makes the sprite the target.
            leafHit = true;
            return nullptr;
        }
    }
    return nullptr;
}
}  // namespace

Runtime* currentRuntime() { return g_current; }

Runtime::Runtime(RuntimeOptions opt) : opt_(std::move(opt)) {
    installDir_ = opt_.installDir;
    storageDir_ = opt_.storageDir;
    device_ = opt_.device;
    stage_ = std::make_shared<Stage>(*this, opt_.width, opt_.height);
    stage_->setFrameRate(opt_.frameRate);
    // Timers and tweens read now_ through these closures, so they follow the runtime's clock and
    // not real time.
    timers_ = std::make_unique<Timers>([this] { return now_; });
    tweens_ = std::make_unique<Tweener>([this] { return now_; });
    auto audio = opt_.audio ? std::move(opt_.audio) : std::make_unique<RecordingBackend>();
    sound_ = std::make_unique<SoundSystem>(std::move(audio));
    sound_->setBaseDir(installDir_);
    // Without a supplied source the default seed is fixed, so each run draws the same numbers.
    random_ = opt_.random ? std::move(opt_.random) : std::make_unique<SeededRandom>();
    clips_ = std::make_unique<ClipCache>(installDir_);
    // Needs stage_ and its frame rate, both set above.
    nextTickAt_ = frameInterval();
    g_current = this;
}

Runtime::~Runtime() {
    closing_ = true;
    // Destroying an older runtime must not unregister a newer one.
    if (g_current == this) g_current = nullptr;
    loads_.clear();
    if (tweens_) tweens_->killAll();
    if (sound_) sound_->stopAll();
    stage_->removeChildren();
}

std::optional<std::string> Runtime::installPath(const std::string& rel) const { return resolveInside(installDir_, rel); }

// 25 frames a second gives 40 ms. A rate of zero or less stops the timelines, but ticks go on at
// 60 a second for input, timers and tweens.
double Runtime::frameInterval() const {
    double fps = stage_->frameRate();
    return fps > 0 ? 1000.0 / fps : 1000.0 / 60.0;
}

bool Runtime::timelinesRunning() const { return stage_->frameRate() > 0; }

void Runtime::advance(double ms) {
    // Written this way round so that NaN is refused too.
    if (!(ms > 0)) return;
    double target = now_ + ms;
    // Timeouts and timers due between two frames run at their own time, so a
    // chain of delays keeps its schedule instead of slipping to frame edges.
    // A callback that keeps setting zero delays waits for the next frame
    // after a bounded number of rounds.
    int rounds = 0;
    // With 40 ms frames, idle skipping off and a timer due at 30, advance(50) from 0 runs the
    // timer at 30 and a tick at 40, then leaves the clock at 50.
    for (;;) {
        double due = timers_->nextDue();
        // A timer due exactly on a grid point is left to that tick, where it runs after input. The
        // small tolerances absorb rounding in the summed intervals.
        if (due < nextTickAt_ - 1e-9 && due <= target + 1e-9 && rounds < 256) {
            ++rounds;
            // An overdue timer runs now; the clock never moves back to meet it.
            now_ = std::max(now_, due);
            g_current = this;
            timers_->runDue(now_);
            continue;
        }
        if (nextTickAt_ > target + 1e-9) break;
        if (skipIdle_ && !needsTick(nextTickAt_)) {
            // Nothing would happen: pass over the grid points before the next
            // timer (one due on a grid point runs in that point's tick) and
            // before a sound channel's end.
            double limit = std::min({target, due - 1e-6, sound_->nextCompletion(now_) - 1e-6});
            if (limit >= nextTickAt_) {
                double iv = frameInterval();
                // Jumps to the first grid point after limit. With the next tick at 40, an interval
                // of 40 and limit 130, floor(90 / 40) + 1 = 3 points are passed and the next tick
                // is at 160.
                nextTickAt_ += (std::floor((limit - nextTickAt_) / iv) + 1) * iv;
                continue;
            }
        }
        rounds = 0;
        now_ = nextTickAt_;
        // The next point is fixed before the tick runs, so a frame rate changed by a listener
        // shows only in the interval after it.
        nextTickAt_ += frameInterval();
        runTick();
    }
    now_ = target;
    // Sound backends keep their own time and refill streams between ticks.
    if (skipIdle_) sound_->backend().update(now_);
}

// Must return true for whatever a tick at that time would act on, since advance drops the tick
// otherwise. Timers are left out because both callers check them separately.
bool Runtime::needsTick(double at) const {
    if (!input_.empty() || !loads_.empty()) return true;
    const bool frames = timelinesRunning();
    if (tweens_->needsUpdate(frames)) return true;
    if (sound_->nextCompletion(now_) <= at) return true;
    if (frames) {
        if (stage_->hasEventListener(ev::ENTER_FRAME)) return true;
        for (auto& en : enterFrame_)
            if (!en.life.expired()) return true;
    }
    return treeNeedsTick(*stage_, frames);
}

// An absolute time on this clock: infinity if nothing is waiting, and not earlier than now_ for
// work already overdue.
double Runtime::nextWake() const {
    double w = needsTick(nextTickAt_) ? nextTickAt_ : std::numeric_limits<double>::infinity();
    w = std::min(w, timers_->nextDue());
    w = std::min(w, sound_->nextCompletion(now_));
    w = std::min(w, sound_->backend().serviceDue(now_));
    return std::max(w, now_);
}

void Runtime::drainInput() {
    while (!input_.empty()) {
        // Copied and removed before handling, because a listener may queue more input; that is
        // handled in this same loop.
        InputEvent e = input_.front();
        input_.pop_front();
        processInput(e);
    }
}

// Answers input between ticks without moving the clock. Frame hooks run as well, so a clip sent to
// another frame by a listener need not wait for the next tick.
void Runtime::handleQueuedInput() {
    g_current = this;
    drainInput();
    runFrameHooks();
}

void Runtime::advanceTo(double clockMs) {
    if (clockMs <= now_) return;
    // After a long stall, do not replay every missed frame.
    if (clockMs - nextTickAt_ > 5 * frameInterval()) nextTickAt_ = clockMs - frameInterval();
    // With 40 ms frames, a tick due at 100 and clockMs 1000, the due tick moves to 960, so only
    // those at 960 and 1000 remain. Timers due earlier still run at their own times.
    advance(clockMs - now_);
}

// Forces one tick at the next grid point, or now if that has passed, and restarts the grid from
// there. Timers due on the way run inside the tick, at its time.
void Runtime::tick() {
    now_ = std::max(now_, nextTickAt_);
    nextTickAt_ = now_ + frameInterval();
    runTick();
}

void Runtime::runTick() {
    ++tick_;
    g_current = this;
    sound_->backend().update(now_);
    // 1. input
    drainInput();
    // 2. timeouts and timers
    timers_->runDue(now_);
    // Read after input and timers, so a frame rate they change counts in this tick. Tweens get the
    // same answer even if a later step changes it again.
    const bool frames = timelinesRunning();
    if (frames) {
        // 3. playheads, 4. per-frame events
        advanceTimelines();
        dispatchEnterFrame();
    }
    // 5. frame hooks
    runFrameHooks();
    // 6. tweens
    tweens_->update(now_, frames);
    // 7. sound completions
    sound_->update(now_);
    // 8. loads
    finishLoads();
    // 9. render
    if (onRender) onRender();
}

void Runtime::advanceTimelines() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*stage_, clips);
    // A clip whose bornTick is the current tick keeps its frame until the next one. The stage is
    // checked because a clip advanced earlier in the loop may have removed this one.
    for (auto& c : clips)
        if (c->bornTick < tick_ && c->stage()) c->advanceFrame();
}

void Runtime::dispatchEnterFrame() {
    // The targets are gathered before any listener runs, so changes to the display list during
    // dispatch do not disturb the loop.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    if (stage_->hasEventListener(ev::ENTER_FRAME)) targets.push_back(stage_);
    collectEnterFrame(*stage_, targets);
    for (auto& t : targets) {
        Event e(ev::ENTER_FRAME);
        t->dispatchEvent(e);
    }
    // Objects off the display list that asked for per-frame events.
    std::vector<EnterFrameEntry> extra;
    for (auto& en : enterFrame_)
        if (!en.life.expired()) extra.push_back(en);
    // Drops dead entries and leaves extra as a separate copy, so listeners can track or untrack
    // dispatchers while it is being walked.
    enterFrame_ = extra;
    for (auto& en : extra) {
        // Keeps the owner alive through its own listeners; an earlier listener may already have
        // released it.
        auto keep = en.life.lock();
        if (!keep) continue;
        auto* d = dynamic_cast<DisplayObject*>(en.d);
        if (d && d->stage()) continue;  // already reached through the display list
        Event e(ev::ENTER_FRAME);
        en.d->dispatchEvent(e);
    }
}

void Runtime::runFrameHooks() {
    // A hook may send clips to other frames; their hooks run in the same step,
    // up to a bound that stops two hooks sending each other back and forth for ever.
    for (int pass = 0; pass < 64; ++pass) {
        // Collected anew in each pass, since a hook can add or remove clips.
        std::vector<std::shared_ptr<MovieClip>> clips;
        collectClips(*stage_, clips);
        bool any = false;
        for (auto& c : clips) {
            if (c->hookPending()) {
                any = true;
                c->runPendingHook();
            }
        }
        // A pass that finds no pending hook ends the step. Hooks still pending at the bound stay
        // so until the next call.
        if (!any) return;
    }
}

// One entry per dispatcher, so repeated listeners do not multiply the event. The pointer is raw;
// life tells whether it may still be used.
void Runtime::trackEnterFrame(EventDispatcher* d, std::weak_ptr<const void> life) {
    for (auto& e : enterFrame_)
        if (e.d == d) return;
    enterFrame_.push_back({d, std::move(life)});
}

void Runtime::untrackEnterFrame(EventDispatcher* d) {
    enterFrame_.erase(std::remove_if(enterFrame_.begin(), enterFrame_.end(),
                                     [d](const EnterFrameEntry& e) { return e.d == d; }),
                      enterFrame_.end());
}

void Runtime::queueLoad(Loader* l, uint64_t ticket, std::shared_ptr<const ClipFile> file, std::string error,
                        std::weak_ptr<DisplayObject> life) {
    loads_.push_back({l, ticket, std::move(file), std::move(error), std::move(life)});
}

void Runtime::finishLoads() {
    if (loads_.empty()) return;
    // Taken out of the member first, so a load queued by a listener waits for the next tick
    // instead of changing the list being walked.
    auto batch = std::move(loads_);
    loads_.clear();
    for (auto& p : batch) {
        auto keep = p.life.lock();
        // The loader pointer is raw and is used only while life can be locked.
        if (!keep) continue;
        p.loader->finishLoad(p.file, p.error, p.ticket);
    }
}

// ---------------------------------------------------------------- input

void Runtime::pointerDown(double x, double y, int id) { input_.push_back({InputKind::Down, x, y, id}); }
void Runtime::pointerMove(double x, double y, int id) { input_.push_back({InputKind::Move, x, y, id}); }
void Runtime::pointerUp(double x, double y, int id) { input_.push_back({InputKind::Up, x, y, id}); }
// The key code travels in the id field, where processInput reads it.
void Runtime::keyDown(int code) { input_.push_back({InputKind::Key, 0, 0, code}); }
void Runtime::activate() { input_.push_back({InputKind::Activate, 0, 0, 0}); }
void Runtime::deactivate() { input_.push_back({InputKind::Deactivate, 0, 0, 0}); }

// Bypasses the queue: the event is handled before this returns, ahead of any input still waiting.
void Runtime::handlePointer(InputKind kind, double x, double y, int id) { processInput({kind, x, y, id}); }

DisplayObject* Runtime::hitTarget(double x, double y) const {
    bool leaf = false;
    // The leaf flag is not needed here: a shape or bitmap lying directly on the stage gives null,
    // which processInput turns into the stage.
    DisplayObject* t = findTarget(*stage_, {x, y}, leaf);
    return t;
}

void Runtime::beginDrag(DisplayObject* o, bool lockCenter, std::optional<Rect> bounds) {
    if (!o) return;
    drag_.obj = o->weak_from_this();
    drag_.bounds = bounds;
    Point p{stage_->mouseX(), stage_->mouseY()};
    // Offsets and bounds are kept in the parent's coordinates, the ones x and y use, so dragging
    // also works inside a scaled or rotated parent.
    if (o->parent()) p = o->parent()->globalToLocal(p);
    if (lockCenter) {
        drag_.offX = drag_.offY = 0;
        updateDrag(stage_->mouseX(), stage_->mouseY());
    } else {
        // Keeps the grabbed spot under the pointer: an object at 50 grabbed at 60 gets -10, and
        // moving the pointer to 100 puts it at 90.
        drag_.offX = o->x() - p.x;
        drag_.offY = o->y() - p.y;
    }
}

void Runtime::endDrag(DisplayObject* o) {
    auto cur = drag_.obj.lock();
    // Null ends whatever drag is active; otherwise only a drag of that very object ends.
    if (!o || cur.get() == o) drag_.obj.reset();
}

void Runtime::updateDrag(double x, double y) {
    auto o = drag_.obj.lock();
    if (!o) return;
    Point p{x, y};
    if (o->parent()) p = o->parent()->globalToLocal(p);
    double nx = p.x + drag_.offX, ny = p.y + drag_.offY;
    if (drag_.bounds) {
        const Rect& b = *drag_.bounds;
        // std::clamp needs its low bound first, so the edges are sorted in case the rectangle has
        // a negative size.
        nx = std::clamp(nx, std::min(b.left(), b.right()), std::max(b.left(), b.right()));
        ny = std::clamp(ny, std::min(b.top(), b.bottom()), std::max(b.top(), b.bottom()));
    }
    o->setPosition(nx, ny);
}

void Runtime::processInput(const InputEvent& e) {
    // Falls back to the stage when nothing is hit, so it does not return null. The shared pointer
    // keeps the target alive while its listeners run.
    auto targetAt = [&](double x, double y) -> std::shared_ptr<DisplayObject> {
        DisplayObject* t = hitTarget(x, y);
        if (!t) return stage_;
        auto sp = t->weak_from_this().lock();
        return sp ? sp : std::static_pointer_cast<DisplayObject>(stage_);
    };
    const bool touchPoints = device_.multitouchInputMode == "touchPoint";
    switch (e.kind) {
        case InputKind::Down: {
            if (e.id == 0) stage_->setMouse(e.x, e.y);
            auto t = targetAt(e.x, e.y);
            // Recorded before any listener runs. Each pointer id has its own press, so several
            // touches can be down at once.
            presses_[e.id] = {t, false};
            if (e.id == 0) {
                over_ = t;
                clickCancelled_ = false;
                MouseEvent me(ev::MOUSE_DOWN, e.x, e.y);
                t->dispatchEvent(me);
            }
            if (touchPoints) {
                TouchEvent te(ev::TOUCH_BEGIN, e.id, e.x, e.y);
                t->dispatchEvent(te);
            }
            break;
        }
        case InputKind::Move: {
            if (e.id == 0) {
                stage_->setMouse(e.x, e.y);
                // The dragged object moves before the hit test, so the target is found with it in
                // its new place.
                updateDrag(e.x, e.y);
            }
            auto t = targetAt(e.x, e.y);
            if (e.id == 0) {
                auto old = over_.lock();
                if (old && old != t) {
                    // Roll-out goes to the old object and its ancestors that do not hold the new one.
                    // The chain is taken, and held, before any listener runs: a roll-out
                    // listener may take its own container off the display list.
                    std::vector<std::shared_ptr<DisplayObject>> chain;
                    for (DisplayObject* o = old.get(); o && o->kind() != DisplayObject::Kind::Stage; o = o->parent()) {
                        if (o->isContainer() && static_cast<Container*>(o)->contains(t.get())) break;
                        auto keep = o->weak_from_this().lock();
                        if (!keep) break;
                        chain.push_back(std::move(keep));
                    }
                    for (auto& o : chain) {
                        MouseEvent ro(ev::ROLL_OUT, e.x, e.y, false);
                        o->dispatchEvent(ro);
                    }
                }
                // Updated only after the roll-outs, and held weakly, so a destroyed object is
                // simply not rolled out of.
                over_ = t;
                MouseEvent me(ev::MOUSE_MOVE, e.x, e.y);
                t->dispatchEvent(me);
            }
            break;
        }
        case InputKind::Up: {
            if (e.id == 0) {
                stage_->setMouse(e.x, e.y);
                updateDrag(e.x, e.y);
            }
            auto t = targetAt(e.x, e.y);
            PressState press;
            if (auto it = presses_.find(e.id); it != presses_.end()) {
                press = it->second;
                // Removed before dispatch. A release without a recorded press leaves press empty,
                // so it makes no click or tap.
                presses_.erase(it);
            }
            auto pressed = press.target.lock();
            if (e.id == 0) {
                MouseEvent me(ev::MOUSE_UP, e.x, e.y);
                t->dispatchEvent(me);
                // A click needs press and release on the same object. The flag is read after the
                // MOUSE_UP listeners have run, so a cancellation made there still counts.
                if (pressed && pressed == t && !clickCancelled_) {
                    MouseEvent ce(ev::CLICK, e.x, e.y);
                    t->dispatchEvent(ce);
                }
            }
            if (touchPoints) {
                TouchEvent te(ev::TOUCH_END, e.id, e.x, e.y);
                t->dispatchEvent(te);
                // Cancelling the click also drops the tap of pointer 0, but not those of other
                // touches.
                if (pressed && pressed == t && !(e.id == 0 && clickCancelled_)) {
                    TouchEvent tap(ev::TOUCH_TAP, e.id, e.x, e.y);
                    t->dispatchEvent(tap);
                }
            }
            break;
        }
        case InputKind::Key: {
            KeyboardEvent ke(e.id);
            stage_->dispatchEvent(ke);
            // The application gets an event of its own, so nothing the stage's listeners did to
            // the first one carries over.
            KeyboardEvent ka(e.id);
            application_.dispatchEvent(ka);
            break;
        }
        case InputKind::Activate: {
            Event a(ev::ACTIVATE);
            application_.dispatchEvent(a);
            break;
        }
        case InputKind::Deactivate: {
            Event d(ev::DEACTIVATE);
            application_.dispatchEvent(d);
            break;
        }
    }
}

}  // namespace rt
