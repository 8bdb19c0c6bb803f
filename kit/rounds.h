#pragma once
// Rounds played one per frame of the board: each round shuffles the frames
// not yet won and shows the first; the game is over when the round counter
// passes the number of frames. Plus the pop-up of a round's clips (growing
// from scale 0 to their own scale) and the hide label a filled clip may carry.
#include <functional>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "kit/shuffle.h"
#include "platform/display/display.h"
#include "platform/loop/random.h"

namespace kit {

class FrameRounds {
public:
    FrameRounds() = default;
    // One round per frame of the board.
    explicit FrameRounds(int frames) : frames_(frames), pool_(frames) {}

    // Adds 1 to the round counter; past the last round returns false and
    // leaves the board alone; otherwise shuffles the pool and sends the
    // board to its first entry, stopped.
    bool next(rt::MovieClip& board, rt::RandomSource& random);
    // The current round's frame leaves the pool.
    void won() { pool_.roundWon(); }

    int round() const { return round_; }
    int frames() const { return frames_; }
    int frame() const { return pool_.current(); }
    const FramePool& pool() const { return pool_; }

private:
    int frames_ = 0, round_ = 0;
    FramePool pool_;
};

// Grows the clip from scale 0 to the scale it has now, over ms (quadratic
// ease-out), through the scope, so a teardown stops it.
rt::TweenPtr growIn(GameScope& scope, const rt::DisplayPtr& clip, double ms, std::function<void()> done = nullptr);
// Grows every clip at once; done runs once, when the last growth ends (at
// once for an empty list).
void growAll(GameScope& scope, const std::vector<rt::MovieClipPtr>& clips, double ms, std::function<void()> done);

// The hide label: a frame label that contains "visible" names, by the text
// between its first and second "_", a child of the board to hide
// ("visible_sun_1" names `sun`). Empty when the label names none.
std::string hideLabelName(const std::string& label);
// Hides the board's child that the label of the clip's current frame names.
void applyHideLabel(const rt::MovieClip& clip, rt::Container& board);

}  // namespace kit
