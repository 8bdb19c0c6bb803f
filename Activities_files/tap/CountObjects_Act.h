#pragma once
// Counting: each round shows one display "display_<n>" and one board
// "set_<x>" of answers "obj_<d>", drawn independently at random; the child
// taps the answer whose number is the display's. The number is read from
// the name of the clip the finger hits and compared as text, so "05" is
// not "5" and a tap on a clip inside an answer is wrong. A right tap speaks
// the number, hides board and display and draws the next round at once;
// after ActivityNum rounds the praise word plays at 1000 ms and the win
// follows at 2500 ms.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class CountObjects_Act : public kit::Game {
public:
    CountObjects_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<std::string> boards_, displays_;   // numbers still to play, in child order
    size_t boardAt_ = 0, displayAt_ = 0;
    rt::MovieClipPtr board_, display_;
    int count_ = 0, goal_ = 0;

    void setUp() override;
    void findRandomNum();
    void onClick(const kit::Tap& tap);
};

}  // namespace Activities_files
