// The window program: opens a landscape window, starts the runtime on the
// content package beside the executable and hands it to the app's main
// class, which plays the splash, the home strip and the categories.
//
//   activities [--size WxH] [--threads N] [--screenshot out.png --frames N] [--trace file]
#include <malloc.h>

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
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"
#include "platform/window/window.h"

namespace {

void lookForLeaks() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

int usage() {
    std::fprintf(stderr, "usage: activities [--size WxH] [--threads N] [--screenshot out.png --frames N] [--trace file]\n");
    return 2;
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
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--screenshot" && v) {
            wo.screenshot = v;
            ++i;
        } else if (a == "--frames" && v) {
            wo.frames = std::atoi(v);
            ++i;
            if (wo.frames < 1) return usage();
        } else if (a == "--size" && v) {
            if (std::sscanf(v, "%dx%d", &wo.width, &wo.height) != 2 || wo.width < 64 || wo.height < 64 ||
                wo.width > 8192 || wo.height > 8192)
                return usage();
            ++i;
        } else if (a == "--trace" && v) {
            wo.tracePath = v;
            ++i;
        } else if (a == "--threads" && v) {
            threads = std::atoi(v);
            ++i;
        } else {
            return usage();
        }
    }
    if (!wo.screenshot.empty() && wo.frames == 0) wo.frames = 1;

    const std::string installDir = rt::executableDir() + "/content";
    if (!rt::fileExists(installDir + "/main.clip")) {
        std::fprintf(stderr, "activities: no content package at %s (build the 'content' target)\n", installDir.c_str());
        return 1;
    }

    rt::Window window;
    if (!window.open(wo)) return 1;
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
    ro.storageDir = rt::userDataDir("activities");
    ro.virtualClock = false;
    ro.audio = std::move(audio);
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
