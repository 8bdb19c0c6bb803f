/*
 * Takes its play from ShuffledSlotsGame and supplies just the ending, as a list of timed steps.
 */
#include "Activities_files/drag/DragDrop_ActP.h"

namespace Activities_files {

DragDrop_ActP::DragDrop_ActP(rt::Stage& stage, const std::string& languageCode)
    : ShuffledSlotsGame(stage, languageCode) {}

// The first step captures the board when the list is built, not when the step runs.
void DragDrop_ActP::startEnding() {
    runEnding({
        kit::step::call([b = board()] {
            if (auto other = b->getChildByName("other")) other->setVisible(false);
        }),
        kit::step::hideButtons(),
        kit::step::wait(800),
        kit::step::wait(0),
        kit::step::finalSound(),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

ACT_REGISTER_ACTIVITY(DragDrop_ActP);

}  // namespace Activities_files
