#pragma once
// The tap sounds of a song clip: short sounds named by frame labels of the
// form "<prefix>_<folder number>_<file name>" ("PS_2_Moo", "OPS_11_Pop"),
// played from "CommonSounds/<folder>/<file name>.mp3" with the folder taken
// from a table of 18 numbered folders.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"

namespace song {

// The folder of a folder number from 1 to 18, or null.
const char* tapSoundFolder(int number);
// The sound a label names ("CommonSounds/animals/Moo.mp3"), or unset when the
// label has too few parts, a folder that is not a number from 1 to 18, or no
// file name.
std::optional<std::string> tapSoundPath(const std::string& label);

class TapSoundClass {
public:
    explicit TapSoundClass(rt::Stage& stage);
    TapSoundClass(const TapSoundClass&) = delete;
    TapSoundClass& operator=(const TapSoundClass&) = delete;

    // Plays the sound the label names at once; its channel joins the list
    // until it ends. A label that names no sound plays nothing.
    void loadAndPlaySound(const std::string& label);
    // Stops every channel of the list and empties it.
    void muteAll();
    // Empties the list without stopping anything.
    void removeAllSoundInstance();

    // ---- observing
    size_t playingCount() const { return channels_.size(); }

private:
    struct Playing {
        rt::ChannelPtr channel;
        kit::Handle end = 0;
    };
    rt::Runtime& rt_;
    kit::GameScope scope_;
    std::vector<Playing> channels_;

    void ended(const rt::SoundChannel* ch);
};

}  // namespace song
