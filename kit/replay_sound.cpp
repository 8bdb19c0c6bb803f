#include "kit/replay_sound.h"

namespace kit {

void ReplaySound::keepPlaying() {
    if (playing() || !sound_) return;
    channel_ = sound_->play();
}

void ReplaySound::restart() {
    stop();
    if (sound_) channel_ = sound_->play();
}

void ReplaySound::stop() {
    if (channel_) channel_->stop();
    channel_.reset();
}

void ReplaySound::drop() {
    channel_.reset();
    sound_.reset();
}

}  // namespace kit
