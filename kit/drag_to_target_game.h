#pragma once
// The drag-to-target game: the child drags every piece of the board onto its
// own target (piece name + a suffix). A right drop counts; when every piece
// is placed the finished picture `real` plays, the final sound plays, and
// 2800 ms later the praise word sound, and 1800 ms after that the game
// reports its win. With the flag clip `logo` on the board the pieces must be
// placed in the order of their numbers. A game states what sets it apart in
// its traits and in the hooks it overrides.
#include <string>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"

namespace kit {

// The usual piece rule: a name two characters long, or with "o" as its
// second character; never the flag clip `logo`.
bool isPlainPiece(const rt::DisplayObject& o);

// The defaults are the plain game: pieces snap onto targets named + "Target".
struct DragGameTraits {
    // What the skeleton sets up (metrics form, praise word, ...).
    GameTraits game{};
    // Which children of the board are pieces.
    bool (*isPiece)(const rt::DisplayObject&) = isPlainPiece;
    // The target of piece X is the child X + targetSuffix.
    std::string targetSuffix = "Target";
    // The target is looked up as a movie clip only; otherwise any child of that name.
    bool targetIsClip = false;
    // The hand tutorial is hidden first thing at every press; otherwise at every right drop.
    bool hideHandAtPress = false;
    // The piece shows frame 2 while held and goes back to frame 1 after a
    // miss; otherwise it keeps the frame it shows.
    bool heldFrame = true;
    // When the label sound of the pressed piece is read.
    LabelMoment labelMoment = LabelMoment::HeldFrame;
    // At the ending the pieces "o" + k and their targets (k = 1 to N) are hidden first.
    bool hidePiecesAtEnd = true;
    // Where the star bursts at a right drop.
    StarAt starAt = StarAt::Centre;
};

class DragToTargetGame : public Game {
public:
    DragToTargetGame(rt::Stage& stage, const std::string& languageCode, DragGameTraits traits);

protected:
    // ---- hooks, in the order they are called
    // Set-up of each piece, after it is put on frame 1 and stopped, before it takes presses.
    virtual void setUpPiece(const rt::MovieClipPtr& /*piece*/) {}
    // Set-up of the targets, after every piece is set up.
    virtual void setUpTargets() {}
    // More per-frame watchers, after the star watcher.
    virtual void watchBoard() {}
    // A right drop, before it is counted and the star bursts on the target.
    // With targetIsClip the target is a movie clip.
    virtual void onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) = 0;
    // A right drop, after the piece stops taking presses.
    virtual void placeOnTarget(const rt::MovieClipPtr& /*piece*/, const rt::DisplayPtr& /*target*/) {}

    // The win: every piece placed. The default is the finished picture, the
    // final sound, the praise word 2800 ms later and the win 1800 ms after it.
    virtual void startEnding();

    const rt::MovieClipPtr& board() const { return mainAct(); }
    // Ends a drag still running; a game that keeps more calls this from its own tearDown.
    void tearDown() override;

private:
    DragGameTraits traits_;
    DragCycle drag_;
    OrderedMode ordered_;
    bool orderedOn_ = false;
    int correct_ = 0;
    PressHandlers presses_{scope()};

    void setUp() override;
    rt::DisplayPtr targetOf(const rt::MovieClip& piece) const;
    void onPress(const rt::MovieClipPtr& piece);
    void plainRelease();
    void orderedRelease();
};

}  // namespace kit
