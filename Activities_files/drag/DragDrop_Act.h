#pragma once
// Drag to target: the child drags every piece o1..oN of the board onto its
// own target (piece name + "Target"), where it snaps and hides the target;
// then the finished picture plays, the final sound and the praise word
// sound, and the game reports its win. With the flag clip `logo` on the
// board the pieces must be placed in the order of their numbers.
#include <string>

#include "kit/drag_to_target_game.h"

namespace Activities_files {

class DragDrop_Act : public kit::DragToTargetGame {
public:
    // The plain traits: the usual piece rule, targets named + "Target", the
    // hand hidden at every right drop, the held frame at the press.
    DragDrop_Act(rt::Stage& stage, const std::string& languageCode);

protected:
    void onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
    void placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
};

}  // namespace Activities_files
