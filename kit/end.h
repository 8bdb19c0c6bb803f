#pragma once
// The end sequence: the home and skip buttons hidden at completion, the
// game's own steps chained by timeouts, and ftnGameOver.
#include <functional>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

inline constexpr const char* kBackFromAct = "backFromAct";

// Hides the stage children "actHome" and "ActSkip" (each if present).
void hideEndButtons(rt::Stage& stage);
// Hides only "actHome".
void hideHomeButton(rt::Stage& stage);

enum class GameOver {
    StopSounds,    // stop all sounds, then "backFromAct"
    DispatchOnly,  // "backFromAct" only
};
// The last step of every game.
void ftnGameOver(rt::Stage& stage, GameOver variant = GameOver::StopSounds);

// The pending step: one field holding the handle of the game's pending
// one-shot timeout. A chained ending puts each next step into the same field.
// Setting a new step does not cancel the one held before; the scope still
// owns every timeout, so releaseAll cancels them all.
class PendingStep {
public:
    explicit PendingStep(GameScope& scope) : scope_(scope) {}
    void set(double ms, std::function<void()> fn) { handle_ = scope_.setTimeout(ms, std::move(fn)); }
    // Cancels the step the field holds.
    void cancel() {
        if (handle_) scope_.cancel(handle_);
        handle_ = 0;
    }
    bool pending() const { return handle_ && scope_.active(handle_); }
    Handle handle() const { return handle_; }

private:
    GameScope& scope_;
    Handle handle_ = 0;
};

}  // namespace kit
