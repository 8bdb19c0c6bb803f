#pragma once
// Whack-a-mole: one mole at a time, drawn at random from the moles not yet
// hit, pops up by its own animation; a tap on it while it pops hits it (the
// whack sound, its hit animation, and it leaves the game), and the next mole
// pops at once; a mole that goes down unhit is followed by a new draw. The
// game is won when every mole has been hit (every mole the board holds,
// when it lacks one of mole1..moleN).
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class WhackAMole_Act : public kit::Game {
public:
    WhackAMole_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> pool_;   // the moles not yet hit, in the order of the last shuffle
    std::vector<rt::MovieClipPtr> whacks_;
    rt::MovieClipPtr current_;
    bool popping_ = false;
    int hits_ = 0;
    int goal_ = 0;   // the moles found at set-up

    void setUp() override;
    void tearDown() override;
    void onTimer();
    void check();
    void onWhack(const rt::MovieClipPtr& mole);
};

}  // namespace Activities_files
