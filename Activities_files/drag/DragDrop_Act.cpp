#include "Activities_files/drag/DragDrop_Act.h"

namespace Activities_files {

DragDrop_Act::DragDrop_Act(rt::Stage& stage, const std::string& languageCode)
    : DragToTargetGame(stage, languageCode, kit::DragGameTraits{}) {}

// The target is hidden.
void DragDrop_Act::onRightDrop(const rt::MovieClipPtr& /*piece*/, const rt::DisplayPtr& target) {
    target->setVisible(false);
}

// The piece snaps onto the target's position.
void DragDrop_Act::placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) {
    piece->setPosition(target->x(), target->y());
}

ACT_REGISTER_ACTIVITY(DragDrop_Act);

}  // namespace Activities_files
