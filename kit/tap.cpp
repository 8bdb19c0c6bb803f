/*
 * Keeps one click listener per clip in a map keyed by the clip's address, and turns each click
 * into a Tap for that clip's handler. heard looks the entry up afresh on every click, so a removed
 * or switched-off handler is not run. disable and enable only flip a flag, leaving the listener
 * registered. Because an address can be reused, each entry also holds its clip weakly and entryOf
 * checks both.
 */
#include "kit/tap.h"

namespace kit {

TapHandlers::TapHandlers(GameScope& scope) : scope_(scope) {}

TapHandlers::~TapHandlers() { removeAll(); }

TapHandlers::Entry* TapHandlers::entryOf(const rt::DisplayObject& clip) {
    auto it = entries_.find(&clip);
    // A clip freed since keeps no handler, even if a new clip now has its address.
    if (it == entries_.end() || it->second.clip.lock().get() != &clip) return nullptr;
    return &it->second;
}

const TapHandlers::Entry* TapHandlers::entryOf(const rt::DisplayObject& clip) const {
    return const_cast<TapHandlers*>(this)->entryOf(clip);
}

void TapHandlers::add(const rt::MovieClipPtr& clip, TapFn fn) {
    if (!clip) return;
    // The old listener has to be cancelled first, or it would stay registered and one click would
    // run the new handler twice.
    remove(*clip);
    // Clips of earlier rounds that are gone leave their entries behind.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.clip.expired()) {
            if (it->second.listener) scope_.cancel(it->second.listener);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    Entry e;
    e.clip = clip;
    e.fn = std::move(fn);
    const rt::DisplayObject* key = clip.get();
    // The listener captures the address purely as a map key, so it does not keep the clip alive.
    e.listener = scope_.listen(clip, rt::ev::CLICK, [this, key](rt::Event& ev) { heard(key, ev); });
    entries_[key] = std::move(e);
}

void TapHandlers::heard(const rt::DisplayObject* key, rt::Event& ev) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.on || !it->second.fn) return;
    auto holder = std::dynamic_pointer_cast<rt::MovieClip>(it->second.clip.lock());
    if (!holder) return;
    Tap tap;
    tap.holder = holder;
    if (rt::DisplayObject* t = ev.targetObject()) tap.hit = t->shared_from_this();
    // An event without a target counts as a hit on the holder, so handlers get a non-null hit.
    if (!tap.hit) tap.hit = holder;
    tap.hitName = tap.hit->name();
    if (auto* me = dynamic_cast<rt::MouseEvent*>(&ev)) tap.stagePoint = {me->stageX, me->stageY};
    // The handler may take handlers away (this one too): it runs on its own copy.
    TapFn fn = it->second.fn;
    fn(tap);
}

void TapHandlers::disable(const rt::DisplayObject& clip) {
    if (Entry* e = entryOf(clip)) e->on = false;
}

void TapHandlers::enable(const rt::DisplayObject& clip) {
    if (Entry* e = entryOf(clip)) e->on = true;
}

void TapHandlers::disableAll() {
    for (auto& [k, e] : entries_) e.on = false;
}

void TapHandlers::enableAll() {
    for (auto& [k, e] : entries_) e.on = true;
}

void TapHandlers::remove(const rt::DisplayObject& clip) {
    // This looks up by address alone, unlike entryOf, so add also clears an entry left by a freed
    // clip at the same address.
    auto it = entries_.find(&clip);
    if (it == entries_.end()) return;
    Handle h = it->second.listener;
    entries_.erase(it);
    if (h) scope_.cancel(h);
}

void TapHandlers::removeAll() {
    // The entries are moved out first, so the map is already empty while the listeners are being
    // cancelled.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& [k, e] : all)
        if (e.listener) scope_.cancel(e.listener);
}

bool TapHandlers::has(const rt::DisplayObject& clip) const { return entryOf(clip) != nullptr; }

// A disabled clip still has a handler: has gives true and this gives false.
bool TapHandlers::takesTaps(const rt::DisplayObject& clip) const {
    const Entry* e = entryOf(clip);
    return e && e->on;
}

}  // namespace kit
