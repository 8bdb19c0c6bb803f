/*
 * Previews the cards face up, turns them down and then judges them two by two; frame 2 of a card
 * is its face and frame 1 its back. first_ holds the open card of an unfinished pair: onClick
 * fills it or hands the second card to checkFound, which empties it again. pairs_ keeps the cards
 * and the count of pairs found, and it is built on taps_ and *stars_, so stars_ has to exist
 * first.
 */
#include "Activities_files/tap/MatchCards_ActP.h"

#include <functional>

#include "kit/hand.h"
#include "platform/loop/runtime.h"

namespace Activities_files {

namespace {

constexpr const char* kFlipSound = "CommonSounds/flipSound.mp3";
}  // namespace

MatchCards_ActP::MatchCards_ActP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive)) {}

void MatchCards_ActP::setUp() {
    auto hand = kit::handExp(handClip());
    if (hand) hand->setVisible(false);
    stars_ = std::make_unique<kit::StarPair>(scope(), mainAct(), kit::StarPair::End::Each);
    pairs_ = std::make_unique<kit::PairBoard>(scope(), taps_, *stars_);
    stars_->rest();
    kit::handTouchTransparent(stage());
    kit::markersTakeNoTouches(*mainAct());
    actClip()->gotoAndStop(1);
    flip_ = sound().load(kFlipSound);

    auto cards = kit::shuffledMembers(*mainAct(), runtime().random());
    // ActivityNum counts the cards, two to a pair.
    takeCount(2 * kit::pairsAmong(cards), "pairs of cards (obj<k>_1 and obj<k>_2)", 2, 2);

    // The hand starts where the first card in child order lay.
    if (auto start = mainAct()->getChildByName("_startPt")) {
        // The marker is moved before its point is read, so handStart_ is the card's place. Without
        // cards it is the marker's own.
        if (!cards.empty()) start->setPosition(cards.front()->x(), cards.front()->y());
        handStart_ = kit::markerPoint(*start);
    }
    pending_.set(2000, [this] { flip(); });
    // The preview: every card face up; none takes taps yet.
    for (auto& c : cards) c->gotoAndStop(2);
    // Last, because the move empties the local list. flip reads the members from pairs_, which has
    // them well before the 2000 ms are over.
    pairs_->setMembers(std::move(cards));
}

void MatchCards_ActP::tearDown() {
    flip_.reset();
    first_.reset();
}

void MatchCards_ActP::flip() {
    if (flip_) flip_->play();
    // The turns start together and end on one tick: the last to end opens the cards.
    const auto& cards = pairs_->members();
    for (size_t i = 0; i < cards.size(); ++i) {
        auto& c = cards[i];
        // The back shows from the start of the turn, not from its middle.
        c->gotoAndStop(1);
        rt::TweenProps to;
        // A scaleX of 1 runs through 0 to -1, so the card narrows to a line and widens again,
        // mirrored.
        to.scaleX = -c->scaleX();
        std::function<void()> opened;
        // Only the last card carries the callback. Without cards the loop does not run, so no
        // handler is added and the hand stays hidden.
        if (i + 1 == cards.size())
            opened = [this] {
                for (auto& card : pairs_->members())
                    if (!taps_.has(*card))
                        taps_.add(card, [this](const kit::Tap& t) { onClick(t.holder); });
                if (auto hand = kit::handExp(handClip())) {
                    hand->setVisible(true);
                    kit::pointHand(*hand, handStart_);
                }
            };
        scope().tweenTo(c, 500, to, rt::Ease::QuadOut, std::move(opened));
    }
}

void MatchCards_ActP::onClick(const rt::MovieClipPtr& card) {
    // Closed at once, so that a card cannot be tapped again as its own partner.
    taps_.disable(*card);
    if (flip_) flip_->play();
    if (!first_) {
        card->gotoAndStop(2);
        first_ = card;
        kit::pointHandAtPartner(stage(), *mainAct(), *card, handClip());
        // The last child index draws the open card above the others.
        mainAct()->setChildIndex(card.get(), mainAct()->numChildren() - 1);
        return;
    }
    checkFound(card);
}

void MatchCards_ActP::checkFound(const rt::MovieClipPtr& second) {
    // The move empties first_ before the pair is judged, so the next tap starts a new pair
    // whatever the outcome.
    auto first = std::move(first_);
    second->gotoAndStop(2);
    if (!first) return;
    // Both cards of a pair share the key, as obj3_1 and obj3_2 do.
    const std::string key = kit::pairKey(second->name());
    if (key != kit::pairKey(first->name())) {
        playWrong();
        // The callback holds both cards by value, which keeps them alive until they are turned
        // back.
        pairs_->wrongPair(first, second, [first, second] {
            first->gotoAndStop(1);
            second->gotoAndStop(1);
        });
        return;
    }
    kit::hideHand(stage());
    right().playRight();
    pairs_->rightPair(*mainAct(), key, [this] { pairs_->enableUnfound(); });
    // The pairs are compared with ActivityNum / 2 as a real number: an odd
    // count of cards is never won.
    if (double(pairs_->pairsFound()) == activityNum() / 2.0)
        runEnding({kit::step::hideButtons(), kit::step::wait(1500), kit::step::gameOver()});
}

ACT_REGISTER_ACTIVITY(MatchCards_ActP);

}  // namespace Activities_files
