#pragma once
// Puzzle: the child drags every piece o1..oN of the board into its own
// target (piece name + "target"); the piece vanishes and the target steps to
// its next frame, its filled look. Then the finished picture plays, the final
// sound and the praise word sound, and the game reports its win. With the
// flag clip `logo` on the board the pieces must be placed in order.
#include <string>

#include "kit/drag_to_target_game.h"

namespace Activities_files {

class Puzzle_Act : public kit::DragToTargetGame {
public:
    Puzzle_Act(rt::Stage& stage, const std::string& languageCode);

protected:
    void setUpTargets() override;
    void onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
    void placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
};

}  // namespace Activities_files
