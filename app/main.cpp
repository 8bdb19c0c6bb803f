// The window program: opens a landscape window, starts the runtime on the
// content package beside the executable and hands it to the app's main
// class, which plays the splash, the home strip and the categories.
//
//   activities [--size WxH] [--threads N] [--screenshot out.png [--frames N]] [--trace file] [--seed N]
#include <malloc.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "host/category_player.h"
#include "host/main_doc.h"
#include "host/other_screens.h"
#include "platform/sound/openal_backend.h"
#include "platform/data/paths.h"
#include "platform/loop/random.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"
#include "platform/window/window.h"

namespace {

void lookForLeaks() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

// A screenshot run repeats exactly: it draws with this seed unless --seed says otherwise.
constexpr uint64_t kScreenshotSeed = 0x5eed;

// One line per option, within 100 columns.
const char* const kUsage =
    "usage: activities [option]...\n"
    "  --size WxH         window and stage size in pixels, 64 to 8192 a side (default: fits the display)\n"
    "  --threads N        render threads, 1 to 256 (default: every core)\n"
    "  --screenshot FILE  play --frames frames silently, write the last one to FILE as PNG and exit\n"
    "  --frames N         frames a screenshot run plays, 1 to 1000000 (default 1)\n"
    "  --trace FILE       write a timing trace (frames, input, activities, the seed) to FILE\n"
    "  --seed N           random seed, 0 to 18446744073709551615 (default: new at each start)\n"
    "  --help             print this and exit\n";

// A bad command line: the argument, what is allowed, and where to look.
int badOption(const std::string& what) {
    std::fprintf(stderr, "activities: %s\nactivities: see activities --help\n", what.c_str());
    return 2;
}

// A whole number from lo to hi, all of the text; false otherwise.
bool wholeNumber(const char* text, long long lo, long long hi, long long& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool seedNumber(const char* text, uint64_t& out) {
    if (!text || *text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Each thread that draws would get a heap arena of its own, and every
    // arena keeps what it once held: two are enough for this program.
    mallopt(M_ARENA_MAX, 2);
#endif
    rt::WindowOptions wo;
    int threads = 0;
    bool seedGiven = false;
    uint64_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool takesValue = a == "--size" || a == "--threads" || a == "--screenshot" || a == "--frames" ||
                                a == "--trace" || a == "--seed";
        if (!takesValue) return badOption("unknown option " + rt::printableName(a));
        if (i + 1 >= argc) return badOption(a + " needs a value");
        const char* v = argv[++i];
        const std::string shown = a + " " + rt::printableName(v);
        long long n = 0;
        if (a == "--size") {
            int w = 0, h = 0;
            char rest = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2)
                return badOption(shown + ": give the size as WxH, as in 1280x800");
            if (w < 64 || h < 64 || w > 8192 || h > 8192)
                return badOption(shown + ": each side must be from 64 to 8192 pixels");
            wo.width = w;
            wo.height = h;
        } else if (a == "--threads") {
            if (!wholeNumber(v, 1, 256, n)) return badOption(shown + ": a whole number from 1 to 256");
            threads = int(n);
        } else if (a == "--frames") {
            if (!wholeNumber(v, 1, 1000000, n)) return badOption(shown + ": a whole number from 1 to 1000000");
            wo.frames = int(n);
        } else if (a == "--seed") {
            if (!seedNumber(v, seed)) return badOption(shown + ": a whole number from 0 to 18446744073709551615");
            seedGiven = true;
        } else if (!*v) {
            return badOption(a + " needs a file name");
        } else if (a == "--screenshot") {
            wo.screenshot = v;
        } else {
            wo.tracePath = v;
        }
    }
    if (wo.frames > 0 && wo.screenshot.empty()) return badOption("--frames needs --screenshot");
    if (!wo.screenshot.empty() && wo.frames == 0) wo.frames = 1;
    // Every start draws new shuffles; a screenshot run repeats exactly.
    if (!seedGiven) seed = wo.screenshot.empty() ? rt::systemSeed() : kScreenshotSeed;

    const std::string installDir = rt::executableDir() + "/content";
    if (!rt::fileExists(installDir + "/main.clip")) {
        std::fprintf(stderr, "activities: no content package at %s (build the 'content' target)\n", installDir.c_str());
        return 1;
    }

    rt::Window window;
    if (!window.open(wo)) return 1;
    // The trace names the seed, so that the run can be replayed with --seed.
    if (!wo.tracePath.empty()) window.traceNote("seed " + std::to_string(seed));
    // The sound device opens beside the main thread while the first frame
    // is made. A screenshot run is repeatable: no sound device, a fixed seed.
    std::unique_ptr<rt::AudioBackend> audio;
    if (wo.screenshot.empty()) audio = std::make_unique<rt::DeferredAudio>();
    else audio = std::make_unique<rt::RecordingBackend>();
    rt::addFontDirectory(installDir + "/fonts");
    rt::installTextMeasurer();

    rt::RuntimeOptions ro;
    ro.width = window.width();
    ro.height = window.height();
    ro.installDir = installDir;
    std::string homeNote;
    ro.storageDir = rt::userDataDir("activities", &homeNote);
    if (!homeNote.empty()) std::fprintf(stderr, "activities: %s\n", homeNote.c_str());
    ro.virtualClock = false;
    ro.audio = std::move(audio);
    ro.random = std::make_unique<rt::SeededRandom>(seed);
    ro.device = rt::Device::fromEnvironment();
    ro.device.screenResolutionX = window.displayWidth();
    ro.device.screenResolutionY = window.displayHeight();
    ro.device.fullScreenWidth = window.width();
    ro.device.fullScreenHeight = window.height();
    int code = 0;
    {
        rt::Runtime runtime(std::move(ro));
        rt::Renderer renderer(window.width(), window.height(), threads);
        {
            activities_MainDoc app(runtime);
            // Without its main clip the app has nothing to show; the host
            // has said why on standard error.
            if (!app.mainTimeline()) {
                code = 1;
            } else {
                auto screens = installOtherScreens(app);
                // The trace names each activity as it is placed (bench/window_run looks for one).
                if (!wo.tracePath.empty()) {
                    auto placed = app.hooks.activityPlaced;
                    app.hooks.activityPlaced = [&window, &app, placed] {
                        if (placed) placed();
                        window.traceNote("activity " + app.categoryPlayer().row().swfName);
                    };
                }
                code = window.run(runtime, renderer);
                // The app ended itself because it cannot go on (it has said why).
                if (runtime.device().exitStatus != 0) code = runtime.device().exitStatus;
            }
        }
    }
    // In sanitizer builds the leak check runs now, while the system libraries
    // the window loaded are still there to name the frames of their own
    // leaks (which the suppressions leave out); closing the window unloads
    // them.
    lookForLeaks();
    window.close();
    return code;
}
