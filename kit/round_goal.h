#pragma once
// ActivityNum read as a count of rounds (sets, finds, objects) within what
// the board offers. A game that counts right acts up to ActivityNum has no
// rule for a value below 1, not whole, or above the number of rounds its
// board holds; read through here, the count is always one the board can
// play, and the game is won when its count reaches it.
#include <string>

namespace kit {

struct RoundGoal {
    // ActivityNum when it is a whole number from `least` (1 unless the game
    // says) to `available`; otherwise the next whole number above it, kept
    // within least .. available (all of them when it is not a number; 0 when
    // the board offers fewer than `least`).
    int rounds = 0;
    // What was wrong with ActivityNum, for the game's one line on standard
    // error; empty when it fitted.
    std::string problem;
};

RoundGoal roundGoal(double activityNum, int available, int least = 1);

}  // namespace kit
