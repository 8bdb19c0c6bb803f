// The sanitizer build's leak check: the suppressions compiled in from
// scripts/lsan.supp leave system libraries' leaks out, never ours.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

void* volatile g_kept = nullptr;

__attribute__((noinline)) void leakOnPurpose() {
    g_kept = new char[4321];
    g_kept = nullptr;   // the only pointer to it is gone
}

}  // namespace

TEST(Sanitizer, ALeakInOurCodeStillFailsTheRun) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(p[1], STDERR_FILENO);
        close(p[0]);
        leakOnPurpose();
        __lsan_do_leak_check();   // ends the process when it finds a leak
        _exit(0);
    }
    close(p[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
    close(p[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    // A failing status, or an abort when the options ask for one.
    EXPECT_TRUE((WIFEXITED(st) && WEXITSTATUS(st) != 0) || WIFSIGNALED(st)) << report;
    EXPECT_NE(report.find("4321 byte(s)"), std::string::npos) << report;
    EXPECT_NE(report.find("leakOnPurpose"), std::string::npos) << report;
}

#endif  // __SANITIZE_ADDRESS__
