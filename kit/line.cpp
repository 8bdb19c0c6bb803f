/*
 * Drawing calls issue the line style lazily: clearing the graphics drops the style, so a flag
 * shared by drawing and clearing makes the next call set it again. A drawer built without a board
 * has no shape, and its calls draw nothing.
 */
#include "kit/line.h"

namespace kit {

LineDrawer::LineDrawer(rt::Container& board, LineStyle style) : shape_(std::make_shared<rt::Shape>()), style_(style) {
    // The line takes no touches: a finger on it counts by what lies under it.
    shape_->setMouseEnabled(false);
    board.addChild(shape_);
}

void LineDrawer::style() {
    if (styled_ || !shape_) return;
    shape_->graphics().lineStyle(style_.width, style_.colour, style_.alpha, rt::LineCap::Round, rt::LineJoin::Round);
    styled_ = true;
}

void LineDrawer::moveTo(rt::Point p) {
    if (!shape_) return;
    style();
    shape_->graphics().moveTo(p.x, p.y);
    last_ = p;
}

void LineDrawer::lineTo(rt::Point p) {
    if (!shape_) return;
    style();
    shape_->graphics().lineTo(p.x, p.y);
    last_ = p;
}

void LineDrawer::line(rt::Point a, rt::Point b) {
    clear();
    moveTo(a);
    lineTo(b);
}

void LineDrawer::clear() {
    if (!shape_) return;
    shape_->graphics().clear();
    styled_ = false;
}

void LineDrawer::remove() {
    clear();
    // shape_ still owns the shape after this, so later drawing calls work on it unseen.
    if (shape_ && shape_->parent()) shape_->parent()->removeChild(shape_.get());
}

}  // namespace kit
