#pragma once
// Finding the asked object, to play: `objScreen` asks for "obj<k>"
// (k = 1..ActivityNum, the only clips that take taps); a found object plays
// its animation once and stops on its last frame. The next object asked
// takes taps once the find's star burst has ended. While the last tapped
// object stands on a frame labelled "PS_<file>", that sound starts again
// at every display frame and becomes the find sound; an object without any
// frame label plays the find sound. The praise word plays 1200 ms after the
// winning find, the win follows at 2600 ms; no sound is cut before.
#include <string>
#include <vector>

#include "kit/find_asked_object_game.h"
#include "kit/labels.h"

namespace Activities_files {

class FindObjToPlay_Act : public kit::FindAskedObjectGame {
public:
    FindObjToPlay_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::EachFrameLabelSound labels_{scope(), sound(), false};
    std::vector<rt::MovieClipPtr> objects_;
    rt::MovieClipPtr waiting_;   // the next object asked, until the find's star ends

    void setUpObjects() override;
    void eachFrame() override;
    void checkFound(const rt::MovieClipPtr& obj);
    void starEnded();
    void ftnPlayFocus();
};

}  // namespace Activities_files
