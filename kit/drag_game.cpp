/*
 * Runs a board game in which pieces are dragged onto targets found by name. loadGame prepares
 * sounds, pieces, targets and watchers; after that a press goes to onPress, which starts the drag
 * and registers the release. The release is settled by plainRelease, or checked for its turn first
 * by orderedRelease. Right drops raise correct_ until it equals pieceCount_, which starts the
 * timed ending. Listeners and timeouts go through scope_, so removeAllStuff and the destructor can
 * end them together.
 */
#include "kit/drag_game.h"

#include "kit/hand.h"
#include "kit/names.h"

namespace kit {

namespace {
// Whole-unit press point, depth kept, held frame as the game says.
DragOptions dragOptions(bool heldFrame) {
    DragOptions o;
    o.wholeUnits = true;
    o.keepDepth = true;
    o.heldFrame = heldFrame;
    return o;
}
}  // namespace

bool isPlainPiece(const rt::DisplayObject& o) {
    const std::string& n = o.name();
    // "logo" has "o" as its second letter and would pass the test below, so the flag must be ruled
    // out first.
    if (OrderedMode::isFlag(o)) return false;
    return n.size() == 2 || (n.size() >= 2 && n[1] == 'o');
}

DragToTargetGame::DragToTargetGame(rt::Stage& stage, const std::string& languageCode, DragGameTraits traits)
    : stage_(stage),
      lang_(languageCode),
      traits_(std::move(traits)),
      metrics_(displaySettings(stage, MetricsForm::Resolution)),
      scope_(stage),
      praise_(stage.runtime(), languageCode, true),
      right_(stage.runtime().sound(), true, LabelEffect::Replacing),
      drag_(scope_, dragOptions(traits_.heldFrame)),
      pending_(scope_) {}

// The handlers registered in the scope capture this, so they are released before the members they
// use are destroyed.
DragToTargetGame::~DragToTargetGame() { scope_.releaseAll(); }

void DragToTargetGame::loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip,
                                const rt::MovieClipPtr& /*handClip*/, double activityNum,
                                const act::SoundList& sounds) {
    act_ = actClip;
    pieceCount_ = activityNum;
    mainAct_ = actClip ? clipNamed(*actClip, "mainAct") : nullptr;
    star_ = std::make_unique<StarBurst>(scope_, starClip, StarEnd::Watcher);

    // 1. The three sounds, read now: the list is emptied when this call returns.
    auto& snd = stage_.runtime().sound();
    // With fewer than three sounds none of them is taken; wrong_ and final_ are tested for null
    // before they are played.
    if (sounds && sounds->size() >= 3) {
        right_.setRightSound((*sounds)[0]);
        wrong_ = snd.load((*sounds)[1]);
        final_ = snd.load((*sounds)[2]);
    }
    if (!mainAct_) return;

    // 2. Every piece on frame 1, taking presses; then the targets.
    for (auto& piece : clipsWhere(*mainAct_, traits_.isPiece)) {
        piece->gotoAndStop(1);
        setUpPiece(piece);
        // Held weakly, so the listener registered on a piece does not itself keep that piece
        // alive.
        std::weak_ptr<rt::MovieClip> weak = piece;
        // The handle is kept under the piece's address, so that plainRelease can cancel the
        // listener of this one piece.
        pressHandlers_[piece.get()] = scope_.listen(piece, rt::ev::MOUSE_DOWN, [this, weak](rt::Event&) {
            if (auto p = weak.lock()) onPress(p);
        });
    }
    setUpTargets();
    // 3. The hand markers take no touches themselves.
    for (const char* m : {"_endPt", "_startPt"})
        if (auto c = mainAct_->getChildByName(m)) c->setMouseEnabled(false);
    // 4. The finished picture waits hidden.
    if (auto real = clipNamed(*mainAct_, "real")) {
        real->gotoAndStop(1);
        real->setVisible(false);
    }
    // 5. The star watcher, and the game's own watchers.
    star_->watch(mainAct_);
    watchBoard();
    orderedOn_ = OrderedMode::flagged(*mainAct_);
}

rt::DisplayPtr DragToTargetGame::targetOf(const rt::MovieClip& piece) const {
    const std::string name = piece.name() + traits_.targetSuffix;
    if (traits_.targetIsClip) return clipNamed(*mainAct_, name);
    return mainAct_->getChildByName(name);
}

void DragToTargetGame::onPress(const rt::MovieClipPtr& piece) {
    if (traits_.hideHandAtPress) hideHand(stage_);
    // Must come before raise: the child index is noted here, and raising the piece changes it.
    drag_.notePress(piece);
    if (traits_.heldFrame) drag_.holdFrame();
    drag_.startDrag();
    right_.read(*piece, traits_.labelMoment);
    drag_.raise();
    drag_.listenRelease([this] {
        if (orderedOn_) orderedRelease();
        else plainRelease();
    });
}

void DragToTargetGame::plainRelease() {
    auto piece = drag_.piece();
    drag_.endDrag();
    if (!piece || !mainAct_) return;
    auto target = targetOf(*piece);
    if (target && drag_.dropped(*target)) {
        // Counts in plain mode too, where nothing reads it; only orderedRelease compares it with a
        // name.
        ordered_.advance();
        onRightDrop(piece, target);
        if (!traits_.hideHandAtPress) hideHand(stage_);
        ++correct_;
        star_->burst(targetCentre(*target));
        right_.playRight();
        // A placed piece stops taking presses, so it cannot be dropped again and counted twice.
        if (auto it = pressHandlers_.find(piece.get()); it != pressHandlers_.end()) {
            scope_.cancel(it->second);
            pressHandlers_.erase(it);
        }
        placeOnTarget(piece, target);
        // Needs the piece that drag_ still holds, so clear comes after it.
        drag_.restoreDepth();
        drag_.clear();
        // Equality starts the ending once: with a count of 4, the fourth right drop does it.
        if (double(correct_) == pieceCount_) startEnding();
    } else {
        if (wrong_) wrong_->play();
        drag_.sendBack();
        drag_.clear();
    }
}

void DragToTargetGame::orderedRelease() {
    auto piece = drag_.piece();
    // With the count at 1, "o1" goes on to the drop test and "o2" does not. A piece in turn that
    // misses its target leaves the count as it was, so it can be tried again.
    if (piece && ordered_.accepts(piece->name())) {
        plainRelease();
        return;
    }
    // Out of turn: back to where it was picked up, silently, on the frame it is held on and on top.
    drag_.endDrag();
    drag_.backToPressPoint();
    drag_.clear();
}

void DragToTargetGame::startEnding() {
    if (traits_.hidePiecesAtEnd) {
        for (int k = 1; k <= int(pieceCount_); ++k) {
            std::string name = "o" + std::to_string(k);
            if (auto p = mainAct_->getChildByName(name)) p->setVisible(false);
            if (auto t = mainAct_->getChildByName(name + traits_.targetSuffix)) t->setVisible(false);
        }
    }
    if (auto other = mainAct_->getChildByName("other")) other->setVisible(false);
    if (auto real = clipNamed(*mainAct_, "real")) {
        real->setVisible(true);
        real->gotoAndPlay(1);
    }
    hideEndButtons(stage_);
    if (final_) final_->play();
    // Counted from the final sound, the praise comes at 2800 ms and the game over at 4600 ms. Each
    // step is set only when the one before it fires, so one cancel of pending_ stops the rest of
    // the chain.
    pending_.set(800, [this] {
        pending_.set(2000, [this] {
            praise_.play();
            pending_.set(1800, [this] { ftnGameOver(stage_); });
        });
    });
}

void DragToTargetGame::removeAllStuff() {
    drag_.endDrag();
    pending_.cancel();
    // Ends the listeners and timeouts before the sounds they play are dropped; the handles in
    // pressHandlers_ are of no use afterwards.
    scope_.releaseAll();
    pressHandlers_.clear();
    right_.drop();
    wrong_.reset();
    final_.reset();
    praise_.drop();
}

}  // namespace kit
