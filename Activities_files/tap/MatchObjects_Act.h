#pragma once
// Matching pairs, plain form: the child taps one member of a pair (it plays
// its selected look, a sound plays and the hand points at its partner), then
// a second member: the partner takes the pair off the board with the final
// sound and a star, any other member plays the wrong sound. When every pair
// is found the praise word follows and the game reports its win.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class MatchObjects_Act : public kit::Game {
public:
    MatchObjects_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> members_;  // every child that took taps at set-up
    int tapCount_ = 0;
    std::string firstKey_;
    int found_ = 0;

    void setUp() override;
    void onClick(const rt::MovieClipPtr& member);
    void checkFound(const rt::MovieClipPtr& second);
};

}  // namespace Activities_files
