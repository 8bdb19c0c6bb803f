// The display list, timelines, events, input routing and the frame loop.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/harness.h"

using harness::Harness;

namespace {

// Drives the runtime from outside and checks what it reports. Most tests build a Harness, put
// clips on its stage from JSON or from code, then move time on with `tick` (frames) or `advance`
// (milliseconds), or send pointer input, and compare positions, names and counters. Listeners,
// frame hooks and timeouts write into locals captured by reference, so the expected values depend
// on the exact order of calls in a test. Tests of dispatch alone use a bare EventDispatcher, and
// `Fixture` supplies the four-frame clip that the timeline tests share.
rt::ListenerOptions capturing() {
    rt::ListenerOptions o;
    o.useCapture = true;
    return o;
}

// The key gives a listener an identity, since two lambdas can't be compared. It is a bare address:
// adding again under the same key doesn't make a second listener, and the same address removes it.
rt::ListenerOptions keyed(const void* key) {
    rt::ListenerOptions o;
    o.key = key;
    return o;
}

// A clip with a 4-frame timeline: a label on 3, a child "late" from frame 3,
// a child "box" on all frames, and a nested looping clip "spin".
const char* kTimeline = R"({
  "format": "clip", "version": 1, "root": "Main",
  "symbols": {
    "Square": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#ff0000"}]},
    "Spin": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Square"}]},
    "Main": {"type": "movieclip", "frames": 4, "labels": {"mid": 3, "end": 4},
      "children": [
        {"symbol": "Square", "name": "box", "x": 10, "y": 20, "keys": [{"frame": 4, "x": 40}]},
        {"symbol": "Spin", "name": "spin", "x": 200},
        {"symbol": "Square", "name": "late", "from": 3, "to": 4, "x": 300}
      ]}
  }
})";

// Each test gets its own Harness and a new `root` standing on frame 1 of 4, so playhead positions
// can be counted from there. A failed assertion in SetUp keeps the test body from running with a
// null `root`.
struct Fixture : ::testing::Test {
    Harness h;
    rt::MovieClipPtr root;
    void SetUp() override {
        root = h.instantiate(h.parse(kTimeline));
        ASSERT_TRUE(root);
        h.stage().addChild(root);
    }
};

}  // namespace

TEST_F(Fixture, PerFrameListenerSeesLastFrameBeforeTheLoop) {
    std::vector<int> seen;
    // The listener reads the playhead after it has moved: the clip starts on 1, so the first tick
    // reports 2. Frame 4 is reported before the wrap to 1.
    root->addEventListener(rt::ev::ENTER_FRAME, [&](rt::Event&) { seen.push_back(root->currentFrame()); });
    h.tick(6);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2, 3}));
}

TEST_F(Fixture, GotoBuildsTheFramesChildrenAtOnce) {
    EXPECT_FALSE(root->getChildByName("late"));
    // No tick follows, so the jump itself has to build the children of frame 3. The jump back to 1
    // must likewise take "late" away, as its span is 3 to 4.
    root->gotoAndStop("mid");
    EXPECT_EQ(root->currentFrame(), 3);
    auto late = root->getChildByName("late");
    ASSERT_TRUE(late);
    EXPECT_DOUBLE_EQ(late->x(), 300);
    root->gotoAndStop(1);
    EXPECT_FALSE(root->getChildByName("late"));
}

TEST_F(Fixture, ChildrenKeepIdentityAndTheirOwnPlayheads) {
    // Held across ticks so that the later comparison is one of pointers: the timeline must keep
    // the same object and not build a new "box" for each frame.
    auto box = root->getChildByName("box");
    auto spin = std::dynamic_pointer_cast<rt::MovieClip>(root->getChildByName("spin"));
    ASSERT_TRUE(spin);
    h.tick(2);
    EXPECT_EQ(root->getChildByName("box"), box);
    // Both clips started on 1 and moved two frames, but by separate playheads: "spin" wraps after
    // 3 while `root` goes on to 4.
    EXPECT_EQ(spin->currentFrame(), 3);
    EXPECT_EQ(root->currentFrame(), 3);
    // Keyframed x moves on the timeline until code takes the child over.
    h.tick();
    // The third tick reaches frame 4, whose key moves "box" from 10 to 40.
    EXPECT_DOUBLE_EQ(box->x(), 40);
    box->setX(5);
    // Four ticks go once round the loop, 1, 2, 3, 4, and meet the key on frame 4 again. The 5 set
    // by code has to survive it.
    h.tick(4);
    EXPECT_DOUBLE_EQ(box->x(), 5);
}

TEST_F(Fixture, LabelQueries) {
    root->stop();
    // Frame 1 lies before the first label, "mid" on 3, so there is no label to report yet.
    EXPECT_EQ(root->currentLabel(), "");
    EXPECT_EQ(root->currentFrameLabel(), "");
    root->gotoAndStop(4);
    EXPECT_EQ(root->currentLabel(), "end");
    EXPECT_EQ(root->currentFrameLabel(), "end");
    auto labels = root->currentLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, "mid");
    EXPECT_EQ(labels[0].frame, 3);
    // Frames count from 1, which leaves 0 free to mean that no such label exists.
    EXPECT_EQ(root->frameOfLabel("nope"), 0);
    root->gotoAndStop("nope");  // harmless
    EXPECT_EQ(root->currentFrame(), 4);
    root->gotoAndStop(99);
    EXPECT_EQ(root->currentFrame(), 4);
    // A number below the first frame leaves the playhead where it is; it isn't raised to 1.
    root->gotoAndStop(0);
    EXPECT_EQ(root->currentFrame(), 4);
}

TEST_F(Fixture, FrameHooksRunOnArrivalAndCanBeRemovedOrReplaced) {
    int a = 0, b = 0;
    root->addFrameScript(4, [&] { ++a; });
    h.tick(3);  // 2, 3, 4
    EXPECT_EQ(a, 1);
    h.tick(4);  // 1, 2, 3, 4
    EXPECT_EQ(a, 2);
    // A frame holds one hook: the second call replaces the first, so `a` stays at 2 while `b`
    // starts counting.
    root->addFrameScript(4, [&] { ++b; });
    h.tick(4);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    root->removeFrameScript(4);
    h.tick(4);
    EXPECT_EQ(b, 1);
}

TEST_F(Fixture, HookThatRemovesItselfRunsOnce) {
    int n = 0;
    // The hook drops its own registration while its body is still running.
    root->addFrameScript(2, [&] {
        ++n;
        root->removeFrameScript(2);
    });
    // Nine ticks from frame 1 arrive on frame 2 three times (ticks 1, 5 and 9), so a hook that
    // stayed registered would count 3.
    h.tick(9);
    EXPECT_EQ(n, 1);
}

TEST_F(Fixture, HookOnAGotoTargetRunsInTheSameTick) {
    int n = 0;
    // With the clip stopped, the tick can't carry the playhead onto frame 3; the hook's run can
    // come from the goto alone.
    root->stop();
    root->addFrameScript(3, [&] { ++n; });
    root->gotoAndStop(3);
    h.tick();
    EXPECT_EQ(n, 1);
    root->gotoAndStop(3);  // already there: nothing
    h.tick();
    EXPECT_EQ(n, 1);
}

TEST_F(Fixture, FrameRateZeroHaltsTimelinesButNotTimeouts) {
    h.stage().setFrameRate(0);
    int frames = 0, fired = 0;
    root->addEventListener(rt::ev::ENTER_FRAME, [&](rt::Event&) { ++frames; });
    h.rt().timers().setTimeout(100, [&] { ++fired; });
    // Half a second would be 12 frames at 24 a second. At rate 0 none pass, yet the 100 ms timeout
    // comes due.
    h.advance(500);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(fired, 1);
    h.stage().setFrameRate(24);
    // One frame lasts about 41.7 ms; the extra millisecond steps over its edge without reaching a
    // second frame. The playhead goes on from 1, with no catching up for the halted time.
    h.advance(1000.0 / 24 + 1);
    EXPECT_EQ(root->currentFrame(), 2);
}

TEST(Events, PhasesAndStopPropagation) {
    Harness h;
    auto outer = std::make_shared<rt::MovieClip>();
    auto inner = std::make_shared<rt::MovieClip>();
    h.stage().addChild(outer);
    outer->addChild(inner);
    std::vector<std::string> order;
    h.stage().addEventListener("x", [&](rt::Event& e) { order.push_back("stage-capture"); (void)e; }, capturing());
    outer->addEventListener("x", [&](rt::Event&) { order.push_back("outer-capture"); }, capturing());
    inner->addEventListener("x", [&](rt::Event& e) {
        order.push_back("target");
        EXPECT_EQ(e.phase, rt::EventPhase::AtTarget);
    });
    // On the way up, the current object is the one whose listener is running, while the target
    // stays `inner`.
    outer->addEventListener("x", [&](rt::Event& e) {
        order.push_back("outer-bubble");
        EXPECT_EQ(e.currentObject(), outer.get());
        EXPECT_EQ(e.targetObject(), inner.get());
    });
    h.stage().addEventListener("x", [&](rt::Event&) { order.push_back("stage-bubble"); });
    // The second argument makes the event bubble; the two listeners without capture on `outer` and
    // the stage depend on it.
    rt::Event e("x", true);
    inner->dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"stage-capture", "outer-capture", "target", "outer-bubble", "stage-bubble"}));

    order.clear();
    // Stopping propagation keeps the event from the next object up, not from the other listeners
    // on this one: "outer2" still runs and "stage" does not.
    outer->addEventListener("y", [&](rt::Event& ev) { order.push_back("outer"); ev.stopPropagation(); });
    outer->addEventListener("y", [&](rt::Event&) { order.push_back("outer2"); });
    h.stage().addEventListener("y", [&](rt::Event&) { order.push_back("stage"); });
    rt::Event y("y", true);
    inner->dispatchEvent(y);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "outer2"}));
}

TEST(Events, RemovalDuringDispatchAndAddingTwice) {
    rt::EventDispatcher d;
    int a = 0, b = 0;
    rt::ListenerId idB = 0;
    // `idB` is captured by reference because it gets its value after this listener is added. This
    // one has to be added first, so that it runs before the listener it removes.
    d.addEventListener("e", [&](rt::Event&) {
        ++a;
        d.removeEventListener(idB);
    });
    idB = d.addEventListener("e", [&](rt::Event&) { ++b; });
    d.dispatchEvent("e");
    // The second listener was registered when the dispatch began, but removal takes effect at
    // once, so it isn't called.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    static int key;
    int c = 0;
    d.addEventListener("k", [&](rt::Event&) { ++c; }, keyed(&key));
    d.addEventListener("k", [&](rt::Event&) { ++c; }, keyed(&key));
    d.dispatchEvent("k");
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(d.removeEventListener("k", &key));
    d.dispatchEvent("k");
    EXPECT_EQ(c, 1);
}

TEST(Events, WeakListenerEndsWithItsOwner) {
    rt::EventDispatcher d;
    int n = 0;
    auto owner = std::make_shared<int>(1);
    d.addWeakListener("e", owner, [&](rt::Event&) { ++n; });
    d.dispatchEvent("e");
    // Drops the last strong reference; the dispatcher must not have kept the owner alive. The
    // second dispatch then finds no one to call, and the entry itself is gone too.
    owner.reset();
    d.dispatchEvent("e");
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(d.hasEventListener("e"));
}

namespace {
// The square is drawn from its own origin, so `x` and `y` give its top-left corner and also the
// point it turns and scales about. It goes on top of what the stage already holds, so the order of
// calls sets the stacking.
std::shared_ptr<rt::MovieClip> square(Harness& h, double x, double y, double size, const std::string& name) {
    auto c = std::make_shared<rt::MovieClip>();
    c->setName(name);
    auto& g = c->graphics();
    g.beginFill(0x00ff00);
    g.drawRect(0, 0, size, size);
    g.endFill();
    c->setPosition(x, y);
    h.stage().addChild(c);
    return c;
}
}  // namespace

TEST(Input, TopmostTouchableObjectTakesTheTouch) {
    Harness h;
    auto below = square(h, 0, 0, 100, "below");
    auto above = square(h, 50, 50, 100, "above");
    struct Case {
        const char* what;
        std::function<void()> change;
        double x, y;
        const char* expect;
    };
    // The cases build on each other: each `change` undoes the previous one before making its own,
    // so they can't be reordered or run singly. The point (75, 75) lies in both squares, which
    // cover 0 to 100 and 50 to 150.
    std::vector<Case> cases = {
        {"overlap goes to the top", [] {}, 75, 75, "above"},
        {"outside both", [] {}, 300, 300, ""},
        {"hidden is skipped", [&] { above->setVisible(false); }, 75, 75, "below"},
        {"zero scale is skipped", [&] { above->setVisible(true); above->setScaleX(0); }, 75, 75, "below"},
        {"mouseEnabled off lets it through", [&] { above->setScaleX(1); above->setMouseEnabled(false); }, 75, 75, "below"},
        {"transparent still takes touches", [&] { above->setMouseEnabled(true); above->setAlpha(0); }, 75, 75, "above"},
    };
    for (auto& c : cases) {
        c.change();
        auto* t = h.rt().hitTarget(c.x, c.y);
        // A null target stands for nothing hit and is compared as an empty name.
        EXPECT_EQ(t ? t->name() : std::string(), c.expect) << c.what;
    }
}

TEST(Input, RotatedAndMirroredShapesHitOnTheirGeometry) {
    Harness h;
    auto s = square(h, 200, 200, 100, "s");
    s->setRotation(45);  // a diamond: its box corner is empty
    EXPECT_TRUE(h.rt().hitTarget(200, 260));     // inside the rotated square
    // Turned about (200, 200), the square's box runs from about x 129 to 271 and y 200 to 341. At
    // x = 260 its upper edge is at y = 260, so y = 205 is in the box's empty corner.
    EXPECT_FALSE(h.rt().hitTarget(260, 205));    // inside the box, outside the square
    // The last argument chooses the test: false compares with the bounding box, true with the
    // drawn shape.
    EXPECT_TRUE(s->hitTestPoint(260, 205, false));
    EXPECT_FALSE(s->hitTestPoint(260, 205, true));
    s->setRotation(0);
    s->setScaleX(-1);  // mirrored to the left of x = 200
    EXPECT_TRUE(h.rt().hitTarget(150, 250));
    EXPECT_FALSE(h.rt().hitTarget(250, 250));
    // Angles read back in the half-turn range either side of zero, so 270 comes out as -90.
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
}

TEST(Input, MouseChildrenOffGivesTheTouchToTheContainer) {
    Harness h;
    auto parent = std::make_shared<rt::MovieClip>();
    parent->setName("parent");
    h.stage().addChild(parent);
    auto child = square(h, 0, 0, 50, "child");
    // `square` put the child on the stage; adding it here moves it under `parent`.
    parent->addChild(child);
    EXPECT_EQ(h.rt().hitTarget(10, 10)->name(), "child");
    parent->setMouseChildren(false);
    EXPECT_EQ(h.rt().hitTarget(10, 10)->name(), "parent");
    parent->setMouseEnabled(false);  // touch-transparent, itself and its children
    EXPECT_EQ(h.rt().hitTarget(10, 10), nullptr);  // nothing but the stage
}

// Board art laid over a piece: a shape gives its touch to its clip, unless
// the content marks it as taking no touches; then the piece below gets it.
TEST(Input, ShapeMarkedAsTakingNoTouchesLetsThemThrough) {
    for (const char* flag : {"true", "false"}) {
        Harness h;
        auto root = h.instantiate(h.parse(std::string(R"({"format": "clip", "version": 1, "root": "Board",
          "symbols": {
            "Square": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#00ff00"}]},
            "Piece": {"type": "movieclip", "children": [{"symbol": "Square"}]},
            "Board": {"type": "movieclip", "children": [
              {"symbol": "Piece", "name": "piece"},
              {"symbol": "Square", "x": 50, "mouseEnabled": )") + flag + "}]}}}"));
        ASSERT_TRUE(root);
        root->setName("board");
        h.stage().addChild(root);
        // The point lies in both squares: the piece covers x 0 to 100 and the art, placed at 50,
        // covers 50 to 150.
        auto* t = h.rt().hitTarget(75, 50);
        ASSERT_TRUE(t) << flag;
        // A touched shape isn't reported itself; its clip, the board, is. With the flag false the
        // art is passed over and the piece beneath answers.
        EXPECT_EQ(t->name(), std::string(flag) == "true" ? "board" : "piece") << flag;
    }
}

TEST(Input, ClickNeedsPressAndReleaseOnTheSameObject) {
    Harness h;
    auto a = square(h, 0, 0, 50, "a");
    auto b = square(h, 100, 0, 50, "b");
    int clicks = 0, ups = 0, rollOuts = 0;
    a->addEventListener(rt::ev::CLICK, [&](rt::Event&) { ++clicks; });
    a->addEventListener(rt::ev::ROLL_OUT, [&](rt::Event&) { ++rollOuts; });
    h.stage().addEventListener(rt::ev::MOUSE_UP, [&](rt::Event&) { ++ups; });
    h.tap(25, 25);
    EXPECT_EQ(clicks, 1);
    h.press(25, 25);
    // Leaving `a` with the button down gives the one roll-out, and the release over `b` makes no
    // click for either press or release object.
    h.move(125, 25);
    h.release(125, 25);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);  // releases reach the stage wherever they happen
    EXPECT_EQ(rollOuts, 1);
    // A scroller that moved the content cancels the click.
    a->addEventListener(rt::ev::MOUSE_DOWN, [&](rt::Event&) { h.rt().cancelClick(); });
    // The cancel runs during the press, so the release on the same object adds no click.
    h.tap(25, 25);
    EXPECT_EQ(clicks, 1);
}

TEST(Input, DragKeepsTheOffsetAndItsBounds) {
    Harness h;
    auto p = square(h, 100, 100, 50, "p");
    p->addEventListener(rt::ev::MOUSE_DOWN, [&](rt::Event&) { p->startDrag(); });
    h.press(110, 120);
    // The press was 10 right of and 20 below the clip's origin, and the drag keeps that offset:
    // (210, 170) less (10, 20) gives (200, 150).
    h.move(210, 170);
    EXPECT_DOUBLE_EQ(p->x(), 200);
    EXPECT_DOUBLE_EQ(p->y(), 150);
    p->stopDrag();
    h.release(210, 170);
    // The drag has ended, so this move must leave the clip where it was.
    h.move(400, 400);
    EXPECT_DOUBLE_EQ(p->x(), 200);

    // A rail: zero height keeps y fixed.
    p->setPosition(0, 300);
    h.rt().handlePointer(rt::Runtime::InputKind::Move, 10, 310, 0);
    p->startDrag(false, rt::Rect{0, 300, 500, 0});
    // The rectangle limits the clip's position, not the pointer: x is held at 0 + 500, and y at
    // 300 because both vertical limits are the same.
    h.move(900, 100);
    EXPECT_DOUBLE_EQ(p->x(), 500);
    EXPECT_DOUBLE_EQ(p->y(), 300);
}

TEST(Input, TouchPointsReportEachFinger) {
    Harness h;
    h.rt().device().multitouchInputMode = "touchPoint";
    auto a = square(h, 0, 0, 50, "a");
    auto b = square(h, 100, 0, 50, "b");
    std::vector<std::pair<std::string, int>> taps;
    for (auto& o : {a, b})
        o->addEventListener(rt::ev::TOUCH_TAP, [&taps, name = o->name()](rt::Event& e) {
            // The cast relies on tap events being dispatched as TouchEvent objects.
            taps.push_back({name, static_cast<rt::TouchEvent&>(e).touchPointID});
        });
    // Both fingers are down at once, so each release has to be matched to its own press by its id.
    h.rt().pointerDown(10, 10, 1);
    h.rt().pointerDown(110, 10, 2);
    h.rt().pointerUp(10, 10, 1);
    h.rt().pointerUp(110, 10, 2);
    h.tick();
    EXPECT_EQ(taps, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
}

TEST(Display, BoundsConversionAndSizes) {
    Harness h;
    auto outer = std::make_shared<rt::MovieClip>();
    h.stage().addChild(outer);
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto s = square(h, 10, 10, 20, "s");
    outer->addChild(s);
    // A null target space means stage coordinates: x is 100 + 2 * 10 = 120, and the width 20
    // doubles to 40.
    auto b = s->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, 120);
    EXPECT_DOUBLE_EQ(b.width, 40);
    EXPECT_DOUBLE_EQ(s->width(), 20);  // in its parent's space
    auto g = s->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(g.x, 120);
    EXPECT_DOUBLE_EQ(g.y, 70);
    s->setVisible(false);  // conversion is valid for hidden objects
    // The reverse of the way out: (140 - 100) / 2 - 10 = 10.
    EXPECT_DOUBLE_EQ(s->globalToLocal({140, 90}).x, 10);
    // Setting a height changes the scale: 60 over the drawn 20 gives 3.
    s->setHeight(60);
    EXPECT_DOUBLE_EQ(s->scaleY(), 3);
    s->setRotation(90);
    // After a quarter turn the height of 60 lies along x. The tolerance covers rounding in the
    // rotation's sine and cosine.
    EXPECT_NEAR(s->width(), 60, 1e-9);
}

TEST(Display, ColourTransformsAndChildOrder) {
    rt::ColorTransform c;
    // Setting a colour zeroes the colour multipliers, so the source's own colours drop out. Alpha
    // is separate and can be set afterwards without changing what `color()` returns.
    c.setColor(0x336699);
    c.alphaMultiplier = 0.5;
    EXPECT_EQ(c.color(), 0x336699u);
    EXPECT_EQ(c.redMultiplier, 0);
    EXPECT_EQ(c.alphaMultiplier, 0.5);

    Harness h;
    auto a = square(h, 0, 0, 10, "a");
    auto b = square(h, 0, 0, 10, "b");
    auto c2 = square(h, 0, 0, 10, "c");
    h.stage().setChildIndex(a.get(), h.stage().numChildren() - 1);
    EXPECT_EQ(h.stage().getChildIndex(a.get()), 2);
    // Adding a child that is already there moves it; it doesn't appear twice.
    h.stage().addChildAt(a, 0);
    EXPECT_EQ(h.stage().getChildAt(0), a);
    auto other = std::make_shared<rt::MovieClip>();
    // `other` is on no stage, so the move takes `b` out of the stage's list and leaves it without
    // a stage as well.
    other->addChild(b);  // reparent
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(h.stage().getChildIndex(b.get()), -1);
    EXPECT_FALSE(b->stage());
}

TEST(Display, ObjectsOutliveTheirParentSafely) {
    rt::DisplayPtr kept;
    {
        Harness h;
        auto parent = std::make_shared<rt::MovieClip>();
        kept = square(h, 0, 0, 10, "kept");
        parent->addChild(kept);
        h.stage().addChild(parent);
    }
    // `kept` now outlives its parent and the stage. The parent must clear the child's link as it
    // goes, or this would read a dangling pointer.
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_FALSE(kept->stage());
    kept->setX(5);  // still a valid object
    EXPECT_DOUBLE_EQ(kept->x(), 5);
}

TEST(Loader, CompletesAtALaterTickAndUnloadStopsEverything) {
    harness::TempDir tmp("loader_test");
    const std::string& dir = tmp.path;
    {
        FILE* f = std::fopen((dir + "/anim.clip").c_str(), "w");
        std::fputs(kTimeline, f);
        std::fclose(f);
    }
    harness::Options o;
    o.installDir = dir;
    Harness h(o);
    auto loader = std::make_shared<rt::Loader>();
    int complete = 0, errors = 0;
    loader->addEventListener(rt::ev::COMPLETE, [&](rt::Event&) { ++complete; });
    // The name is given without folder or extension; it finds anim.clip in the install directory
    // set above.
    loader->load(h.rt(), "anim");
    EXPECT_EQ(complete, 0);  // never inside the call
    h.tick();
    ASSERT_EQ(complete, 1);
    ASSERT_TRUE(loader->content());
    h.stage().addChild(loader);
    // A reference of the test's own, so the content can still be examined after the loader lets go
    // of it.
    auto root = loader->content();
    int hooks = 0;
    root->addFrameScript(3, [&] { ++hooks; });
    loader->unload();
    // Eight ticks are two full loops of the four frames, so a clip still playing would have run
    // the hook on 3.
    h.tick(8);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(hooks, 0);
    EXPECT_FALSE(loader->content());

    auto bad = std::make_shared<rt::Loader>();
    bad->addEventListener(rt::ev::IO_ERROR, [&](rt::Event&) { ++errors; });
    bad->load(h.rt(), "missing");
    h.tick();
    EXPECT_EQ(errors, 1);
    EXPECT_NE(bad->error().find("missing"), std::string::npos);

    // A load dropped before it finishes never completes.
    auto dropped = std::make_shared<rt::Loader>();
    int late = 0;
    dropped->addEventListener(rt::ev::COMPLETE, [&](rt::Event&) { ++late; });
    dropped->load(h.rt(), "anim");
    // "anim" loaded earlier in this test, so the missing COMPLETE can be put down to the close.
    dropped->close();
    h.tick(2);
    EXPECT_EQ(late, 0);
}

TEST(Clock, ChainedTimeoutsKeepTheirScheduleBetweenFrames) {
    Harness h;  // 24 frames a second: no delay below lands on a frame edge
    std::vector<double> at;
    auto& rt = h.rt();
    rt.timers().setTimeout(800, [&] {
        at.push_back(rt.now());
        rt.timers().setTimeout(2000, [&] {
            at.push_back(rt.now());
            rt.timers().setTimeout(1800, [&] { at.push_back(rt.now()); });
        });
    });
    // One call covers the whole chain. Each delay counts from the moment its callback was due, 800
    // + 2000 + 1800 = 4600, and `now()` inside a callback gives that moment, not the frame's.
    h.advance(5000);
    EXPECT_EQ(at, (std::vector<double>{800, 2800, 4600}));

    // A callback that keeps re-arming itself with no delay cannot stall the clock.
    int spins = 0;
    // Held in a named std::function because a lambda can't refer to itself; each run passes
    // `again` back to the timers.
    std::function<void()> again = [&] {
        ++spins;
        rt.timers().setTimeout(0, again);
    };
    rt.timers().setTimeout(0, again);
    h.advance(1000);
    // A second holds 24 frames, so the callback has to run more than once a frame on average,
    // while the clock still reaches 5000 + 1000.
    EXPECT_GT(spins, 24);
    EXPECT_DOUBLE_EQ(rt.now(), 6000);
}
