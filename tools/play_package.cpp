// Plays every activity of a content package headless through the real host,
// each won by its game class's solver as a child would, and prints per
// activity whether it was won and how long it took.
//
//   play_package [--content DIR] [--size WxH] [--activity-num VALUE]
//
// DIR defaults to the content package beside this program. With
// --activity-num the package is played from a scratch copy whose catalogue
// gives every row that ActivityNum (a number, or any other text as a text),
// to see how the games take a count an author got wrong. The exit status is
// 0 when every activity was won.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/catalogue.h"
#include "tests/solvers/package.h"

namespace fs = std::filesystem;

namespace {

// Copies the package into `into` and sets ActivityNum on every row of the
// copy's catalogue; the error, or "".
std::string copyWithCount(const std::string& from, const fs::path& into, const std::string& value) {
    std::error_code ec;
    fs::copy(from, into, fs::copy_options::recursive, ec);
    if (ec) return "cannot copy " + from + ": " + ec.message();
    const std::string db = (into / host::kCataloguePath).string();
    sqlite3* h = nullptr;
    std::string err;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        err = db + ": " + (h ? sqlite3_errmsg(h) : "cannot open");
        sqlite3_close(h);
        return err;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "UPDATE Activity_Info SET ActivityNum = ?", -1, &st, nullptr) == SQLITE_OK) {
        char* end = nullptr;
        const double n = std::strtod(value.c_str(), &end);
        if (!value.empty() && end == value.c_str() + value.size()) sqlite3_bind_double(st, 1, n);
        else sqlite3_bind_text(st, 1, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) err = db + ": " + sqlite3_errmsg(h);
    } else {
        err = db + ": " + sqlite3_errmsg(h);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return err;
}

}  // namespace

int main(int argc, char** argv) {
    solve::PackageOptions o;
    o.installDir = (fs::canonical("/proc/self/exe").parent_path() / "content").string();
    const char* count = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            o.installDir = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "play_package: --size takes WxH, such as 1280x800\n");
                return 2;
            }
        } else if (a == "--activity-num" && i + 1 < argc) {
            count = argv[++i];
        } else {
            std::fprintf(stderr, "usage: play_package [--content DIR] [--size WxH] [--activity-num VALUE]\n");
            return 2;
        }
    }
    std::string tmpl = (fs::temp_directory_path() / "play_package_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("play_package: scratch folder");
        return 1;
    }
    o.storageDir = tmpl;
    if (count) {
        const fs::path copy = fs::path(tmpl) / "content";
        if (std::string err = copyWithCount(o.installDir, copy, count); !err.empty()) {
            std::fprintf(stderr, "play_package: %s\n", err.c_str());
            std::error_code ec;
            fs::remove_all(tmpl, ec);
            return 1;
        }
        o.installDir = copy.string();
    }

    int won = 0, lost = 0;
    std::string error;
    auto results = solve::playPackage(o, error, [&](const solve::Result& r) {
        if (r.won) ++won;
        else ++lost;
        std::printf("%-4s %-7s %6.1f s game %7.1f ms  %-24s %-28s %s\n", r.actId.c_str(), r.won ? "won" : "NOT WON",
                    r.gameMs / 1000.0, r.wallMs, r.swfName.c_str(), r.className.c_str(),
                    r.won ? r.category.c_str() : r.why.c_str());
        std::fflush(stdout);
    });
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    if (!error.empty()) {
        std::fprintf(stderr, "play_package: %s: %s\n", o.installDir.c_str(), error.c_str());
        return 1;
    }
    std::printf("%d won, %d not won\n", won, lost);
    return lost == 0 ? 0 : 1;
}
