/*
 * Lets the child drag items onto one container and counts the accepted ones until the game is won.
 * A press hands the item to drag_, which holds it until onRelease() has either passed it to
 * rightDrop() or sent it back. The container lives inside copies_, which shows the copy that
 * belongs to each accepted item.
 */
#include "Activities_files/drag/CollectAllObjectsInOne_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

namespace {
bool isDecoy(const rt::DisplayObject& o) { return rt::containsText(o.name(), "wrong"); }
}  // namespace

CollectAllObjectsInOne_Act::CollectAllObjectsInOne_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive}), drag_(scope(), {.heldFrame = true}) {}

void CollectAllObjectsInOne_Act::setUp() {
    auto& board = *mainAct();
    int good = 0;
    for (auto& item : kit::clipsAboveBottom(board, kit::nameHas("obj"))) {
        // Decoys are draggable like the rest but stay out of the count: obj1, obj2 and objwrong
        // give three press handlers and a count of 2.
        if (!isDecoy(*item)) ++good;
        item->gotoAndStop(1);
        presses_.on(item, [this](const rt::MovieClipPtr& c) { onPress(c); });
    }
    takeCount(good, "good items (obj clips without \"wrong\")");
    auto container = kit::clipNamed(board, "container");
    if (!container) contentFault("mainAct lacks container");
    copies_ = kit::CopyReveal(container);
    copies_.hideCopies(/*rewind=*/true);
    if (auto real = board.getChildByName("real")) real->setVisible(false);
}

void CollectAllObjectsInOne_Act::onPress(const rt::MovieClipPtr& item) {
    kit::hideHand(stage());
    drag_.press(item, [this] { onRelease(); });
    right().read(*item, kit::LabelMoment::HeldFrame);
}

void CollectAllObjectsInOne_Act::onRelease() {
    // The item is fetched before the drag ends, and drag_ is cleared only at the very end, because
    // dropped() and sendBack() still work on the piece it holds.
    auto item = drag_.piece();
    drag_.endDrag();
    if (!item) return;
    auto container = copies_.container();
    if (!isDecoy(*item) && container && drag_.dropped(*container)) {
        rightDrop(item);
    } else {
        playWrong();
        drag_.sendBack();
    }
    drag_.clear();
}

void CollectAllObjectsInOne_Act::rightDrop(const rt::MovieClipPtr& item) {
    item->setVisible(false);
    copies_.reveal(item->name());
    auto& board = *mainAct();
    if (auto end = board.getChildByName("_endPt")) star().burst(kit::markerPoint(*end));
    right().playRight();
    // Only the first right drop adds the frame callback; one more per drop would run watchStep()
    // several times in a frame.
    if (!watching_) {
        watching_ = true;
        star().watchStage();
        if (copies_.collectPlay()) scope().onStageEnterFrame([this] { copies_.watchStep(); });
    }
    if (++placed_ != int(activityNum())) return;
    // The sounds stop first, which also cuts the right sound this drop has just started, so the
    // praise word after them is heard alone.
    runEnding({
        kit::step::stopSounds(),
        kit::step::call([this] {
            copies_.showFinished(*mainAct());
            if (auto other = mainAct()->getChildByName("other")) other->setVisible(false);
        }),
        kit::step::praise(),
        kit::step::hideButtons(),
        kit::step::wait(3000),
        kit::step::gameOver(),
    });
}

void CollectAllObjectsInOne_Act::tearDown() {
    drag_.endDrag();
    drag_.clear();
    copies_ = kit::CopyReveal();
}

ACT_REGISTER_ACTIVITY(CollectAllObjectsInOne_Act);

}  // namespace Activities_files
