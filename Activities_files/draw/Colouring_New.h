#pragma once
// Colouring with swatches, plain form: the child picks a swatch (the others
// shrink to 80 percent) and taps the regions of its colour; the star bursts
// on each right fill. When every region is coloured the border and `other`
// go, and the praise word plays 800 ms after the last fill; the game ends
// 1200 + 1500 ms later.
#include <string>

#include "kit/swatch_colouring_game.h"

namespace Activities_files {

class Colouring_New : public kit::SwatchColouringGame {
public:
    Colouring_New(rt::Stage& stage, const std::string& languageCode);
};

}  // namespace Activities_files
