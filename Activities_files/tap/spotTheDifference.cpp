/*
 * Set-up finds the clips opt<n> and ans<n> by number, gives both kinds the same tap handler and
 * makes the number of complete pairs the basis of the goal. A tap goes to objClicked, which finds
 * the partner by name, shows the place as found, switches both clips off, counts and starts the
 * stars. The win is tested when the stars end, not at the tap, so count_ may stand at the goal
 * while the game still runs.
 */
#include "Activities_files/tap/spotTheDifference.h"

#include "kit/hand.h"
#include "kit/name_parts.h"

namespace Activities_files {

spotTheDifference::spotTheDifference(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Resolution)) {}

void spotTheDifference::placeScore() {
    auto score = kit::clipNamed(*mainAct(), "score");
    if (!score) {
        contentFault("mainAct lacks score");
        return;
    }
    kit::scalingheight(*score, 0.05, metrics());
    // The corner is a stage point, but a child's position is in mainAct's own coordinates, so it
    // is converted first. With metrics of 1920x1080 the stage point is (1843.2, 21.6).
    rt::Point p = mainAct()->globalToLocal({0.96 * metrics().W, 0.02 * metrics().H});
    score->setPosition(p.x, p.y);
    txt_ = score->childAs<rt::TextField>("txt");
    if (!txt_) contentFault("score lacks its text field txt");
}

void spotTheDifference::setUp() {
    placeScore();
    kit::handTouchTransparent(stage());

    rt::MovieClipPtr first;
    int pairs = 0;
    const int n = mainAct()->numChildren();
    // The child count bounds the numbers tried: 12 children mean opt0 to opt11. Numbering may
    // start at 0 or 1 and may have gaps.
    for (int i = 0; i < n; ++i) {
        const std::string num = std::to_string(i);
        auto opt = kit::clipNamed(*mainAct(), "opt" + num), ans = kit::clipNamed(*mainAct(), "ans" + num);
        if (opt) {
            opt->gotoAndStop(1);
            taps_.add(opt, [this](const kit::Tap& t) { objClicked(t.holder); });
            if (!first) first = opt;
        }
        if (ans) {
            ans->gotoAndStop(2);
            taps_.add(ans, [this](const kit::Tap& t) { objClicked(t.holder); });
        }
        if (opt && ans) ++pairs;
        else if (opt || ans) contentFault("mainAct: " + std::string(opt ? "opt" : "ans") + num + " has no partner");
    }

    goal_ = takeCount(pairs, "pairs of differences (opt<n> with ans<n>)");
    // The score counts to the goal (ActivityNum when the board holds that many pairs).
    target_ = std::to_string(goal_);
    if (txt_) txt_->setText("0 / " + target_);

    if (first)
        if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::registrationPoint(*first));
    stars_ = std::make_unique<kit::StarPair>(scope(), mainAct(), kit::StarPair::End::Together);
    if (!stars_->present()) contentFault("mainAct lacks starAnim1 or starAnim2");
    stars_->size(0.08, metrics());
    stars_->rest();
}

// Swaps the prefix and keeps the rest of the name: "opt7" gives "ans7" and "ans7" gives "opt7".
// Null when nothing follows the first three letters.
rt::MovieClipPtr spotTheDifference::partnerOf(const rt::MovieClip& clip) const {
    auto n = kit::lessFirstThree(clip.name());
    if (!n || n->empty()) return nullptr;
    const bool isOpt = rt::startsWith(clip.name(), "opt");
    return kit::clipNamed(*mainAct(), (isOpt ? "ans" : "opt") + *n);
}

void spotTheDifference::objClicked(const rt::MovieClipPtr& clip) {
    if (ending()) return;
    if (auto hand = kit::handExp(handClip())) hand->setVisible(false);
    auto partner = partnerOf(*clip);
    if (!partner) return;   // a clip without partner finds nothing
    // Whichever clip was tapped, the ans clip gets frame 1: a tap on opt3 changes its partner, a
    // tap on ans3 changes the clip itself.
    const bool isOpt = rt::startsWith(clip->name(), "opt");
    (isOpt ? partner : clip)->gotoAndStop(1);
    // Both go off together, so a pair counts once.
    taps_.disable(*clip);
    taps_.disable(*partner);
    ++count_;
    if (txt_) txt_->setText(std::to_string(count_) + "  / " + target_);
    right().playRight();
    // One hook ends the stars of this find and of any earlier one still
    // playing; the win is a count at the goal or past it, tested once.
    stars_->play({clip->x(), clip->y()}, {partner->x(), partner->y()}, [this] {
        if (count_ >= goal_) runEnding({kit::step::hideButtons(), kit::step::gameOver()});
    });
}

ACT_REGISTER_ACTIVITY(spotTheDifference);

}  // namespace Activities_files
