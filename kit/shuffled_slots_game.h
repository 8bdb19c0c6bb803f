#pragma once
// Drag into slots after a shuffle: the pieces trade their authored places at
// random, the hand loops from the first piece of the shuffled list to its
// slot, and each piece dragged into its slot (piece name + "Target") is
// hidden while the slot shows it filled. Slots show frame 2 while empty and
// frame 1 once filled. A game on it states its traits and its ending.
#include <memory>
#include <string>
#include <vector>

#include "kit/drag_to_target_game.h"

namespace kit {

class ShuffledSlotsGame : public DragToTargetGame {
public:
    // The P form's traits: no praise word; whole-unit press point and depth
    // kept; the piece keeps its one look while held, and its label is read on
    // the frame it shows; the star bursts on the slot's registration point.
    static DragGameTraits slotTraits();

    ShuffledSlotsGame(rt::Stage& stage, const std::string& languageCode, DragGameTraits traits = slotTraits());

    // Puts a clip at (x, y) in its parent's coordinates.
    static void placing(rt::DisplayObject& clip, double x, double y) { clip.setPosition(x, y); }

    // The pieces in their shuffled order (the first one is the hand's).
    const std::vector<rt::MovieClipPtr>& pieces() const { return pieces_; }

protected:
    void setUpPiece(const rt::MovieClipPtr& piece) override;
    // Empty slots, the shuffle, and the hand markers on the first piece and its slot.
    void setUpTargets() override;
    // The hand loop between the markers.
    void watchBoard() override;
    void onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
    // The piece is hidden; the slot shows it filled.
    void placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
    void tearDown() override;

private:
    std::vector<rt::MovieClipPtr> pieces_;
};

}  // namespace kit
