// What drawing costs a frame, on the sample boards placed as the host places
// them (background, board scaled to the screen height and centred), one core:
// - a frame that adds one segment to a traced line that already has 500
//   (the line is kept by the renderer and only the new segment is drawn);
// - a frame in which one region of a colouring page takes a flat colour;
// - the floor: copying one frame's pixels.
//   bench_draw --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/colour.h"
#include "kit/line.h"
#include "bench/placed_board.h"
#include "platform/clip/clipfile.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

using benchboard::kSizes;
using benchboard::Size;
using Placed = benchboard::PlacedBoard;

// A point on the race track's middle line (board units), t in turns.
rt::Point onTrack(double t) {
    const double a = 2 * M_PI * t;
    return {380 * std::cos(a), 10 + 225 * std::sin(a)};
}

// The frame after one more segment of a traced line of 500 segments (as the
// tracing game draws it: 15 units wide, green, round ends, on top of the board).
void BM_TraceOneMoreSegment(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Placed p(sz, "bg_sky", "trace_racetrack");
    if (!p.mainAct) {
        st.SkipWithError(("no sample content: " + p.error).c_str());
        return;
    }
    kit::LineDrawer line(*p.mainAct, {15, 0x00FF00, 1});
    // Five segments a degree and a bit apart: a slow finger, many laps' worth of points.
    const double step = 1.0 / 1800;
    double t = 0;
    line.moveTo(onTrack(t));
    for (int i = 0; i < 500; ++i) line.lineTo(onTrack(t += step));
    rt::Renderer r(sz.w, sz.h, 1);
    r.renderFull(p.runtime->stage());
    line.lineTo(onTrack(t += step));
    r.render(p.runtime->stage());   // the first growth makes room to grow
    long long px = 0, appended = 0;
    for (auto _ : st) {
        line.lineTo(onTrack(t += step));
        auto dmg = r.render(p.runtime->stage());
        px += r.stats().damagedPixels;
        appended += r.stats().appended;
        benchmark::DoNotOptimize(dmg);
    }
    const double n = double(std::max<int64_t>(1, st.iterations()));
    st.counters["damagedPx"] = benchmark::Counter(double(px) / n);
    st.counters["appended"] = benchmark::Counter(double(appended) / n);
}

// A lap of the race track traced from a fresh line, one segment a frame at
// 60 Hz for 4 s, as a child traces it: the mean frame, and the dearest one
// (maxFrameMs) with the leaves rasterised and drawn from vectors per lap.
void BM_TraceALap(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Placed p(sz, "bg_sky", "trace_racetrack");
    if (!p.mainAct) {
        st.SkipWithError(("no sample content: " + p.error).c_str());
        return;
    }
    rt::Renderer r(sz.w, sz.h, 1);
    r.renderFull(p.runtime->stage());
    const int frames = 240;
    double longest = 0;
    long long rastered = 0, direct = 0, laps = 0;
    kit::LineDrawer line;
    for (auto _ : st) {
        line.remove();
        line = kit::LineDrawer(*p.mainAct, {15, 0x00FF00, 1});
        line.moveTo(onTrack(0));
        for (int i = 1; i <= frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            line.lineTo(onTrack(double(i) / frames));
            auto dmg = r.render(p.runtime->stage());
            benchmark::DoNotOptimize(dmg);
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            rastered += r.stats().rastered;
            direct += r.stats().direct;
        }
        ++laps;
    }
    const double n = double(std::max<long long>(1, laps));
    st.counters["maxFrameMs"] = longest;
    st.counters["rasteredPerLap"] = double(rastered) / n;
    st.counters["directPerLap"] = double(direct) / n;
}

// The frame after one region of the fish page takes a flat colour (two
// colours in turn, so every frame changes it).
void BM_ColourFillOneRegion(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Placed p(sz, "bg_sky", "colour_fish");
    if (!p.mainAct) {
        st.SkipWithError(("no sample content: " + p.error).c_str());
        return;
    }
    auto region = p.mainAct->getChildByName("xFF9A3C_target");
    if (!region) {
        st.SkipWithError("colour_fish has no region xFF9A3C_target");
        return;
    }
    rt::Renderer r(sz.w, sz.h, 1);
    r.renderFull(p.runtime->stage());
    const rt::ColorTransform colours[] = {kit::flatColour(0xFF9A3C), kit::flatColour(0x3A86FF)};
    int i = 0;
    long long px = 0;
    for (auto _ : st) {
        kit::fillFlat(*region, colours[i++ % 2]);
        auto dmg = r.render(p.runtime->stage());
        px += r.stats().damagedPixels;
        benchmark::DoNotOptimize(dmg);
    }
    st.counters["damagedPx"] = benchmark::Counter(double(px) / double(std::max<int64_t>(1, st.iterations())));
}

// The floor: copying one frame's pixels.
void BM_FrameCopy(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    std::vector<uint32_t> a(size_t(sz.w) * size_t(sz.h), 0xff123456u), b(a.size());
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

// Argument: size (0: 1920x1080, 1: 1280x800).
BENCHMARK(BM_TraceOneMoreSegment)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceALap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColourFillOneRegion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
