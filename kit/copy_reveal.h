#pragma once
// Copy reveal into one drop target, the clip `container`: its children from
// the second from the bottom upwards whose names hold "Copy" stand for the
// items dropped into it (the bottom-most child is its base picture). A right
// drop of an item shows every such child whose name holds the item's name.
//
// With the progress clip `CollectPlay` inside the container, the shown
// copies also play, and the played-copies watcher moves `CollectPlay` one
// frame per right drop, on the first display frame at which some copy
// stands past the middle of its frames.
#include <memory>
#include <string>

#include "platform/display/display.h"

namespace kit {

class CopyReveal {
public:
    static constexpr const char* kProgress = "CollectPlay";

    CopyReveal() = default;
    explicit CopyReveal(const rt::MovieClipPtr& container) : container_(container) {}

    rt::MovieClipPtr container() const { return container_.lock(); }
    // The progress clip, or null without one.
    rt::MovieClipPtr collectPlay() const;

    // Hides every copy. With rewind, when CollectPlay is there, every copy
    // and CollectPlay itself also go to frame 1, stopped.
    void hideCopies(bool rewind);
    // A right drop of the item: sets the pending mark and shows (with
    // CollectPlay: shows and plays) every child above the base picture whose
    // name holds the item's name.
    void reveal(const std::string& itemName);
    // The played-copies watcher, run at every display frame (with CollectPlay):
    // a copy on its last frame stops there; one past its middle sets the
    // half-passed mark; both marks set move CollectPlay a frame on and clear.
    void watchStep();

    // The finished picture `real` of the board, when there is one, takes the
    // container's place: the container is hidden, `real` shown and played
    // from frame 1. Whether there is one.
    bool showFinished(const rt::Container& board) const;

    bool pending() const { return pending_; }

private:
    std::weak_ptr<rt::MovieClip> container_;
    bool pending_ = false, halfPassed_ = false;
};

}  // namespace kit
