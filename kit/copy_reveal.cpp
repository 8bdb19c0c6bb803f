/*
 * Shows hidden copies inside a container as items are collected. When the container also holds a
 * progress clip, reveal plays the matching copies and watchStep moves that clip on; without one,
 * the copies are just made visible. showFinished swaps the container for the finished clip.
 */
#include "kit/copy_reveal.h"

#include "kit/names.h"

namespace kit {

rt::MovieClipPtr CopyReveal::collectPlay() const {
    auto c = container();
    return c ? clipNamed(*c, kProgress) : nullptr;
}

void CopyReveal::hideCopies(bool rewind) {
    auto c = container();
    if (!c) return;
    auto progress = collectPlay();
    // Index 0, the bottom child, is left alone whatever its name.
    for (int i = 1; i < c->numChildren(); ++i) {
        auto& copy = c->children()[size_t(i)];
        if (!rt::containsText(copy->name(), "Copy")) continue;
        copy->setVisible(false);
        if (rewind && progress && copy->isMovieClip()) static_cast<rt::MovieClip&>(*copy).gotoAndStop(1);
    }
    if (rewind && progress) progress->gotoAndStop(1);
}

void CopyReveal::reveal(const std::string& itemName) {
    pending_ = true;
    auto c = container();
    if (!c) return;
    const bool play = collectPlay() != nullptr;
    for (int i = 1; i < c->numChildren(); ++i) {
        auto& copy = c->children()[size_t(i)];
        if (!rt::containsText(copy->name(), itemName)) continue;
        copy->setVisible(true);
        if (play && copy->isMovieClip()) static_cast<rt::MovieClip&>(*copy).play();
    }
}

// Without a clip named real nothing changes, and false tells the caller so.
bool CopyReveal::showFinished(const rt::Container& board) const {
    auto real = clipNamed(board, "real");
    if (!real) return false;
    if (auto c = container()) c->setVisible(false);
    real->setVisible(true);
    real->gotoAndPlay(1);
    return true;
}

void CopyReveal::watchStep() {
    auto c = container();
    auto progress = collectPlay();
    if (!c || !progress) return;
    // From the second from the bottom to the second from the top.
    for (int i = 1; i < c->numChildren() - 1; ++i) {
        auto& ch = c->children()[size_t(i)];
        if (!ch->isMovieClip() || !rt::containsText(ch->name(), "Copy")) continue;
        auto& copy = static_cast<rt::MovieClip&>(*ch);
        if (copy.currentFrame() == copy.totalFrames()) copy.stop();
        // A copy of 10 frames passes its half at frame 6, as 5 is not greater than 5.
        if (copy.currentFrame() > copy.totalFrames() * 0.5) halfPassed_ = true;
    }
    // Clearing both flags together keeps this to one frame of progress per reveal; two reveals
    // before this point also give a single frame.
    if (pending_ && halfPassed_) {
        progress->nextFrame();
        pending_ = halfPassed_ = false;
    }
}

}  // namespace kit
