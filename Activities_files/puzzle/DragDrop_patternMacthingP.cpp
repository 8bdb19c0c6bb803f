/*
 * Plays rounds in which the last cell of a two-picture pattern is blank and an option must be
 * dragged onto it. startRound moves to a frame of the board, collects its cells and options and
 * calls patternSetting, which lays the pattern and stores the missing frame in answer_. onRelease
 * compares the dropped option with answer_ and on a match starts the next round. options_, cells_
 * and answer_ belong to the current round and are replaced by the next.
 */
#include "Activities_files/puzzle/DragDrop_patternMacthingP.h"

#include "kit/shuffle.h"

namespace Activities_files {

namespace {
void moveMarker(rt::Container& board, const char* name, double x, double y) {
    if (auto m = board.getChildByName(name)) m->setPosition(x, y);
}
}  // namespace

DragDrop_patternMacthingP::DragDrop_patternMacthingP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive, kit::StarEnd::Hook)), drag_(scope(), {.pickUpSound = true}), presses_(scope()) {}

void DragDrop_patternMacthingP::setUp() {
    // The star is sized once, at rest: a burst may start while the last one
    // still runs, on a frame of other bounds.
    if (auto anim = star().tapAnim()) {
        anim->gotoAndStop(1);
        kit::scalingheight(*anim, 0.1, metrics());
    }
    rounds_ = kit::FrameRounds(mainAct()->totalFrames());
    if (auto cs = kit::clipNamed(*mainAct(), "CountStar")) cs->gotoAndStop(1);
    startRound();
    rt::Event e("stopHandTween");
    stage().dispatchEvent(e);
    handLoop().startFromMarkers(*mainAct());
}

void DragDrop_patternMacthingP::startRound() {
    auto& board = *mainAct();
    // The markers are cleared first so that they do not keep the places of the last round.
    moveMarker(board, "_startPt", 0, 0);
    moveMarker(board, "_endPt", 0, 0);
    rt::Event pra("praTween");
    stage().dispatchEvent(pra);
    if (!rounds_.next(board, runtime().random())) {
        presses_.clear();
        runEnding({kit::step::hideButtons(), kit::step::wait(1300), kit::step::gameOver()});
        return;
    }
    options_ = kit::clipsWhere(board, kit::nameHas("obj"));
    // The cells are exactly tar1, tar2, ... up to the first gap: a name that
    // merely holds "tar" (such as "_startPt") is no cell.
    cells_.clear();
    for (int i = 1;; ++i) {
        auto c = kit::clipNamed(board, "tar" + std::to_string(i));
        if (!c) break;
        cells_.push_back(c);
    }
    for (auto& o : options_) o->gotoAndStop(1);
    for (auto& c : cells_) c->gotoAndStop(1);
    if (cells_.empty() || options_.empty()) {
        contentFault("frame " + std::to_string(rounds_.frame()) + " of mainAct has no cells tar1.. or no obj options");
        return;
    }
    // This must precede the loop over the options below, which needs answer_ to place the start
    // marker.
    patternSetting();
    for (auto& c : cells_) kit::growIn(scope(), c, 300);
    // The shuffle decides which clip shows which picture, since the clip at index j gets frame j +
    // 1. With answer_ 2, the right option is whichever clip lands second.
    kit::ShuffleArray(options_, runtime().random());
    // Options take presses only once they have grown in. The callback holds its own copy of the
    // list, so it does not depend on options_ staying unchanged.
    kit::growAll(scope(), options_, 300, [this, options = options_] {
        for (auto& o : options) presses_.on(o, [this](const rt::MovieClipPtr& p) { onPress(p); });
    });
    for (size_t j = 0; j < options_.size(); ++j) {
        options_[j]->gotoAndStop(int(j) + 1);
        if (int(j) + 1 == answer_) moveMarker(board, "_startPt", options_[j]->x(), options_[j]->y());
    }
}

void DragDrop_patternMacthingP::patternSetting() {
    auto& random = runtime().random();
    int s = random.below(2) + 1;
    // Runs of three are drawn only with five or more cells.
    const int kinds = cells_.size() > 4 ? 3 : 2;
    // singleAlternate, doubleAlternate or tripleAlternate: runs of 1, 2 or 3.
    const int run = random.below(kinds) + 1;
    int count = 0;
    for (auto& c : cells_) {
        c->gotoAndStop(s);
        if (++count == run) {
            count = 0;
            // Swaps 1 and 2. Starting at 1 with runs of two, five cells show 1, 1, 2, 2, 1, so the
            // answer is 1.
            s = 3 - s;
        }
    }
    auto& blank = cells_.back();
    // The frame must be read before the cell goes to its blank look on frame 3, or the answer
    // would be lost.
    answer_ = blank->currentFrame();
    blank->gotoAndStop(3);
    moveMarker(*mainAct(), "_endPt", blank->x(), blank->y());
}

void DragDrop_patternMacthingP::onPress(const rt::MovieClipPtr& option) {
    if (drag_.piece()) return;
    drag_.press(option, [this] { onRelease(); });
}

void DragDrop_patternMacthingP::onRelease() {
    auto option = drag_.piece();
    drag_.endDrag();
    if (!option || cells_.empty()) return;
    auto blank = cells_.back();
    // The drop is tested before backToPressPoint moves the option away from where it was released.
    const bool onBlank = drag_.dropped(*blank);
    const bool isRight = onBlank && option->currentFrame() == answer_;
    drag_.backToPressPoint();
    drag_.clear();
    if (!isRight) {
        // A drop outside the blank returns the option without a sound; only a wrong choice on the
        // blank is marked as wrong.
        if (onBlank) playWrong();
        return;
    }
    right().playRight();
    kit::hideHand(stage());
    option->setVisible(false);
    blank->gotoAndStop(answer_);
    star().burst(kit::registrationPoint(*blank));
    // Old presses are cleared before startRound, which hooks the options of the new frame.
    presses_.clear();
    rounds_.won();
    startRound();
}

void DragDrop_patternMacthingP::tearDown() {
    drag_.endDrag();
    presses_.clear();
}

ACT_REGISTER_ACTIVITY(DragDrop_patternMacthingP);

}  // namespace Activities_files
