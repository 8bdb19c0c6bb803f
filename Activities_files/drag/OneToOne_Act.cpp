/*
 * Runs a drag game in which a slot's current frame is its whole state: 1 is empty, 2 is taken.
 * setUp() gathers the slots by number and hooks the presses, and a press starts a drag that ends
 * in onRelease(). There emptySlotUnder() picks a slot, and the piece either fills it and is
 * counted or goes back.
 */
#include "Activities_files/drag/OneToOne_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

OneToOne_Act::OneToOne_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive}), drag_(scope(), {.heldFrame = true}) {}

void OneToOne_Act::setUp() {
    auto& board = *mainAct();
    for (auto& obj : kit::clipsAboveBottom(board, kit::nameHas("obj"))) {
        obj->gotoAndStop(1);
        presses_.on(obj, [this](const rt::MovieClipPtr& c) { onPress(c); });
    }
    for (auto& c : kit::clipsAboveBottom(board, kit::nameHas("container"))) c->gotoAndStop(1);
    const int n = takeCount(kit::highestNumbered(board, "container_"), "slots container_1, container_2, ...");
    for (int k = 1; k <= n; ++k) {
        const std::string name = "container_" + std::to_string(k);
        slots_.push_back(kit::clipNamed(board, name));
        if (!slots_.back()) contentFault("mainAct lacks " + name);
    }
    star().watch(mainAct());
}

void OneToOne_Act::onPress(const rt::MovieClipPtr& obj) {
    kit::hideHand(stage());
    if (auto arrow = kit::clipNamed(*mainAct(), "feedArrow")) {
        arrow->setVisible(false);
        arrow->gotoAndStop(1);
    }
    drag_.press(obj, [this] { onRelease(); });
}

rt::MovieClipPtr OneToOne_Act::emptySlotUnder() const {
    for (auto& slot : slots_)
        if (slot && slot->currentFrame() == 1 && drag_.dropped(*slot)) return slot;
    return nullptr;
}

void OneToOne_Act::onRelease() {
    // The piece is fetched before the drag ends because the steps below work on it. clear() comes
    // last, since dropped() and sendBack() take no piece and rely on what drag_ holds.
    auto obj = drag_.piece();
    drag_.endDrag();
    if (!obj) return;
    obj->gotoAndStop(1);
    // A decoy skips the slot search, so it is refused even when it lies over an empty slot.
    auto slot = kit::isDecoy(*obj) ? nullptr : emptySlotUnder();
    if (slot) {
        obj->setVisible(false);
        slot->gotoAndStop(2);
        star().burst(kit::targetCentre(*slot));
        // Only accepted drops are counted; with activityNum() at 3, the third one starts the
        // ending.
        if (++placed_ == int(activityNum()))
            // The right sound of this drop starts right after, over the praise word.
            runEnding({kit::step::stopSounds(), kit::step::praise(), kit::step::hideButtons(), kit::step::wait(1500),
                       kit::step::gameOver()});
        right().playRight();
    } else {
        playWrong();
        drag_.sendBack();
    }
    drag_.clear();
}

void OneToOne_Act::tearDown() {
    drag_.endDrag();
    drag_.clear();
    slots_.clear();
}

ACT_REGISTER_ACTIVITY(OneToOne_Act);

}  // namespace Activities_files
