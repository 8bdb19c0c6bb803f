// The drawing API (Graphics) and the geometry helpers of geom.h.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/geom.h"
#include "platform/display/graphics.h"

using namespace rt;

namespace {

// Each comparison yields a bool that adds 0 or 1, so the sum is the number of commands with that
// op.
int count(const Path& p, PathCmd::Op op) {
    int n = 0;
    for (const PathCmd& c : p.cmds) n += c.op == op;
    return n;
}

TEST(GraphicsApi, LineStyleNoneMeansNothingIsStroked) {
    // Both a negative thickness and NAN switch the line off. Each value gets its own Graphics, so
    // the first round cannot leave an item that the second one would see.
    for (double t : {-1.0, static_cast<double>(NAN)}) {
        Graphics g;
        g.lineStyle(t, 0xff0000);
        g.moveTo(0, 0);
        g.lineTo(10, 10);
        EXPECT_TRUE(g.empty()) << t;  // no fill, no line: the pen only moves
    }
    Graphics g;
    g.lineStyle();  // the default is no line
    // With no line this draws nothing, but the pen still moves to (5, 5). The item made two calls
    // later must start there, not at the origin.
    g.lineTo(5, 5);
    EXPECT_TRUE(g.empty());
    g.lineStyle(0, 0x00ff00, 0.5);  // 0 is a hairline
    g.lineTo(10, 5);
    ASSERT_EQ(g.items().size(), 1u);
    const DrawItem& it = g.items()[0];
    EXPECT_TRUE(it.fill.none());
    EXPECT_EQ(it.stroke.width, 0);
    EXPECT_EQ(it.stroke.paint.color, 0x00ff00u);
    EXPECT_EQ(it.stroke.paint.alpha, 0.5);
    // It starts where the pen was.
    ASSERT_EQ(it.path.cmds.size(), 2u);
    EXPECT_EQ(it.path.cmds[0].op, PathCmd::Op::Move);
    EXPECT_EQ(it.path.cmds[0].x, 5);
}

TEST(GraphicsApi, VersionBumpsOnEveryChange) {
    Graphics g;
    uint64_t v = g.version();
    // Compares with the version noted by the previous check and then notes the new one, so every
    // call has to raise the number by itself. Calls that only move the pen or set a style count as
    // changes too.
    auto changed = [&](const char* what) {
        EXPECT_GT(g.version(), v) << what;
        v = g.version();
    };
    g.lineStyle(2, 0);
    changed("lineStyle");
    g.beginFill(0xff0000);
    changed("beginFill");
    g.moveTo(1, 1);
    changed("moveTo");
    g.lineTo(5, 1);
    changed("lineTo");
    g.curveTo(5, 5, 1, 5);
    changed("curveTo");
    g.endFill();
    changed("endFill");
    g.drawRect(0, 0, 1, 1);
    changed("drawRect");
    g.drawCircle(0, 0, 1);
    changed("drawCircle");
    g.drawEllipse(0, 0, 2, 1);
    changed("drawEllipse");
    g.drawRoundRect(0, 0, 10, 10, 2, 2);
    changed("drawRoundRect");
    g.clear();
    changed("clear");
    EXPECT_TRUE(g.empty());
}

TEST(GraphicsApi, FillsAndStrokesAreSeparateItemsStrokeOnTop) {
    Graphics g;
    g.lineStyle(4, 0x000000);
    g.beginFill(0xff8800, 0.5);
    g.drawRect(0, 0, 100, 50);
    g.endFill();
    ASSERT_EQ(g.items().size(), 2u);
    const DrawItem& fill = g.items()[0];
    const DrawItem& line = g.items()[1];
    EXPECT_EQ(fill.fill.color, 0xff8800u);
    EXPECT_EQ(fill.fill.alpha, 0.5);
    EXPECT_TRUE(fill.stroke.paint.none());
    EXPECT_TRUE(fill.evenOdd);  // the drawing API fills even-odd
    EXPECT_TRUE(line.fill.none());
    EXPECT_EQ(line.stroke.width, 4);
    // One Line command for each of the four sides: the last one runs back to the start before
    // Close joins the corner.
    EXPECT_EQ(count(line.path, PathCmd::Op::Line), 4);
    EXPECT_EQ(count(line.path, PathCmd::Op::Close), 1);  // the corner joins
    // Half the stroke width around the rectangle.
    EXPECT_EQ(g.bounds(), (Rect{-2, -2, 104, 54}));
    EXPECT_TRUE(hitDrawItems(g.items(), 50, 25));
    // The line is 4 wide and centred on the edge x = 0, so it reaches out to -2: a point at -1.5
    // lies on it, one at -2.5 is past it.
    EXPECT_TRUE(hitDrawItems(g.items(), -1.5, 25));
    EXPECT_FALSE(hitDrawItems(g.items(), -2.5, 25));
}

TEST(GraphicsApi, FillClosesAndKeepsOneRegionAcrossLineStyles) {
    Graphics g;
    g.beginFill(0x0000ff);
    g.lineStyle(1, 0xff0000);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    // The two line styles give two stroke items while the fill stays one item: one fill and two
    // strokes make the 3 counted below.
    g.lineStyle(3, 0x00ff00);  // new style mid-fill
    g.lineTo(100, 100);
    g.endFill();  // closes the fill back to (0, 0), without stroking that edge
    ASSERT_EQ(g.items().size(), 3u);
    const DrawItem& fill = g.items()[0];
    EXPECT_FALSE(fill.fill.none());
    // The two lineTo calls are the two Line commands. The third side of the triangle exists as
    // Close alone, and in the fill alone.
    EXPECT_EQ(count(fill.path, PathCmd::Op::Line), 2);
    EXPECT_EQ(fill.path.cmds.back().op, PathCmd::Op::Close);
    EXPECT_EQ(g.items()[1].stroke.width, 1);
    EXPECT_EQ(g.items()[2].stroke.width, 3);
    EXPECT_EQ(count(g.items()[2].path, PathCmd::Op::Close), 0);
    // The closing edge is the diagonal from (100, 100) to (0, 0). At (90, 50) x is greater than y,
    // which is inside; at (10, 50) it is smaller, which is outside.
    EXPECT_TRUE(hitDrawItems(g.items(), 90, 50));   // inside the triangle
    EXPECT_FALSE(hitDrawItems(g.items(), 10, 50));  // across the closing edge
}

TEST(GraphicsApi, EvenOddHolesAndShapes) {
    Graphics g;
    g.beginFill(0x333333);
    // Both shapes join the one open fill. A point in the circle is enclosed twice, which even-odd
    // counts as outside; with a beginFill for each shape there would be no hole.
    g.drawRect(0, 0, 100, 100);
    g.drawCircle(50, 50, 20);  // a hole
    g.endFill();
    ASSERT_EQ(g.items().size(), 1u);
    EXPECT_FALSE(hitDrawItems(g.items(), 50, 50));
    EXPECT_TRUE(hitDrawItems(g.items(), 10, 10));
    EXPECT_EQ(count(g.items()[0].path, PathCmd::Op::Cubic), 4);

    Graphics c;
    c.beginFill(0xff0000);
    c.drawCircle(10, 20, 5);
    // The bounds are asked for while the fill is still open, so they must not depend on endFill.
    // Centre (10, 20) and radius 5 give 5 to 15 across and 15 to 25 down.
    Rect b = c.bounds();
    EXPECT_NEAR(b.x, 5, 1e-9);
    EXPECT_NEAR(b.y, 15, 1e-9);
    EXPECT_NEAR(b.width, 10, 1e-9);
    EXPECT_NEAR(b.height, 10, 1e-9);

    Graphics e;
    e.beginFill(0xff0000);
    e.drawEllipse(0, 0, 40, 20);  // x, y is the top left
    b = e.bounds();
    EXPECT_NEAR(b.width, 40, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    EXPECT_TRUE(hitDrawItems(e.items(), 20, 10));
    EXPECT_FALSE(hitDrawItems(e.items(), 1, 1));

    Graphics r;
    r.beginFill(0xff0000);
    r.drawRoundRect(0, 0, 100, 50, 20, NAN);  // one corner size for both axes
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 100, 50}));
    EXPECT_FALSE(hitDrawItems(r.items(), 1, 1));   // the corner is cut
    // The 20 is the full width of the corner ellipse, so its radius is 10 around (10, 10). The
    // point (10, 1) is 9 away and inside, (1, 1) is about 12.7 away and cut off. With a radius of
    // 20 this point would be outside too.
    EXPECT_TRUE(hitDrawItems(r.items(), 10, 1));
    EXPECT_TRUE(hitDrawItems(r.items(), 50, 25));
}

TEST(GraphicsApi, CurvesClearAndBadNumbers) {
    Graphics g;
    g.lineStyle(2, 0);
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);
    ASSERT_EQ(g.items().size(), 1u);
    ASSERT_EQ(g.items()[0].path.cmds.size(), 2u);
    EXPECT_EQ(g.items()[0].path.cmds[1].op, PathCmd::Op::Quad);
    Rect b = g.bounds();  // tight: the curve peaks at y 50
    // At the middle of the curve y is half the control point's 100, so 50, and the line of width 2
    // adds 1 above and below. Bounds taken from the control point would give 102.
    EXPECT_NEAR(b.height, 52, 1e-9);
    // Non-finite numbers are ignored, not stored.
    g.lineTo(NAN, 5);
    // One bad coordinate drops the whole call, even when the others are usable. The path must
    // still hold just its Move and its Quad.
    g.curveTo(1, INFINITY, 2, 2);
    g.drawRect(0, 0, NAN, 1);
    EXPECT_EQ(g.items()[0].path.cmds.size(), 2u);
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(g.bounds(), Rect{});
    g.lineTo(10, 10);  // clear also drops the line style
    EXPECT_TRUE(g.empty());
    // Freehand drawing extends one item.
    g.lineStyle(3, 0x112233);
    g.moveTo(0, 0);
    // One Move and 100 Line commands make the 101 commands of a single item. An item for each
    // segment would grow the list with every touch movement.
    for (int i = 1; i <= 100; ++i) g.lineTo(i, i % 2);
    EXPECT_EQ(g.itemCount(), 1u);
    EXPECT_EQ(g.items()[0].path.cmds.size(), 101u);
}

TEST(Geometry, MatrixAndBounds) {
    Matrix r = Matrix::rotateDeg(90);
    // The quarter turn is compared exactly. The floating-point cosine of a half pi is not quite 0,
    // so these values hold only if right angles come out as whole numbers.
    EXPECT_EQ(r.a, 0);
    EXPECT_EQ(r.b, 1);
    EXPECT_EQ(r.c, -1);
    EXPECT_EQ(r.d, 0);
    Point p = r.apply({1, 0});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 1);  // y down: a quarter turn clockwise on screen
    EXPECT_EQ(Matrix::rotateDeg(-270).b, 1);
    EXPECT_NEAR(Matrix::rotateDeg(30).b, 0.5, 1e-15);

    // The rightmost factor acts first: scale, then turn, then move. The mirrored, uneven scale
    // makes sure that the inverse handles more than plain turns.
    Matrix m = Matrix::translate(10, 20) * Matrix::rotateDeg(33) * Matrix::scale(2, -3);
    Matrix id = m * m.inverted();
    EXPECT_NEAR(id.a, 1, 1e-12);
    EXPECT_NEAR(id.b, 0, 1e-12);
    EXPECT_NEAR(id.c, 0, 1e-12);
    EXPECT_NEAR(id.d, 1, 1e-12);
    EXPECT_NEAR(id.tx, 0, 1e-12);
    EXPECT_NEAR(id.ty, 0, 1e-12);
    Point q = m.inverted().apply(m.apply({7, -4}));
    EXPECT_NEAR(q.x, 7, 1e-12);
    EXPECT_NEAR(q.y, -4, 1e-12);
    // A scale of 0 has determinant 0 and no inverse. The result is then the identity, so callers
    // get finite numbers and not a division by zero.
    EXPECT_TRUE(Matrix::scale(0, 1).inverted().isIdentity());  // singular

    // The turn takes the 20 x 10 box to x -10..0 and y 0..20, then the move adds 100 to x: (90, 0,
    // 10, 20). In the other order the box would lie elsewhere.
    Rect box = (Matrix::translate(100, 0) * Matrix::rotateDeg(90)).mapRect({0, 0, 20, 10});
    EXPECT_EQ(box, (Rect{90, 0, 10, 20}));
    Rect diamond = Matrix::rotateDeg(45).mapRect({-1, -1, 2, 2});
    EXPECT_NEAR(diamond.width, 2 * std::sqrt(2.0), 1e-12);

    BoundsBuilder bb;
    bb.add(Rect{});  // nothing
    EXPECT_FALSE(bb.any());
    bb.add(Rect{5, 5, 10, 0});  // a line still counts
    // The flat box covers x 5..15 at y 5, this one x -1..1 and y 2..4. Together that is -1..15 and
    // 2..5, so 16 x 3. Had the empty Rect counted, the top would be 0.
    bb.add(Rect{-1, 2, 2, 2});
    EXPECT_EQ(bb.rect(), (Rect{-1, 2, 16, 3}));
}

}  // namespace
