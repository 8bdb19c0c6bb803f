/*
 * Turns a fractional or out-of-range count into a playable one and words the complaint that goes
 * with it.
 */
#include "kit/round_goal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

RoundGoal roundGoal(double activityNum, int available) {
    RoundGoal g;
    available = std::max(available, 0);
    char num[64];
    std::snprintf(num, sizeof num, "%g", activityNum);
    // NaN must leave here, since it would pass through clamp and has no int value.
    if (!std::isfinite(activityNum)) {
        g.rounds = available;
        g.problem = std::string("ActivityNum ") + num + " is not a number; playing " + std::to_string(available);
        return g;
    }
    double up = std::ceil(activityNum);
    // With 5 available, 2.3 gives 3, 9 gives 5 and -4 gives 1.
    g.rounds = static_cast<int>(std::clamp(up, available > 0 ? 1.0 : 0.0, double(available)));
    if (up != activityNum || activityNum < 1 || activityNum > available)
        g.problem = std::string("ActivityNum ") + num + " is not a whole number from 1 to " +
                    std::to_string(available) + "; playing " + std::to_string(g.rounds);
    return g;
}

}  // namespace kit
