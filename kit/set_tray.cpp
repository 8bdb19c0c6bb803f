/*
 * Stands a panel at a screen edge and hands out its hidden sets in number order, remembering for
 * each piece what is needed to end a zoom or undo a lift. Call setUp first, because showNext stops
 * at the count it makes. Call finishZoom before liftOut on a piece still growing, or the
 * half-grown scale is noted as its tray scale. Both maps are keyed by the piece's address, and a
 * record is erased when it is used.
 */
#include "kit/set_tray.h"

#include "kit/names.h"

namespace kit {

rt::Point trayPoint(const rt::DisplayObject& panel, const ScreenMetrics& m) {
    rt::Rect b = panel.getBounds(panel.parent());
    // On a 1000 by 600 screen, a panel 120 wide and 500 high goes to (1000, 300).
    return b.height > b.width ? rt::Point{m.W, m.H / 2} : rt::Point{m.W / 2, m.H};
}

void placeTray(rt::DisplayObject& panel, const ScreenMetrics& m) {
    rt::Point p = trayPoint(panel, m);
    if (panel.parent()) p = panel.parent()->globalToLocal(p);
    panel.setPosition(p.x, p.y);
}

SetTray::SetTray(GameScope& scope, const rt::MovieClipPtr& panel) : scope_(scope), panel_(panel) {}

int SetTray::setUp() {
    sets_ = current_ = 0;
    if (auto panel = panel_.lock())
        for (auto& c : panel->children())
            if (rt::containsText(c->name(), "set")) {
                // Any name holding "set" is counted, but currentSet looks up an exact number, so
                // the names must run from set1 without gaps.
                ++sets_;
                c->setVisible(false);
            }
    return sets_;
}

rt::MovieClipPtr SetTray::currentSet() const {
    auto panel = panel_.lock();
    return panel ? clipNamed(*panel, "set" + std::to_string(current_)) : nullptr;
}

std::vector<rt::MovieClipPtr> SetTray::showNext(double zoomMs) {
    std::vector<rt::MovieClipPtr> pieces;
    if (++current_ > sets_) return pieces;
    auto set = currentSet();
    if (!set) return pieces;
    set->setVisible(true);
    for (auto& p : clipsWhere(*set, nameStarts("o"))) {
        // Size and place are read before zoomIn starts, since it begins at scale 0.
        Zoom z{nullptr, p->x(), p->y(), p->scaleX(), p->scaleY()};
        z.tween = scope_.zoomIn(p, zoomMs, rt::Ease::Linear);
        zooms_[p.get()] = z;
        p->gotoAndStop(1);
        pieces.push_back(p);
    }
    return pieces;
}

void SetTray::finishZoom(const rt::MovieClipPtr& piece) {
    auto it = zooms_.find(piece.get());
    if (it == zooms_.end()) return;
    Zoom z = it->second;
    zooms_.erase(it);
    if (!z.tween || z.tween->finished()) return;
    z.tween->stop();
    piece->setScaleX(z.scaleX);
    piece->setScaleY(z.scaleY);
    piece->setPosition(z.x, z.y);
}

void SetTray::liftOut(const rt::MovieClipPtr& piece, rt::Container& board, double scaleX, double scaleY) {
    auto set = std::dynamic_pointer_cast<rt::MovieClip>(piece->parent() ? piece->parent()->weak_from_this().lock()
                                                                          : nullptr);
    // Noted before addChild, which changes the parent that these coordinates belong to.
    noted_[piece.get()] = Noted{set, piece->x(), piece->y(), piece->scaleX(), piece->scaleY()};
    board.addChild(piece);
    piece->setScaleX(scaleX);
    piece->setScaleY(scaleY);
    rt::Point p = board.globalToLocal({scope_.stage().mouseX(), scope_.stage().mouseY()});
    piece->setPosition(p.x, p.y);
}

void SetTray::putBack(const rt::MovieClipPtr& piece) {
    auto it = noted_.find(piece.get());
    if (it == noted_.end()) return;
    Noted n = it->second;
    noted_.erase(it);
    // The piece rejoins its set first, as the noted numbers are in the set's coordinates.
    if (auto set = n.set.lock()) set->addChild(piece);
    piece->setScaleX(n.scaleX);
    piece->setScaleY(n.scaleY);
    piece->setPosition(n.x, n.y);
}

}  // namespace kit
