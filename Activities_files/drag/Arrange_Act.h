#pragma once
// Sliding slides into order: the numbered slides slide_1..slide_N stand on a
// rail out of order; the child slides them along it, the others stepping
// aside, and every release plays the drop sound and snaps the slide onto
// its place. Once they stand in number order from left to right the star
// bursts, the finished picture `real` plays with the final sound, the home
// button goes (skip stays), and 1900 ms later the praise word (without
// language folder) plays; 3900 ms after the completion the game reports its
// win, leaving the sounds playing.
#include <string>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/rail.h"

namespace Activities_files {

class Arrange_Act : public kit::Game {
public:
    Arrange_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::PressHandlers presses_{scope()};
    kit::Rail rail_;
    std::weak_ptr<rt::MovieClip> last_;   // the slide pressed last
    kit::FingerListeners finger_{scope()};

    void setUp() override;
    void tearDown() override;
    void onPress(const rt::MovieClipPtr& slide);
    void onMove();
    void onRelease();
    void complete();
};

}  // namespace Activities_files
