#pragma once
// Collecting into numbered containers: every object whose name holds
// "container" + i + "t" belongs to container i ("container" + i). A right
// drop hides the object and fills its container up one frame (frame 1 empty,
// the last frame full), or, with the flag clip `logo` on the board (reveal
// mode), shows the object's copy inside the container: its child bearing
// the object's name. The game is won when every container is full, or when
// every copy counted at set-up is shown; 1000 ms later the praise word,
// 1800 ms after it the win. Container numbers are matched as text, so a
// board holds at most 9 containers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"

namespace kit {

// A fill-up clip one frame further, stopped there.
inline void fillUp(rt::MovieClip& container) { container.nextFrame(); }
// Whether a fill-up clip stands on its last frame.
inline bool standsFull(const rt::MovieClip& container) { return container.currentFrame() == container.totalFrames(); }

class ContainerCollectGame : public Game {
public:
    static constexpr const char* kRevealFlag = "logo";

    // animatedObjects: the objects play a short animation of their own from
    // set-up and rest on their next-to-last frame; they have no held look, and
    // a label is read on the frame they show at the press. Otherwise they show
    // frame 2 while held and the label of frame 2 is read.
    ContainerCollectGame(rt::Stage& stage, const std::string& languageCode, bool animatedObjects);

    bool revealMode() const { return reveal_; }
    int copies() const { return copies_; }

protected:
    void setUp() override;
    void tearDown() override;

private:
    PressHandlers presses_{scope()};
    bool animated_;
    bool reveal_ = false;
    int copies_ = 0, revealed_ = 0;
    DragCycle drag_;
    std::vector<rt::MovieClipPtr> containers_;   // container i at index i - 1; null when missing
    std::vector<std::weak_ptr<rt::MovieClip>> objects_;

    void onPress(const rt::MovieClipPtr& obj);
    void onRelease();
    bool won() const;
    void restObjects();
};

}  // namespace kit
