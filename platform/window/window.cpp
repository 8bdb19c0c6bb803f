// The SDL2 window and frame loop.
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <malloc.h>

#include "platform/clip/clipfile.h"
#include "platform/display/events.h"
#include "platform/window/move_pacer.h"

namespace rt {

namespace {

double clockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}
double monoMs() { return clockMs(CLOCK_MONOTONIC); }
// CPU time of the calling thread (the frame loop's).
double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

// SDL connects to the session bus when its video starts. Where none is
// known, libdbus would start one of its own ("autolaunch", a dbus-launch
// process for the X display); while SDL starts, an address that cannot be
// reached stands in, so the attempt fails at once and nothing is started.
struct NoBusAutolaunch {
    bool set = false;
    NoBusAutolaunch() {
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
        if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
            struct stat st {};
            std::string bus = std::string(run) + "/bus";
            if (stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;   // the user's bus is there
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        set = true;
    }
    ~NoBusAutolaunch() {
        if (set) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

// SDL opens an X input method when its video starts, and Xlib's own one
// reads the locale's whole compose table (thousands of lines, some 13 ms).
// The app takes no typed text, so while SDL starts an empty table stands in
// (unless one is asked for).
struct NoComposeTable {
    bool set = false;
    NoComposeTable() {
        if (std::getenv("XCOMPOSEFILE")) return;
        setenv("XCOMPOSEFILE", "/dev/null", 1);
        set = true;
    }
    ~NoComposeTable() {
        if (set) unsetenv("XCOMPOSEFILE");
    }
};

}  // namespace

struct Window::Impl {
    WindowOptions opt;
    SDL_Window* win = nullptr;
    SDL_Surface* surf = nullptr;     // the window's surface (null after a resize until asked again)
    SDL_Surface* src = nullptr;      // the renderer's buffer seen as a surface
    const uint8_t* srcPixels = nullptr;
    bool sdlStarted = false;
    int w = 0, h = 0, dispW = 0, dispH = 0;
    double refreshMs = 1000.0 / 60;
    StageFit fit;

    // loop state
    bool quit = false;
    bool active = true;
    bool needFull = true;            // the whole window must be drawn and handed over
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> touch id
    bool mouseDown = false;
    struct Move {
        double x, y;
        int id;
    };
    std::optional<Move> pendingMove;       // only the latest move of the mouse goes to the runtime
    MovePacer movePacer;                   // how often moves are handed on
    std::vector<SDL_Rect> rects;

    // The measuring trace (see WindowOptions::tracePath).
    FILE* trace = nullptr;
    double workStartMs = 0, workStartCpuMs = 0;   // when the loop last woke to work (for the trace)
    // Lines are written out before the loop waits (one write a frame, not
    // one a line: the trace should cost the loop next to nothing).
    template <class... A>
    void traceLine(const char* fmt, A... a) {
        if (!trace) return;
        std::fprintf(trace, fmt, monoMs(), a...);
    }

    static void fail(const char* what) { std::fprintf(stderr, "window: %s: %s\n", what, SDL_GetError()); }

    static void noDisplay() {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) std::fprintf(stderr, "window: no display: the X server of DISPLAY=%s does not answer\n", d);
        else std::fprintf(stderr, "window: no display: DISPLAY is not set\n");
    }

    bool open(const WindowOptions& o) {
        opt = o;
        if (!opt.tracePath.empty()) {
            trace = std::fopen(opt.tracePath.c_str(), "w");
            if (!trace) std::fprintf(stderr, "window: cannot write the trace %s\n", opt.tracePath.c_str());
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches come as finger events only
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the idle mode decides
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The window surface is drawn by the CPU and handed over as it is;
        // without this SDL would try GL to present it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
        {
            NoBusAutolaunch noBus;
            NoComposeTable noCompose;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                if (driverAsked) fail("cannot start the video system");
                else noDisplay();
                return false;
            }
        }
        sdlStarted = true;
        // Without a display SDL falls back to drawing nowhere; only take that when asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driverAsked && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            noDisplay();
            return false;
        }
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) usable = {0, 0, mode.w, mode.h};
            else usable = {0, 0, 1280, 800};
        }
        dispW = usable.w;
        dispH = usable.h;
        if (o.width > 0 && o.height > 0) {
            w = o.width;
            h = o.height;
        } else {
            // Landscape 16:10, at most 1280x800, within 90% of the display.
            double fw = std::min(1280.0, usable.w * 0.9), fh = std::min(800.0, usable.h * 0.9);
            double s = std::min(fw / 1280.0, fh / 800.0);
            w = std::max(320, int(std::floor(1280 * s)));
            h = std::max(200, int(std::floor(800 * s)));
        }
        win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (!win) {
            fail("cannot open the window");
            return false;
        }
        traceLine("mapped %.3f\n");
        surf = SDL_GetWindowSurface(win);
        if (!surf) {
            fail("cannot draw into the window");
            return false;
        }
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(win, &mode) == 0 && mode.refresh_rate > 0) refreshMs = 1000.0 / mode.refresh_rate;
        movePacer.setRefresh(refreshMs);
        SDL_EnableScreenSaver();
        return true;
    }

    void close() {
        if (src) SDL_FreeSurface(src);
        src = nullptr;
        srcPixels = nullptr;
        if (win) SDL_DestroyWindow(win);   // frees the window's surface too
        win = nullptr;
        surf = nullptr;
        if (trace) std::fclose(trace);
        trace = nullptr;
        if (sdlStarted) {
            SDL_EnableScreenSaver();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            sdlStarted = false;
        }
    }

    // Window coordinates to stage pixels.
    void toStage(double x, double y, double& sx, double& sy) const {
        sx = fit.toStageX(x);
        sy = fit.toStageY(y);
    }

    void flushMove(Runtime& rt) {
        if (!pendingMove) return;
        rt.pointerMove(pendingMove->x, pendingMove->y, pendingMove->id);
        pendingMove.reset();
    }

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
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                double x, y;
                toStage(e.button.x, e.button.y, x, y);
                traceLine("input %.3f %s %.0f %.0f\n", e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", x, y);
                flushMove(rt);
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
                int ww = w, wh = h;
                SDL_GetWindowSize(win, &ww, &wh);
                double x, y;
                toStage(double(e.tfinger.x) * ww, double(e.tfinger.y) * wh, x, y);
                if (e.type == SDL_FINGERDOWN) {
                    flushMove(rt);
                    rt.pointerDown(x, y, fingerId(e.tfinger.fingerId, true));
                } else if (e.type == SDL_FINGERMOTION) {
                    int id = fingerId(e.tfinger.fingerId, false);
                    if (id < 0) break;
                    if (pendingMove && pendingMove->id != id) flushMove(rt);
                    pendingMove = Move{x, y, id};
                } else {
                    int id = fingerId(e.tfinger.fingerId, false);
                    if (id < 0) break;
                    flushMove(rt);
                    rt.pointerUp(x, y, id);
                    fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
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
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        surf = nullptr;   // SDL makes a new surface of the new size
                        needFull = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN: needFull = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    // The renderer's buffer as a surface in the window's own format where
    // that has the same bytes (XRGB/ARGB 8888), so copies are plain rows.
    SDL_Surface* source(const Renderer& r) {
        const Uint32 wf = surf->format->format;
        const Uint32 want =
            (wf == SDL_PIXELFORMAT_RGB888 || wf == SDL_PIXELFORMAT_ARGB8888) ? wf : Uint32(SDL_PIXELFORMAT_ARGB8888);
        if (src && srcPixels == r.pixels() && src->w == r.width() && src->h == r.height() && src->format->format == want)
            return src;
        if (src) SDL_FreeSurface(src);
        srcPixels = r.pixels();
        src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(srcPixels), r.width(), r.height(), 32, r.stride(),
                                                 want);
        if (src) SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        return src;
    }

    // The whole stage into its place in the window (scaled when the window has another size).
    void copyStage(SDL_Surface* from) {
        SDL_Rect dst{fit.x, fit.y, fit.width, fit.height};
        if (fit.exact()) {
            SDL_BlitSurface(from, nullptr, surf, &dst);
        } else if (from->format->format == surf->format->format) {
            SDL_SoftStretchLinear(from, nullptr, surf, &dst);
        } else {
            SDL_BlitScaled(from, nullptr, surf, &dst);
        }
    }

    // The window surface, asked for again after a resize. Where it has the
    // stage's size and 32-bit pixels of the renderer's layout, the renderer
    // draws straight into it (no frame buffer of its own, no copy);
    // otherwise into its own buffer, which present() copies (and scales).
    // Called before each render: a new surface frees the old one.
    void prepareTarget(Renderer& r) {
        if (!surf) {
            surf = SDL_GetWindowSurface(win);
            needFull = true;
        }
        if (!surf) {
            r.setTarget(nullptr, 0);
            return;
        }
        fit = fitStage(r.width(), r.height(), surf->w, surf->h);
        const Uint32 wf = surf->format->format;
        const bool direct = fit.exact() && surf->w == r.width() && surf->h == r.height() &&
                            (wf == SDL_PIXELFORMAT_RGB888 || wf == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surf);
        if (direct) r.setTarget(static_cast<uint8_t*>(surf->pixels), surf->pitch);
        else r.setTarget(nullptr, 0);
    }

    // Hands what changed to the display (copying it into the window surface
    // first unless the renderer drew it there). Returns whether anything was
    // presented.
    bool present(const Renderer& r, const std::vector<Rect>& damage, uint32_t stageColor) {
        if (!surf) return false;
        rects.clear();
        if (r.drawsIntoTarget() && r.pixels() == surf->pixels) {
            if (needFull) {
                rects.push_back({0, 0, surf->w, surf->h});
            } else {
                for (const Rect& d : damage) rects.push_back({int(d.x), int(d.y), int(d.width), int(d.height)});
            }
            return handOver(r);
        }
        SDL_Surface* from = source(r);
        if (!from) return false;
        if (needFull) {
            // Around the stage: its own colour.
            const Uint32 bg = SDL_MapRGB(surf->format, (stageColor >> 16) & 0xFF, (stageColor >> 8) & 0xFF,
                                         stageColor & 0xFF);
            const SDL_Rect bars[4] = {{0, 0, surf->w, fit.y},
                                      {0, fit.y + fit.height, surf->w, surf->h - fit.y - fit.height},
                                      {0, fit.y, fit.x, fit.height},
                                      {fit.x + fit.width, fit.y, surf->w - fit.x - fit.width, fit.height}};
            for (const SDL_Rect& b : bars)
                if (b.w > 0 && b.h > 0) SDL_FillRect(surf, &b, bg);
            copyStage(from);
            rects.push_back({0, 0, surf->w, surf->h});
        } else if (fit.exact()) {
            const int rw = std::min(surf->w, r.width()), rh = std::min(surf->h, r.height());
            for (const Rect& d : damage) {
                SDL_Rect sr{int(d.x), int(d.y), int(d.width), int(d.height)};
                sr.w = std::min(sr.w, rw - sr.x);
                sr.h = std::min(sr.h, rh - sr.y);
                if (sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0) continue;
                SDL_Rect dr = sr;
                SDL_BlitSurface(from, &sr, surf, &dr);
                rects.push_back(sr);
            }
        } else if (!damage.empty()) {
            copyStage(from);
            rects.push_back({fit.x, fit.y, fit.width, fit.height});
        }
        return handOver(r);
    }

    bool handOver(const Renderer& r) {
        if (rects.empty()) return false;
        SDL_UpdateWindowSurfaceRects(win, rects.data(), int(rects.size()));
        needFull = false;
        if (trace) {
            long long px = 0;
            for (const SDL_Rect& q : rects) px += (long long)q.w * q.h;
            traceLine("present %.3f %lld %d %.3f %.3f %d\n", px, int(rects.size()), monoMs() - workStartMs,
                      threadCpuMs() - workStartCpuMs, r.stats().rastered);
        }
        return true;
    }

    // Where the memory goes, for the trace: the renderer's own buffer (none
    // while it draws into the window's surface) and the window's surface,
    // leaf rasters, PNG images, decoded sounds, clip files kept (their JSON
    // size), the heap in use and the free memory inside the heap's arenas (MiB).
    void traceMemory(Runtime& rt, const Renderer& r) {
        if (!trace) return;
        const double mib = 1.0 / (1 << 20);
        struct mallinfo2 mi = mallinfo2();
        const double buffer = r.drawsIntoTarget() ? 0.0 : double(r.stride()) * r.height() * mib;
        const double surface = surf ? double(surf->pitch) * surf->h * mib : 0.0;
        traceLine("mem %.3f buffer=%.1f surface=%.1f rasters=%.1f images=%.1f sounds=%.1f clips=%zu/%.1f heap=%.1f "
                  "free=%.1f\n",
                  buffer, surface, Renderer::rasterBytes() * mib, Renderer::imageBytes() * mib,
                  rt.sound().decodedBytes() * mib, rt.clips().files(), rt.clips().fileBytes() * mib,
                  double(mi.uordblks + mi.hblkhd) * mib, double(mi.fordblks) * mib);
    }

    double clockMs(uint64_t start) const {
        return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }

    // Waits for the next event until the window-clock time `until` (now: poll; infinity: no limit).
    bool waitEvent(SDL_Event& e, double now, double until) {
        double wait = until - now;
        if (!(wait > 0)) return SDL_PollEvent(&e);
        if (!std::isfinite(wait) || wait > 24 * 3600e3) return SDL_WaitEvent(&e);
        return SDL_WaitEventTimeout(&e, int(std::ceil(wait)));
    }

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
        quit = dev.exitRequested;

        // The first frame: everything.
        workStartMs = monoMs();
        workStartCpuMs = threadCpuMs();
        renderer.invalidate();
        prepareTarget(renderer);
        renderer.render(rt.stage());
        needFull = true;
        present(renderer, {}, rt.stage().color);

        // A screenshot run ticks one frame interval of virtual time per
        // frame and never waits; the window otherwise follows the real clock
        // and sleeps while nothing needs a tick.
        const bool shot = !opt.screenshot.empty();
        rt.setSkipIdleTicks(!shot);
        const uint64_t start = SDL_GetPerformanceCounter();
        const double base = rt.now();
        double lastMemLine = -1e9;   // when the trace last had a mem line
        int frames = 0;
        int code = 0;
        while (!quit) {
            SDL_Event e;
            bool got;
            double now = clockMs(start);
            if (shot) {
                got = SDL_PollEvent(&e);
            } else {
                double until = rt.nextWake() - base;
                if (pendingMove) until = std::min(until, movePacer.nextAt(now));
                // What was shown moving at a whole pixel is drawn exactly at
                // the next frame time if no tick moves it on by then.
                if (renderer.settling()) until = std::min(until, rt.nextTickAt() - base);
                if (needFull) until = now;
                // Before a long sleep the memory of freed rasters goes back to the system.
                if (until - now > 1000) Renderer::giveBackFreedMemory();
                // About to sleep is a good moment to look; a loop that never
                // sleeps long looks every few seconds.
                if (trace && ((until - now > 1000 && now - lastMemLine > 1000) || now - lastMemLine > 5000)) {
                    traceMemory(rt, renderer);
                    lastMemLine = now;
                }
                if (trace) std::fflush(trace);
                got = waitEvent(e, now, until);
                now = clockMs(start);
                if (trace) {
                    workStartMs = monoMs();
                    workStartCpuMs = threadCpuMs();
                }
                // What fell due while waiting runs first, then the input that woke the loop.
                const double tickAt = rt.nextTickAt();
                if (pendingMove && tickAt <= base + now && rt.needsTick(tickAt)) flushMove(rt);
                rt.advanceTo(base + now);
            }
            if (got) {
                handle(e, rt);
                while (SDL_PollEvent(&e)) handle(e, rt);
                if (quit) break;
            }
            if (shot) {
                flushMove(rt);
                rt.tick();
            } else {
                if (pendingMove && movePacer.mayHandOn(now)) {
                    flushMove(rt);
                    movePacer.handedOn(now);
                }
                if (rt.inputQueued()) rt.handleQueuedInput();
            }
            prepareTarget(renderer);
            if (present(renderer, renderer.render(rt.stage()), rt.stage().color) && !shot) ++frames;
            Renderer::giveBackFreedMemoryWhenDue();
            if (shot) ++frames;
            if (dev.exitRequested) quit = true;
            if (shot && frames >= std::max(1, opt.frames)) {
                if (!renderer.writePng(opt.screenshot)) code = 1;
                quit = true;
            }
            if (opt.maxFrames > 0 && frames >= opt.maxFrames) quit = true;
        }
        dev.onExit = nullptr;
        dev.onIdleModeChanged = nullptr;
        SDL_EnableScreenSaver();
        // The window's surface goes with the window: the renderer draws into its own buffer again.
        renderer.setTarget(nullptr, 0);
        return code;
    }
};

Window::Window() : d_(std::make_unique<Impl>()) {}
Window::~Window() { d_->close(); }
bool Window::open(const WindowOptions& opt) { return d_->open(opt); }
int Window::width() const { return d_->w; }
int Window::height() const { return d_->h; }
int Window::displayWidth() const { return d_->dispW; }
int Window::displayHeight() const { return d_->dispH; }
int Window::run(Runtime& rt, Renderer& renderer) { return d_->run(rt, renderer); }
void Window::close() { d_->close(); }
void Window::traceNote(const std::string& text) { d_->traceLine("note %.3f %s\n", text.c_str()); }

}  // namespace rt
