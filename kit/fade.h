#pragma once
// The finished-picture fade: a clip shown and its opacity tweened from 0 to 1
// over a number of display frames (its length in time follows the frame
// rate), through the game's scope, so a game torn down during the fade never
// hears its end.
#include <functional>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

inline constexpr int kPictureFadeFrames = 5;

// Shows the clip at opacity 0 and fades it in over `frames` display frames
// with a strong ease-in; onDone runs when the fade ends (never after the
// scope is released). Returns the tween (null without a clip).
rt::TweenPtr fadeInOverFrames(GameScope& scope, const rt::DisplayPtr& clip, int frames = kPictureFadeFrames,
                              std::function<void()> onDone = nullptr);

}  // namespace kit
