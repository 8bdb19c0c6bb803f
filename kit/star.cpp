/*
 * Plays the star animation at a stage point and returns it to a hidden rest once its last frame is
 * reached. burst places and starts the animation; the end is noticed either by check, run from a
 * frame watcher, or by a frame script that burst sets, and both lead to rest.
 */
#include "kit/star.h"

#include "kit/names.h"

namespace kit {

namespace {
rt::Point toStage(const rt::DisplayObject& o, rt::Point inParent) {
    // An object's x and y are in its parent's coordinates, so the parent does the conversion;
    // without a parent the point is returned as it is.
    if (const rt::Container* p = o.parent()) return p->localToGlobal(inParent);
    return inParent;
}
}  // namespace

rt::Point targetCentre(const rt::DisplayObject& t) {
    // A target at (100, 50) sized 40 x 20 gives (120, 60) before conversion.
    return toStage(t, {t.x() + t.width() / 2, t.y() + t.height() / 2});
}

rt::Point registrationPoint(const rt::DisplayObject& t) { return toStage(t, {t.x(), t.y()}); }

StarBurst::StarBurst(GameScope& scope, const rt::MovieClipPtr& starClip, StarEnd end) : scope_(scope), end_(end) {
    star_ = starClip;
    anim_ = findClip(starClip, "tapAnim");
}

StarBurst::~StarBurst() {
    // Its watcher and hook call back into this object.
    if (watcher_) scope_.cancel(watcher_);
    if (hook_) scope_.cancel(hook_);
}

void StarBurst::watch(const rt::DisplayPtr& obj) {
    // A live watcher is kept, so callers may call this before every burst without stacking
    // watchers.
    if (watcher_ && scope_.active(watcher_)) return;
    watcher_ = scope_.onEnterFrame(obj, [this] { check(); });
}

void StarBurst::watchStage() {
    if (watcher_ && scope_.active(watcher_)) return;
    watcher_ = scope_.onStageEnterFrame([this] { check(); });
}

void StarBurst::check() {
    auto a = anim_.lock();
    if (a && a->currentFrame() == a->totalFrames()) rest();
}

void StarBurst::rest() {
    if (auto a = anim_.lock()) a->gotoAndStop(1);
    auto s = star_.lock();
    // Visibility is read before hiding, so onRest runs only if the star was showing; a burst
    // played with the star hidden ends silently.
    bool wasPlaying = s && s->visible();
    if (s) s->setVisible(false);
    if (wasPlaying && onRest) onRest();
}

bool StarBurst::playing() const {
    auto s = star_.lock();
    return s && s->visible();
}

void StarBurst::burstOn(const rt::DisplayObject& target, StarAt at) {
    burst(at == StarAt::Centre ? targetCentre(target) : registrationPoint(target));
}

void StarBurst::burst(rt::Point p, bool shown) {
    auto a = anim_.lock();
    if (!a) return;
    rt::Point local = a->parent() ? a->parent()->globalToLocal(p) : p;
    a->setPosition(local.x, local.y);
    if (auto s = star_.lock(); s && shown) s->setVisible(true);
    if (end_ == StarEnd::Hook) {
        // A restarted burst replaces the hook of the one before, leaving a single call to rest.
        if (hook_) scope_.cancel(hook_);
        hook_ = scope_.frameScript(a, a->totalFrames(), [this] {
            scope_.cancel(hook_);
            hook_ = 0;
            rest();
        });
    }
    a->gotoAndPlay(1);
}

}  // namespace kit
