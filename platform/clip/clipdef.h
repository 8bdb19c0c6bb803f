#pragma once
// The in-memory form of a loaded clip file: symbol definitions with their
// timelines. Loaded once, shared read-only by every instance made from them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/geom.h"
#include "platform/display/graphics.h"

namespace rt {

enum class SymbolKind { MovieClip, Shape, Image, Text };

// Complete display state of a timeline child at one keyframe (inherited
// fields are filled in by the loader).
struct KeyState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    double alpha = 1;
    bool visible = true;
    ColorTransform color;
};

enum class TweenEase { Linear, QuadIn, QuadOut, QuadInOut };

struct Keyframe {
    int frame = 1;           // 1-based, within the symbol's timeline
    KeyState state;
    bool tween = false;      // interpolate toward the next keyframe
    TweenEase ease = TweenEase::Linear;
};

struct SymbolDef;

// One child placed on a timeline: it exists on frames [from, to] and keeps
// its identity (and its own playhead) across them.
struct Placement {
    int id = 0;                               // unique within its symbol
    std::string name;                         // instance name, may be empty
    std::shared_ptr<const SymbolDef> symbol;  // what it shows
    int from = 1, to = 1;
    std::vector<Keyframe> keys;               // sorted by frame, first at `from`
    std::string maskedBy;                     // instance name of a sibling that masks it
    bool isMask = false;                      // a mask: not drawn, no touches
    bool mouseEnabled = true;

    // State at a frame in [from, to], interpolating tweened keyframes.
    KeyState stateAt(int frame) const;
};

struct FrameLabelDef {
    std::string name;
    int frame = 1;
};

struct SceneDef {
    std::string name;
    int offset = 0;      // frames before the scene's first frame
    int numFrames = 1;
};

struct TextFormatDef {
    std::string font = "DejaVu Sans";
    double size = 20;
    uint32_t color = 0;
    bool bold = false, italic = false, underline = false;
    std::string align = "left";  // left, center, right
};

struct TextDef {
    Rect box{0, 0, 100, 30};
    TextFormatDef format;
    std::string text;
    bool html = false;
    bool multiline = false, wordWrap = false;
    std::string autoSize = "none";  // none, left, center, right
};

struct SymbolDef {
    std::string name;
    SymbolKind kind = SymbolKind::MovieClip;
    std::string className;   // an optional timeline class registered by name

    // MovieClip
    int totalFrames = 1;
    std::vector<FrameLabelDef> labels;   // sorted by frame
    std::vector<SceneDef> scenes;        // at least one, covering all frames
    std::vector<bool> stops;             // index frame-1: the timeline stops on entering it
    std::vector<Placement> children;     // bottom to top
    std::shared_ptr<const ShapeData> graphics;  // optional art drawn beneath the children

    // Shape
    std::shared_ptr<const ShapeData> shape;

    // Image: a PNG inside the package
    std::string imagePath;   // absolute, confined to the package folder
    int imageWidth = 0, imageHeight = 0;

    // Text field
    TextDef text;
};

// A whole clip file: its library of symbols, the root symbol, the exported names.
struct ClipFile {
    std::string path;        // the file it came from
    std::string baseDir;     // the package folder its assets resolve inside
    std::map<std::string, std::shared_ptr<const SymbolDef>> symbols;
    std::shared_ptr<const SymbolDef> root;
    std::map<std::string, std::shared_ptr<const SymbolDef>> exports;  // library names
    // Optional stage settings of a main clip.
    int stageWidth = 0, stageHeight = 0;
    double frameRate = 0;
    size_t bytes = 0;        // size of the source, for budgets and caches
};

}  // namespace rt
