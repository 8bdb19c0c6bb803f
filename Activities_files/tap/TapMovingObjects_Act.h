#pragma once
// Tap moving objects: the objects travel along their own timelines; a tap
// stops one where it is and plays its reaction clip, a decoy ("objwrong")
// answers with the wrong sound, and the tutorial hand rides the first
// object. The game is won when ActivityNum objects have been tapped and the
// reaction of the clip tapped last has finished.
#include <memory>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class TapMovingObjects_Act : public kit::Game {
public:
    TapMovingObjects_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> reactions_;  // obj<k>_TAP, k = 1 to N
    rt::MovieClipPtr first_, firstReaction_;
    rt::MovieClipPtr src_, target_, final_, last_;
    // Found at set-up and found again only once a timeline has taken them off.
    std::weak_ptr<rt::MovieClip> hand_;
    kit::KeptChild start_{"_startPt"};
    int count_ = 0;
    bool busy_ = false;
    bool won_ = false;
    kit::Handle check_ = 0;

    void setUp() override;
    void tearDown() override;
    void onTap(const rt::MovieClipPtr& clip);
    void check();
    rt::MovieClipPtr hand();
};

}  // namespace Activities_files
