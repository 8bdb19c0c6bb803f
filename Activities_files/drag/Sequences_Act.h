#pragma once
// Sequences: pictures dragged into their slots after a shuffle, as in the P
// form of drag to target, with a closing scene: once every picture is in
// place the character `char` plays its animation with the moving sound
// (which stops where `char` shows the label "PlaySound"), and when `char`
// reaches its last frame the final sound plays and, a second later, the
// game reports its win.
#include <string>

#include "kit/shuffled_slots_game.h"

namespace Activities_files {

class Sequences_Act : public kit::ShuffledSlotsGame {
public:
    static constexpr const char* kMovingSound = "CommonSounds/moving sound.mp3";

    Sequences_Act(rt::Stage& stage, const std::string& languageCode);

protected:
    // `char` waits on frame 1; the moving sound is loaded.
    void setUpTargets() override;
    void startEnding() override;
    void tearDown() override;

private:
    rt::MovieClipPtr char_;
    rt::SoundPtr moving_;
    rt::ChannelPtr movingChannel_;

    void stopMoving();
};

}  // namespace Activities_files
