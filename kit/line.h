#pragma once
// The line drawer: a line the game draws by code over a board, as a shape
// child of the board with one line style, added to segment by segment,
// cleared and drawn again. The line takes no touches (a finger on it counts
// by what lies under it). A drawing that only grows by segments is kept by
// the renderer and only its new segments are drawn.
#include <cstdint>
#include <memory>

#include "platform/display/display.h"

namespace kit {

struct LineStyle {
    double width = 5;         // in the board's own units
    uint32_t colour = 0xFFFFFF;
    double alpha = 1;
};

class LineDrawer {
public:
    LineDrawer() = default;
    // Adds a new, empty shape on top of the board's children.
    LineDrawer(rt::Container& board, LineStyle style);

    // Starts a new run of segments at p (board coordinates).
    void moveTo(rt::Point p);
    // A straight segment from the last point to p; p becomes the last point.
    void lineTo(rt::Point p);
    // Clears the drawing and draws one straight line from a to b (a rubber band).
    void line(rt::Point a, rt::Point b);
    // Erases every segment; the shape stays where it is.
    void clear();
    // Erases the line and takes its shape off the board.
    void remove();

    rt::Point last() const { return last_; }
    bool onBoard() const { return shape_ && shape_->parent(); }
    const std::shared_ptr<rt::Shape>& shape() const { return shape_; }

private:
    std::shared_ptr<rt::Shape> shape_;
    LineStyle style_;
    rt::Point last_;
    bool styled_ = false;
    void style();
};

}  // namespace kit
