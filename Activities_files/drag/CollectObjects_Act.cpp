/*
 * Leaves the whole game to ContainerCollectGame, choosing objects without animation, and registers
 * the class.
 */
#include "Activities_files/drag/CollectObjects_Act.h"

namespace Activities_files {

CollectObjects_Act::CollectObjects_Act(rt::Stage& stage, const std::string& languageCode)
    : ContainerCollectGame(stage, languageCode, /*animatedObjects=*/false) {}

ACT_REGISTER_ACTIVITY(CollectObjects_Act);

}  // namespace Activities_files
