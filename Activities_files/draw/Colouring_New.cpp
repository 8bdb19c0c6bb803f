/*
 * Selects Form::Plain of SwatchColouringGame, which holds all the behaviour, and registers the
 * activity.
 */
#include "Activities_files/draw/Colouring_New.h"

namespace Activities_files {

Colouring_New::Colouring_New(rt::Stage& stage, const std::string& languageCode)
    : SwatchColouringGame(stage, languageCode, Form::Plain) {}

ACT_REGISTER_ACTIVITY(Colouring_New);

}  // namespace Activities_files
