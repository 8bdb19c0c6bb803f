/*
 * Keeps a map from handle to undo action for what is started through it, so that a registration
 * can end singly in cancel or together with the rest in releaseAll. Callbacks hold a weak
 * reference to the scope's token, and dropping the token silences them before the undos run. A
 * second weak reference, to the stage, shows whether the runtime can still be reached, and is
 * tested before new timers or tweens are asked for. Entries leave the map by cancel, by release,
 * when a timeout fires, or in the sweep that add makes.
 */
#include "kit/scope.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kit {

GameScope::GameScope(rt::Stage& stage) : stage_(&stage), stageLife_(stage.runtime().stagePtr()) {}

GameScope::~GameScope() { releaseAll(); }

Handle GameScope::add(Entry e) {
    if (entries_.size() >= sweepAt_) {
        // Screens that live as long as the app register on clips that come
        // and go; their entries go with the clips, and finished tweens go too.
        for (auto it = entries_.begin(); it != entries_.end();) {
            const Entry& e = it->second;
            // Swept entries are erased without running their undo: the listener went with its
            // object, and a finished tween has nothing left to stop. Their handles then make
            // cancel return false.
            const bool gone = (e.onObject && e.object.expired()) || (e.tween && e.tween->finished());
            it = gone ? entries_.erase(it) : std::next(it);
        }
        // If 50 entries remain, the next sweep comes at 100; if 10 remain, at 64. Doubling keeps a
        // large scope from sweeping at every registration.
        sweepAt_ = std::max<size_t>(64, entries_.size() * 2);
    }
    Handle h = next_++;
    entries_.emplace(h, std::move(e));
    return h;
}

bool GameScope::cancel(Handle h) {
    auto it = entries_.find(h);
    if (it == entries_.end()) return false;
    // The entry leaves the map before its undo runs, so an undo that calls back into the scope
    // finds this handle already ended.
    Entry e = std::move(it->second);
    entries_.erase(it);
    if (e.end) e.end();
    return true;
}

size_t GameScope::activeCount() const {
    size_t n = 0;
    // Finished tweens can linger until a sweep, so they are passed over here; a listener whose
    // object is gone still counts until then.
    for (auto& [h, e] : entries_)
        if (!e.tween || !e.tween->finished()) ++n;
    return n;
}

void GameScope::releaseAll() {
    // The token goes first: from here on no guarded callback runs, even one
    // that an undo below would set off.
    token_.reset();
    // The undos run from a local map, in the order of registration, so one that calls cancel
    // cannot upset the loop. A second call finds nothing to end.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& [h, e] : all)
        if (e.end) e.end();
}

// ---------------------------------------------------------------- timeouts and timers

Handle GameScope::setTimeout(double ms, std::function<void()> fn) {
    if (!alive() || !runtimeAlive()) return 0;
    // The handle is drawn before the timeout exists because the callback needs it to erase its own
    // entry; that is why add is not used here.
    Handle h = next_++;
    std::weak_ptr<char> t = token_;
    rt::TimeoutId id = runtime().timers().setTimeout(ms, [this, t, h, fn = std::move(fn)] {
        // The token is tested before any member is used, as the scope may have been destroyed
        // while the timeout was pending.
        if (t.expired()) return;
        entries_.erase(h);
        // This comes last, with the entry already erased, so fn can set another timeout or release
        // the scope and no member is used afterwards.
        if (fn) fn();
    });
    std::weak_ptr<rt::Stage> life = stageLife_;
    Entry e;
    e.end = [this, life, id] {
        if (!life.expired()) runtime().timers().clearTimeout(id);
    };
    entries_.emplace(h, std::move(e));
    return h;
}

std::shared_ptr<rt::Timer> GameScope::createTimer(double intervalMs, int repeatCount) {
    if (!alive() || !runtimeAlive()) return nullptr;
    auto timer = runtime().timers().createTimer(intervalMs, repeatCount);
    Entry e;
    // The undo shares ownership of the timer, which keeps it alive until release. No handle is
    // given out, so cancel cannot reach it.
    e.end = [timer] {
        timer->stop();
        timer->removeAllListeners();
    };
    add(std::move(e));
    return timer;
}

// ---------------------------------------------------------------- tweens

std::function<void()> GameScope::guardedCompletion(std::function<void()> fn) {
    // A null callback stays null; wrapped in a guard it would look callable and throw when run.
    if (!fn) return nullptr;
    return guard(std::move(fn));
}

rt::TweenPtr GameScope::keepTween(rt::TweenPtr tw) {
    if (!tw) return tw;
    Entry e;
    // The tween is kept beside its undo so that add and activeCount can ask whether it has
    // finished.
    e.tween = tw;
    e.end = [tw] { tw->stop(); };
    add(std::move(e));
    return tw;
}

rt::TweenPtr GameScope::tweenTo(const rt::DisplayPtr& target, double ms, const rt::TweenProps& to, rt::Ease ease,
                                std::function<void()> onComplete) {
    if (!alive() || !runtimeAlive()) return nullptr;
    return keepTween(runtime().tweens().to(target, ms, to, ease, guardedCompletion(std::move(onComplete))));
}

rt::TweenPtr GameScope::tweenFromTo(const rt::DisplayPtr& target, double ms, const rt::TweenProps& from,
                                    const rt::TweenProps& to, rt::Ease ease, std::function<void()> onComplete) {
    if (!alive() || !runtimeAlive()) return nullptr;
    return keepTween(
        runtime().tweens().fromTo(target, ms, from, to, ease, guardedCompletion(std::move(onComplete))));
}

rt::TweenPtr GameScope::tweenFrames(const rt::DisplayPtr& target, int frames, const rt::TweenProps& to, rt::Ease ease,
                                    std::function<void()> onComplete) {
    if (!alive() || !runtimeAlive()) return nullptr;
    return keepTween(runtime().tweens().toFrames(target, frames, to, ease, guardedCompletion(std::move(onComplete))));
}

rt::TweenPtr GameScope::zoomIn(const rt::DisplayPtr& target, double ms, rt::Ease ease,
                               std::function<void()> onComplete) {
    if (!alive() || !runtimeAlive()) return nullptr;
    return keepTween(runtime().tweens().zoomIn(target, ms, ease, guardedCompletion(std::move(onComplete))));
}

void GameScope::stopTweensOf(const rt::DisplayObject* target) {
    if (target && runtimeAlive()) runtime().tweens().killTweensOf(target);
}

// ---------------------------------------------------------------- frame hooks

Handle GameScope::frameScript(const rt::MovieClipPtr& clip, int frame, std::function<void()> fn) {
    if (!alive() || !clip) return 0;
    clip->addFrameScript(frame, guard(std::move(fn)));
    std::weak_ptr<rt::MovieClip> weak = clip;
    Entry e;
    // The undo removes by frame number, so cancel an old hook before setting another on the same
    // frame, or the later one is removed.
    e.end = [weak, frame] {
        if (auto c = weak.lock()) c->removeFrameScript(frame);
    };
    return add(std::move(e));
}

// ---------------------------------------------------------------- listeners

Handle GameScope::listenOn(rt::EventDispatcher* d, std::weak_ptr<void> life, const std::string& type,
                           std::function<void(rt::Event&)> fn, bool useCapture) {
    if (!alive() || !d) return 0;
    rt::ListenerOptions opt;
    opt.useCapture = useCapture;
    rt::ListenerId id = d->addEventListener(type, guard(std::move(fn)), opt);
    Entry e;
    e.end = [d, life, id] {
        // The raw dispatcher pointer is used only while the lock holds its owner, so a dispatcher
        // that has gone is left alone.
        if (auto keep = life.lock()) d->removeEventListener(id);
    };
    e.object = life;
    e.onObject = true;
    return add(std::move(e));
}

Handle GameScope::listen(const rt::DisplayPtr& obj, const std::string& type, std::function<void(rt::Event&)> fn,
                         bool useCapture) {
    if (!obj) return 0;
    return listenOn(obj.get(), std::weak_ptr<rt::DisplayObject>(obj), type, std::move(fn), useCapture);
}

Handle GameScope::listenStage(const std::string& type, std::function<void(rt::Event&)> fn, bool useCapture) {
    if (!runtimeAlive()) return 0;
    return listenOn(stage_, stageLife_, type, std::move(fn), useCapture);
}

Handle GameScope::listenApplication(const std::string& type, std::function<void(rt::Event&)> fn) {
    if (!runtimeAlive()) return 0;
    // The application is tied to the stage's lifetime here, having no weak pointer of its own in
    // this call.
    return listenOn(&runtime().application(), stageLife_, type, std::move(fn), false);
}

Handle GameScope::onEnterFrame(const rt::DisplayPtr& obj, std::function<void()> fn) {
    return listen(obj, rt::ev::ENTER_FRAME, [fn = std::move(fn)](rt::Event&) { fn(); });
}

Handle GameScope::onStageEnterFrame(std::function<void()> fn) {
    return listenStage(rt::ev::ENTER_FRAME, [fn = std::move(fn)](rt::Event&) { fn(); });
}

}  // namespace kit
