#pragma once
// Typed events with capture, target and bubble phases, dispatched on display
// objects or on any EventDispatcher.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class EventDispatcher;

namespace ev {
// Names of the events the runtime itself dispatches.
inline const std::string ENTER_FRAME = "enterFrame";
inline const std::string MOUSE_DOWN = "mouseDown";
inline const std::string MOUSE_UP = "mouseUp";
inline const std::string MOUSE_MOVE = "mouseMove";
inline const std::string CLICK = "click";
inline const std::string ROLL_OUT = "rollOut";
inline const std::string ROLL_OVER = "rollOver";
inline const std::string TOUCH_BEGIN = "touchBegin";
inline const std::string TOUCH_END = "touchEnd";
inline const std::string TOUCH_TAP = "touchTap";
inline const std::string ACTIVATE = "activate";
inline const std::string DEACTIVATE = "deactivate";
inline const std::string KEY_DOWN = "keyDown";
inline const std::string COMPLETE = "complete";
inline const std::string IO_ERROR = "ioError";
inline const std::string SOUND_COMPLETE = "soundComplete";
inline const std::string TIMER = "timer";
inline const std::string TIMER_COMPLETE = "timerComplete";
// Sent to an object and everything below it right after it comes onto the
// stage, and right after it has left it; they do not bubble.
inline const std::string ADDED_TO_STAGE = "addedToStage";
inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
}  // namespace ev

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    EventPhase phase = EventPhase::None;
    // The object the event was dispatched at, and the one whose listener runs now.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediateStopped() const { return stoppedNow_; }

    // The display objects behind target and currentTarget, or null.
    DisplayObject* targetObject() const;
    DisplayObject* currentObject() const;

private:
    bool stopped_ = false, stoppedNow_ = false;
};

// Pointer events carry the point on the stage and in the current target's space.
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, double sx, double sy, bool bubbles = true)
        : Event(std::move(type), bubbles), stageX(sx), stageY(sy) {}
    double stageX = 0, stageY = 0;
    // The point in the coordinate space of the object whose listener runs now.
    double localX() const;
    double localY() const;
};

// One finger's touch; touchPointID tells fingers apart.
class TouchEvent : public MouseEvent {
public:
    TouchEvent(std::string type, int id, double sx, double sy) : MouseEvent(std::move(type), sx, sy, true), touchPointID(id) {}
    int touchPointID = 0;
};

class KeyboardEvent : public Event {
public:
    explicit KeyboardEvent(int keyCode) : Event(ev::KEY_DOWN, false), keyCode(keyCode) {}
    int keyCode = 0;
};

namespace key {
inline constexpr int BACK = 0x01000016;  // the hardware back key (Escape on a desktop)
inline constexpr int MENU = 0x01000012;
}

using ListenerFn = std::function<void(Event&)>;
using ListenerId = uint64_t;

struct ListenerOptions {
    bool useCapture = false;
    int priority = 0;
    // An identity for the listener: adding the same (type, key, phase) twice keeps one.
    const void* key = nullptr;
    // A weak listener: it runs only while its owner is alive and is dropped after.
    std::weak_ptr<const void> owner;
    bool weak = false;
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, ListenerFn fn, ListenerOptions opt = {});
    // Shorthand for a listener held weakly by its owner.
    template <class T>
    ListenerId addWeakListener(const std::string& type, const std::shared_ptr<T>& owner, ListenerFn fn,
                               bool useCapture = false) {
        ListenerOptions o;
        o.useCapture = useCapture;
        o.owner = std::static_pointer_cast<const void>(owner);
        o.weak = true;
        return addEventListener(type, std::move(fn), o);
    }
    bool removeEventListener(ListenerId id);
    bool removeEventListener(const std::string& type, const void* key, bool useCapture = false);
    void removeAllListeners();
    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // Dispatches at this object; for display objects this runs all three phases.
    virtual bool dispatchEvent(Event& e);
    bool dispatchEvent(const std::string& type) {
        Event e(type);
        return dispatchEvent(e);
    }

    // Runs this object's own listeners for the event's current phase.
    void invokeListeners(Event& e, bool capturePhase);

private:
    struct Listener {
        ListenerId id;
        std::string type;
        ListenerFn fn;
        bool useCapture;
        int priority;
        const void* key;
        std::weak_ptr<const void> owner;
        bool weak;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Listener>> listeners_;
    int dispatching_ = 0;
    // Expires with the dispatcher: a listener may drop the last reference to
    // the object that is dispatching to it. Made at the first dispatch that
    // reaches a listener, so objects nobody listens to cost no allocation.
    std::shared_ptr<char> life_;
    void compact();
};

}  // namespace rt
