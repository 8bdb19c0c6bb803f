#pragma once
// Colouring from memory: the P form of the swatch colouring game with a
// memory phase. The finished picture `real` shows for 2 seconds under a
// running `clock` and the timer sound, then hides and the reset button
// `resetbtn` appears; a tap on it shows the picture again for 2 seconds. The
// hand is never seen. Picks and fills work throughout.
#include <string>

#include "kit/replay_sound.h"
#include "kit/swatch_colouring_game.h"

namespace Activities_files {

class memoryColoring : public kit::SwatchColouringGame {
public:
    memoryColoring(rt::Stage& stage, const std::string& languageCode);

private:
    kit::ReplaySound timer_;
    kit::Handle phase_ = 0;

    void setUpFirst() override;
    void startPhase();
    void removeImage();
    void fn_reset();
    void tearDown() override;
};

}  // namespace Activities_files
