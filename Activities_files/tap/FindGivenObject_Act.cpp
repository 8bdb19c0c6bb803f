#include "Activities_files/tap/FindGivenObject_Act.h"

#include "kit/hand.h"

namespace Activities_files {

FindGivenObject_Act::FindGivenObject_Act(rt::Stage& stage, const std::string& languageCode)
    : FindAskedObjectGame(stage, languageCode, kit::FindGameTraits{}) {}

void FindGivenObject_Act::setUpObjects() {
    // Names are compared case by case: focusObj_stop and focusObj_play take no taps.
    for (auto& obj : kit::clipsWhere(*mainAct(), kit::nameHas("obj"))) {
        taps().add(obj, [this](const kit::Tap& t) { checkFound(t.holder); });
    }
}

void FindGivenObject_Act::checkFound(const rt::MovieClipPtr& obj) {
    if (ending()) return;
    kit::hideHand(stage());
    if (obj->name() != askedName()) {
        playWrong();
        if (focusMarker()) {
            markFocus(*obj, 2);
            scope().setTimeout(500, [this] { ftnNxtTar(); });
        }
        return;
    }
    const bool won = countFind();
    pendingAdvance_ = true;
    if (focusMarker()) {
        markFocus(*obj, 1);
        scope().setTimeout(500, [this] { ftnNxtTar(); });
    } else {
        nextAsked();
        pendingAdvance_ = false;
    }
    right().read(*obj, kit::LabelMoment::AtTap);
    right().playRight();
    obj->setVisible(false);
    if (!won) announce();
    star().burstOn(*obj, kit::StarAt::Centre);
    stepCarrier();
    if (!won) return;
    taps().removeAll();
    runEnding({
        kit::step::stopSounds(),
        kit::step::praise(),
        kit::step::call([this] { hideBoardClips(true); }),
        kit::step::hideButtons(),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

// 500 ms after a tap with the focus marker: the pending find moves objScreen
// on (once per find, whichever tap's step comes first), and the pointer shows
// again. After the win nothing changes on screen.
void FindGivenObject_Act::ftnNxtTar() {
    if (ending()) return;
    if (pendingAdvance_) {
        nextAsked();
        pendingAdvance_ = false;
    }
    showPointer(false);
}

ACT_REGISTER_ACTIVITY(FindGivenObject_Act);

}  // namespace Activities_files
