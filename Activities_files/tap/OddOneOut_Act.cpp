/*
 * Shows one set of objects at a time, drawn at random, and moves on when the right object is
 * tapped. sets_ holds the numbers not yet solved; findRandomNum picks an index into it, and
 * onClick erases that same entry before it draws again or starts the ending.
 */
#include "Activities_files/tap/OddOneOut_Act.h"

#include "kit/hand.h"
#include "kit/name_parts.h"

namespace Activities_files {

// The plain form: resolution metrics, a praise word, the star watched on the stage.
OddOneOut_Act::OddOneOut_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

void OddOneOut_Act::setUp() {
    for (auto& set : kit::clipsWhere(*mainAct(), kit::nameHas("set"))) {
        set->setVisible(false);
        // For set_3 the second part is 3, and the lookup confirms that the name can be rebuilt
        // from it, as findRandomNum does later.
        auto n = kit::secondPart(set->name());
        if (!n || !kit::clipNamed(*mainAct(), "set_" + *n)) {
            contentFault("mainAct: " + set->name() + " is not named set_<n>; it is left out");
            continue;
        }
        sets_.push_back(*n);
        for (auto& obj : kit::clipsWhere(*set)) {
            bool right = rt::containsText(obj->name(), "right");
            taps_.add(obj, [this, right](const kit::Tap&) { right ? onClick() : onWrongClick(); });
        }
    }
    goal_ = takeCount(int(sets_.size()), "sets (set_<n>)");
    if (sets_.empty()) return;
    findRandomNum();
    if (auto fin = mainAct()->getChildByName("final")) fin->setVisible(false);
    star().watchStage();
}

rt::DisplayPtr OddOneOut_Act::answer() const { return current_ ? current_->getChildByName("right") : nullptr; }

void OddOneOut_Act::findRandomNum() {
    // An empty list must not get here: setUp and onClick both return before drawing when no set is
    // left.
    drawn_ = size_t(runtime().random().below(int(sets_.size())));
    current_ = kit::clipNamed(*mainAct(), "set_" + sets_[drawn_]);
    current_->setVisible(true);
    auto right = answer();
    if (!right) {
        contentFault(current_->name() + " has no child named right");
        return;
    }
    if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::targetCentre(*right));
}

void OddOneOut_Act::onClick() {
    if (ending() || !current_) return;
    kit::hideHand(stage());
    if (auto right = answer()) star().burstOn(*right, kit::StarAt::Centre);
    right().playRight();
    ++count_;
    // With sets 1, 2, 3 and drawn_ 1, set 2 goes and 1, 3 remain; drawn_ is stale until the next
    // draw.
    sets_.erase(sets_.begin() + long(drawn_));
    if (count_ >= goal_ || sets_.empty()) {
        runEnding({
            kit::step::hideButtons(),
            kit::step::call([this] {
                if (auto fin = mainAct()->getChildByName("final")) fin->setVisible(true);
            }),
            kit::step::wait(700),
            kit::step::praise(),
            kit::step::wait(1300),
            kit::step::gameOver(),
        });
        return;
    }
    current_->setVisible(false);
    findRandomNum();
}

// Leaves the set and the count as they are, so the child can try again.
void OddOneOut_Act::onWrongClick() {
    if (ending()) return;
    playWrong();
}

ACT_REGISTER_ACTIVITY(OddOneOut_Act);

}  // namespace Activities_files
