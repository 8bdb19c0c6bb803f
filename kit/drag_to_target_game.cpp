/*
 * Plays the drag-to-target game on top of Game, which supplies the board, the star, the sounds and
 * the ending. setUp prepares the pieces and passes on how many can be placed; each press then
 * starts a drag whose release goes to plainRelease, directly or through orderedRelease. A hit
 * counts, retires the piece and may start the ending, while a miss sends it back. drag_ holds the
 * piece between press and release, so it is cleared only once the drop is settled.
 */
#include "kit/drag_to_target_game.h"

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
    if (OrderedMode::isFlag(o)) return false;
    // The size test keeps n[1] in range: "7" fails, "a1" passes by its length and "bo12" by its
    // second letter.
    return n.size() == 2 || (n.size() >= 2 && n[1] == 'o');
}

DragToTargetGame::DragToTargetGame(rt::Stage& stage, const std::string& languageCode, DragGameTraits traits)
    : Game(stage, languageCode, traits.game), traits_(std::move(traits)), drag_(scope(), dragOptions(traits_.heldFrame)) {}

void DragToTargetGame::setUp() {
    auto& board = *mainAct();
    // Every piece on frame 1, taking presses; then the targets. A piece
    // counts towards the win only when it has a target to go on.
    int placeable = 0;
    for (auto& piece : clipsWhere(board, traits_.isPiece)) {
        // With pieces o1, o2 and o3 but targets for the first two only, placeable is 2. The third
        // can still be dragged, but each release of it counts as a miss.
        if (targetOf(*piece)) ++placeable;
        piece->gotoAndStop(1);
        setUpPiece(piece);
        presses_.on(piece, [this](const rt::MovieClipPtr& p) { onPress(p); });
    }
    takeCount(placeable, "pieces with a target (o1 and o1" + traits_.targetSuffix + ", ...)");
    setUpTargets();
    // The hand markers take no touches themselves.
    for (const char* m : {"_endPt", "_startPt"})
        if (auto c = board.getChildByName(m)) c->setMouseEnabled(false);
    // The finished picture waits hidden.
    if (auto real = clipNamed(board, "real")) {
        real->gotoAndStop(1);
        real->setVisible(false);
    }
    // The star watcher, and the game's own watchers.
    star().watch(mainAct());
    watchBoard();
    // Read once here, so the mode stays the same for the whole game.
    orderedOn_ = OrderedMode::flagged(board);
}

rt::DisplayPtr DragToTargetGame::targetOf(const rt::MovieClip& piece) const {
    const std::string name = piece.name() + traits_.targetSuffix;
    if (traits_.targetIsClip) return clipNamed(*mainAct(), name);
    return mainAct()->getChildByName(name);
}

void DragToTargetGame::onPress(const rt::MovieClipPtr& piece) {
    if (traits_.hideHandAtPress) hideHand(stage());
    drag_.notePress(piece);
    if (traits_.heldFrame) drag_.holdFrame();
    drag_.startDrag();
    right().read(*piece, traits_.labelMoment);
    drag_.raise();
    drag_.listenRelease([this] {
        if (orderedOn_) orderedRelease();
        else plainRelease();
    });
}

void DragToTargetGame::plainRelease() {
    auto piece = drag_.piece();
    // Comes before the early return, so the drag and its listener end even when the piece or the
    // board is gone.
    drag_.endDrag();
    if (!piece || !mainAct()) return;
    auto target = targetOf(*piece);
    if (target && drag_.dropped(*target)) {
        ordered_.advance();
        onRightDrop(piece, target);
        if (!traits_.hideHandAtPress) hideHand(stage());
        ++correct_;
        star().burstOn(*target, traits_.starAt);
        right().playRight();
        // Keeps a placed piece from being picked up again, so each piece adds at most one to
        // correct_.
        presses_.off(piece.get());
        placeOnTarget(piece, target);
        // The piece was raised to the top at the press; this puts it back at its noted index and
        // must run before clear forgets it.
        drag_.restoreDepth();
        drag_.clear();
        if (double(correct_) == activityNum()) startEnding();
    } else {
        playWrong();
        drag_.sendBack();
        drag_.clear();
    }
}

void DragToTargetGame::orderedRelease() {
    auto piece = drag_.piece();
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
    // The two waits after the final sound add up to 2800 ms before the praise, and the last one
    // brings the game over to 4600 ms.
    runEnding({
        step::call([this, b = mainAct()] {
            auto& board = *b;
            if (traits_.hidePiecesAtEnd) {
                for (int k = 1; k <= int(activityNum()); ++k) {
                    std::string name = "o" + std::to_string(k);
                    if (auto p = board.getChildByName(name)) p->setVisible(false);
                    if (auto t = board.getChildByName(name + traits_.targetSuffix)) t->setVisible(false);
                }
            }
            if (auto other = board.getChildByName("other")) other->setVisible(false);
            if (auto real = clipNamed(board, "real")) {
                real->setVisible(true);
                real->gotoAndPlay(1);
            }
        }),
        step::hideButtons(),
        step::finalSound(),
        step::wait(800),
        step::wait(2000),
        step::praise(),
        step::wait(1800),
        step::gameOver(),
    });
}

void DragToTargetGame::tearDown() {
    // Covers a game closed with a piece still in hand; the release listener captures this and must
    // not outlive the game.
    drag_.endDrag();
    presses_.clear();
}

}  // namespace kit
