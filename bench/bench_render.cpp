// Renderer costs on a busy scene: full redraws (from vectors and from the
// caches, one thread and every core), a frame in which one piece is dragged,
// a frame in which nothing changes, and the floor: copying one frame.
//   bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "bench/placed_board.h"
#include "platform/clip/clipfile.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

using benchboard::kSizes;
using benchboard::Size;

// About 60 filled vector shapes spread over the stage (scaled to its size):
// rounded panels, discs, stars and blobs; every third with a 3 px outline,
// every fourth with a gradient, every fifth tinted, a masked group, and a
// 200x200 piece on top that the drag benchmark moves.
struct Scene {
    // Declared before piece, so it is destroyed after it: the piece's reference goes while the
    // runtime still exists.
    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<rt::MovieClip> piece;

    explicit Scene(Size sz) {
        rt::RuntimeOptions opt;
        opt.width = sz.w;
        opt.height = sz.h;
        runtime = std::make_unique<rt::Runtime>(std::move(opt));
        rt::Stage& stage = runtime->stage();
        stage.color = 0xf4f0e0;
        // The width alone sets the scale: 1 at 1920 and 2/3 at 1280, where the 1080-high layout
        // takes up 720 of the 800 rows.
        const double k = sz.w / 1920.0;
        // Sets only the line and fill styles. The caller must draw its outline next and then call
        // endFill.
        auto paint = [&](rt::Graphics& g, int i, double size) {
            if (i % 3 == 0) g.lineStyle(3, 0x303030);
            // The same remainder selects the disc in the switch below, so the gradients land on
            // discs: radial for i = 1, 9, 17, linear for i = 5, 13, 21.
            if (i % 4 == 1) {
                rt::Paint p;
                p.kind = i % 8 == 1 ? rt::Paint::Kind::Radial : rt::Paint::Kind::Linear;
                p.x1 = -size / 2;
                p.y1 = -size / 2;
                p.x2 = size / 2;
                p.y2 = size / 2;
                if (p.kind == rt::Paint::Kind::Radial) {
                    p.x1 = 0;
                    p.y1 = 0;
                    p.x2 = -size / 5;
                    p.y2 = -size / 5;
                    p.r = size / 2;
                }
                p.stops = {{0, 0xffe080, 1}, {0.6, uint32_t(0x40a0ff + i * 0x0a0503), 1}, {1, 0x2040a0, 1}};
                g.beginGradientFill(p);
            } else {
                // From i = 7 the sum passes 0xffffff, so the mask keeps the colour within 24 bits.
                g.beginFill(uint32_t(0x60c040 + i * 0x1a2b3c) & 0xffffff);
            }
        };
        for (int i = 0; i < 60; ++i) {
            auto s = std::make_shared<rt::Shape>();
            // Before scaling, sizes run from 140 to at most 319. They depend on i alone, so every
            // run draws the same scene.
            double size = (140 + (i * 37) % 180) * k;
            auto& g = s->graphics();
            paint(g, i, size);
            switch (i % 4) {
                case 0: g.drawRoundRect(-size / 2, -size / 3, size, size * 2 / 3, size / 5, size / 5); break;
                case 1: g.drawCircle(0, 0, size / 2); break;
                case 2: {
                    // Eleven points at 36 degree steps, starting straight up, with the outer
                    // radius on even p and the inner on odd p. Point 10 falls on point 0 again,
                    // which closes the outline for the stroke as well as the fill.
                    for (int p = 0; p <= 10; ++p) {
                        double a = p * M_PI / 5 - M_PI / 2, r = p % 2 ? size / 4.5 : size / 2;
                        if (p == 0) g.moveTo(r * std::cos(a), r * std::sin(a));
                        else g.lineTo(r * std::cos(a), r * std::sin(a));
                    }
                    break;
                }
                default: {
                    // Four quadratic curves that end where they began, at (-size / 2, 0), so the
                    // blob is closed.
                    g.moveTo(-size / 2, 0);
                    g.curveTo(-size / 2, -size / 2, 0, -size / 2.5);
                    g.curveTo(size / 2, -size / 2, size / 2, 0);
                    g.curveTo(size / 3, size / 2, 0, size / 2.2);
                    g.curveTo(-size / 2, size / 2, -size / 2, 0);
                }
            }
            g.endFill();
            // The remainders scatter the shapes without a random generator. For i = 10 the
            // position is (1670, 260) before scaling.
            s->setPosition((100 + (i * 331) % 1740) * k, (90 + (i * 197) % 900) * k);
            s->setRotation((i * 23) % 90 - 45);
            // Shapes 2, 12, 22 and so on get the flat colour, while 7, 17, 27 and so on are
            // darkened to half.
            if (i % 5 == 2) {
                rt::ColorTransform ct;
                if (i % 10 == 2) ct.setColor(0x2080ff);
                else ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.5;
                s->setColorTransform(ct);
            }
            stage.addChild(s);
        }
        // A masked group: stripes seen through a disc.
        auto group = std::make_shared<rt::MovieClip>();
        for (int i = 0; i < 6; ++i) {
            group->graphics().beginFill(i % 2 ? 0xffffff : 0xd03030);
            group->graphics().drawRect(0, i * 50 * k, 400 * k, 50 * k);
            group->graphics().endFill();
        }
        group->setPosition(1300 * k, 650 * k);
        stage.addChild(group);
        auto mask = std::make_shared<rt::Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawCircle(0, 0, 140 * k);
        mask->graphics().endFill();
        // The stripes cover 1300 to 1700 by 650 to 950 before scaling, so this is their centre,
        // and the radius of 140 stays inside them. The mask is a sibling of the group, hence stage
        // coordinates and not the group's own.
        mask->setPosition(1500 * k, 800 * k);
        stage.addChild(mask);
        group->setMask(mask);
        // The dragged piece: 200x200 with an outline and a gradient.
        piece = std::make_shared<rt::MovieClip>();
        auto art = std::make_shared<rt::Shape>();
        rt::Paint p;
        p.kind = rt::Paint::Kind::Linear;
        p.x2 = 200;
        p.y2 = 200;
        p.stops = {{0, 0xff8040, 1}, {1, 0xc02060, 1}};
        art->graphics().lineStyle(3, 0x202020);
        art->graphics().beginGradientFill(p);
        // The 3 px line is centred on the edge, 1.5 px to either side, so the inset of 1.5 and the
        // width of 197 make the piece exactly 200 across.
        art->graphics().drawRoundRect(1.5, 1.5, 197, 197, 40, 40);
        art->graphics().endFill();
        piece->addChild(art);
        // Not scaled by k: the piece has the same size and place on both stages. BM_DragFrame
        // counts its offsets from these coordinates, so change them together.
        piece->setPosition(600, 300);
        stage.addChild(piece);
    }
};

// hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
// for.
int threadsArg(int64_t a) { return a == 0 ? int(std::max(1u, std::thread::hardware_concurrency())) : int(a); }

void BM_FullRedrawFromVectors(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Scene scene(sz);
    rt::Renderer r(sz.w, sz.h, threadsArg(st.range(1)));
    for (auto _ : st) {
        // Without this, later iterations could reuse what the first one cached. The call sits
        // inside the loop, so its own cost is timed too.
        r.dropCaches();
        r.renderFull(scene.runtime->stage());
        benchmark::DoNotOptimize(r.pixels());
    }
    st.counters["threads"] = r.threads();
}

void BM_FullRedrawFromCaches(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Scene scene(sz);
    rt::Renderer r(sz.w, sz.h, threadsArg(st.range(1)));
    // Fills the caches outside the timed loop, so the first iteration starts as warm as the rest.
    r.renderFull(scene.runtime->stage());
    for (auto _ : st) {
        r.renderFull(scene.runtime->stage());
        benchmark::DoNotOptimize(r.pixels());
    }
    st.counters["threads"] = r.threads();
}

// The piece follows the pointer by whole pixels, as a drag does.
void BM_DragFrame(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Scene scene(sz);
    rt::Renderer r(sz.w, sz.h, threadsArg(st.range(1)));
    r.renderFull(scene.runtime->stage());
    int step = 0;
    long long px = 0;
    for (auto _ : st) {
        int t = step++ % 400;
        // Goes 0 to 200 and back to 1 before t wraps to 0, so the piece never jumps. Each step is
        // 3 px across and 2 px down, between (600, 300) and (1200, 700).
        int dx = t < 200 ? t : 400 - t;
        scene.piece->setPosition(600 + dx * 3, 300 + dx * 2);
        auto dmg = r.render(scene.runtime->stage());
        // Read after each render and summed, so that the counter below is a mean per frame.
        px += r.stats().damagedPixels;
        benchmark::DoNotOptimize(dmg);
    }
    st.counters["damagedPx"] = benchmark::Counter(double(px) / double(std::max<int64_t>(1, st.iterations())));
}

// A small clip (a hand of about 110x130 pixels at 1280x800) moving on whole
// pixels over the still scene, as a looping tutorial hand does: the frame
// redraws its old and new boxes only. Counters: pixels damaged and pixels
// composited per frame.
void BM_SmallClipOverStillScreen(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Scene scene(sz);
    const double k = sz.h / 800.0;
    auto hand = std::make_shared<rt::Shape>();
    auto& g = hand->graphics();
    g.lineStyle(3, 0x303030);
    g.beginFill(0xffd0a0);
    g.drawRoundRect(0, 40 * k, 80 * k, 80 * k, 24 * k, 24 * k);
    g.drawRoundRect(30 * k, 0, 22 * k, 70 * k, 11 * k, 11 * k);
    g.endFill();
    scene.runtime->stage().addChild(hand);
    rt::Renderer r(sz.w, sz.h, 1);
    r.renderFull(scene.runtime->stage());
    int step = 0;
    long long damaged = 0, composited = 0;
    for (auto _ : st) {
        const int t = step++ % 48;
        const int d = t < 24 ? t : 48 - t;
        hand->setPosition(std::round((700 + d * 6) * k), std::round((400 + d * 3) * k));
        auto dmg = r.render(scene.runtime->stage());
        damaged += r.stats().damagedPixels;
        composited += r.stats().composited;
        benchmark::DoNotOptimize(dmg);
    }
    const double n = double(std::max<int64_t>(1, st.iterations()));
    st.counters["damagedPx"] = benchmark::Counter(double(damaged) / n);
    st.counters["compositedPx"] = benchmark::Counter(double(composited) / n);
}

void BM_NoChangeFrame(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    Scene scene(sz);
    rt::Renderer r(sz.w, sz.h, 1);
    // Brings the renderer up to date first; the loop then times only how render finds that nothing
    // has changed.
    r.renderFull(scene.runtime->stage());
    for (auto _ : st) {
        auto dmg = r.render(scene.runtime->stage());
        benchmark::DoNotOptimize(dmg);
    }
}

// A sample activity board over its background, scaled up to the stage, while
// one of its pieces is dragged (needs the content package built).
void BM_DragContentPiece(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    const std::string dir = std::string(ACT_CONTENT_DIR) + "/NewActivities_Purchase/SWF/";
    std::string err;
    auto bg = rt::readClipFile(dir + "bg_meadow.clip", dir, err);
    // Read only if the background loaded, so err still holds the first failure and one null check
    // on board covers both files.
    auto board = bg ? rt::readClipFile(dir + "drag_train.clip", dir, err) : nullptr;
    if (!board) {
        st.SkipWithError(("no sample content: " + err).c_str());
        return;
    }
    rt::RuntimeOptions opt;
    opt.width = sz.w;
    opt.height = sz.h;
    rt::Runtime runtime(std::move(opt));
    // The smaller ratio keeps the 1280x800 board inside the stage: 1.35 from the height at
    // 1920x1080, and 1 at 1280x800.
    const double k = std::min(sz.w / 1280.0, sz.h / 800.0);
    rt::DisplayPtr piece;
    // The order matters: the background is added first and so lies under the board.
    for (auto& f : {bg, board}) {
        auto o = rt::instantiateSymbol(f->root, &runtime);
        o->setScale(k);
        runtime.stage().addChild(o);
        if (f == board)
            if (auto c = std::dynamic_pointer_cast<rt::Container>(o)) piece = c->getChildByPath("mainAct.o1");
    }
    if (!piece) {
        st.SkipWithError("drag_train has no mainAct.o1");
        return;
    }
    rt::Renderer r(sz.w, sz.h, threadsArg(st.range(1)));
    r.renderFull(runtime.stage());
    const double x0 = piece->x(), y0 = piece->y();
    int step = 0;
    for (auto _ : st) {
        int t = step++ % 200;
        // Runs 0 to 100 and back. Dividing by k below undoes the scale on the board's root: at
        // 1.35, one step of 4 / k is about 2.96 board units, or 4 stage pixels.
        int d = t < 100 ? t : 200 - t;
        // The pointer moves by whole stage pixels; the piece keeps its offset.
        piece->setPosition(x0 + d * 4 / k, y0 - d * 2 / k);
        auto dmg = r.render(runtime.stage());
        benchmark::DoNotOptimize(dmg);
    }
}

// The floor: copying one frame's pixels.
void BM_FrameCopy(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    // Both vectors are filled here, so their memory has been written to before timing starts. A
    // 1920x1080 frame is 8,294,400 bytes.
    std::vector<uint32_t> a(size_t(sz.w) * size_t(sz.h), 0xff123456u), b(a.size());
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
}

// Arguments: size (0: 1920x1080, 1: 1280x800), threads (0: every core).
BENCHMARK(BM_FullRedrawFromVectors)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawFromCaches)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragFrame)->ArgsProduct({{0, 1}, {1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragContentPiece)->ArgsProduct({{0, 1}, {1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SmallClipOverStillScreen)->Args({0})->Args({1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoChangeFrame)->Args({0})->Args({1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCopy)->Args({0})->Args({1})->Unit(benchmark::kMillisecond);

}  // namespace

// ACT_BENCH_PNG=<file> writes a picture of the 1920x1080 scene first.
int main(int argc, char** argv) {
    if (const char* png = std::getenv("ACT_BENCH_PNG")) {
        Scene scene(kSizes[0]);
        rt::renderToPng(scene.runtime->stage(), png);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped option and ends
    // the run before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
