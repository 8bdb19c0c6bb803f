/*
 * Runs a sorting game on a rail. setUp() builds the rail and gives each slide a press handler; a
 * press makes that slide the current one, moves push its neighbours aside, and a release snaps it
 * and tests the order. The current slide is kept as a weak pointer, so the move and release
 * handlers lock it first and do nothing if it is gone. Once the order is right, complete() swaps
 * the slides for the finished picture and starts the ending.
 */
#include "Activities_files/drag/Arrange_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

// The praise word without language folder.
Arrange_Act::Arrange_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive, .praiseLanguageFolder = false}) {}

void Arrange_Act::setUp() {
    auto& board = *mainAct();
    // Fewer than two slides can never be put in order.
    rail_ = kit::Rail(board, takeCount(kit::highestNumbered(board, "slide_"), "slides slide_1, slide_2, ...", 2));
    if (!rail_.missing().empty()) contentFault("mainAct lacks " + rail_.missing());
    for (auto& slide : rail_.slides()) {
        if (!slide) continue;
        presses_.on(slide, [this](const rt::MovieClipPtr& c) { onPress(c); });
    }
    if (auto real = kit::clipNamed(board, "real")) {
        real->gotoAndStop(1);
        real->setVisible(false);
    } else {
        contentFault("mainAct lacks real");
    }
    star().watchStage();
}

void Arrange_Act::onPress(const rt::MovieClipPtr& slide) {
    last_ = slide;
    rail_.drag(slide);
    // The highest child index draws in front: with 8 children the pressed slide moves to index 7,
    // above its neighbours.
    if (slide->parent()) slide->parent()->setChildIndex(slide.get(), slide->parent()->numChildren() - 1);
    // From the first press until the completion every move and release on the
    // stage belongs to the slide pressed last; the listeners are added once.
    if (!finger_.movesHeard()) finger_.onMove([this](rt::Event&) { onMove(); });
    if (!finger_.releaseHeard()) finger_.onRelease([this](rt::Event&) { onRelease(); });
    kit::hideHand(stage());
}

void Arrange_Act::onMove() {
    if (auto slide = last_.lock()) rail_.stepAside(*slide);
}

void Arrange_Act::onRelease() {
    auto slide = last_.lock();
    if (!slide) return;
    slide->stopDrag();
    right().playRight();
    // Snapping comes before the test, so the order is judged with the slide on its place and not
    // where the finger let go.
    rail_.snap(*slide);
    if (rail_.inNumberOrder()) complete();
}

void Arrange_Act::complete() {
    auto& board = *mainAct();
    auto real = kit::clipNamed(board, "real");
    if (real) star().burst(kit::registrationPoint(*real));
    for (auto& s : rail_.slides())
        if (s) s->setVisible(false);
    for (auto& p : rail_.places())
        if (p) p->setVisible(false);
    if (real) {
        real->setVisible(true);
        real->gotoAndPlay(1);
    }
    // The listeners go before the ending starts; otherwise a further release with the slides still
    // in order would call complete() again.
    finger_.stop();
    runEnding({
        kit::step::stopSounds(),
        kit::step::finalSound(),
        kit::step::hideHome(),
        kit::step::wait(1400),
        kit::step::wait(500),
        kit::step::praise(),
        kit::step::wait(2000),
        kit::step::gameOver(kit::GameOver::DispatchOnly),
    });
}

void Arrange_Act::tearDown() {
    if (auto slide = last_.lock()) slide->stopDrag();
    rail_.clear();
}

ACT_REGISTER_ACTIVITY(Arrange_Act);

}  // namespace Activities_files
