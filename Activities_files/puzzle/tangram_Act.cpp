#include "Activities_files/puzzle/tangram_Act.h"

#include <algorithm>
#include <cmath>

namespace Activities_files {

namespace {
constexpr const char* kFlipSound = "CommonSounds/flipSound.mp3";
// Whatever holds none of these texts anywhere in its name counts as a piece, so a new helper clip
// on the board needs a name that matches one of them.
bool isPiece(const rt::DisplayObject& o) {
    for (const char* part : {"dottedBorder", "s_", "_startPt", "_endPt", "bg"})
        if (rt::containsText(o.name(), part)) return false;
    return true;
}
}  // namespace

tangram_Act::tangram_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive)) {}

void tangram_Act::setUp() {
    auto& board = *mainAct();
    kit::scalingheight(board, 1.0, metrics());
    board.setPosition(metrics().W / 2, metrics().H / 2);
    flip_ = sound().load(kFlipSound);
    pieces_ = std::make_unique<kit::TurnDragPieces>(
        scope(),
        [this](const rt::MovieClipPtr&) {
            if (handClip()) handClip()->setVisible(false);
            if (flip_) flip_->play();
        },
        [this](const rt::MovieClipPtr& p) {
            if (handClip()) handClip()->setVisible(false);
            onDrop(p);
        });
    for (auto& c : kit::clipsWhere(board, [](const rt::DisplayObject&) { return true; })) {
        if (isPiece(*c)) {
            waiting_.push_back(c);
            pieces_->add(c);
        } else if (rt::containsText(c->name(), "s_")) {
            shadows_.push_back(c);
        }
    }
    if (waiting_.empty()) {
        // A decision: a board without pieces waits with a line, skip and home
        // up, instead of ending on its own 1500 ms later as an empty piece
        // list would. An empty board is a content fault, not a win: ending
        // it would show the victory and hide the fault from the author.
        contentFault("mainAct holds no pieces besides its shadows, borders and markers");
        return;
    }
    // Parked outside the screen, each turned by one to four quarter turns.
    for (auto& p : waiting_) {
        p->setPosition(1.5 * metrics().W, 1.5 * metrics().H);
        double v = runtime().random().next();
        // A value of 0.3 gives floor(1.2) = 1, so r = 2, a half turn; 4 is a full turn and keeps
        // the angle. A non-finite value is kept from the int conversion, which would be undefined.
        int r = std::isfinite(v) ? std::clamp(int(std::floor(v * 4)), 0, 3) + 1 : 4;
        p->setRotation(p->rotation() + 90.0 * r);
    }
    showPiece();
}

void tangram_Act::showPiece() {
    sincePair_ = 0;
    auto& board = *mainAct();
    const char* places[] = {"dottedBorder1", "dottedBorder2"};
    // A single piece left over comes in alone at the first place.
    for (size_t i = 0; i < 2 && i < waiting_.size(); ++i) {
        auto& p = waiting_[i];
        if (auto at = board.getChildByName(places[i])) p->setPosition(at->x(), at->y());
        rt::TweenProps from, to;
        from.scaleX = from.scaleY = 0;
        from.rotation = p->rotation() + 180;
        to.scaleX = p->scaleX();
        to.scaleY = p->scaleY();
        to.rotation = p->rotation();
        // A turn started while it comes in would end off the quarter turns.
        pieces_->busy(p.get());
        scope().tweenFromTo(p, 1000, from, to, rt::Ease::QuadOut, [this, raw = p.get()] { pieces_->free(raw); });
    }
}

void tangram_Act::onDrop(const rt::MovieClipPtr& piece) {
    auto& board = *mainAct();
    for (auto& s : shadows_) {
        // Filled shadows are hidden below, so one shadow cannot take two pieces. If none fits, the
        // piece stays in waiting_.
        if (!s->visible() || !kit::snapsOnto(*piece, *s, board)) continue;
        piece->setPosition(s->x(), s->y());
        ++sincePair_;
        playFinal();
        pieces_->remove(piece.get());
        s->setVisible(false);
        // Erasing moves the rest forward, so once both of a pair are placed the next two stand at
        // the indices showPiece reads. Five pieces come in as 2, 2 and 1; the last is caught by
        // the empty check, not by the count.
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), piece), waiting_.end());
        if (waiting_.empty()) {
            runEnding({kit::step::call([this] {
                           if (auto b = mainAct()->getChildByName("dottedBorder")) b->setVisible(false);
                       }),
                       kit::step::hideButtons(), kit::step::wait(1500),
                       kit::step::gameOver(kit::GameOver::DispatchOnly)});
        } else if (sincePair_ == 2) {
            showPiece();
        }
        return;
    }
}

void tangram_Act::tearDown() {
    if (pieces_) pieces_->stop();
}

ACT_REGISTER_ACTIVITY(tangram_Act);

}  // namespace Activities_files
