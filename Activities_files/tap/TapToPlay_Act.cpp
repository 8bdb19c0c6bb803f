/*
 * Starts an object's animation when it is tapped and finds its end by polling on every frame.
 * onTap counts the right objects and starts the check at the first of them; check then notices
 * finished animations, frees the next tap in source mode and begins the ending. busy_ is the lock
 * of source mode: onTapSrc sets it, and a decoy or a finished animation clears it.
 */
#include "Activities_files/tap/TapToPlay_Act.h"

#include "kit/names.h"
#include "kit/sounds.h"

namespace Activities_files {

TapToPlay_Act::TapToPlay_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

// A label that yields no sound name gives no path; PS_dog gives
// CommonSounds/TapToPlay/Music/dog.mp3.
std::optional<std::string> TapToPlay_Act::labelPath(const std::string& label) {
    auto name = kit::labelSoundName(label);
    if (!name) return std::nullopt;
    return std::string("CommonSounds/") + kLabelFolder + "/Music/" + *name + ".mp3";
}

void TapToPlay_Act::setUp() {
    src_ = kit::clipNamed(*mainAct(), "src");
    int right = 0;
    for (auto& obj : kit::clipsWhere(*mainAct(), kit::nameHas("obj"))) {
        // Decoys take taps like the rest but do not count towards the goal.
        if (!kit::isDecoy(*obj)) ++right;
        obj->gotoAndStop(1);
        objects_.push_back(obj);
        taps_.add(obj, [this](const kit::Tap& t) {
            if (src_) onTapSrc(t.holder);
            else onTap(t.holder);
        });
    }
    takeCount(right, "objects to tap (obj clips that are not objwrong)");
    if ((final_ = kit::clipNamed(*mainAct(), "final"))) {
        final_->setVisible(false);
        final_->gotoAndStop(1);
    }
    if ((target_ = kit::clipNamed(*mainAct(), "_target"))) target_->gotoAndStop(1);
}

void TapToPlay_Act::tearDown() {
    labels_.clear();
    objects_.clear();
    src_.reset();
    target_.reset();
    final_.reset();
    last_.reset();
}

// Source mode: a tap is taken only while no animation runs.
void TapToPlay_Act::onTapSrc(const rt::MovieClipPtr& obj) {
    if (busy_) return;
    busy_ = true;
    onTap(obj);
}

void TapToPlay_Act::onTap(const rt::MovieClipPtr& obj) {
    kit::hideHand(stage());
    if (kit::isDecoy(*obj)) {
        playWrong();
        busy_ = false;
        return;
    }
    ++count_;
    right().playRight();
    obj->play();
    last_ = obj;
    if (src_) src_->setVisible(false);
    taps_.remove(*obj);
    startCheck();
}

void TapToPlay_Act::startCheck() {
    // Later right taps find the check running and must not add a second set of label watchers.
    if (check_) return;
    check_ = scope().onEnterFrame(mainAct(), [this] { check(); });
    // The label sounds are read after the check, each object on a channel of its own.
    for (auto& obj : objects_) {
        auto l = std::make_unique<kit::EachFrameLabelSound>(scope(), sound(),
                                                        kit::EachFrameLabelSound::PathOf(&TapToPlay_Act::labelPath));
        l->onSound = [this](const rt::SoundPtr& s) { right().setRightSound(s); };
        l->watch(obj);
        labels_.push_back(std::move(l));
    }
}

void TapToPlay_Act::stopCheck() {
    if (check_) scope().cancel(check_);
    check_ = 0;
    labels_.clear();
}

void TapToPlay_Act::check() {
    bool end = false;
    if (count_ == int(activityNum())) {
        if (!navHidden_) {
            navHidden_ = true;
            kit::hideEndButtons(stage());
            taps_.removeAll();
        }
        // Tested before the loop below, which moves a finished object off its last frame: a
        // 20-frame object on 20 would already be at 19.
        end = last_ && last_->currentFrame() == last_->totalFrames() && !ending();
    }
    for (auto& obj : objects_) {
        // A one-frame clip is always on its last frame and would be sent to frame 0, so it is
        // passed over.
        if (obj->totalFrames() < 2 || obj->currentFrame() != obj->totalFrames()) continue;
        // One frame back, the same finish is not seen again on the next check.
        obj->gotoAndStop(obj->totalFrames() - 1);
        busy_ = false;
        if (src_) {
            obj->setVisible(false);
            src_->setVisible(true);
            src_->play();
        }
        if (target_) target_->play();
    }
    if (target_ && target_->currentFrame() == target_->totalFrames()) target_->gotoAndStop(1);
    if (!end) return;
    if (final_) {
        final_->setVisible(true);
        final_->gotoAndPlay(1);
    }
    runEnding({kit::step::call([this] { stopCheck(); }), kit::step::stopSounds(), kit::step::praise(),
               kit::step::wait(1500), kit::step::gameOver()});
}

ACT_REGISTER_ACTIVITY(TapToPlay_Act);

}  // namespace Activities_files
