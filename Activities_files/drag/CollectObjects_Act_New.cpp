/*
 * Leaves the whole game to ContainerCollectGame, choosing objects with their own animation, and
 * registers the class.
 */
#include "Activities_files/drag/CollectObjects_Act_New.h"

namespace Activities_files {

CollectObjects_Act_New::CollectObjects_Act_New(rt::Stage& stage, const std::string& languageCode)
    : ContainerCollectGame(stage, languageCode, /*animatedObjects=*/true) {}

ACT_REGISTER_ACTIVITY(CollectObjects_Act_New);

}  // namespace Activities_files
