// libFuzzer target for the clip-file loader and the SVG path parser.
// Built and run by fuzz/run (clang only; fuzz/CMakeLists.txt, apart from the main build).
//
// Besides "no crash, no leak, no undefined behaviour", it checks what the
// runtime relies on in every file that loads: complete timelines, sorted
// keyframes inside their child's frames, one-line errors naming the file.
// Every file that loads is also instantiated and its root stepped through a
// few frames, so a file that expands to too many objects shows as a
// time-out or an out-of-memory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/clip/clipfile.h"
#include "platform/display/display.h"
#include "platform/display/graphics.h"
#include "platform/loop/runtime.h"

#ifndef FUZZ_DATA_DIR
#define FUZZ_DATA_DIR "tests/data"
#endif

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void walkShape(const rt::ShapeData& s) {
    for (const rt::DrawItem& it : s.items) {
        auto polys = it.path.flatten(0.5);
        for (const auto& p : polys) check(p.size() >= 2);
        (void)it.path.bounds();
    }
    (void)rt::hitDrawItems(s.items, s.bounds.x + s.bounds.width / 2, s.bounds.y + s.bounds.height / 2);
    (void)rt::hitDrawItems(s.items, 0, 0);
}

void walk(const rt::ClipFile& f) {
    check(f.root && f.root->kind == rt::SymbolKind::MovieClip);
    for (const auto& [name, def] : f.exports) check(def != nullptr && !name.empty());
    for (const auto& [name, sym] : f.symbols) {
        check(sym && sym->name == name);
        if (sym->shape) walkShape(*sym->shape);
        if (sym->graphics) walkShape(*sym->graphics);
        if (sym->kind == rt::SymbolKind::Image) check(sym->imageWidth > 0 && sym->imageHeight > 0);
        if (sym->kind != rt::SymbolKind::MovieClip) continue;
        int total = sym->totalFrames;
        check(total >= 1);
        check(sym->stops.size() == static_cast<size_t>(total));
        int covered = 0;
        for (const rt::SceneDef& sc : sym->scenes) {
            check(sc.offset == covered && sc.numFrames >= 1);
            covered += sc.numFrames;
        }
        check(covered == total);
        int last = 0;
        for (const rt::FrameLabelDef& l : sym->labels) {
            check(l.frame >= 1 && l.frame <= total && l.frame >= last);
            last = l.frame;
        }
        for (const rt::Placement& p : sym->children) {
            check(p.symbol != nullptr);
            check(1 <= p.from && p.from <= p.to && p.to <= total);
            check(!p.keys.empty() && p.keys.front().frame == p.from);
            for (size_t i = 1; i < p.keys.size(); ++i)
                check(p.keys[i].frame > p.keys[i - 1].frame && p.keys[i].frame <= p.to);
            int to = std::min(p.to, p.from + 64);
            for (int fr = p.from - 1; fr <= to + 1; ++fr) (void)p.stateAt(fr);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = FUZZ_DATA_DIR "/clips/fuzz.clip";
    rt::ClipLimits lim;
    lim.maxFileBytes = 1 << 20;
    std::string err;
    auto file = rt::parseClipFile(text, path, FUZZ_DATA_DIR, err, lim);
    if (file) {
        check(err.empty());
        walk(*file);
        static rt::Runtime* runtime = new rt::Runtime(rt::RuntimeOptions{});
        if (auto root = rt::instantiateSymbol(file->root, runtime)) {
            runtime->stage().addChild(root);
            for (int i = 0; i < 4; ++i) runtime->tick();
            runtime->stage().removeChild(root.get());
        }
    } else {
        check(err.rfind(path + ": ", 0) == 0);
        check(err.find('\n') == std::string::npos);
    }

    // The same bytes as path data.
    rt::Path p;
    rt::SvgPathLimits sl;
    sl.maxCommands = 1 << 16;
    if (rt::parseSvgPath(std::string_view(text), p, err, sl)) {
        rt::ShapeData s;
        rt::DrawItem it;
        it.path = p;
        it.fill = rt::Paint::solid(0);
        it.stroke.paint = rt::Paint::solid(0);
        s.items.push_back(it);
        s.computeBounds();
        walkShape(s);
    } else {
        check(p.empty() && !err.empty());
    }
    return 0;
}
