#pragma once
// Tap to play: every object of the board stands still until tapped; a right
// tap plays the object's own animation once, a decoy ("objwrong") answers
// with the wrong sound. The game is won when ActivityNum objects have been
// played and the last of them has finished. A source clip `src` lets the
// objects play one at a time, `_target` reacts after every animation, `final`
// plays at the win, and "PS_" labels on the objects' frames are heard while
// an object shows them and become the tap sound.
#include <memory>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/labels.h"
#include "kit/tap.h"

namespace Activities_files {

class TapToPlay_Act : public kit::Game {
public:
    TapToPlay_Act(rt::Stage& stage, const std::string& languageCode);

    // The type folder of the label sounds: a label "PS_<name>" names
    // "CommonSounds/" + kLabelFolder + "/Music/<name>.mp3".
    static constexpr const char* kLabelFolder = "TapToPlay";
    static std::optional<std::string> labelPath(const std::string& label);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> objects_;
    std::vector<std::unique_ptr<kit::EachFrameLabelSound>> labels_;
    rt::MovieClipPtr src_, target_, final_, last_;
    int count_ = 0;
    bool busy_ = false;
    bool navHidden_ = false;
    kit::Handle check_ = 0;

    void setUp() override;
    void tearDown() override;
    void onTap(const rt::MovieClipPtr& obj);
    void onTapSrc(const rt::MovieClipPtr& obj);
    void startCheck();
    void check();
    void stopCheck();
};

}  // namespace Activities_files
