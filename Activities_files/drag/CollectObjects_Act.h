#pragma once
// Collecting into containers: the child drags each object into its numbered
// container ("container" + i + "t" + k belongs to "container" + i), which
// fills up one frame per object; with the flag clip `logo` the object's copy
// shows inside the container instead. Then the praise word and the win.
// Objects show frame 2 while held; a "PS_" label there names the right sound
// by its whole file name.
#include <string>

#include "kit/container_collect_game.h"

namespace Activities_files {

class CollectObjects_Act : public kit::ContainerCollectGame {
public:
    CollectObjects_Act(rt::Stage& stage, const std::string& languageCode);
};

}  // namespace Activities_files
