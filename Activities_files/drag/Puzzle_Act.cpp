#include "Activities_files/drag/Puzzle_Act.h"

#include "kit/names.h"

namespace Activities_files {

namespace {
// The usual piece rule and the held frame; targets are movie clips named
// piece + "target"; the hand hides at every press.
kit::DragGameTraits traits() {
    kit::DragGameTraits t;
    t.targetSuffix = "target";
    t.targetIsClip = true;
    t.hideHandAtPress = true;
    return t;
}
}  // namespace

Puzzle_Act::Puzzle_Act(rt::Stage& stage, const std::string& languageCode)
    : DragToTargetGame(stage, languageCode, traits()) {}

// Every target waits on its empty look, frame 1.
void Puzzle_Act::setUpTargets() {
    for (auto& target : kit::clipsWhere(*board(), kit::nameHas("target")))
        if (!kit::isPlainPiece(*target)) target->gotoAndStop(1);
}

// The target steps to its filled look.
void Puzzle_Act::onRightDrop(const rt::MovieClipPtr& /*piece*/, const rt::DisplayPtr& target) {
    std::static_pointer_cast<rt::MovieClip>(target)->nextFrame();
}

// The piece vanishes into it.
void Puzzle_Act::placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& /*target*/) {
    piece->setVisible(false);
}

ACT_REGISTER_ACTIVITY(Puzzle_Act);

}  // namespace Activities_files
