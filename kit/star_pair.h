#pragma once
// The in-clip star pair: two star animations `starAnim1` and `starAnim2`
// inside the board that mark both places of a find (the two clips of a
// difference, the two members of a pair). At rest both stand hidden on
// frame 1; a find moves them, shows them and plays them from frame 1, and
// a hook on a last frame puts them back to rest.
#include <functional>
#include <memory>

#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

class StarPair {
public:
    enum class End {
        // One hook on starAnim1's last frame rests both stars and then calls
        // the find's end hook; a new find replaces the hook, so one hook
        // serves both finds and the earlier find's stars end early.
        Together,
        // Each star's own one-shot hook rests it.
        Each,
    };

    // Finds both stars in the board. Lives within its scope's lifetime.
    StarPair(GameScope& scope, const rt::MovieClipPtr& board, End end);
    ~StarPair();
    StarPair(const StarPair&) = delete;
    StarPair& operator=(const StarPair&) = delete;

    // Whether the board holds both stars.
    bool present() const { return one() && two(); }
    rt::MovieClipPtr one() const { return one_.lock(); }
    rt::MovieClipPtr two() const { return two_.lock(); }

    // Gives both stars the height p x H (scalingheight, in the board's coordinates).
    void size(double p, const ScreenMetrics& m);
    // Both to frame 1, stopped and hidden.
    void rest();
    // starAnim1 to point a, starAnim2 to point b (board coordinates), both
    // shown and played from frame 1. With End::Together, onEnd runs once the
    // stars are back at rest.
    void play(rt::Point a, rt::Point b, std::function<void()> onEnd = nullptr);

private:
    GameScope& scope_;
    std::weak_ptr<rt::MovieClip> one_, two_;
    End end_;
    Handle hook1_ = 0, hook2_ = 0;
    std::function<void()> onEnd_;
    static void restStar(const rt::MovieClipPtr& s);
    Handle hookLast(const rt::MovieClipPtr& s, Handle& slot, std::function<void()> fn);
};

}  // namespace kit
