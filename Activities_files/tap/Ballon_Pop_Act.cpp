/*
 * Parks the balloons below the scene, lets a timer start their rises one by one and pops them on
 * taps. A pop takes the balloon out of the tap handlers and puts it into bursting_, which check()
 * empties on the stage's enter frames as the bursts run out. The ending does not hang on that
 * list: it starts from the star's onRest hook once popped_ equals the number of balloons.
 */
#include "Activities_files/tap/Ballon_Pop_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

namespace {

// A balloon's picture: its bottom child.
rt::MovieClipPtr pictureOf(const rt::MovieClip& balloon) {
    // Null both for a balloon without children and for one whose bottom child is not a MovieClip,
    // so callers test the result.
    return balloon.numChildren() ? std::dynamic_pointer_cast<rt::MovieClip>(balloon.getChildAt(0)) : nullptr;
}
}  // namespace

Ballon_Pop_Act::Ballon_Pop_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::plainForm(kit::MetricsForm::Immersive)) {}

void Ballon_Pop_Act::setUp() {
    auto bg = mainAct()->getChildByName("bg");
    if (!bg) {
        contentFault("mainAct lacks bg");
        return;
    }
    line_ = bg->y();
    if (auto start = mainAct()->getChildByName("_startPt")) start->setMouseEnabled(false);
    for (auto& b : kit::clipsWhere(*mainAct(), kit::nameStarts("bub"))) {
        if (auto pic = pictureOf(*b)) pic->gotoAndStop(1);
        else contentFault(b->name() + " has no picture");
        balloons_.push_back(b);
        // Below the scene; x stays as authored.
        b->setY(bg->height() + b->height() / 2);
        taps_.add(b, [this](const kit::Tap& t) { onClick(t.holder); });
    }
    if (balloons_.empty()) {
        contentFault("mainAct holds no balloon (bub...)");
        return;
    }
    // One tick per balloon, 100 ms apart.
    auto timer = scope().createTimer(100, int(balloons_.size()));
    if (!timer) return;
    timer->addEventListener(rt::ev::TIMER, scope().guard([this](rt::Event&) { applyTween(); }));
    timer->start();
    // Stars may also come to rest between pops: with 5 balloons, a rest after the third finds
    // popped_ at 3 and does nothing. Setting check_ to 0 also keeps a later rest from running the
    // ending twice.
    star().onRest = [this] {
        if (popped_ == int(balloons_.size()) && check_) {
            scope().cancel(check_);
            check_ = 0;
            runEnding({kit::step::wait(800), kit::step::praise(), kit::step::wait(1200), kit::step::wait(1500),
                       kit::step::gameOver()});
        }
    };
}

void Ballon_Pop_Act::tearDown() {
    // The hook captures this, so it is taken off before the activity goes.
    star().onRest = nullptr;
    balloons_.clear();
    bursting_.clear();
}

void Ballon_Pop_Act::applyTween() {
    if (next_ >= balloons_.size()) return;
    // The first tick, at 100 ms, starts balloon 0 and the third, at 300 ms, balloon 2, so the 1500
    // ms rises overlap.
    const size_t i = next_++;
    rt::TweenProps to;
    to.y = line_;
    scope().tweenTo(balloons_[i], 1500, to, rt::Ease::StrongOut);
}

void Ballon_Pop_Act::onClick(const rt::MovieClipPtr& balloon) {
    kit::hideHand(stage());
    right().playRight();
    // A popped balloon stops rising (its rise is its only tween).
    scope().stopTweensOf(balloon.get());
    star().burstOn(*balloon, kit::StarAt::RegistrationPoint);
    // The first pop starts the frame watch; later pops find the handle set and share it.
    if (!check_) {
        star().watchStage();
        check_ = scope().onStageEnterFrame([this] { check(); });
    }
    bursting_.push_back(balloon);
    // Without its handler a balloon cannot be counted twice, which keeps popped_ from passing the
    // number of balloons.
    taps_.remove(*balloon);
    if (auto pic = pictureOf(*balloon)) pic->nextFrame();
    if (++popped_ == int(balloons_.size())) kit::hideEndButtons(stage());
}

void Ballon_Pop_Act::check() {
    for (auto it = bursting_.begin(); it != bursting_.end();) {
        auto pic = pictureOf(**it);
        // The burst is the bottom child of the picture's present frame. One of 10 frames counts as
        // over on frame 9, and the picture then steps on to its next frame.
        auto burst = pic && pic->numChildren() ? std::dynamic_pointer_cast<rt::MovieClip>(pic->getChildAt(0)) : nullptr;
        // A burst with no animation to play is over at once.
        if (!burst || burst->currentFrame() == burst->totalFrames() - 1 || burst->totalFrames() < 2) {
            if (pic) pic->nextFrame();
            it = bursting_.erase(it);
        } else {
            ++it;
        }
    }
}

ACT_REGISTER_ACTIVITY(Ballon_Pop_Act);

}  // namespace Activities_files
