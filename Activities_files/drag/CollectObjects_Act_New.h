#pragma once
// Collecting into containers with animated objects: as CollectObjects_Act,
// but every object plays a short animation of its own from the start and
// rests on its next-to-last frame; it has no held look, and its label is
// read on the frame it shows when it is pressed.
#include <string>

#include "kit/container_collect_game.h"

namespace Activities_files {

class CollectObjects_Act_New : public kit::ContainerCollectGame {
public:
    CollectObjects_Act_New(rt::Stage& stage, const std::string& languageCode);
};

}  // namespace Activities_files
