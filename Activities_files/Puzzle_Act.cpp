/*
 * Runs a drag game in which a piece belongs on the clip named after it plus "target". loadGame
 * must come first: it finds the board, loads the sounds and hangs onPress on the pieces. A press
 * starts the drag and registers the release, which goes to plainRelease, by way of orderedRelease
 * when the board is flagged. correct_ counts right drops until it equals pieceCount_, and
 * startEnding then runs a chain of timers.
 */
#include "Activities_files/Puzzle_Act.h"

#include "host/kit_hand.h"
#include "host/kit_names.h"

namespace Activities_files {

namespace {
// Whole-unit press point, depth kept, held frame.
kit::DragOptions dragOptions() {
    kit::DragOptions o;
    o.wholeUnits = true;
    o.keepDepth = true;
    o.heldFrame = true;
    return o;
}
}  // namespace

Puzzle_Act::Puzzle_Act(rt::Stage& stage, const std::string& languageCode)
    : stage_(stage),
      lang_(languageCode),
      metrics_(kit::displaySettings(stage, kit::MetricsForm::Resolution)),
      scope_(stage),
      praise_(stage.runtime(), languageCode, true),
      right_(stage.runtime().sound(), true, kit::LabelEffect::Replacing),
      drag_(scope_, dragOptions()),
      pending_(scope_) {}

// The listeners capture this, so they are released before the members go.
Puzzle_Act::~Puzzle_Act() { scope_.releaseAll(); }

// The flag is ruled out first because a name like "logo" has "o" as its second character and would
// pass. "o1" passes by its length; "o1target" fails, being eight characters long with "1" in
// second place.
bool Puzzle_Act::isPiece(const rt::DisplayObject& o) {
    const std::string& n = o.name();
    if (kit::OrderedMode::isFlag(o)) return false;
    return n.size() == 2 || (n.size() >= 2 && n[1] == 'o');
}

void Puzzle_Act::loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip,
                          const rt::MovieClipPtr& /*handClip*/, double activityNum, const act::SoundList& sounds) {
    act_ = actClip;
    pieceCount_ = activityNum;
    mainAct_ = actClip ? kit::clipNamed(*actClip, "mainAct") : nullptr;
    star_ = std::make_unique<kit::StarBurst>(scope_, starClip, kit::StarEnd::Watcher);

    // The three sounds, read now: the list is emptied when this call returns.
    auto& snd = stage_.runtime().sound();
    // With fewer than three sounds none is set, which is why wrong_ and final_ are tested before
    // they play.
    if (sounds && sounds->size() >= 3) {
        right_.setRightSound((*sounds)[0]);
        wrong_ = snd.load((*sounds)[1]);
        final_ = snd.load((*sounds)[2]);
    }
    if (!mainAct_) return;

    // Every piece at rest, taking presses; every target on its empty look.
    for (auto& piece : kit::clipsWhere(*mainAct_, isPiece)) {
        piece->gotoAndStop(1);
        // The handler holds the piece weakly and so does not keep it alive.
        std::weak_ptr<rt::MovieClip> weak = piece;
        pressHandlers_[piece.get()] = scope_.listen(piece, rt::ev::MOUSE_DOWN, [this, weak](rt::Event&) {
            if (auto p = weak.lock()) onPress(p);
        });
    }
    for (auto& target : kit::clipsWhere(*mainAct_, kit::nameHas("target")))
        if (!isPiece(*target)) target->gotoAndStop(1);
    for (const char* m : {"_endPt", "_startPt"})
        if (auto c = mainAct_->getChildByName(m)) c->setMouseEnabled(false);
    if (auto real = kit::clipNamed(*mainAct_, "real")) {
        real->gotoAndStop(1);
        real->setVisible(false);
    }
    star_->watch(mainAct_);
    orderedOn_ = kit::OrderedMode::flagged(*mainAct_);
}

void Puzzle_Act::onPress(const rt::MovieClipPtr& piece) {
    kit::hideHand(stage_);
    drag_.notePress(piece);
    drag_.holdFrame();
    drag_.startDrag();
    // The label is looked up for the held frame, so this follows holdFrame().
    right_.read(*piece, kit::LabelMoment::HeldFrame);
    drag_.raise();
    drag_.listenRelease([this] {
        if (orderedOn_) orderedRelease();
        else plainRelease();
    });
}

// Judges the drop. clear() comes last on both branches, after the steps that still concern the
// pressed piece.
void Puzzle_Act::plainRelease() {
    auto piece = drag_.piece();
    drag_.endDrag();
    if (!piece || !mainAct_) return;
    auto target = kit::clipNamed(*mainAct_, piece->name() + "target");
    if (target && drag_.dropped(*target)) {
        ordered_.advance();
        target->nextFrame();
        ++correct_;
        star_->burst(kit::targetCentre(*target));
        right_.playRight();
        // A placed piece loses its press handler, so it can't be dragged and counted a second
        // time.
        if (auto it = pressHandlers_.find(piece.get()); it != pressHandlers_.end()) {
            scope_.cancel(it->second);
            pressHandlers_.erase(it);
        }
        piece->setVisible(false);
        drag_.restoreDepth();
        drag_.clear();
        // With activityNum 4, the fourth right drop makes 4.0 == 4 and starts the ending.
        if (double(correct_) == pieceCount_) startEnding();
    } else {
        if (wrong_) wrong_->play();
        drag_.sendBack();
        drag_.clear();
    }
}

// A piece whose turn it is goes through plainRelease, which ends the drag itself. Any other piece
// returns to its press point without the wrong sound, even when it lies on its target.
void Puzzle_Act::orderedRelease() {
    auto piece = drag_.piece();
    if (piece && ordered_.accepts(piece->name())) {
        plainRelease();
        return;
    }
    drag_.endDrag();
    drag_.backToPressPoint();
    drag_.clear();
}

void Puzzle_Act::startEnding() {
    // For a count of 3 this hides o1 to o3 and o1target to o3target; absent names are skipped.
    for (int k = 1; k <= int(pieceCount_); ++k) {
        std::string name = "o" + std::to_string(k);
        if (auto p = mainAct_->getChildByName(name)) p->setVisible(false);
        if (auto t = mainAct_->getChildByName(name + "target")) t->setVisible(false);
    }
    if (auto other = mainAct_->getChildByName("other")) other->setVisible(false);
    if (auto real = kit::clipNamed(*mainAct_, "real")) {
        real->setVisible(true);
        real->gotoAndPlay(1);
    }
    kit::hideEndButtons(stage_);
    if (final_) final_->play();
    // The praise word comes at 800 + 2000 = 2800 ms and the win at 4600 ms. Each timer is set from
    // inside the one before it, so a single cancel() in removeAllStuff breaks the chain.
    pending_.set(800, [this] {
        pending_.set(2000, [this] {
            praise_.play();
            pending_.set(1800, [this] { kit::ftnGameOver(stage_); });
        });
    });
}

// Cancelling the pending step keeps a half-run ending from reporting a win after removal. The
// stored press handles mean nothing once the scope is released, so the map is emptied too.
void Puzzle_Act::removeAllStuff() {
    drag_.endDrag();
    pending_.cancel();
    scope_.releaseAll();
    pressHandlers_.clear();
    right_.drop();
    wrong_.reset();
    final_.reset();
    praise_.drop();
}

ACT_REGISTER_ACTIVITY(Puzzle_Act);

}  // namespace Activities_files
