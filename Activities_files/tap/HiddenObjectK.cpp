/*
 * Lists randomly drawn targets in the slots and ticks them off as they are tapped. setUp sorts the
 * board's clips into slots_ and targets_, which have to be filled before drawObjects puts a slot
 * on the labelled frame of each drawn number. From then on the slots' frames are the list:
 * onObjClick compares a target's name with the labels they show and does not consult drawn_. The
 * ending runs when count_ reaches goal_.
 */
#include "Activities_files/tap/HiddenObjectK.h"

#include <algorithm>

#include "kit/hand.h"
#include "kit/labels.h"
#include "kit/name_parts.h"
#include "kit/shuffle.h"

namespace Activities_files {

namespace {
// A clip without a check is left as it is, so callers need not test for one.
void showCheck(const rt::MovieClip& clip, bool shown) {
    if (auto check = clip.getChildByName("check")) check->setVisible(shown);
}
}  // namespace

HiddenObjectK::HiddenObjectK(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive, kit::StarEnd::Hook)) {}

void HiddenObjectK::setUp() {
    if (auto anim = star().tapAnim()) {
        anim->gotoAndStop(1);
        kit::scalingheight(*anim, 0.1, metrics());
    }
    if (auto s = star().starClip()) s->setVisible(false);
    if (auto start = mainAct()->getChildByName("_startPt")) kit::touchTransparent(*start);
    kit::handTouchTransparent(stage(), handClip());

    for (auto& child : kit::clipsWhere(*mainAct())) {
        if (rt::startsWith(child->name(), "option")) {
            // Slots beyond the goal stay on this frame: with 8 slots and a goal of 5, the last
            // three are not moved.
            child->gotoAndStop(1);
            showCheck(*child, false);
            slots_.push_back(child);
        } else if (rt::startsWith(child->name(), "Target")) {
            showCheck(*child, false);
            taps_.add(child, [this](const kit::Tap& t) { onObjClick(t.holder); });
            targets_.push_back(child);
        }
    }
    drawObjects();
}

// ActivityNum different numbers out of 1..L (L targets), in the order drawn:
// the first entries of the shuffled list 1..L, so a goal above L can never
// make the draw run on.
void HiddenObjectK::drawObjects() {
    const int L = int(targets_.size());
    // The goal may exceed neither number, because it cuts the shuffled list and its entries index
    // slots_ below. With 10 targets and 6 slots, 6 are offered.
    goal_ = takeCount(std::min(L, int(slots_.size())),
                      L == 0 ? "Target clips to find" : "option slots to list the objects in");
    std::vector<int> all;
    for (int k = 1; k <= L; ++k) all.push_back(k);
    kit::ShuffleArray(all, runtime().random());
    // If 1..5 is shuffled to 3, 5, 1, 2, 4 and the goal is 3, the slots show obj3, obj5 and obj1
    // in that order.
    drawn_.assign(all.begin(), all.begin() + goal_);

    for (size_t i = 0; i < drawn_.size(); ++i) {
        const std::string label = "obj" + std::to_string(drawn_[i]);
        if (!kit::stopAtLabel(*slots_[i], label))
            contentFault(slots_[i]->name() + " has no frame labelled " + label);
    }
    if (slots_.empty()) return;
    // The hand points at the target listed in the first slot: the label "obj3" leads to the clip
    // "Target_obj3".
    auto first = kit::clipNamed(*mainAct(), "Target_" + kit::frameLabel(*slots_.front()));
    if (!first) {
        contentFault("mainAct lacks the target of the first listed object");
        return;
    }
    if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::registrationPoint(*first));
}

void HiddenObjectK::onObjClick(const rt::MovieClipPtr& target) {
    if (ending()) return;
    if (handClip()) handClip()->setVisible(false);
    // "Target_obj3" gives "obj3", the same text as the slot's frame label.
    auto label = kit::afterFirstUnderscore(target->name());
    if (!label || label->empty()) return;
    auto slot = std::find_if(slots_.begin(), slots_.end(),
                             [&](const rt::MovieClipPtr& s) { return kit::showsLabel(*s, *label); });
    // Leaves before the target is disabled, so it keeps its handler.
    if (slot == slots_.end()) return;   // not listed: nothing happens
    star().burstOn(*target, kit::StarAt::RegistrationPoint);
    right().playRight();
    showCheck(*target, true);
    showCheck(**slot, true);
    // Each target counts once; a second tap on it would raise count_ and end the game with a
    // listed one still unticked.
    taps_.disable(*target);
    if (++count_ < goal_) return;
    runEnding({
        kit::step::hideButtons(),
        kit::step::wait(1000),
        kit::step::finalSound(),
        kit::step::wait(1000),
        kit::step::gameOver(),
    });
}

ACT_REGISTER_ACTIVITY(HiddenObjectK);

}  // namespace Activities_files
