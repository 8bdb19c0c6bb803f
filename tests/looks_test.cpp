// The check that looks at the screen: one small board per rule that breaks
// it, beside a child of the same board that keeps it, and the sample
// package played while it is looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "tests/game_fixture.h"
#include "tests/harness.h"
#include "tests/solvers/looks.h"
#include "tests/solvers/package.h"
#include "tests/solvers/solver.h"

namespace {

using gamefix::GameFixture;

// An activity clip: the shapes below, extra symbols, and mainAct's children.
std::string boardJson(const std::string& symbols, const std::string& kids) {
    return R"({"format": "clip", "version": 1, "root": "Act", "symbols": {
      "White": {"type": "shape", "paths": [{"d": "M0 0 H1280 V800 H0 Z", "fill": "#ffffff"}]},
      "Card": {"type": "shape", "paths": [{"d": "M0 0 H120 V120 H0 Z", "fill": "#ffffff", "stroke": {"width": 4, "color": "#ff8800"}}]},
      "Star": {"type": "shape", "paths": [{"d": "M60 10 L75 50 L110 50 L80 75 L90 110 L60 88 L30 110 L40 75 L10 50 L45 50 Z", "fill": "#ffffff"}]},
      "RedStar": {"type": "shape", "paths": [{"d": "M60 10 L75 50 L110 50 L80 75 L90 110 L60 88 L30 110 L40 75 L10 50 L45 50 Z", "fill": "#dd2222"}]},
      "Pad": {"type": "shape", "paths": [{"d": "M0 0 H120 V120 H0 Z", "fill": "#ffffff00"}]},
      "Dot": {"type": "shape", "paths": [{"d": "M-8 -8 H8 V8 H-8 Z", "fill": "#ffffff00"}]},
      "Marker": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Dot"}]},
      "Backing": {"type": "movieclip", "frames": 1, "children": [{"symbol": "White"}]},
      )" + symbols + R"(
      "Board": {"type": "movieclip", "frames": 1, "children": [
        {"symbol": "Backing", "name": "backing", "mouseEnabled": false}, )" + kids + R"(]},
      "Act": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Board", "name": "mainAct"}]}
    }})";
}

// The looks of a placed fixture board, on a renderer of the stage's size.
struct Looked {
    explicit Looked(GameFixture& f, const std::string& name = "fixture")
        : renderer(f.h.stage().stageWidth(), f.h.stage().stageHeight()),
          looks(f.h.rt(), renderer, f.mainAct, name, "16:10") {}
    rt::Renderer renderer;
    looks::BoardLooks looks;

    // The problems of one rule, as "child: detail" lines.
    std::vector<std::string> of(looks::Rule rule) const {
        std::vector<std::string> out;
        for (const auto& p : looks.problems())
            if (p.rule == rule) out.push_back(p.child + ": " + p.detail);
        return out;
    }
};

std::string all(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Plays a fixture board with its class's solver while it is looked at.
void playLooked(GameFixture& f, Looked& l, const std::string& className, double activityNum) {
    const solve::Solver* solver = solve::Registry::instance().find(className);
    ASSERT_TRUE(solver);
    solve::Board board(f.h.rt(), f.act, className, activityNum);
    board.onMove = [&](const solve::Move& m) { l.looks.moved(m, [&] { return board.won(); }); };
    l.looks.settle();
    l.looks.look();
    (*solver)(board);
    board.onMove = nullptr;
    l.looks.ending([&] { return board.won(); }, 24 * 20);
    EXPECT_TRUE(board.won()) << board.failure;
    l.looks.finish();
}

}  // namespace

// A white star on a white card cannot be seen; a red star on the same card
// can, and an invisible pad inside the card is not judged at all.
TEST(Looks, WhiteOnWhiteCannotBeSeen) {
    GameFixture f;
    f.place(boardJson(R"(
      "WhiteCard": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Card"}, {"symbol": "Star", "name": "picture"}, {"symbol": "Pad"}]},
      "RedCard": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Card"}, {"symbol": "RedStar", "name": "picture"}, {"symbol": "Pad"}]},
      "Empty": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Pad"}]},)",
                      R"({"symbol": "WhiteCard", "name": "option1", "x": 200, "y": 300},
                         {"symbol": "RedCard", "name": "option2", "x": 500, "y": 300},
                         {"symbol": "Empty", "name": "option3", "x": 800, "y": 300})"),
            false);
    Looked l(f);
    l.looks.look();
    // A blank child counts only where it is touched.
    solve::Move m;
    m.touched = m.piece = f.child("option3");
    l.looks.moved(m);
    l.looks.finish();
    const auto lines = l.of(looks::Rule::Unseen);
    ASSERT_EQ(lines.size(), 2u) << all(lines);
    EXPECT_EQ(lines[0].rfind("option1/picture: only 0 of its", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "option3: shows no ink where it is touched");
}

// A piece that the game hides once taken, on a bay that goes blank, looks
// wrong; a bay whose filled frame shows the car does not.
TEST(Looks, ATakenPieceThatVanishesLooksWrong) {
    for (bool showsCar : {false, true}) {
        SCOPED_TRACE(showsCar ? "the bay shows the car" : "the bay goes blank");
        GameFixture f;
        const std::string filled = showsCar ? R"(, {"symbol": "RedStar", "from": 2})" : "";
        f.place(boardJson(R"(
          "Grey": {"type": "shape", "paths": [{"d": "M0 0 H140 V140 H0 Z", "fill": "#777788"}]},
          "Number": {"type": "shape", "paths": [{"d": "M60 30 H80 V110 H60 Z", "fill": "#ffffff"}]},
          "Bay": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Grey", "to": 2}, {"symbol": "Number", "to": 1})" +
                              filled + R"(]},
          "Car": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "RedStar", "to": 2}, {"symbol": "Pad", "to": 2}]},
)",
                          R"({"symbol": "Marker", "name": "_startPt", "x": 40, "y": 700, "mouseEnabled": false},
                             {"symbol": "Bay", "name": "container_1", "x": 300, "y": 100},
                             {"symbol": "Car", "name": "objCar", "x": 600, "y": 500})"));
        ASSERT_TRUE(f.start("OneToOne_Act", 1));
        Looked l(f, "bay");
        playLooked(f, l, "OneToOne_Act", 1);
        const auto lines = l.of(looks::Rule::LooksWrong);
        if (showsCar) {
            EXPECT_TRUE(lines.empty()) << all(lines);
        } else {
            ASSERT_EQ(lines.size(), 1u) << all(l.of(looks::Rule::LooksWrong));
            EXPECT_EQ(lines[0].rfind("container_1: after objCar was taken only 0 pixels", 0), 0u) << lines[0];
        }
    }
}

// A finished picture shown on an empty frame while the ending plays shows
// nothing; one that shows its picture is fine, and one never shown is not judged.
TEST(Looks, AnEndingShownWithNoInkShowsNothing) {
    GameFixture f;
    f.place(boardJson(R"(
      "Blank": {"type": "movieclip", "frames": 2, "stops": [2], "children": [{"symbol": "RedStar", "to": 1}]},
      "Picture": {"type": "movieclip", "frames": 1, "children": [{"symbol": "RedStar"}]},)",
                      R"({"symbol": "Blank", "name": "final", "x": 200, "y": 200, "mouseEnabled": false},
                         {"symbol": "Picture", "name": "real", "x": 500, "y": 200, "mouseEnabled": false})"),
            false);
    f.clip("final")->setVisible(false);
    f.clip("real")->setVisible(false);
    Looked l(f);
    l.looks.look();
    int ticks = 0;
    // The game shows both once the final has played hidden to its empty last frame.
    l.looks.ending(
        [&] {
            if (++ticks == 4) {
                f.clip("final")->setVisible(true);
                f.clip("real")->setVisible(true);
            }
            return ticks > 8;
        },
        100);
    l.looks.finish();
    EXPECT_EQ(all(l.of(looks::Rule::EmptyEnding)), "final: shown with no ink\n");

    GameFixture never;
    never.place(boardJson(R"("Blank": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Pad"}]},)",
                          R"({"symbol": "Blank", "name": "final", "x": 200, "y": 200, "mouseEnabled": false})"),
                false);
    never.clip("final")->setVisible(false);
    Looked n(never);
    int t = 0;
    n.looks.ending([&] { return ++t > 4; }, 100);
    EXPECT_TRUE(n.looks.finish().empty());
}

// `_endPt` on a touchable object takes the touch at its middle; a marker
// away from everything, and one that takes no touches, are not in the way.
TEST(Looks, AMarkerOverATouchableChildIsInTheWay) {
    GameFixture f;
    f.place(boardJson(R"(
      "Obj": {"type": "movieclip", "frames": 1, "children": [{"symbol": "RedStar"}, {"symbol": "Pad"}]},
      "Big": {"type": "shape", "paths": [{"d": "M-20 -20 H20 V20 H-20 Z", "fill": "#ffffff00"}]},
      "BigMarker": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Big"}]},)",
                      R"({"symbol": "Obj", "name": "obj1", "x": 200, "y": 200},
                         {"symbol": "Obj", "name": "obj2", "x": 500, "y": 200},
                         {"symbol": "BigMarker", "name": "_endPt", "x": 260, "y": 260},
                         {"symbol": "BigMarker", "name": "logo", "x": 1000, "y": 600},
                         {"symbol": "BigMarker", "name": "_startPt", "x": 560, "y": 260, "mouseEnabled": false})"),
            false);
    // The game takes touches on both objects.
    for (const char* name : {"obj1", "obj2"}) f.clip(name)->addEventListener(rt::ev::MOUSE_DOWN, [](rt::Event&) {});
    Looked l(f);
    l.looks.look();
    l.looks.finish();
    const auto lines = l.of(looks::Rule::MarkerInTheWay);
    ASSERT_EQ(lines.size(), 1u) << all(lines);
    EXPECT_EQ(lines[0].rfind("_endPt: takes touches on", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("of obj1, its middle included"), std::string::npos) << lines[0];
}

// A touchable child resting partly off the right edge is off screen; one
// wholly off the screen (parked) and a decoration cut by the edge are not.
TEST(Looks, ATouchableChildPartlyOutsideTheScreenIsOffScreen) {
    GameFixture f;
    f.place(boardJson(R"("Obj": {"type": "movieclip", "frames": 1, "children": [{"symbol": "RedStar"}]},)",
                      R"({"symbol": "Obj", "name": "tray", "x": 1200, "y": 300},
                         {"symbol": "Obj", "name": "parked", "x": 1400, "y": 300},
                         {"symbol": "Obj", "name": "tree", "x": -60, "y": 300, "mouseEnabled": false},
                         {"symbol": "Obj", "name": "fine", "x": 600, "y": 300})"),
            false);
    Looked l(f);
    l.looks.look();
    const auto lines = l.of(looks::Rule::OffScreen);
    ASSERT_EQ(lines.size(), 1u) << all(lines);
    EXPECT_EQ(lines[0], "tray: (1210, 310)-(1310, 410) leaves the screen (0, 0)-(1280, 800)");
}

// The whole sample package played while it is looked at, at 16:10: the
// watcher's waits for rest leave every activity winnable, and each problem
// names its board, child and shape. (Whether the package passes is the
// look_package test's.)
TEST(Looks, TheSamplePackageIsStillWonWhileLookedAt) {
    harness::TempDir storage("looks_test");
    rt::Renderer renderer(1280, 800, 2);
    looks::PackageLooks watcher(renderer, "16:10");
    solve::PackageOptions o;
    o.installDir = ACT_CONTENT_DIR;
    o.storageDir = storage.path;
    o.watcher = &watcher;
    std::string error;
    auto results = solve::playPackage(o, error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(results.empty());
    for (const auto& r : results) EXPECT_TRUE(r.won) << r.swfName << ": " << r.why;
    for (const auto& p : watcher.problems) {
        EXPECT_FALSE(p.board.empty() || p.child.empty()) << p.line();
        EXPECT_EQ(p.shape, "16:10") << p.line();
    }
    EXPECT_GE(watcher.categories.size(), 2u);
}
