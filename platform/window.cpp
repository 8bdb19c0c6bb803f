// The SDL2 window and frame loop.
#include "window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <ctime>

#include "events.h"

namespace rt {

// Holds the SDL objects and the loop state behind Window. open makes the objects, run feeds input
// and time to the Runtime and shows what the Renderer draws, and close frees everything. w and h
// stay as open set them: they are the texture's size and the stage coordinates given to the
// runtime, even if the system scales the window.
struct Window::Impl {
    WindowOptions opt;
    SDL_Window* win = nullptr;
    SDL_Renderer* ren = nullptr;
    SDL_Texture* tex = nullptr;
    bool sdlStarted = false;
    int w = 0, h = 0, dispW = 0, dispH = 0;

    // loop state
    bool quit = false;
    // Starts true, so the first focus event does not call activate.
    bool active = true;
    // Asks for a present even when nothing in the stage changed, as after the window was covered.
    bool needPresent = true;
    // An entry lives from finger down to finger up.
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> touch id
    bool mouseDown = false;
    struct Move {
        double x, y;
        int id;
    };
    std::optional<Move> pendingMove;       // only the latest move of the mouse goes to the runtime

    // The measuring trace (see WindowOptions::tracePath).
    FILE* trace = nullptr;
    bool mappedSeen = false;
    static double monoMs() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
    }
    // The time is passed ahead of the other arguments, so the first conversion in fmt must be one
    // for a double, such as the %.3f in "input %.3f move". Each line is flushed so that it
    // survives an abrupt end.
    template <class... A>
    void traceLine(const char* fmt, A... a) {
        if (!trace) return;
        std::fprintf(trace, fmt, monoMs(), a...);
        std::fflush(trace);
    }

    static void fail(const char* what) { std::fprintf(stderr, "window: %s: %s\n", what, SDL_GetError()); }

    // A failure returns at once and leaves what was already made for close, which the destructor
    // also calls. A trace that cannot be written is reported but does not stop the window from
    // opening.
    bool open(const WindowOptions& o) {
        opt = o;
        if (!opt.tracePath.empty()) {
            trace = std::fopen(opt.tracePath.c_str(), "w");
            if (!trace) std::fprintf(stderr, "window: cannot write the trace %s\n", opt.tracePath.c_str());
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches come as finger events only
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // SDL reads this hint when video starts, so it has to be set before SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the idle mode decides
        // The click that brings the window to the front is also delivered as input.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            fail("cannot start the video system");
            return false;
        }
        sdlStarted = true;
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) usable = {0, 0, mode.w, mode.h};
            else usable = {0, 0, 1280, 800};
        }
        dispW = usable.w;
        dispH = usable.h;
        // The requested size counts only if both sides are positive, and it is not limited to the
        // display.
        if (o.width > 0 && o.height > 0) {
            w = o.width;
            h = o.height;
        } else {
            // Landscape 16:10, at most 1280x800, within 90% of the display.
            double fw = std::min(1280.0, usable.w * 0.9), fh = std::min(800.0, usable.h * 0.9);
            // One scale for both sides keeps 16:10. A usable area of 1366x728 allows 1229.4x655.2,
            // so s is 0.819 and the window 1048x655.
            double s = std::min(fw / 1280.0, fh / 800.0);
            w = std::max(320, int(std::floor(1280 * s)));
            h = std::max(200, int(std::floor(800 * s)));
        }
        win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (!win) {
            fail("cannot open the window");
            return false;
        }
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
        if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        if (!ren) {
            fail("cannot draw into the window");
            return false;
        }
        // The format has four bytes per pixel, which present relies on when it finds a rectangle's
        // first pixel.
        tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!tex) {
            fail("cannot make the window's texture");
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_EnableScreenSaver();
        return true;
    }

    // Goes from the texture to the renderer to the window, since each belongs to the next.
    // Pointers and flag are reset, so a second call, as from the destructor after an explicit
    // close, frees nothing twice.
    void close() {
        if (tex) SDL_DestroyTexture(tex);
        if (ren) SDL_DestroyRenderer(ren);
        if (win) SDL_DestroyWindow(win);
        tex = nullptr;
        ren = nullptr;
        win = nullptr;
        if (trace) std::fclose(trace);
        trace = nullptr;
        if (sdlStarted) {
            SDL_EnableScreenSaver();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            sdlStarted = false;
        }
    }

    // Window coordinates to stage pixels (the window may be scaled by the system).
    void toStage(int x, int y, double& sx, double& sy) const {
        int ww = w, wh = h;
        SDL_GetWindowSize(win, &ww, &wh);
        // With w at 1280 and a window reported as 2560 wide, x 1000 becomes 500. A zero size
        // leaves the coordinate unscaled.
        sx = ww > 0 ? double(x) * w / ww : x;
        sy = wh > 0 ? double(y) * h / wh : y;
    }

    // Called before other input is passed on and before each frame, so the runtime gets the
    // waiting move in its proper order, ahead of a press or release that followed it.
    void flushMove(Runtime& rt) {
        if (!pendingMove) return;
        rt.pointerMove(pendingMove->x, pendingMove->y, pendingMove->id);
        pendingMove.reset();
    }

    // Gives a new finger the smallest free id, with 0 taken while the mouse button is down. If
    // fingers hold 0 and 1 and the first lifts, the next one gets 0. Without create, an unknown
    // finger gives -1 and its event is dropped.
    int fingerId(SDL_FingerID f, bool create) {
        auto it = fingers.find(f);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        std::set<int> used;
        for (auto& [k, v] : fingers) used.insert(v);
        if (mouseDown) used.insert(0);
        int id = 0;
        while (used.count(id)) ++id;
        fingers[f] = id;
        return id;
    }

    // Losing focus, being minimised and being hidden can arrive together for one change; only the
    // first reaches the runtime.
    void setActive(Runtime& rt, bool on) {
        if (on == active) return;
        active = on;
        flushMove(rt);
        if (on) rt.activate();
        else rt.deactivate();
    }

    void handle(const SDL_Event& e, Runtime& rt) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events that SDL makes from touches are skipped, since the same touch
                // arrives as a finger event.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                double x, y;
                toStage(e.button.x, e.button.y, x, y);
                traceLine("input %.3f %s %.0f %.0f\n", e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", x, y);
                flushMove(rt);
                // A release is passed on only after a press seen here, so the runtime gets no up
                // without its down.
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    mouseDown = true;
                    rt.pointerDown(x, y, 0);
                } else if (mouseDown) {
                    mouseDown = false;
                    rt.pointerUp(x, y, 0);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                double x, y;
                toStage(e.motion.x, e.motion.y, x, y);
                traceLine("input %.3f move %.0f %.0f\n", x, y);
                pendingMove = Move{x, y, 0};
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so toStage is not needed:
                // 0.25 with w at 1280 is 320.
                double x = double(e.tfinger.x) * w, y = double(e.tfinger.y) * h;
                if (e.type == SDL_FINGERDOWN) {
                    flushMove(rt);
                    rt.pointerDown(x, y, fingerId(e.tfinger.fingerId, true));
                } else if (e.type == SDL_FINGERMOTION) {
                    int id = fingerId(e.tfinger.fingerId, false);
                    if (id < 0) break;
                    // The slot holds one move. Sending another pointer's move first lets two
                    // fingers that move within one frame both get through.
                    if (pendingMove && pendingMove->id != id) flushMove(rt);
                    pendingMove = Move{x, y, id};
                } else {
                    int id = fingerId(e.tfinger.fingerId, false);
                    if (id < 0) break;
                    flushMove(rt);
                    rt.pointerUp(x, y, id);
                    // Erased after pointerUp, which still needs the id; from here a new finger may
                    // take it.
                    fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // A held key counts as one press.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                    flushMove(rt);
                    rt.keyDown(key::BACK);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: setActive(rt, false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: setActive(rt, true); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (!mappedSeen) traceLine("mapped %.3f\n");
                        mappedSeen = true;
                        needPresent = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: needPresent = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    // Uploads the damaged rectangles, then shows the whole texture. Parts not listed keep their
    // pixels from earlier uploads, so the damage must cover every change.
    void present(const Renderer& r, const std::vector<Rect>& damage) {
        const uint8_t* px = r.pixels();
        const int stride = r.stride();
        const int rw = std::min(w, r.width()), rh = std::min(h, r.height());
        for (const Rect& d : damage) {
            SDL_Rect sr{int(d.x), int(d.y), int(d.width), int(d.height)};
            // Cuts the rectangle to the area that texture and renderer share, so the upload reads
            // no pixels past the renderer's edge.
            sr.w = std::min(sr.w, rw - sr.x);
            sr.h = std::min(sr.h, rh - sr.y);
            if (sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0) continue;
            // With a stride of 5120, a rectangle at x 10, y 2 starts at byte 2 * 5120 + 10 * 4 =
            // 10280.
            SDL_UpdateTexture(tex, &sr, px + size_t(sr.y) * size_t(stride) + size_t(sr.x) * 4, stride);
        }
        if (damage.empty() && !needPresent) return;
        SDL_RenderCopy(ren, tex, nullptr, nullptr);
        SDL_RenderPresent(ren);
        needPresent = false;
        // The renderer copies the whole texture to the window on every present.
        traceLine("present %.3f %lld %d\n", (long long)w * h, 1);
    }

    double clockMs(uint64_t start) const {
        return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }

    // Returns 1 without a window or when the screenshot cannot be written, otherwise 0. With a
    // screenshot path it runs frames without waiting; otherwise it follows the real clock.
    int run(Runtime& rt, Renderer& renderer) {
        if (!win) {
            std::fprintf(stderr, "window: run() without an open window\n");
            return 1;
        }
        Device& dev = rt.device();
        dev.onExit = [this] { quit = true; };
        auto applyIdle = [](const std::string& mode) {
            if (mode == "keepAwake") SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
        };
        dev.onIdleModeChanged = applyIdle;
        applyIdle(dev.systemIdleMode);
        // If an exit was already requested, the first frame is still shown but the loop does not
        // run.
        quit = dev.exitRequested;

        // The first frame: everything.
        renderer.invalidate();
        {
            std::vector<Rect> all{Rect{0, 0, double(renderer.width()), double(renderer.height())}};
            renderer.render(rt.stage());
            present(renderer, all);
        }

        const bool shot = !opt.screenshot.empty();
        const uint64_t start = SDL_GetPerformanceCounter();
        // Loop times count from zero at start; base turns them into the runtime's clock for
        // advanceTo.
        const double base = rt.now();
        double next = rt.frameInterval();
        int frames = 0;
        int code = 0;
        while (!quit) {
            // Wait for input or the next frame, whichever comes first.
            double now = clockMs(start);
            double wait = shot ? 0 : next - now;
            SDL_Event e;
            // The timeout is cut to whole milliseconds, 16.7 to 16, so the wait does not overshoot
            // the frame; the last millisecond is spent polling.
            if (wait > 1 ? SDL_WaitEventTimeout(&e, int(wait)) : SDL_PollEvent(&e)) {
                handle(e, rt);
                while (SDL_PollEvent(&e)) handle(e, rt);
                if (quit) break;
            }
            now = clockMs(start);
            // Input woke the loop early. Moves stay pending until the frame is due, so a burst of
            // mouse motion costs one pointerMove.
            if (!shot && now < next) continue;

            flushMove(rt);
            if (shot) {
                rt.tick();  // one frame interval of virtual time per frame
            } else {
                rt.advanceTo(base + now);
                double iv = rt.frameInterval();
                next += iv;
                // Adding the interval to the due time, not to now, keeps small delays from piling
                // up. After a long stall the schedule restarts: at 40 ms, a frame due at 1000 but
                // run at 1300 gives 1040, which is before 1100, so next becomes 1340. Run at 1100,
                // it would keep 1040 and catch up.
                if (next < now - 5 * iv || next > now + 5 * iv) next = now + iv;
            }
            present(renderer, renderer.render(rt.stage()));
            ++frames;
            if (dev.exitRequested) quit = true;
            // A frame count of zero or less still gives one frame.
            if (shot && frames >= std::max(1, opt.frames)) {
                if (!renderer.writePng(opt.screenshot)) code = 1;
                quit = true;
            }
            if (opt.maxFrames > 0 && frames >= opt.maxFrames) quit = true;
        }
        // onExit captures this Impl and the device belongs to the runtime, so the hooks must not
        // outlast the loop.
        dev.onExit = nullptr;
        dev.onIdleModeChanged = nullptr;
        SDL_EnableScreenSaver();
        return code;
    }
};

// The constructor and destructor are defined here, where Impl is a complete type, as its
// unique_ptr requires.
Window::Window() : d_(std::make_unique<Impl>()) {}
Window::~Window() { d_->close(); }
bool Window::open(const WindowOptions& opt) { return d_->open(opt); }
int Window::width() const { return d_->w; }
int Window::height() const { return d_->h; }
int Window::displayWidth() const { return d_->dispW; }
int Window::displayHeight() const { return d_->dispH; }
int Window::run(Runtime& rt, Renderer& renderer) { return d_->run(rt, renderer); }
void Window::close() { d_->close(); }

}  // namespace rt
