#pragma once
// Odd one out: the board holds sets "set_<n>" of objects, shown one at a
// time in random order; in each the child taps the odd object, `right`.
// A right tap bursts the star on it and shows the next set at once; a
// wrong tap only plays the wrong sound. After ActivityNum sets the board
// stops taking taps, `final` shows, the praise word plays at 700 ms and the
// win follows at 2000 ms.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class OddOneOut_Act : public kit::Game {
public:
    OddOneOut_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<std::string> sets_;   // set numbers still to play, in child order
    rt::MovieClipPtr current_;
    size_t drawn_ = 0;
    int count_ = 0, goal_ = 0;

    void setUp() override;
    void findRandomNum();
    void onClick();
    void onWrongClick();
    rt::DisplayPtr answer() const;
};

}  // namespace Activities_files
