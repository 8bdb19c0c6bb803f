/*
 * Runs a loading screen on which objects drift upward and play their animation with a pop when
 * tapped. A static registration supplies the factory during program start-up. loadGame finds the
 * objects and hooks taps and a per-frame step into scope_, which keeps them running until
 * removeAllStuff or the destructor releases it.
 */
#include "host/LoadingActScreen.h"

#include "kit/names.h"

namespace Activities_files {

namespace {
const act::ActivityRegistration kRegistration(
    "LoadingActScreen", [](rt::Stage& stage, const std::string& /*lang*/) -> std::unique_ptr<act::Activity> {
        return std::make_unique<LoadingActScreen>(stage);
    });
}  // namespace

LoadingActScreen::LoadingActScreen(rt::Stage& stage)
    : stage_(stage), metrics_(kit::displaySettings(stage, kit::MetricsForm::Resolution)), scope_(stage) {}

// The handlers capture this, so they are released before the members they use are destroyed.
LoadingActScreen::~LoadingActScreen() { scope_.releaseAll(); }

bool LoadingActScreen::isFloating(const rt::DisplayObject& o) { return rt::containsText(o.name(), "obj"); }

void LoadingActScreen::loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr&, const rt::MovieClipPtr&,
                                double, const act::SoundList&) {
    loadGame(actClip);
}

void LoadingActScreen::loadGame(const rt::MovieClipPtr& loadScreenClip) {
    clip_ = loadScreenClip;
    // 1. The pop sound.
    pop_ = stage_.runtime().sound().load(kPopSound);
    anim_ = clip_ ? kit::clipNamed(*clip_, "loadingAnim") : nullptr;
    if (!anim_ || !scope_.alive()) return;

    // 2. Every floating object at rest, taking taps (held weakly).
    objects_ = kit::clipsWhere(*anim_, isFloating);
    for (auto& obj : objects_) {
        obj->gotoAndStop(1);
        std::weak_ptr<rt::MovieClip> weak = obj;
        scope_.listen(obj, rt::ev::CLICK, [this, weak](rt::Event&) {
            if (auto o = weak.lock()) onTap(o);
        });
    }

    // 3. The per-frame watcher.
    scope_.onEnterFrame(anim_, [this] { step(); });
}

void LoadingActScreen::step() {
    if (!anim_) return;
    auto lower = anim_->getChildByName("lowerMc");
    if (!lower) return;
    const double start = lower->y();
    for (auto& obj : objects_) {
        // An object moved to another parent or taken off stays in the list but is left alone.
        if (obj->parent() != anim_.get()) continue;
        // With lowerMc at y 500 and an object 80 high, the object climbs until y is below -580 and
        // then returns to 500.
        if (obj->y() < -start - obj->height()) {
            // Past the mirrored start line: whole again, back at the start.
            obj->gotoAndStop(1);
            obj->setY(start);
        } else {
            obj->setY(obj->y() - kRiseStep);
        }
        // Holds a tapped object on its last frame until the wrap above resets it to frame 1.
        if (obj->currentFrame() == obj->totalFrames()) obj->stop();
    }
}

void LoadingActScreen::onTap(const rt::MovieClipPtr& obj) {
    obj->play();
    if (pop_) pop_->play(0);
}

void LoadingActScreen::removeAllStuff() {
    pop_.reset();
    scope_.releaseAll();
}

}  // namespace Activities_files
