#pragma once
// Press handlers on a game's pieces: one handler per piece, added when the
// piece starts taking presses and removed when it stops; every one ends with
// the game's scope. A press is the finger going down on the piece: what a
// piece the child picks up or drags listens for. A tap (down and up on the
// same clip) is kit/tap.h's TapHandlers.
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
    explicit PressHandlers(GameScope& scope) : scope_(scope) {}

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
    std::map<const rt::DisplayObject*, Handle> handles_;
};

}  // namespace kit
