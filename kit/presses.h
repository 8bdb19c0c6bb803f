#pragma once
// Press handlers on a game's pieces: one handler per piece, added when the
// piece starts taking presses and removed when it stops; every one ends with
// the game's scope.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

class PressHandlers {
public:
    using Fn = std::function<void(const rt::MovieClipPtr&)>;
    // type: the event a piece takes ("mouseDown" for presses, "click" for taps).
    explicit PressHandlers(GameScope& scope, std::string type = rt::ev::MOUSE_DOWN)
        : scope_(scope), type_(std::move(type)) {}

    // The piece takes presses: fn runs with the piece at each one. A piece
    // that already takes them gets the new handler instead.
    void on(const rt::MovieClipPtr& piece, Fn fn);
    // The piece takes no more presses.
    void off(const rt::DisplayObject* piece);
    // No piece takes presses.
    void clear();
    bool takes(const rt::DisplayObject* piece) const { return handles_.count(piece) > 0; }
    size_t size() const { return handles_.size(); }

private:
    GameScope& scope_;
    std::string type_;
    std::map<const rt::DisplayObject*, Handle> handles_;
};

}  // namespace kit
