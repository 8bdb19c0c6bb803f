// Frames of the puzzle boards at 1920x1080 on one core: a tangram piece
// turning (rotated pieces are redrawn from their vectors) beside the same
// piece only moving (drawn from its cached raster), and a jigsaw piece
// dragged over the grid with its tray laid out (needs the content package).
//   bench_puzzle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/grid_tray.h"
#include "bench/placed_board.h"
#include "platform/clip/clipfile.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// The boards on the sky background, placed as the host places them.
struct Board : benchboard::PlacedBoard {
    explicit Board(const std::string& swf) : PlacedBoard({kW, kH}, "bg_sky", swf) {}
};

// arg 0: the piece turns a little every frame; arg 1: it only moves.
void BM_TangramPiece(benchmark::State& st) {
    Board b("tangram_house");
    auto piece = b.mainAct ? b.mainAct->childAs<rt::MovieClip>("roof") : nullptr;
    if (!piece) {
        st.SkipWithError(("no sample content: " + b.error).c_str());
        return;
    }
    const bool turning = st.range(0) == 0;
    rt::Renderer r(kW, kH, 1);
    r.renderFull(b.runtime->stage());
    const double x0 = piece->x(), r0 = piece->rotation();
    int step = 0;
    for (auto _ : st) {
        int t = step++ % 24;
        if (turning) piece->setRotation(r0 + t * 90.0 / 12);   // a quarter turn in half a second at 24 fps
        else piece->setX(x0 + t * 4);
        benchmark::DoNotOptimize(r.render(b.runtime->stage()));
    }
}

// A piece dragged across the grid while five pieces lie in the tray.
void BM_JigsawTrayDrag(benchmark::State& st) {
    Board b("jigsaw_sea");
    if (!b.mainAct) {
        st.SkipWithError(("no sample content: " + b.error).c_str());
        return;
    }
    std::vector<rt::MovieClipPtr> drawn;
    for (int k : {3, 5, 7, 8, 1}) drawn.push_back(b.mainAct->childAs<rt::MovieClip>("piece" + std::to_string(k)));
    auto tar3 = b.mainAct->getChildByName("tar3"), tar1 = b.mainAct->getChildByName("tar1");
    kit::layTrayColumns(drawn, *tar3, *tar1);
    auto piece = drawn.front();
    rt::Renderer r(kW, kH, 1);
    r.renderFull(b.runtime->stage());
    const double x0 = piece->x(), y0 = piece->y();
    int step = 0;
    for (auto _ : st) {
        int t = step++ % 100;
        piece->setPosition(x0 - t * 3, y0 + t);
        benchmark::DoNotOptimize(r.render(b.runtime->stage()));
    }
}

BENCHMARK(BM_TangramPiece)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JigsawTrayDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
