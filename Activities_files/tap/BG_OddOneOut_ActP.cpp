/*
 * Plays its rounds on the frames of one board: setGame draws a frame, fades its objects in and
 * gives them tap handlers, and a tap then goes to onClick or onWrongClick. They share the gate
 * open_: setGame raises it, the right tap drops it, and fades, taps and the cross's end look at it
 * before they change what can be tapped. A right tap leads either to the ending or to a timer that
 * calls setGame again.
 */
#include "Activities_files/tap/BG_OddOneOut_ActP.h"

#include "kit/hand.h"

namespace Activities_files {

BG_OddOneOut_ActP::BG_OddOneOut_ActP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Resolution)) {}

void BG_OddOneOut_ActP::setUp() {
    cross_ = kit::clipNamed(*mainAct(), "cross");
    if (!cross_) contentFault("mainAct lacks cross");
    pool_ = kit::FramePool(mainAct()->totalFrames());
    // A round per frame of mainAct, each frame holding its set; a board
    // whose frame shows no set at all holds no rounds.
    const bool sets = !kit::clipsWhere(*mainAct(), kit::nameStarts("set_")).empty();
    goal_ = takeCount(sets ? mainAct()->totalFrames() : 0, "sets (set_<n> on frame n)");
    if (goal_ == 0) return;
    kit::handTouchTransparent(stage());
    setGame();
    star().watchStage();
}

void BG_OddOneOut_ActP::setGame() {
    int frame = pool_.startRound(*mainAct(), runtime().random());
    // The objects of the frame's set, built with the frame.
    taps_.removeAll();
    objects_.clear();
    set_ = kit::clipNamed(*mainAct(), "set_" + std::to_string(frame));
    if (!set_) contentFault("frame " + std::to_string(frame) + " of mainAct lacks set_" + std::to_string(frame));
    for (auto& s : kit::clipsWhere(*mainAct(), kit::nameHas("set")))
        for (auto& obj : kit::clipsWhere(*s)) objects_.push_back(obj);
    // A right tap does not stop a cross that is still playing, so the new round puts it back to
    // its first frame, hidden.
    if (cross_) {
        cross_->setVisible(false);
        cross_->gotoAndStop(1);
    }
    open_ = true;
    for (auto& obj : objects_) {
        double alpha = obj->alpha();
        rt::TweenProps from, to;
        from.alpha = 0;
        to.alpha = alpha;
        // The weak pointer keeps the callback from holding the object alive. If the object is gone
        // or the round is closed when the fade ends, no handler is added.
        std::weak_ptr<rt::MovieClip> weak = obj;
        scope().tweenFromTo(obj, 1000, from, to, rt::Ease::QuadOut, [this, weak] {
            auto o = weak.lock();
            if (!o || !open_) return;
            bool right = rt::containsText(o->name(), "right");
            taps_.add(o, [this, right](const kit::Tap& t) {
                if (right) onClick();
                else onWrongClick(t.holder);
            });
        });
    }
    // The answer trades places with the object the shuffle puts first.
    auto right = set_ ? set_->childAs<rt::MovieClip>("right") : nullptr;
    if (set_ && !right) contentFault(set_->name() + " has no child named right");
    std::vector<rt::MovieClipPtr> order = objects_;
    kit::ShuffleArray(order, runtime().random());
    // Only the two positions are exchanged, and the shuffled list is a copy, so objects_ keeps its
    // order. With the answer at (100, 50) and the first drawn at (300, 80), each takes the other's
    // point; if the answer itself is drawn first, it stays.
    if (right && !order.empty() && order.front() != right) {
        rt::Point a{right->x(), right->y()}, b{order.front()->x(), order.front()->y()};
        right->setPosition(b.x, b.y);
        order.front()->setPosition(a.x, a.y);
    }
    // Pointed after the exchange, so that the hand shows the answer's new place.
    if (right)
        if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::registrationPoint(*right));
    if (auto fin = mainAct()->getChildByName("final")) fin->setVisible(false);
}

void BG_OddOneOut_ActP::onClick() {
    if (!open_ || ending()) return;
    // Dropped before anything else, so a further tap in this round is turned away and a cross
    // ending later cannot open the objects again.
    open_ = false;
    taps_.disableAll();
    for (auto& obj : objects_) obj->setRotation(0);
    kit::hideHand(stage());
    if (auto right = set_ ? set_->getChildByName("right") : nullptr)
        star().burstOn(*right, kit::StarAt::RegistrationPoint);
    right().playRight();
    ++count_;
    pool_.roundWon();
    // With a goal of 3 the first two right taps set the timer and the third runs the ending. An
    // empty pool ends the game too, since no frame is left to draw.
    if (count_ >= goal_ || pool_.empty()) {
        runEnding({
            kit::step::hideButtons(),
            kit::step::call([this] {
                if (auto fin = mainAct()->getChildByName("final")) fin->setVisible(true);
            }),
            kit::step::wait(2000),
            kit::step::gameOver(),
        });
        return;
    }
    scope().setTimeout(1000, [this] { setGame(); });
}

void BG_OddOneOut_ActP::onWrongClick(const rt::MovieClipPtr& obj) {
    if (!open_ || ending()) return;
    playWrong();
    if (!cross_) return;   // without the cross the object stays open
    // The other objects still take taps while the cross plays.
    taps_.disable(*obj);
    rt::Point p = mainAct()->globalToLocal(kit::registrationPoint(*obj));
    cross_->setPosition(p.x, p.y);
    cross_->setVisible(true);
    // A second wrong tap moves the one cross and starts it over. The former hook has to go first,
    // or crossEnded would be hooked twice.
    if (crossHook_) scope().cancel(crossHook_);
    crossHook_ = scope().frameScript(cross_, cross_->totalFrames(), [this] { crossEnded(); });
    cross_->gotoAndPlay(1);
}

void BG_OddOneOut_ActP::crossEnded() {
    scope().cancel(crossHook_);
    crossHook_ = 0;
    cross_->gotoAndStop(1);
    cross_->setVisible(false);
    // Opens every object that wrong taps have closed, not just the last one. After a right tap all
    // stay closed until the next round.
    if (open_) taps_.enableAll();
}

ACT_REGISTER_ACTIVITY(BG_OddOneOut_ActP);

}  // namespace Activities_files
