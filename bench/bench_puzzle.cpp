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
#include "platform/clipfile.h"
#include "platform/renderer.h"
#include "platform/runtime.h"

namespace {

constexpr int kW = 1920, kH = 1080;

struct Board {
    std::unique_ptr<rt::Runtime> runtime;
    rt::MovieClipPtr mainAct;
    std::string error;

    explicit Board(const std::string& swf) {
        const std::string dir = std::string(ACT_CONTENT_DIR) + "/NewActivities_Purchase/SWF/";
        rt::RuntimeOptions opt;
        opt.width = kW;
        opt.height = kH;
        runtime = std::make_unique<rt::Runtime>(std::move(opt));
        for (const char* f : {"bg_sky", swf.c_str()}) {
            auto file = rt::readClipFile(dir + f + ".clip", dir, error);
            if (!file) return;
            auto root = std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(file->root, runtime.get()));
            runtime->stage().addChild(root);
            if (auto m = root->childAs<rt::MovieClip>("mainAct")) {
                m->setScale(kH / 800.0);
                m->setPosition(kW / 2.0, kH / 2.0);
                mainAct = m;
            } else if (auto bg = root->getChildByName("bg")) {
                bg->setScale(kW * 1.01 / 1920.0);
                bg->setPosition(kW / 2.0, kH / 2.0);
            }
        }
        if (!mainAct && error.empty()) error = swf + " has no mainAct";
    }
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
