/*
 * Lets a piece be dragged, or turned by 90 degrees when it is pressed and released without moving.
 * press records the position and starts the drag; release compares the two positions and either
 * reports a drop or starts the turn. One piece is held at a time, and turning_ lists a piece until
 * its tween ends.
 */
#include "kit/turn_drag.h"

#include <cmath>

namespace kit {

double angleApart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    // The shorter way round counts: 350 and 10 differ by 340, which gives 20.
    return d > 180 ? 360 - d : d;
}

bool snapsOnto(const rt::DisplayObject& piece, const rt::DisplayObject& shadow, const rt::DisplayObject& board) {
    if (!piece.getBounds(nullptr).intersects(shadow.getBounds(nullptr))) return false;
    if (!rt::containsText(shadow.name(), piece.name())) return false;
    if (angleApart(piece.rotation(), shadow.rotation()) > 2) return false;
    rt::Rect box = piece.getBounds(&board);
    // The tolerance grows with the piece: a box 100 wide must lie less than 10 off horizontally.
    return std::fabs(piece.x() - shadow.x()) < box.width / 10 && std::fabs(piece.y() - shadow.y()) < box.height / 10;
}

void TurnDragPieces::add(const rt::MovieClipPtr& piece) {
    presses_.on(piece, [this](const rt::MovieClipPtr& p) { press(p); });
}

void TurnDragPieces::press(const rt::MovieClipPtr& piece) {
    if (turning(piece.get()) || held_.lock()) return;
    // The last child is drawn on top, so the held piece passes over the others.
    if (auto parent = piece->parent()) parent->setChildIndex(piece.get(), parent->numChildren() - 1);
    held_ = piece;
    pressAt_ = rt::Point{piece->x(), piece->y()};
    piece->startDrag(false);
    // The release ends the drag wherever it happens.
    release_ = scope_.listenStage(rt::ev::MOUSE_UP, [this](rt::Event&) { release(); });
}

void TurnDragPieces::release() {
    auto piece = held_.lock();
    // stop clears held_, so the piece is locked beforehand.
    stop();
    if (!piece || !pressAt_) return;
    const bool still = piece->x() == pressAt_->x && piece->y() == pressAt_->y;
    pressAt_.reset();
    if (!still) {
        if (onDrop_) onDrop_(piece);
        return;
    }
    turning_.insert(piece.get());
    rt::TweenProps to;
    to.rotation = piece->rotation() + 90;
    to.shortRotation = true;
    std::weak_ptr<rt::MovieClip> weak = piece;
    // The raw pointer serves only as a key to erase, so the callback never dereferences it.
    const rt::DisplayObject* raw = piece.get();
    scope_.tweenTo(piece, 500, to, rt::Ease::QuadOut, [this, raw] { turning_.erase(raw); });
    if (onTurn_) onTurn_(piece);
}

void TurnDragPieces::stop() {
    if (auto p = held_.lock()) p->stopDrag();
    held_.reset();
    if (release_) scope_.cancel(release_);
    release_ = 0;
}

}  // namespace kit
