#pragma once
// Spot the difference: two pictures differ in the places "opt<n>" (first
// picture) and "ans<n>" (second picture, frame 2 until found). A tap on
// either clip of a pair finds it: the second picture's clip shows frame 1,
// the score in the top right counts up, and the in-clip stars mark both
// places. When the stars of the find that brings the count to ActivityNum
// end, the game is won. There is no wrong tap.
#include <memory>
#include <string>

#include "kit/game.h"
#include "kit/star_pair.h"
#include "kit/tap.h"

namespace Activities_files {

class spotTheDifference : public kit::Game {
public:
    spotTheDifference(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::unique_ptr<kit::StarPair> stars_;
    std::shared_ptr<rt::TextField> txt_;
    std::string target_;   // the count shown after the slash
    int count_ = 0, goal_ = 0;

    void setUp() override;
    void placeScore();
    void objClicked(const rt::MovieClipPtr& clip);
    rt::MovieClipPtr partnerOf(const rt::MovieClip& clip) const;
};

}  // namespace Activities_files
