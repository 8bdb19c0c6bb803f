#pragma once
// Jigsaw: a picture cut into a 3 x 3 grid stands assembled; n pieces
// (ActivityNum, 1 to 9) are drawn out at random and laid in the tray beside
// the grid; the child drags each back onto its own cell. At the last, the
// finished picture `real` replaces the grid, the end sound plays and 1500 ms
// later the game reports its win. While a character clip `mainChar` passes
// labelled frames, its character sound plays.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/restarting_sound.h"

namespace Activities_files {

class jigsawP : public kit::Game {
public:
    jigsawP(rt::Stage& stage, const std::string& languageCode);

    // The character sound of a label of `mainChar`'s frames ("" for any other label).
    static std::string characterSound(const std::string& label);

private:
    kit::DragCycle drag_;
    kit::PressHandlers presses_;
    std::vector<rt::MovieClipPtr> pieces_, cells_, drawn_;
    int placed_ = 0;
    kit::Handle charHook_ = 0;
    std::weak_ptr<rt::MovieClip> character_;   // mainChar, while the board holds it
    kit::RestartingSound charSound_;
    std::map<std::string, rt::SoundPtr> charSounds_;

    void setUp() override;
    void tearDown() override;
    rt::MovieClipPtr cellOf(const rt::MovieClip& piece) const;
    void onPress(const rt::MovieClipPtr& piece);
    void onRelease();
    void characterFrame();
    void end();
};

}  // namespace Activities_files
