#pragma once
// Shadow matching, one round per frame of the board: each frame holds a set
// clip "set_<f>" with options o1..oN and their shadows o<k>target; one shadow,
// drawn at random, pops up, and the child drags the option that casts it onto
// it (the shadow's registration point inside the option's box). After the
// last round the end sound plays and 1300 ms later the game reports its win.
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/rounds.h"

namespace Activities_files {

class DragDrop_shadowMacthingP : public kit::Game {
public:
    DragDrop_shadowMacthingP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::FrameRounds rounds_;
    kit::DragCycle drag_;
    kit::PressHandlers presses_;
    std::vector<rt::MovieClipPtr> options_, shadows_;
    rt::MovieClipPtr shadow_;   // the round's shadow
    int k_ = 0;                 // the digit of the round shadow's option

    void setUp() override;
    void tearDown() override;
    void startRound();
    void onPress(const rt::MovieClipPtr& option);
    void onRelease();
    void rightDrop(const rt::MovieClipPtr& option, rt::Point p);
};

}  // namespace Activities_files
