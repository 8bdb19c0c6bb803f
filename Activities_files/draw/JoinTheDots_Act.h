#pragma once
// Joining dots with segment clips: `tar<k>` animates the line from dot k to
// dot k + 1 (`tarN` closes the picture and is shown drawn from the start).
// A tap on the next dot joins it as a drag over it does. The rubber band is
// black. After dot N the game waits for every playing segment to reach its
// next-to-last frame; then the dots and segments go and the finished
// picture `done` fades in.
#include <memory>
#include <string>
#include <vector>

#include "kit/join_dots_game.h"

namespace Activities_files {

class JoinTheDots_Act : public kit::JoinDotsGame {
public:
    JoinTheDots_Act(rt::Stage& stage, const std::string& languageCode);

private:
    std::vector<std::weak_ptr<rt::MovieClip>> playing_;
    kit::Handle watcher_ = 0;

    rt::MovieClipPtr segment(int k) const;
    void setUpLines() override;
    void showJoin(int c) override;
    void tapNext(int next, rt::Event& e) override;
    void lastJoined() override;
    void watchSegments();
    void tearDown() override;
};

}  // namespace Activities_files
