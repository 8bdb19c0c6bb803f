/*
 * Selects Form::P of SwatchColouringGame, which holds all the behaviour, and registers the
 * activity.
 */
#include "Activities_files/draw/Colouring_NewP.h"

namespace Activities_files {

Colouring_NewP::Colouring_NewP(rt::Stage& stage, const std::string& languageCode)
    : SwatchColouringGame(stage, languageCode, Form::P) {}

ACT_REGISTER_ACTIVITY(Colouring_NewP);

}  // namespace Activities_files
