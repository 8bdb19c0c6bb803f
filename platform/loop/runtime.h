#pragma once
// The runtime: one stage, one clock, and the services every part of the app
// reaches through it. One tick runs, in this order:
//   1. queued input, 2. due timeouts and timers, 3. playheads advance (new
//   children built at once), 4. per-frame events, 5. frame hooks, 6. tweens,
//   7. sound completions, 8. loads finishing, 9. render.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/device.h"
#include "platform/display/display.h"
#include "platform/loop/random.h"
#include "platform/sound/sound.h"
#include "platform/loop/timers.h"
#include "platform/loop/tween.h"

namespace rt {

class ClipCache;

// Factories of classes looked up by full name ("Activities_files.DragDrop_Act").
template <class T>
class ClassRegistry {
public:
    using Factory = std::function<T>;
    void add(const std::string& fullName, Factory f) { map_[fullName] = std::move(f); }
    const Factory* find(const std::string& fullName) const {
        auto it = map_.find(fullName);
        return it == map_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (auto& [k, _] : map_) v.push_back(k);
        return v;
    }

private:
    std::map<std::string, Factory> map_;
};

struct RuntimeOptions {
    int width = 1280, height = 800;
    double frameRate = 24;
    std::string installDir;    // content package
    std::string storageDir;    // user data (store files)
    bool virtualClock = true;
    std::unique_ptr<AudioBackend> audio;        // default: recording backend
    // Default: seeded with SeededRandom's fixed seed, so that runs repeat
    // (the window program gives one seeded anew at each start).
    std::unique_ptr<RandomSource> random;
    Device device;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions opt = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    Timers& timers() { return *timers_; }
    Tweener& tweens() { return *tweens_; }
    SoundSystem& sound() { return *sound_; }
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }
    Device& device() { return device_; }
    ClipCache& clips() { return *clips_; }
    // Application-level events: "activate", "deactivate", "keyDown".
    EventDispatcher& application() { return application_; }

    const std::string& installDir() const { return installDir_; }
    const std::string& storageDir() const { return storageDir_; }
    // A path under the install directory; nullopt when it would leave it.
    std::optional<std::string> installPath(const std::string& rel) const;

    // Timeline classes: called on every new instance of a symbol naming the class.
    ClassRegistry<void(MovieClip&)>& timelineClasses() { return timelineClasses_; }

    // Time, in ms since the runtime started.
    double now() const { return now_; }
    uint64_t tickCount() const { return tick_; }
    double frameInterval() const;
    // Runs every tick due within the next ms of virtual (or real) time.
    void advance(double ms);
    // Runs ticks up to the given clock time (the window's real clock).
    void advanceTo(double clockMs);
    // One tick now, with the clock moved by one frame interval.
    void tick();

    // Sleeping between frames (the window program). With skipping on, a
    // tick in which nothing would happen (see needsTick) is passed over: the
    // clock moves through it, ticks that run stay on the grid of frame
    // intervals, and due timers still run at their own time.
    void setSkipIdleTicks(bool on) { skipIdle_ = on; }
    // Whether a tick at clock time `at` has anything to do: input or loads
    // waiting, a frame hook pending, a tween running, a sound channel due to
    // complete, or, while timelines run, a playing clip of more than one
    // frame or a per-frame listener.
    bool needsTick(double at) const;
    // When the loop must next wake: the next tick when it is needed, else the
    // next due timer or sound service; infinity when nothing is due.
    double nextWake() const;
    // The clock time of the next tick on the grid.
    double nextTickAt() const { return nextTickAt_; }
    // An input pass: handles the input queued so far at once, then the frame
    // hooks it caused. Timelines, tweens and loads wait for the next tick.
    void handleQueuedInput();
    bool inputQueued() const { return !input_.empty(); }

    // Input, queued and handled at the start of the next tick.
    void pointerDown(double x, double y, int touchId = 0);
    void pointerMove(double x, double y, int touchId = 0);
    void pointerUp(double x, double y, int touchId = 0);
    void keyDown(int keyCode);
    void activate();
    void deactivate();
    // What a queued input event is.
    enum class InputKind { Down, Move, Up, Key, Activate, Deactivate };
    // Input handled at once (tests that already run inside a tick).
    void handlePointer(InputKind kind, double x, double y, int touchId);

    // The topmost object that takes a touch at a stage point, or null.
    DisplayObject* hitTarget(double x, double y) const;
    // A scroller that has started to move the content cancels the pending click.
    void cancelClick() { clickCancelled_ = true; }

    // Drag state (used by DisplayObject::startDrag).
    void beginDrag(DisplayObject* o, bool lockCenter, std::optional<Rect> bounds);
    void endDrag(DisplayObject* o);
    DisplayObject* dragged() const { return drag_.obj.lock().get(); }

    // Per-frame event registry: any object with an "enterFrame" listener.
    void trackEnterFrame(EventDispatcher* d, std::weak_ptr<const void> life);
    void untrackEnterFrame(EventDispatcher* d);

    // Loads waiting to finish at the next load step.
    void queueLoad(Loader* l, uint64_t ticket, std::shared_ptr<const ClipFile> file, std::string error,
                   std::weak_ptr<DisplayObject> life);

    // Called after each tick (the window program renders here).
    std::function<void()> onRender;
    // Whether a tick also advances timelines (false while the frame rate is 0).
    bool timelinesRunning() const;
    // True while the runtime is being destroyed: no listener runs then.
    bool closing() const { return closing_; }

private:
    RuntimeOptions opt_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Tweener> tweens_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<ClipCache> clips_;
    Device device_;
    EventDispatcher application_;
    std::string installDir_, storageDir_;
    ClassRegistry<void(MovieClip&)> timelineClasses_;
    double now_ = 0;
    bool closing_ = false;
    double nextTickAt_ = 0;
    uint64_t tick_ = 0;
    bool skipIdle_ = false;

    struct InputEvent {
        InputKind kind;
        double x, y;
        int id;     // the touch point, or the key code
    };
    std::deque<InputEvent> input_;
    struct PressState {
        std::weak_ptr<DisplayObject> target;
        bool cancelled = false;
    };
    std::map<int, PressState> presses_;
    bool clickCancelled_ = false;
    std::weak_ptr<DisplayObject> over_;   // object under the pointer, for roll-out
    struct DragState {
        std::weak_ptr<DisplayObject> obj;
        double offX = 0, offY = 0;
        std::optional<Rect> bounds;
    } drag_;
    struct EnterFrameEntry {
        EventDispatcher* d;
        std::weak_ptr<const void> life;
    };
    std::vector<EnterFrameEntry> enterFrame_;
    struct PendingLoad {
        Loader* loader;
        uint64_t ticket;
        std::shared_ptr<const ClipFile> file;
        std::string error;
        std::weak_ptr<DisplayObject> life;
    };
    std::vector<PendingLoad> loads_;

    void runTick();
    void processInput(const InputEvent& e);
    // Handles the queued input, in order.
    void drainInput();
    void updateDrag(double x, double y);
    void advanceTimelines();
    void dispatchEnterFrame();
    void runFrameHooks();
    void finishLoads();
};

// The runtime of the thread (set while a Runtime exists; the last one made).
Runtime* currentRuntime();

}  // namespace rt
