#pragma once
// Odd one out, P form: each frame of the board is one set "set_<k>"; the
// rounds play the frames in random order. A round fades its objects in
// over 1 s, then takes taps; the answer `right` trades places with a
// randomly drawn object of its set. A wrong tap marks the object with the
// cross and closes it until the cross ends; a right tap closes the round,
// and the next starts 1000 ms later. After ActivityNum rounds `final`
// shows and the win follows 2000 ms after the winning tap, without praise.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/shuffle.h"
#include "kit/tap.h"

namespace Activities_files {

class BG_OddOneOut_ActP : public kit::Game {
public:
    BG_OddOneOut_ActP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    kit::FramePool pool_;
    rt::MovieClipPtr set_, cross_;
    std::vector<rt::MovieClipPtr> objects_;
    kit::Handle crossHook_ = 0;
    bool open_ = false;
    int count_ = 0, goal_ = 0;

    void setUp() override;
    void setGame();
    void onClick();
    void onWrongClick(const rt::MovieClipPtr& obj);
    void crossEnded();
};

}  // namespace Activities_files
