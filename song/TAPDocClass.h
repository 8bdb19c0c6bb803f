#pragma once
// The tap-object controller: makes the song objects of the current scene of
// a song clip react to touch taps, and keeps their timelines in order on
// every display frame, steered by parts of their instance names and by their
// frame labels. The song-clip driver hands it each scene's objects by kind.
//
// Kinds: tap ("_TAP"), loop ("_LOOP"), sync ("_SYNC"; "_SYNC_D" a direction
// object), only-sound ("_OS") and wrapper objects ("_INNER", whose children
// are sorted into tap, sync and loop objects and "_MULTI" groups).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "song/TapSoundClass.h"

namespace song {

class TAPDocClass {
public:
    // Switches the touch input to reporting each finger's touch points, so
    // several objects can be tapped at once; the mode stays afterwards.
    explicit TAPDocClass(rt::Stage& stage);
    TAPDocClass(const TAPDocClass&) = delete;
    TAPDocClass& operator=(const TAPDocClass&) = delete;

    void setWidth(double w) { W_ = w; }
    void setHeight(double h) { H_ = h; }

    // First step of a scene set-up: empties the lists and the mark table
    // (the last scene's tap handlers go with them).
    void setAll();
    // Set-up by kind, one song object each.
    void innerClipSet(const rt::MovieClipPtr& clip);
    void tapClipSet(const rt::MovieClipPtr& clip);
    void loopClipSet(const rt::MovieClipPtr& clip);
    void syncClipSet(const rt::MovieClipPtr& clip);
    void onlySoundClipSet(const rt::MovieClipPtr& clip);
    // Last step of a scene set-up: tap handlers on every tap, loop, sync and
    // only-sound object.
    void divideAllClips();
    // The per-frame management, called by the driver on every display frame.
    void manageAndStop();
    // Scene teardown: the direction wait ends and every tap sound falls silent.
    void removeTAPStuff();

    TapSoundClass tapSound;

    // ---- observing
    const std::vector<rt::MovieClipPtr>& wrappers() const { return wrappers_; }
    const std::vector<rt::MovieClipPtr>& taps() const { return taps_; }
    const std::vector<rt::MovieClipPtr>& loops() const { return loops_; }
    const std::vector<rt::MovieClipPtr>& syncs() const { return syncs_; }
    const std::vector<rt::MovieClipPtr>& onlySounds() const { return onlySounds_; }
    bool marked(const std::string& name) const { return marks_.count(name) > 0; }
    // The direction object waiting for its inner animation, or null.
    rt::MovieClipPtr waiting() const { return wait_.object.lock(); }
    const std::string& waitingDirection() const { return wait_.direction; }

private:
    struct Wait {
        std::weak_ptr<rt::MovieClip> object, inner;
        std::string direction;
        kit::Handle hook = 0;
    };
    kit::GameScope scope_;
    double W_ = 0, H_ = 0;
    std::vector<rt::MovieClipPtr> wrappers_, taps_, loops_, syncs_, onlySounds_;
    std::set<std::string> marks_;
    // Each multi group with the wrapper whose walk found it.
    std::map<const rt::DisplayObject*, std::weak_ptr<rt::MovieClip>> multiWrapper_;
    std::vector<kit::Handle> handlers_;
    Wait wait_;

    // Set-up of one object: on its list, resting if it stands on "stop".
    void addTo(std::vector<rt::MovieClipPtr>& list, const rt::MovieClipPtr& clip);
    void walk(rt::MovieClip& parent, const rt::MovieClipPtr& wrapper);
    void listenForTaps(const rt::MovieClipPtr& clip, void (TAPDocClass::*onTap)(rt::MovieClip&, rt::Event&));
    void tapOnTap(rt::MovieClip& o, rt::Event& e);
    void tapOnLoop(rt::MovieClip& o, rt::Event& e);
    void tapOnSync(rt::MovieClip& o, rt::Event& e);
    void tapOnOnlySound(rt::MovieClip& o, rt::Event& e);
    void startWait(const rt::MovieClipPtr& object, const rt::MovieClipPtr& inner, const std::string& direction);
    void endWait();
    void manageTap(rt::MovieClip& o);
    void manageLoop(rt::MovieClip& o);
    void manageSync(rt::MovieClip& o);
    void manageWrapper(rt::MovieClip& o);
    void manageOnlySound(rt::MovieClip& o);
    void signal(const rt::MovieClip& s);
    void playSoundLabels(const rt::MovieClip& o, bool skipOnlySoundLabels);
    bool isWrapper(const rt::DisplayObject* o) const;
    rt::MovieClipPtr wrapperOfMulti(const rt::DisplayObject* multi) const;
    bool isMarked(const rt::DisplayObject* o) const { return o && marks_.count(o->name()) > 0; }
};

// Whether the clip's current frame bears the label.
bool standsOn(const rt::MovieClip& clip, const std::string& label);
// Switches the clip's reaction to the pointer off or on (itself and its children).
void takeTaps(rt::MovieClip& clip, bool on);

}  // namespace song
