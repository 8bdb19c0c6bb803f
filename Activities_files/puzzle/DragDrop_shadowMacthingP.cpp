/*
 * Runs shadow matching round by round: a round lays out one board frame, draws one shadow from it
 * and waits for the option with the matching name to be dropped there. startRound fills options_,
 * shadows_, shadow_ and k_; when the options have popped up it attaches the press handlers that
 * lead to onPress. The drag cycle then calls onRelease, which judges the drop by position and
 * name, and rightDrop closes the round and books the next startRound. When no frame is left,
 * startRound runs the ending instead.
 */
#include "Activities_files/puzzle/DragDrop_shadowMacthingP.h"

#include <cctype>

#include "kit/shuffle.h"

namespace Activities_files {

DragDrop_shadowMacthingP::DragDrop_shadowMacthingP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive, kit::StarEnd::Hook)), drag_(scope(), {.pickUpSound = true, .test = kit::DropTest::RegistrationPoint}), presses_(scope()) {}

void DragDrop_shadowMacthingP::setUp() {
    // The star is sized once, at rest: a burst may start while the last one
    // still runs, on a frame of other bounds.
    if (auto anim = star().tapAnim()) {
        anim->gotoAndStop(1);
        kit::scalingheight(*anim, 0.1, metrics());
    }
    if (handClip()) handClip()->setVisible(true);
    rounds_ = kit::FrameRounds(mainAct()->totalFrames());
    if (auto cs = kit::clipNamed(*mainAct(), "CountStar")) cs->gotoAndStop(1);
    startRound();
    // startRound moves the hand markers onto the round's clips, so the loop starts after it.
    handLoop().startFromMarkers(*mainAct());
}

void DragDrop_shadowMacthingP::startRound() {
    handLoop().stop();
    auto& board = *mainAct();
    if (!rounds_.next(board, runtime().random())) {
        presses_.clear();
        runEnding({kit::step::hideButtons(), kit::step::finalSound(), kit::step::wait(1300),
                   kit::step::gameOver()});
        return;
    }
    // The round: every "set" clip's shadows (names holding "target") and options.
    options_.clear();
    shadows_.clear();
    rt::MovieClipPtr set;
    for (auto& s : kit::clipsWhere(board, kit::nameHas("set"))) {
        if (!set) set = s;
        for (auto& c : kit::clipsWhere(*s, [](const rt::DisplayObject&) { return true; })) {
            if (rt::containsText(c->name(), "target")) {
                // Shadows start on frame 1; rightDrop moves the matched one to frame 2.
                c->gotoAndStop(1);
                shadows_.push_back(c);
            } else {
                options_.push_back(c);
            }
        }
    }
    if (shadows_.empty() || options_.empty()) {
        contentFault("frame " + std::to_string(rounds_.frame()) + " of mainAct has no set_ clip with options and shadows");
        return;
    }
    kit::ShuffleArray(shadows_, runtime().random());
    shadow_ = shadows_.front();
    shadow_->setVisible(true);
    kit::growIn(scope(), shadow_, 300);
    const std::string& sn = shadow_->name();
    // The second character of the name as a number: o3target gives 3. A name with no digit there
    // gives 0.
    k_ = sn.size() >= 2 && std::isdigit(static_cast<unsigned char>(sn[1])) ? sn[1] - '0' : 0;

    // o1 trades places with the option now first, so it stands somewhere new every round.
    kit::ShuffleArray(options_, runtime().random());
    for (auto& o : options_)
        if (rt::containsText(o->name(), "o1")) {
            auto& first = options_.front();
            // The coordinates of o1 are saved before it moves. If o1 is already first, the swap
            // leaves it where it is.
            double x = o->x(), y = o->y();
            o->setPosition(first->x(), first->y());
            first->setPosition(x, y);
            break;
        }
    // The hand markers on o1 and its shadow.
    for (auto& s : kit::clipsWhere(board, kit::nameHas("set"))) {
        auto o1 = s->getChildByName("o1"), t1 = s->getChildByName("o1target");
        if (!o1 || !t1) continue;
        if (auto m = board.getChildByName("_startPt")) {
            rt::Point p = board.globalToLocal(kit::registrationPoint(*o1));
            m->setPosition(p.x, p.y);
        }
        if (auto m = board.getChildByName("_endPt")) {
            rt::Point p = board.globalToLocal(kit::registrationPoint(*t1));
            m->setPosition(p.x, p.y);
        }
        break;
    }
    // The options pop up; only then do they show their picture and take presses.
    const int frame = k_ * int(options_.size());
    // The callback holds its own copy of the list, so it works on the clips animated here even if
    // options_ is refilled.
    kit::growAll(scope(), options_, 300, [this, frame, options = options_] {
        for (auto& o : options) {
            o->gotoAndStop(frame);
            presses_.on(o, [this](const rt::MovieClipPtr& p) { onPress(p); });
        }
    });
}

void DragDrop_shadowMacthingP::onPress(const rt::MovieClipPtr& option) {
    if (drag_.piece()) return;
    if (handClip()) handClip()->setVisible(false);
    handLoop().stop();
    drag_.press(option, [this] { onRelease(); });
}

void DragDrop_shadowMacthingP::onRelease() {
    auto option = drag_.piece();
    drag_.endDrag();
    if (!option || !shadow_) return;
    const rt::Point p = kit::registrationPoint(*shadow_);
    // Tested while the option still lies where it was dropped; backToPressPoint then moves it,
    // right or wrong.
    const bool onShadow = drag_.dropped(*shadow_);
    // The first two characters of the shadow's name must be the option's whole name: o3target
    // takes o3. A drop beside the shadow goes back without the wrong sound.
    const bool isRight = onShadow && option->name() == shadow_->name().substr(0, 2);
    drag_.backToPressPoint();
    drag_.clear();
    if (isRight) rightDrop(option, p);
    else if (onShadow) playWrong();
}

void DragDrop_shadowMacthingP::rightDrop(const rt::MovieClipPtr& option, rt::Point p) {
    right().playRight();
    kit::hideHand(stage());
    option->setVisible(false);
    shadow_->gotoAndStop(2);
    star().burst(p);
    if (auto cs = kit::clipNamed(*mainAct(), "CountStar")) cs->nextFrame();
    kit::applyHideLabel(*shadow_, *mainAct());
    // Nothing can be picked up during the 1300 ms until startRound, which adds handlers again once
    // the next options have popped up.
    presses_.clear();
    rounds_.won();
    scope().setTimeout(1300, [this] { startRound(); });
}

void DragDrop_shadowMacthingP::tearDown() {
    drag_.endDrag();
    presses_.clear();
}

ACT_REGISTER_ACTIVITY(DragDrop_shadowMacthingP);

}  // namespace Activities_files
