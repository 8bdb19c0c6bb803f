/*
 * Fades a clip in with a tween run by the game's scope.
 */
#include "kit/fade.h"

namespace kit {

rt::TweenPtr fadeInOverFrames(GameScope& scope, const rt::DisplayPtr& clip, int frames, std::function<void()> onDone) {
    if (!clip) {
        // Without a clip onDone runs at once, so a chain waiting on it goes on.
        if (onDone && scope.alive()) onDone();
        return nullptr;
    }
    clip->setVisible(true);
    clip->setAlpha(0);
    rt::TweenProps to;
    to.alpha = 1;
    return scope.tweenFrames(clip, frames, to, rt::Ease::StrongIn, std::move(onDone));
}

}  // namespace kit
