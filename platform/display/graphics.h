#pragma once
// Vector art: paths with fills and strokes, shared by authored shapes and the
// drawing API of shapes and containers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geom.h"

namespace rt {

struct GradientStop {
    double offset = 0;     // 0..1
    uint32_t color = 0;    // 0xRRGGBB
    double alpha = 1;      // 0..1
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    uint32_t color = 0;    // Solid: 0xRRGGBB
    double alpha = 1;      // Solid: 0..1
    std::vector<GradientStop> stops;
    // Linear: from (x1,y1) to (x2,y2). Radial: centre (x1,y1), radius r, focal point (x2,y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;

    static Paint solid(uint32_t rgb, double a = 1) {
        Paint p; p.kind = Kind::Solid; p.color = rgb; p.alpha = a; return p;
    }
    bool none() const { return kind == Kind::None; }
};

enum class LineCap { Round, Butt, Square };
enum class LineJoin { Round, Miter, Bevel };

struct Stroke {
    double width = 1;
    Paint paint;           // None means no stroke
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miterLimit = 3;
};

struct PathCmd {
    enum class Op : uint8_t { Move, Line, Quad, Cubic, Close };
    Op op;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;  // control points then end point
};

struct Path {
    std::vector<PathCmd> cmds;
    void moveTo(double x, double y) { cmds.push_back({PathCmd::Op::Move, 0, 0, 0, 0, x, y}); }
    void lineTo(double x, double y) { cmds.push_back({PathCmd::Op::Line, 0, 0, 0, 0, x, y}); }
    void quadTo(double cx, double cy, double x, double y) { cmds.push_back({PathCmd::Op::Quad, cx, cy, 0, 0, x, y}); }
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        cmds.push_back({PathCmd::Op::Cubic, c1x, c1y, c2x, c2y, x, y});
    }
    void close() { cmds.push_back({PathCmd::Op::Close}); }
    bool empty() const { return cmds.empty(); }

    // Curves flattened to polylines, one per subpath (closed subpaths repeat their first point).
    std::vector<std::vector<Point>> flatten(double tolerance = 0.25) const;
    Rect bounds() const;  // of the control hull, without stroke width
};

// One filled and/or stroked path.
struct DrawItem {
    Path path;
    Paint fill;
    Stroke stroke;
    bool evenOdd = false;
};

// Parses SVG path data ("M0 0 L10 0 Q ... Z", absolute and relative commands).
// Returns false and sets err on malformed data.
bool parseSvgPath(const std::string& d, Path& out, std::string& err);
// The same with bounds for untrusted data: out gets at most maxCommands
// commands and every resulting coordinate must be within +-maxCoordinate.
// Both forms replace out's commands (left empty on failure); arcs become
// cubics, up to four per arc.
struct SvgPathLimits {
    size_t maxCommands = static_cast<size_t>(-1);
    double maxCoordinate = 1e9;
};
bool parseSvgPath(std::string_view d, Path& out, std::string& err, const SvgPathLimits& limits);

// Immutable vector art of an authored shape, shared by all its instances.
struct ShapeData {
    std::vector<DrawItem> items;
    Rect bounds;  // including half the stroke widths
    void computeBounds();
};

// The drawing API: line style, fills, move/line/curve, clear.
class Graphics {
public:
    void clear();
    void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1, LineCap cap = LineCap::Round,
                   LineJoin join = LineJoin::Round);
    void beginFill(uint32_t color, double alpha = 1);
    void beginGradientFill(const Paint& p);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ew, double eh);

    const std::vector<DrawItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    Rect bounds() const;
    // Bumped at every change; the renderer and hit tests key caches on it.
    uint64_t version() const { return version_; }
    // Number of items at the last render, so a renderer can add new segments only.
    size_t itemCount() const { return items_.size(); }

private:
    std::vector<DrawItem> items_;
    Stroke stroke_;
    Paint fill_;
    bool filling_ = false;
    double penX_ = 0, penY_ = 0;
    uint64_t version_ = 0;
    DrawItem& current();
    void touch();
    bool open_ = false;  // the last item may still be extended
    // Items that the next segments extend: the fill of an open beginFill and
    // the stroke of the current line style (-1: none yet).
    long fillItem_ = -1, strokeItem_ = -1;
    void segment(const PathCmd& c);  // a line or curve from the pen, into the open items
    void closeContour();             // closes the open items' last subpath
};

// Point-in-shape tests on flattened geometry.
bool hitDrawItems(const std::vector<DrawItem>& items, double x, double y);

}  // namespace rt
