#pragma once
// Balloon pop: the balloons rise one after another from below the scene to
// a common line, and the child pops them by tapping: each pop plays the pop
// sound, a star burst and the balloon's burst. The game is won when every
// balloon of the board has been popped and the last star has ended.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class Ballon_Pop_Act : public kit::Game {
public:
    Ballon_Pop_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> balloons_;
    std::vector<rt::MovieClipPtr> bursting_;
    size_t next_ = 0;
    int popped_ = 0;
    double line_ = 0;
    kit::Handle check_ = 0;

    void setUp() override;
    void tearDown() override;
    void applyTween();
    void onClick(const rt::MovieClipPtr& balloon);
    void check();
};

}  // namespace Activities_files
