#pragma once
// Slides on a rail: numbered slides ("slide_" + k) stand side by side at the
// places of a horizontal rail ("target_" + k, one slide width apart). A
// dragged slide is held on the rail; the slides it comes within half a width
// of step one width aside; released, it snaps onto a place within half a
// width. The slides are in order when their x grow with their numbers.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace kit {

class Rail {
public:
    Rail() = default;
    // Slides and places 1..n of the board; a missing one is null.
    Rail(const rt::Container& board, int n);

    const std::vector<rt::MovieClipPtr>& slides() const { return slides_; }
    const std::vector<rt::MovieClipPtr>& places() const { return places_; }
    // The first missing slide or place ("" when every one is there).
    std::string missing() const { return missing_; }

    // Drags the slide along the segment from the first place to (n - 1)
    // slide widths right of it, keeping the finger's offset along x.
    void drag(const rt::MovieClipPtr& slide) const;
    // Every other slide within half a width of the moving one steps one width
    // away from it (to the left when it lies right of the moving slide);
    // positions are rounded down to whole units.
    void stepAside(const rt::DisplayObject& moving) const;
    // Snaps the slide onto each place, in order, that lies less than half a
    // width from it.
    void snap(rt::DisplayObject& slide) const;
    // Whether every slide k stands strictly left of slide k + 1. A rail of
    // fewer than two slides is never in order.
    bool inNumberOrder() const;
    void clear();

private:
    std::vector<rt::MovieClipPtr> slides_, places_;
    std::string missing_;
};

}  // namespace kit
