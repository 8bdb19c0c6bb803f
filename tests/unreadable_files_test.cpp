// A file that exists but cannot be read is reported as such by every loader
// ("Permission denied"), never as a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/clip/clipfile.h"
#include "platform/data/database.h"
#include "platform/sound/sound.h"
#include "platform/data/xml.h"
#include "tests/child_process.h"
#include "tests/harness.h"

namespace {

// Runs f as an unprivileged user and returns what it returns: root reads
// files whatever their permissions say, so as root f runs in a child
// process that has given root up.
std::string unprivileged(const std::function<std::string()>& f) {
    if (geteuid() != 0) return f();
    harness::ChildResult r = harness::runInChild([&] {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        std::string out = f();
        if (write(STDOUT_FILENO, out.data(), out.size()) != ssize_t(out.size())) _exit(3);
    });
    if (r.status != 0) r.output += " (the unprivileged run failed)";
    return r.output;
}

}  // namespace

TEST(UnreadableFiles, EveryLoaderSaysPermissionDenied) {
    harness::TempDir dir("unreadable");
    ::chmod(dir.path.c_str(), 0755);
    struct Case {
        const char* file;
        std::function<std::string(const std::string& path)> load;   // the error it reports
    };
    const std::vector<Case> cases = {
        {"sound.mp3", [](const std::string& p) { std::string e; rt::decodeMp3(p, e); return e; }},
        {"board.clip", [&](const std::string& p) { std::string e; rt::readClipFile(p, dir.path, e); return e; }},
        {"Activities.db", [](const std::string& p) { std::string e; rt::Database::open(p, e); return e; }},
        {"songs.xml", [&](const std::string&) { std::string e; rt::loadXml(dir.path, "songs.xml", e); return e; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.path + "/" + c.file;
        std::ofstream(path) << "whatever is inside";
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        const std::string err = unprivileged([&] { return c.load(path); });
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
    }
}
