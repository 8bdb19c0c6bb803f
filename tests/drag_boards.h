#pragma once
// Small boards for the tests of the slot, collecting, dress-up, feeding and
// arranging drag games, written as clip-file JSON from a few pieces, and the
// sound paths the tests listen for: every board holds the shapes "Sq" (40 x
// 40) and "Big" (100 x 100), both with their top-left corner on the
// registration point, and a "Marker"; `board` wraps the children in
// `mainAct` of an activity clip.
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/game_fixture.h"

namespace d2 {

using namespace gametest;

// Sounds the games name by rule (the fixture's install directory holds them).
inline const char* kApple = "CommonSounds/Apple.mp3";
inline const char* kPraiseNoFolder = "CommonSounds/zz_Games/Excellent.mp3";

// Whether a sound of that path is playing now.
inline bool playing(const gamefix::GameFixture& f, const std::string& path) {
    for (auto& s : f.h.soundsPlaying())
        if (s == path) return true;
    return false;
}

// A clip of n frames showing a square of the given shape ("Sq" or "Big").
inline std::string piece(const std::string& name, int frames, const std::string& shape = "Sq",
                         const std::string& extra = "") {
    return clip(name, frames, {kid(shape, "")}, extra);
}

// The activity clip: symbols, and the children of `mainAct`.
inline std::string board(const std::vector<std::string>& symbols, const std::vector<std::string>& kids) {
    std::vector<std::string> all = {
        R"("Sq": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#3366cc"}]})",
        R"("Big": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#cc6633"}]})",
        kMarkerSymbols,
    };
    all.insert(all.end(), symbols.begin(), symbols.end());
    return activity(join(all), join(kids));
}

// The hand's markers, away from everything else.
inline std::vector<std::string> markers() {
    return {kid("Marker", "_startPt", 1000, 700), kid("Marker", "_endPt", 1100, 700)};
}

// The hand's markers followed by more children.
inline std::vector<std::string> withMarkers(std::initializer_list<std::string> more) {
    auto v = markers();
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

}  // namespace d2
