/*
 * Trades clip positions at random and deals board frames from a shrinking pool. The dealt frame
 * stays at the front, where roundWon removes it.
 */
#include "kit/shuffle.h"

namespace kit {

void shufflePos(std::vector<rt::DisplayPtr>& clips, rt::RandomSource& random) {
    std::vector<rt::Point> noted;
    noted.reserve(clips.size());
    // A null clip still takes up an entry, so the indexes of both lists keep matching.
    for (auto& c : clips) noted.push_back(c ? rt::Point{c->x(), c->y()} : rt::Point{});
    ShuffleArray(clips, random);
    for (size_t k = 0; k < clips.size(); ++k)
        if (clips[k]) clips[k]->setPosition(noted[k].x, noted[k].y);
}

FramePool::FramePool(int frames) {
    for (int f = 1; f <= frames; ++f) frames_.push_back(f);
}

int FramePool::startRound(rt::MovieClip& board, rt::RandomSource& random) {
    if (frames_.empty()) return 0;
    ShuffleArray(frames_, random);
    board.gotoAndStop(frames_.front());
    return frames_.front();
}

void FramePool::roundWon() {
    if (!frames_.empty()) frames_.erase(frames_.begin());
}

}  // namespace kit
