/*
 * Gathers the board's pieces, shuffles their places and swaps each one for its filled slot when it
 * is dropped right. setUpPiece must have collected the pieces before setUpTargets shuffles them,
 * and the markers must be in place before watchBoard starts the hand from them.
 */
#include "kit/shuffled_slots_game.h"

#include "kit/shuffle.h"
#include "platform/loop/runtime.h"

namespace kit {

DragGameTraits ShuffledSlotsGame::slotTraits() {
    DragGameTraits t;
    t.game.praise = false;
    t.targetSuffix = "Target";
    t.targetIsClip = true;
    t.heldFrame = false;
    t.labelMoment = LabelMoment::CurrentFrame;
    t.hidePiecesAtEnd = false;
    t.starAt = StarAt::RegistrationPoint;
    return t;
}

ShuffledSlotsGame::ShuffledSlotsGame(rt::Stage& stage, const std::string& languageCode, DragGameTraits traits)
    : DragToTargetGame(stage, languageCode, std::move(traits)) {}

void ShuffledSlotsGame::setUpPiece(const rt::MovieClipPtr& piece) { pieces_.push_back(piece); }

void ShuffledSlotsGame::setUpTargets() {
    auto& b = *board();
    for (auto& slot : clipsWhere(b, nameHas("Target"))) slot->gotoAndStop(2);

    // shufflePos wants a list of display objects, so a copy is shuffled and its new order written
    // back to pieces_. If A, B, C becomes C, A, B, then C stands at A's old place and the hand
    // starts from C.
    std::vector<rt::DisplayPtr> list(pieces_.begin(), pieces_.end());
    shufflePos(list, runtime().random());
    for (size_t k = 0; k < list.size(); ++k) pieces_[k] = std::static_pointer_cast<rt::MovieClip>(list[k]);
    if (pieces_.empty()) return;   // the count has said that the board holds none
    const auto& first = pieces_.front();
    auto start = b.getChildByName("_startPt"), end = b.getChildByName("_endPt");
    auto slot = b.getChildByName(first->name() + "Target");
    if (!slot) contentFault("mainAct lacks " + first->name() + "Target");
    if (start) placing(*start, first->x(), first->y());
    if (end && slot) placing(*end, slot->x(), slot->y());
}

void ShuffledSlotsGame::watchBoard() { handLoop().startFromMarkers(*board()); }

void ShuffledSlotsGame::onRightDrop(const rt::MovieClipPtr& /*piece*/, const rt::DisplayPtr& /*target*/) {}

void ShuffledSlotsGame::placeOnTarget(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) {
    piece->setVisible(false);
    // The cast is unchecked, so a target must be a movie clip.
    std::static_pointer_cast<rt::MovieClip>(target)->gotoAndStop(1);
}

void ShuffledSlotsGame::tearDown() {
    DragToTargetGame::tearDown();
    pieces_.clear();
}

}  // namespace kit
