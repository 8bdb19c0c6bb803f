// The host on the sample content package: start-up to the first home-strip
// frame (the splash animation skipped), one activity switch (row query, clip
// loads, placement and loadGame), and resident memory over many switches.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "platform/data/paths.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"
#include "platform/window/scroller.h"

namespace {

namespace fs = std::filesystem;

// Runs the app through its main document, home strip and category player, and measures start-up, a
// gliding strip, an activity at rest, activity switches and memory growth. Every benchmark first
// checks that the main clip and the catalogue exist and is skipped if not. App events need ticks
// to happen, so the code asks for something and then uses runUntil to tick until it is there. The
// frame benchmarks draw before timing starts and average the renderer's figures through
// FrameTotals. With App the order is fixed: toStrip, then openSomeCategory, then switchActivity.
bool haveContent() {
    std::string dir = ACT_CONTENT_DIR;
    return rt::fileExists(dir + "/main.clip") && rt::fileExists(dir + "/" + host::kCataloguePath);
}

// Made on the first call and named after the process, so two runs at once do not share a folder.
// All runtimes of one run do share it.
std::string storageDir() {
    static std::string dir = [] {
        std::string d = (fs::temp_directory_path() / ("bench_host_" + std::to_string(::getpid()))).string();
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::unique_ptr<rt::Runtime> makeRuntime(int width = 1920, int height = 1080) {
    rt::RuntimeOptions o;
    o.width = width;
    o.height = height;
    o.installDir = ACT_CONTENT_DIR;
    o.storageDir = storageDir();
    return std::make_unique<rt::Runtime>(std::move(o));
}

// The renderer's figures over the frames of a benchmark, per frame.
struct FrameTotals {
    long long damaged = 0, bands = 0, direct = 0, rastered = 0, composited = 0;
    void add(const rt::Renderer::FrameStats& s) {
        damaged += s.damagedPixels;
        composited += s.composited;
        bands += s.bands;
        direct += s.direct;
        rastered += s.rastered;
    }
    void report(benchmark::State& state) const {
        const double n = double(std::max<int64_t>(1, state.iterations()));
        state.counters["damagedPx"] = benchmark::Counter(double(damaged) / n);
        state.counters["compositedPx"] = benchmark::Counter(double(composited) / n);
        state.counters["bands"] = benchmark::Counter(double(bands) / n);
        state.counters["direct"] = benchmark::Counter(double(direct) / n);
        state.counters["rastered"] = benchmark::Counter(double(rastered) / n);
    }
};

// The condition is tested before each tick, so one that already holds costs no tick. It is
// evaluated again for the result, which also catches a condition met by the very last tick, so it
// must be free of side effects.
bool runUntil(rt::Runtime& rt, const std::function<bool()>& cond, int maxTicks = 1000) {
    for (int i = 0; i < maxTicks && !cond(); ++i) rt.tick();
    return cond();
}

// The line looks like "VmRSS:   12345 kB": the first six characters are cut off, and stol skips
// the blanks and stops before the unit. Gives 0 where this file or line does not exist.
long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The app on the home strip, for the activity benchmarks.
struct App {
    // Must stay above doc: doc is built from the runtime, and members are destroyed in reverse, so
    // the document goes while its runtime still exists.
    std::unique_ptr<rt::Runtime> rt = makeRuntime();
    std::unique_ptr<activities_MainDoc> doc = std::make_unique<activities_MainDoc>(*rt);

    bool toStrip() {
        doc->loadHomeScreen();
        return runUntil(*rt, [&] { return doc->homeStrip().built(); });
    }
    // The first category button whose category starts an activity.
    bool openSomeCategory() {
        auto nr1 = std::dynamic_pointer_cast<rt::Container>(doc->homeStrip().strip());
        auto buttons = nr1 ? nr1->childAs<rt::Container>("buttons") : nullptr;
        if (!buttons) return false;
        // The names are copied before the first try, because a try leaves the strip and the next
        // one waits for it to be built again; the children should not be walked across that.
        std::vector<std::string> names;
        for (auto& c : buttons->children())
            if (rt::containsText(c->name(), "All")) names.push_back(c->name());
        auto& p = doc->categoryPlayer();
        for (auto& n : names) {
            if (!runUntil(*rt, [&] { return doc->homeStrip().built(); })) return false;
            doc->homeStrip().gotoActPage(n);
            // The wait ends either with a placed activity or in the LoadSWF scene, and only the
            // first counts as success. Otherwise an active player is sent back, so that the next
            // name can be tried from the strip.
            if (runUntil(*rt, [&] { return p.placed() || doc->currentScene() == "LoadSWF"; }) && p.placed())
                return true;
            if (p.active()) p.goBacktoMain();
        }
        return false;
    }
    // Skip to the next activity and wait until it is placed.
    bool switchActivity() {
        // The wait depends on skipAct clearing placed(): were it still true, runUntil would return
        // without a tick. The limit of 200 ticks reports a failed start sooner than the usual
        // 1000.
        auto& p = doc->categoryPlayer();
        p.skipAct();
        return runUntil(*rt, [&] { return p.placed(); }, 200);
    }
};

void BM_StartToHomeStrip(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return;
    }
    for (auto _ : state) {
        // The clock covers making the runtime, the document and the renderer as well as the first
        // draw. Tearing them down at the end of the round comes after t1 and is not counted.
        auto t0 = std::chrono::steady_clock::now();
        auto rt = makeRuntime();
        activities_MainDoc doc(*rt);
        // The splash animation's own time is left out: it ends at once.
        doc.loadHomeScreen();
        if (!runUntil(*rt, [&] { return doc.homeStrip().built(); })) {
            state.SkipWithError("the home strip was not built");
            return;
        }
        rt::Renderer renderer(rt->stage().stageWidth(), rt->stage().stageHeight());
        renderer.render(rt->stage());
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        benchmark::DoNotOptimize(renderer.pixels());
        state.PauseTiming();
        rt->sound().stopAll();
        state.ResumeTiming();
    }
    state.counters["budget_ms"] = 250;
}
// The reported time is the one given to SetIterationTime, not the library's own clock.
BENCHMARK(BM_StartToHomeStrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the home strip while it glides: the strip moves by a
// fraction of a pixel more or less each frame, as a fling's glide does, and
// the frame is redrawn (size 0: 1920x1080, 1: 1280x800; threads, 0: every core).
void BM_HomeStripScrollFrame(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return;
    }
    const int w = state.range(0) == 0 ? 1920 : 1280, h = state.range(0) == 0 ? 1080 : 800;
    auto runtime = makeRuntime(w, h);
    rt::Runtime& rt = *runtime;
    activities_MainDoc doc(rt);
    doc.loadHomeScreen();
    if (!runUntil(rt, [&] { return doc.homeStrip().built(); }) || !doc.homeStrip().scroller()) {
        state.SkipWithError("the home strip was not built");
        return;
    }
    auto* scroller = doc.homeStrip().scroller();
    // Scroll positions run from 0 to this width.
    const double range = scroller->scrollRange().width;
    rt::Renderer renderer(w, h, state.range(1) == 0 ? 0 : int(state.range(1)));
    renderer.render(rt.stage());
    double pos = 0, step = 23.37;
    FrameTotals totals;
    for (auto _ : state) {
        pos += step;
        // Turns round at either end by undoing the step that went too far and taking one the other
        // way. With a range of 1000, 986.63 goes to 1010, the step becomes -23.37 and the position
        // 963.26. This keeps the position in range as long as the range is at least two steps
        // wide.
        if (pos > range || pos < 0) {
            step = -step;
            pos += 2 * step;
        }
        scroller->setScrollPosition({pos, 0});
        auto dmg = renderer.render(rt.stage());
        totals.add(renderer.stats());
        benchmark::DoNotOptimize(dmg);
    }
    totals.report(state);
    // A level read once after the loop, in units of 1024 * 1024 bytes, unlike the per-frame
    // averages.
    state.counters["rasterMiB"] = double(rt::Renderer::rasterBytes()) / (1 << 20);
}
// Four runs: both sizes, each with one thread and with every core. Wall time is used because the
// default CPU time counts the main thread only and would miss the work of the others.
BENCHMARK(BM_HomeStripScrollFrame)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The home strip at a size (0: 1920x1080, 1: 1280x800) with its scroller,
// for the strip benchmarks below.
struct Strip {
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<activities_MainDoc> doc;
    rt::KineticScroller* scroller = nullptr;
    int w = 0, h = 0;
    explicit Strip(int64_t size) {
        w = size == 0 ? 1920 : 1280;
        h = size == 0 ? 1080 : 800;
        runtime = makeRuntime(w, h);
        doc = std::make_unique<activities_MainDoc>(*runtime);
        doc->loadHomeScreen();
        if (runUntil(*runtime, [&] { return doc->homeStrip().built(); })) scroller = doc->homeStrip().scroller();
    }
};

// The strip of the benchmark's size, or null (the benchmark skipped with
// the reason) when there is no content or no strip was built.
std::unique_ptr<Strip> stripFor(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return nullptr;
    }
    auto s = std::make_unique<Strip>(state.range(0));
    if (!s->scroller) {
        state.SkipWithError("the home strip was not built");
        return nullptr;
    }
    return s;
}

// A finger held on the strip: it moves by whole pixels, 7 a frame, to and
// fro in the middle of its range. Nothing is rasterised once every card has
// been seen, and what the cards hide is not composited (an error says
// which came back). With the second argument 1, the caches are flushed
// before each frame (outside its time): the window sleeps a frame apart,
// and what it draws from then mostly comes from memory.
void BM_HomeStripHeldFrame(benchmark::State& state) {
    auto strip = stripFor(state);
    if (!strip) return;
    Strip& s = *strip;
    const bool cold = state.range(1) == 1;
    const double range = s.scroller->scrollRange().width;
    rt::Renderer renderer(s.w, s.h, 1);
    double pos = std::round(range / 4), step = 7;
    auto frame = [&] {
        pos += step;
        if (pos > range * 3 / 4 || pos < range / 4) step = -step;
        s.scroller->setScrollPosition({pos, 0});
        return renderer.render(s.runtime->stage());
    };
    for (int i = 0; i < int(range / 2 / 7) * 2 + 2; ++i) frame();   // every card seen
    std::vector<uint8_t> flush(cold ? size_t(64) << 20 : 0, 1);   // twice the last-level cache of a large part
    FrameTotals totals;
    for (auto _ : state) {
        for (size_t i = 0; i < flush.size(); i += 64) flush[i] = uint8_t(flush[i] + 1);
        const auto t0 = std::chrono::steady_clock::now();
        auto dmg = frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        totals.add(renderer.stats());
        benchmark::DoNotOptimize(dmg);
    }
    benchmark::DoNotOptimize(flush.data());
    totals.report(state);
    if (totals.rastered > 0) state.SkipWithError("a held scroll by whole pixels rasterised leaves again");
    else if (totals.composited > totals.damaged * 3 / 2) state.SkipWithError("what the cards hide is composited again");
}
BENCHMARK(BM_HomeStripHeldFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime();

// A fling: the strip glides into the far end of its range (whole-pixel steps
// that shrink, then the end, met on the whole pixel just inside it), rests
// there a frame and glides back. Counters per frame; maxFrameMs is the
// dearest frame. Nothing is rasterised or drawn from vectors again: an
// error says which came back.
void BM_HomeStripGlideToTheEnd(benchmark::State& state) {
    auto strip = stripFor(state);
    if (!strip) return;
    Strip& s = *strip;
    const double range = s.scroller->scrollRange().width;
    std::vector<double> path;
    // Each frame a twentieth of the way that is left, as the glide slows.
    for (double at = std::round(range / 2); range - at > 1;) path.push_back(at += std::max(1.0, std::round((range - at) / 20)));
    path.push_back(range);
    path.push_back(range);   // at rest
    for (size_t i = path.size() - 1; i-- > 0;) path.push_back(path[i]);
    path.push_back(std::round(range / 2));
    rt::Renderer renderer(s.w, s.h, 1);
    auto glide = [&](FrameTotals* totals, double* longest) {
        for (double p : path) {
            const auto t0 = std::chrono::steady_clock::now();
            s.scroller->setScrollPosition({p, 0});
            auto dmg = renderer.render(s.runtime->stage());
            if (renderer.settling()) renderer.render(s.runtime->stage());
            benchmark::DoNotOptimize(dmg);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (longest) *longest = std::max(*longest, ms);
            if (totals) totals->add(renderer.stats());
        }
    };
    glide(nullptr, nullptr);
    glide(nullptr, nullptr);
    FrameTotals totals;
    double longest = 0;
    long long frames = 0;
    for (auto _ : state) {
        glide(&totals, &longest);
        frames += (long long)path.size();
    }
    const double n = double(std::max<long long>(1, frames));
    state.counters["frames"] = double(path.size());
    state.counters["compositedPx"] = double(totals.composited) / n;
    state.counters["rastered"] = double(totals.rastered) / n;
    state.counters["direct"] = double(totals.direct) / n;
    state.counters["maxFrameMs"] = longest;
    if (totals.rastered > 0) state.SkipWithError("a glide into the end rasterised leaves again");
    else if (totals.direct > 0) state.SkipWithError("a glide into the end drew leaves from their vectors");
}
BENCHMARK(BM_HomeStripGlideToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame (a tick of 1/24 s and the redraw) of the first activity of
// Fruits while only its tutorial hand loops, at 1280x800 (threads: 1, or
// 0: every core). Counters: pixels redrawn, leaves drawn from their vectors
// and rasters built, per frame.
void BM_ActivityHandFrame(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return;
    }
    auto runtime = makeRuntime(1280, 800);
    rt::Runtime& rt = *runtime;
    activities_MainDoc doc(rt);
    doc.loadHomeScreen();
    if (!runUntil(rt, [&] { return doc.homeStrip().built(); })) {
        state.SkipWithError("the home strip was not built");
        return;
    }
    doc.homeStrip().gotoActPage("AllFruits_2");
    auto& player = doc.categoryPlayer();
    if (!runUntil(rt, [&] { return player.placed(); })) {
        state.SkipWithError("Fruits started no activity");
        return;
    }
    rt::Renderer renderer(1280, 800, state.range(0) == 0 ? 0 : int(state.range(0)));
    // 48 frames of 1/24 s are two seconds of the activity's time. They are drawn too, so the first
    // full draw is also over before timing.
    for (int i = 0; i < 48; ++i) {   // past the entry's own animations
        rt.advance(1000.0 / 24);
        renderer.render(rt.stage());
    }
    FrameTotals totals;
    for (auto _ : state) {
        // The activity moves on by a fixed 41.67 ms however long the drawing took, so a slow
        // machine shows the same animation steps.
        rt.advance(1000.0 / 24);
        auto dmg = renderer.render(rt.stage());
        totals.add(renderer.stats());
        benchmark::DoNotOptimize(dmg);
    }
    totals.report(state);
    state.SetLabel(player.row().swfName);
}
BENCHMARK(BM_ActivityHandFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActivitySwitch(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return;
    }
    // Start-up and opening the first category happen before the loop, so only switches are timed.
    App app;
    if (!app.toStrip() || !app.openSomeCategory()) {
        state.SkipWithError("no category of the sample content starts an activity");
        return;
    }
    for (auto _ : state) {
        if (!app.switchActivity()) {
            state.SkipWithError("an activity did not start");
            return;
        }
    }
    state.counters["budget_ms"] = 30;
}
// Each round goes on from the activity the last one placed. The fixed count makes every run
// average over 100 switches instead of a number the library picks.
BENCHMARK(BM_ActivitySwitch)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_ResidentMemoryOverSwitches(benchmark::State& state) {
    if (!haveContent()) {
        state.SkipWithError("no sample content in ACT_CONTENT_DIR");
        return;
    }
    for (auto _ : state) {
        App app;
        if (!app.toStrip() || !app.openSomeCategory()) {
            state.SkipWithError("no category of the sample content starts an activity");
            return;
        }
        // The base is taken after five switches, not at the start, so that what the first loads
        // bring in for good is not counted as growth. Readings of 102400 and 112640 kB give 100,
        // 110 and a growth of 10.
        long after5 = 0, after500 = 0;
        for (int i = 1; i <= 500; ++i) {
            if (!app.switchActivity()) {
                state.SkipWithError("an activity did not start");
                return;
            }
            if (i == 5) after5 = residentKb();
        }
        after500 = residentKb();
        state.counters["rss_after_5_MB"] = after5 / 1024.0;
        state.counters["rss_after_500_MB"] = after500 / 1024.0;
        state.counters["growth_MB"] = (after500 - after5) / 1024.0;
    }
}
// One round only: a second would start in the same process with whatever memory the first had left
// resident, and would overwrite the counters.
BENCHMARK(BM_ResidentMemoryOverSwitches)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
