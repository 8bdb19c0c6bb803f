// Renders a clip file (its root, or one symbol) to a PNG, so content can be
// looked at without the app:
//   render_clip <clipfile> <out.png> [--size WxH] [--frame N] [--symbol NAME] [--bg RRGGBB]
// --frame N plays the clip N-1 frames first, as the app would (nested
// timelines included). A symbol without --size gets a picture just its size.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>

#include "platform/clip/clipfile.h"
#include "platform/data/paths.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: render_clip <clipfile> <out.png> [--size WxH] [--frame N] [--symbol NAME] [--bg RRGGBB]\n");
    return 2;
}

// Gives the path in absolute form, or unchanged if the working directory can't be read. getcwd
// allocates its own buffer when given null, so it is freed here; freeing null after a failure is
// harmless.
std::string absolute(const std::string& p) {
    if (!p.empty() && p[0] == '/') return p;
    char* cwd = ::getcwd(nullptr, 0);
    std::string r = cwd ? std::string(cwd) + "/" + p : p;
    std::free(cwd);
    return r;
}

}  // namespace

// Exits with 2 for bad arguments and 1 when loading, instantiating or rendering fails.
int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string clipPath = absolute(argv[1]), outPath = argv[2], symbol;
    // Zero for w and h means --size was not given; the sizing further down depends on that.
    int w = 0, h = 0, frame = 1;
    // -1 keeps the stage's own colour, since 0 is a valid choice, black.
    long bg = -1;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the option's argument and moves i past it, so the loop won't read it as an option;
        // null when the command line ends first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--size") {
            const char* v = value();
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                std::fprintf(stderr, "render_clip: --size wants WxH (1..16384), got %s\n", v ? v : "nothing");
                return 2;
            }
        } else if (a == "--frame") {
            const char* v = value();
            // A missing value becomes 0, and atoi also gives 0 for text without a number, so the
            // range check below catches both.
            frame = v ? std::atoi(v) : 0;
            if (frame < 1 || frame > 100000) {
                std::fprintf(stderr, "render_clip: --frame wants a frame number from 1\n");
                return 2;
            }
        } else if (a == "--symbol") {
            const char* v = value();
            if (!v) return usage();
            symbol = v;
        } else if (a == "--bg") {
            const char* v = value();
            char* end = nullptr;
            // The leading # is optional: #FF8000 and FF8000 both give 0xFF8000. With no value, end
            // stays null; text left over after the hex digits leaves *end non-zero.
            bg = v ? std::strtol(v[0] == '#' ? v + 1 : v, &end, 16) : -1;
            if (!v || !end || *end || bg < 0 || bg > 0xFFFFFF) {
                std::fprintf(stderr, "render_clip: --bg wants a colour RRGGBB\n");
                return 2;
            }
        } else {
            return usage();
        }
    }

    std::string err;
    auto file = rt::readClipFile(clipPath, rt::dirName(clipPath), err);
    if (!file) {
        std::fprintf(stderr, "render_clip: %s\n", err.c_str());
        return 1;
    }
    std::shared_ptr<const rt::SymbolDef> def = file->root;
    if (!symbol.empty()) {
        // Symbol names are tried before export names, so a name present in both picks the symbol.
        auto it = file->symbols.find(symbol);
        if (it == file->symbols.end()) {
            auto ex = file->exports.find(symbol);
            if (ex == file->exports.end()) {
                std::fprintf(stderr, "render_clip: %s: no symbol or export named \"%s\"\n", clipPath.c_str(),
                             symbol.c_str());
                return 1;
            }
            def = ex->second;
        } else {
            def = it->second;
        }
    }
    if (!def) {
        std::fprintf(stderr, "render_clip: %s: the file has no root symbol\n", clipPath.c_str());
        return 1;
    }

    // The content package's fonts, from the clip's folder or one above it.
    for (std::string d = file->baseDir; !d.empty() && d != "/"; d = rt::dirName(d)) {
        // The search climbs from the clip's folder, so the nearest fonts folder wins and the rest
        // are not added.
        if (rt::fileExists(d + "/fonts/DejaVuSans.ttf")) {
            rt::addFontDirectory(d + "/fonts");
            break;
        }
        // Stops when dirName no longer shortens the path, which would otherwise loop forever.
        if (d == rt::dirName(d)) break;
    }
    rt::installTextMeasurer();
    rt::RuntimeOptions opt;
    // --size comes first, then the file's stage size for the root, then 1280x800. For a symbol
    // without --size this is provisional: the stage is resized to its box after the frames are
    // played.
    opt.width = w > 0 ? w : (symbol.empty() && file->stageWidth > 0 ? file->stageWidth : 1280);
    opt.height = h > 0 ? h : (symbol.empty() && file->stageHeight > 0 ? file->stageHeight : 800);
    opt.frameRate = file->frameRate > 0 ? file->frameRate : 24;
    opt.installDir = file->baseDir;
    rt::Runtime runtime(std::move(opt));
    rt::Stage& stage = runtime.stage();
    if (bg >= 0) stage.color = uint32_t(bg);

    rt::DisplayPtr obj = rt::instantiateSymbol(def, &runtime);
    if (!obj) {
        std::fprintf(stderr, "render_clip: %s: cannot make an instance of \"%s\"\n", clipPath.c_str(),
                     def->name.c_str());
        return 1;
    }
    stage.addChild(obj);
    // Frame 1 needs no tick; --frame 5 ticks four times.
    for (int i = 1; i < frame; ++i) runtime.tick();

    // Measured only after the ticks, because playing can change the box.
    if (!symbol.empty()) {
        // A symbol is drawn around its own origin: bring its box into view.
        rt::Rect b = obj->getBounds(&stage);
        if (w <= 0) {
            // Leaves 10 pixels on each side. A box at x -30, 100.4 wide, gives a stage 121 wide,
            // and an object at x 0 moves to 40, putting the box's left edge at 10. An empty box
            // still gives 21x21.
            int sw = std::max(1, int(std::ceil(b.width)) + 20), sh = std::max(1, int(std::ceil(b.height)) + 20);
            stage.setStageSize(std::min(sw, 8192), std::min(sh, 8192));
            obj->setPosition(obj->x() - b.x + 10, obj->y() - b.y + 10);
        } else {
            // Centres the box without scaling: 100 wide in a 400 wide picture starts at 150. A box
            // larger than the picture overhangs equally on both sides.
            obj->setPosition(obj->x() - b.x + (w - b.width) / 2, obj->y() - b.y + (h - b.height) / 2);
        }
    }
    if (!rt::renderToPng(stage, outPath)) return 1;
    std::printf("%s: %dx%d", outPath.c_str(), stage.stageWidth(), stage.stageHeight());
    // Only movie clips have a timeline to report, and this check is what makes the casts valid.
    // The frame is read from the clip, not repeated from --frame.
    if (obj->isMovieClip())
        std::printf(", frame %d of %d", static_cast<rt::MovieClip&>(*obj).currentFrame(),
                    static_cast<rt::MovieClip&>(*obj).totalFrames());
    std::printf("\n");
    return 0;
}
