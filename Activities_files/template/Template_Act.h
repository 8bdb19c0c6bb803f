#pragma once
// The smallest game on the skeleton, to copy when adding a game class: the
// child touches each clip `obj1`..`objN` of the board once (the game hears
// the press, the finger going down, through kit::PressHandlers); a touched
// clip shows frame 2, the star bursts on it and the right sound plays; after
// the last the buttons go, the final sound plays, and a second later the
// praise word and the win. No sample activity uses it.
//
// A new game is this pair of files in its family folder (the build finds
// it), its solver in tests/solvers/, its board contract in
// tests/contracts/, and its sample boards with their catalogue rows in
// content/boards/ (see docs/adding-a-game.md).
#include <string>

#include "kit/game.h"
#include "kit/presses.h"

namespace Activities_files {

class Template_Act : public kit::Game {
public:
    Template_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::PressHandlers presses_{scope()};
    int found_ = 0;

    void setUp() override;
    void onPress(const rt::MovieClipPtr& obj);
};

}  // namespace Activities_files
