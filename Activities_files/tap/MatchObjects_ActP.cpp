/*
 * Runs a matching game in which tapCount_ and first_ hold a half-made pair between two taps.
 * onClick starts a looping shake sound on the first tap and stops it on the second, then
 * checkFound compares the two pair keys. The PairBoard takes over the outcome and calls back when
 * the members are to be rewound.
 */
#include "Activities_files/tap/MatchObjects_ActP.h"

#include "kit/hand.h"
#include "platform/loop/runtime.h"

namespace Activities_files {

MatchObjects_ActP::MatchObjects_ActP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive)) {}

void MatchObjects_ActP::setUp() {
    // The hand, its clip and the markers let touches through.
    kit::handTouchTransparent(stage(), handClip());
    stars_ = std::make_unique<kit::StarPair>(scope(), mainAct(), kit::StarPair::End::Each);
    // The board is handed *stars_, so the StarPair has to exist first.
    pairs_ = std::make_unique<kit::PairBoard>(scope(), taps_, *stars_);
    stars_->rest();
    kit::markersTakeNoTouches(*mainAct());
    actClip()->gotoAndStop(1);
    shake_ = sound().load("CommonSounds/Shake.mp3");

    auto members = kit::shuffledMembers(*mainAct(), runtime().random());
    takeCount(kit::pairsAmong(members), "pairs (obj<k>_1 and obj<k>_2)");
    for (auto& m : members) {
        m->gotoAndStop(1);
        taps_.add(m, [this](const kit::Tap& t) { onClick(t.holder); });
    }
    // Moved last, since the count and the loop above still read the list.
    pairs_->setMembers(std::move(members));
}

void MatchObjects_ActP::tearDown() {
    shakeChannel_.reset();
    shake_.reset();
    first_.reset();
}

void MatchObjects_ActP::shakeSndLoop() {
    // Tear-down empties shake_, which ends the chain of replays here.
    if (!shake_) return;
    shakeChannel_ = shake_->play();
    if (shakeChannel_)
        shakeChannel_->addEventListener(rt::ev::SOUND_COMPLETE, scope().guard([this](rt::Event&) { shakeSndLoop(); }));
}

void MatchObjects_ActP::stopShake() {
    if (shakeChannel_) shakeChannel_->stop();
    shakeChannel_.reset();
}

void MatchObjects_ActP::onClick(const rt::MovieClipPtr& member) {
    taps_.disable(*member);
    if (++tapCount_ == 1) {
        shakeSndLoop();
        member->gotoAndStop(2);
        first_ = member;
        kit::pointHandAtPartner(stage(), *mainAct(), *member, handClip());
        mainAct()->setChildIndex(member.get(), mainAct()->numChildren() - 1);
        return;
    }
    stopShake();
    checkFound(member);
}

void MatchObjects_ActP::checkFound(const rt::MovieClipPtr& second) {
    // Taking first_ and zeroing the count before the comparison lets the next tap open a new pair
    // whichever branch follows.
    auto first = std::move(first_);
    tapCount_ = 0;
    if (!first) return;
    const std::string key = kit::pairKey(second->name());
    if (key != kit::pairKey(first->name())) {
        playWrong();
        pairs_->wrongPair(first, second, [this] {
            for (auto& m : pairs_->members()) m->gotoAndStop(1);
        });
        return;
    }
    kit::hideHand(stage());
    right().playRight();
    second->gotoAndStop(2);
    // Worked out before rightPair runs, so the + 1 stands for the pair in hand: with a target of 4
    // and 3 found, this one is the last.
    const bool last = pairs_->pairsFound() + 1 == int(activityNum());
    pairs_->rightPair(*mainAct(), key, [this, last] {
        pairs_->enableUnfound();
        for (auto& m : pairs_->members()) m->gotoAndStop(1);
        if (last) playFinal();
    });
    if (last) runEnding({kit::step::hideButtons(), kit::step::wait(1500), kit::step::gameOver()});
}

ACT_REGISTER_ACTIVITY(MatchObjects_ActP);

}  // namespace Activities_files
