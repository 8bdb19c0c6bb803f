// The slot, collecting, dress-up, feeding and arranging drag games on their
// sample boards (Act_Id 100-199 of the sample
// catalogue), at 1920x1080 on one core:
// - a drag frame: the finger moves a piece of the board by whole pixels, the
//   runtime runs its tick (the game's watchers included) and the renderer
//   draws the damaged regions (budget: 4 ms median);
// - loading a board: the five clip files read and made, placed as the host
//   places them, the game created and set up, and freed again (the activity
//   switch without its catalogue query; budget: 30 ms).
//   bench_drag --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "kit/activity.h"
#include "kit/metrics.h"
#include "platform/clip/clipfile.h"
#include "platform/data/database.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

const std::string kDir = ACT_CONTENT_DIR;
// Ends with a slash because load() appends the bare clip name to it.
const std::string kSwf = kDir + "/NewActivities_Purchase/SWF/";
constexpr int kW = 1920, kH = 1080;

struct Row {
    std::string swf, bg, cls;
    double num = 0;
};

// Gives an empty list when the catalogue cannot be opened; main() turns that into a benchmark that
// reports an error.
std::vector<Row> familyRows() {
    std::vector<Row> out;
    std::string err;
    auto db = rt::Database::open(kDir + "/" + host::kCataloguePath, err);
    if (!db) return out;
    for (auto& r : db->query("SELECT SwfName, BgName, ClassName, ActivityNum FROM Activity_Info "
                             "WHERE Act_Id BETWEEN 100 AND 199 ORDER BY Act_Id",
                             err))
        out.push_back({rt::text(r, "SwfName"), rt::text(r, "BgName"), rt::text(r, "ClassName"), rt::number(r, "ActivityNum")});
    return out;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The piece a child would drag first on a board of the class.
rt::MovieClipPtr firstPiece(const rt::MovieClip& board, const std::string& cls) {
    // Goes through the children in index order from 1, so child 0 is never chosen. Hidden children
    // and those that are not movie clips are passed over.
    for (int i = 1; i < board.numChildren(); ++i) {
        auto c = std::dynamic_pointer_cast<rt::MovieClip>(board.getChildAt(i));
        if (!c || !c->visible()) continue;
        const std::string& n = c->name();
        if (cls == "DragDrop_ActP" || cls == "Sequences_Act") {
            if (n == "o1") return c;
        } else if (cls == "CollectObjects_Act" || cls == "CollectObjects_Act_New") {
            if (has(n, "container1t")) return c;
        } else if (cls == "Dressup_Act") {
            // For this class the piece is the first child inside the set, not the set itself. If
            // that child is no movie clip the cast gives null, and the frame benchmark reports
            // that it has no piece.
            if (has(n, "set_") && c->numChildren() > 0) return std::dynamic_pointer_cast<rt::MovieClip>(c->getChildAt(0));
        } else if (cls == "Arrange_Act") {
            if (n == "slide_1") return c;
        } else if (has(n, "obj") && !has(n, "wrong")) {
            // Classes not named above take the first clip with "obj" in its name, unless the name
            // also has "wrong" in it.
            return c;
        }
    }
    return nullptr;
}

// Null when the file cannot be read or its root is not a movie clip. The error text is dropped
// here; the benchmarks report the name of the board instead.
std::shared_ptr<rt::MovieClip> load(const std::string& name, rt::Runtime& runtime) {
    std::string err;
    auto f = rt::readClipFile(kSwf + name + rt::kClipExtension, kSwf, err);
    return f ? std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(f->root, &runtime)) : nullptr;
}

// One activity placed as the host places it, with its game set up.
struct Placed {
    std::unique_ptr<rt::Runtime> runtime;
    std::vector<std::shared_ptr<rt::MovieClip>> roots;
    rt::MovieClipPtr mainAct;
    std::unique_ptr<act::Activity> game;

    // Loads and checks the clips before any goes on the stage, so a missing clip returns false
    // with the stage untouched. The game comes last because loadGame is handed clips that are
    // already scaled, positioned and on the stage.
    bool place(const Row& row, rt::Runtime& rt) {
        const double W = rt.stage().stageWidth(), H = rt.stage().stageHeight();
        kit::ScreenMetrics m{W, H};
        if (!row.bg.empty()) {
            auto bg = load(row.bg, rt);
            auto art = bg ? bg->getChildByName("bg") : nullptr;
            if (!art) return false;
            // Screens narrower than 3:2 fit the background by height, others by width: 4:3 is 1.33
            // and goes by height, 1920x1080 is 1.78 and goes by width. The factor 1.01 makes it
            // slightly larger than the screen on that side.
            if (W / H < 1.5) kit::scalingheight(*art, 1.01, m);
            else kit::scalingwidth(*art, 1.01, m);
            art->setPosition(W / 2, H / 2);
            roots.push_back(bg);
        }
        auto act = load(row.swf, rt), star = load("star", rt), hand = load("hand", rt), victory = load("victory1", rt);
        if (!act || !star || !hand || !victory) return false;
        mainAct = act->childAs<rt::MovieClip>("mainAct");
        if (!mainAct) return false;
        kit::scalingheight(*mainAct, 1.0, m);
        mainAct->setPosition(W / 2, H / 2);
        victory->setVisible(false);
        star->setVisible(false);
        // This order, after the background if there is one, is the order in which the clips are
        // added to the stage.
        for (auto& r : {act, victory, hand, star}) roots.push_back(r);
        for (auto& r : roots) rt.stage().addChild(r);
        game = act::ActivityRegistry::instance().create(std::string(act::kActivityPackage) + row.cls, rt.stage(), "en");
        if (!game) return false;
        auto sounds = std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{"CommonSounds/right.mp3", "CommonSounds/wrong.mp3", "CommonSounds/final.mp3"});
        game->loadGame(act, star, hand, row.num, sounds);
        return true;
    }
    // The game goes first, while its clips are still on the stage, and then the clips are stopped
    // and taken off. Dropping the references last lets go of what this struct holds.
    void free(rt::Runtime& rt) {
        if (game) game->removeAllStuff();
        game.reset();
        for (auto& r : roots) {
            r->stopAll();
            rt.stage().removeChild(r.get());
        }
        roots.clear();
        mainAct.reset();
    }
};

std::unique_ptr<rt::Runtime> makeRuntime() {
    rt::RuntimeOptions o;
    o.width = kW;
    o.height = kH;
    o.installDir = kDir;
    return std::make_unique<rt::Runtime>(std::move(o));
}

void BM_Drag2Frame(benchmark::State& st, Row row) {
    auto rt = makeRuntime();
    Placed p;
    if (!p.place(row, *rt)) {
        st.SkipWithError(("cannot place " + row.swf).c_str());
        return;
    }
    // The first tick runs before the search, so the piece is chosen from the board as that tick
    // leaves it.
    rt->tick();
    auto piece = firstPiece(*p.mainAct, row.cls);
    if (!piece) {
        st.SkipWithError(("no piece to drag on " + row.swf).c_str());
        return;
    }
    rt::Renderer r(kW, kH, 1);
    // Draws the whole picture once outside the timing, so the loop does not have to pay for the
    // first full frame.
    r.renderFull(rt->stage());
    const rt::Rect box = piece->getBounds(nullptr);
    // Rounding the centre, together with the whole steps below, keeps the pointer on whole pixels.
    const double x0 = std::round(box.x + box.width / 2), y0 = std::round(box.y + box.height / 2);
    // The press and its tick come before the loop, so the timed frames hold moves and not the
    // start of the drag.
    rt->pointerDown(x0, y0);
    rt->tick();
    int step = 0;
    for (auto _ : st) {
        // The finger goes out for 100 frames and back for 100, 4 pixels right and 2 up per frame.
        // At t = 50 it is 200 right and 100 up, at t = 100 it turns at 400 and 200, at t = 150 it
        // is back at 200 and 100. From t = 199 (d = 1) to t = 0 is again one step, so the path has
        // no jump.
        int t = step++ % 200;
        int d = t < 100 ? t : 200 - t;
        rt->pointerMove(x0 + d * 4, y0 - d * 2);
        rt->tick();
        auto dmg = r.render(rt->stage());
        benchmark::DoNotOptimize(dmg);
    }
    // Shown beside the result for comparison; going over it does not fail the run.
    st.counters["budget_ms"] = 4;
    p.free(*rt);
}

// One runtime serves all passes and its creation is not timed. Both placing and freeing are inside
// the loop, and the freeing also keeps boards from piling up on the shared stage.
void BM_Drag2BoardLoad(benchmark::State& st, Row row) {
    auto rt = makeRuntime();
    for (auto _ : st) {
        Placed p;
        if (!p.place(row, *rt)) {
            st.SkipWithError(("cannot place " + row.swf).c_str());
            return;
        }
        p.free(*rt);
    }
    st.counters["budget_ms"] = 30;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so whatever remains is a mistake and ends the
    // program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto rows = familyRows();
    if (rows.empty()) {
        benchmark::RegisterBenchmark("BM_Drag2Frame", [](benchmark::State& st) {
            st.SkipWithError("no sample content in ACT_CONTENT_DIR");
        });
    }
    for (const auto& row : rows) {
        // The row is passed along at registration and reaches the function as its second argument.
        // The board's name in the benchmark name lets --benchmark_filter pick a single board.
        benchmark::RegisterBenchmark(("BM_Drag2Frame/" + row.swf).c_str(), BM_Drag2Frame, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Drag2BoardLoad/" + row.swf).c_str(), BM_Drag2BoardLoad, row)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
