#pragma once
// The pieces the tests write their small clip files from, as clip-file
// JSON: a number, a child placement, a movie-clip symbol, the marker symbols
// most boards share, a document, and the activity document whose root `Act`
// holds the board `Board` as `mainAct`, the way every activity clip does.
// tests/game_fixture.h brings them in, with the names a game test uses.
#include <string>
#include <vector>

namespace boardfix {

// A number as a JSON document writes it: without trailing zeros or point.
inline std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A child of a timeline: {"symbol": symbol, "name": name, "x": x, "y": y}
// and the fields in `extra` ("alpha": 0.5, say); no name when it is empty.
inline std::string kid(const std::string& symbol, const std::string& name, double x = 0, double y = 0,
                       const std::string& extra = "") {
    std::string s = R"({"symbol": ")" + symbol + R"(")";
    if (!name.empty()) s += R"(, "name": ")" + name + R"(")";
    s += R"(, "x": )" + num(x) + R"(, "y": )" + num(y);
    if (!extra.empty()) s += ", " + extra;
    return s + "}";
}

// JSON values or members, comma-separated.
inline std::string join(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts)
        if (!p.empty()) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// A movie-clip symbol of n frames; `extra` adds fields such as labels or stops.
inline std::string clip(const std::string& name, int frames, const std::vector<std::string>& kids,
                        const std::string& extra = "") {
    std::string s = "\"" + name + R"(": {"type": "movieclip", "frames": )" + std::to_string(frames);
    if (!extra.empty()) s += ", " + extra;
    return s + R"(, "children": [)" + join(kids) + "]}";
}

// The symbols `Dot` (a 4 x 4 black square on its registration point) and
// `Marker` (a clip of one Dot), for markers and pictures nobody touches.
inline const std::string kMarkerSymbols =
    R"("Dot": {"type": "shape", "paths": [{"d": "M0 0 H4 V4 H0 Z", "fill": "#000000"}]}, )" +
    clip("Marker", 1, {R"({"symbol": "Dot"})"});

// A clip document whose root is the symbol `root`, among `symbols` (JSON members).
inline std::string document(const std::string& root, const std::string& symbols) {
    return R"({"format": "clip", "version": 1, "root": ")" + root + R"(", "symbols": {)" + symbols + "}}";
}

// An activity document: the symbols in `symbols` (JSON members), the board
// `Board` of `boardFrames` frames holding `kids` (with `boardFields` such as
// stops), and the root `Act` holding the board as `mainAct`.
inline std::string activity(const std::string& symbols, const std::string& kids, int boardFrames = 1,
                            const std::string& boardFields = "") {
    return document("Act", join({symbols, clip("Board", boardFrames, {kids}, boardFields),
                                 clip("Act", 1, {R"({"symbol": "Board", "name": "mainAct"})"})}));
}

}  // namespace boardfix
