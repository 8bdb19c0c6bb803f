/*
 * Rounds ActivityNum up and clamps it to what the board can play, returning early when the board
 * offers too little or the value is not finite.
 */
#include "kit/round_goal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

RoundGoal roundGoal(double activityNum, int available, int least) {
    RoundGoal g;
    available = std::max(available, 0);
    least = std::max(least, 1);
    char num[64];
    std::snprintf(num, sizeof num, "%.15g", activityNum);
    if (available < least) {
        g.problem = std::string("ActivityNum ") + num + ": the board holds nothing to play";
        return g;
    }
    if (!std::isfinite(activityNum)) {
        g.rounds = available;
        g.problem = "ActivityNum is not a number; playing " + std::to_string(available);
        return g;
    }
    double up = std::ceil(activityNum);
    // The early return above ensures least <= available, which std::clamp requires, and clamping
    // before the cast keeps a huge value from overflowing int. With 1 to 5, 2.3 gives 3 and 9
    // gives 5.
    g.rounds = static_cast<int>(std::clamp(up, double(least), double(available)));
    if (up != activityNum || activityNum < least || activityNum > available)
        g.problem = std::string("ActivityNum ") + num + " is not a whole number from " + std::to_string(least) +
                    " to " + std::to_string(available) + "; playing " + std::to_string(g.rounds);
    return g;
}

}  // namespace kit
