#pragma once
// The desktop window (SDL2): one landscape window of a fixed size whose
// pixels are the stage's, and the frame loop that drives a Runtime with the
// real clock and presents what the Renderer redrew.
//
// Presenting: the damaged rectangles only are copied into SDL's window
// surface and handed to the display (on X11 as shared-memory images); no GL
// library is loaded. A window given another size shows the whole stage at
// the largest scale that fits, centred, never stretched; the bars around it
// take the stage's colour.
//
// The loop sleeps in the event wait while nothing needs a tick (see
// Runtime::needsTick) until the next due time or an event. Input is handled
// and presented when it arrives (pointer moves not more often on average than
// once per display refresh, with a burst of two, so that moves coming
// unevenly at the display's rate never wait); timelines still advance only on
// ticks.
//
// Input: the mouse is touch 0 (the primary pointer); fingers are touch 0
// when no other pointer is down, else 1, 2, ...; positions in stage pixels.
// Escape and the Android back key send key::BACK. Losing focus or being
// minimised deactivates the runtime; getting them back activates it.
// Device::systemIdleMode "keepAwake" keeps the screen saver off;
// Device::exit() ends the loop.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace rt {

struct WindowOptions {
    std::string title = "Activities";
    // 0: 1280x800, or the largest 16:10 size that fits 90% of the display.
    int width = 0, height = 0;
    // After `frames` frames (driven one frame interval apart, not by the
    // wall clock, so that the picture is repeatable) write the buffer to this
    // PNG and leave the loop.
    std::string screenshot;
    int frames = 0;
    // Stop after this many frames (presented ones without a screenshot; 0: never).
    int maxFrames = 0;
    // A measuring aid: when set, one line per moment of interest is written
    // to this file, each starting with the word and CLOCK_MONOTONIC in ms:
    //   mapped T              the window was first shown
    //   input T KIND X Y      an event reached the program (down, up, move)
    //   present T PIXELS N MS CPU RASTERED
    //                         a frame was handed to the display (N rectangles),
    //                         MS after the loop woke to make it, CPU ms of the
    //                         loop's thread in between, leaf rasters it built
    //   mem T NAME=MIB ...    where memory goes (before the loop sleeps long,
    //                         and every 5 s while it does not)
    //   note T TEXT           what the program notes with traceNote()
    // bench/window_run reads it.
    std::string tracePath;
};

// Where the stage lies in a window of another size: uniform scale, centred.
struct StageFit {
    int x = 0, y = 0, width = 0, height = 0;
    double scale = 1;
    bool exact() const { return scale == 1 && x == 0 && y == 0; }
    // Window pixels to stage pixels.
    double toStageX(double wx) const { return (wx - x) / scale; }
    double toStageY(double wy) const { return (wy - y) / scale; }
};
inline StageFit fitStage(int stageW, int stageH, int windowW, int windowH) {
    StageFit f;
    f.width = stageW;
    f.height = stageH;
    if (stageW <= 0 || stageH <= 0 || windowW <= 0 || windowH <= 0 || (windowW == stageW && windowH == stageH))
        return f;
    f.scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    f.width = std::clamp(int(std::lround(stageW * f.scale)), 1, windowW);
    f.height = std::clamp(int(std::lround(stageH * f.scale)), 1, windowH);
    f.x = (windowW - f.width) / 2;
    f.y = (windowH - f.height) / 2;
    return f;
}

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video and opens the window. Without a usable display
    // (DISPLAY unset or naming a server that does not answer, and no other
    // video system asked for with SDL_VIDEODRIVER) it says "no display".
    // On failure says why in one line on standard error and returns false.
    bool open(const WindowOptions& opt = {});
    // The window's (and so the stage's) size in pixels.
    int width() const;
    int height() const;
    // The usable size of the display the window is on.
    int displayWidth() const;
    int displayHeight() const;

    // Runs the frame loop until the window is closed or Device::exit() is
    // called. Installs the device hooks (exit, idle mode) on the runtime.
    // Returns the process exit code (0, or 1 when a screenshot failed).
    int run(Runtime& rt, Renderer& renderer);

    // A line "note T text" in the trace (when there is one).
    void traceNote(const std::string& text);

    // Closes the window and shuts SDL's video down (also done on destruction).
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace rt
