#include "Activities_files/drag/Ascending_Descending_Act.h"

#include "kit/names.h"

namespace Activities_files {

namespace {
// Slots are movie clips named piece + "target"; the hand hides at every
// press; the piece keeps the frame it shows, and its label is read there.
// Placed pieces are already hidden and filled slots stay shown at the ending.
kit::DragGameTraits traits() {
    kit::DragGameTraits t;
    t.isPiece = Ascending_Descending_Act::isPiece;
    t.targetSuffix = "target";
    t.targetIsClip = true;
    t.hideHandAtPress = true;
    t.heldFrame = false;
    t.labelMoment = kit::LabelMoment::CurrentFrame;
    t.hidePiecesAtEnd = false;
    return t;
}
}  // namespace

Ascending_Descending_Act::Ascending_Descending_Act(rt::Stage& stage, const std::string& languageCode)
    : DragToTargetGame(stage, languageCode, traits()) {}

bool Ascending_Descending_Act::isPiece(const rt::DisplayObject& o) {
    const std::string& n = o.name();
    return !n.empty() && n[0] == 'o' && !rt::containsText(n, "target") && n != "other";
}

// Every piece plays from frame 1.
void Ascending_Descending_Act::setUpPiece(const rt::MovieClipPtr& piece) {
    piece->play();
    animated_.push_back(piece);
}

// Every slot waits hidden on frame 1.
void Ascending_Descending_Act::setUpTargets() {
    for (auto& target : kit::clipsWhere(*board(), kit::nameHas("target"))) {
        target->gotoAndStop(1);
        target->setVisible(false);
        animated_.push_back(target);
    }
}

// The watcher that rests pieces and slots.
void Ascending_Descending_Act::watchBoard() {
    scope().onEnterFrame(board(), [this] { restAnimations(); });
}

void Ascending_Descending_Act::restAnimations() {
    for (auto& w : animated_) {
        auto c = w.lock();
        if (c && c->currentFrame() == c->totalFrames() - 1) c->stop();
    }
}

// The piece vanishes; its slot shows and plays.
void Ascending_Descending_Act::onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) {
    piece->setVisible(false);
    auto slot = std::static_pointer_cast<rt::MovieClip>(target);
    slot->setVisible(true);
    slot->play();
}

void Ascending_Descending_Act::tearDown() {
    DragToTargetGame::tearDown();
    animated_.clear();
}

ACT_REGISTER_ACTIVITY(Ascending_Descending_Act);

}  // namespace Activities_files
