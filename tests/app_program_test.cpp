// The window program itself, started as a child would start it, on a
// content package made for the test beside a copy of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/child_process.h"
#include "tests/harness.h"

#ifdef ACT_APP_BINARY

namespace fs = std::filesystem;

namespace {

// A copy of the program in a scratch folder, with a content package of its own.
struct ProgramCopy {
    harness::TempDir dir{"app_program"};
    std::string program = dir.path + "/activities";
    std::string content = dir.path + "/content";

    // With its own (empty) content folder, or with the sample package.
    explicit ProgramCopy(bool samplePackage = false) {
        std::error_code ec;
        fs::create_hard_link(ACT_APP_BINARY, program, ec);
        if (ec) fs::copy_file(ACT_APP_BINARY, program, ec);
        EXPECT_FALSE(ec) << ec.message();
        if (samplePackage) fs::create_directory_symlink(ACT_CONTENT_DIR, content, ec);
        else fs::create_directories(content, ec);
        EXPECT_FALSE(ec) << ec.message();
    }
    std::vector<std::string> env() const {
        return {"HOME=" + dir.path, "XDG_DATA_HOME=" + dir.path + "/data", "SDL_AUDIODRIVER=dummy"};
    }
};

// The sample package without one of its entries (every other entry linked).
void linkPackageBut(const ProgramCopy& app, const std::string& left) {
    for (auto& e : fs::directory_iterator(ACT_CONTENT_DIR))
        if (e.path().filename() != left) fs::create_symlink(e.path(), app.content + "/" + e.path().filename().string());
}

std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The seed a run's trace names; "" when it names none.
std::string tracedSeed(const std::string& trace) {
    std::smatch m;
    static const std::regex seed(R"(note [0-9.]+ seed ([0-9]+))");
    return std::regex_search(trace, m, seed) ? m[1].str() : "";
}

}  // namespace

// A main clip that cannot be loaded ends the program at once with its error
// and a failing status, instead of leaving an empty window open.
TEST(AppProgram, MainClipThatCannotBeLoadedEndsTheProgram) {
    ProgramCopy app;
    std::ofstream(app.content + "/main.clip") << "{\"format\": \"clip\", \"version\": 1,\n  \"root\": }";
    auto env = app.env();
    env.push_back("SDL_VIDEODRIVER=offscreen");
    harness::ChildResult e = harness::runProgram({app.program}, env, 60);
    EXPECT_NE(e.status, -1) << "still running:\n" << e.output;
    EXPECT_NE(e.status, 0) << e.output;
    EXPECT_NE(e.output.find("cannot load the main clip"), std::string::npos) << e.output;
    EXPECT_NE(e.output.find("main.clip: 2:"), std::string::npos) << e.output;   // the place of the fault
}

// A normal run, in a virtual X server as scripts/run starts it without a
// display, ends with status 0: in the sanitizer build too, whose leak check
// leaves the system libraries' own leaks out and would fail on ours.
TEST(AppProgram, NormalRunEndsWithStatusZero) {
    const char* xvfb = "/usr/bin/xvfb-run";
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "no sample content";
    if (!fs::exists(xvfb)) GTEST_SKIP() << "no xvfb-run";
    ProgramCopy app(true);
    harness::ChildResult e = harness::runProgram({xvfb, "-a", "-s", "-screen 0 1280x800x24", app.program, "--screenshot", app.dir.path + "/shot.png",
                  "--frames", "30"},
                 app.env(), 120);
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_TRUE(fs::exists(app.dir.path + "/shot.png")) << e.output;
}

// --help lists every option on standard output; a bad command line names the
// argument and what it may be, and fails.
TEST(AppProgram, HelpAndBadOptions) {
    ProgramCopy app;
    harness::ChildResult help = harness::runProgram({app.program, "--help"}, app.env(), 60);
    EXPECT_EQ(help.status, 0) << help.output;
    for (const char* o : {"--size WxH", "--threads N", "--screenshot FILE", "--frames N", "--trace FILE", "--seed N",
                          "--help"})
        EXPECT_NE(help.output.find("\n  " + std::string(o)), std::string::npos) << o << "\n" << help.output;
    // The usage line and one line per option.
    EXPECT_EQ(std::count(help.output.begin(), help.output.end(), '\n'), 8) << help.output;

    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--size", "10x10"}, "--size 10x10: each side must be from 64 to 8192 pixels"},
        {{"--size", "9000x800"}, "--size 9000x800: each side must be from 64 to 8192 pixels"},
        {{"--size", "big"}, "--size big: give the size as WxH"},
        {{"--size", "800x600x2"}, "--size 800x600x2: give the size as WxH"},
        {{"--threads", "0"}, "--threads 0: a whole number from 1 to 256"},
        {{"--frames", "2x", "--screenshot", "a.png"}, "--frames 2x: a whole number from 1 to 1000000"},
        {{"--frames", "3"}, "--frames needs --screenshot"},
        {{"--seed", "-1"}, "--seed -1: a whole number from 0 to 18446744073709551615"},
        {{"--trace"}, "--trace needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> argv{app.program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        harness::ChildResult e = harness::runProgram(argv, app.env(), 60);
        EXPECT_EQ(e.status, 2) << e.output;
        EXPECT_NE(e.output.find("activities: " + std::string(c.said)), std::string::npos) << e.output;
        EXPECT_NE(e.output.find("--help"), std::string::npos) << e.output;
    }
}

// Without its home strip clip, or with one that does not load, the app
// cannot go on: it ends with the error and a failing status instead of
// leaving a window that takes no input.
TEST(AppProgram, HomeStripClipThatCannotBeLoadedEndsTheProgram) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "no sample content";
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        ProgramCopy app;
        linkPackageBut(app, "activities.clip");
        if (broken) std::ofstream(app.content + "/activities.clip") << "{\"format\": \"clip\", \"version\": 1,\n  \"root\": }";
        auto env = app.env();
        env.push_back("SDL_VIDEODRIVER=offscreen");
        // Long enough for the splash to end; a run that does not stop at the
        // strip would end with status 0.
        harness::ChildResult e = harness::runProgram(
            {app.program, "--size", "320x200", "--screenshot", app.dir.path + "/shot.png", "--frames", "2000"}, env, 120);
        EXPECT_EQ(e.status, 1) << e.output;
        EXPECT_NE(e.output.find("host: cannot load the home strip clip: "), std::string::npos) << e.output;
        EXPECT_NE(e.output.find(broken ? "activities.clip: 2:" : "activities.clip"), std::string::npos) << e.output;
        EXPECT_FALSE(fs::exists(app.dir.path + "/shot.png"));
    }
}

// Each start draws a new seed and the trace names it; --seed replays one,
// and a screenshot run keeps a fixed one.
TEST(AppProgram, EachStartHasANewSeedThatTheTraceNames) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "no sample content";
    ProgramCopy app;
    linkPackageBut(app, "activities.clip");   // so that a window run ends by itself after the splash
    auto env = app.env();
    env.push_back("SDL_VIDEODRIVER=offscreen");
    struct Run {
        int status;
        std::string output, seed;
    };
    auto run = [&](int k, std::vector<std::string> args) {
        const std::string trace = app.dir.path + "/trace" + std::to_string(k);
        std::vector<std::string> argv{app.program, "--size", "320x200", "--trace", trace};
        argv.insert(argv.end(), args.begin(), args.end());
        harness::ChildResult e = harness::runProgram(argv, env, 120);
        return Run{e.status, e.output, tracedSeed(readFile(trace))};
    };
    // Window runs take the splash's real time: side by side.
    const std::string shot = app.dir.path + "/shot.png";
    std::vector<std::future<Run>> runs;
    runs.push_back(std::async(std::launch::async, run, 1, std::vector<std::string>{}));
    runs.push_back(std::async(std::launch::async, run, 2, std::vector<std::string>{}));
    runs.push_back(std::async(std::launch::async, run, 3, std::vector<std::string>{"--seed", "18446744073709551615"}));
    runs.push_back(std::async(std::launch::async, run, 4, std::vector<std::string>{"--screenshot", shot, "--frames", "2000"}));
    runs.push_back(std::async(std::launch::async, run, 5,
                              std::vector<std::string>{"--screenshot", shot, "--frames", "2000", "--seed", "9"}));
    std::vector<Run> r;
    for (auto& f : runs) r.push_back(f.get());
    for (auto& x : r) EXPECT_EQ(x.status, 1) << x.output;   // the missing strip ends each run
    EXPECT_FALSE(r[0].seed.empty());
    EXPECT_NE(r[0].seed, r[1].seed);
    EXPECT_EQ(r[2].seed, "18446744073709551615");
    EXPECT_EQ(r[3].seed, "24301");
    EXPECT_EQ(r[4].seed, "9");
}

#endif  // ACT_APP_BINARY
