#pragma once
// Drag to target, P form: the pieces o1..oN trade their places at random and
// the hand shows the first one going into its slot (piece name + "Target"),
// over and over. Each piece dropped into its slot vanishes and the slot shows
// it filled; then the final sound, and the game reports its win. No praise
// word. With the flag clip `logo` the pieces go in the order of their numbers.
#include <string>

#include "kit/shuffled_slots_game.h"

namespace Activities_files {

class DragDrop_ActP : public kit::ShuffledSlotsGame {
public:
    DragDrop_ActP(rt::Stage& stage, const std::string& languageCode);

protected:
    // `other` and the buttons go; 800 ms later the final sound, 1500 ms after it the win.
    void startEnding() override;
};

}  // namespace Activities_files
