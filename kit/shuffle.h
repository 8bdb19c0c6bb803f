#pragma once
// Shuffles: ShuffleArray, the position shuffle and the frame pool.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/random.h"

namespace kit {

// For i from the last index down to 0: r := floor(random x (i + 1)); swap
// the entries at r and i. One draw per index, index 0 included. Shuffles in
// place and returns the list.
template <class T>
std::vector<T>& ShuffleArray(std::vector<T>& list, rt::RandomSource& random) {
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        double v = random.next();
        int r = std::isfinite(v) ? int(std::floor(v * double(i + 1))) : 0;
        r = std::clamp(r, 0, i);
        if (r != i) std::swap(list[size_t(r)], list[size_t(i)]);
    }
    return list;
}

// Notes every clip's position in list order, shuffles the list, then gives
// the clip now at index k the position noted for index k. The list stays in
// its shuffled order.
void shufflePos(std::vector<rt::DisplayPtr>& clips, rt::RandomSource& random);

// The frames 1..N of a board, one per round: each round shuffles the pool
// and shows its first entry; a won round's frame does not come again.
class FramePool {
public:
    FramePool() = default;
    explicit FramePool(int frames);
    // Shuffles the pool and sends the board to its first frame, stopped;
    // returns that frame (0 when the pool is empty).
    int startRound(rt::MovieClip& board, rt::RandomSource& random);
    // Removes the current round's frame (the first entry).
    void roundWon();
    int current() const { return frames_.empty() ? 0 : frames_.front(); }
    const std::vector<int>& frames() const { return frames_; }
    bool empty() const { return frames_.empty(); }

private:
    std::vector<int> frames_;
};

}  // namespace kit
