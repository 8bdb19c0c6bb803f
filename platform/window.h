#pragma once
// The desktop window (SDL2): one landscape window of a fixed size whose
// pixels are the stage's, and the frame loop that drives a Runtime with the
// real clock and presents what the Renderer redrew.
//
// Input: the mouse is touch 0 (the primary pointer); fingers are touch 0
// when no other pointer is down, else 1, 2, ...; positions in stage pixels.
// Escape and the Android back key send key::BACK. Losing focus or being
// minimised deactivates the runtime; getting them back activates it.
// Device::systemIdleMode "keepAwake" keeps the screen saver off;
// Device::exit() ends the loop.
#include <memory>
#include <string>

#include "renderer.h"
#include "runtime.h"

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
    // Stop after this many frames even without a screenshot (0: never).
    int maxFrames = 0;
    // A measuring aid: when set, one line per moment of interest is written
    // to this file, each starting with the word and CLOCK_MONOTONIC in ms:
    //   mapped T              the window was first shown
    //   input T KIND X Y      an event reached the program (down, up, move)
    //   present T PIXELS N    a frame was handed to the display (N rectangles)
    // bench/window_run reads it.
    std::string tracePath;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL's video and opens the window and its streaming texture.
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

    // Closes the window and shuts SDL's video down (also done on destruction).
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace rt
