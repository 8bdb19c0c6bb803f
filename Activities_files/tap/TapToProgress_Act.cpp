#include "Activities_files/tap/TapToProgress_Act.h"

#include <algorithm>

#include "kit/labels.h"

namespace Activities_files {

TapToProgress_Act::TapToProgress_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

void TapToProgress_Act::setUp() {
    if (auto start = mainAct()->getChildByName("_startPt")) start->setMouseEnabled(false);
    const int n = takeCount(kit::highestNumbered(*mainAct(), "obj"), "objects obj1, obj2, ...");
    for (int k = 1; k <= n; ++k) {
        auto obj = kit::clipNamed(*mainAct(), "obj" + std::to_string(k));
        if (!obj) {
            contentFault("mainAct lacks obj" + std::to_string(k));
            objects_.clear();
            taps_.removeAll();
            return;
        }
        obj->gotoAndStop(1);
        objects_.push_back(obj);
        taps_.add(obj, [this](const kit::Tap& t) { onTap(t.holder); });
    }
    if (!objects_.empty()) lastLabels_ = kit::labelCount(*objects_.back());
}

void TapToProgress_Act::tearDown() {
    objects_.clear();
    watched_.clear();
    hold_.clear();
}

void TapToProgress_Act::onTap(const rt::MovieClipPtr& obj) {
    if (obj->currentFrame() == obj->totalFrames()) {
        taps_.remove(*obj);
        completion();
        return;
    }
    right().playRight();
    kit::hideHand(stage());
    if (kit::showsLabel(*obj, "tap")) {
        // The buttons go once the "tap" taps, over all objects, reach the
        // labels of the last object less one.
        if (++tapTaps_ == lastLabels_ - 1 && !navHidden_) {
            navHidden_ = true;
            kit::hideEndButtons(stage());
        }
        obj->play();
        taps_.disable(*obj);
    } else {
        obj->nextFrame();
        if (kit::showsLabel(*obj, "stop")) {
            hold_.push_back(obj);
            if (!holdCheck_) holdCheck_ = scope().onEnterFrame(mainAct(), [this] { holdCheck(); });
        }
    }
    watchObject(obj);
}

void TapToProgress_Act::watchObject(const rt::MovieClipPtr& obj) {
    if (std::find(watched_.begin(), watched_.end(), obj) == watched_.end()) watched_.push_back(obj);
    if (!watch_) watch_ = scope().onEnterFrame(mainAct(), [this] { watch(); });
}

void TapToProgress_Act::watch() {
    // Every watched object is visited; those done or back on a "tap" frame leave the list.
    std::erase_if(watched_, [this](const rt::MovieClipPtr& obj) {
        if (obj->currentFrame() == obj->totalFrames()) {
            // Done, and counted once; the done sound is the sound list's final sound.
            if (!counted_.insert(obj.get()).second) return true;
            ++doneCount_;
            obj->stop();
            playFinal();
            taps_.remove(*obj);
            completion();
            return true;
        }
        if (!kit::showsLabel(*obj, "tap")) return false;
        obj->stop();
        taps_.enable(*obj);
        return true;
    });
    keepSkipReachable();
}

void TapToProgress_Act::holdCheck() {
    for (auto& obj : hold_) {
        // The bottom child of the frame shown; a child without a timeline is passed over.
        if (!obj->numChildren()) continue;
        auto first = std::dynamic_pointer_cast<rt::MovieClip>(obj->getChildAt(0));
        if (first && first->totalFrames() > 1 && first->currentFrame() == first->totalFrames() - 1) first->stop();
    }
}

void TapToProgress_Act::completion() {
    if (doneCount_ != int(activityNum()) || ending()) return;
    runEnding({kit::step::hideButtons(), kit::step::stopSounds(), kit::step::praise(), kit::step::wait(2200),
               kit::step::call([this] {
                   for (kit::Handle* h : {&watch_, &holdCheck_})
                       if (*h) scope().cancel(*h);
                   watch_ = holdCheck_ = 0;
               }),
               kit::step::gameOver()});
}

// A decision: the buttons hidden before the win must not leave a child
// stuck. Home and skip go at the last "tap" frame but one, before the win;
// on a board whose objects can then no longer finish (none takes taps and
// none is playing, as with an object that stops short of its last frame),
// the skip button comes back so the child can go on.
void TapToProgress_Act::keepSkipReachable() {
    if (!navHidden_ || skipShown_ || ending()) return;
    for (auto& obj : objects_) {
        if (counted_.count(obj.get())) continue;
        if (taps_.takesTaps(*obj) || obj->isPlaying()) return;
    }
    skipShown_ = true;
    if (auto skip = stage().getChildByName("ActSkip")) skip->setVisible(true);
}

ACT_REGISTER_ACTIVITY(TapToProgress_Act);

}  // namespace Activities_files
