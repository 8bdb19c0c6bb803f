// Clip-file load rate (the budget is at least 50 MB/s of JSON) on a large
// clip made in memory: many shapes with path data and movieclips with
// tweened keyframes, labels, scenes, masks and text fields.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/clip/clipfile.h"
#include "platform/display/graphics.h"

namespace {

// Builds clip JSON as plain text: the methods append to out, so they must be called in the order
// of the finished file. The fixed seed repeats the same draws in each run of a build, which keeps
// timings comparable. The C++ standard leaves the algorithm of the distributions open, so another
// standard library may produce other text.
struct Gen {
    std::mt19937 rng{12345};
    std::string out;

    double uni(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void num(double v) {
        char b[32];
        // Two decimals guarantee a point in the text, and the trimming stops there at the latest:
        // 12.50 becomes 12.5, 3.00 becomes 3, and 100.00 keeps the zeros of 100.
        int n = std::snprintf(b, sizeof b, "%.2f", v);
        // trim trailing zeros as exporters do
        while (n > 1 && b[n - 1] == '0') --n;
        if (n > 1 && b[n - 1] == '.') --n;
        out.append(b, static_cast<size_t>(n));
    }
    void pt() {
        num(uni(-200, 200));
        out += ' ';
        num(uni(-200, 200));
    }

    // One closed subpath of 8 to 47 segments, mixing absolute and relative commands, lines, curves
    // and arcs, so that a parser meets many kinds of segment.
    void pathData() {
        out += "M";
        pt();
        int n = 8 + pick(40);
        for (int i = 0; i < n; ++i) {
            switch (pick(6)) {
                case 0: out += " L"; pt(); break;
                case 1: out += " l"; num(uni(-20, 20)); out += ','; num(uni(-20, 20)); break;
                case 2: out += " Q"; pt(); out += ' '; pt(); break;
                case 3: out += " C"; pt(); out += ' '; pt(); out += ' '; pt(); break;
                case 4: out += " c"; for (int k = 0; k < 6; ++k) { out += k ? " " : ""; num(uni(-30, 30)); } break;
                // The radii are drawn from 5 to 50 and so are positive; the fixed 0 0 1 is
                // rotation, large-arc flag and sweep flag.
                case 5: out += " A"; num(uni(5, 50)); out += ' '; num(uni(5, 50)); out += " 0 0 1 "; pt(); break;
            }
        }
        out += " Z";
    }

    void shape(int i) {
        out += "\"shape" + std::to_string(i) + "\":{\"type\":\"shape\",\"paths\":[";
        int n = 1 + pick(4);
        for (int p = 0; p < n; ++p) {
            if (p) out += ',';
            out += "{\"d\":\"";
            pathData();
            // Both branches begin with the quote that closes the string of "d". About one path in
            // five gets a gradient.
            if (pick(5) == 0)
                out += "\",\"fill\":{\"linear\":[0,0,100,0],\"stops\":[[0,\"#ff0000\"],[1,\"#0000ff\",0.5]]}";
            else
                out += "\",\"fill\":\"#ff8800\"";
            if (pick(2)) out += ",\"stroke\":{\"color\":\"#202020\",\"width\":3}";
            out += '}';
        }
        out += "]}";
    }

    // Writes members without the braces, which the caller supplies. x and y are unconditional and
    // come first, so an optional member can start with its own comma. The colour change is for
    // keyframes, hence the flag.
    void state(bool key) {
        out += "\"x\":"; num(uni(0, 1280));
        out += ",\"y\":"; num(uni(0, 800));
        if (pick(2)) { out += ",\"rotation\":"; num(uni(-180, 180)); }
        if (pick(3) == 0) { out += ",\"scale\":"; num(uni(0.5, 2)); }
        if (pick(3) == 0) { out += ",\"alpha\":"; num(uni(0, 1)); }
        if (key && pick(4) == 0) out += ",\"color\":{\"redMultiplier\":0.5,\"redOffset\":40}";
        if (pick(2)) out += ",\"tween\":true,\"ease\":\"quadOut\"";
    }

    // Makes 20 to 79 frames and 4 to 19 shape children. The children name shape0 to shape<shapes -
    // 1>, so shapes must be at least 1 and clip() must write that many.
    void movieclip(int i, int shapes) {
        int frames = 20 + pick(60);
        out += "\"clip" + std::to_string(i) + "\":{\"type\":\"movieclip\",\"frames\":" + std::to_string(frames);
        out += ",\"labels\":{\"intro\":1,\"loop\":" + std::to_string(1 + frames / 2) + "},\"stops\":[" +
               std::to_string(frames) + "],\"children\":[";
        int n = 4 + pick(16);
        for (int c = 0; c < n; ++c) {
            if (c) out += ',';
            out += "{\"symbol\":\"shape" + std::to_string(pick(shapes)) + "\",\"name\":\"part" + std::to_string(c) + "\",";
            state(false);
            int keys = pick(6);
            if (keys) {
                out += ",\"keys\":[";
                int f = 1;
                for (int k = 0; k < keys; ++k) {
                    // A step is 1 to frames / 6, so the key frames strictly rise and the first is
                    // frame 2 or later. With 79 frames a step is at most 13, which puts a fifth
                    // key at frame 66 at most. The shortest clip, 20 frames, still leaves pick a
                    // range of 3.
                    f += 1 + pick(frames / 6);
                    // Tested before the comma is written, so leaving here puts no stray comma in
                    // the array.
                    if (f > frames) break;
                    if (k) out += ',';
                    out += "{\"frame\":" + std::to_string(f) + ',';
                    state(true);
                    out += '}';
                }
                out += ']';
            }
            out += '}';
        }
        // The leading comma relies on the loop above having written at least one child.
        out += ",{\"symbol\":\"label\",\"name\":\"caption\",\"x\":10,\"y\":10}]}";
    }

    // Needs at least one shape, and two clips, since main places clip0 and clip1 by name. The
    // comma after each shape and clip is valid JSON because label and main follow them.
    std::string clip(int shapes, int clips) {
        out.clear();
        out += "{\"format\":\"clip\",\"version\":1,\"root\":\"main\",\"exports\":{\"btn\":\"clip0\"},\"symbols\":{";
        for (int i = 0; i < shapes; ++i) {
            shape(i);
            out += ",\n";
        }
        for (int i = 0; i < clips; ++i) {
            movieclip(i, shapes);
            out += ",\n";
        }
        out += "\"label\":{\"type\":\"text\",\"box\":[0,0,200,40],\"text\":\"Hello\",\"font\":\"DejaVu Sans\","
               "\"size\":24,\"color\":\"#333333\",\"align\":\"center\"},\n";
        out += "\"main\":{\"type\":\"movieclip\",\"scenes\":[{\"name\":\"a\",\"frames\":2},{\"name\":\"b\",\"frames\":3}],"
               "\"children\":[{\"symbol\":\"clip0\",\"name\":\"c0\"},{\"symbol\":\"clip1\",\"name\":\"c1\",\"mask\":\"c0\"}]}";
        out += "}}";
        return out;
    }
};

// Built at the first call and then shared, so the benchmarks of whole clips work on the same text.
// They fetch it before their timed loops, which keeps the generation out of the figures.
const std::string& bigClip() {
    static const std::string s = Gen().clip(6000, 1500);  // about 10 MB
    return s;
}

void BM_ClipLoad(benchmark::State& state) {
    const std::string& text = bigClip();
    std::string err;
    for (auto _ : state) {
        // The result lives for one pass of the loop, so freeing it is part of the measured time.
        auto f = rt::parseClipFile(text, "bench.clip", "/tmp", err);
        if (!f) {
            state.SkipWithError(err.c_str());
            break;
        }
        benchmark::DoNotOptimize(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // Counts a megabyte as 1,000,000 bytes.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ClipLoad)->Unit(benchmark::kMillisecond);

// For comparison: nlohmann's DOM parse alone, with no checks or conversion.
void BM_JsonDomOnly(benchmark::State& state) {
    const std::string& text = bigClip();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDomOnly)->Unit(benchmark::kMillisecond);

// The floor of any nlohmann-based loader: its lexer and parser with no handler work.
void BM_JsonAcceptOnly(benchmark::State& state) {
    const std::string& text = bigClip();
    for (auto _ : state) {
        // accept builds no document and answers false on bad JSON, where parse would throw.
        bool ok = nlohmann::json::accept(text);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonAcceptOnly)->Unit(benchmark::kMillisecond);

void BM_SvgPath(benchmark::State& state) {
    // A fresh generator starts again from the seed, so this text does not depend on what the other
    // benchmarks drew.
    Gen g;
    g.out.clear();
    for (int i = 0; i < 200; ++i) {
        // Each piece begins with M and ends with Z, so 200 of them joined by spaces form one path
        // with 200 subpaths.
        g.pathData();
        g.out += ' ';
    }
    std::string d = g.out;
    rt::Path p;
    std::string err;
    for (auto _ : state) {
        bool ok = rt::parseSvgPath(d, p, err);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}
BENCHMARK(BM_SvgPath);

}  // namespace

BENCHMARK_MAIN();
