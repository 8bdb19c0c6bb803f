// The window program itself, started as a child would start it, on a
// content package made for the test beside a copy of the program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/harness.h"

#ifdef ACT_APP_BINARY

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;      // exit status; -1 when it did not end by itself in time
    std::string output;   // standard output and standard error
};

// Runs a program with its arguments and extra environment, ending it when it
// takes longer than the limit.
Exit run(const std::string& program, const std::vector<std::string>& env, int seconds) {
    Exit e;
    int out[2];
    if (pipe(out) != 0) return e;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        for (const auto& kv : env) putenv(const_cast<char*>(kv.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                           .count());
        if (left <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, left) <= 0) continue;
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        e.output.append(buf, size_t(n));
    }
    close(out[0]);
    int st = 0;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            return e;
        }
        usleep(10 * 1000);
    }
    e.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return e;
}

// A copy of the program in a scratch folder, with a content package of its own.
struct ProgramCopy {
    harness::TempDir dir{"app_program"};
    std::string program = dir.path + "/activities";
    std::string content = dir.path + "/content";

    ProgramCopy() {
        std::error_code ec;
        fs::create_hard_link(ACT_APP_BINARY, program, ec);
        if (ec) fs::copy_file(ACT_APP_BINARY, program, ec);
        EXPECT_FALSE(ec) << ec.message();
        fs::create_directories(content);
    }
};

}  // namespace

// A main clip that cannot be loaded ends the program at once with its error
// and a failing status, instead of leaving an empty window open.
TEST(AppProgram, MainClipThatCannotBeLoadedEndsTheProgram) {
    ProgramCopy app;
    std::ofstream(app.content + "/main.clip") << "{\"format\": \"clip\", \"version\": 1,\n  \"root\": }";
    Exit e = run(app.program, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "HOME=" + app.dir.path}, 60);
    EXPECT_NE(e.status, -1) << "still running:\n" << e.output;
    EXPECT_NE(e.status, 0) << e.output;
    EXPECT_NE(e.output.find("cannot load the main clip"), std::string::npos) << e.output;
    EXPECT_NE(e.output.find("main.clip: 2:"), std::string::npos) << e.output;   // the place of the fault
}

#endif  // ACT_APP_BINARY
