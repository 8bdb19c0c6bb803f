#pragma once
// Pieces that turn and drag: a tap (press and release without moving)
// turns a piece a quarter turn clockwise, the shorter way, in 0.5 s; a drag
// moves it, and its release is a drop the game tests against shadows.
// While a piece turns it takes no presses, so no drag starts that the end
// of the turn would leave running.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "kit/presses.h"
#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

// Whether a shadow takes the piece: their boxes overlap, the shadow's name
// holds the piece's, their rotations differ by at most 2 degrees (compared
// round the circle, so 180 and -180 are one angle), and their registration
// points are less than a tenth of the piece's box (in the board) apart in x
// and in y.
bool snapsOnto(const rt::DisplayObject& piece, const rt::DisplayObject& shadow, const rt::DisplayObject& board);
// The difference of two angles in degrees, 0..180.
double angleApart(double a, double b);

class TurnDragPieces {
public:
    // onTurn: a tap turns the piece (the turn has started); onDrop: a drag ended.
    TurnDragPieces(GameScope& scope, std::function<void(const rt::MovieClipPtr&)> onTurn,
                   std::function<void(const rt::MovieClipPtr&)> onDrop)
        : scope_(scope), presses_(scope), onTurn_(std::move(onTurn)), onDrop_(std::move(onDrop)) {}

    void add(const rt::MovieClipPtr& piece);
    // The piece takes no more presses.
    void remove(const rt::DisplayObject* piece) { presses_.off(piece); }
    bool turning(const rt::DisplayObject* piece) const { return turning_.count(piece) > 0; }
    // A piece that moves or turns by the game's own tween (coming in, say)
    // takes no presses until free() either.
    void busy(const rt::DisplayObject* piece) { turning_.insert(piece); }
    void free(const rt::DisplayObject* piece) { turning_.erase(piece); }
    size_t turningCount() const { return turning_.size(); }
    // Ends a drag still running.
    void stop();

private:
    GameScope& scope_;
    PressHandlers presses_;
    std::function<void(const rt::MovieClipPtr&)> onTurn_, onDrop_;
    std::set<const rt::DisplayObject*> turning_;
    std::weak_ptr<rt::MovieClip> held_;
    std::optional<rt::Point> pressAt_;
    Handle release_ = 0;

    void press(const rt::MovieClipPtr& piece);
    void release();
};

}  // namespace kit
