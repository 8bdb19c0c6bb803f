// What the drawing games need of the runtime and the kit: lines drawn by the
// app that take no touches, opacity kept below 0, flat colour fills through
// colour transforms, frame-counted fades, the pointer in a clip's own
// coordinates, the line drawer, the sound that replays while the finger
// moves and the finger's listeners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/colour.h"
#include "kit/fade.h"
#include "kit/free_drag.h"
#include "kit/line.h"
#include "kit/replay_sound.h"
#include "kit/scope.h"
#include "platform/render/renderer.h"
#include "tests/game_fixture.h"
#include "tests/harness.h"

using harness::Harness;

namespace {

// A board at (100, 50) scaled by 2 holding `path`, an authored 100 x 100
// square at its origin.
const std::string kBoard = boardfix::document("Board", R"(
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#ffffff"}]},
    "Path": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Board": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Path", "name": "path"}]})");

struct Board {
    Harness h{{.width = 600, .height = 400, .frameRate = 25, .installDir = "", .storageDir = ""}};
    rt::MovieClipPtr board, path;
    Board() {
        board = h.instantiate(h.parse(kBoard));
        board->setName("board");
        board->setPosition(100, 50);
        board->setScale(2);
        h.stage().addChild(board);
        path = board->childAs<rt::MovieClip>("path");
    }
    std::string hitName(double x, double y) {
        rt::DisplayObject* t = h.rt().hitTarget(x, y);
        return t ? t->name() : "";
    }
};

// ---------------------------------------------------------------- runtime

TEST(DrawRuntime, LinesDrawnByTheAppTakeNoTouches) {
    Board b;
    kit::LineDrawer line(*b.board, {15, 0x00FF00, 1});
    line.moveTo({10, 10});
    line.lineTo({200, 10});   // over `path`, then beyond it
    ASSERT_EQ(b.board->getChildAt(b.board->numChildren() - 1), line.shape());
    // On the line over the track: the track takes the touch.
    EXPECT_EQ(b.hitName(100 + 2 * 50, 50 + 2 * 10), "path");
    // On the line beyond the track: nothing of the board does.
    EXPECT_EQ(b.hitName(100 + 2 * 150, 50 + 2 * 10), "");
    // A sprite's own drawing is its hit area (the host's input shields).
    auto shield = std::make_shared<rt::MovieClip>();
    shield->setName("shield");
    shield->graphics().beginFill(0, 0);
    shield->graphics().drawRect(0, 0, 600, 400);
    shield->graphics().endFill();
    b.h.stage().addChild(shield);
    EXPECT_EQ(b.hitName(5, 5), "shield");
}

TEST(DrawRuntime, OpacityIsKeptBelowZeroAndStillTakesTouchesButDrawsNothing) {
    Board b;
    b.path->setAlpha(0.01);
    b.path->setAlpha(b.path->alpha() - 0.03);
    EXPECT_NEAR(b.path->alpha(), -0.02, 1e-12);
    EXPECT_EQ(b.hitName(150, 100), "path");
    rt::Renderer r(600, 400);
    b.h.stage().color = 0x123456;
    r.render(b.h.stage());
    EXPECT_EQ(r.pixel(150, 100) & 0xFFFFFF, 0x123456u);
}

TEST(DrawRuntime, FlatColourFillKeepsTheShapeAndIsACopy) {
    Board b;
    rt::ColorTransform picked = kit::flatColour(0x0079FF);
    kit::fillFlat(*b.path, picked);
    picked = kit::flatColour(0xFF0000);   // a later pick changes nothing filled
    EXPECT_EQ(b.path->colorTransform(), kit::flatColour(0x0079FF));
    EXPECT_EQ(b.path->colorTransform().color(), 0x0079FFu);
    EXPECT_EQ(b.path->colorTransform().alphaMultiplier, 1);

    rt::Renderer r(600, 400);
    b.h.stage().color = 0x123456;
    r.render(b.h.stage());
    EXPECT_EQ(r.pixel(150, 100), 0xFF0079FFu);               // inside: the flat colour, opaque
    EXPECT_EQ(r.pixel(350, 100) & 0xFFFFFF, 0x123456u);      // outside: untouched
    kit::resetColour(*b.path);
    EXPECT_TRUE(b.path->colorTransform().isIdentity());
    r.render(b.h.stage());
    EXPECT_EQ(r.pixel(150, 100), 0xFFFFFFFFu);
}

TEST(DrawRuntime, ThePointerInAClipsOwnCoordinates) {
    Board b;
    b.h.move(300, 250);
    EXPECT_DOUBLE_EQ(b.board->mouseX(), 100);
    EXPECT_DOUBLE_EQ(b.board->mouseY(), 100);
    EXPECT_DOUBLE_EQ(b.h.stage().mouseX(), 300);
}

// ---------------------------------------------------------------- kit

TEST(DrawKit, SwatchColourFromItsName) {
    struct Case {
        const char* name;
        uint32_t colour;
    } cases[] = {
        {"x0079FF", 0x0079FF}, {"x674f9f", 0x674F9F}, {"xFFDE00", 0xFFDE00},
        // Names that do not read as a number are black.
        {"xwrong1", 0}, {"x", 0}, {"instance12", 0}, {"x0079FF_target", 0}, {"", 0},
        // Only the low 24 bits make the colour.
        {"x120079FF", 0x0079FF},
    };
    for (auto& c : cases) EXPECT_EQ(kit::swatchColour(c.name), c.colour) << c.name;
    EXPECT_TRUE(kit::isWhite(kit::flatColour(0xFFFFFF)));
    EXPECT_FALSE(kit::isWhite(kit::flatColour(0xFFFFFE)));
    EXPECT_FALSE(kit::isWhite(rt::ColorTransform{}));   // the art as authored
}

TEST(DrawKit, FadeOverFramesFollowsTheFrameRate) {
    for (double fps : {25.0, 50.0}) {
        Board b;
        b.h.stage().setFrameRate(fps);
        b.h.tick();   // the tick already due at the old rate
        kit::GameScope scope(b.h.stage());
        double endedAt = -1;
        b.path->setVisible(false);
        const double t0 = b.h.rt().now();
        kit::fadeInOverFrames(scope, b.path, 5, [&] { endedAt = b.h.rt().now(); });
        EXPECT_TRUE(b.path->visible());
        EXPECT_EQ(b.path->alpha(), 0);
        b.h.tick();
        EXPECT_NEAR(b.path->alpha(), std::pow(0.2, 5), 1e-9);   // strong ease-in
        b.h.advance(1000);
        EXPECT_EQ(b.path->alpha(), 1);
        EXPECT_NEAR(endedAt - t0, 5 * 1000 / fps, 1e-6) << fps << " fps";
    }
    // Released before it ends: its end is never heard.
    Board b;
    kit::GameScope scope(b.h.stage());
    bool ended = false;
    kit::fadeInOverFrames(scope, b.path, 5, [&] { ended = true; });
    b.h.tick(2);
    scope.releaseAll();
    b.h.advance(1000);
    EXPECT_FALSE(ended);
}

TEST(DrawKit, LineDrawerAddsSegmentsToTheKeptLayer) {
    Board b;
    kit::LineDrawer line(*b.board, {8, 0x00FF00, 1});
    line.moveTo({10, 10});
    for (int i = 1; i <= 50; ++i) line.lineTo({10 + 2.0 * i, 10 + 30 * std::sin(i / 8.0)});
    rt::Renderer r(600, 400);
    r.render(b.h.stage());
    line.lineTo({120, 80});
    line.lineTo({125, 85});   // grows past its box: a raster with room to grow
    r.render(b.h.stage());
    line.lineTo({130, 88});
    auto dmg = r.render(b.h.stage());
    EXPECT_EQ(r.stats().appended, 1);
    EXPECT_EQ(r.stats().rastered, 0);
    ASSERT_EQ(dmg.size(), 1u);
    EXPECT_LE(dmg[0].width * dmg[0].height, 50 * 50);
    EXPECT_EQ(line.last().x, 130);

    // The rubber band: cleared and drawn again as one line.
    line.line({0, 0}, {40, 0});
    ASSERT_EQ(line.shape()->graphicsConst().items().size(), 1u);
    EXPECT_EQ(line.shape()->graphicsConst().items()[0].path.cmds.size(), 2u);
    line.remove();
    EXPECT_FALSE(line.onBoard());
    EXPECT_TRUE(line.shape()->graphicsConst().empty());
}

TEST(DrawKit, ReplaySoundRunsOnWhileMovingAndStartsAgainOnceEnded) {
    gamefix::SoundDir files;   // one-second tones
    Harness h({.width = 600, .height = 400, .frameRate = 25, .installDir = files.dir, .storageDir = ""});
    kit::ReplaySound s(h.rt().sound(), gamefix::kRight);
    for (int i = 0; i < 10; ++i) {
        s.keepPlaying();
        h.advance(40);
    }
    EXPECT_EQ(h.startedCount("right.mp3"), 1);
    h.advance(700);
    s.keepPlaying();   // it has played to its end
    EXPECT_EQ(h.startedCount("right.mp3"), 2);
    h.rt().sound().stopAll();
    s.keepPlaying();   // a stop of all sounds ends it too
    EXPECT_EQ(h.startedCount("right.mp3"), 3);
    s.restart();
    EXPECT_EQ(h.startedCount("right.mp3"), 4);
    EXPECT_EQ(h.soundsPlaying().size(), 1u);
    s.stop();
    EXPECT_FALSE(s.playing());
    EXPECT_TRUE(h.soundsPlaying().empty());
}

TEST(DrawKit, ListeningAgainKeepsOneListenerOfEachKind) {
    Board b;
    kit::GameScope scope(b.h.stage());
    kit::FingerListeners finger(scope);
    int moves = 0, releases = 0;
    for (int i = 0; i < 3; ++i) {
        finger.onMove([&](rt::Event&) { ++moves; });
        finger.onRelease([&](rt::Event&) { ++releases; });
    }
    EXPECT_EQ(b.h.stage().listenerCount(rt::ev::MOUSE_MOVE), 1u);
    b.h.move(10, 10);
    b.h.release(10, 10);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(releases, 1);
    finger.stopMoves();
    b.h.move(20, 20);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(finger.releaseHeard());
    scope.releaseAll();
    EXPECT_EQ(b.h.stage().listenerCount(rt::ev::MOUSE_UP), 0u);
}

TEST(DrawKit, FreeDragKeepsTheOffsetAndGoesHome) {
    Board b;
    kit::GameScope scope(b.h.stage());
    kit::FreeDrag drag(scope);
    const int index = b.board->getChildIndex(b.path.get());
    b.h.press(150, 100);
    drag.start(b.path);
    b.h.move(170, 130);
    EXPECT_DOUBLE_EQ(b.path->x(), 10);   // 20 stage pixels at scale 2
    EXPECT_DOUBLE_EQ(b.path->y(), 15);
    EXPECT_EQ(b.board->getChildIndex(b.path.get()), index);
    drag.stop();
    drag.sendHome();
    b.h.move(400, 300);
    EXPECT_EQ(b.path->x(), 0);
    EXPECT_EQ(b.path->y(), 0);
    EXPECT_FALSE(drag.dragging());
}

}  // namespace
