// A frame of the balloon game at its busiest: the sample board
// balloons_snow (with one balloon more, so seven) scaled to the stage, five
// balloons rising along their strong ease-out, two bursting (their burst
// animation stepping a frame at a time) and the star burst playing over one
// of them. Each iteration moves everything on by one display frame and
// renders the damaged regions, on one core and on every core.
//   bench_tap --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/placed_board.h"
#include "platform/clip/clipfile.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

using benchboard::kSizes;
using benchboard::Size;

int threadsArg(int64_t a) { return a == 0 ? int(std::max(1u, std::thread::hardware_concurrency())) : int(a); }

struct BalloonScene {
    std::unique_ptr<rt::Runtime> runtime;
    std::vector<rt::MovieClipPtr> rising, bursting;
    rt::MovieClipPtr tapAnim;
    double line = 0, start = 0;
    std::string error;

    explicit BalloonScene(Size sz) {
        const std::string dir = std::string(ACT_CONTENT_DIR) + "/NewActivities_Purchase/SWF/";
        auto board = rt::readClipFile(dir + "balloons_snow.clip", dir, error);
        auto star = board ? rt::readClipFile(dir + "star.clip", dir, error) : nullptr;
        if (!star) return;
        rt::RuntimeOptions opt;
        opt.width = sz.w;
        opt.height = sz.h;
        runtime = std::make_unique<rt::Runtime>(std::move(opt));
        rt::Stage& stage = runtime->stage();
        // As the host places a board: mainAct scaled to the stage height, centred.
        auto root = std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(board->root, runtime.get()));
        stage.addChild(root);
        auto mainAct = root->childAs<rt::MovieClip>("mainAct");
        auto bg = mainAct ? mainAct->getChildByName("bg") : nullptr;
        if (!bg) {
            error = "balloons_snow has no mainAct.bg";
            return;
        }
        const double k = sz.h / 800.0;
        mainAct->setScale(k);
        mainAct->setPosition(sz.w / 2.0, sz.h / 2.0);
        std::vector<rt::MovieClipPtr> balloons;
        for (auto& c : mainAct->children())
            if (c->name().rfind("bub", 0) == 0) balloons.push_back(std::static_pointer_cast<rt::MovieClip>(c));
        auto extra = board->symbols.find("BalloonSnowBalloon1");
        if (balloons.size() < 6 || extra == board->symbols.end()) {
            error = "balloons_snow has fewer than six balloons";
            return;
        }
        auto seventh = std::static_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(extra->second, runtime.get()));
        seventh->setPosition(0, balloons[0]->y() + 120);
        mainAct->addChild(seventh);
        balloons.push_back(seventh);
        line = bg->y();
        start = bg->height() + balloons[0]->height() / 2;
        for (size_t i = 0; i < balloons.size(); ++i) {
            auto pic = std::dynamic_pointer_cast<rt::MovieClip>(balloons[i]->getChildAt(0));
            if (i < 5) {
                rising.push_back(balloons[i]);
                if (pic) pic->gotoAndStop(1);
            } else {
                bursting.push_back(balloons[i]);
                if (pic) pic->gotoAndStop(2);
            }
        }
        auto starRoot = std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(star->root, runtime.get()));
        stage.addChild(starRoot);
        tapAnim = starRoot->childAs<rt::MovieClip>("tapAnim");
        if (tapAnim) {
            rt::Point p = mainAct->localToGlobal({bursting[0]->x(), bursting[0]->y()});
            tapAnim->setPosition(p.x, p.y);
            tapAnim->setScale(0.1 * sz.h / std::max(1.0, tapAnim->height()));
        }
    }

    // One display frame on: the rising balloons at 24 frames a second along
    // a 1.5 s strong ease-out (each a few frames behind the one before), the
    // bursts and the star one frame further.
    void frame(int n) {
        for (size_t i = 0; i < rising.size(); ++i) {
            int f = (n + int(i) * 3) % 36;
            double t = f / 36.0, e = 1 - std::pow(1 - t, 5);
            rising[i]->setY(start + (line - start) * e);
        }
        for (auto& b : bursting) {
            auto pic = std::dynamic_pointer_cast<rt::MovieClip>(b->getChildAt(0));
            auto burst = pic ? std::dynamic_pointer_cast<rt::MovieClip>(pic->getChildAt(0)) : nullptr;
            if (burst) burst->gotoAndStop(1 + n % burst->totalFrames());
        }
        if (tapAnim) tapAnim->gotoAndStop(1 + n % tapAnim->totalFrames());
    }
};

void BM_BalloonFrame(benchmark::State& st) {
    Size sz = kSizes[st.range(0)];
    BalloonScene scene(sz);
    if (!scene.runtime || !scene.error.empty()) {
        st.SkipWithError(("no sample content: " + scene.error).c_str());
        return;
    }
    rt::Renderer r(sz.w, sz.h, threadsArg(st.range(1)));
    r.renderFull(scene.runtime->stage());
    int n = 0;
    long long px = 0;
    for (auto _ : st) {
        scene.frame(n++);
        auto dmg = r.render(scene.runtime->stage());
        px += r.stats().damagedPixels;
        benchmark::DoNotOptimize(dmg);
    }
    st.counters["threads"] = r.threads();
    st.counters["damagedPx"] = benchmark::Counter(double(px) / double(std::max<int64_t>(1, st.iterations())));
}

// Arguments: size (0: 1920x1080, 1: 1280x800), threads (0: every core).
BENCHMARK(BM_BalloonFrame)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
