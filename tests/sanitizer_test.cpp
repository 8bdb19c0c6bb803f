// The sanitizer build's leak check: the suppressions compiled in from
// scripts/lsan.supp leave system libraries' leaks out, never ours.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

#include <string>

#include "tests/child_process.h"

namespace {

void* volatile g_kept = nullptr;

__attribute__((noinline)) void leakOnPurpose() {
    g_kept = new char[4321];
    g_kept = nullptr;   // the only pointer to it is gone
}

}  // namespace

TEST(Sanitizer, ALeakInOurCodeStillFailsTheRun) {
    harness::ChildResult r = harness::runInChild([] {
        leakOnPurpose();
        __lsan_do_leak_check();   // ends the process when it finds a leak
    });
    // A failing status, or an abort when the options ask for one.
    EXPECT_GT(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("4321 byte(s)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("leakOnPurpose"), std::string::npos) << r.output;
}

#endif  // __SANITIZE_ADDRESS__
