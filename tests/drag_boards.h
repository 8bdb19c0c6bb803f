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

// Sounds the games name by rule (the fixture's install directory holds them).
inline const char* kApple = "CommonSounds/Apple.mp3";
using gamefix::kPraise;
inline const char* kPraiseNoFolder = "CommonSounds/zz_Games/Excellent.mp3";

// Whether a sound of that path is playing now.
inline bool playing(const gamefix::GameFixture& f, const std::string& path) {
    for (auto& s : f.h.soundsPlaying())
        if (s == path) return true;
    return false;
}

inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A child of a timeline.
inline std::string kid(const std::string& symbol, const std::string& name, double x = 0, double y = 0,
                       const std::string& extra = "") {
    std::string s = R"({"symbol": ")" + symbol + R"(")";
    if (!name.empty()) s += R"(, "name": ")" + name + R"(")";
    s += R"(, "x": )" + num(x) + R"(, "y": )" + num(y);
    if (!extra.empty()) s += ", " + extra;
    return s + "}";
}

inline std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// A movie-clip symbol; `extra` adds fields such as labels or stops.
inline std::string clip(const std::string& name, int frames, const std::vector<std::string>& kids,
                        const std::string& extra = "") {
    std::string s = "\"" + name + R"(": {"type": "movieclip", "frames": )" + std::to_string(frames);
    if (!extra.empty()) s += ", " + extra;
    return s + R"(, "children": [)" + join(kids) + "]}";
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
        R"("Dot": {"type": "shape", "paths": [{"d": "M0 0 H4 V4 H0 Z", "fill": "#000000"}]})",
        clip("Marker", 1, {kid("Dot", "")}),
        clip("Board", 1, kids),
        clip("Act", 1, {kid("Board", "mainAct")}),
    };
    all.insert(all.end(), symbols.begin(), symbols.end());
    return R"({"format": "clip", "version": 1, "root": "Act", "symbols": {)" + join(all) + "}}";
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
