/*
 * Keeps a dispatcher's listeners in one list sorted by priority and runs those that match an
 * event. Removal only marks an entry and clears its function; the entry is erased once no dispatch
 * on that dispatcher is running, so nested dispatches can add and remove freely. Each run works on
 * a snapshot and sets the event's current target, which the pointer events then use to give local
 * coordinates.
 */
#include "platform/display/events.h"

#include <algorithm>

#include "platform/display/display.h"

namespace rt {

namespace {
// Ids start at 1 and are shared by all dispatchers, so 0 never names a listener.
ListenerId nextListenerId() {
    static ListenerId id = 0;
    return ++id;
}
}  // namespace

DisplayObject* Event::targetObject() const { return dynamic_cast<DisplayObject*>(target); }
DisplayObject* Event::currentObject() const { return dynamic_cast<DisplayObject*>(currentTarget); }

// Depends on currentTarget, so the value changes as the event moves between objects. A current
// target that is not a display object gives the stage coordinate.
double MouseEvent::localX() const {
    if (auto* o = currentObject()) return o->globalToLocal({stageX, stageY}).x;
    return stageX;
}
double MouseEvent::localY() const {
    if (auto* o = currentObject()) return o->globalToLocal({stageX, stageY}).y;
    return stageY;
}

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const std::string& type, ListenerFn fn, ListenerOptions opt) {
    // Without a key there is no identity to compare, so adding the same function twice runs it
    // twice.
    if (opt.key) {
        for (auto& l : listeners_) {
            if (!l->removed && l->type == type && l->key == opt.key && l->useCapture == opt.useCapture) {
                return l->id;  // the same listener is added once
            }
        }
    }
    auto l = std::make_shared<Listener>();
    l->id = nextListenerId();
    l->type = type;
    l->fn = std::move(fn);
    l->useCapture = opt.useCapture;
    l->priority = opt.priority;
    l->key = opt.key;
    l->owner = opt.owner;
    l->weak = opt.weak;
    // Higher priority first; equal priority in the order added.
    auto pos = std::find_if(listeners_.begin(), listeners_.end(),
                            [&](const std::shared_ptr<Listener>& x) { return x->priority < l->priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes in at index 1 and a new 0 at the end.
    ListenerId id = l->id;
    listeners_.insert(pos, std::move(l));
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& l : listeners_) {
        if (l->id == id && !l->removed) {
            l->removed = true;
            // Frees whatever the function captured now, even if the entry itself has to wait for a
            // running dispatch to end.
            l->fn = nullptr;
            compact();
            return true;
        }
    }
    return false;
}

bool EventDispatcher::removeEventListener(const std::string& type, const void* key, bool useCapture) {
    for (auto& l : listeners_) {
        if (!l->removed && l->type == type && l->key == key && l->useCapture == useCapture) {
            l->removed = true;
            l->fn = nullptr;
            // May erase from the list being looped over, so the loop must not continue after it.
            compact();
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) {
        l->removed = true;
        l->fn = nullptr;
    }
    compact();
}

// An owner's death does not touch the list, so expired weak entries can still be in it and are
// skipped here.
bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type && (!l->weak || !l->owner.expired())) return true;
    return false;
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    size_t n = 0;
    for (auto& l : listeners_)
        if (!l->removed && l->type == type && (!l->weak || !l->owner.expired())) ++n;
    return n;
}

void EventDispatcher::compact() {
    // A count, not a flag: a listener may dispatch on the same object again, and only the
    // outermost run may erase.
    if (dispatching_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const std::shared_ptr<Listener>& l) {
                                        return l->removed || (l->weak && l->owner.expired());
                                    }),
                     listeners_.end());
}

void EventDispatcher::invokeListeners(Event& e, bool capturePhase) {
    if (listeners_.empty()) return;
    // A snapshot: listeners added during dispatch wait for the next event;
    // listeners removed during dispatch do not run.
    std::vector<std::shared_ptr<Listener>> snap;
    snap.reserve(listeners_.size());
    for (auto& l : listeners_)
        if (!l->removed && l->type == e.type && l->useCapture == capturePhase) snap.push_back(l);
    if (snap.empty()) return;
    if (!life_) life_ = std::make_shared<char>(0);
    std::weak_ptr<char> alive = life_;
    ++dispatching_;
    e.currentTarget = this;
    for (auto& l : snap) {
        if (l->removed) continue;
        if (l->weak) {
            // Holds the owner for the whole call, so it can't die while its listener runs.
            auto keep = l->owner.lock();
            if (!keep) {
                l->removed = true;
                continue;
            }
            ListenerFn fn = l->fn;  // the listener may remove itself while it runs
            fn(e);
        } else {
            ListenerFn fn = l->fn;
            fn(e);
        }
        // Returns without the decrement and compact below, as both use members. The snapshot and
        // the function copy are locals and outlive the dispatcher.
        if (alive.expired()) return;  // this dispatcher is gone: touch nothing of it
        if (e.immediateStopped()) break;
    }
    --dispatching_;
    compact();
}

// A plain dispatcher has no ancestors, so only the target phase runs and capture listeners are not
// called.
bool EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.phase = EventPhase::AtTarget;
    invokeListeners(e, false);
    return true;
}

}  // namespace rt
