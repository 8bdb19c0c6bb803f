/*
 * Runs a find-the-object game in which the found clip plays its own animation. setUpObjects
 * gathers the numbered clips and routes their taps to checkFound, which either marks a wrong tap
 * or counts the find, moves on to the next name and starts the clip. While the star burst plays,
 * the next object is held back in waiting_, and starEnded releases it. eachFrame stops clips that
 * have reached their last frame.
 */
#include "Activities_files/tap/FindObjToPlay_Act.h"

#include "kit/hand.h"

namespace Activities_files {

namespace {
kit::FindGameTraits toPlay() {
    kit::FindGameTraits t;
    t.popupRewinds = false;
    return t;
}
}  // namespace

FindObjToPlay_Act::FindObjToPlay_Act(rt::Stage& stage, const std::string& languageCode)
    : FindAskedObjectGame(stage, languageCode, toPlay()) {}

void FindObjToPlay_Act::setUpObjects() {
    for (int k = 1; k <= goal(); ++k) {
        auto obj = kit::clipNamed(*mainAct(), "obj" + std::to_string(k));
        if (!obj) {
            contentFault("mainAct lacks obj" + std::to_string(k));
            continue;
        }
        // Held on the first frame until checkFound starts it with gotoAndPlay.
        obj->gotoAndStop(1);
        objects_.push_back(obj);
        taps().add(obj, [this](const kit::Tap& t) { checkFound(t.holder); });
    }
    labels_.onSound = [this](const rt::SoundPtr& s) { right().setRightSound(s); };
    star().onRest = [this] { starEnded(); };
}

// Found objects play once and stop on their last frame.
void FindObjToPlay_Act::eachFrame() {
    // Without the stop a playing clip would wrap round to its first frame and repeat.
    for (auto& obj : objects_)
        if (obj->currentFrame() == obj->totalFrames()) obj->stop();
}

void FindObjToPlay_Act::checkFound(const rt::MovieClipPtr& obj) {
    if (ending()) return;
    kit::hideHand(stage());
    // Watched before the name is compared, so a wrong object's frame labels are followed too.
    labels_.watch(obj);
    if (obj->name() != askedName()) {
        playWrong();
        if (focusMarker()) {
            markFocus(*obj, 2);
            scope().setTimeout(800, [this] { ftnPlayFocus(); });
        }
        return;
    }
    const bool won = countFind();
    markFocus(*obj, 1);
    // Must come after the name comparison and before the lookup below: from here on askedName()
    // gives the next object, not the one just found.
    nextAsked();
    if (!kit::hasFrameLabels(*obj)) right().playRight();
    // A found object gives up its handler for good, while the next one is merely disabled and can
    // be enabled again.
    taps().remove(*obj);
    obj->gotoAndPlay(1);
    if (!won) announce();
    star().burstOn(*obj, kit::StarAt::Centre);
    // The next object asked waits for the end of this find's star.
    if (star().playing() && !won)
        if (auto next = kit::clipNamed(*mainAct(), askedName())) {
            // Kept so that starEnded enables exactly the clip disabled here; it stays null when no
            // object is held back.
            waiting_ = next;
            taps().disable(*next);
        }
    stepCarrier();
    if (!won) return;
    taps().removeAll();
    runEnding({
        kit::step::hideButtons(),
        kit::step::call([this] { hideBoardClips(false); }),
        kit::step::wait(1200),
        kit::step::praise(),
        kit::step::wait(1400),
        kit::step::gameOver(),
    });
}

void FindObjToPlay_Act::starEnded() {
    if (waiting_) taps().enable(*waiting_);
    waiting_ = nullptr;
    showPointer(true);
}

// 800 ms after a wrong tap the pointer shows again.
void FindObjToPlay_Act::ftnPlayFocus() { showPointer(true); }

ACT_REGISTER_ACTIVITY(FindObjToPlay_Act);

}  // namespace Activities_files
