#pragma once
// Colouring with swatches, P form: the swatches trade places at the start; a
// pick plays the right sound, shows the swatch on frame 2 and points the
// hand at the swatch's own region; a right fill plays the pick-up sound
// (the star is kept hidden). The final sound plays 800 ms after the last
// fill and the game ends 1000 ms later.
#include <string>

#include "kit/swatch_colouring_game.h"

namespace Activities_files {

class Colouring_NewP : public kit::SwatchColouringGame {
public:
    Colouring_NewP(rt::Stage& stage, const std::string& languageCode);
};

}  // namespace Activities_files
