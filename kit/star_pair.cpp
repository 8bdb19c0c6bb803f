/*
 * Plays two star clips at the places of a find and rests them at their last frames. play positions
 * the stars, sets the end hooks through hookLast and then starts both; the End mode decides
 * whether one hook rests the pair or each star rests itself. The clips are held weakly, and a
 * missing star is skipped.
 */
#include "kit/star_pair.h"

#include "kit/names.h"

namespace kit {

StarPair::StarPair(GameScope& scope, const rt::MovieClipPtr& board, End end) : scope_(scope), end_(end) {
    if (board) {
        one_ = clipNamed(*board, "starAnim1");
        two_ = clipNamed(*board, "starAnim2");
    }
}

StarPair::~StarPair() {
    // The hooks call back into this object.
    if (hook1_) scope_.cancel(hook1_);
    if (hook2_) scope_.cancel(hook2_);
}

void StarPair::size(double p, const ScreenMetrics& m) {
    for (auto& s : {one(), two()})
        if (s) scalingheight(*s, p, m);
}

void StarPair::restStar(const rt::MovieClipPtr& s) {
    if (!s) return;
    s->gotoAndStop(1);
    s->setVisible(false);
}

void StarPair::rest() {
    restStar(one());
    restStar(two());
}

Handle StarPair::hookLast(const rt::MovieClipPtr& s, Handle& slot, std::function<void()> fn) {
    // Each slot holds one hook at most. It is zeroed before the null check so that a missing star
    // leaves no stale handle behind.
    if (slot) scope_.cancel(slot);
    slot = 0;
    if (!s) return 0;
    slot = scope_.frameScript(s, s->totalFrames(), std::move(fn));
    return slot;
}

void StarPair::play(rt::Point a, rt::Point b, std::function<void()> onEnd) {
    auto s1 = one(), s2 = two();
    if (s1) s1->setPosition(a.x, a.y);
    if (s2) s2->setPosition(b.x, b.y);
    if (end_ == End::Together) {
        // A new find overwrites the callback, so that of a find still playing is never called.
        onEnd_ = std::move(onEnd);
        // A board with one star only ends on that one; with none, at once.
        auto timer = s1 ? s1 : s2;
        if (!timer) {
            if (auto fn = onEnd_) fn();
            return;
        }
        hookLast(timer, hook1_, [this] {
            scope_.cancel(hook1_);
            hook1_ = 0;
            // Resting comes before the callback, so stars that the callback starts again are not
            // hidden. The callback runs as a copy because such a play would overwrite onEnd_ while
            // it is running.
            rest();
            if (auto fn = onEnd_) fn();
        });
    } else {
        // Separate slots let stars of different lengths rest at different times.
        hookLast(s1, hook1_, [this] {
            scope_.cancel(hook1_);
            hook1_ = 0;
            restStar(one());
        });
        hookLast(s2, hook2_, [this] {
            scope_.cancel(hook2_);
            hook2_ = 0;
            restStar(two());
        });
    }
    for (auto& s : {s1, s2})
        if (s) {
            s->setVisible(true);
            s->gotoAndPlay(1);
        }
}

}  // namespace kit
