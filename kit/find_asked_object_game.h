#pragma once
// The finding game: the board's `objScreen` shows on its frame k the object
// asked for, "obj<k>"; the child finds it in the scene and taps it, and
// `objScreen` moves a frame further, until ActivityNum objects are found.
// `carrier` steps a frame per find. With the flag clip `popup` an
// announcement plays before each object is asked (objScreen hidden while
// it plays). With `focusObj_stop` the focus marker is on: `focusObj_stop`
// marks a tapped object (frame 1 right, frame 2 wrong) and `focusObj_play`
// is the pointer shown while the game waits.
//
// The two finding games state what sets them apart: which clips take taps,
// what a find and a wrong tap do, and how the popup ends.
#include <string>

#include "kit/game.h"
#include "kit/tap.h"

namespace kit {

struct FindGameTraits {
    // At its last frame the popup goes back to frame 1 (stopped) before it
    // hides; otherwise it stops on its last frame, and plays again from 1.
    bool popupRewinds = true;
};

class FindAskedObjectGame : public Game {
public:
    FindAskedObjectGame(rt::Stage& stage, const std::string& languageCode, FindGameTraits traits);

protected:
    // ---- hooks
    // After the common set-up: give the objects their tap handlers.
    virtual void setUpObjects() = 0;
    // Every display frame, after the star and the popup are checked.
    virtual void eachFrame() {}

    // ---- the board
    const rt::MovieClipPtr& objScreen() const { return objScreen_; }
    const rt::MovieClipPtr& carrier() const { return carrier_; }
    const rt::MovieClipPtr& popup() const { return popup_; }
    bool focusMarker() const { return focusStop_ && focusPlay_; }
    // "obj" + the frame objScreen shows.
    std::string askedName() const;
    // The number of finds that wins (ActivityNum within what objScreen can ask).
    int goal() const { return goal_; }
    int found() const { return found_; }
    // Counts a find; true when it is the winning one.
    bool countFind();

    // objScreen and carrier one frame further.
    void nextAsked();
    void stepCarrier();
    // The popup announces the next object: objScreen hidden, the popup shown
    // and played on from the frame it stands on.
    void announce();
    // focusObj_stop on the object's registration point, on its frame 1
    // (right) or 2 (wrong), stopped and shown; focusObj_play hidden.
    void markFocus(const rt::DisplayObject& obj, int frame);
    // focusObj_stop hidden, focusObj_play shown (and played from frame 1).
    void showPointer(bool playIt);
    // Hides the popup, objScreen and (with hideFocus) both clips of the marker.
    void hideBoardClips(bool hideFocus);

    TapHandlers& taps() { return taps_; }

private:
    FindGameTraits traits_;
    TapHandlers taps_{scope()};
    rt::MovieClipPtr objScreen_, carrier_, popup_, focusStop_, focusPlay_;
    int goal_ = 0, found_ = 0;

    void setUp() final;
    void watchBoard();
};

}  // namespace kit
