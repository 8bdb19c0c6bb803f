/*
 * Pops up one mole at a time from a shrinking pool until all have been hit. onTimer draws a mole
 * and starts it, check runs on each frame and draws again when a pop ends unhit, and onWhack takes
 * a hit mole out and draws the next. The drawn mole is current_ and also the front of pool_;
 * popping_ is true while the end of its pop is awaited.
 */
#include "Activities_files/tap/WhackAMole_Act.h"

#include "kit/labels.h"
#include "kit/shuffle.h"
#include "platform/loop/runtime.h"

namespace Activities_files {

WhackAMole_Act::WhackAMole_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

void WhackAMole_Act::setUp() {
    const int n = takeCount(kit::highestNumbered(*mainAct(), "mole"), "moles mole1, mole2, ...");
    for (int k = 1; k <= n; ++k) {
        const std::string num = std::to_string(k);
        auto mole = kit::clipNamed(*mainAct(), "mole" + num);
        if (!mole) {
            contentFault("mainAct lacks mole" + num);
            continue;
        }
        mole->gotoAndStop(1);
        taps_.add(mole, [this](const kit::Tap& t) { onWhack(t.holder); });
        pool_.push_back(mole);
        if (auto whack = kit::clipNamed(*mainAct(), "whack" + num)) {
            whack->setVisible(false);
            whack->gotoAndStop(1);
            whacks_.push_back(whack);
        } else {
            contentFault("mainAct lacks whack" + num);
        }
    }
    // Counts the moles found, not n: with n 5 and mole2 absent the goal is 4, so the win stays in
    // reach.
    goal_ = int(pool_.size());
    scope().onStageEnterFrame([this] { check(); });
    onTimer();
}

void WhackAMole_Act::tearDown() {
    pool_.clear();
    whacks_.clear();
    current_.reset();
}

void WhackAMole_Act::onTimer() {
    if (pool_.empty()) return;
    kit::ShuffleArray(pool_, runtime().random());
    current_ = pool_.front();
    if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::registrationPoint(*current_));
    popping_ = true;
    current_->play();
}

void WhackAMole_Act::check() {
    if (popping_ && current_ && current_->currentFrame() == current_->totalFrames()) {
        // A mole missed stays in the pool: the next draw may pick it again.
        popping_ = false;
        // Rewound before the draw, which may pick this same mole and play it from frame 1.
        current_->gotoAndStop(1);
        onTimer();
    }
    for (auto& w : whacks_)
        if (kit::showsLabel(*w, "stop")) w->stop();
}

void WhackAMole_Act::onWhack(const rt::MovieClipPtr& mole) {
    kit::hideHand(stage());
    // The other moles take taps too, but those score nothing.
    if (!current_ || mole->name() != current_->name()) return;
    right().playRight();
    mole->setVisible(false);
    taps_.remove(*mole);
    // The hit animation is named by the mole's last character, so a board
    // holds at most nine moles; one with no such animation is hit all the same.
    const std::string& name = mole->name();
    if (auto whack = kit::clipNamed(*mainAct(), "whack" + name.substr(name.size() - 1))) {
        whack->setVisible(true);
        whack->gotoAndPlay(1);
    } else {
        contentFault("mainAct lacks whack" + name.substr(name.size() - 1) + " for " + name);
    }
    // onTimer shuffled the pool and took its front as current_, so this removes the mole just hit.
    pool_.erase(pool_.begin());
    // Cleared so that check draws no new mole during the ending; if moles remain, onTimer sets
    // both again.
    popping_ = false;
    current_.reset();
    if (++hits_ < goal_) {
        onTimer();
        return;
    }
    runEnding({kit::step::hideButtons(), kit::step::wait(800), kit::step::praise(), kit::step::wait(1600),
               kit::step::gameOver()});
}

ACT_REGISTER_ACTIVITY(WhackAMole_Act);

}  // namespace Activities_files
