#pragma once
// Screen metrics and the scaling helpers every game carries.
//
// W and H are the width and height of the landscape screen in pixels of the
// unscaled stage, W >= H, computed once in the game's constructor.
#include "platform/display/display.h"

namespace kit {

struct ScreenMetrics {
    double W = 0, H = 0;
};

// The two forms differ on Android only: the immersive form asks the
// full-screen extension for the screen size, the resolution form takes the
// screen resolution and leaves the display state alone.
enum class MetricsForm { Immersive, Resolution };

// Sets the stage to show its content unscaled from the top-left corner and
// returns W and H: on iOS the screen resolution with its axes exchanged; on
// Android by the form; elsewhere the stage size. The larger value is W.
ScreenMetrics displaySettings(rt::Stage& stage, MetricsForm form);

// Gives the clip the height p x H, keeping its aspect ratio (taken from its
// current bounds, so a second identical call changes nothing).
void scalingheight(rt::DisplayObject& clip, double p, const ScreenMetrics& m);
// Gives the clip the width p x W, keeping its aspect ratio.
void scalingwidth(rt::DisplayObject& clip, double p, const ScreenMetrics& m);

}  // namespace kit
