/*
 * Lights segments under the finger and takes them back when it lifts. A press on the segments
 * attaches the listeners: moves go to showTrace, which adds to lit_ through light, and the release
 * goes to checkTrace, which starts undoTrace. undoTrace removes the last entry of lit_ and comes
 * back by timer until none is left. Once showTrace has set goal_, it drops the listeners and hands
 * over to moveChar, which ends the game.
 */
#include "Activities_files/draw/maze_Act.h"

#include "kit/drag.h"
#include "kit/metrics.h"

namespace Activities_files {

namespace {
constexpr const char* kMovingSound = "CommonSounds/moving sound.mp3";
}  // namespace

maze_Act::maze_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive, .praise = false}), finger_(scope()) {}

void maze_Act::setUp() {
    auto& board = *mainAct();
    join_ = kit::ReplaySound(right().rightSound());
    wrong_ = kit::ReplaySound(wrongSound());
    moving_ = kit::ReplaySound(sound(), kMovingSound);
    if (handClip()) kit::touchTransparent(*handClip());
    if (auto start = board.getChildByName("_startPt")) kit::touchTransparent(*start);
    stage().dispatchEvent(std::string("stopHandTween"));

    // The board a little larger than the host made it, at the screen's centre.
    kit::scalingheight(board, 1.01, metrics());
    board.setPosition(metrics().W / 2, metrics().H / 2);

    tracebound_ = kit::clipNamed(board, "tracebound");
    traces_ = tracebound_ ? kit::clipNamed(*tracebound_, "traces") : nullptr;
    runChar_ = tracebound_ ? kit::clipNamed(*tracebound_, "runChar") : nullptr;
    if (!traces_ || !runChar_) {
        contentFault(!tracebound_ ? "mainAct lacks tracebound" : "tracebound lacks traces or runChar");
        return;
    }
    for (const char* need : {"startTrace", "lastObj"})
        if (!traces_->getChildByName(need)) contentFault(std::string("traces lacks ") + need);
    for (auto& c : {tracebound_, traces_, runChar_}) c->gotoAndStop(1);
    kit::touchTransparent(*runChar_);
    scope().listen(traces_, rt::ev::MOUSE_DOWN, [this](rt::Event&) {
        finger_.onMove([this](rt::Event& e) { showTrace(e); });
        finger_.onRelease([this](rt::Event&) { checkTrace(); });
    });
    for (auto& s : traces_->children()) s->setAlpha(0);
    handLoop().startFromMarkers(board);
}

bool maze_Act::isLit(const rt::DisplayObject* s) const {
    for (auto& w : lit_)
        if (w.lock().get() == s) return true;
    return false;
}

void maze_Act::light(const rt::DisplayPtr& s) {
    s->setAlpha(1);
    // undoTrace follows this order backwards, so a segment may enter only once; showTrace makes
    // sure of that before it calls light.
    lit_.push_back(s);
    join_.restart();
}

void maze_Act::showTrace(rt::Event& e) {
    if (auto hand = kit::handExp(handClip())) hand->setVisible(false);
    const rt::Point p = kit::stagePoint(e, stage());
    const auto segments = traces_->children();   // the walk's own list
    for (auto& s : segments) {
        if (!s->getBounds(nullptr).contains(p.x, p.y)) continue;
        const bool victory = s->name() == "victoryPath";
        // A stroke counts from the start segment or from one still lit, so the child can pick up a
        // path that is being unwound. victoryPath starts nothing.
        if (s->name() == "startTrace" || (isLit(s.get()) && !victory)) started_ = true;
        if (!started_) continue;
        // Segments lit during this walk are compared too.
        for (size_t i = 0; i < lit_.size(); ++i) {
            // light appends to lit_ inside this loop, so the loop goes by index: growth could
            // invalidate an iterator.
            auto l = lit_[i].lock();
            if (!l || !kit::boundsOverlap(*s, *l)) continue;
            s->setAlpha(1);
            // victoryPath is shown next to the lit path but stays out of lit_, so it makes no join
            // sound and gives no later segment a neighbour.
            if (!victory && !isLit(s.get())) light(s);
            if (s->name() == "lastObj") goal_ = true;
        }
        if (lit_.empty() && !victory) light(s);
        if (goal_) {
            // The goal starts the run once.
            finger_.stop();
            traces_->gotoAndStop(2);
            moveChar();
            return;
        }
    }
}

void maze_Act::checkTrace() {
    started_ = false;
    finger_.stopMoves();
    if (!lit_.empty()) undoTrace();
    else interval_ = kUnwindStart;
}

void maze_Act::undoTrace() {
    // A release during an unwind comes here directly; without the cancel the old timer would run
    // on beside the new one.
    scope().cancel(unwind_);
    unwind_ = 0;
    if (lit_.empty()) {
        interval_ = kUnwindStart;
        return;
    }
    if (auto last = lit_.back().lock()) last->setAlpha(0);
    lit_.pop_back();
    // Shortened before the wait is set: from 200 the first wait is 180 ms, the next 160, and from
    // the ninth on 20, since 20 is no longer above 30.
    if (interval_ > 30) interval_ -= 20;
    wrong_.restart();
    unwind_ = scope().setTimeout(interval_, [this] { undoTrace(); });
}

void maze_Act::moveChar() {
    // A decision: the goal ends a pending unwind. Otherwise nothing stops an
    // unwind, but a stroke begun during one can reach the goal while it still
    // runs, and it would go on darkening the solved path, with the wrong
    // sound, under the character's run and the victory.
    scope().cancel(unwind_);
    // The frame before the last, but at least 1: 60 frames give 59, a single frame gives 1.
    const int hookFrame = std::max(1, runChar_->totalFrames() - 1);
    runEnding({
        kit::step::hideButtons(),
        kit::step::call([this] {
            moving_.restart();
            runChar_->gotoAndPlay(2);
            // The callback has to cancel itself, but its handle is known only after registration;
            // the shared value lets it read the handle later.
            auto check = std::make_shared<kit::Handle>(0);
            *check = scope().onStageEnterFrame([this, check] {
                if (runChar_->currentLabel() != "PlaySound") return;
                scope().cancel(*check);
                moving_.stop();
                playFinal();
            });
        }),
        kit::step::untilFrame(runChar_, hookFrame),
        kit::step::call([this] { runChar_->gotoAndStop(runChar_->totalFrames()); }),
        kit::step::gameOver(),
    });
}

void maze_Act::tearDown() {
    sound().stopAll();
    if (runChar_) runChar_->stop();
    finger_.stop();
    lit_.clear();
    join_.drop();
    wrong_.drop();
    moving_.drop();
}

ACT_REGISTER_ACTIVITY(maze_Act);

}  // namespace Activities_files
