/*
 * Lets a dragged tool wear down the opacity of marks, which is itself the record of progress: no
 * separate count is kept. press() shows the foam and ties the finger's moves to brushMove() and
 * its release or leaving the board to endStroke(). brushMove() fades what the foam touches and
 * asks won() after each move. Strokes can be broken off and resumed, since endStroke() resets the
 * tool but leaves the marks as they are.
 */
#include "Activities_files/draw/BrushThrough_Act.h"

#include <cmath>

namespace Activities_files {

namespace {
constexpr double kFade = 0.03;
}  // namespace

BrushThrough_Act::BrushThrough_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive}), drag_(scope()) {}

// Subtracting 0.03 again and again in binary leaves tiny remainders, which the rounding removes:
// 0.3 reaches 0 after ten brushes. There is no clamp, so 0.01 becomes -0.02, and won() therefore
// tests for above 0 and not for equality.
double BrushThrough_Act::brushed(double alpha) { return std::round((alpha - kFade) * 1e6) / 1e6; }

rt::MovieClipPtr BrushThrough_Act::fall(Mark& m) {
    return std::dynamic_pointer_cast<rt::MovieClip>(m.fall.get(*mainAct()));
}

void BrushThrough_Act::setUp() {
    auto& board = *mainAct();
    const int n = takeCount(kit::highestNumbered(board, "_target"), "marks _target1, _target2, ...");
    for (int k = 1; k <= n; ++k)
        marks_.push_back({kit::KeptChild("_target" + std::to_string(k)), kit::KeptChild("_fall" + std::to_string(k))});
    source_ = kit::clipNamed(board, "_source");
    auto lather = source_ ? source_->getChildByName("lather") : nullptr;
    // Without the tool or its foam no listener is set, so press() and the methods it leads to can
    // use source_ unchecked.
    if (!lather) {
        contentFault(source_ ? "_source lacks lather" : "mainAct lacks _source");
        return;
    }
    brush_ = kit::ReplaySound(right().rightSound());
    press_ = scope().listen(source_, rt::ev::MOUSE_DOWN, [this](rt::Event&) { press(); });
    check_ = scope().onEnterFrame(mainAct(), [this] {
        for (auto& m : marks_)
            if (auto f = fall(m); f && f->currentFrame() == f->totalFrames()) f->setVisible(false);
    });
    source_->gotoAndStop(1);
    if (auto fin = board.getChildByName("final")) fin->setVisible(false);
    kit::touchTransparent(*lather);
    lather->setVisible(false);
    lather_ = lather;
    home_ = {source_->x(), source_->y()};
    for (auto& m : marks_)
        if (auto f = fall(m)) f->gotoAndStop(1);
    if (auto real = kit::clipNamed(board, "real")) real->gotoAndStop(1);
}

void BrushThrough_Act::press() {
    kit::hideHand(stage());
    source_->gotoAndStop(2);
    if (auto l = lather_.lock()) l->setVisible(true);
    auto& finger = drag_.finger();
    finger.onRelease([this](rt::Event&) { endStroke(); });
    finger.onMove([this](rt::Event&) { brushMove(); }, mainAct());
    finger.onLeave(mainAct(), [this](rt::Event&) { endStroke(); });
    drag_.start(source_);
}

void BrushThrough_Act::brushMove() {
    brush_.keepPlaying();
    auto lather = lather_.lock();
    if (!lather) return;
    // Both boxes are taken with getBounds(nullptr), so they share one coordinate space and can be
    // compared although the foam sits inside the moving tool.
    const rt::Rect foam = lather->getBounds(nullptr);
    for (auto& m : marks_) {
        if (auto mark = m.target.get(*mainAct()); mark && mark->getBounds(nullptr).intersects(foam))
            mark->setAlpha(brushed(mark->alpha()));
        if (auto f = fall(m); f && f->getBounds(nullptr).intersects(foam)) f->play();
    }
    if (won()) startEnding();
}

bool BrushThrough_Act::won() {
    bool any = false;
    for (auto& m : marks_) {
        auto mark = m.target.get(*mainAct());
        // Missing marks are passed over, but at least one must be found: with none on the board
        // the result is false, and a stroke cannot win an empty page.
        if (!mark) continue;
        if (mark->alpha() > 0) return false;
        any = true;
    }
    return any;
}

void BrushThrough_Act::endStroke() {
    drag_.stop();
    source_->setPosition(home_.x, home_.y);
    brush_.stop();
    source_->stop();
    if (auto l = lather_.lock()) l->setVisible(false);
}

void BrushThrough_Act::startEnding() {
    auto& board = *mainAct();
    if (auto real = kit::clipNamed(board, "real")) real->play();
    kit::hideEndButtons(stage());
    if (auto fin = board.getChildByName("final")) fin->setVisible(true);
    drag_.stop();
    source_->setVisible(false);
    scope().cancel(check_);
    // With the press listener gone, no new stroke can start while the ending runs.
    scope().cancel(press_);
    runEnding({
        kit::step::stopSounds(),
        kit::step::praise(),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

void BrushThrough_Act::tearDown() {
    drag_.stop();
    brush_.drop();
    source_.reset();
    marks_.clear();
}

ACT_REGISTER_ACTIVITY(BrushThrough_Act);

}  // namespace Activities_files
