/*
 * Draws pieces out of an assembled picture and checks each drop against the cell of the same
 * number. setUp fills pieces_ with all pieces and drawn_ with those to be placed; only the drawn
 * ones get a press handler. onPress starts the drag, onRelease judges it and counts placed_, and
 * when that equals the size of drawn_, end swaps in the finished picture. The first press also
 * starts characterFrame, which runs on every frame beside the dragging until end cancels it.
 */
#include "Activities_files/puzzle/jigsawP.h"

#include <cmath>

#include "kit/grid_tray.h"

namespace Activities_files {

namespace {
struct CharacterSound {
    const char* label;
    const char* path;
};
constexpr CharacterSound kCharacterSounds[] = {
    {"cow", "sounds trundo games/CowMooing2.mp3"},       {"octopus", "sounds trundo games/LaughGirl1.mp3"},
    {"rabbit", "sounds trundo games/LaughBoy5.mp3"},      {"elephant", "sounds trundo games/LaughGirl8.mp3"},
    {"hippopotamus", "sounds trundo games/LaughBoy11.mp3"}, {"owl", "sounds trundo games/Owl4.mp3"},
    {"lion", "sounds trundo games/LionRoar6.mp3"},        {"deer", "sounds trundo games/LaughBaby9.mp3"},
    {"engine", "sounds trundo games/TrainHorn3.mp3"},     {"sheep", "sounds trundo games/SheepBleat1.mp3"},
};
}  // namespace

std::string jigsawP::characterSound(const std::string& label) {
    for (auto& c : kCharacterSounds)
        if (label == c.label) return c.path;
    return "";
}

jigsawP::jigsawP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive)), drag_(scope(), {.pickUpSound = true}), presses_(scope()) {}

void jigsawP::setUp() {
    auto& board = *mainAct();
    for (auto& p : kit::clipsWhere(board, kit::nameHas("piece"))) {
        p->setVisible(true);
        p->gotoAndStop(1);
        pieces_.push_back(p);
    }
    for (int k = 1; k <= 9; ++k)
        if (auto c = kit::clipNamed(board, "tar" + std::to_string(k))) {
            // Frame 2 is a cell's look until its own piece lands; onRelease then sets frame 1.
            c->gotoAndStop(2);
            cells_.push_back(c);
        }
    if (auto real = board.getChildByName("real")) real->setVisible(false);

    // The pieces taken out: 1 to 9, and no more than the board has.
    const int n = takeCount(std::min<int>(9, int(pieces_.size())), "pieces (piece<k> clips)");
    // Each number drawn is an index into pieces_, without repeats, so placed_ can reach the size
    // of drawn_.
    for (int r : kit::drawDistinct(int(pieces_.size()), n, runtime().random())) drawn_.push_back(pieces_[size_t(r)]);
    auto tar3 = board.getChildByName("tar3"), tar1 = board.getChildByName("tar1");
    if (drawn_.empty() || !tar3 || !tar1) {
        contentFault("mainAct lacks its pieces or the cells tar1 and tar3");
        return;
    }
    kit::layTrayColumns(drawn_, *tar3, *tar1);
    for (auto& p : drawn_) presses_.on(p, [this](const rt::MovieClipPtr& piece) { onPress(piece); });

    // The hand from the first drawn piece to its cell.
    auto first = drawn_.front();
    auto cell = cellOf(*first);
    if (auto s = board.getChildByName("_startPt")) s->setPosition(first->x(), first->y());
    if (auto e = board.getChildByName("_endPt"); e && cell) e->setPosition(cell->x(), cell->y());
    handLoop().startFromMarkers(board);
}

rt::MovieClipPtr jigsawP::cellOf(const rt::MovieClip& piece) const {
    const std::string& n = piece.name();
    // Cuts off the five letters of "piece": piece7 gives tar7. A name with nothing after them has
    // no cell, and onRelease takes its drop as wrong.
    return n.size() > 5 ? kit::clipNamed(*mainAct(), "tar" + n.substr(5)) : nullptr;
}

void jigsawP::onPress(const rt::MovieClipPtr& piece) {
    // A second press can't take over a running drag, and nothing can be picked up once the ending
    // runs.
    if (drag_.piece() || ending()) return;
    kit::hideHand(stage());
    drag_.press(piece, [this] { onRelease(); });
    if (!charHook_) charHook_ = scope().onStageEnterFrame([this] { characterFrame(); });
}

void jigsawP::onRelease() {
    auto piece = drag_.piece();
    drag_.endDrag();
    if (!piece) return;
    auto cell = cellOf(*piece);
    // Judged before the piece goes back to its press point, since the test depends on where it was
    // let go. The local name hides the inherited right(), hence this->right() below.
    const bool right = cell && drag_.dropped(*cell);
    drag_.backToPressPoint();
    drag_.clear();
    if (!right) {
        // The press handler stays, so the piece can be tried again.
        playWrong();
        return;
    }
    piece->setVisible(false);
    this->right().playRight();
    cell->gotoAndStop(1);
    presses_.off(piece.get());
    if (++placed_ == int(drawn_.size())) end();
}

// On a labelled frame of `mainChar`, while the board stands on its frame 2,
// the character's sound starts again (on one channel). The character is a
// timeline child of that frame: it is looked up again only once the board
// has let it go.
void jigsawP::characterFrame() {
    auto board = mainAct();
    if (!board || board->currentFrame() != 2) return;
    auto ch = character_.lock();
    if (!ch || ch->parent() != board.get()) {
        ch = kit::clipNamed(*board, "mainChar");
        character_ = ch;
    }
    if (!ch) return;
    const std::string path = characterSound(ch->currentFrameLabel());
    if (path.empty()) return;
    // The first use of a path makes an empty entry, which is then filled; later frames reuse the
    // loaded sound.
    auto& snd = charSounds_[path];
    if (!snd) snd = sound().load(path);
    charSound_.restart(snd);
}

void jigsawP::end() {
    if (charHook_) scope().cancel(charHook_);
    auto& board = *mainAct();
    if (auto real = board.getChildByName("real")) real->setVisible(true);
    if (auto outline = board.getChildByName("outline")) outline->setVisible(false);
    for (auto& c : cells_) c->setVisible(false);
    // Goes over pieces_, not drawn_, because the pieces never taken out still stand in the grid.
    for (auto& p : pieces_) p->setVisible(false);
    runEnding({kit::step::hideButtons(), kit::step::finalSound(), kit::step::wait(1500), kit::step::gameOver()});
}

void jigsawP::tearDown() {
    drag_.endDrag();
    presses_.clear();
    charSound_.stop();
    charSounds_.clear();
    sound().stopAll();
}

ACT_REGISTER_ACTIVITY(jigsawP);

}  // namespace Activities_files
