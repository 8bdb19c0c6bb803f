// Plays every activity of a content package headless through the real host,
// as play_package does, at 4:3 (1024x768), 16:10 (1280x800) and 16:9
// (1920x1080), and looks at the screen through the real renderer at each
// board's start, after every solver move and through the ending: it prints
// one line per problem (board, child, shape, rule; tests/solvers/looks.h
// has the rules and thresholds) and exits non-zero when there is one or a
// board was not won.
//
//   look_package [--content DIR] [--shape 4:3|16:10|16:9] [--sheets DIR] [--threads N]
//
// Each shape is played in a process of its own, side by side; --threads sets
// the renderer's threads in each (2 by default). --sheets writes one contact
// sheet per category into DIR (<category>.png): every board of the category
// at its start and at its win, at each shape looked at, and prints which
// boards each sheet shows, top to bottom.
#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/category_player.h"
#include "platform/render/render_text.h"
#include "platform/render/renderer.h"
#include "tests/screen_fit.h"
#include "tests/solvers/looks.h"
#include "tests/solvers/package.h"

namespace fs = std::filesystem;

namespace {

// A picture of the screen, small: for the contact sheets.
struct Thumb {
    int width = 0, height = 0;
    std::vector<uint8_t> argb;   // cairo ARGB32, stride width * 4
};

constexpr int kThumbHeight = 150;

Thumb thumbOf(const rt::Renderer& r) {
    Thumb t;
    if (!r.pixels()) return t;
    t.height = kThumbHeight;
    t.width = std::max(1, r.width() * kThumbHeight / r.height());
    t.argb.assign(size_t(t.width) * size_t(t.height) * 4, 0);
    cairo_surface_t* src = cairo_image_surface_create_for_data(const_cast<uint8_t*>(r.pixels()), CAIRO_FORMAT_ARGB32,
                                                               r.width(), r.height(), r.stride());
    cairo_surface_t* dst =
        cairo_image_surface_create_for_data(t.argb.data(), CAIRO_FORMAT_ARGB32, t.width, t.height, t.width * 4);
    cairo_t* cr = cairo_create(dst);
    cairo_scale(cr, double(t.width) / r.width(), double(t.height) / r.height());
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return t;
}

struct Shot {
    Thumb start, win;
};

// Looks at every board of one run (one shape), keeping thumbnails for the sheets.
class Looker : public looks::PackageLooks {
public:
    Looker(rt::Renderer& r, std::string shape, bool sheets) : PackageLooks(r, std::move(shape)) {
        if (sheets)
            shoot = [this](const std::string& swf, bool win) {
                (win ? shots[swf].win : shots[swf].start) = thumbOf(renderer());
            };
    }
    std::map<std::string, Shot> shots;
};

// White bold text at a point, laid out and drawn as the renderer draws text fields.
void label(cairo_t* cr, const std::string& text, double x, double y, double size) {
    rt::TextField t;
    rt::TextFormatDef f;
    f.size = size;
    f.color = 0xFFFFFF;
    f.bold = true;
    t.setDefaultTextFormat(f);
    t.setBox({0, 0, 2000, size * 2});
    t.setText(text);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    rt::textlayout::draw(cr, *rt::textlayout::layout(t));
    cairo_restore(cr);
}

// One sheet: a row per board (its name, then start and win at each shape).
bool writeSheet(const std::string& path, const std::string& category, const std::vector<std::string>& boards,
                const std::vector<const fit::Shape*>& shapes, const std::vector<std::map<std::string, Shot>>& shots) {
    constexpr int kLabel = 170, kGap = 8, kTitle = 36;
    int rowWidth = kLabel;
    for (const fit::Shape* s : shapes) rowWidth += 2 * (s->width * kThumbHeight / s->height + kGap);
    const int width = rowWidth + kGap, height = kTitle + int(boards.size()) * (kThumbHeight + kGap) + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_paint(cr);
    std::string title = category + ": start and win at";
    for (const fit::Shape* s : shapes) title += std::string(" ") + s->name;
    label(cr, title, kGap, 6, 20);
    for (size_t i = 0; i < boards.size(); ++i) {
        const double y = kTitle + double(i) * (kThumbHeight + kGap);
        label(cr, boards[i], kGap, y + kThumbHeight / 2.0 - 10, 14);
        double x = kLabel;
        for (size_t s = 0; s < shapes.size(); ++s) {
            auto it = shots[s].find(boards[i]);
            for (int which = 0; which < 2; ++which) {
                const int w = shapes[s]->width * kThumbHeight / shapes[s]->height;
                const Thumb* t = it == shots[s].end() ? nullptr : which == 0 ? &it->second.start : &it->second.win;
                if (t && !t->argb.empty()) {
                    cairo_surface_t* img = cairo_image_surface_create_for_data(
                        const_cast<uint8_t*>(t->argb.data()), CAIRO_FORMAT_ARGB32, t->width, t->height, t->width * 4);
                    cairo_set_source_surface(cr, img, x, y);
                    cairo_paint(cr);
                    cairo_surface_destroy(img);
                } else {
                    cairo_set_source_rgb(cr, 0.5, 0.1, 0.1);
                    cairo_rectangle(cr, x, y, w, kThumbHeight);
                    cairo_fill(cr);
                }
                x += w + kGap;
            }
        }
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: look_package [--content DIR] [--shape 4:3|16:10|16:9] [--sheets DIR] [--threads N]\n");
    return 2;
}

bool savePng(const Thumb& t, const std::string& path) {
    if (t.argb.empty()) return true;
    cairo_surface_t* img = cairo_image_surface_create_for_data(const_cast<uint8_t*>(t.argb.data()), CAIRO_FORMAT_ARGB32,
                                                               t.width, t.height, t.width * 4);
    const bool ok = cairo_surface_write_to_png(img, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(img);
    return ok;
}

Thumb loadPng(const std::string& path) {
    Thumb t;
    if (!fs::exists(path)) return t;
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(img);
        t.width = cairo_image_surface_get_width(img);
        t.height = cairo_image_surface_get_height(img);
        const int stride = cairo_image_surface_get_stride(img);
        const uint8_t* data = cairo_image_surface_get_data(img);
        t.argb.resize(size_t(t.width) * size_t(t.height) * 4);
        for (int y = 0; y < t.height; ++y)
            std::memcpy(&t.argb[size_t(y) * size_t(t.width) * 4], data + size_t(y) * size_t(stride),
                        size_t(t.width) * 4);
    }
    cairo_surface_destroy(img);
    return t;
}

// Plays the package at one shape and leaves in `out`: report.txt (a line
// per problem, "not won" lines first), categories.txt (category TAB board)
// and, for the sheets, <board>.start.png and <board>.win.png. The exit
// status is 0 when it played the package (whatever it found).
int lookAtShape(const std::string& installDir, const fit::Shape& shape, int threads, bool sheets,
                const fs::path& out) {
    rt::Renderer renderer(shape.width, shape.height, threads);
    Looker looker(renderer, shape.name, sheets);
    solve::PackageOptions o;
    o.installDir = installDir;
    o.storageDir = (out / "storage").string();
    fs::create_directories(o.storageDir);
    o.width = shape.width;
    o.height = shape.height;
    o.watcher = &looker;
    std::string error;
    auto results = solve::playPackage(o, error);
    if (!error.empty()) {
        std::fprintf(stderr, "look_package: %s: %s\n", installDir.c_str(), error.c_str());
        return 1;
    }
    FILE* report = std::fopen((out / "report.txt").c_str(), "w");
    FILE* cats = std::fopen((out / "categories.txt").c_str(), "w");
    if (!report || !cats) return 1;
    for (const auto& r : results)
        if (!r.won) std::fprintf(report, "%s at %s: not won: %s\n", r.swfName.c_str(), shape.name, r.why.c_str());
    for (const auto& p : looker.problems) std::fprintf(report, "%s\n", p.line().c_str());
    for (const auto& [cat, boards] : looker.categories)
        for (const auto& b : boards) std::fprintf(cats, "%s\t%s\n", cat.c_str(), b.c_str());
    std::fclose(report);
    std::fclose(cats);
    for (const auto& [swf, shot] : looker.shots)
        if (!savePng(shot.start, (out / (swf + ".start.png")).string()) ||
            !savePng(shot.win, (out / (swf + ".win.png")).string()))
            return 1;
    return 0;
}

std::vector<std::string> readLines(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string installDir = (fs::canonical("/proc/self/exe").parent_path() / "content").string();
    std::string sheetsDir;
    std::vector<const fit::Shape*> shapes;
    int threads = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            installDir = argv[++i];
        } else if (a == "--sheets" && i + 1 < argc) {
            sheetsDir = argv[++i];
        } else if (a == "--threads" && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
            if (threads < 1 || threads > 64) return usage();
        } else if (a == "--shape" && i + 1 < argc) {
            std::string name = argv[++i];
            const fit::Shape* found = nullptr;
            for (const fit::Shape& s : fit::kShapes)
                if (name == s.name) found = &s;
            if (!found) return usage();
            shapes.push_back(found);
        } else {
            return usage();
        }
    }
    if (shapes.empty())
        for (const fit::Shape& s : fit::kShapes) shapes.push_back(&s);
    if (!sheetsDir.empty()) {
        std::error_code ec;
        fs::create_directories(sheetsDir, ec);
        if (ec) {
            std::fprintf(stderr, "look_package: %s: %s\n", sheetsDir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::string tmpl = (fs::temp_directory_path() / "look_package_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("look_package: scratch folder");
        return 1;
    }
    const fs::path scratch = tmpl;
    rt::addFontDirectory(installDir + "/fonts");
    const auto t0 = std::chrono::steady_clock::now();

    // One process per shape, side by side: each runtime keeps to its own.
    std::vector<pid_t> children;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const fs::path out = scratch / std::to_string(i);
        fs::create_directories(out);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("look_package: fork");
            return 1;
        }
        if (pid == 0) _exit(lookAtShape(installDir, *shapes[i], threads, !sheetsDir.empty(), out));
        children.push_back(pid);
    }
    bool played = true;
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) played = false;
    }

    size_t problems = 0;
    std::map<std::string, std::vector<std::string>> categories;
    std::vector<std::map<std::string, Shot>> shots(shapes.size());
    for (size_t i = 0; i < shapes.size() && played; ++i) {
        const fs::path out = scratch / std::to_string(i);
        for (const auto& line : readLines(out / "report.txt")) {
            std::printf("%s\n", line.c_str());
            ++problems;
        }
        for (const auto& line : readLines(out / "categories.txt")) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            auto& v = categories[line.substr(0, tab)];
            const std::string board = line.substr(tab + 1);
            if (std::find(v.begin(), v.end(), board) == v.end()) v.push_back(board);
            if (!sheetsDir.empty() && !shots[i].count(board))
                shots[i][board] = {loadPng((out / (board + ".start.png")).string()),
                                   loadPng((out / (board + ".win.png")).string())};
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (!played) {
        std::fprintf(stderr, "look_package: a shape could not be played\n");
        return 1;
    }
    if (!sheetsDir.empty())
        for (auto& [cat, boards] : categories) {
            const std::string path = (fs::path(sheetsDir) / (cat + ".png")).string();
            if (!writeSheet(path, cat, boards, shapes, shots)) {
                std::fprintf(stderr, "look_package: cannot write %s\n", path.c_str());
                return 1;
            }
            std::string list;
            for (const auto& b : boards) list += (list.empty() ? "" : " ") + b;
            std::printf("sheet %s: %s\n", path.c_str(), list.c_str());
        }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu problems at %zu shapes, %.1f s\n", problems, shapes.size(), secs);
    return problems == 0 ? 0 : 1;
}
