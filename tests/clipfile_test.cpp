// Clip files: validation of bad files, the meaning of good ones, SVG path
// data and hit tests on authored shapes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/clip/clipfile.h"
#include "platform/display/graphics.h"

using namespace rt;

namespace {

// The tests feed clip files, JSON strings and path strings to the loader and check either the
// parsed result or the exact shape of the error. Faulty input must give a null result and a
// one-line message that begins with the file name and the place of the fault, while good input is
// compared field by field. The cache tests work in a temporary folder and compare pointers to tell
// a cached file from a fresh one. The path and geometry tests call the parser, flattener and hit
// test directly, without a clip file around them.
const std::string kData = ACT_TEST_DATA;
// Each of the two folders is passed both as the place to read clips from and as the content
// package that image paths may not leave, so images used by a clip have to sit below the same
// folder.
const std::string kBad = kData + "/badclips";
const std::string kGood = kData + "/clips";

// Binary mode keeps the length equal to the size on disk, which the check of the file's byte count
// relies on. A file that can't be opened gives an empty string and no error, so callers that care
// test for that.
std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// ---------------------------------------------------------------------------
// Bad files: each is refused with one line naming the file and the place.

struct BadCase {
    // Name without folder or extension; the test adds kBad in front and ".clip" behind. It has to
    // equal the stem of a file in that folder, because the corpus test matches on it.
    const char* file;
    // Matched directly after "path: ", at the start of the message, so it can't be satisfied by
    // text further on. Syntax and encoding faults use line:col, faults of meaning use a pointer.
    const char* place;  // JSON pointer or line:col
    const char* what;   // part of the message
};

// Adding a bad file means adding a row here, and the other way round. A row records where the
// fault is reported, which isn't always obvious: for the cycle A -> B -> A it is the child of B
// that closes the loop, not the first child in A.
const BadCase kBadCases[] = {
    {"malformed_json", "4:37", "syntax error"},
    {"truncated", "4:29", "missing closing quote"},
    {"empty", "1:1", "unexpected end of input"},
    {"trailing_garbage", "2:1", "expected end of input"},
    {"invalid_utf8", "1:63", "UTF-8"},
    {"not_an_object", "/", "a clip file is a JSON object"},
    {"duplicate_key", "/symbols/Main/labels/go", "appears more than once"},
    {"deep_nesting", "/symbols/Main/_x/0/0/0", "nested deeper than"},
    {"unknown_symbol", "/symbols/Main/children/0/symbol", "unknown symbol 'Nope'"},
    {"cycle", "/symbols/B/children/0/symbol", "symbol cycle: A -> B -> A"},
    {"self_cycle", "/symbols/A/children/1/symbol", "symbol cycle: A -> A"},
    {"image_dotdot", "/symbols/Pic/src", "leaves the content package"},
    {"image_absolute", "/symbols/Pic/src", "is absolute"},
    {"image_missing", "/symbols/Pic/src", "No such file"},
    {"image_not_png", "/symbols/Pic/src", "not a PNG"},
    {"absurd_size", "/symbols/Pic/width", "out of range"},
    {"absurd_png_size", "/symbols/Pic/src", "100000x100000"},
    {"negative_size", "/symbols/T/box", "negative"},
    {"frames_out_of_range", "/symbols/Main/children/0/to", "beyond the last frame (10)"},
    {"keyframe_out_of_range", "/symbols/Main/children/0/keys/1/frame", "beyond the last frame (10)"},
    {"keyframe_before_from", "/symbols/Main/children/0/keys/0/frame", "not after the child's first frame"},
    {"keyframe_twice", "/symbols/Main/children/0/keys/1/frame", "two keyframes on frame 3"},
    {"label_out_of_range", "/symbols/Main/labels/end", "beyond the last frame (10)"},
    {"stop_out_of_range", "/symbols/Main/stops/0", "beyond the last frame (3)"},
    {"scenes_mismatch", "/symbols/Main/scenes", "cover 8 frames but the timeline has 10"},
    {"scene_name_twice", "/symbols/Main/scenes/1/name", "more than once"},
    {"zero_frames", "/symbols/Main/frames", "out of range"},
    {"wrong_type", "/symbols/Main/frames", "expected an integer, found text"},
    {"wrong_type_children", "/symbols/Main/children", "expected an array, found an object"},
    {"fractional_frame", "/symbols/Main/frames", "expected an integer"},
    {"alpha_out_of_range", "/symbols/Main/children/0/alpha", "out of range"},
    {"huge_number", "4:78", "number overflow"},
    {"huge_coordinate", "/symbols/Main/children/0/y", "out of range"},
    {"huge_frames", "/symbols/Main/frames", "out of range"},
    {"huge_path_coordinate", "/symbols/Dot/paths/0/d", "coordinate beyond"},
    {"exponential", "/symbols/L43", "makes more than 200000 display objects"},
    {"missing_type", "/symbols/Main/type", "required field missing"},
    {"missing_symbol_field", "/symbols/Main/children/0/symbol", "required field missing"},
    {"missing_root", "/root", "required field missing"},
    {"root_unknown", "/root", "unknown symbol 'Other'"},
    {"root_not_movieclip", "/root", "not a movieclip"},
    {"export_unknown", "/exports/btn", "unknown symbol 'Missing'"},
    {"unknown_field", "/symbols/Main/childern", "unknown field 'childern'"},
    {"unknown_type", "/symbols/Main/type", "'sprite' is not one of"},
    {"bad_path_data", "/symbols/Dot/paths/0/d", "expected a number for 'L'"},
    {"path_not_starting_with_move", "/symbols/Dot/paths/0/d", "must start with a moveto"},
    {"bad_colour", "/symbols/Dot/paths/0/fill", "not a colour"},
    {"gradient_stops_decrease", "/symbols/Dot/paths/0/fill/stops/1/0", "may not decrease"},
    {"mask_missing", "/symbols/Main/children/1/mask", "no sibling named 'nobody'"},
    {"matrix_and_x", "/symbols/Main/children/0/matrix", "give one or the other"},
    {"matrix_short", "/symbols/Main/children/0/matrix", "expected 6 numbers"},
    {"bad_ease", "/symbols/Main/children/0/ease", "'bounce' is not one of"},
    {"tint_and_multiplier", "/symbols/Main/children/0/color/tint", "give one or the other"},
    {"colour_offset_out_of_range", "/symbols/Main/children/0/color/redOffset", "out of range"},
    {"text_and_html", "/symbols/T/html", "not both"},
    {"wrong_format", "/format", "not a clip file"},
    {"wrong_version", "/version", "not supported"},
};

// For "image_absolute" the message must begin with the full path, then ": /symbols/Pic/src", and
// contain "is absolute" somewhere. The wording around that fragment is free, so messages can be
// reworded without touching the table as long as the fragment survives.
TEST(ClipFileBad, EveryFaultIsRefusedWithFileAndPlace) {
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.file);
        std::string path = kBad + "/" + c.file + ".clip";
        std::string err;
        auto file = readClipFile(path, kBad, err);
        // EXPECT rather than ASSERT, so that one wrong row doesn't hide the results of the rows
        // after it.
        EXPECT_EQ(file, nullptr);
        std::string prefix = path + ": " + c.place;
        EXPECT_EQ(err.compare(0, prefix.size(), prefix), 0) << err;
        EXPECT_NE(err.find(c.what), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
    }
}

// Together the two checks make folder and table match one to one. If n different files are all
// found in a table of n rows, there is no row left over for a missing file or a repeated name.
TEST(ClipFileBad, CorpusHasNoUntestedFile) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kBad)) {
        // Other entries, such as images that the clips refer to, are not counted.
        if (e.path().extension() != ".clip") continue;
        std::string base = e.path().stem().string();
        bool found = false;
        for (const BadCase& c : kBadCases) found = found || base == c.file;
        EXPECT_TRUE(found) << base << " is not in the table";
        ++files;
    }
    EXPECT_EQ(files, static_cast<int>(std::size(kBadCases)));
}

// Limits, with small values so the files stay small.
TEST(ClipFileBad, LimitsAreEnforced) {
    // Builds n movieclips where each holds the next as its only child: chain(3) is S0 -> S1 -> S2,
    // with S2 empty. The nesting depth measured from S0 is therefore exactly n.
    auto chain = [](int n) {
        std::string s = R"({"root":"S0","symbols":{)";
        for (int i = 0; i < n; ++i) {
            s += "\"S" + std::to_string(i) + "\":{\"type\":\"movieclip\"";
            if (i + 1 < n) s += ",\"children\":[{\"symbol\":\"S" + std::to_string(i + 1) + "\"}]";
            s += i + 1 < n ? "}," : "}";
        }
        return s + "}}";
    };
    // One text serves most of the limits. It has 2 symbols, 5 frames in M, 2 children, 2 listed
    // keyframes on the first child, 4 path commands and coordinates up to 3, and each case sets
    // its limit just below the number in question, apart from the file size, which is far below.
    const std::string one = R"({"root":"M","symbols":{"M":{"type":"movieclip","frames":5,
        "children":[{"symbol":"D","keys":[{"frame":2},{"frame":3}]},{"symbol":"D"}]},
        "D":{"type":"shape","paths":[{"d":"M0 0 L1 1 L2 2 L3 3","fill":"#000000"}]}}})";
    struct Case {
        const char* what;
        std::string text;
        // A plain function pointer is enough because the lambdas capture nothing. Each one lowers
        // a single limit and leaves the rest at their defaults, so a refusal can only come from
        // the limit under test.
        void (*set)(ClipLimits&);
        const char* place;
        const char* msg;
    };
    const Case cases[] = {
        {"file size", one, [](ClipLimits& l) { l.maxFileBytes = 50; }, "", "more than the limit of 50"},
        {"symbols", one, [](ClipLimits& l) { l.maxSymbols = 1; }, "/symbols", "more than the limit of 1"},
        {"frames", one, [](ClipLimits& l) { l.maxFrames = 4; }, "/symbols/M/frames", "out of range (1 to 4)"},
        {"children", one, [](ClipLimits& l) { l.maxChildren = 1; }, "/symbols/M/children", "more than the limit of 1"},
        {"keyframes", one, [](ClipLimits& l) { l.maxKeyframes = 1; }, "/symbols/M/children/0/keys", "more than 1 keyframes"},
        {"path commands", one, [](ClipLimits& l) { l.maxPathCommands = 3; }, "/symbols/D/paths/0/d", "more than 3 path commands"},
        {"coordinates", one, [](ClipLimits& l) { l.maxCoordinate = 2; }, "/symbols/D/paths/0/d", "coordinate beyond"},
        {"total frames", one, [](ClipLimits& l) { l.maxTotalFrames = 4; }, "/symbols/M", "more than 4 frames together"},
        {"nesting", chain(65), [](ClipLimits&) {}, "/symbols/S0", "nest 65 deep"},
        {"nesting (lower)", chain(5), [](ClipLimits& l) { l.maxNesting = 4; }, "/symbols/S0", "more than the limit of 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case; a shared object would carry the lowered limits of earlier cases
        // along, and a later one would be refused for the wrong reason.
        ClipLimits lim;
        c.set(lim);
        std::string err;
        EXPECT_EQ(parseClipFile(c.text, "mem.clip", kGood, err, lim), nullptr);
        // The file size case has no place inside the document, so there the prefix is just the
        // file name and the separator.
        std::string prefix = std::string("mem.clip: ") + c.place;
        EXPECT_EQ(err.compare(0, prefix.size(), prefix), 0) << err;
        EXPECT_NE(err.find(c.msg), std::string::npos) << err;
        // Within the default limits (or one level more) the same text loads.
        if (std::string(c.what) != "nesting") {
            // Proves that the lowered limit caused the refusal and not a mistake in the text. The
            // case named exactly "nesting" is left out since its 65 levels exceed the default
            // limit itself; "nesting (lower)" with 5 levels does get loaded here.
            EXPECT_NE(parseClipFile(c.text, "mem.clip", kGood, err), nullptr) << err;
        }
    }
    std::string err;
    // The other side of the boundary: 64 levels are accepted by default, and the 65 in the table
    // above are not.
    EXPECT_NE(parseClipFile(chain(64), "mem.clip", kGood, err), nullptr) << err;
}

// Faults found before any JSON is read carry no line or pointer, so the whole message is compared
// for the first two.
TEST(ClipFileBad, FileLevelErrors) {
    std::string err;
    EXPECT_EQ(readClipFile(kBad + "/no_such_file.clip", kBad, err), nullptr);
    EXPECT_EQ(err, kBad + "/no_such_file.clip: file not found");
    EXPECT_EQ(readClipFile(kBad, kBad, err), nullptr);  // a folder
    EXPECT_EQ(err, kBad + ": not a regular file");
    ClipLimits lim;
    lim.maxFileBytes = 10;
    // The size limit must also hold on the way through readClipFile, not just for text handed to
    // parseClipFile.
    EXPECT_EQ(readClipFile(kGood + "/full.clip", kGood, err, lim), nullptr);
    EXPECT_NE(err.find("more than the limit of 10"), std::string::npos) << err;
}

// A label name given with a list of frames labels each of them; the list
// holds at least one frame and every entry is a frame of the timeline.
TEST(ClipFileLabels, OneNameOnSeveralFrames) {
    // Puts a labels object into a timeline of 10 frames, which makes 11 the first frame out of
    // range and 0 the one just below it.
    auto doc = [](const std::string& labels) {
        return R"({"format":"clip","version":1,"root":"Main","symbols":{"Main":{"type":"movieclip","frames":10,"labels":)" +
               labels + R"(,"children":[]}}})";
    };
    std::string err;
    auto f = parseClipFile(doc(R"({"tap":[1,6],"stop":4})"), "mem.clip", kGood, err);
    ASSERT_NE(f, nullptr) << err;
    // "tap" on 1 and 6 and "stop" on 4 become three separate entries in the order 1, 4, 6, so the
    // same name appears at index 0 and again at index 2.
    ASSERT_EQ(f->root->labels.size(), 3u);  // sorted by frame
    EXPECT_EQ(f->root->labels[0].name, "tap");
    EXPECT_EQ(f->root->labels[0].frame, 1);
    EXPECT_EQ(f->root->labels[1].name, "stop");
    EXPECT_EQ(f->root->labels[2].name, "tap");
    EXPECT_EQ(f->root->labels[2].frame, 6);

    // An empty list and a frame beyond the end are expected at the label, a bad type or a zero at
    // the entry itself. The place is searched for anywhere in the message, so a longer pointer
    // would also match the first two.
    const struct { const char* labels; const char* place; } bad[] = {
        {R"({"tap":[]})", "/symbols/Main/labels/tap"},
        {R"({"tap":[1,11]})", "/symbols/Main/labels/tap"},
        {R"({"tap":[1,"two"]})", "/symbols/Main/labels/tap/1"},
        {R"({"tap":[0]})", "/symbols/Main/labels/tap/0"},
    };
    for (auto& b : bad) {
        SCOPED_TRACE(b.labels);
        EXPECT_EQ(parseClipFile(doc(b.labels), "mem.clip", kGood, err), nullptr);
        EXPECT_NE(err.find(b.place), std::string::npos) << err;
    }
}

// Hostile texts are refused quickly and without trouble.
TEST(ClipFileBad, HostileTexts) {
    // About a million open brackets. The depth limit has to stop the parser early, since a parser
    // that recursed once per bracket would run out of stack.
    std::string deep(1 << 20, '[');
    // A single number of about a million digits. Only the refusal is checked, as the exact message
    // doesn't matter here.
    std::string wide = "[" + std::string(1 << 20, '1') + "]";
    // 100,000 empty objects under a field whose name starts with an underscore. Such fields are
    // skipped, so the sheer number of values is no reason to refuse the file.
    std::string manyObjects = "{\"root\":\"M\",\"symbols\":{\"M\":{\"type\":\"movieclip\",\"_x\":[";
    for (int i = 0; i < 100000; ++i) manyObjects += i ? ",{}" : "{}";
    manyObjects += "]}}}";
    std::string err;
    EXPECT_EQ(parseClipFile(deep, "d.clip", kGood, err), nullptr);
    EXPECT_NE(err.find("nested deeper"), std::string::npos) << err;
    EXPECT_EQ(parseClipFile(wide, "w.clip", kGood, err), nullptr);
    EXPECT_NE(parseClipFile(manyObjects, "m.clip", kGood, err), nullptr) << err;  // ignored field
    // The explicit length of 14 keeps the zero byte and the brace after it. Built from the literal
    // alone, the string would end after 12 characters and test a truncated file instead.
    std::string nul("{\"root\":\"M\",\0}", 14);
    EXPECT_EQ(parseClipFile(nul, "n.clip", kGood, err), nullptr);
    // rfind with position 0 can only match at the start, so this is a "starts with" test. It fixes
    // the line and leaves the column open.
    EXPECT_EQ(err.rfind("n.clip: 1:", 0), 0u) << err;
    // Control characters in names never break the one-line rule.
    std::string ctl = R"({"root":"M","symbols":{"M":{"type":"movieclip","children":[{"symbol":"a\nb"}]}}})";
    // In the raw literal the \n is a JSON escape, so the symbol name holds a real line feed only
    // after parsing. Printed unchanged it would split the message, hence the '?' in its place.
    EXPECT_EQ(parseClipFile(ctl, "c.clip", kGood, err), nullptr);
    EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    EXPECT_NE(err.find("unknown symbol 'a?b'"), std::string::npos) << err;
}

// ---------------------------------------------------------------------------
// A good file

class ClipFileGood : public ::testing::Test {
protected:
    // Runs before each test, so every test gets its own parsed copy. If loading fails, the ASSERT
    // ends SetUp and the test body is not run, which is why the bodies use main and file without a
    // null check.
    void SetUp() override {
        std::string err;
        file = readClipFile(kGood + "/full.clip", kGood, err);
        ASSERT_NE(file, nullptr) << err;
        main = file->root.get();
    }
    // A name that isn't in the file makes at() throw, which the test framework reports as a
    // failure of that test.
    const SymbolDef& sym(const std::string& n) { return *file->symbols.at(n); }
    // Returns the first child of the root with this name. The reference points into the loaded
    // file and is good for as long as the fixture holds it. Throwing is the way out for an unknown
    // name, because there is no placement to return.
    const Placement& child(const std::string& n) {
        for (const Placement& p : main->children)
            if (p.name == n) return p;
        throw std::runtime_error("no child " + n);
    }
    std::shared_ptr<const ClipFile> file;
    // Not owned: it points at the root symbol inside file, so file has to be kept for as long as
    // this is used.
    const SymbolDef* main = nullptr;
};

TEST_F(ClipFileGood, FileRootExportsStage) {
    EXPECT_EQ(file->path, kGood + "/full.clip");
    EXPECT_EQ(file->baseDir, kGood);
    EXPECT_EQ(main->name, "Main");
    EXPECT_EQ(main->kind, SymbolKind::MovieClip);
    EXPECT_EQ(main->className, "MainTimeline");
    EXPECT_EQ(file->symbols.size(), 10u);  // "Unused" is allowed
    ASSERT_EQ(file->exports.size(), 2u);
    // Compares the pointers, not the contents: an export has to be the same definition as the
    // library's, not an equal copy.
    EXPECT_EQ(file->exports.at("btnhome2"), file->symbols.at("HomeButton"));
    EXPECT_EQ(file->exports.at("dot"), file->symbols.at("Dot"));
    EXPECT_EQ(file->stageWidth, 1280);
    EXPECT_EQ(file->stageHeight, 800);
    EXPECT_EQ(file->frameRate, 24);
    // Counts the bytes of the source text, not the size in memory; the cache adds up the same kind
    // of number for its budget.
    EXPECT_EQ(file->bytes, readAll(kGood + "/full.clip").size());
    // Placements share the library's definitions.
    EXPECT_EQ(child("ball").symbol, file->symbols.at("Dot"));
}

TEST_F(ClipFileGood, LabelsScenesStops) {
    EXPECT_EQ(main->totalFrames, 12);
    ASSERT_EQ(main->labels.size(), 3u);  // sorted by frame
    EXPECT_EQ(main->labels[0].name, "intro");
    EXPECT_EQ(main->labels[1].name, "middle");
    EXPECT_EQ(main->labels[1].frame, 5);
    EXPECT_EQ(main->labels[2].name, "outro");
    ASSERT_EQ(main->scenes.size(), 2u);
    EXPECT_EQ(main->scenes[0].name, "Splash");
    // The offset is the number of frames before the scene, not its first frame: "Home" has offset
    // 4 and so starts on frame 5. Offset plus length of the last scene, 4 + 8, gives the 12 frames
    // of the timeline.
    EXPECT_EQ(main->scenes[0].offset, 0);
    EXPECT_EQ(main->scenes[0].numFrames, 4);
    EXPECT_EQ(main->scenes[1].name, "Home");
    EXPECT_EQ(main->scenes[1].offset, 4);
    EXPECT_EQ(main->scenes[1].numFrames, 8);
    ASSERT_EQ(main->stops.size(), 12u);
    // Frames count from 1 and the vector from 0, so frame f is at f - 1. The two stops, 4 and 12,
    // are the last frames of the two scenes.
    for (int f = 1; f <= 12; ++f) EXPECT_EQ(main->stops[f - 1], f == 4 || f == 12) << f;
    ASSERT_NE(main->graphics, nullptr);
    EXPECT_EQ(main->graphics->bounds, (Rect{0, 0, 1280, 800}));

    // Defaults: frames from the last label or child frame, one scene, stops "all".
    const SymbolDef& btn = sym("HomeButton");
    EXPECT_EQ(btn.totalFrames, 3);
    ASSERT_EQ(btn.scenes.size(), 1u);
    EXPECT_EQ(btn.scenes[0].name, "Scene 1");
    EXPECT_EQ(btn.scenes[0].numFrames, 3);
    // One entry per frame even when the file gives the stops in short form, so code that reads
    // them needs no special case.
    EXPECT_EQ(btn.stops, std::vector<bool>(3, true));
    EXPECT_EQ(btn.children[0].from, 1);
    EXPECT_EQ(btn.children[0].to, 2);
    EXPECT_EQ(btn.children[1].from, 3);
    EXPECT_EQ(btn.children[1].to, 3);  // to the last frame
    const SymbolDef& unused = sym("Unused");
    EXPECT_EQ(unused.totalFrames, 1);
    // Without a stops field no frame stops, yet the vector still has its one entry.
    EXPECT_EQ(unused.stops, std::vector<bool>(1, false));
}

TEST_F(ClipFileGood, KeyframesInheritMissingFields) {
    const Placement& ball = child("ball");
    EXPECT_EQ(ball.id, 1);
    EXPECT_EQ(ball.from, 1);
    EXPECT_EQ(ball.to, 9);
    // The child's own fields form the first keyframe, on its first frame; the others follow on
    // frames 5 and 9. That's why a placement always has a state to start from in these tests.
    ASSERT_EQ(ball.keys.size(), 3u);
    const Keyframe& k0 = ball.keys[0];
    EXPECT_EQ(k0.frame, 1);
    EXPECT_TRUE(k0.tween);
    EXPECT_EQ(k0.ease, TweenEase::Linear);
    EXPECT_EQ(k0.state.y, 10);
    const Keyframe& k1 = ball.keys[1];
    EXPECT_EQ(k1.frame, 5);
    EXPECT_EQ(k1.state.x, 100);
    // A field that a keyframe leaves out is taken from the keyframe before it, not from the
    // defaults: y stays 10 here instead of going back to 0.
    EXPECT_EQ(k1.state.y, 10);  // kept
    EXPECT_EQ(k1.state.alpha, 0.5);
    EXPECT_FALSE(k1.state.visible);
    EXPECT_EQ(k1.ease, TweenEase::QuadIn);
    const Keyframe& k2 = ball.keys[2];
    EXPECT_EQ(k2.state.x, 100);  // kept from frame 5
    EXPECT_EQ(k2.state.y, 50);
    EXPECT_EQ(k2.state.alpha, 0.5);
    EXPECT_FALSE(k2.state.visible);
    EXPECT_FALSE(k2.tween);  // tween belongs to its keyframe, it is not inherited
    // The tint arrives with the third keyframe only. The second still has the neutral colour
    // transform, as checked below, so inheriting must copy forward and never change an earlier
    // state.
    EXPECT_EQ(k2.state.color.redMultiplier, 0);
    EXPECT_EQ(k2.state.color.redOffset, 255);
    EXPECT_EQ(k1.state.color, ColorTransform{});
}

// Progress is (frame - start) / (end - start). Frame 3 between 1 and 5 gives 2 / 4 = 0.5, so x is
// 0 + 100 * 0.5 = 50 and alpha is 1 - 0.5 * 0.5 = 0.75.
TEST_F(ClipFileGood, TweenInterpolation) {
    const Placement& ball = child("ball");
    // Linear from frame 1 (x 0, alpha 1) to frame 5 (x 100, alpha 0.5).
    KeyState s = ball.stateAt(3);
    EXPECT_DOUBLE_EQ(s.x, 50);
    EXPECT_DOUBLE_EQ(s.alpha, 0.75);
    // Visibility can't be mixed, so it holds the value of the keyframe on the left until the next
    // one is reached.
    EXPECT_TRUE(s.visible);  // the earlier keyframe's
    EXPECT_DOUBLE_EQ(ball.stateAt(2).x, 25);
    EXPECT_DOUBLE_EQ(ball.stateAt(5).x, 100);
    // quadIn from frame 5 to 9: y 10 -> 50, colour channels too.
    KeyState q = ball.stateAt(7);  // t = 0.5, eased 0.25
    // With the eased progress 0.25, y is 10 + 40 * 0.25 = 20. The red multiplier runs from 1 to 0
    // and stands at 0.75, the red offset from 0 to 255 and stands at 63.75.
    EXPECT_DOUBLE_EQ(q.y, 20);
    // Both keyframes have x 100, the second by inheritance, so the tween leaves it where it is.
    EXPECT_DOUBLE_EQ(q.x, 100);
    EXPECT_DOUBLE_EQ(q.color.redMultiplier, 0.75);
    EXPECT_DOUBLE_EQ(q.color.redOffset, 63.75);
    EXPECT_FALSE(q.visible);
    // Outside the keyframes: the nearest one.
    EXPECT_DOUBLE_EQ(ball.stateAt(9).y, 50);
    // Frame 12 lies after the child's last frame, 9. stateAt still answers with the last keyframe;
    // whether the child is on stage at that frame is a separate question, told by from and to.
    EXPECT_DOUBLE_EQ(ball.stateAt(12).y, 50);
    EXPECT_DOUBLE_EQ(ball.stateAt(0).x, 0);
}

TEST(ClipFileTween, EasesAtMidpointAndNoTween) {
    // Makes a clip with one child that goes from frame 1 to frame 5, so frames 2 and 3 are at a
    // quarter and at half of the way. The returned pointer must be kept while a placement taken
    // from it is in use.
    auto load = [](const std::string& ease, bool tween) {
        std::string t = R"({"root":"M","symbols":{"D":{"type":"shape"},"M":{"type":"movieclip","children":[
            {"symbol":"D","x":0,"rotation":0,"scaleX":1,"tween":)" + std::string(tween ? "true" : "false") +
                        R"(,"ease":")" + ease + R"(","keys":[{"frame":5,"x":100,"rotation":360,"scaleX":3}]}]}}})";
        std::string err;
        auto f = parseClipFile(t, "m.clip", kGood, err);
        EXPECT_NE(f, nullptr) << err;
        return f;
    };
    struct E {
        const char* name;
        double atMid;  // progress at frame 3 (t = 0.5)
        double atQuarter;  // frame 2 (t = 0.25)
    };
    // The expected values follow from the curves: quadIn is t * t, quadOut is 1 - (1 - t) * (1 -
    // t), so 1 - 0.5625 = 0.4375 at a quarter, and quadInOut is 2 * t * t in its first half, so
    // 0.125.
    for (E e : {E{"linear", 0.5, 0.25}, E{"quadIn", 0.25, 0.0625}, E{"quadOut", 0.75, 0.4375},
                E{"quadInOut", 0.5, 0.125}}) {
        SCOPED_TRACE(e.name);
        auto f = load(e.name, true);
        const Placement& p = f->root->children[0];
        EXPECT_DOUBLE_EQ(p.stateAt(3).x, 100 * e.atMid);
        EXPECT_DOUBLE_EQ(p.stateAt(2).x, 100 * e.atQuarter);
        // From 0 to 360 is a full turn. If angles were reduced to the shortest way, start and end
        // would be equal and the child wouldn't turn at all.
        EXPECT_DOUBLE_EQ(p.stateAt(3).rotation, 360 * e.atMid);  // numbers, not the shortest way
        EXPECT_DOUBLE_EQ(p.stateAt(3).scaleX, 1 + 2 * e.atMid);
    }
    auto f = load("linear", false);
    const Placement& p = f->root->children[0];
    // The frame right before the next keyframe still shows the old value; without a tween the
    // change to 100 comes in one step on frame 5.
    EXPECT_EQ(p.stateAt(4).x, 0);  // holds until the next keyframe
    EXPECT_EQ(p.stateAt(5).x, 100);
}

TEST_F(ClipFileGood, MatrixScaleAndColour) {
    // [0, 2, -3, 0]: a quarter turn with scales 2 and 3.
    const KeyState& h = child("home").keys[0].state;
    // The angle comes from the first column, atan2(2, 0) = 90 degrees, and its length gives scaleX
    // 2. The determinant 0 * 0 - 2 * -3 = 6 divided by that scale gives scaleY 3.
    EXPECT_DOUBLE_EQ(h.x, 10);
    EXPECT_DOUBLE_EQ(h.y, 20);
    EXPECT_DOUBLE_EQ(h.rotation, 90);
    EXPECT_DOUBLE_EQ(h.scaleX, 2);
    EXPECT_DOUBLE_EQ(h.scaleY, 3);
    EXPECT_FALSE(child("home").mouseEnabled);
    // A mirror: [-1, 0, 0, 1] is a half turn with scaleY -1.
    const KeyState& m = main->children[5].keys[0].state;
    // The first column (-1, 0) points at 180 degrees with length 1, and the negative determinant
    // puts the sign on scaleY. The same mirror could be written as scaleX -1 without a turn, so
    // the choice has to stay fixed for tweens to start from known numbers.
    EXPECT_DOUBLE_EQ(m.rotation, 180);
    EXPECT_DOUBLE_EQ(m.scaleX, 1);
    EXPECT_DOUBLE_EQ(m.scaleY, -1);
    // "scale" sets both, "scaleY" then overrides one.
    const KeyState& pic = child("pic").keys[0].state;
    EXPECT_EQ(pic.scaleX, 2);
    EXPECT_EQ(pic.scaleY, 3);
    // A tint is a flat colour that keeps alpha.
    const ColorTransform& c = child("caption").keys[0].state.color;
    EXPECT_EQ(c.redMultiplier, 0);
    EXPECT_EQ(c.greenOffset, 255);
    // With the multipliers at 0 the offsets alone make the colour, and color() packs them as
    // 0xRRGGBB: a green offset of 255 reads 0x00ff00.
    EXPECT_EQ(c.color(), 0x00ff00u);
    EXPECT_EQ(c.alphaMultiplier, 0.5);
}

TEST_F(ClipFileGood, MasksAndIds) {
    const Placement& pic = child("pic");
    // The link is kept as the name of a sibling, which the loader has checked to exist;
    // "mask_missing" among the bad files covers a name without a sibling.
    EXPECT_EQ(pic.maskedBy, "boxMask");
    EXPECT_FALSE(pic.isMask);
    EXPECT_TRUE(child("boxMask").isMask);  // named as a mask, so it is one
    EXPECT_EQ(child("boxMask").from, 2);
    EXPECT_EQ(child("boxMask").to, 6);
    // Ids count from 1 in the order of the children array, so inserting a child in the middle of a
    // file shifts the ids of those after it.
    for (size_t i = 0; i < main->children.size(); ++i) EXPECT_EQ(main->children[i].id, static_cast<int>(i) + 1);
}

TEST_F(ClipFileGood, ShapesAndGradients) {
    const ShapeData& dot = *sym("Dot").shape;
    ASSERT_EQ(dot.items.size(), 1u);
    const DrawItem& d = dot.items[0];
    EXPECT_EQ(d.fill.kind, Paint::Kind::Solid);
    EXPECT_EQ(d.fill.color, 0xff8800u);
    EXPECT_EQ(d.stroke.width, 4);
    EXPECT_EQ(d.stroke.paint.alpha, 0.5);
    EXPECT_EQ(d.stroke.cap, LineCap::Butt);
    EXPECT_EQ(d.stroke.join, LineJoin::Miter);
    // A circle of radius 20 with a 4 wide stroke.
    EXPECT_NEAR(dot.bounds.x, -22, 1e-9);
    EXPECT_NEAR(dot.bounds.width, 44, 1e-9);
    EXPECT_NEAR(dot.bounds.height, 44, 1e-9);

    const ShapeData& box = *sym("Box").shape;
    ASSERT_EQ(box.items.size(), 2u);
    const Paint& lin = box.items[0].fill;
    EXPECT_TRUE(box.items[0].evenOdd);
    EXPECT_EQ(lin.kind, Paint::Kind::Linear);
    EXPECT_EQ(lin.x2, 100);
    ASSERT_EQ(lin.stops.size(), 2u);
    EXPECT_EQ(lin.stops[0].color, 0xff0000u);
    // A gradient stop without an alpha of its own is opaque.
    EXPECT_EQ(lin.stops[0].alpha, 1);
    EXPECT_EQ(lin.stops[1].offset, 1);
    EXPECT_EQ(lin.stops[1].alpha, 0.5);
    const Paint& rad = box.items[1].fill;
    EXPECT_FALSE(box.items[1].evenOdd);
    EXPECT_EQ(rad.kind, Paint::Kind::Radial);
    EXPECT_EQ(rad.x1, 205);
    EXPECT_EQ(rad.r, 5);
    EXPECT_EQ(rad.x2, 204);
    // The last two digits of the colour are the alpha: 0x80 is 128, and 128 / 255 is about 0.502,
    // not exactly one half.
    EXPECT_NEAR(rad.stops[0].alpha, 128 / 255.0, 1e-12);  // from #ffffff80
    EXPECT_EQ(box.bounds, (Rect{0, 0, 210, 210}));
    // A shape without paths still has shape data, just with no items, so callers needn't tell the
    // two apart.
    EXPECT_TRUE(sym("Flip").shape->items.empty());
}

TEST_F(ClipFileGood, TextFields) {
    const SymbolDef& cap = sym("Caption");
    EXPECT_EQ(cap.kind, SymbolKind::Text);
    const TextDef& t = cap.text;
    EXPECT_EQ(t.box, (Rect{0, 0, 300, 40}));
    EXPECT_TRUE(t.html);
    // The markup is kept as written and only the html flag says how to read it; nothing is
    // stripped or parsed on loading.
    EXPECT_EQ(t.text, "<b>Hello</b> <font color=\"#ff0000\">world</font>");
    EXPECT_EQ(t.format.font, "DejaVu Sans");
    EXPECT_EQ(t.format.size, 24);
    EXPECT_EQ(t.format.color, 0x336699u);
    EXPECT_TRUE(t.format.bold);
    EXPECT_FALSE(t.format.italic);
    EXPECT_TRUE(t.format.underline);
    EXPECT_EQ(t.format.align, "center");
    EXPECT_TRUE(t.multiline);
    EXPECT_TRUE(t.wordWrap);
    EXPECT_EQ(t.autoSize, "left");
    const TextDef& plain = sym("Plain").text;
    EXPECT_FALSE(plain.html);
    EXPECT_EQ(plain.text, "Score: 0");
    EXPECT_EQ(plain.format.size, 20);  // defaults
    EXPECT_EQ(plain.box, (Rect{0, 0, 100, 30}));
}

TEST_F(ClipFileGood, Images) {
    const SymbolDef& pic = sym("Pic");
    EXPECT_EQ(pic.kind, SymbolKind::Image);
    EXPECT_EQ(pic.imagePath, kGood + "/images/dot.png");
    // With no size in the clip, the 4 x 3 pixels of the PNG count. BigPic below uses the same
    // picture, and there the declared 40 x 30 wins.
    EXPECT_EQ(pic.imageWidth, 4);  // from the PNG
    EXPECT_EQ(pic.imageHeight, 3);
    const SymbolDef& big = sym("BigPic");
    EXPECT_EQ(big.imagePath, kGood + "/images/dot.png");
    EXPECT_EQ(big.imageWidth, 40);  // as declared
    EXPECT_EQ(big.imageHeight, 30);
}

TEST(ClipFileImages, ResolveAgainstTheClipsFolderInsideThePackage) {
    // A clip in a subfolder of the package may climb to the package's top, not beyond.
    std::string text = R"({"root":"M","symbols":{"M":{"type":"movieclip"},"P":{"type":"image","src":"../images/dot.png"}}})";
    std::string err;
    // The source is resolved from the folder of the clip, kGood/sub, so ".." leads to kGood, which
    // is the package's top and still allowed. The clip text comes from memory; its path serves for
    // resolving and for messages.
    auto f = parseClipFile(text, kGood + "/sub/clip.clip", kGood, err);
    ASSERT_NE(f, nullptr) << err;
    EXPECT_EQ(f->symbols.at("P")->imagePath, kGood + "/images/dot.png");
    // The same text one folder higher: now ".." would lead above the package, so it is refused
    // even though nothing in the text has changed.
    EXPECT_EQ(parseClipFile(text, kGood + "/clip.clip", kGood, err), nullptr);
    EXPECT_NE(err.find("leaves the content package"), std::string::npos) << err;
}

// ---------------------------------------------------------------------------
// The cache

class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char tmpl[] = "/tmp/clipcache.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(mkdir((dir + "/games").c_str(), 0755), 0);
    }
    // Also runs after a failed test, so the temporary folders don't pile up.
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next load looks at the file. The folder in rel has to exist already; an existing
    // file is replaced.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir + "/" + rel, std::ios::binary) << text;
    }
    std::string dir;
};

TEST_F(ClipCacheTest, LoadsCachesAndReloadsChangedFiles) {
    const std::string v1 = R"({"root":"M","symbols":{"M":{"type":"movieclip","frames":2}}})";
    const std::string v2 = R"({"root":"M","symbols":{"M":{"type":"movieclip","frames":3}}})";
    write("games/drag.clip", v1);
    ClipCache cache(dir);
    std::string err;
    auto a = cache.load("games/drag", err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_EQ(a->path, dir + "/games/drag.clip");
    EXPECT_EQ(a->baseDir, dir);
    EXPECT_EQ(a->root->totalFrames, 2);
    // Equal pointers mean that the file was not parsed a second time.
    EXPECT_EQ(cache.load("games/drag", err), a);            // cached
    // The path is brought to a plain form before the lookup; otherwise two spellings of one file
    // would be parsed and kept twice.
    EXPECT_EQ(cache.load("games/../games/drag", err), a);   // same file
    // v1 and v2 have the same length, so the spaces are needed to change the size. The two writes
    // may come so close together that the time of change alone might not tell them apart.
    write("games/drag.clip", v2 + "   ");                   // another size
    auto b = cache.load("games/drag", err);
    ASSERT_NE(b, nullptr) << err;
    // Since a is still held, its memory can't be used again for the new file, so different
    // pointers really do mean a new parse.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->root->totalFrames, 3);
    EXPECT_EQ(a->root->totalFrames, 2);  // the old file stays valid for its holders
    cache.clear();
    // b is still held here as well, so a different pointer shows that clear() forgot the entry and
    // the file was read again.
    EXPECT_NE(cache.load("games/drag", err), b);
}

// Files a loader holds are always kept; of the others only as many as fit
// the budget, the least recently used going first.
TEST_F(ClipCacheTest, KeepsFilesInUseAndTheRecentlyUsedOnesWithinItsBudget) {
    // Files of 100 bytes each; the budget holds one idle file (and a half).
    for (char c : std::string("abcde")) {
        // The JSON is shorter than 100 characters and is padded with spaces, which are allowed
        // after the document. Should the text ever grow beyond 100, the subtraction would wrap
        // around to a huge count.
        std::string text = R"({"root":"M","symbols":{"M":{"type":"movieclip"}}})";
        write(std::string("games/") + c + ".clip", text + std::string(100 - text.size(), ' '));
    }
    // The budget counts the bytes of files that nobody outside the cache holds. With 150, one idle
    // file of 100 bytes fits and two, at 200, don't.
    ClipCache cache(dir + "/games", 150);
    std::string err;
    auto held = cache.load("a", err);
    ASSERT_NE(held, nullptr) << err;
    // Only the address is kept; the shared pointer dies at the end of the statement, which makes
    // the file idle. The address is compared later and never followed, as the cache may drop the
    // file.
    const ClipFile* b = cache.load("b", err).get();
    cache.load("c", err);
    EXPECT_EQ(cache.files(), 3u);               // b and c idle: 200 bytes, but c was in use when it came
    EXPECT_EQ(cache.load("b", err).get(), b);   // b used again: c is now the older idle one
    // Idle at this moment are b and c with 200 bytes together. b was used last, so c goes and 100
    // bytes remain; a is held and doesn't count against the budget.
    cache.load("d", err);
    EXPECT_EQ(cache.files(), 3u);               // c went: a (held), b, d
    // The total includes the held file and the one loaded last, so it may be above the budget.
    EXPECT_EQ(cache.fileBytes(), 300);
    // Hits refresh the order too: after these two loads b is newer than d, which decides who goes
    // when e arrives.
    EXPECT_EQ(cache.load("a", err), held);
    EXPECT_EQ(cache.load("b", err).get(), b);
    cache.load("e", err);                       // d, the older idle one, goes
    EXPECT_EQ(cache.files(), 3u);
    EXPECT_EQ(cache.load("b", err).get(), b);
    // Once let go, a is idle and the least recently used: it goes first.
    held.reset();
    // Three files are idle now, in the order a, e, b from oldest to newest. Dropping a leaves 200
    // bytes, still more than 150, so e goes as well, and b stays with 100.
    cache.load("c", err);
    EXPECT_EQ(cache.files(), 2u);               // a and e went; b and c stay
    EXPECT_EQ(cache.load("b", err).get(), b);
}

TEST_F(ClipCacheTest, RefusesMissingAndEscapingPaths) {
    ClipCache cache(dir + "/games");
    std::string err;
    EXPECT_EQ(cache.load("nothing", err), nullptr);
    EXPECT_EQ(err, dir + "/games/nothing.clip: file not found");
    // The file really exists one level above the cache's folder, so the refusal below comes from
    // the path and not from a missing file.
    write("outside.clip", R"({"root":"M","symbols":{"M":{"type":"movieclip"}}})");
    EXPECT_EQ(cache.load("../outside", err), nullptr);
    EXPECT_NE(err.find("leaves the install directory"), std::string::npos) << err;
    EXPECT_EQ(cache.load("/etc/passwd", err), nullptr);
    EXPECT_NE(err.find("must be relative"), std::string::npos) << err;
    EXPECT_EQ(cache.load("", err), nullptr);
    write("games/broken.clip", "{");
    EXPECT_EQ(cache.load("broken", err), nullptr);
    // A syntax fault met through the cache keeps the full path and the position, just as with a
    // direct read.
    EXPECT_EQ(err.rfind(dir + "/games/broken.clip: 1:", 0), 0u) << err;
}

// ---------------------------------------------------------------------------
// SVG path data

std::string describe(const Path& p) {
    std::string s;
    char buf[128];
    for (const PathCmd& c : p.cmds) {
        switch (c.op) {
            case PathCmd::Op::Move: std::snprintf(buf, sizeof buf, "M%g,%g ", c.x, c.y); break;
            case PathCmd::Op::Line: std::snprintf(buf, sizeof buf, "L%g,%g ", c.x, c.y); break;
            case PathCmd::Op::Quad: std::snprintf(buf, sizeof buf, "Q%g,%g %g,%g ", c.x1, c.y1, c.x, c.y); break;
            case PathCmd::Op::Cubic:
                std::snprintf(buf, sizeof buf, "C%g,%g %g,%g %g,%g ", c.x1, c.y1, c.x2, c.y2, c.x, c.y);
                break;
            case PathCmd::Op::Close: std::snprintf(buf, sizeof buf, "Z "); break;
        }
        s += buf;
    }
    // Every command leaves a space behind it. The check is needed because pop_back on an empty
    // string is undefined, and an empty path is one of the cases.
    if (!s.empty()) s.pop_back();
    return s;
}

TEST(SvgPath, Commands) {
    struct Case {
        const char* d;
        const char* cmds;
    };
    // Relative commands come out absolute and short forms in full. S mirrors the last control
    // point at the pen: (10,10) at (10,0) becomes (10,-10); T does the same with (5,10), giving
    // (15,-10). After Z the pen is back at the start of the subpath, so "l1 1" from (10,10) ends
    // at (11,11).
    const Case cases[] = {
        {"M0 0 L10 0 L10 10 Z", "M0,0 L10,0 L10,10 Z"},
        {"m10 10 l5 0 h5 v5 z l1 1", "M10,10 L15,10 L20,10 L20,15 Z L11,11"},
        {"M0 0 10 0 10 10", "M0,0 L10,0 L10,10"},        // pairs after a moveto are linetos
        {"m1 1 2 2", "M1,1 L3,3"},
        {"M1.5.5", "M1.5,0.5"},                          // numbers without separators
        {"M5-3L-.5-.25", "M5,-3 L-0.5,-0.25"},
        {"M1e2 -2E-1 L+3,4", "M100,-0.2 L3,4"},
        {"M0,0,L10,0", "M0,0 L10,0"},
        {"  M 0 0\n\tL 1 1  ", "M0,0 L1,1"},
        {"M0 0 H5 h5 V5 v-10", "M0,0 L5,0 L10,0 L10,5 L10,-5"},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0"},
        {"M0 0 S5 5 10 0", "M0,0 C0,0 5,5 10,0"},        // no previous cubic: first control at the pen
        {"M0 0 c1 2 3 4 5 6", "M0,0 C1,2 3,4 5,6"},
        {"M0 0 Q5 10 10 0 T20 0", "M0,0 Q5,10 10,0 Q15,-10 20,0"},
        {"M0 0 T10 0", "M0,0 Q0,0 10,0"},
        {"M0 0 q5 10 10 0 t10 0", "M0,0 Q5,10 10,0 Q15,-10 20,0"},
        {"M0 0 M5 5 L6 6", "M5,5 L6,6"},                 // a moveto that draws nothing is dropped
        {"M0 0 A0 5 0 0 1 10 0", "M0,0 L10,0"},          // a zero radius is a line
        {"M3 3 A5 5 0 0 1 3 3", "M3,3"},                 // an arc to its own start draws nothing
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Path p;
        std::string err;
        ASSERT_TRUE(parseSvgPath(c.d, p, err)) << err;
        EXPECT_EQ(describe(p), c.cmds);
    }
}

TEST(SvgPath, ArcsBecomeCubicsOnTheEllipse) {
    // Looks at the end points of the cubics only. The control points lie off the circle by nature
    // and would fail the same test.
    auto onCircle = [](const Path& p, double cx, double cy, double r) {
        for (const PathCmd& c : p.cmds) {
            if (c.op != PathCmd::Op::Cubic) continue;
            EXPECT_NEAR(std::hypot(c.x - cx, c.y - cy), r, 1e-9);
        }
    };
    Path p;
    std::string err;
    // Half circle from (0,0) to (10,0), radius 5, sweep: the curve passes (5,-5)... either way it's on the circle.
    ASSERT_TRUE(parseSvgPath("M0 0 A5 5 0 0 1 10 0", p, err)) << err;
    // Each cubic covers up to a quarter turn, so the half circle takes two, and the first of them
    // ends at the very top.
    ASSERT_EQ(p.cmds.size(), 3u);  // move and two quarter arcs
    onCircle(p, 5, 0, 5);
    EXPECT_NEAR(p.cmds[1].y, -5, 1e-9);  // sweep 1 goes through the top (y down)
    EXPECT_EQ(p.cmds.back().x, 10);
    // Flags written without separators, relative end point.
    Path q;
    // The flags are one digit each, so "0110,0" reads as flag 0, flag 1, then x 10 and y 0. A
    // parser that took them as ordinary numbers would see 110 here.
    ASSERT_TRUE(parseSvgPath("M0 0a5,5 0 0110,0", q, err)) << err;
    EXPECT_EQ(describe(q), describe(p));
    // The other sweep goes through the bottom.
    ASSERT_TRUE(parseSvgPath("M0 0 A5 5 0 0 0 10 0", p, err));
    // p is used again without being cleared: parsing replaces the old commands, so index 1 is the
    // first cubic of the new arc.
    EXPECT_NEAR(p.cmds[1].y, 5, 1e-9);
    // Radii too small are scaled up to reach: a half circle again.
    ASSERT_TRUE(parseSvgPath("M0 0 A1 1 0 0 1 10 0", p, err));
    // The end points are 10 apart, which a radius of 1 can't span. The smallest radius that can is
    // 5, with the centre halfway at (5,0).
    onCircle(p, 5, 0, 5);
    // A large arc of three quarters: three cubics.
    ASSERT_TRUE(parseSvgPath("M10 0 A10 10 0 1 1 0 -10", p, err));
    EXPECT_EQ(p.cmds.size(), 4u);
    onCircle(p, 0, 0, 10);
    // A rotated ellipse keeps its end point exactly.
    ASSERT_TRUE(parseSvgPath("M0 0 A20 10 30 1 0 15 5", p, err));
    // Compared exactly and not within a tolerance: the end point is to be the number from the
    // text, not one recomputed from the angle, or errors would build up along a chain of arcs.
    EXPECT_EQ(p.cmds.back().x, 15);
    EXPECT_EQ(p.cmds.back().y, 5);
    // The clip-format's circle idiom: a closed full circle.
    ASSERT_TRUE(parseSvgPath("M-20 0 A20 20 0 1 1 20 0 A20 20 0 1 1 -20 0 Z", p, err));
    onCircle(p, 0, 0, 20);
}

TEST(SvgPath, MalformedDataIsRefused) {
    struct Case {
        const char* d;
        const char* msg;
    };
    // Offsets count from 0: in "M0" the missing number is at 2, one past the last character, and
    // in "M0 0 X1 1" the X is at 5. An unprintable byte is shown as its hex value, so it can't
    // garble the message.
    const Case cases[] = {
        {"L0 0", "must start with a moveto"},
        {"10 10", "must start with a command"},
        {"M0", "expected a number for 'M' at offset 2, found the end"},
        {"M0 0 L", "has no numbers"},
        {"M0 0 X1 1", "unknown path command 'X' at offset 5"},
        {"M0 0 L1 1 Z 5 5", "number after a closepath"},
        {"M0 0 A1 1 0 2 0 1 1", "expected an arc flag"},
        {"M 1e999 0", "number out of range"},
        {"M0 0 L1 1 #", "unexpected '#'"},
        {"M0 0 L1 .", "expected a number for 'L'"},
        {"M0 0 L1 1e", "unknown path command 'e'"},
        {"M0\x01", "byte 0x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Path p;
        // Puts something into the path first, so that the empty() check below shows a failed parse
        // clearing it. Callers thus never see old commands or half of a broken path.
        p.lineTo(1, 1);
        std::string err;
        EXPECT_FALSE(parseSvgPath(c.d, p, err));
        EXPECT_NE(err.find(c.msg), std::string::npos) << err;
        EXPECT_TRUE(p.empty());
    }
}

TEST(SvgPath, Limits) {
    Path p;
    std::string err;
    SvgPathLimits lim;
    lim.maxCommands = 3;
    // Three commands with a limit of 3 pass; the limit is the highest count allowed, not the first
    // one refused.
    EXPECT_TRUE(parseSvgPath("M0 0 L1 1 L2 2", p, err, lim));
    EXPECT_FALSE(parseSvgPath("M0 0 L1 1 L2 2 L3 3", p, err, lim));
    EXPECT_NE(err.find("more than 3 path commands"), std::string::npos) << err;
    // Raised again so that the next refusal can only come from the coordinate limit.
    lim.maxCommands = 100;
    lim.maxCoordinate = 10;
    // Both steps are within 10 on their own, but the pen ends at 16. The limit therefore has to be
    // checked on the absolute position.
    EXPECT_FALSE(parseSvgPath("M0 0 l8 0 l8 0", p, err, lim));  // relative steps add up
    EXPECT_NE(err.find("coordinate beyond"), std::string::npos) << err;
    // Work is bounded by the text: a long text of arcs stays linear.
    std::string many = "M0 0";
    for (int i = 0; i < 20000; ++i) many += " a5 5 0 1 1 10 0";
    ASSERT_TRUE(parseSvgPath(many, p, err)) << err;
    // One moveto and at most four cubics for each of the 20,000 arcs, a full turn being four
    // quarters.
    EXPECT_LE(p.cmds.size(), 1u + 20000u * 4);
}

TEST(SvgPath, DecimalsMatchTheStandardConversion) {
    // A fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        char buf[64];
        double v = std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
        int prec = static_cast<int>(rng() % 17);
        // Between 0 and 16 decimals, with every third value scaled down to below 1, which brings
        // in short whole numbers as well as long fractions with leading zeros.
        std::snprintf(buf, sizeof buf, "%.*f", prec, v * (i % 3 == 0 ? 1e-6 : 1));
        std::string d = std::string("M") + buf + " 0";
        Path p;
        std::string err;
        ASSERT_TRUE(parseSvgPath(d, p, err)) << err;
        double expect = 0;
        std::from_chars(buf, buf + std::strlen(buf), expect);
        // An exact comparison: the path parser must find the same nearest double as from_chars,
        // and even an error in the last bit counts.
        ASSERT_EQ(p.cmds[0].x, expect) << buf;
    }
}

// ---------------------------------------------------------------------------
// Flattening, bounds and hit tests

TEST(PathGeometry, FlattenBoundsAndTolerance) {
    Path p;
    std::string err;
    ASSERT_TRUE(parseSvgPath("M0 0 Q50 100 100 0 Z M200 0 L210 0", p, err));
    auto polys = p.flatten(0.25);
    ASSERT_EQ(polys.size(), 2u);
    // The closed subpath repeats its first point; the curve stays within tolerance.
    EXPECT_EQ(polys[0].front().x, polys[0].back().x);
    EXPECT_EQ(polys[0].front().y, polys[0].back().y);
    // Stops one segment early, because the last one is the straight closing line back to the start
    // and not a part of the curve.
    for (size_t i = 0; i + 2 < polys[0].size(); ++i) {
        const Point& a = polys[0][i];
        const Point& b = polys[0][i + 1];
        // The curve at the chord's middle parameter is near the chord's middle.
        double t = (a.x + b.x) / 200;  // x is linear in t for this curve
        // For this curve x(t) = 100 * t, so the middle of a chord has t = (a.x + b.x) / 2 / 100.
        // The height there is 2 * (1 - t) * t * 100, which peaks at 50.
        double cy = 2 * (1 - t) * t * 100;
        // The tolerance of 0.25 with a little room for rounding.
        EXPECT_NEAR((a.y + b.y) / 2, cy, 0.26);
    }
    EXPECT_EQ(polys[1].size(), 2u);
    // Control hull versus the shape's tight bounds.
    EXPECT_EQ(p.bounds(), (Rect{0, 0, 210, 100}));
    ShapeData sd;
    sd.items.push_back({p, Paint::solid(0), Stroke{4, Paint::solid(0)}});
    sd.computeBounds();
    // The tight box runs from y 0 to 50, and half the stroke width, 2, is added on each side: top
    // at -2, height 50 + 4 = 54, width 210 + 4 = 214.
    EXPECT_NEAR(sd.bounds.y, -2, 1e-9);
    EXPECT_NEAR(sd.bounds.height, 54, 1e-9);
    EXPECT_NEAR(sd.bounds.width, 214, 1e-9);
    // Many large curves: the points of one flatten stay bounded.
    Path big;
    big.moveTo(0, 0);
    for (int i = 0; i < 20000; ++i) big.cubicTo(-1e6, 1e6, 1e6, 1e6, i % 2 ? 0 : 1, 0);
    size_t pts = 0;
    for (const auto& poly : big.flatten(0.25)) pts += poly.size();
    // Far more points would be needed to keep the tolerance on curves this large, so here the cap
    // on points wins over precision.
    EXPECT_LE(pts, (size_t(1) << 20) + 20001);
    // However scarce the points are, each of the 20,000 curves keeps at least its end point, plus
    // the one start point.
    EXPECT_GE(pts, 20001u);
    // Tiny or silly tolerances stay bounded.
    for (double tol : {1e-30, 0.0, -1.0, static_cast<double>(NAN)}) {
        size_t n = 0;
        for (const auto& poly : p.flatten(tol)) n += poly.size();
        EXPECT_LE(n, 2100u);
    }
}

// Wraps one path in a shape with a single item. The default stroke has an empty paint, which means
// no stroke, so a test that leaves it out gets the fill alone.
ShapeData shapeOf(const char* d, bool evenOdd, Paint fill, Stroke stroke = Stroke{1, Paint{}}) {
    ShapeData s;
    DrawItem it;
    std::string err;
    // EXPECT is used since ASSERT contains a plain return and doesn't compile in a function that
    // returns a value.
    EXPECT_TRUE(parseSvgPath(d, it.path, err)) << err;
    it.fill = fill;
    it.stroke = stroke;
    it.evenOdd = evenOdd;
    s.items.push_back(it);
    s.computeBounds();
    return s;
}

TEST(HitTest, FillsHolesAndStrokes) {
    // At the centre both squares wind the same way and add up to 2, so nonzero fills it, while
    // even-odd sees an even number and leaves a hole. In the reversed ring below they cancel to 0,
    // and both rules leave the hole.
    const char* ring = "M0 0 L100 0 L100 100 L0 100 Z M25 25 L75 25 L75 75 L25 75 Z";      // same direction
    const char* ringRev = "M0 0 L100 0 L100 100 L0 100 Z M25 25 L25 75 L75 75 L75 25 Z";   // hole reversed
    struct Case {
        const char* what;
        ShapeData shape;
        double x, y;
        bool hit;
    };
    const Paint red = Paint::solid(0xff0000);
    // The points are chosen close to the edge in question. (13,13) is 18.4 from the centre and
    // inside the radius of 20, (16,16) is 22.6 and outside, though both lie in the bounding box.
    // (103,3) is 4.2 from the end of the line and within the half width of 5.
    const Case cases[] = {
        {"inside", shapeOf("M0 0 L100 0 L100 100 L0 100 Z", false, red), 50, 50, true},
        {"outside", shapeOf("M0 0 L100 0 L100 100 L0 100 Z", false, red), 150, 50, false},
        {"unclosed fill closes itself", shapeOf("M0 0 L100 0 L100 100", false, red), 90, 50, true},
        {"even-odd hole", shapeOf(ring, true, red), 50, 50, false},
        {"even-odd ring", shapeOf(ring, true, red), 10, 50, true},
        {"nonzero fills a same-direction hole", shapeOf(ring, false, red), 50, 50, true},
        {"nonzero keeps a reversed hole", shapeOf(ringRev, false, red), 50, 50, false},
        {"circle inside", shapeOf("M-20 0 A20 20 0 1 1 20 0 A20 20 0 1 1 -20 0 Z", false, red), 13, 13, true},
        {"circle corner", shapeOf("M-20 0 A20 20 0 1 1 20 0 A20 20 0 1 1 -20 0 Z", false, red), 16, 16, false},
        {"stroke within half width", shapeOf("M0 0 L100 0", false, Paint{}, Stroke{10, red}), 50, 4.9, true},
        {"stroke beyond half width", shapeOf("M0 0 L100 0", false, Paint{}, Stroke{10, red}), 50, 5.1, false},
        {"stroke round end", shapeOf("M0 0 L100 0", false, Paint{}, Stroke{10, red}), 103, 3, true},
        {"stroke-only square is hollow", shapeOf("M0 0 H100 V100 H0 Z", false, Paint{}, Stroke{2, red}), 50, 50, false},
        {"stroke-only closing edge", shapeOf("M0 0 H100 V100 H0 Z", false, Paint{}, Stroke{2, red}), 0.5, 50, true},
        {"stroke outside the fill", shapeOf("M0 0 H100 V100 H0 Z", false, red, Stroke{10, red}), -4, 50, true},
        {"no fill, no stroke", shapeOf("M0 0 H100 V100 H0 Z", false, Paint{}), 50, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hitDrawItems(c.shape.items, c.x, c.y), c.hit);
    }
    // Case 0 is the square that contains (50,50). A NaN coordinate counts as a miss, which matters
    // because comparisons with NaN are false and could otherwise slip through a test for being
    // outside.
    EXPECT_FALSE(hitDrawItems(cases[0].shape.items, NAN, 50));
}

}  // namespace

namespace {

// The examples of docs/clip-format.md load and mean what the page says.
TEST(ClipFormatDoc, ExamplesLoadAsDescribed) {
    std::string doc = readAll(kData + "/../../docs/clip-format.md");
    // Catches a moved or missing page here, as readAll would hand back an empty text without
    // complaint.
    ASSERT_FALSE(doc.empty());
    std::vector<std::string> blocks;
    // 8 is the length of the opening fence with its line feed, so a block starts right after it.
    // The search goes on behind the closing fence, otherwise that fence could be taken for a new
    // beginning.
    for (size_t at = 0; (at = doc.find("```json\n", at)) != std::string::npos;) {
        size_t end = doc.find("```", at + 8);
        ASSERT_NE(end, std::string::npos);
        blocks.push_back(doc.substr(at + 8, end - at - 8));
        at = end + 3;
    }
    // The blocks are used by position below, so adding a JSON example to the page, or swapping
    // two, means changing this test.
    ASSERT_EQ(blocks.size(), 2u);

    char tmpl[] = "/tmp/clipdoc.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    ASSERT_EQ(mkdir((dir + "/images").c_str(), 0755), 0);
    // The page's example names images/tree.png and the loader reads the size of a real PNG, so any
    // valid picture will do. This one is 4 x 3, and the width of 400 checked further down must
    // therefore come from the example's own text.
    std::ofstream(dir + "/images/tree.png", std::ios::binary) << readAll(kGood + "/images/dot.png");

    std::string err;
    auto first = parseClipFile(blocks[0], dir + "/first.clip", dir, err);
    ASSERT_NE(first, nullptr) << err;
    EXPECT_EQ(first->exports.at("btnhome2")->name, "HomeButton");

    auto f = parseClipFile(blocks[1], dir + "/scene.clip", dir, err);
    // Removed before the checks, because a failing ASSERT would leave the function and the folder
    // behind. The parsed file doesn't need the folder any more: the checks read only what is in
    // memory.
    std::system(("rm -rf " + dir).c_str());
    ASSERT_NE(f, nullptr) << err;
    const SymbolDef& scene = *f->root;
    EXPECT_EQ(scene.totalFrames, 24);
    EXPECT_EQ(scene.scenes.size(), 1u);
    // Index 11 is frame 12 and index 23 is frame 24, the last one.
    EXPECT_TRUE(scene.stops[11] && scene.stops[23]);
    const Placement& ball = scene.children[0];
    EXPECT_DOUBLE_EQ(ball.stateAt(12).x, 640);
    EXPECT_DOUBLE_EQ(ball.stateAt(12).rotation, 360);
    EXPECT_DOUBLE_EQ(ball.stateAt(18).alpha, 0.5);
    EXPECT_DOUBLE_EQ(ball.stateAt(18).y, 600);
    EXPECT_GT(ball.stateAt(6).x, 290);  // eased out: past half way at half time
    EXPECT_TRUE(scene.children[1].isMask);
    EXPECT_EQ(scene.children[1].to, 24);
    EXPECT_EQ(scene.children[2].maskedBy, "window");
    EXPECT_EQ(f->symbols.at("Tree")->imageWidth, 400);
    const SymbolDef& button = *f->exports.at("btnPlay");
    EXPECT_EQ(button.totalFrames, 2);
    EXPECT_EQ(button.stops, std::vector<bool>(2, true));
    EXPECT_EQ(button.children[1].from, 2);
    EXPECT_TRUE(f->symbols.at("PlayFace")->shape->items[0].evenOdd);
}

}  // namespace

namespace {

// Long plain strings take a shortcut past the JSON lexer; the result is the
// same as the plain parse (which a "\u0001" anywhere in the text forces).
TEST(ClipFileShortcut, SameResultAndExactErrorPlaces) {
    // One moveto and 39 linetos make the 40 commands counted below. The string is long on purpose,
    // as short ones wouldn't take the shortcut.
    std::string longD = "M0 0";
    for (int i = 1; i < 40; ++i) longD += " L" + std::to_string(i * 3) + " " + std::to_string(i % 7);
    std::string longKey(60, 'k');
    std::string text = std::string(R"({"root":"Main","symbols":{)") +
        "\n\"Main\":{\"type\":\"movieclip\",\"labels\":{\"" + longKey + "\":1},\"children\":[{\"symbol\":\"S\",\"name\":\"" +
        std::string(50, 'n') + "\"},{\"symbol\":\"T\"},{\"symbol\":\"U\"}]},"
        "\n\"S\":{\"type\":\"shape\",\"paths\":[{\"d\":\"" + longD + "\",\"fill\":\"#ff0000\"}]},"
        "\n\"T\":{\"type\":\"text\",\"text\":\"" + std::string(60, 'x') + "\\n" + std::string(60, 'y') + "\"},"
        "\n\"U\":{\"type\":\"text\",\"text\":\"" + std::string(30, 'a') + "\xc3\xa9" + std::string(30, 'b') + "\"}";
    std::string err;
    auto fast = parseClipFile(text + "}}", "s.clip", kGood, err);
    ASSERT_NE(fast, nullptr) << err;
    // The added symbol changes nothing in the others; its escape only switches the shortcut off.
    // The raw literal passes the six characters of the escape to the parser, not the control
    // character.
    auto slow = parseClipFile(text + R"(,"_":{"type":"shape","paths":[],"_n":"\u0001"}}})", "s.clip", kGood, err);
    ASSERT_NE(slow, nullptr) << err;
    EXPECT_EQ(describe(fast->symbols.at("S")->shape->items[0].path), describe(slow->symbols.at("S")->shape->items[0].path));
    EXPECT_EQ(fast->symbols.at("S")->shape->items[0].path.cmds.size(), 40u);
    EXPECT_EQ(fast->root->labels[0].name, longKey);
    EXPECT_EQ(fast->root->children[0].name, std::string(50, 'n'));
    // The escape has to come out as a real line feed, with the long runs on both sides complete.
    EXPECT_EQ(fast->symbols.at("T")->text.text, std::string(60, 'x') + "\n" + std::string(60, 'y'));
    EXPECT_EQ(fast->symbols.at("U")->text.text, slow->symbols.at("U")->text.text);

    // A syntax fault after long strings is placed in the text as written.
    std::string broken = text + "\n  ,,}}";
    EXPECT_EQ(parseClipFile(broken, "s.clip", kGood, err), nullptr);
    EXPECT_EQ(err.rfind("s.clip: 6:4: ", 0), 0u) << err;
    // Structural faults name long keys in full.
    std::string dup = text + ",\"" + longKey + "\":{\"type\":\"shape\"},\"" + longKey + "\":{\"type\":\"shape\"}}}";
    EXPECT_EQ(parseClipFile(dup, "s.clip", kGood, err), nullptr);
    // Checks the whole key of 60 letters followed by the colon, so a shortened name or an internal
    // placeholder in the message would be noticed.
    EXPECT_NE(err.find("/symbols/" + longKey + ": the key"), std::string::npos) << err;
    // Path faults point into the string as written.
    std::string badD = text + ",\"B\":{\"type\":\"shape\",\"paths\":[{\"d\":\"" + longD + " L1 x\"}]}}}";
    EXPECT_EQ(parseClipFile(badD, "s.clip", kGood, err), nullptr);
    // Behind longD come a space, 'L', '1' and another space at offsets 0 to 3 from its end, so the
    // 'x' is at 4. The count runs within the string's own text, not from the start of the file.
    EXPECT_EQ(err, "s.clip: /symbols/B/paths/0/d: expected a number for 'L' at offset " +
                       std::to_string(longD.size() + 4) + ", found 'x'");
}

}  // namespace
