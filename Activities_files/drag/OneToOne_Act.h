#pragma once
// One to one: good objects (names holding "obj") go one each into the empty
// numbered slots container_1..container_N; decoys ("objwrong") are refused
// everywhere. A good object takes the first empty slot, in number order, that
// it overlaps. After the last one the praise word, with the right sound of
// the winning drop over it, and 1500 ms later the win. The bottom-most child
// of the board is never an object.
#include <map>
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"

namespace Activities_files {

class OneToOne_Act : public kit::Game {
public:
    OneToOne_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::PressHandlers presses_{scope()};
    kit::DragCycle drag_;
    std::vector<rt::MovieClipPtr> slots_;   // container_k at index k - 1; null when missing
    int placed_ = 0;

    void setUp() override;
    void tearDown() override;
    void onPress(const rt::MovieClipPtr& obj);
    void onRelease();
    // The first empty slot, in number order, that the held object overlaps; null when none.
    rt::MovieClipPtr emptySlotUnder() const;
};

}  // namespace Activities_files
