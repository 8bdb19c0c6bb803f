#pragma once
// Pattern completion, one round per frame of the board: the cells tar1..tarN
// show a random two-picture pattern (runs of one, two or three) whose last
// cell is blank; the child drags the option ("obj" clips) showing the picture
// that continues it onto the blank cell. The next round comes at once; 1300
// ms after the last the game reports its win, silently.
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/rounds.h"

namespace Activities_files {

class DragDrop_patternMacthingP : public kit::Game {
public:
    DragDrop_patternMacthingP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::FrameRounds rounds_;
    kit::DragCycle drag_;
    kit::PressHandlers presses_;
    std::vector<rt::MovieClipPtr> options_, cells_;
    int answer_ = 0;   // the frame the blank cell's picture is, 1 or 2

    void setUp() override;
    void tearDown() override;
    void startRound();
    void patternSetting();
    void onPress(const rt::MovieClipPtr& option);
    void onRelease();
};

}  // namespace Activities_files
