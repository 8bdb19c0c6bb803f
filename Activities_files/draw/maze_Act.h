#pragma once
// The maze: `tracebound` holds the path `traces`, whose children are
// invisible segments, and the character `runChar`. The child puts a finger
// on the start segment `startTrace` and draws along the path; each segment
// reached next to the lit path lights up with the right sound. An early
// release darkens the lit path again from its end, faster and faster, each
// step with the wrong sound. At the goal segment `lastObj` the maze shows
// its solved look (frame 2 of `traces`) and the character runs; the final
// sound comes at its label "PlaySound" and the game ends at its
// next-to-last frame.
#include <memory>
#include <string>
#include <vector>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/replay_sound.h"

namespace Activities_files {

class maze_Act : public kit::Game {
public:
    maze_Act(rt::Stage& stage, const std::string& languageCode);

    // The unwind's first interval and its floor: each step shortens the next by 20 ms down to 20.
    static constexpr double kUnwindStart = 200;

private:
    rt::MovieClipPtr tracebound_, traces_, runChar_;
    std::vector<std::weak_ptr<rt::DisplayObject>> lit_;   // appleTrackArr: the lit path, in lighting order
    bool started_ = false, goal_ = false;
    double interval_ = kUnwindStart;
    kit::Handle unwind_ = 0;
    kit::FingerListeners finger_;
    kit::ReplaySound join_, wrong_, moving_;

    void setUp() override;
    void tearDown() override;
    void showTrace(rt::Event& e);
    void checkTrace();
    void undoTrace();
    void moveChar();
    bool isLit(const rt::DisplayObject* s) const;
    void light(const rt::DisplayPtr& s);
};

}  // namespace Activities_files
