// Plays every activity of a content package headless through the real host,
// each won by its game class's solver as a child would, and prints per
// activity whether it was won and how long it took.
//
//   play_package [--content DIR] [--size WxH]
//
// DIR defaults to the content package beside this program. The exit status
// is 0 when every activity was won.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/solvers/package.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    solve::PackageOptions o;
    o.installDir = (fs::canonical("/proc/self/exe").parent_path() / "content").string();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            o.installDir = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "play_package: --size takes WxH, such as 1280x800\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: play_package [--content DIR] [--size WxH]\n");
            return 2;
        }
    }
    std::string tmpl = (fs::temp_directory_path() / "play_package_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("play_package: scratch folder");
        return 1;
    }
    o.storageDir = tmpl;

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
