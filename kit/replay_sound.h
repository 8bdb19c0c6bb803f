#pragma once
// A sound a game plays on one channel of its own: while the finger moves it
// keeps the sound going (started from its beginning only when it is not
// playing, so it runs on to its end and starts again at the next move after
// that), or it restarts it from its beginning at every event.
#include <string>

#include "kit/restarting_sound.h"
#include "platform/sound/sound.h"

namespace kit {

class ReplaySound {
public:
    ReplaySound() = default;
    explicit ReplaySound(rt::SoundPtr sound) : sound_(std::move(sound)) {}
    ReplaySound(rt::SoundSystem& sys, const std::string& relPath) : sound_(sys.load(relPath)) {}

    // Starts the sound from its beginning unless it is playing.
    void keepPlaying();
    // Stops the sound if it plays and starts it again from its beginning.
    void restart();
    void stop();
    // Whether its channel is playing (a channel stopped by a stop of all
    // sounds, or played to its end, is not).
    bool playing() const { return channel_.channel() && channel_.channel()->playing(); }
    // Forgets the sound and its channel (the channel plays on to its end).
    void drop();

    const rt::SoundPtr& sound() const { return sound_; }

private:
    rt::SoundPtr sound_;
    RestartingSound channel_;
};

}  // namespace kit
