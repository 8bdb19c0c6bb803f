/*
 * Plays a two-tap matching round over the board's clips whose names hold a "_". onClick tells a
 * first tap from a second by tapCount_. The first leaves its pair key in firstKey_; the second
 * goes to checkFound, which compares keys, scores or rejects the pair and resets the board for the
 * next first tap.
 */
#include "Activities_files/tap/MatchObjects_Act.h"

#include "kit/pairs.h"

namespace Activities_files {

MatchObjects_Act::MatchObjects_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::plainForm(kit::MetricsForm::Immersive)) {}

void MatchObjects_Act::setUp() {
    star().watch(mainAct());
    // The bottom child (a background) never takes part, whatever its name.
    for (auto& clip : kit::clipsAboveBottom(*mainAct(), kit::nameHas("_"))) {
        clip->gotoAndStop(1);
        members_.push_back(clip);
        taps_.add(clip, [this](const kit::Tap& t) { onClick(t.holder); });
    }
    std::vector<rt::MovieClipPtr> pairing;
    for (auto& m : members_)
        if (rt::containsText(m->name(), "obj")) pairing.push_back(m);
    takeCount(kit::pairsAmong(pairing), "pairs (obj<k>_1 and obj<k>_2)");
}

void MatchObjects_Act::onClick(const rt::MovieClipPtr& member) {
    // Markers and other children with a "_" take taps that do nothing.
    if (!rt::containsText(member->name(), "obj")) return;
    member->play();
    if (++tapCount_ == 1) {
        right().playRight();
        firstKey_ = kit::pairKey(member->name());
        kit::pointHandAtPartner(stage(), *mainAct(), *member, handClip());
        // With the first member disabled, a second tap on it cannot pass as its own partner.
        taps_.disable(*member);
        mainAct()->setChildIndex(member.get(), mainAct()->numChildren() - 1);
        return;
    }
    checkFound(member);
}

void MatchObjects_Act::checkFound(const rt::MovieClipPtr& second) {
    const std::string key = kit::pairKey(second->name());
    if (key == firstKey_) {
        kit::hideHand(stage());
        playFinal();
        ++found_;
        star().burst(kit::targetCentre(*second));
        // The key is the shared stem of the names: obj3_1 and obj3_2 both give obj3, and the
        // suffixes rebuild the two child names.
        for (const char* n : {"_1", "_2"})
            if (auto m = mainAct()->getChildByName(key + n)) m->setVisible(false);
        if (found_ == int(activityNum()))
            runEnding({kit::step::stopSounds(), kit::step::hideButtons(), kit::step::praise(), kit::step::wait(1500),
                       kit::step::gameOver()});
    } else {
        playWrong();
    }
    // Runs after right and wrong pairs alike: it gives the first member its taps back and rewinds
    // the played looks to frame 1.
    for (auto& m : members_) {
        taps_.enable(*m);
        m->gotoAndStop(1);
    }
    tapCount_ = 0;
}

ACT_REGISTER_ACTIVITY(MatchObjects_Act);

}  // namespace Activities_files
