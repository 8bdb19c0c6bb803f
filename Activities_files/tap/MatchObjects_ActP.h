#pragma once
// Matching pairs, P form: the members trade places at the start; a first tap
// shows a member's selected look with a looping shake sound and points the
// hand at its partner; the partner shrinks the pair away under two stars in
// the board, any other member shows both wrong looks until the first one's
// wrong display ends. The last pair plays the final sound and the game
// reports its win.
#include <string>

#include "kit/game.h"
#include "kit/pairs.h"
#include "kit/star_pair.h"
#include "kit/tap.h"

namespace Activities_files {

class MatchObjects_ActP : public kit::Game {
public:
    MatchObjects_ActP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::unique_ptr<kit::StarPair> stars_;
    std::unique_ptr<kit::PairBoard> pairs_;
    rt::SoundPtr shake_;
    rt::ChannelPtr shakeChannel_;
    rt::MovieClipPtr first_;
    int tapCount_ = 0;

    void setUp() override;
    void tearDown() override;
    void onClick(const rt::MovieClipPtr& member);
    void checkFound(const rt::MovieClipPtr& second);
    void shakeSndLoop();
    void stopShake();
};

}  // namespace Activities_files
