#pragma once
// The tray of sets: a clip `panel` that stands at the middle of the screen's
// right edge when it is taller than wide, at the middle of the bottom edge
// otherwise, so it moves with the shape of the screen; it offers its sets
// set1..setN one at a time. A piece is lifted out of its set onto the board
// at its target's scale and under the finger, and put back at its tray
// place and tray scale after a miss.
#include <map>
#include <memory>
#include <vector>

#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

// Where the tray's registration point goes, in stage coordinates: (W, H/2)
// for a tray taller than wide, (W/2, H) for a wide or square one.
rt::Point trayPoint(const rt::DisplayObject& panel, const ScreenMetrics& m);
// Puts the tray there (the point taken into its parent's coordinates).
void placeTray(rt::DisplayObject& panel, const ScreenMetrics& m);

class SetTray {
public:
    // Lives within its scope's lifetime (declared after the scope).
    SetTray(GameScope& scope, const rt::MovieClipPtr& panel);

    // Counts and hides the sets (children whose name holds "set").
    int setUp();
    int sets() const { return sets_; }
    int current() const { return current_; }
    rt::MovieClipPtr currentSet() const;
    // Shows the next set "set" + number; its pieces (children whose name
    // starts with "o") zoom in from their centres over ms, on frame 1.
    // Returns them; empty when the last set is done.
    std::vector<rt::MovieClipPtr> showNext(double zoomMs);

    // A piece still zooming in stands at once at its full tray size and place.
    void finishZoom(const rt::MovieClipPtr& piece);

    // Notes the piece's tray place and scale, then moves it onto the board,
    // topmost, at the given scale, with its registration point on the pointer.
    void liftOut(const rt::MovieClipPtr& piece, rt::Container& board, double scaleX, double scaleY);
    // Back into its set, above the set's other children, at its noted place and scale.
    void putBack(const rt::MovieClipPtr& piece);

private:
    struct Zoom {
        rt::TweenPtr tween;
        double x, y, scaleX, scaleY;
    };
    struct Noted {
        std::weak_ptr<rt::MovieClip> set;
        double x, y, scaleX, scaleY;
    };
    GameScope& scope_;
    std::weak_ptr<rt::MovieClip> panel_;
    int sets_ = 0, current_ = 0;
    std::map<const rt::DisplayObject*, Zoom> zooms_;
    std::map<const rt::DisplayObject*, Noted> noted_;
};

}  // namespace kit
