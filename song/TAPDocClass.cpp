/*
 * Sorts the clips of a scene by role and makes them answer taps, frame labels and each other.
 * setAll empties the lists, the ClipSet methods fill them and divideAllClips attaches the tap
 * handlers. From then on manageAndStop has to run on each frame, because a tap handler only starts
 * a reaction and the manage methods bring the clip back to rest. The two halves share the mouse
 * switches and marks_, the names of clips whose reaction is still to be finished. Labels steer the
 * rest: they stop a clip, name a sound, or let one clip start another through signal.
 */
#include "song/TAPDocClass.h"

#include <cstdio>

#include "platform/loop/runtime.h"

namespace song {

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Null for a plain container too, so callers can read labels from the result without checking its
// type.
rt::MovieClip* clipParent(const rt::DisplayObject& o) {
    rt::Container* p = o.parent();
    return p && p->isMovieClip() ? static_cast<rt::MovieClip*>(p) : nullptr;
}

// A clip with a single frame is on its last frame the whole time.
bool onLastFrame(const rt::MovieClip& c) { return c.currentFrame() == c.totalFrames(); }

// Runs f on every clip of the list without copying it each frame; the clip
// is held while f runs, and a list that changes meanwhile is still walked safely.
template <class F>
void eachClip(const std::vector<rt::MovieClipPtr>& list, F f) {
    for (size_t i = 0; i < list.size(); ++i) {
        rt::MovieClipPtr c = list[i];
        if (c) f(*c);
    }
}

}  // namespace

// Tests the exact frame: one frame past "stop", a clip no longer stands on it. Labels can share a
// frame, so the search goes on past one with another name.
bool standsOn(const rt::MovieClip& clip, const std::string& label) {
    if (!clip.symbol()) return false;
    for (const auto& l : clip.symbol()->labels)
        if (l.frame == clip.currentFrame() && l.name == label) return true;
    return false;
}

// Both switches change together: with the children left on, a tap on a child could still bubble up
// to the clip's handler.
void takeTaps(rt::MovieClip& clip, bool on) {
    clip.setMouseEnabled(on);
    clip.setMouseChildren(on);
}

TAPDocClass::TAPDocClass(rt::Stage& stage) : tapSound(stage), scope_(stage) {
    // Makes touches arrive as touch points, the mode that TOUCH_TAP listeners depend on.
    stage.runtime().device().multitouchInputMode = "touchPoint";
}

// ---------------------------------------------------------------- set-up

void TAPDocClass::setAll() {
    // Clips of the earlier scene may still be alive, so their handlers are cancelled here and not
    // left to lapse.
    for (kit::Handle h : handlers_) scope_.cancel(h);
    handlers_.clear();
    wrappers_.clear();
    taps_.clear();
    loops_.clear();
    syncs_.clear();
    onlySounds_.clear();
    // Marks are plain names; one left over would apply to a clip of the same name in the next
    // scene.
    marks_.clear();
    multiWrapper_.clear();
}

void TAPDocClass::addTo(std::vector<rt::MovieClipPtr>& list, const rt::MovieClipPtr& clip) {
    if (!clip) return;
    list.push_back(clip);
    // Holds a resting clip right away, ahead of the first manageAndStop.
    if (standsOn(*clip, "stop")) clip->stop();
}

void TAPDocClass::tapClipSet(const rt::MovieClipPtr& clip) { addTo(taps_, clip); }
void TAPDocClass::loopClipSet(const rt::MovieClipPtr& clip) { addTo(loops_, clip); }
void TAPDocClass::syncClipSet(const rt::MovieClipPtr& clip) { addTo(syncs_, clip); }
void TAPDocClass::onlySoundClipSet(const rt::MovieClipPtr& clip) { addTo(onlySounds_, clip); }

void TAPDocClass::innerClipSet(const rt::MovieClipPtr& clip) {
    if (!clip) return;
    if (has(clip->name(), "_INNER")) wrappers_.push_back(clip);
    walk(*clip, clip);
}

// Goes deeper only through "_MULTI" groups, passing the same outer wrapper down. "_TAP" is tested
// first here, so a nested name with both "_TAP" and "_SYNC" makes a tap clip.
void TAPDocClass::walk(rt::MovieClip& parent, const rt::MovieClipPtr& wrapper) {
    // A copy: every child is visited even when set-ups move playheads.
    const std::vector<rt::DisplayPtr> children = parent.children();
    for (const auto& child : children) {
        if (!child->isMovieClip()) continue;
        auto clip = std::static_pointer_cast<rt::MovieClip>(child);
        const std::string& n = clip->name();
        if (has(n, "_TAP")) {
            tapClipSet(clip);
        } else if (has(n, "_SYNC")) {
            syncClipSet(clip);
        } else if (has(n, "_LOOP")) {
            loopClipSet(clip);
        } else if (has(n, "_MULTI")) {
            if (standsOn(*wrapper, "stop")) wrapper->gotoAndStop("stop");
            // Keyed by the group: a tapped member looks up its parent here to find the wrapper to
            // play.
            multiWrapper_[clip.get()] = wrapper;
            walk(*clip, wrapper);
        }
    }
}

void TAPDocClass::listenForTaps(const rt::MovieClipPtr& clip, void (TAPDocClass::*onTap)(rt::MovieClip&, rt::Event&)) {
    // A weak pointer, so the stored handler does not keep the clip alive.
    std::weak_ptr<rt::MovieClip> weak = clip;
    handlers_.push_back(scope_.listen(clip, rt::ev::TOUCH_TAP, [this, weak, onTap](rt::Event& e) {
        if (auto c = weak.lock()) (this->*onTap)(*c, e);
    }));
}

// Runs once after each setAll; a second run would add a second handler per clip and answer each
// tap twice.
void TAPDocClass::divideAllClips() {
    for (auto& c : taps_) listenForTaps(c, &TAPDocClass::tapOnTap);
    for (auto& c : loops_) listenForTaps(c, &TAPDocClass::tapOnLoop);
    for (auto& c : syncs_) listenForTaps(c, &TAPDocClass::tapOnSync);
    for (auto& c : onlySounds_) listenForTaps(c, &TAPDocClass::tapOnOnlySound);
}

bool TAPDocClass::isWrapper(const rt::DisplayObject* o) const {
    for (auto& w : wrappers_)
        if (w.get() == o) return true;
    return false;
}

// Null when the container is no registered group or its wrapper is gone.
rt::MovieClipPtr TAPDocClass::wrapperOfMulti(const rt::DisplayObject* multi) const {
    auto it = multiWrapper_.find(multi);
    return it == multiWrapper_.end() ? nullptr : it->second.lock();
}

// ---------------------------------------------------------------- taps

void TAPDocClass::tapOnTap(rt::MovieClip& o, rt::Event&) {
    const std::string name = o.name();
    if (!has(name, "_ONLYR")) {
        o.play();
    } else if (!has(name, "_DIS")) {
        // Taps stay off until manageTap finds the name in marks_ and the reaction over. An
        // "_ONLYR" clip that also has "_DIS" skips this and does not react itself.
        takeTaps(o, false);
        marks_.insert(name);
        o.gotoAndPlay("stop");
    }
    rt::MovieClip* parent = clipParent(o);
    if (!parent) return;
    const std::string section = parent->currentLabel();
    // The wrapper waits while its tapped child plays. The mark tells manageTap to release it: from
    // frame 1 for "tapstop", onward from where it stands for "tapplay".
    if (isWrapper(parent) && (section == "tapstop" || section == "tapplay")) {
        parent->stop();
        marks_.insert(parent->name());
    } else if (has(name, "_TAP_M")) {
        if (auto wrapper = wrapperOfMulti(parent)) {
            // The member is tappable again once manageTap sees the wrapper on its last frame.
            takeTaps(o, false);
            wrapper->gotoAndPlay("stop");
        }
    }
}

// Taps stay off until manageLoop finds the clip on its last frame.
void TAPDocClass::tapOnLoop(rt::MovieClip& o, rt::Event&) {
    o.gotoAndPlay("tapStart");
    takeTaps(o, false);
}

void TAPDocClass::tapOnSync(rt::MovieClip& o, rt::Event& e) {
    if (!has(o.name(), "_SYNC_D")) {
        o.play();
        return;
    }
    // A direction object answers only a tap on its own "ONLEFT" or "ONRIGHT" area.
    rt::DisplayObject* hit = e.targetObject();
    if (!hit || hit->parent() != &o || (hit->name() != "ONLEFT" && hit->name() != "ONRIGHT")) return;
    rt::MovieClipPtr inner;
    for (auto& c : o.children())
        if (c->isMovieClip() && has(c->name(), "_SYNCINNER")) {
            inner = std::static_pointer_cast<rt::MovieClip>(c);
            break;
        }
    if (!inner) {
        std::fprintf(stderr, "song: direction object %s has no _SYNCINNER child\n", o.name().c_str());
        return;
    }
    // Off for the whole wait; manageSync turns taps on again when the object stands on a direction
    // label.
    takeTaps(o, false);
    auto self = std::static_pointer_cast<rt::MovieClip>(o.shared_from_this());
    startWait(self, inner, hit->name());
}

// Plays each "OPS_" label of the clip, whatever frame it is on. manageOnlySound leaves these out,
// so they sound on a tap only.
void TAPDocClass::tapOnOnlySound(rt::MovieClip& o, rt::Event&) {
    if (!o.symbol()) return;
    for (const auto& l : o.symbol()->labels)
        if (has(l.name, "OPS_")) tapSound.loadAndPlaySound(l.name);
}

// ---------------------------------------------------------------- direction wait

void TAPDocClass::startWait(const rt::MovieClipPtr& object, const rt::MovieClipPtr& inner,
                            const std::string& direction) {
    // One at a time: a newer tap takes the place of the one waiting.
    endWait();
    // The wait holds both clips weakly; if either is gone by a later frame, the hook ends itself.
    wait_.object = object;
    wait_.inner = inner;
    wait_.direction = direction;
    // On the direction object, so it runs after the driver's hook on the song clip.
    wait_.hook = scope_.onEnterFrame(object, [this] {
        // manageSync sends an object standing on a direction label back to "stop". Were this hook
        // to run before the driver's, the jump below would be undone in the same frame.
        auto obj = wait_.object.lock();
        auto in = wait_.inner.lock();
        if (!obj || !in) return endWait();
        if (!standsOn(*in, wait_.direction)) return;
        // Copied first, because endWait clears the stored direction.
        std::string dir = wait_.direction;
        endWait();
        obj->gotoAndPlay(dir);
    });
}

void TAPDocClass::endWait() {
    if (wait_.hook) scope_.cancel(wait_.hook);
    wait_ = Wait{};
}

void TAPDocClass::removeTAPStuff() {
    endWait();
    tapSound.muteAll();
}

// ---------------------------------------------------------------- per frame

void TAPDocClass::manageAndStop() {
    // Tap clips come before sync clips, so one started by a sync clip's signal is first managed on
    // the next frame.
    eachClip(taps_, [&](rt::MovieClip& c) { manageTap(c); });
    eachClip(loops_, [&](rt::MovieClip& c) { manageLoop(c); });
    eachClip(syncs_, [&](rt::MovieClip& c) { manageSync(c); });
    eachClip(wrappers_, [&](rt::MovieClip& c) { manageWrapper(c); });
    eachClip(onlySounds_, [&](rt::MovieClip& c) { manageOnlySound(c); });
}

// "PS_" is also part of "OPS_", so the first test lets both kinds through and the flag then drops
// the "OPS_" ones.
void TAPDocClass::playSoundLabels(const rt::MovieClip& o, bool skipOnlySoundLabels) {
    if (!o.symbol()) return;
    for (const auto& l : o.symbol()->labels) {
        if (l.frame != o.currentFrame() || !has(l.name, "PS_")) continue;
        if (skipOnlySoundLabels && has(l.name, "OPS_")) continue;
        tapSound.loadAndPlaySound(l.name);
    }
}

void TAPDocClass::manageTap(rt::MovieClip& o) {
    const std::string name = o.name();
    rt::MovieClip* parent = clipParent(o);
    // 1. Runners.
    if (has(name, "_RUNN")) {
        // With a width of 100 on a screen 1024 wide, a runner at -98 still moves, to -105; the
        // next frame puts it at 1124, beyond the right edge.
        if (o.x() >= -o.width()) o.setX(o.x() - 7);
        else o.setX(W_ + o.width());
    } else if (has(name, "_RUNP")) {
        o.setX(o.x() + 7);
    }
    // 2. A multi member comes back when its wrapper has played through.
    if (has(name, "_TAP_M") && parent) {
        if (auto wrapper = wrapperOfMulti(parent); wrapper && onLastFrame(*wrapper)) {
            o.gotoAndStop("stop");
            takeTaps(o, true);
        }
    }
    // 3. A tapped lyric-timed object rests again once its reaction is over.
    if (has(name, "_ONLYR") && marks_.count(name)) {
        const std::string section = o.currentLabel();
        // Sound labels contain "PS" and may lie inside the reaction, so they do not end it.
        // Another label, or none, does.
        if (section != "stop" && !has(section, "PS")) {
            takeTaps(o, true);
            o.gotoAndStop("stop");
            marks_.erase(name);
        }
    }
    // 4. At rest: a wrapper stopped in "tapstop" starts over.
    if (standsOn(o, "stop")) {
        // The mark shows that a tap or a signal halted the wrapper; without it a child at rest
        // would restart the wrapper on each frame spent in "tapstop".
        if (parent && parent->currentLabel() == "tapstop" && isMarked(parent)) {
            parent->gotoAndPlay(1);
            marks_.erase(parent->name());
        }
        o.stop();
    }
    // 5. Played through: a wrapper stopped in "tapplay" goes on.
    if (onLastFrame(o) && parent && parent->currentLabel() == "tapplay" && isMarked(parent)) {
        // Unlike "tapstop", the wrapper goes on from its present frame, and only once the child
        // has reached its own last frame.
        parent->play();
        marks_.erase(parent->name());
    }
    // 6. - 9.
    if (standsOn(o, "SYNCPLAY")) o.gotoAndStop("stop");
    // Read after the "SYNCPLAY" jump above, so the labels are those of the frame the clip has
    // moved to.
    playSoundLabels(o, false);
    // "_ASYNC" does not contain "_SYNC", so such a clip can be sorted as a tap clip and still
    // signal others.
    if (has(name, "_ASYNC") && standsOn(o, "PLAYANOTHER")) signal(o);
    if (standsOn(o, "both")) signal(o);
}

void TAPDocClass::manageLoop(rt::MovieClip& o) {
    if (onLastFrame(o)) takeTaps(o, true);
    // Repeats the idle section until a tap sends the clip to "tapStart".
    if (standsOn(o, "idleStop")) o.gotoAndPlay("idleStart");
}

void TAPDocClass::manageSync(rt::MovieClip& o) {
    // The return to "stop" comes before the sound and stop checks, which then see the resting
    // frame.
    if (has(o.name(), "_SYNC_D") && (standsOn(o, "ONLEFT") || standsOn(o, "ONRIGHT"))) {
        o.gotoAndStop("stop");
        takeTaps(o, true);
    }
    playSoundLabels(o, false);
    if (standsOn(o, "stop")) o.stop();
    if (standsOn(o, "SYNCPLAY")) signal(o);
}

void TAPDocClass::manageWrapper(rt::MovieClip& o) {
    if (standsOn(o, "stop")) o.gotoAndStop("stop");
}

void TAPDocClass::manageOnlySound(rt::MovieClip& o) {
    if (standsOn(o, "stop")) o.stop();
    playSoundLabels(o, true);
}

// Starts the tap clips that carry the signaller's name as a label. For a signaller "bell_SYNC", a
// clip labelled "bell_SYNC" plays from there; one labelled only "bell" passes the first test but
// has no frame to play from.
void TAPDocClass::signal(const rt::MovieClip& s) {
    const std::string& sname = s.name();
    eachClip(taps_, [&](rt::MovieClip& t) {
        if (!t.symbol()) return;
        bool responds = false;
        for (const auto& l : t.symbol()->labels)
            if (!l.name.empty() && has(sname, l.name.c_str())) {
                responds = true;
                break;
            }
        // The responder plays from the label of the signaller's full name;
        // without such a label it does not answer at all.
        if (!responds || t.frameOfLabel(sname) == 0) return;
        t.gotoAndPlay(sname);
        rt::MovieClip* parent = clipParent(t);
        if (parent && isWrapper(parent)) {
            // Halts and marks the wrapper as a tap does, but in whatever section it is; manageTap
            // releases it in "tapstop" or "tapplay".
            parent->stop();
            marks_.insert(parent->name());
        }
    });
}

}  // namespace song
