/*
 * Keeps one scope listener per piece, keyed by the piece's address; on() drops the old one through
 * off() before adding another, so a press never runs two handlers.
 */
#include "kit/presses.h"

namespace kit {

void PressHandlers::on(const rt::MovieClipPtr& piece, Fn fn) {
    if (!piece) return;
    off(piece.get());
    // Held weakly, so the listener does not itself keep the piece alive.
    std::weak_ptr<rt::MovieClip> weak = piece;
    auto shared = std::make_shared<Fn>(std::move(fn));
    Handle h = scope_.listen(piece, rt::ev::MOUSE_DOWN, [weak, shared](rt::Event&) {
        if (auto p = weak.lock()) (*shared)(p);
    });
    if (h) handles_[piece.get()] = h;
}

void PressHandlers::off(const rt::DisplayObject* piece) {
    auto it = handles_.find(piece);
    if (it == handles_.end()) return;
    scope_.cancel(it->second);
    handles_.erase(it);
}

void PressHandlers::clear() {
    for (auto& [p, h] : handles_) scope_.cancel(h);
    handles_.clear();
}

}  // namespace kit
