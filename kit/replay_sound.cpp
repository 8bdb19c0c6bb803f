/*
 * Drives one channel: keepPlaying leaves a sounding channel alone, while restart with no sound
 * merely stops it.
 */
#include "kit/replay_sound.h"

namespace kit {

void ReplaySound::keepPlaying() {
    if (playing() || !sound_) return;
    channel_.restart(sound_);
}

void ReplaySound::restart() { channel_.restart(sound_); }

void ReplaySound::stop() { channel_.stop(); }

void ReplaySound::drop() {
    channel_.forget();
    sound_.reset();
}

}  // namespace kit
