#pragma once
// A sound started again and again (at every display frame, say) on one
// channel: each start stops the one before, so the listener hears it
// restart and the sound channels are never used up.
#include "platform/sound/sound.h"

namespace kit {

class RestartingSound {
public:
    void restart(const rt::SoundPtr& sound) {
        stop();
        if (sound) channel_ = sound->play();
    }
    void stop() {
        if (channel_) channel_->stop();
        channel_.reset();
    }
    // Lets go of the channel without stopping it: it plays on to its end.
    void forget() { channel_.reset(); }
    const rt::ChannelPtr& channel() const { return channel_; }

private:
    rt::ChannelPtr channel_;
};

}  // namespace kit
