#include "host/ActivitiesCommon.h"

#include "platform/loop/runtime.h"

namespace host {

ActivitiesCommon::~ActivitiesCommon() = default;

void ActivitiesCommon::playFinalAnimation(const rt::MovieClipPtr& clip, rt::Stage& stage) {
    removeWatcher();
    // 1. The finishing sound.
    sound_ = stage.runtime().sound().load(kFinishSound);
    // 2. The stage, the clip and the screen metrics.
    stage_ = &stage;
    if (!scope_ || &scope_->stage() != &stage) scope_ = std::make_unique<kit::GameScope>(stage);
    clip_ = clip;
    metrics_ = kit::displaySettings(stage, kit::MetricsForm::Resolution);
    const double W = metrics_.W, H = metrics_.H;
    // 3. The activity home button goes out of sight.
    if (auto home = stage.getChildByName("actHome")) home->setVisible(false);
    if (!clip_) return;

    // 4. The cover: W x H from the top-left corner, whatever its authored
    // size and registration point.
    auto cover = clip_->getChildByName("cover");
    if (cover) {
        cover->setWidth(W);
        cover->setHeight(H);
        cover->setPosition(0, 0);
        const rt::Rect b = cover->getBounds(clip_.get());
        cover->setPosition(-b.x, -b.y);
    }
    // 5. The animation at rest, 0.3 x H, centred.
    bgameover_ = clip_->childAs<rt::MovieClip>("bgameover");
    if (bgameover_) {
        bgameover_->gotoAndStop(1);
        scalingheight(*bgameover_, 0.3);
        bgameover_->setPosition(W / 2, H / 2);
    }
    // 6. Shown and started, with the sound.
    if (cover) cover->setVisible(true);
    if (bgameover_) {
        bgameover_->setVisible(true);
        bgameover_->play();
    }
    channel_ = sound_ ? sound_->play(0) : nullptr;
    // 7. The per-frame watcher.
    if (bgameover_)
        watcher_ = scope_->onEnterFrame(bgameover_, [this] { onFrame(); });
}

void ActivitiesCommon::onFrame() {
    if (!bgameover_ || bgameover_->currentFrame() != bgameover_->totalFrames()) return;
    removeWatcher();
    bgameover_->gotoAndStop(bgameover_->totalFrames());
    if (stage_) stage_->dispatchEvent(kBackFromActivity);
}

void ActivitiesCommon::removeWatcher() {
    if (scope_ && watcher_) scope_->cancel(watcher_);
    watcher_ = 0;
}

}  // namespace host
