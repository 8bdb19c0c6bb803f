/*
 * Follows one finger stroke at a time. A press on the track opens a line and attaches the move and
 * release listeners; each move checks the object under the finger, counts the checkpoints it meets
 * in passed_ and extends the line. A stroke ends in fail, which clears the count for the next try,
 * or in close, which sets closed_ and runs the ending. setUp attaches the press listener only
 * after it has found the track and the start marker, because the stroke methods use both without a
 * check.
 */
#include "Activities_files/draw/TraceTheLine_Act.h"

#include "kit/fade.h"

namespace Activities_files {

namespace {
// The line that follows the finger: 15 board units wide, green, opaque, round ends.
constexpr kit::LineStyle kTraceLine{15, 0x00FF00, 1};

bool isCheckpoint(const rt::DisplayObject& o) { return rt::containsText(o.name(), "_chk"); }
}  // namespace

TraceTheLine_Act::TraceTheLine_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive}), finger_(scope()) {}

void TraceTheLine_Act::setUp() {
    auto& board = *mainAct();
    path_ = kit::clipNamed(board, "path");
    startPoint_ = kit::clipNamed(board, "startPoint");
    outline_ = kit::clipNamed(board, "outline");
    real_ = kit::clipNamed(board, "real");
    for (auto [clip, name] : {std::pair{path_, "path"}, {startPoint_, "startPoint"}, {outline_, "outline"},
                              {real_, "real"}})
        if (!clip) contentFault(std::string("mainAct lacks ") + name);
    // The checkpoints mark the track all round: the trace passes every one
    // of them, so a count other than theirs is played as theirs.
    const int most = kit::highestNumbered(board, "_chk");
    const int n = takeCount(most, "checkpoints _chk1, _chk2, ...", most);
    // Each number up to n needs its clip: passed_ counts the checkpoints met and has to equal the
    // activity number before the loop can close.
    for (int k = 1; k <= n; ++k)
        if (!board.getChildByName("_chk" + std::to_string(k))) contentFault("mainAct lacks _chk" + std::to_string(k));
    if (!path_ || !startPoint_) return;

    trace_ = kit::ReplaySound(right().rightSound());
    if (real_) {
        real_->setAlpha(0);
        real_->setVisible(false);
    }
    scope().listen(path_, rt::ev::MOUSE_DOWN, [this](rt::Event&) { press(); });
    showCheckpoints(false);
    startPoint_->setVisible(true);
    // The outline must not become the event target, or onTrack would take a finger over it as off
    // the track.
    if (outline_) kit::touchTransparent(*outline_);
}

void TraceTheLine_Act::showCheckpoints(bool shown) {
    for (int k = 1; k <= int(activityNum()); ++k)
        if (auto c = mainAct()->getChildByName("_chk" + std::to_string(k))) c->setVisible(shown);
}

rt::Point TraceTheLine_Act::fingerOnBoard() const { return mainAct()->mousePoint(); }

bool TraceTheLine_Act::onTrack(const rt::DisplayObject* under) const {
    return under && (under == path_.get() || under == startPoint_.get() || isCheckpoint(*under));
}

void TraceTheLine_Act::press() {
    if (closed_) return;
    kit::hideHand(stage());
    line_.remove();
    line_ = kit::LineDrawer(*mainAct(), kTraceLine);
    const rt::Point p = fingerOnBoard();
    line_.moveTo(p);
    startPoint_->setVisible(true);
    startPoint_->setPosition(p.x, p.y);
    finger_.onMove([this](rt::Event& e) { move(e); });
    finger_.onRelease([this](rt::Event& e) { release(e); });
    showCheckpoints(true);
}

void TraceTheLine_Act::move(rt::Event& e) {
    rt::DisplayObject* under = e.targetObject();
    if (!onTrack(under)) {
        fail();
        return;
    }
    trace_.keepPlaying();
    if (isCheckpoint(*under)) {
        // A hidden checkpoint is no longer hit, so a finger lingering on it counts once.
        under->setVisible(false);
        ++passed_;
    }
    line_.lineTo(fingerOnBoard());
    // The start marker lies under the finger from the press on, so touching it closes nothing
    // until the count is full: with 4 checkpoints, the marker at passed_ 3 is just track.
    if (under == startPoint_.get() && passed_ == int(activityNum())) close();
}

void TraceTheLine_Act::release(rt::Event& e) {
    trace_.stop();
    finger_.stop();
    if (e.targetObject() == startPoint_.get() && passed_ == int(activityNum())) close();
    else fail();
}

void TraceTheLine_Act::fail() {
    line_.remove();
    passed_ = 0;
    // Without its listeners the rest of this stroke is ignored; the child has to press the track
    // again.
    finger_.stop();
    showCheckpoints(false);
    startPoint_->setVisible(false);
}

void TraceTheLine_Act::close() {
    closed_ = true;
    finger_.stop();
    runEnding({
        kit::step::hideButtons(),
        kit::step::wait(1000),
        kit::step::finalSound(),
        kit::step::call([this] {
            line_.remove();
            showCheckpoints(false);
            for (auto& c : {path_, startPoint_, outline_})
                if (c) c->setVisible(false);
        }),
        kit::step::await([this](std::function<void()> next) {
            // The fade calls next when it is over, and the steps below wait for that.
            kit::fadeInOverFrames(scope(), real_, kit::kPictureFadeFrames, std::move(next));
        }),
        kit::step::hideButtons(),
        kit::step::wait(1500),
        kit::step::praise(),
        kit::step::wait(2000),
        kit::step::gameOver(),
    });
}

void TraceTheLine_Act::tearDown() {
    finger_.stop();
    trace_.drop();
}

ACT_REGISTER_ACTIVITY(TraceTheLine_Act);

}  // namespace Activities_files
