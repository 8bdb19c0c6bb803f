// A file that exists but cannot be read is reported as such by every loader
// ("Permission denied"), never as a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/clipfile.h"
#include "platform/database.h"
#include "platform/sound.h"
#include "platform/xml.h"
#include "tests/harness.h"

namespace {

// Runs f as an unprivileged user and returns what it returns: root reads
// files whatever their permissions say, so as root f runs in a child
// process that has given root up.
std::string unprivileged(const std::function<std::string()>& f) {
    if (geteuid() != 0) return f();
    int p[2];
    if (pipe(p) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        std::string r = f();
        ssize_t n = write(p[1], r.data(), r.size());
        _exit(n == ssize_t(r.size()) ? 0 : 3);
    }
    close(p[1]);
    std::string out;
    char buf[1024];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(p[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) out += " (the unprivileged run failed)";
    return out;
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
