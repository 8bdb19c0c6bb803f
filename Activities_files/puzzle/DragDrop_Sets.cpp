#include "Activities_files/puzzle/DragDrop_Sets.h"

#include "kit/rounds.h"

namespace Activities_files {

DragDrop_Sets::DragDrop_Sets(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::plainForm(kit::MetricsForm::Immersive)), presses_(scope()) {}

void DragDrop_Sets::setUp() {
    auto& board = *mainAct();
    auto panel = kit::clipNamed(board, "panel");
    if (!panel) {
        contentFault("mainAct has no tray clip panel");
        return;
    }
    // The release is also taken from the finger leaving the activity clip.
    kit::DragOptions o;
    o.releaseOnLeave = actClip();
    drag_ = std::make_unique<kit::DragCycle>(scope(), o);
    tray_ = std::make_unique<kit::SetTray>(scope(), panel);
    kit::placeTray(*panel, metrics());
    tray_->setUp();
    if (auto cs = kit::clipNamed(board, "CountStar")) cs->gotoAndStop(1);
    for (auto& t : kit::clipsWhere(board, kit::nameHas("target"))) t->gotoAndStop(1);

    // The hand runs from o1 of set1 to o1target.
    auto set1 = kit::clipNamed(*panel, "set1");
    auto o1 = set1 ? set1->getChildByName("o1") : nullptr;
    auto target = board.getChildByName("o1target");
    rt::Point s{}, e{};
    if (o1 && target) {
        rt::Point p = board.globalToLocal(kit::registrationPoint(*o1));
        if (auto m = board.getChildByName("_startPt")) m->setPosition(p.x, p.y);
        s = board.localToGlobal(p);
        e = kit::registrationPoint(*target);
    } else {
        contentFault("the tray has no set1 with o1, or mainAct no o1target");
    }
    makeNextSetReady();
    // The hand shows the drag over the very piece it asks for: it takes no
    // touches, or it would take the press on that piece and, standing above
    // the activity clip, end as a miss every drag that crosses it.
    kit::handTouchTransparent(stage(), handClip());
    if (o1 && target) handLoop().startQuint(s, e);
    rt::Event stop("stopHandTween");
    stage().dispatchEvent(stop);
}

void DragDrop_Sets::makeNextSetReady() {
    auto pieces = tray_->showNext(200);
    // An empty list has two meanings, told apart by the set number. With three sets, an empty list
    // at current() 2 is a content fault, and at 4 it means the game is won.
    if (pieces.empty() && tray_->current() <= tray_->sets()) {
        contentFault("the tray has no set" + std::to_string(tray_->current()) + " with pieces");
        return;
    }
    if (pieces.empty()) {
        runEnding({kit::step::hideButtons(), kit::step::praise(), kit::step::wait(1300), kit::step::gameOver()});
        return;
    }
    left_ = int(pieces.size());
    for (auto& p : pieces) presses_.on(p, [this](const rt::MovieClipPtr& piece) { onPress(piece); });
}

// The pairing is by name alone: piece "o2" belongs to "o2target". The result is null when the
// board has no such clip.
rt::MovieClipPtr DragDrop_Sets::targetOf(const rt::MovieClip& piece) const {
    return kit::clipNamed(*mainAct(), piece.name() + "target");
}

void DragDrop_Sets::onPress(const rt::MovieClipPtr& piece) {
    // One piece is dragged at a time; a second press is ignored while the first is held.
    if (drag_->piece()) return;
    auto target = targetOf(*piece);
    // A press during the zoom-in finishes it: the piece has its tray size to go back to.
    tray_->finishZoom(piece);
    piece->gotoAndStop(2);
    // The piece takes no new press while it is out of the tray. A miss hooks it again in
    // onRelease, and a hit leaves it unhooked.
    presses_.off(piece.get());
    drag_->listenRelease([this] { onRelease(); });
    // The piece takes the scale of its target so that the two match on the board, or keeps its own
    // scale if there is no target.
    tray_->liftOut(piece, *mainAct(), target ? target->scaleX() : piece->scaleX(),
                   target ? target->scaleY() : piece->scaleY());
    drag_->notePress(piece);
    drag_->startDrag();
}

void DragDrop_Sets::onRelease() {
    // The piece is read before clear, which ends the drag's hold on it and lets onPress accept the
    // next one.
    auto piece = drag_->piece();
    drag_->endDrag();
    drag_->clear();
    if (!piece) return;
    auto target = targetOf(*piece);
    // Overlapping bounds are enough; the piece need not be centred. A piece without a target is
    // always treated as a miss.
    if (target && kit::boundsOverlap(*piece, *target)) {
        right().playRight();
        // The tutorial hand stays through misses and goes at the first right drop.
        if (stage().getChildByName(kit::kHandTutorial)) {
            handLoop().stop();
            kit::hideHand(stage());
        }
        piece->setVisible(false);
        target->nextFrame();
        if (auto cs = kit::clipNamed(*mainAct(), "CountStar")) cs->nextFrame();
        kit::applyHideLabel(*target, *mainAct());
        if (--left_ == 0) makeNextSetReady();
        return;
    }
    tray_->putBack(piece);
    playWrong();
    piece->gotoAndStop(1);
    presses_.on(piece, [this](const rt::MovieClipPtr& p) { onPress(p); });
}

void DragDrop_Sets::tearDown() {
    // drag_ is still null if setUp returned early for want of the panel.
    if (drag_) drag_->endDrag();
    presses_.clear();
}

ACT_REGISTER_ACTIVITY(DragDrop_Sets);

}  // namespace Activities_files
