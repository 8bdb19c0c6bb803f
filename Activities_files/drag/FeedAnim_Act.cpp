/*
 * Runs a feeding game driven by the timeline of one character clip. A release decides whether the
 * food is refused or goes to eat(), which starts the character's animation; from then on
 * watchStep() reads the character's frame and label on each frame and decides when eating is over.
 * The mode is chosen once in setUp() and steers both halves. The count fed_ goes up at the drop,
 * but the win waits until the animation has ended.
 */
#include "Activities_files/drag/FeedAnim_Act.h"

#include "kit/labels.h"
#include "platform/loop/runtime.h"

namespace Activities_files {

FeedAnim_Act::FeedAnim_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}), drag_(scope(), {.keepDepth = true, .heldFrame = true}) {}

void FeedAnim_Act::setUp() {
    auto& board = *mainAct();
    box_ = kit::clipNamed(board, "box");
    popup_ = kit::clipNamed(board, "popup");
    // With both flags the box rules apply everywhere, the watcher's included.
    mode_ = box_ ? Mode::Box : board.getChildByName("multiObj") ? Mode::Multi : Mode::Basic;
    target_ = kit::clipNamed(board, "_target");
    // Without the character no press handler and no watcher is added, so eat() and watchStep() can
    // use target_ without a test.
    if (!target_) {
        contentFault("mainAct lacks _target");
        return;
    }
    if (mode_ == Mode::Box && !popup_) contentFault("mainAct has box but lacks popup");
    target_->gotoAndStop(1);
    int foods = 0;
    for (auto& food : kit::clipsWhere(board, kit::nameHas("obj"))) {
        if (!kit::isDecoy(*food)) ++foods;
        food->gotoAndStop(1);
        presses_.on(food, [this](const rt::MovieClipPtr& c) { onPress(c); });
        if (mode_ == Mode::Multi && !kit::isDecoy(*food) && !target_->frameOfLabel(food->name()))
            contentFault("_target has no label " + food->name() + " for its food");
    }
    // In box mode the character's timeline asks for every food in turn and
    // reaches its last frame only after the last one: it plays them all.
    takeCount(foods, "foods (obj clips that are not objwrong)", mode_ == Mode::Box ? foods : 1);
    if (auto done = board.getChildByName("_targetDone")) done->setVisible(false);
    if (mode_ == Mode::Box) {
        asked_ = 1;
        box_->setVisible(false);
    }
    watch();
    labelled_ = kit::hasFrameLabels(*target_);
}

void FeedAnim_Act::onPress(const rt::MovieClipPtr& food) {
    drag_.press(food, [this] { onRelease(); });
    kit::hideHand(stage());
}

bool FeedAnim_Act::asked(const rt::MovieClip& food) const {
    // The frame number of the bubble is looked for in the food's name: on frame 3, obj3 is
    // accepted and obj1 is refused.
    return box_ && rt::containsText(food.name(), std::to_string(box_->currentFrame()));
}

void FeedAnim_Act::onRelease() {
    auto food = drag_.piece();
    if (!food) return;
    food->gotoAndStop(1);
    drag_.endDrag();
    // The order of the cases matters: a decoy is refused wherever it lands, then a miss, and only
    // a hit is judged by mode. The eating_ flag blocks a second food in basic and multi mode,
    // while box mode goes by the food asked for.
    if (!target_ || kit::isDecoy(*food)) {
        refuse(/*restoreDepth=*/false);
    } else if (!drag_.dropped(*target_)) {
        refuse(/*restoreDepth=*/true);
    } else if (mode_ == Mode::Box) {
        if (asked(*food)) eat(food);
        else refuse(/*restoreDepth=*/false);
    } else if (eating_) {
        refuse(/*restoreDepth=*/true);
    } else {
        eat(food);
    }
    drag_.clear();
}

// The wrong sound, and the food back where it was picked up (at its former
// depth, or on top of the others).
void FeedAnim_Act::refuse(bool restoreDepth) {
    if (restoreDepth) drag_.restoreDepth();
    playWrong();
    drag_.backToPressPoint();
}

void FeedAnim_Act::eat(const rt::MovieClipPtr& food) {
    food->setVisible(false);
    ++fed_;
    if (mode_ == Mode::Box) {
        // This is the frame the bubble shows next. After food 1 it is 2, but the bubble itself
        // stays on frame 1, hidden, until watchStep() moves it.
        ++asked_;
        if (popup_) {
            // A popup left on its last frame would count as finished in watchStep(), and the
            // bubble would show without the announcement.
            popup_->gotoAndStop(1);
            popup_->setVisible(false);
        }
        box_->setVisible(false);
        right().playRight();
        target_->play();
        eating_ = true;
        // The watcher stops itself once the bubble is shown, so each accepted food has to start it
        // again.
        watch();
        return;
    }
    // With no labels on the timeline, no frame can trigger the sound in watchStep(), so it plays
    // at the drop.
    if (!labelled_) right().playRight();
    // A food without its label in multi mode goes nowhere: a goto to a missing label does nothing.
    if (mode_ == Mode::Multi) target_->gotoAndPlay(food->name());
    else target_->play();
    eating_ = true;
}

void FeedAnim_Act::watch() {
    // A second watcher on the same clip would run each step twice per frame, so one is added only
    // if none is active.
    if (!watcher_ || !scope().active(watcher_)) watcher_ = scope().onEnterFrame(target_, [this] { watchStep(); });
}

void FeedAnim_Act::stopWatch() {
    if (watcher_) scope().cancel(watcher_);
    watcher_ = 0;
}

void FeedAnim_Act::watchStep() {
    // Stopping the watcher takes effect from the next frame: this frame's steps run to their end.
    const std::string label = target_->currentFrameLabel();
    if (mode_ == Mode::Box) {
        // The character rests here, so this branch repeats each frame while the popup plays; the
        // test below ends it when the popup reaches its last frame.
        if (label == "idle") {
            target_->stop();
            box_->setVisible(false);
            box_->gotoAndStop(asked_);
            if (popup_) {
                popup_->setVisible(true);
                popup_->play();
            }
        }
        if (!popup_ || popup_->currentFrame() == popup_->totalFrames()) {
            if (popup_) popup_->setVisible(false);
            box_->setVisible(true);
            box_->gotoAndStop(asked_);
            stopWatch();
        }
    }
    if (mode_ == Mode::Multi) {
        if (label == "stop") {
            target_->stop();
            if (allFed()) completion();
            eating_ = false;
        }
    } else {
        // Basic and box mode share this branch. allFed() is already true during the last food's
        // animation, so the end buttons go before the completion.
        if (rt::containsText(label, "PS_")) right().playRight();
        if (allFed()) kit::hideEndButtons(stage());
    }
    // Reaching the last frame ends the eating. In basic and multi mode the clip goes back to frame
    // 1, ready for the next food; in box mode it stays on the last frame and the watcher stops.
    if (target_->currentFrame() == target_->totalFrames()) {
        eating_ = false;
        if (mode_ == Mode::Box) {
            target_->stop();
            stopWatch();
        } else {
            target_->gotoAndStop(1);
        }
        if (allFed()) completion();
    }
}

void FeedAnim_Act::completion() {
    // The watcher is stopped first, so that no later frame can call completion() again. The praise
    // word comes after the sounds are stopped, since the other order would cut it off.
    runEnding({
        kit::step::call([this] { stopWatch(); }),
        kit::step::stopSounds(),
        kit::step::praise(),
        kit::step::call([this] {
            if (auto done = mainAct()->getChildByName("_targetDone")) {
                target_->setVisible(false);
                done->setVisible(true);
                playFinal();
            }
        }),
        kit::step::hideButtons(),
        kit::step::wait(2000),
        kit::step::gameOver(),
    });
}

void FeedAnim_Act::tearDown() {
    drag_.endDrag();
    drag_.clear();
    target_.reset();
    box_.reset();
    popup_.reset();
    watcher_ = 0;
}

ACT_REGISTER_ACTIVITY(FeedAnim_Act);

}  // namespace Activities_files
