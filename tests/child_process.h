#pragma once
// Runs a piece of a test in a child process: a program started by the test,
// code that must run without root, or code that ends its process.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace harness {

struct ChildResult {
    // The exit status; 128 + the signal when a signal ended it; -1 when it
    // was still running at the time limit and had to be ended.
    int status = -1;
    std::string output;   // its standard output and standard error
};

// Forks, runs `body` in the child (which then exits with 0) and waits at
// most `seconds` for the child to end.
inline ChildResult runInChild(const std::function<void()>& body, int seconds = 60) {
    ChildResult r;
    int out[2];
    if (pipe(out) != 0) return r;
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        body();
        _exit(0);
    }
    close(out[1]);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto left = [&] {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                       .count());
    };
    char buf[4096];
    while (left() > 0) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, left()) <= 0) continue;
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        r.output.append(buf, size_t(n));
    }
    close(out[0]);
    int st = 0;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (left() <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            return r;
        }
        usleep(10 * 1000);
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

// Runs a program with its arguments and extra environment ("NAME=value").
inline ChildResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              int seconds = 60) {
    return runInChild(
        [&] {
            for (const auto& kv : env) putenv(const_cast<char*>(kv.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        },
        seconds);
}

}  // namespace harness
