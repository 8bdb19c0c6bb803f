#pragma once
// GameScope: everything a game starts that could act later -- timeouts,
// repeating timers, tweens, frame hooks, per-frame watchers and listeners on
// the stage or the application -- goes through the game's one scope, which
// ends all of it in releaseAll (the game's removeAllStuff) and when it is
// destroyed.
//
// Every callback the scope registers runs only while the scope is alive and
// not released. Handlers a game puts on its own board clips directly are
// wrapped with guard(), so that they too do nothing once the game is torn
// down or destroyed, even if the clips outlive it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"

namespace kit {

// Names one registration of a scope; 0 is never a valid handle.
using Handle = uint64_t;

class GameScope {
public:
    explicit GameScope(rt::Stage& stage);
    ~GameScope();
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

    rt::Stage& stage() const { return *stage_; }
    rt::Runtime& runtime() const { return stage_->runtime(); }

    // False once releaseAll has run; nothing can be registered after that.
    bool alive() const { return token_ != nullptr; }

    // Wraps a callback so that it runs only while the scope is alive.
    template <class F>
    auto guard(F fn) const {
        std::weak_ptr<char> t = token_;
        return [t, fn = std::move(fn)](auto&&... args) mutable {
            if (t.expired()) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }

    // A one-shot timeout. Every pending timeout is cancelled by releaseAll,
    // not only the one a game still keeps the handle of.
    Handle setTimeout(double ms, std::function<void()> fn);

    // A repeating timer, stopped (and its listeners dropped) by releaseAll.
    // Listeners added to it should be wrapped with guard().
    std::shared_ptr<rt::Timer> createTimer(double intervalMs, int repeatCount = 0);

    // Tweens whose completion callbacks run only while the scope is alive;
    // releaseAll stops every one still running.
    rt::TweenPtr tweenTo(const rt::DisplayPtr& target, double ms, const rt::TweenProps& to,
                         rt::Ease ease = rt::Ease::QuadOut, std::function<void()> onComplete = nullptr);
    rt::TweenPtr tweenFromTo(const rt::DisplayPtr& target, double ms, const rt::TweenProps& from,
                             const rt::TweenProps& to, rt::Ease ease = rt::Ease::QuadOut,
                             std::function<void()> onComplete = nullptr);
    rt::TweenPtr tweenFrames(const rt::DisplayPtr& target, int frames, const rt::TweenProps& to,
                             rt::Ease ease = rt::Ease::QuadOut, std::function<void()> onComplete = nullptr);
    // The zoom-in transition: from scale 0 about the clip's centre to its present size.
    rt::TweenPtr zoomIn(const rt::DisplayPtr& target, double ms, rt::Ease ease = rt::Ease::Linear,
                        std::function<void()> onComplete = nullptr);
    // Stops every tween of the target, whoever started it.
    void stopTweensOf(const rt::DisplayObject* target);

    // A hook on a clip's frame (one per frame; it replaces the clip's hook there).
    Handle frameScript(const rt::MovieClipPtr& clip, int frame, std::function<void()> fn);

    // A per-frame watcher on an object held weakly (the watcher ends with the object).
    Handle onEnterFrame(const rt::DisplayPtr& obj, std::function<void()> fn);
    // A per-frame watcher on the stage.
    Handle onStageEnterFrame(std::function<void()> fn);

    // Listeners on an object held weakly, on the stage, or on the application.
    Handle listen(const rt::DisplayPtr& obj, const std::string& type, std::function<void(rt::Event&)> fn,
                  bool useCapture = false);
    Handle listenStage(const std::string& type, std::function<void(rt::Event&)> fn, bool useCapture = false);
    // A listener on any other dispatcher held weakly (a sound channel, a timer).
    template <class T>
    Handle listenTo(const std::shared_ptr<T>& d, const std::string& type, std::function<void(rt::Event&)> fn) {
        if (!d) return 0;
        return listenOn(d.get(), std::weak_ptr<T>(d), type, std::move(fn), false);
    }
    Handle listenApplication(const std::string& type, std::function<void(rt::Event&)> fn);

    // Ends one registration early; false when it already ended.
    bool cancel(Handle h);
    bool active(Handle h) const { return entries_.count(h) > 0; }
    // Registrations still held (timeouts not yet run, tweens not yet finished, ...).
    size_t activeCount() const;

    // Ends everything at once; afterwards every guarded callback does nothing.
    void releaseAll();

private:
    struct Entry {
        std::function<void()> end;            // undoes the registration
        std::shared_ptr<rt::Tween> tween;     // tweens: swept once finished
        std::weak_ptr<void> object;           // listeners: swept once their object is gone
        bool onObject = false;
    };
    rt::Stage* stage_;
    std::weak_ptr<rt::Stage> stageLife_;      // expires with the runtime
    std::shared_ptr<char> token_ = std::make_shared<char>();
    std::map<Handle, Entry> entries_;
    Handle next_ = 1;
    size_t sweepAt_ = 64;   // a long-lived scope forgets listeners of objects that are gone

    bool runtimeAlive() const { return !stageLife_.expired(); }
    Handle add(Entry e);
    rt::TweenPtr keepTween(rt::TweenPtr tw);
    std::function<void()> guardedCompletion(std::function<void()> fn);
    Handle listenOn(rt::EventDispatcher* d, std::weak_ptr<void> life, const std::string& type,
                    std::function<void(rt::Event&)> fn, bool useCapture);
};

}  // namespace kit
