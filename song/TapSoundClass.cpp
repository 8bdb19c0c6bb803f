/*
 * Turns frame labels into sound file paths, starts those sounds and keeps an entry for each one in
 * play. An entry pairs a channel with the handle of its end listener, so both go together, whether
 * the sound ends or the list is emptied.
 */
#include "song/TapSoundClass.h"

#include <algorithm>

#include "platform/loop/runtime.h"

namespace song {

const char* tapSoundFolder(int number) {
    static const char* const kFolders[18] = {
        "actions",      "animals", "birds",  "boing",           "eating", "emotions",
        "house",        "instruments", "laugh", "other sounds", "Sfx",    "springs&strings",
        "switch",       "vehicle", "vocals", "water",           "whistle", "xtra",
    };
    return number >= 1 && number <= 18 ? kFolders[number - 1] : nullptr;
}

std::optional<std::string> tapSoundPath(const std::string& label) {
    // Prefix, folder number and file name, split at "_".
    size_t a = label.find('_');
    if (a == std::string::npos) return std::nullopt;
    size_t b = label.find('_', a + 1);
    if (b == std::string::npos) return std::nullopt;
    size_t c = label.find('_', b + 1);
    // For "PS_2_Moo", a is 2 and b is 4, giving "2" and "Moo"; a fourth part, as in "PS_2_Moo_x",
    // is ignored.
    std::string number = label.substr(a + 1, b - a - 1);
    std::string name = label.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
    // One or two characters, all digits, keep std::stoi from throwing; "00" gets through here but
    // has no folder.
    if (number.empty() || number.size() > 2 || name.empty()) return std::nullopt;
    if (!std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const char* folder = tapSoundFolder(std::stoi(number));
    if (!folder) return std::nullopt;
    return std::string("CommonSounds/") + folder + "/" + name + ".mp3";
}

TapSoundClass::TapSoundClass(rt::Stage& stage) : rt_(stage.runtime()), scope_(stage) {}

void TapSoundClass::loadAndPlaySound(const std::string& label) {
    auto path = tapSoundPath(label);
    if (!path) return;
    auto channel = rt_.sound().load(*path)->play(0);
    if (!channel) return;
    const rt::SoundChannel* raw = channel.get();
    // The plain pointer serves only as a key for finding the entry.
    kit::Handle end = scope_.listenTo(channel, rt::ev::SOUND_COMPLETE, [this, raw](rt::Event&) { ended(raw); });
    channels_.push_back({channel, end});
}

void TapSoundClass::ended(const rt::SoundChannel* ch) {
    // Only its own channel is let go.
    auto it = std::find_if(channels_.begin(), channels_.end(), [ch](const Playing& p) { return p.channel.get() == ch; });
    if (it == channels_.end()) return;
    // Moved out first, because the erase destroys the entry while its channel and handle are still
    // needed.
    Playing p = std::move(*it);
    channels_.erase(it);
    p.channel->stop();
    scope_.cancel(p.end);
}

void TapSoundClass::muteAll() {
    // With the list already empty, an ended() call during stop() finds nothing and cannot disturb
    // this loop.
    auto all = std::move(channels_);
    channels_.clear();
    for (auto& p : all) {
        p.channel->stop();
        scope_.cancel(p.end);
    }
}

void TapSoundClass::removeAllSoundInstance() {
    // These sounds play on, out of reach of a later muteAll().
    for (auto& p : channels_) scope_.cancel(p.end);
    channels_.clear();
}

}  // namespace song
