#pragma once
// Memory cards: the cards are dealt to shuffled places and shown face up
// for 2 seconds, then all turn face down with a flip sound and a mirror
// turn. The child turns two cards at a time: a pair shrinks away under two
// stars in the board, two different cards show their wrong look and turn
// face down again. The game is won when ActivityNum / 2 pairs are found.
#include <string>

#include "kit/game.h"
#include "kit/pairs.h"
#include "kit/star_pair.h"
#include "kit/tap.h"

namespace Activities_files {

class MatchCards_ActP : public kit::Game {
public:
    MatchCards_ActP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::unique_ptr<kit::StarPair> stars_;
    std::unique_ptr<kit::PairBoard> pairs_;
    rt::SoundPtr flip_;   // played at the turn and at every tap
    rt::Point handStart_;
    rt::MovieClipPtr first_;   // the card turned first, until the second is tapped
    kit::PendingStep pending_{scope()};

    void setUp() override;
    void tearDown() override;
    void flip();
    void onClick(const rt::MovieClipPtr& card);
    void checkFound(const rt::MovieClipPtr& second);
};

}  // namespace Activities_files
