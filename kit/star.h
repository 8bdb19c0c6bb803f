#pragma once
// The star burst: the star clip's animation `tapAnim` played once where the
// child has just succeeded, then rewound and hidden.
#include <functional>
#include <memory>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

// Where a burst goes, in stage coordinates, from a target's position (x, y)
// and size (w, h) in its parent:
// the target's centre for a target whose registration point is its top-left
// corner, (x + w/2, y + h/2) ...
rt::Point targetCentre(const rt::DisplayObject& target);
// ... its registration point (x, y) ...
rt::Point registrationPoint(const rt::DisplayObject& target);
// ... or the position of a named marker clip (such as `_endPt`).
inline rt::Point markerPoint(const rt::DisplayObject& marker) { return registrationPoint(marker); }

// Where a burst on a clip goes: its centre (as targetCentre) or its
// registration point.
enum class StarAt { Centre, RegistrationPoint };

// How the animation's end is caught.
enum class StarEnd {
    Watcher,  // a per-frame watcher (registered with watch() or watchStage())
    Hook,     // a one-shot hook on tapAnim's last frame, set at each burst
};

class StarBurst {
public:
    // starClip: the root of the star movie, holding `tapAnim`.
    // Lives within its scope's lifetime (declared after the scope).
    StarBurst(GameScope& scope, const rt::MovieClipPtr& starClip, StarEnd end = StarEnd::Watcher);
    ~StarBurst();
    StarBurst(const StarBurst&) = delete;
    StarBurst& operator=(const StarBurst&) = delete;

    // The per-frame watcher on an object held weakly (as a rule `mainAct`),
    // or on the stage; registered once, it runs until the scope is released.
    void watch(const rt::DisplayPtr& obj);
    void watchStage();

    // Puts tapAnim at the stage point, shows the star clip and plays tapAnim
    // from frame 1. A burst during a burst restarts the same animation at
    // the new point. A game that keeps its star clip hidden plays the burst
    // without showing it (shown = false), so no star is seen.
    void burst(rt::Point stagePoint, bool shown = true);
    // A burst on a clip (a tapped object, a found target), at its centre or
    // its registration point, taken to stage coordinates.
    void burstOn(const rt::DisplayObject& target, StarAt at);
    // Whether a burst is running (shown, not yet back to rest).
    bool playing() const;
    // Called each time a burst comes back to rest at its last frame.
    std::function<void()> onRest;

    rt::MovieClipPtr starClip() const { return star_.lock(); }
    rt::MovieClipPtr tapAnim() const { return anim_.lock(); }

private:
    GameScope& scope_;
    std::weak_ptr<rt::MovieClip> star_, anim_;
    StarEnd end_;
    Handle watcher_ = 0, hook_ = 0;
    void check();   // the watcher: at the last frame, back to rest
    void rest();    // tapAnim to frame 1, stopped; star clip hidden
};

}  // namespace kit
