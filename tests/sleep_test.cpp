// The frame loop of the window program: ticks in which nothing would happen
// are passed over (the loop sleeps), timers keep their own time, ticks that
// run stay on the frame grid, and input is handled when it arrives. Also the
// window's letterbox geometry and the app's answer to a missing display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "tests/harness.h"

using harness::Harness;

namespace {

// A two-frame clip that loops, and a one-frame clip.
const char* kClips = R"({
  "format": "clip", "version": 1, "root": "Loop",
  "symbols": {
    "Square": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#ff0000"}]},
    "Loop": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Square"}]},
    "Still": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Square"}]}
  }
})";

// Milliseconds per tick at 24 frames a second, about 41.67. The grid checks hold only while the
// stage runs at that rate.
constexpr double kFrame = 1000.0 / 24;

rt::TweenProps xTo(double x) {
    rt::TweenProps p;
    p.x = x;
    return p;
}

// GoogleTest builds a new fixture for each test, so tests can compare the clock with absolute
// times such as 800 or 5000. `clips` is parsed through `h`, so `h` has to be declared first.
struct Sleeping : ::testing::Test {
    Harness h;
    std::shared_ptr<const rt::ClipFile> clips = h.parse(kClips);
    void SetUp() override { h.rt().setSkipIdleTicks(true); }
};

}  // namespace

TEST_F(Sleeping, IdleStageRunsNoTickAndNeedsNoWake) {
    auto still = h.instantiate(clips, "Still");
    h.stage().addChild(still);
    // Counted after the clip is on the stage, so the comparison covers only the time passed in
    // `advance`.
    const auto ticks = h.rt().tickCount();
    h.advance(5000);
    EXPECT_EQ(h.rt().tickCount(), ticks);
    // The clock covers the whole span even though no tick ran in it. An infinite `nextWake` then
    // means that nothing at all is due.
    EXPECT_DOUBLE_EQ(h.rt().now(), 5000);
    EXPECT_TRUE(std::isinf(h.rt().nextWake()));
}

TEST_F(Sleeping, TimeoutsRunAtTheirOwnTimeAndWakeTheLoop) {
    std::vector<double> at;
    h.rt().timers().setTimeout(800, [&] {
        at.push_back(h.rt().now());
        // Set from inside the first callback, so it counts from 800 and is due at 800 + 2000 =
        // 2800. Counted from the end of `advance(1000)` it would come at 3000.
        h.rt().timers().setTimeout(2000, [&] { at.push_back(h.rt().now()); });
    });
    EXPECT_DOUBLE_EQ(h.rt().nextWake(), 800);
    const auto ticks = h.rt().tickCount();
    h.advance(1000);
    EXPECT_DOUBLE_EQ(h.rt().nextWake(), 2800);
    h.advance(3000);
    EXPECT_EQ(at, (std::vector<double>{800, 2800}));
    // Both callbacks ran without a single tick: timers wake the loop but don't need a frame.
    EXPECT_EQ(h.rt().tickCount(), ticks);
}

TEST_F(Sleeping, TicksThatRunStayOnTheFrameGrid) {
    h.advance(1000);   // asleep for a while
    auto loop = h.instantiate(clips, "Loop");
    std::vector<double> at;
    loop->addEventListener(rt::ev::ENTER_FRAME, [&](rt::Event&) { at.push_back(h.rt().now()); });
    h.stage().addChild(loop);
    EXPECT_TRUE(h.rt().needsTick(h.rt().nextTickAt()));
    EXPECT_LE(h.rt().nextWake(), 1000 + kFrame);
    h.advance(200);
    // Between 1000 and 1200 the grid has the points 25 to 28 (1041.67, 1083.33, 1125 and 1166.67),
    // hence at least four ticks.
    ASSERT_GE(at.size(), 4u);
    for (size_t i = 0; i < at.size(); ++i) {
        // A tick on the grid is a whole number of frames from time zero: 1041.67 / 41.67 gives 25.
        // The gap check below also catches a skipped grid point, which would still be a whole
        // number.
        double k = at[i] / kFrame;
        EXPECT_NEAR(k, std::round(k), 1e-6) << "tick " << i << " at " << at[i];
        if (i > 0) {
            EXPECT_NEAR(at[i] - at[i - 1], kFrame, 1e-6);
        }
    }
    // Once nothing moves the loop sleeps again.
    loop->stop();
    // The ENTER_FRAME listener is still attached to the clip, so this also shows that a listener
    // off the stage keeps no tick coming.
    h.stage().removeChild(loop.get());
    EXPECT_TRUE(std::isinf(h.rt().nextWake()));
}

TEST_F(Sleeping, WhatNeedsATick) {
    // `make` changes a stage that has just been reset, and `needs` is the answer expected from
    // `needsTick` right afterwards.
    struct Case {
        const char* what;
        std::function<void()> make;
        bool needs;
    };
    // Outlives the single case, so that the reset in the loop can stop the clip the previous case
    // made.
    rt::MovieClipPtr clip;
    rt::ChannelPtr channel;
    const Case cases[] = {
        {"a stopped stage", [] {}, false},
        {"a one-frame clip playing", [&] { h.stage().addChild(clip = h.instantiate(clips, "Still")); }, false},
        {"a looping clip", [&] { h.stage().addChild(clip = h.instantiate(clips, "Loop")); }, true},
        {"a looping clip at frame rate 0",
         [&] {
             h.stage().addChild(clip = h.instantiate(clips, "Loop"));
             h.stage().setFrameRate(0);
         },
         false},
        {"a stopped clip with a goto", [&] {
             h.stage().addChild(clip = h.instantiate(clips, "Loop"));
             clip->addFrameScript(2, [] {});
             // Being stopped is not enough to sleep: the goto to a frame with a script still calls
             // for a tick.
             clip->gotoAndStop(2);
         }, true},
        {"a per-frame listener", [&] { h.stage().addEventListener(rt::ev::ENTER_FRAME, [](rt::Event&) {}); }, true},
        {"a time tween", [&] {
             h.stage().addChild(clip = h.instantiate(clips, "Still"));
             h.rt().tweens().to(clip, 500, xTo(100));
         }, true},
        {"a frame tween at frame rate 0", [&] {
             h.stage().addChild(clip = h.instantiate(clips, "Still"));
             h.stage().setFrameRate(0);
             // This tween is counted in frames, and at rate 0 no frame passes, so a tick could not
             // move it. The tween above is counted in milliseconds.
             h.rt().tweens().toFrames(clip, 10, xTo(100));
         }, false},
        {"input", [&] { h.rt().pointerDown(10, 10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one harness, so whatever a case can leave behind is undone here:
        // children, listeners, a frame rate of 0, tweens and queued input. A new kind of case may
        // need its own reset.
        h.stage().removeChildren();
        h.stage().removeAllListeners();
        h.stage().setFrameRate(24);
        h.rt().tweens().killAll();
        h.rt().handleQueuedInput();
        // Still null until the first case that makes a clip has run.
        if (clip) clip->stop();
        c.make();
        EXPECT_EQ(h.rt().needsTick(h.rt().nextTickAt()), c.needs);
    }
}

TEST_F(Sleeping, ASoundWakesTheLoopAtItsEnd) {
    auto pcm = std::make_shared<rt::PcmData>();
    pcm->samples.assign(44100 / 2, 0);   // half a second
    rt::Sound s(h.rt().sound(), "half.mp3", pcm);
    int completed = 0;
    auto ch = s.play();
    ASSERT_TRUE(ch);
    ch->addEventListener(rt::ev::SOUND_COMPLETE, [&](rt::Event&) { ++completed; });
    // Nothing else is due, so the wake time can only come from the sound's end.
    EXPECT_NEAR(h.rt().nextWake(), 500, 1e-6);
    h.advance(400);
    EXPECT_EQ(completed, 0);
    h.advance(200);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(std::isinf(h.rt().nextWake()));
}

TEST_F(Sleeping, InputIsHandledAtOnceWithTheHooksItCauses) {
    auto loop = h.instantiate(clips, "Loop");
    loop->stop();
    h.stage().addChild(loop);
    h.advance(500);
    bool hooked = false;
    loop->addFrameScript(2, [&] { hooked = true; });
    std::vector<double> pressedAt;
    h.stage().addEventListener(rt::ev::MOUSE_DOWN, [&](rt::Event&) {
        pressedAt.push_back(h.rt().now());
        // Moves the clip from within the input handler, so the script of frame 2 has to run in the
        // same `handleQueuedInput` call; no tick follows that could run it.
        loop->gotoAndStop(2);
    });
    const auto ticks = h.rt().tickCount();
    h.rt().pointerDown(50, 50);
    h.rt().handleQueuedInput();
    EXPECT_EQ(pressedAt, (std::vector<double>{500}));
    EXPECT_TRUE(hooked);
    EXPECT_EQ(h.rt().tickCount(), ticks);
    EXPECT_FALSE(h.rt().inputQueued());
}

TEST(WindowFit, StageKeepsItsAspectCentred) {
    struct Case {
        int ww, wh;
        rt::StageFit want;
    };
    const Case cases[] = {
        {1280, 800, {0, 0, 1280, 800, 1}},
        {1600, 800, {160, 0, 1280, 800, 1}},      // wider: bars left and right
        {1280, 1000, {0, 100, 1280, 800, 1}},     // taller: bars above and below
        {2560, 1600, {0, 0, 2560, 1600, 2}},      // same shape, larger
        {640, 640, {0, 120, 640, 400, 0.5}},      // smaller and squarer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
        // The smaller of the two ratios gives the scale and the rest is split into equal bars. For
        // 640x640 that is min(0.5, 0.8) = 0.5, a stage of 640x400, and (640 - 400) / 2 = 120 above
        // and below.
        rt::StageFit f = rt::fitStage(1280, 800, c.ww, c.wh);
        EXPECT_EQ(f.x, c.want.x);
        EXPECT_EQ(f.y, c.want.y);
        EXPECT_EQ(f.width, c.want.width);
        EXPECT_EQ(f.height, c.want.height);
        EXPECT_DOUBLE_EQ(f.scale, c.want.scale);
        // The window's middle is the stage's middle.
        EXPECT_NEAR(f.toStageX(c.ww / 2.0), 640, 1);
        EXPECT_NEAR(f.toStageY(c.wh / 2.0), 400, 1);
    }
}

// Where the window's surface has the stage's size and pixel layout the
// renderer draws straight into it; a screenshot (read from there) shows the
// stage as a renderer of its own draws it, and once the loop ends the
// renderer no longer points into the window.
TEST(WindowSurface, RendererDrawsIntoItAndLetsGoWhenTheLoopEnds) {
    // SDL chooses its video driver when video starts, so this has to be set before the window
    // opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Harness h(harness::Options::sized(320, 200));
    h.stage().color = 0x204080;
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(0xffcc00);
    s->graphics().drawCircle(0, 0, 60);
    s->graphics().endFill();
    s->setPosition(120.5, 90);
    h.stage().addChild(s);
    const std::string shot = harness::tempPath("window_surface.png");
    const std::string want = harness::tempPath("window_surface_want.png");
    rt::Renderer renderer(320, 200, 2);
    {
        rt::Window w;
        rt::WindowOptions o;
        o.width = 320;
        o.height = 200;
        o.screenshot = shot;
        o.frames = 2;
        if (!w.open(o)) GTEST_SKIP() << "no offscreen video driver";
        EXPECT_EQ(w.run(h.rt(), renderer), 0);
        // Checked while the window still exists, so it is the end of `run`, not the window's
        // destructor, that must have released the surface.
        EXPECT_FALSE(renderer.drawsIntoTarget());
    }
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(rt::renderToPng(h.stage(), want));
    std::ifstream a(shot, std::ios::binary), b(want, std::ios::binary);
    std::string pa((std::istreambuf_iterator<char>(a)), {}), pb((std::istreambuf_iterator<char>(b)), {});
    // Two unreadable files would both give empty strings and compare equal.
    ASSERT_FALSE(pa.empty());
    EXPECT_TRUE(pa == pb) << shot << " differs from " << want;
    // The window is gone; the renderer draws into a buffer of its own.
    s->setX(100);
    EXPECT_FALSE(renderer.render(h.stage()).empty());
    // The circle's centre after the move to x = 100; the mask drops the alpha byte.
    EXPECT_EQ(renderer.pixel(100, 90) & 0xFFFFFF, 0xffcc00u);
}

#ifdef ACT_APP_BINARY
TEST(App, WithoutADisplaySaysSoAndEndsAtOnce) {
    // The program looks for its content package (beside it) before the display.
    std::string app = ACT_APP_BINARY;
    if (!std::filesystem::exists(std::filesystem::path(app).parent_path() / "content" / "main.clip"))
        GTEST_SKIP() << "no content package beside " << app;
    const char* displays[] = {"", ":4711"};
    for (const char* d : displays) {
        SCOPED_TRACE(std::string("DISPLAY=") + d);
        // Other ways to a display are removed from the environment too, or the program could start
        // normally. The order of the redirections matters: stderr goes to the pipe first, then
        // stdout alone is discarded.
        std::string cmd = std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
                          (*d ? std::string("DISPLAY=") + d : std::string("-u DISPLAY")) +
                          " timeout 20 " ACT_APP_BINARY " 2>&1 >/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p);
        std::string out;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        // `timeout` itself exits with 124 when it has to stop the command, which the non-zero
        // check above would accept.
        EXPECT_NE(WEXITSTATUS(status), 124) << "still running after 20 s";
        EXPECT_NE(out.find("no display"), std::string::npos) << out;
    }
}
#endif
