/*
 * Hides the stage's end buttons where they exist and reports the end of a game as an event
 * dispatched on the stage.
 */
#include "kit/end.h"

#include "platform/loop/runtime.h"

namespace kit {

void hideHomeButton(rt::Stage& stage) {
    if (auto b = stage.getChildByName("actHome")) b->setVisible(false);
}

void hideEndButtons(rt::Stage& stage) {
    hideHomeButton(stage);
    if (auto b = stage.getChildByName("ActSkip")) b->setVisible(false);
}

void ftnGameOver(rt::Stage& stage, GameOver variant) {
    // Comes before the dispatch, so a sound that a listener starts on the event is not cut off.
    if (variant == GameOver::StopSounds) stage.runtime().sound().stopAll();
    rt::Event e(kBackFromAct);
    stage.dispatchEvent(e);
}

}  // namespace kit
