// Colouring_Act, the colouring page with painting modes: free fill, must
// match (`noColor`), drag paint with crayons, and the `removecolor` and
// `multiTapArrow` flags, on small boards written here; and its board
// contract on a board that breaks it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/colour.h"
#include "platform/clip/clipfile.h"
#include "tests/contracts/contract.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {


struct Page {
    bool regions = true;     // color_1..3, colorWrong1 and an uncounted cExtra
    bool crayons = false;    // obj1, obj2, the areas a1_target and a2_target, tapArrow
    std::vector<std::string> flags;   // noColor, removecolor, multiTapArrow
    bool badLabel = false;   // area a2_target has no frame labelled obj2
};

// Regions (60 x 60) in a row at y = 100, the swatches xFF0000, xwrong1 and
// x00FF00 (the last one) at y = 300. In must-match mode color_1 and color_3
// accept red and color_2 green (their marker children). Crayons at y = 500
// with their tips `_end` at their top-left corner; the areas at y = 100 on
// the right, frame 2 labelled obj1 and frame 3 obj2. `real` holds
// `realInner` with color_1..3.
std::string pageJson(const Page& p) {
    std::string kids = R"({"symbol": "Dot", "name": "_startPt", "x": 1100, "y": 700},
        {"symbol": "Dot", "name": "_endPt", "x": 1150, "y": 700},
        {"symbol": "Dot", "name": "other", "x": 1000, "y": 700},
        {"symbol": "Real", "name": "real", "x": 600, "y": 400})";
    if (p.regions)
        kids += R"(,
        {"symbol": "RegionR", "name": "color_1", "x": 100, "y": 100},
        {"symbol": "RegionG", "name": "color_2", "x": 200, "y": 100},
        {"symbol": "RegionR", "name": "color_3", "x": 300, "y": 100},
        {"symbol": "RegionR", "name": "colorWrong1", "x": 400, "y": 100},
        {"symbol": "RegionR", "name": "cExtra", "x": 500, "y": 100},
        {"symbol": "Frame", "name": "borderColoring", "x": 90, "y": 90, "mouseEnabled": false},
        {"symbol": "Swatch", "name": "xFF0000", "x": 100, "y": 300},
        {"symbol": "Swatch", "name": "xwrong1", "x": 200, "y": 300},
        {"symbol": "Swatch", "name": "x00FF00", "x": 300, "y": 300},
        {"symbol": "Arrow", "name": "tapArrow1", "x": 100, "y": 30},
        {"symbol": "Arrow", "name": "tapArrow2", "x": 200, "y": 30},
        {"symbol": "Arrow", "name": "tapArrow3", "x": 300, "y": 30})";
    if (p.crayons)
        kids += R"(,
        {"symbol": "Area", "name": "a1_target", "x": 700, "y": 100},
        {"symbol": ")" + std::string(p.badLabel ? "AreaBad" : "Area") + R"(", "name": "a2_target", "x": 800, "y": 100},
        {"symbol": "Arrow", "name": "tapArrow", "x": 700, "y": 30},
        {"symbol": "Crayon", "name": "obj1", "x": 100, "y": 500},
        {"symbol": "Crayon", "name": "obj2", "x": 200, "y": 500})";
    for (auto& f : p.flags) kids += R"(, {"symbol": "Dot", "name": ")" + f + R"(", "x": 1000, "y": 600})";
    return activity(R"(
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H60 V60 H0 Z", "fill": "#888888"}]},
    "Small": {"type": "shape", "paths": [{"d": "M0 0 H10 V10 H0 Z", "fill": "#000000"}]},
    "Edge": {"type": "shape", "paths": [{"d": "M0 0 H500 V80 H0 Z", "stroke": {"width": 2}}]},
    "Dot": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Small"}]},
    "RegionR": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}, {"symbol": "Dot", "name": "xFF0000"}]},
    "RegionG": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}, {"symbol": "Dot", "name": "x00FF00"}]},
    "Swatch": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}]},
    "Frame": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Edge"}]},
    "Arrow": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Small"}]},
    "Area": {"type": "movieclip", "frames": 3, "labels": {"obj1": 2, "obj2": 3}, "children": [{"symbol": "Sq"}]},
    "AreaBad": {"type": "movieclip", "frames": 3, "labels": {"obj1": 2}, "children": [{"symbol": "Sq"}]},
    "Crayon": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}, {"symbol": "Dot", "name": "_end"}]},
    "Inner": {"type": "movieclip", "frames": 1, "children": [
      {"symbol": "Dot", "name": "color_1"}, {"symbol": "Dot", "name": "color_2"}, {"symbol": "Dot", "name": "color_3"}]},
    "Real": {"type": "movieclip", "frames": 5, "children": [{"symbol": "Inner", "name": "realInner"}]})",
                kids);
}

const rt::ColorTransform kRed = kit::flatColour(0xFF0000);
const rt::ColorTransform kGreen = kit::flatColour(0x00FF00);
const rt::ColorTransform kBlank = kit::flatColour(0xFFFFFF);

class PaintingPage : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;

    void start(const Page& p = {}) {
        f.place(pageJson(p));
        f.h.random().push(0.0);   // the praise word: "Excellent"
        ASSERT_TRUE(f.start("Colouring_Act", 3));
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::MovieClipPtr c(const std::string& n) { return f.clip(n); }
    void tap(const std::string& n) { f.h.tap(*f.child(n)); }
    // Drags a crayon so that its tip passes over the centre of each area, then releases it.
    void paint(const std::string& crayon, const std::vector<std::string>& areas) {
        auto cr = c(crayon);
        rt::Point at{cr->x() + 30, cr->y() + 30};
        f.h.press(at.x, at.y);
        for (auto& a : areas) f.h.move(c(a)->x() + 30 + 25, c(a)->y() + 30 + 25);
        f.h.release(f.h.rt().stage().mouseX(), f.h.rt().stage().mouseY());
    }
};

TEST_F(PaintingPage, LastSwatchIsPickedFromTheStartAndFreeFillRecolours) {
    start();
    EXPECT_EQ(c("x00FF00")->currentFrame(), 2);
    for (const char* r : {"color_1", "color_2", "color_3", "colorWrong1", "cExtra"})
        EXPECT_EQ(c(r)->colorTransform(), kBlank) << r;

    tap("color_1");
    EXPECT_EQ(c("color_1")->colorTransform(), kGreen);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), 130);   // the region's centre
    EXPECT_EQ(c("x00FF00")->currentFrame(), 1);   // a region tap puts every swatch back
    f.h.tick(8);   // the star has played

    tap("xFF0000");
    EXPECT_EQ(c("xFF0000")->currentFrame(), 2);
    tap("color_1");   // colouring again is accepted
    EXPECT_EQ(c("color_1")->colorTransform(), kRed);
    EXPECT_EQ(f.started(kRight), 2);
    tap("colorWrong1");   // refuses every colour
    EXPECT_EQ(c("colorWrong1")->colorTransform(), kBlank);
    EXPECT_EQ(f.started(kWrong), 1);
}

TEST_F(PaintingPage, DecoyPickSelectsNoColourInBothFillModes) {
    for (bool match : {false, true}) {
        SCOPED_TRACE(match ? "must match" : "free fill");
        GameFixture g;
        Page p;
        if (match) p.flags = {"noColor"};
        g.place(pageJson(p));
        ASSERT_TRUE(g.start("Colouring_Act", 3));
        g.h.tap(*g.child("xwrong1"));
        EXPECT_EQ(g.clip("x00FF00")->currentFrame(), 2);   // the frames stay as they were
        EXPECT_EQ(g.clip("xwrong1")->currentFrame(), 1);
        g.h.tap(*g.child("color_2"));
        g.h.tap(*g.child("color_1"));
        EXPECT_EQ(g.started(kWrong), 2);
        EXPECT_EQ(g.clip("color_2")->colorTransform(), kBlank);
        g.h.tap(*g.child("x00FF00"));
        g.h.tap(*g.child("color_2"));
        EXPECT_EQ(g.clip("color_2")->colorTransform(), kGreen);
    }
}

TEST_F(PaintingPage, MustMatchTakesOnlyTheMarkedColourAndKeepsIt) {
    Page p;
    p.flags = {"noColor"};
    start(p);
    tap("color_1");   // marked red, green selected
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(c("color_1")->colorTransform(), kBlank);
    tap("color_2");
    EXPECT_EQ(c("color_2")->colorTransform(), kGreen);
    EXPECT_EQ(f.started(kRight), 1);
    tap("xFF0000");
    tap("color_2");   // coloured for good: no more taps
    EXPECT_EQ(c("color_2")->colorTransform(), kGreen);
    EXPECT_EQ(f.started(kWrong), 1);
    tap("color_1");
    tap("color_3");
    // Complete: the finished picture carries the child's colours.
    EXPECT_FALSE(f.home->visible());
    auto inner = c("real")->childAs<rt::MovieClip>("realInner");
    EXPECT_EQ(inner->getChildByName("color_2")->colorTransform(), kGreen);
    EXPECT_EQ(inner->getChildByName("color_3")->colorTransform(), kRed);
}

TEST_F(PaintingPage, CompletesAtTheLastWhiteCountedRegionWithItsEndingOnTime) {
    start();
    tap("cExtra");   // not counted
    tap("color_1");
    tap("color_2");
    EXPECT_TRUE(f.home->visible());
    EXPECT_FALSE(c("real")->visible());
    tap("color_3");
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    for (const char* r : {"color_1", "color_2", "color_3"}) EXPECT_FALSE(c(r)->visible()) << r;
    EXPECT_TRUE(c("cExtra")->visible());
    EXPECT_FALSE(f.child("borderColoring")->visible());
    EXPECT_FALSE(f.child("other")->visible());
    EXPECT_TRUE(c("real")->visible());
    EXPECT_TRUE(c("real")->isPlaying());
    // Regions and swatches take no more taps.
    tap("xFF0000");
    tap("cExtra");
    EXPECT_EQ(c("xFF0000")->currentFrame(), 1);
    EXPECT_EQ(c("cExtra")->colorTransform(), kGreen);

    f.h.advance(t0 + 799 - f.h.rt().now());
    EXPECT_EQ(f.started(kPraise), 0);
    f.h.advance(1);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0 + 800});
    f.h.advance(2699);
    EXPECT_EQ(*back, 0);
    f.h.advance(1);
    EXPECT_EQ(*back, 1);
}

TEST_F(PaintingPage, ArrowsPointAtTheFirstWhiteCountedRegion) {
    Page p;
    p.crayons = true;
    p.flags = {"multiTapArrow"};
    start(p);
    for (int k = 1; k <= 3; ++k) c("tapArrow" + std::to_string(k))->setVisible(false);
    tap("color_2");
    EXPECT_TRUE(c("tapArrow1")->visible());
    EXPECT_FALSE(c("tapArrow2")->visible());
    tap("color_1");
    EXPECT_TRUE(c("tapArrow3")->visible());
    EXPECT_TRUE(c("tapArrow1")->visible());   // shown arrows stay
    // A crayon press hides the arrow of the last test, tapArrow3.
    f.h.press(c("obj1")->x() + 30, c("obj1")->y() + 30);
    EXPECT_FALSE(c("tapArrow3")->visible());
    EXPECT_TRUE(c("tapArrow")->visible());
}

TEST_F(PaintingPage, RemoveColourHidesTheLastRegionASecondLaterButNotTheOneThatCompletes) {
    Page p;
    p.flags = {"removecolor"};
    start(p);
    tap("color_1");
    f.h.advance(1000);
    EXPECT_FALSE(c("color_1")->visible());
    // Two taps in quick succession: the later one vanishes, the earlier stays.
    c("color_1")->setVisible(true);
    tap("color_2");
    tap("cExtra");
    f.h.advance(1000);
    EXPECT_TRUE(c("color_2")->visible());
    EXPECT_FALSE(c("cExtra")->visible());
    tap("color_3");   // completes the page
    f.h.advance(1000);
    EXPECT_TRUE(c("color_3")->visible());
    EXPECT_TRUE(c("color_1")->visible());   // removecolor: the counted regions are not hidden at the end
}

TEST_F(PaintingPage, CrayonsPaintTheAreasUnderTheirTipAndTheReleaseEndsThePage) {
    Page p;
    p.regions = false;
    p.crayons = true;
    start(p);
    auto obj1 = c("obj1");
    paint("obj1", {"a1_target"});
    EXPECT_EQ(c("a1_target")->currentFrame(), 2);
    EXPECT_FALSE(c("tapArrow")->visible());
    EXPECT_EQ(obj1->x(), 100);   // back at its place
    EXPECT_EQ(obj1->y(), 500);
    // After the release a move paints nothing.
    f.h.move(c("a2_target")->x() + 30, c("a2_target")->y() + 30);
    EXPECT_EQ(c("a2_target")->currentFrame(), 1);
    // Another crayon paints over the first one's colour; the page is done at the release.
    paint("obj2", {"a1_target", "a2_target"});
    const double t0 = f.h.rt().now();
    EXPECT_EQ(c("a1_target")->currentFrame(), 3);
    EXPECT_EQ(c("a2_target")->currentFrame(), 3);
    EXPECT_TRUE(f.h.soundsStarted().empty());   // painting is silent
    EXPECT_TRUE(f.home->visible());             // this end leaves home and skip
    f.h.advance(999);
    EXPECT_EQ(f.started(kPraise), 0);
    f.h.advance(1);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0 + 1000});
    f.h.advance(2699);
    EXPECT_EQ(*back, 0);
    f.h.advance(1);
    EXPECT_EQ(*back, 1);
    EXPECT_TRUE(f.skip->visible());
}

TEST_F(PaintingPage, PressingAgainKeepsOneListenerAndAMissingLabelPaintsNothing) {
    Page p;
    p.regions = false;
    p.crayons = true;
    p.badLabel = true;
    start(p);
    const size_t moves = f.h.stage().listenerCount(rt::ev::MOUSE_MOVE);
    const size_t ups = f.h.stage().listenerCount(rt::ev::MOUSE_UP);
    for (int i = 0; i < 3; ++i) f.h.press(c("obj2")->x() + 30, c("obj2")->y() + 30);
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_MOVE), moves + 1);
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_UP), ups + 1);
    f.h.release(10, 10);
    paint("obj2", {"a1_target", "a2_target"});
    EXPECT_EQ(c("a1_target")->currentFrame(), 3);
    EXPECT_EQ(c("a2_target")->currentFrame(), 1);   // no frame labelled obj2
    f.h.advance(5000);
    EXPECT_EQ(*back, 0);
}

// A page with regions and crayons ends once, whichever way it completes first.
TEST_F(PaintingPage, RegionsAndCrayonsTogetherEndOnce) {
    Page p;
    p.crayons = true;
    start(p);
    for (const char* r : {"color_1", "color_2", "color_3"}) tap(r);
    paint("obj1", {"a1_target", "a2_target"});
    f.h.advance(10000);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f.started(kPraise), 1);
}

TEST(PaintingPageContract, ReportsACrayonNameWithoutItsLabelAndMissingRegions) {
    harness::Harness h;
    Page p;
    p.crayons = true;
    p.badLabel = true;
    std::string err;
    auto file = rt::parseClipFile(pageJson(p), "page", "", err);
    ASSERT_TRUE(file) << err;
    const auto verdict = contract::judge(*file, "page", "Colouring_Act", 4);   // color_4 is missing
    const std::string& all = verdict.lines;
    EXPECT_EQ(verdict.failures, 3) << all;
    EXPECT_NE(all.find("paint area a2_target has no frame labelled obj2"), std::string::npos) << all;
    EXPECT_NE(all.find("mainAct lacks color_4"), std::string::npos) << all;
    EXPECT_NE(all.find("realInner lacks color_4"), std::string::npos) << all;
}

}  // namespace
