#pragma once
// Joining dots with lines the game draws: a white closing edge joins the
// last dot back to the first until the picture is done; every join (by drag
// or by a tap on the next dot) draws a white line between the two dots. At
// dot N the dots and lines go and the finished picture `real` fades in.
#include <string>
#include <vector>

#include "kit/join_dots_game.h"

namespace Activities_files {

class DotToDot_Act : public kit::JoinDotsGame {
public:
    DotToDot_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::LineDrawer closingEdge_;
    std::vector<kit::LineDrawer> lines_;

    void setUpLines() override;
    void showJoin(int c) override;
    void tapNext(int next, rt::Event& e) override;
    void lastJoined() override;
    void drawLine(int from, int to);
    void tearDown() override;
};

}  // namespace Activities_files
