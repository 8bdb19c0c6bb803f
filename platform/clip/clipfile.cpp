// Clip files: JSON (docs/clip-format.md) to ClipFile definitions.
//
// The text is read with nlohmann's SAX parser into a compact tape (nodes,
// members and one string arena; json_tape.h), which bounds the nesting depth,
// finds duplicate keys and costs far less memory and time than its DOM. The
// tape is then checked and converted field by field; the first fault ends
// the load with one line "<path>: <JSON pointer or line:col>: <what>".
//
// Sections of this file:
//   Messages          numbers and JSON pointers in one-line messages
//   Paths             paths that stay inside the package; PNG sizes
//   State fields      what placements and keyframes share
//   The converter     class Loader: typed field readers (number, name,
//                     colour...), the document (load), symbols, images,
//                     text fields, shapes (paints, strokes), movie clips
//                     and their placements and keyframes, the symbol graph
//                     (no cycles), eases
//   Public            Placement::stateAt, parseClipFile, readClipFile,
//                     ClipCache
#include "platform/clip/clipfile.h"
#include "platform/clip/json_tape.h"
#include "platform/data/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace rt {

namespace {

namespace fs = std::filesystem;
using namespace cliptape;

constexpr size_t kMaxNameLength = 1024;     // symbol, instance, label, scene and export names
constexpr size_t kMaxGradientStops = 256;
constexpr int kMaxStageSide = 16384;
constexpr double kMaxFrameRate = 1000;
constexpr double kMaxColorMultiplier = 256;
constexpr double kMaxFontSize = 2000;

// ---------------------------------------------------------------------------
// Messages

std::string num(double v) {
    // Ten significant digits without trailing zeros: 0.1 prints as 0.1 and 16384 as 16384. The
    // longest result has about 17 characters, well within the buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// JSON pointer of a place in the document, as a chain of stack frames; only
// turned into text when something is wrong.
struct Ptr {
    // Points at another Ptr, usually a local or a temporary, so a Ptr may be used only while the
    // one it was made from is alive. That is why longer chains are kept in named locals or built
    // within one expression.
    const Ptr* parent = nullptr;
    std::string_view key;
    // 0 or more for an array item; -1 marks a step by key, or the top of the document.
    long long index = -1;

    Ptr operator/(std::string_view k) const { return Ptr{this, k, -1}; }
    Ptr operator[](long long i) const { return Ptr{this, {}, i}; }

    std::string str() const {
        std::vector<const Ptr*> chain;
        // Walks from the place up to the top, so the chain is printed backwards. The top has no
        // parent, key or index and adds nothing, while an empty key below it still counts as a
        // step, since JSON allows one.
        for (const Ptr* p = this; p; p = p->parent)
            if (p->parent || p->index >= 0 || !p->key.empty()) chain.push_back(p);
        std::string s;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Tested before a step is added, so the text can pass 240 characters by one step.
            if (s.size() > 240) {
                s += "/...";
                break;
            }
            s += '/';
            const Ptr* p = *it;
            if (p->index >= 0) {
                s += std::to_string(p->index);
                continue;
            }
            for (char ch : clean(p->key)) {
                // The escapes JSON Pointer asks for: a symbol named a/b prints as a~1b, so the
                // slash in its name isn't taken for a step.
                if (ch == '~') s += "~0";
                else if (ch == '/') s += "~1";
                else s += ch;
            }
        }
        return s.empty() ? "/" : s;
    }
};

// Carries the finished message, file path included, from Loader::fail to parseClipFile, which
// hands it on in err. It isn't a std::exception, so it needs its own catch there.
struct LoadError {
    std::string msg;
};


// ---------------------------------------------------------------------------
// Paths inside the package

bool insideBase(const fs::path& base, const fs::path& target) {
    // Compares the two paths as text and doesn't look at the disk, so both must already be
    // absolute and normal. With base /pkg, /pkg/art/a.png gives art/a.png and passes, /other/a.png
    // gives ../other/a.png and is refused. The base itself gives "." and is refused too.
    fs::path rel = target.lexically_relative(base);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

// A relative path is taken from the working directory; if that can't be found out, the path is
// normalised as it was given.
fs::path absNormal(const std::string& p) {
    std::error_code ec;
    fs::path a = fs::absolute(fs::path(p), ec);
    if (ec) a = fs::path(p);
    return a.lexically_normal();
}

// Width and height from a PNG's header; false (with why) when it isn't one.
bool pngSize(const std::string& file, uint32_t& w, uint32_t& h, std::string& why) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    // Asked before the open, because opening a named pipe for reading waits until something writes
    // to it.
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // These 24 bytes hold all that is needed: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then the width and the height with 4 each.
    unsigned char b[24];
    ssize_t got = 0;
    // A read may be interrupted or bring fewer bytes than asked for, so it goes on until all 24
    // are in. A shorter file leaves got below 24 and is reported as no PNG.
    while (got < 24) {
        ssize_t r = ::read(fd, b + got, static_cast<size_t>(24 - got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
    ::close(fd);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (got < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        why = "not a PNG file";
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 01 2C is 300. Each byte is widened to
    // uint32_t before its shift, since shifting a large byte by 24 in a plain int would reach the
    // sign bit.
    auto be32 = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    w = be32(b + 16);
    h = be32(b + 20);
    return true;
}

// ---------------------------------------------------------------------------
// State fields shared by placements and keyframes

struct StateIn {
    bool hasMatrix = false;
    // In the order a, b, c, d, tx, ty: (a, b) is where the x axis goes, (c, d) where the y axis
    // goes, and the last two are the position. The default is the identity.
    double m[6] = {1, 0, 0, 1, 0, 0};
    // Empty means the field wasn't given. applyTo then leaves what the KeyState already holds: the
    // defaults for a child's first state, the previous keyframe's values for a later one.
    std::optional<double> x, y, scaleX, scaleY, scale, rotation, alpha;
    std::optional<bool> visible;
    std::optional<ColorTransform> color;
    bool tween = false;
    TweenEase ease = TweenEase::Linear;

    bool anyTransform() const { return x || y || scaleX || scaleY || scale || rotation; }

    void applyTo(KeyState& k) const {
        if (hasMatrix) {
            double a = m[0], b = m[1], c = m[2], d = m[3];
            k.x = m[4];
            k.y = m[5];
            // The length and direction of the x axis give scaleX and the rotation; the determinant
            // divided by that length gives scaleY with its sign, so a mirrored matrix ends as a
            // negative scaleY. For example 0, 2, -2, 0 gives scaleX 2, rotation 90 and scaleY (0 +
            // 4) / 2 = 2. KeyState has no field for skew, so a skew in the matrix isn't kept.
            double sx = std::sqrt(a * a + b * b);
            if (sx > 0) {
                k.scaleX = sx;
                k.rotation = std::atan2(b, a) * 180.0 / 3.14159265358979323846;
                k.scaleY = (a * d - b * c) / sx;
            } else {
                // No x axis left: take the angle from the y axis.
                k.scaleX = 0;
                k.scaleY = std::sqrt(c * c + d * d);
                // A turn by r takes the y axis to (-sin r, cos r), hence -c and d: c = -1, d = 0
                // gives 90 degrees. When both axes are gone there is no angle to find and 0 is
                // used.
                k.rotation = k.scaleY > 0 ? std::atan2(-c, d) * 180.0 / 3.14159265358979323846 : 0;
            }
        } else {
            if (x) k.x = *x;
            if (y) k.y = *y;
            // The common scale goes first so that a single one can override it: scale 2 with
            // scaleY 3 gives 2 by 3, whatever their order in the file.
            if (scale) k.scaleX = k.scaleY = *scale;
            if (scaleX) k.scaleX = *scaleX;
            if (scaleY) k.scaleY = *scaleY;
            if (rotation) k.rotation = *rotation;
        }
        // These three apply beside a matrix as well as beside the single fields, since a matrix
        // says nothing about them.
        if (alpha) k.alpha = *alpha;
        if (visible) k.visible = *visible;
        if (color) k.color = *color;
    }
};

// A symbol during the load. Its definition is made empty before any symbol body is read, so that a
// placement can point at a symbol further down, and it is filled in place later. The edges repeat
// the children as indices into syms_, which is what checkGraph walks.
struct SymInfo {
    std::string_view name;
    JRef body;
    std::shared_ptr<SymbolDef> def;
    std::vector<std::pair<int, int>> edges;  // child symbol, placement index
};

// ---------------------------------------------------------------------------
// The converter

class Loader {
public:
    // Keeps references to all four arguments, so they must outlive the loader. The totals and the
    // symbol table are never reset, so one loader serves for one load.
    Loader(const JDoc& doc, const std::string& path, const std::string& baseDir, const ClipLimits& lim)
        : doc_(doc), path_(path), baseDir_(baseDir), lim_(lim) {}

    // Definitions own each other through their placements, so in a file with a symbol cycle the
    // reference counts alone would never reach zero. A file that loads has been through checkGraph
    // and has no cycle, so the links need cutting only when the load fails.
    std::shared_ptr<ClipFile> run() {
        try {
            return load();
        } catch (...) {
            // Break the links between symbols so nothing is kept alive.
            for (SymInfo& s : syms_)
                if (s.def) s.def->children.clear();
            throw;
        }
    }

private:
    const JDoc& doc_;
    const std::string& path_;
    const std::string& baseDir_;
    const ClipLimits& lim_;
    std::vector<SymInfo> syms_;
    // From a symbol's name to its index in syms_. The keys are views of the document's text, not
    // copies.
    std::unordered_map<std::string_view, int> byName_;
    // These are running totals for the whole file, held against the file-wide limits, so that many
    // small timelines can't add up to more than is allowed. A child's implied first keyframe isn't
    // counted, only the entries of its "keys".
    long long keyframes_ = 0;
    long long frames_ = 0;
    size_t pathCommands_ = 0;
    bool haveDirs_ = false;
    fs::path base_, clipDir_;

    // Never returns, so the code after a check can rely on what was checked.
    [[noreturn]] void fail(const Ptr& p, const std::string& what) const {
        throw LoadError{path_ + ": " + p.str() + ": " + what};
    }

    // --- typed access -------------------------------------------------------

    void expect(JRef v, JT t, const Ptr& p) const {
        if (v.type() != t) fail(p, std::string("expected ") + typeName(t) + ", found " + typeName(v.type()));
    }
    // A field whose name starts with an underscore is skipped whatever its value, while other
    // unknown fields end the load, which catches misspelt ones. In the maps of symbols, exports
    // and labels the keys are names, so there an underscore means nothing special.
    bool ignorable(std::string_view key) const { return !key.empty() && key[0] == '_'; }
    [[noreturn]] void unknown(const Ptr& p, std::string_view key) const {
        fail(p / key, "unknown field " + quoteText(key));
    }
    // Both bounds are included, so a caller that needs a value above 0 tests for 0 itself. The
    // finite test stands apart because a NaN would pass both comparisons.
    double number(JRef v, const Ptr& p, double lo, double hi) const {
        if (!v.isNumber()) fail(p, std::string("expected a number, found ") + typeName(v.type()));
        double d = v.number();
        if (!std::isfinite(d) || d < lo || d > hi)
            fail(p, num(d) + " is out of range (" + num(lo) + " to " + num(hi) + ")");
        return d;
    }
    double coord(JRef v, const Ptr& p) const { return number(v, p, -lim_.maxCoordinate, lim_.maxCoordinate); }
    // A number written as 3.0 is taken as 3, while 3.5 is refused. The range is tested on the
    // double before the cast, because converting a double that doesn't fit in a long long is
    // undefined.
    long long integer(JRef v, const Ptr& p, long long lo, long long hi) const {
        if (!v.isNumber()) fail(p, std::string("expected an integer, found ") + typeName(v.type()));
        double d = v.number();
        if (v.type() == JT::Float && (!std::isfinite(d) || d != std::floor(d)))
            fail(p, "expected an integer, found " + num(d));
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
            fail(p, num(d) + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
        return v.type() == JT::Int ? v.n().i : static_cast<long long>(d);
    }
    // Frames count from 1, so 0 is refused here, and code that indexes a list by frame has to
    // subtract 1.
    int frame(JRef v, const Ptr& p) const { return static_cast<int>(integer(v, p, 1, lim_.maxFrames)); }
    bool boolean(JRef v, const Ptr& p) const {
        if (v.type() != JT::Bool) fail(p, std::string("expected true or false, found ") + typeName(v.type()));
        return v.n().boolean;
    }
    std::string_view text(JRef v, const Ptr& p) const {
        expect(v, JT::String, p);
        return v.str();
    }
    std::string_view name(JRef v, const Ptr& p) const {
        std::string_view s = text(v, p);
        if (s.empty()) fail(p, "a name may not be empty");
        if (s.size() > kMaxNameLength) fail(p, "a name longer than " + std::to_string(kMaxNameLength) + " bytes");
        return s;
    }
    // The match is exact, upper and lower case included. N comes from the array itself, so the
    // list of options and its length can't drift apart.
    template <size_t N>
    std::string_view oneOf(JRef v, const Ptr& p, const char* const (&options)[N]) const {
        std::string_view s = text(v, p);
        for (const char* o : options)
            if (s == o) return s;
        std::string list;
        for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(options[i]);
        fail(p, quoteText(s) + " is not one of " + list);
    }
    // Asks for exactly n entries, so out needs room for n. Each one is held to the coordinate
    // limit, the scale part of a matrix included.
    void numbers(JRef v, const Ptr& p, double* out, size_t n) const {
        expect(v, JT::Array, p);
        if (v.size() != n) fail(p, "expected " + std::to_string(n) + " numbers, found " + std::to_string(v.size()));
        for (size_t i = 0; i < n; ++i) out[i] = coord(v.item(i), p[static_cast<long long>(i)]);
    }
    // "#rrggbb" or, with alpha allowed, "#rrggbbaa".
    uint32_t color(JRef v, const Ptr& p, double* alpha = nullptr) const {
        std::string_view s = text(v, p);
        // Nine characters pass only when the caller gave a place for the alpha, so the write
        // through that pointer further down never meets a null.
        bool ok = s.size() == 7 || (alpha && s.size() == 9);
        ok = ok && s[0] == '#';
        uint32_t val = 0;
        for (size_t i = 1; ok && i < s.size(); ++i) {
            char c = s[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) ok = false;
            else val = val * 16 + static_cast<uint32_t>(d);
        }
        if (!ok) fail(p, quoteText(s) + (alpha ? " is not a colour (#rrggbb or #rrggbbaa)" : " is not a colour (#rrggbb)"));
        // With eight digits the alpha is the lowest byte: #ff800080 gives 0x80 / 255, about 0.5,
        // and the shift leaves ff8000. Eight digits just fill the 32 bits of val.
        if (s.size() == 9) {
            *alpha = (val & 0xFF) / 255.0;
            val >>= 8;
        } else if (alpha) {
            *alpha = 1;
        }
        return val;
    }

    // --- file paths --------------------------------------------------------

    void dirs() {
        // Worked out at the first image and kept, so a file without images skips it.
        if (haveDirs_) return;
        haveDirs_ = true;
        base_ = absNormal(baseDir_);
        fs::path file = absNormal(path_);
        fs::path dir = file.parent_path();
        // Images are named relative to the clip's own folder. For a clip that lies outside the
        // package the package folder is used instead. The equality test is needed because
        // insideBase says no to the base itself.
        clipDir_ = (dir == base_ || insideBase(base_, dir)) ? dir : base_;
    }

    // --- top level -----------------------------------------------------------

    std::shared_ptr<ClipFile> load() {
        Ptr top;
        JRef root{&doc_, doc_.root};
        if (root.type() != JT::Object)
            fail(top, std::string("a clip file is a JSON object, found ") + typeName(root.type()));
        // The fields are gathered first and read afterwards, so their order in the file doesn't
        // matter: the root and the exports can be looked up only once the symbols are known, even
        // if they are written before them.
        std::optional<JRef> format, version, rootName, exports, stage, symbols;
        for (size_t i = 0; i < root.size(); ++i) {
            std::string_view k = root.key(i);
            JRef v = root.value(i);
            if (k == "format") format = v;
            else if (k == "version") version = v;
            else if (k == "root") rootName = v;
            else if (k == "exports") exports = v;
            else if (k == "stage") stage = v;
            else if (k == "symbols") symbols = v;
            else if (!ignorable(k)) unknown(top, k);
        }
        // Both format and version may be left out; they are checked only when present.
        if (format && text(*format, top / "format") != "clip")
            fail(top / "format", quoteText(format->str()) + " is not a clip file (format must be \"clip\")");
        if (version) {
            long long ver = integer(*version, top / "version", 0, std::numeric_limits<int>::max());
            if (ver != 1) fail(top / "version", "version " + std::to_string(ver) + " is not supported (only 1)");
        }
        if (!symbols) fail(top / "symbols", "required field missing");
        if (!rootName) fail(top / "root", "required field missing");

        auto file = std::make_shared<ClipFile>();
        file->path = path_;
        file->baseDir = baseDir_;
        // parseClipFile sets the real size after the load, since the loader sees the tape and not
        // the text.
        file->bytes = 0;

        // Symbols: names first, so that references can point anywhere.
        Ptr ps = top / "symbols";
        expect(*symbols, JT::Object, ps);
        if (symbols->size() > static_cast<size_t>(lim_.maxSymbols))
            fail(ps, std::to_string(symbols->size()) + " symbols, more than the limit of " +
                         std::to_string(lim_.maxSymbols));
        syms_.reserve(symbols->size());
        byName_.reserve(symbols->size());
        for (size_t i = 0; i < symbols->size(); ++i) {
            std::string_view nm = symbols->key(i);
            Ptr p = ps / nm;
            if (nm.empty()) fail(p, "a symbol name may not be empty");
            if (nm.size() > kMaxNameLength) fail(p, "a symbol name longer than " + std::to_string(kMaxNameLength) + " bytes");
            SymInfo s{nm, symbols->value(i), std::make_shared<SymbolDef>(), {}};
            s.def->name = std::string(nm);
            // The size before the push is the index the new entry is about to get, so the two
            // statements must stay in this order.
            byName_.emplace(nm, static_cast<int>(syms_.size()));
            syms_.push_back(std::move(s));
        }
        // By now the names are all registered, so a body may refer to symbols before or after it.
        // The graph check comes after the loop because it needs the edges of all the symbols, and
        // the definitions go into the file only once it has passed.
        for (size_t i = 0; i < syms_.size(); ++i) symbol(syms_[i], ps / syms_[i].name);
        checkGraph(ps);
        for (SymInfo& s : syms_) file->symbols.emplace(s.def->name, s.def);

        Ptr pr = top / "root";
        int ri = lookup(*rootName, pr);
        if (syms_[static_cast<size_t>(ri)].def->kind != SymbolKind::MovieClip)
            fail(pr, "the root symbol " + quoteText(rootName->str()) + " is not a movieclip");
        file->root = syms_[static_cast<size_t>(ri)].def;

        if (exports) {
            Ptr pe = top / "exports";
            expect(*exports, JT::Object, pe);
            for (size_t i = 0; i < exports->size(); ++i) {
                std::string_view k = exports->key(i);
                Ptr p = pe / k;
                if (k.empty()) fail(p, "an export name may not be empty");
                if (k.size() > kMaxNameLength) fail(p, "an export name longer than " + std::to_string(kMaxNameLength) + " bytes");
                int si = lookup(exports->value(i), p);
                // An export shares the definition with the symbol table, so several export names
                // may lead to the same symbol.
                file->exports.emplace(std::string(k), syms_[static_cast<size_t>(si)].def);
            }
        }
        if (stage) {
            Ptr pst = top / "stage";
            expect(*stage, JT::Object, pst);
            // What the file doesn't give stays 0 in ClipFile. The values accepted here are above
            // 0, so 0 can stand for "not given".
            for (size_t i = 0; i < stage->size(); ++i) {
                std::string_view k = stage->key(i);
                JRef v = stage->value(i);
                if (k == "width") file->stageWidth = static_cast<int>(integer(v, pst / k, 1, kMaxStageSide));
                else if (k == "height") file->stageHeight = static_cast<int>(integer(v, pst / k, 1, kMaxStageSide));
                else if (k == "frameRate") {
                    file->frameRate = number(v, pst / k, 0, kMaxFrameRate);
                    if (file->frameRate <= 0) fail(pst / k, "the frame rate must be above 0");
                } else if (!ignorable(k)) unknown(pst, k);
            }
        }
        return file;
    }

    // Gives an index into syms_. It works only after load has registered the names, and the name
    // must match exactly.
    int lookup(JRef v, const Ptr& p) const {
        std::string_view nm = text(v, p);
        auto it = byName_.find(nm);
        if (it == byName_.end()) fail(p, "unknown symbol " + quoteText(nm));
        return it->second;
    }

    // --- symbols -------------------------------------------------------------

    void symbol(SymInfo& s, const Ptr& p) {
        expect(s.body, JT::Object, p);
        // The type is looked for on its own first, because it decides which other fields are
        // known, and it may be written after them.
        std::optional<JRef> type;
        for (size_t i = 0; i < s.body.size(); ++i)
            if (s.body.key(i) == "type") type = s.body.value(i);
        if (!type) fail(p / "type", "required field missing");
        static const char* const kinds[] = {"movieclip", "shape", "image", "text"};
        std::string_view t = oneOf(*type, p / "type", kinds);
        SymbolDef& d = *s.def;
        if (t == "movieclip") {
            d.kind = SymbolKind::MovieClip;
            movieclip(s, p);
        } else if (t == "shape") {
            d.kind = SymbolKind::Shape;
            std::optional<JRef> paths;
            for (size_t i = 0; i < s.body.size(); ++i) {
                std::string_view k = s.body.key(i);
                if (k == "type") continue;
                if (k == "paths") paths = s.body.value(i);
                else if (!ignorable(k)) unknown(p, k);
            }
            // A shape without "paths" is allowed: it gets an empty ShapeData, so a loaded Shape
            // symbol doesn't have a null shape. The bounds are computed after the items are in,
            // since they depend on them.
            auto shape = std::make_shared<ShapeData>();
            if (paths) drawItems(*paths, p / "paths", *shape);
            shape->computeBounds();
            d.shape = std::move(shape);
        } else if (t == "image") {
            d.kind = SymbolKind::Image;
            image(s, p);
        } else {
            d.kind = SymbolKind::Text;
            textField(s, p);
        }
    }

    void image(SymInfo& s, const Ptr& p) {
        SymbolDef& d = *s.def;
        std::optional<JRef> src;
        // 0 means not given; a size given in the file is at least 1.
        int w = 0, h = 0;
        for (size_t i = 0; i < s.body.size(); ++i) {
            std::string_view k = s.body.key(i);
            JRef v = s.body.value(i);
            if (k == "type") continue;
            if (k == "src") src = v;
            else if (k == "width") w = static_cast<int>(integer(v, p / k, 1, lim_.maxImageSide));
            else if (k == "height") h = static_cast<int>(integer(v, p / k, 1, lim_.maxImageSide));
            else if (!ignorable(k)) unknown(p, k);
        }
        if (!src) fail(p / "src", "required field missing");
        Ptr psrc = p / "src";
        std::string_view rel = text(*src, psrc);
        if (rel.empty()) fail(psrc, "an image path may not be empty");
        if (rel.size() > 4096) fail(psrc, "an image path longer than 4096 bytes");
        for (char c : rel) {
            // Without the cast a UTF-8 byte such as 0xC3 would be negative where char is signed,
            // and would count as a control character. Bytes from 0x80 up are let through, so names
            // outside ASCII work.
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) fail(psrc, "control characters in the image path");
            if (c == '\\') fail(psrc, "image paths use '/', not '\\'");
        }
        if (rel[0] == '/') fail(psrc, "the image path " + quoteText(rel) + " is absolute; it must be relative to the clip");
        dirs();
        // The path is joined to the clip's folder but tested against the whole package. For a clip
        // in /pkg/scenes, ../art/a.png becomes /pkg/art/a.png and passes, while ../../a.png
        // becomes /a.png and is refused. It must be normalised first, or the leading folder would
        // hide the ".." steps.
        fs::path target = (clipDir_ / fs::path(std::string(rel))).lexically_normal();
        if (!insideBase(base_, target))
            fail(psrc, "the image path " + quoteText(rel) + " leaves the content package");
        std::string file = target.string();
        uint32_t pw = 0, ph = 0;
        std::string why;
        if (!pngSize(file, pw, ph, why)) fail(psrc, "image " + quoteText(rel) + ": " + why);
        // Compared as unsigned numbers before the casts to int further down, because a PNG header
        // can state a size that an int doesn't hold.
        if (pw < 1 || ph < 1 || pw > static_cast<uint32_t>(lim_.maxImageSide) ||
            ph > static_cast<uint32_t>(lim_.maxImageSide))
            fail(psrc, "image " + quoteText(rel) + " is " + std::to_string(pw) + "x" + std::to_string(ph) +
                           ", beyond the limit of " + std::to_string(lim_.maxImageSide) + " pixels a side");
        d.imagePath = file;
        // Each side falls back to the PNG's own size separately, so the proportions aren't kept: a
        // width of 50 for a 200x100 picture gives 50x100.
        d.imageWidth = w ? w : static_cast<int>(pw);
        d.imageHeight = h ? h : static_cast<int>(ph);
    }

    void textField(SymInfo& s, const Ptr& p) {
        TextDef& t = s.def->text;
        // "text" and "html" both write t.text, and the later one would silently win. The flags let
        // the clash be reported after the loop, whichever comes first. Other fields that are left
        // out keep the defaults of TextDef.
        bool haveText = false, haveHtml = false;
        for (size_t i = 0; i < s.body.size(); ++i) {
            std::string_view k = s.body.key(i);
            JRef v = s.body.value(i);
            Ptr pk = p / k;
            if (k == "type") continue;
            if (k == "box") {
                double b[4];
                numbers(v, pk, b, 4);
                if (b[2] < 0 || b[3] < 0) fail(pk, "a text box has no negative width or height");
                t.box = {b[0], b[1], b[2], b[3]};
            } else if (k == "text") {
                t.text = std::string(text(v, pk));
                haveText = true;
            } else if (k == "html") {
                t.text = std::string(text(v, pk));
                t.html = true;
                haveHtml = true;
            } else if (k == "font") {
                t.format.font = std::string(name(v, pk));
            } else if (k == "size") {
                t.format.size = number(v, pk, 0, kMaxFontSize);
                // number() lets its lower bound through, so a size of exactly 0 has to be refused
                // here.
                if (t.format.size <= 0) fail(pk, "a font size must be above 0");
            } else if (k == "color") {
                t.format.color = color(v, pk);
            } else if (k == "bold") {
                t.format.bold = boolean(v, pk);
            } else if (k == "italic") {
                t.format.italic = boolean(v, pk);
            } else if (k == "underline") {
                t.format.underline = boolean(v, pk);
            } else if (k == "align") {
                static const char* const aligns[] = {"left", "center", "right"};
                t.format.align = std::string(oneOf(v, pk, aligns));
            } else if (k == "multiline") {
                t.multiline = boolean(v, pk);
            } else if (k == "wordWrap") {
                t.wordWrap = boolean(v, pk);
            } else if (k == "autoSize") {
                static const char* const sizes[] = {"none", "left", "center", "right"};
                t.autoSize = std::string(oneOf(v, pk, sizes));
            } else if (!ignorable(k)) {
                unknown(p, k);
            }
        }
        if (haveText && haveHtml) fail(p / "html", "a text field has either text or html, not both");
    }

    // --- vector art ----------------------------------------------------------

    void drawItems(JRef arr, const Ptr& p, ShapeData& out) {
        expect(arr, JT::Array, p);
        out.items.reserve(arr.size());
        for (size_t i = 0; i < arr.size(); ++i) {
            Ptr pi = p[static_cast<long long>(i)];
            JRef o = arr.item(i);
            expect(o, JT::Object, pi);
            DrawItem item;
            item.stroke.paint = Paint{};
            bool haveD = false;
            for (size_t m = 0; m < o.size(); ++m) {
                std::string_view k = o.key(m);
                JRef v = o.value(m);
                Ptr pk = pi / k;
                if (k == "d") {
                    std::string_view d = text(v, pk);
                    SvgPathLimits sl;
                    // Each path gets what the earlier ones have left of the file's budget: with a
                    // limit of 1000 and 990 used, the next path may have 10 commands. The max
                    // turns a negative limit into 0 before the cast, which would otherwise make it
                    // huge.
                    sl.maxCommands = static_cast<size_t>(std::max(0, lim_.maxPathCommands)) - pathCommands_;
                    sl.maxCoordinate = lim_.maxCoordinate;
                    std::string err;
                    if (!parseSvgPath(d, item.path, err, sl)) {
                        // The path parser knows only the rest of the budget, so its message would
                        // name the wrong number; this one names the limit for the file. The case
                        // is recognised by the first words of the parser's error, so that wording
                        // and this test have to change together.
                        if (item.path.cmds.empty() && err.rfind("more than", 0) == 0)
                            fail(pk, "more than " + std::to_string(lim_.maxPathCommands) +
                                         " path commands in the file");
                        fail(pk, err);
                    }
                    pathCommands_ += item.path.cmds.size();
                    haveD = true;
                } else if (k == "fill") {
                    item.fill = paint(v, pk);
                } else if (k == "stroke") {
                    item.stroke = stroke(v, pk);
                } else if (k == "fillRule") {
                    static const char* const rules[] = {"nonzero", "evenodd"};
                    item.evenOdd = oneOf(v, pk, rules) == "evenodd";
                } else if (!ignorable(k)) {
                    unknown(pi, k);
                }
            }
            if (!haveD) fail(pi / "d", "required field missing");
            out.items.push_back(std::move(item));
        }
    }

    Paint paint(JRef v, const Ptr& p) const {
        // A string is a flat colour, where #rrggbbaa sets the alpha too and #rrggbb is opaque. An
        // object is a gradient.
        if (v.type() == JT::String) {
            double a = 1;
            uint32_t c = color(v, p, &a);
            return Paint::solid(c, a);
        }
        if (v.type() != JT::Object)
            fail(p, std::string("expected a colour or a gradient, found ") + typeName(v.type()));
        Paint g;
        std::optional<JRef> linear, radial, focal, stops;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string_view k = v.key(i);
            JRef x = v.value(i);
            if (k == "linear") linear = x;
            else if (k == "radial") radial = x;
            else if (k == "focal") focal = x;
            else if (k == "stops") stops = x;
            else if (!ignorable(k)) unknown(p, k);
        }
        if (linear && radial) fail(p / "radial", "a gradient is linear or radial, not both");
        if (!linear && !radial) fail(p / "linear", "a gradient needs \"linear\" or \"radial\"");
        if (linear) {
            if (focal) fail(p / "focal", "only a radial gradient has a focal point");
            double q[4];
            numbers(*linear, p / "linear", q, 4);
            // The two points are the ends of a linear gradient. A radial one uses the same fields
            // for its centre and its focal point.
            g.kind = Paint::Kind::Linear;
            g.x1 = q[0]; g.y1 = q[1]; g.x2 = q[2]; g.y2 = q[3];
        } else {
            double q[3];
            numbers(*radial, p / "radial", q, 3);
            if (q[2] < 0) fail((p / "radial")[2], "a radius may not be negative");
            g.kind = Paint::Kind::Radial;
            // Without "focal" the focal point is the centre, so both points start there and only
            // the second is moved below.
            g.x1 = g.x2 = q[0];
            g.y1 = g.y2 = q[1];
            g.r = q[2];
            if (focal) {
                double f[2];
                numbers(*focal, p / "focal", f, 2);
                g.x2 = f[0];
                g.y2 = f[1];
            }
        }
        if (!stops) fail(p / "stops", "required field missing");
        Ptr ps = p / "stops";
        expect(*stops, JT::Array, ps);
        if (stops->size() < 1 || stops->size() > kMaxGradientStops)
            fail(ps, "a gradient has 1 to " + std::to_string(kMaxGradientStops) + " stops");
        for (size_t i = 0; i < stops->size(); ++i) {
            Ptr pi = ps[static_cast<long long>(i)];
            JRef s = stops->item(i);
            expect(s, JT::Array, pi);
            if (s.size() < 2 || s.size() > 3) fail(pi, "a stop is [offset, colour] or [offset, colour, alpha]");
            GradientStop st;
            st.offset = number(s.item(0), pi[0], 0, 1);
            double a = 1;
            st.color = color(s.item(1), pi[1], &a);
            // The alpha in the colour and the one given as third item multiply: "#ff000080" with
            // 0.5 gives 128 / 255 x 0.5, about 0.25.
            st.alpha = a * (s.size() == 3 ? number(s.item(2), pi[2], 0, 1) : 1.0);
            // Equal offsets pass, so the offsets 0, 0.5, 0.5, 1 make a sharp edge in the middle.
            // Going back is an error, so the stops are already in order and need no sorting.
            if (!g.stops.empty() && st.offset < g.stops.back().offset)
                fail(pi[0], "stop offsets may not decrease");
            g.stops.push_back(st);
        }
        return g;
    }

    Stroke stroke(JRef v, const Ptr& p) const {
        expect(v, JT::Object, p);
        Stroke s;
        // A stroke that gives no colour is opaque black.
        s.paint = Paint::solid(0, 1);
        // Kept apart until the loop is done, because "color" can carry an alpha of its own and may
        // come before or after "alpha". The product is then the same in either order.
        double alpha = 1, colorAlpha = 1;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string_view k = v.key(i);
            JRef x = v.value(i);
            Ptr pk = p / k;
            if (k == "color") s.paint.color = color(x, pk, &colorAlpha);
            else if (k == "width") s.width = number(x, pk, 0, lim_.maxCoordinate);
            else if (k == "alpha") alpha = number(x, pk, 0, 1);
            else if (k == "cap") {
                static const char* const caps[] = {"round", "butt", "square"};
                std::string_view c = oneOf(x, pk, caps);
                // oneOf has let only these three names through, so what is left must be square. A
                // new name in the list needs a branch of its own here, and the same goes for the
                // joins below.
                s.cap = c == "round" ? LineCap::Round : c == "butt" ? LineCap::Butt : LineCap::Square;
            } else if (k == "join") {
                static const char* const joins[] = {"round", "miter", "bevel"};
                std::string_view j = oneOf(x, pk, joins);
                s.join = j == "round" ? LineJoin::Round : j == "miter" ? LineJoin::Miter : LineJoin::Bevel;
            } else if (k == "miterLimit") {
                s.miterLimit = number(x, pk, 1, 1000);
            } else if (!ignorable(k)) {
                unknown(p, k);
            }
        }
        s.paint.alpha = alpha * colorAlpha;
        return s;
    }

    // --- timelines -----------------------------------------------------------

    // One child as read, before the timeline's length is known.
    struct Child {
        Placement pl;
        int symIndex = 0;
        // A child without "to" lasts until the timeline ends, and that is known only when all the
        // children have been read. Until then pl.to holds just its default of 1 and says nothing.
        bool toGiven = false;
        int lastKey = 0;        // frame of the last keyframe
        size_t lastKeyIndex = 0;  // its index in "keys"
    };

    // The order of the steps follows from the length of the timeline. Labels, scenes and children
    // raise the last frame in use, "frames" can then set a longer total, and only after that can
    // the stops and the children without an end be filled in.
    void movieclip(SymInfo& s, const Ptr& p) {
        SymbolDef& d = *s.def;
        std::optional<JRef> frames, labels, scenes, stops, children, graphics;
        for (size_t i = 0; i < s.body.size(); ++i) {
            std::string_view k = s.body.key(i);
            JRef v = s.body.value(i);
            if (k == "type") continue;
            if (k == "frames") frames = v;
            else if (k == "labels") labels = v;
            else if (k == "scenes") scenes = v;
            else if (k == "stops") stops = v;
            else if (k == "children") children = v;
            else if (k == "graphics") graphics = v;
            else if (k == "class") {
                std::string_view c = text(v, p / k);
                if (c.size() > kMaxNameLength) fail(p / k, "a class name longer than " + std::to_string(kMaxNameLength) + " bytes");
                d.className = std::string(c);
            } else if (!ignorable(k)) {
                unknown(p, k);
            }
        }
        int used = 1;  // the last frame anything names
        if (graphics) {
            auto g = std::make_shared<ShapeData>();
            drawItems(*graphics, p / "graphics", *g);
            g->computeBounds();
            // Art without items is dropped, so graphics is either null or has something to draw.
            if (!g->items.empty()) d.graphics = std::move(g);
        }
        if (labels) {
            Ptr pl = p / "labels";
            expect(*labels, JT::Object, pl);
            d.labels.reserve(labels->size());
            for (size_t i = 0; i < labels->size(); ++i) {
                std::string_view k = labels->key(i);
                if (k.empty()) fail(pl / k, "a label name may not be empty");
                if (k.size() > kMaxNameLength) fail(pl / k, "a label name longer than " + std::to_string(kMaxNameLength) + " bytes");
                JRef v = labels->value(i);
                if (v.type() == JT::Array) {
                    // One name on several frames ("tap" on each waiting point).
                    if (v.size() < 1 || v.size() > static_cast<size_t>(lim_.maxFrames))
                        fail(pl / k, "a label's frames are 1 to " + std::to_string(lim_.maxFrames) + " frames");
                    for (size_t j = 0; j < v.size(); ++j) {
                        Ptr pk = pl / k;
                        int f = frame(v.item(j), pk[static_cast<long long>(j)]);
                        // A name given with several frames becomes one entry for each frame, all
                        // with the same name.
                        d.labels.push_back({std::string(k), f});
                        used = std::max(used, f);
                    }
                    continue;
                }
                int f = frame(v, pl / k);
                d.labels.push_back({std::string(k), f});
                used = std::max(used, f);
            }
            // Labels are promised in frame order, and the file may give them in any. The stable
            // sort keeps labels that share a frame in the order they were read.
            std::stable_sort(d.labels.begin(), d.labels.end(),
                             [](const FrameLabelDef& a, const FrameLabelDef& b) { return a.frame < b.frame; });
        }
        long long sceneFrames = 0;
        if (scenes) {
            Ptr pc = p / "scenes";
            expect(*scenes, JT::Array, pc);
            if (scenes->size() < 1) fail(pc, "at least one scene, or leave the field out");
            for (size_t i = 0; i < scenes->size(); ++i) {
                Ptr pi = pc[static_cast<long long>(i)];
                JRef o = scenes->item(i);
                expect(o, JT::Object, pi);
                SceneDef sc;
                bool haveName = false, haveFrames = false;
                for (size_t m = 0; m < o.size(); ++m) {
                    std::string_view k = o.key(m);
                    if (k == "name") {
                        sc.name = std::string(name(o.value(m), pi / k));
                        haveName = true;
                    } else if (k == "frames") {
                        sc.numFrames = frame(o.value(m), pi / k);
                        haveFrames = true;
                    } else if (!ignorable(k)) {
                        unknown(pi, k);
                    }
                }
                if (!haveName) fail(pi / "name", "required field missing");
                if (!haveFrames) fail(pi / "frames", "required field missing");
                for (const SceneDef& o2 : d.scenes)
                    if (o2.name == sc.name) fail(pi / "name", "the scene name " + quoteText(sc.name) + " appears more than once");
                // The sum so far is the number of frames before this scene: scenes of 10 and 5
                // frames get the offsets 0 and 10, and sceneFrames ends at 15. The sum is tested
                // at each scene, so it still fits an int at the casts.
                sc.offset = static_cast<int>(sceneFrames);
                sceneFrames += sc.numFrames;
                if (sceneFrames > lim_.maxFrames)
                    fail(pi / "frames", "the scenes add up to more than " + std::to_string(lim_.maxFrames) + " frames");
                d.scenes.push_back(std::move(sc));
            }
            used = std::max(used, static_cast<int>(sceneFrames));
        }

        std::vector<Child> kids;
        Ptr pch = p / "children";
        if (children) {
            expect(*children, JT::Array, pch);
            if (children->size() > static_cast<size_t>(lim_.maxChildren))
                fail(pch, std::to_string(children->size()) + " children, more than the limit of " +
                              std::to_string(lim_.maxChildren));
            kids.resize(children->size());
            for (size_t i = 0; i < children->size(); ++i) {
                placement(children->item(i), pch[static_cast<long long>(i)], kids[i]);
                // The id is the child's place in the list, counted from 1, which makes it unique
                // within the symbol.
                kids[i].pl.id = static_cast<int>(i) + 1;
                // A child can make the timeline longer: one that starts on frame 5 and has a
                // keyframe on frame 20 needs 20 frames. An end that wasn't given is left out of
                // this.
                used = std::max({used, kids[i].pl.from, kids[i].lastKey, kids[i].toGiven ? kids[i].pl.to : 0});
                // The placement index goes along so that checkGraph can point at the very child
                // that closes a cycle.
                s.edges.push_back({kids[i].symIndex, static_cast<int>(i)});
            }
        }

        // Without "frames" the timeline ends at the last frame named: a label on 12 and a child up
        // to 30 give 30. With "frames" it may be longer than that, for instance to hold the last
        // picture, but not shorter.
        int total = used;
        if (frames) {
            total = frame(*frames, p / "frames");
            // Everything named must fit in the frames given.
            for (const FrameLabelDef& l : d.labels)
                if (l.frame > total)
                    fail(p / "labels" / l.name, "frame " + std::to_string(l.frame) + " is beyond the last frame (" +
                                                    std::to_string(total) + ")");
            for (size_t i = 0; i < kids.size(); ++i) {
                const Child& c = kids[i];
                Ptr pi = pch[static_cast<long long>(i)];
                if (c.pl.from > total)
                    fail(pi / "from", "frame " + std::to_string(c.pl.from) + " is beyond the last frame (" +
                                          std::to_string(total) + ")");
                if (c.toGiven && c.pl.to > total)
                    fail(pi / "to", "frame " + std::to_string(c.pl.to) + " is beyond the last frame (" +
                                        std::to_string(total) + ")");
                if (c.lastKey > total)
                    fail((pi / "keys")[static_cast<long long>(c.lastKeyIndex)] / "frame",
                         "frame " + std::to_string(c.lastKey) + " is beyond the last frame (" + std::to_string(total) + ")");
            }
        }
        frames_ += total;
        if (frames_ > lim_.maxTotalFrames)
            fail(p, "the file's timelines have more than " + std::to_string(lim_.maxTotalFrames) + " frames together");
        d.totalFrames = total;

        // There is always at least one scene, and the scenes fill the timeline exactly. Scenes of
        // 10 and 5 frames are refused beside a child that lasts until frame 20, since frames 16 to
        // 20 would belong to no scene.
        if (d.scenes.empty()) {
            d.scenes.push_back({"Scene 1", 0, total});
        } else if (sceneFrames != total) {
            fail(p / "scenes", "the scenes cover " + std::to_string(sceneFrames) + " frames but the timeline has " +
                                   std::to_string(total));
        }

        d.stops.assign(static_cast<size_t>(total), false);
        if (stops) {
            Ptr pst = p / "stops";
            if (stops->type() == JT::String) {
                if (stops->str() != "all") fail(pst, "expected an array of frames or \"all\", found " + quoteText(stops->str()));
                d.stops.assign(static_cast<size_t>(total), true);
            } else {
                if (stops->type() != JT::Array)
                    fail(pst, std::string("expected an array of frames or \"all\", found ") + typeName(stops->type()));
                for (size_t i = 0; i < stops->size(); ++i) {
                    Ptr pi = pst[static_cast<long long>(i)];
                    int f = frame(stops->item(i), pi);
                    // Stops don't lengthen the timeline as labels and children do, so one past the
                    // end is an error even when "frames" is left out.
                    if (f > total)
                        fail(pi, "frame " + std::to_string(f) + " is beyond the last frame (" + std::to_string(total) + ")");
                    // Frame 1 is at index 0. Naming a frame twice changes nothing.
                    d.stops[static_cast<size_t>(f - 1)] = true;
                }
            }
        }

        d.children.reserve(kids.size());
        for (size_t i = 0; i < kids.size(); ++i) {
            Child& c = kids[i];
            if (!c.toGiven) c.pl.to = std::max(total, c.pl.from);
            if (!c.pl.maskedBy.empty()) {
                // The first sibling with the name is taken, before or after this child in the
                // list. The child itself is passed over, so a name it shares with its mask still
                // finds the mask. kids.size() stands for "none found".
                size_t found = kids.size();
                for (size_t j = 0; j < kids.size(); ++j)
                    if (j != i && kids[j].pl.name == c.pl.maskedBy) {
                        found = j;
                        break;
                    }
                if (found == kids.size())
                    fail(pch[static_cast<long long>(i)] / "mask",
                         "no sibling named " + quoteText(c.pl.maskedBy) + " to mask this child");
                // A sibling that masks another is itself a mask.
                kids[found].pl.isMask = true;
            }
        }
        // A loop of its own, after the one above: that search reads the names of all the siblings
        // and may still mark any of them as a mask, which would be lost on a child already moved
        // out.
        for (Child& c : kids) d.children.push_back(std::move(c.pl));
    }

    // State fields; true when `k` was one of them.
    bool stateField(std::string_view k, JRef v, const Ptr& p, StateIn& st) const {
        // Children and keyframes both read their state through here, so a field added here works
        // in both. When it returns false, st is unchanged and the caller goes on with its own
        // fields.
        Ptr pk = p / k;
        if (k == "x") st.x = coord(v, pk);
        else if (k == "y") st.y = coord(v, pk);
        else if (k == "scaleX") st.scaleX = coord(v, pk);
        else if (k == "scaleY") st.scaleY = coord(v, pk);
        else if (k == "scale") st.scale = coord(v, pk);
        else if (k == "rotation") st.rotation = coord(v, pk);
        else if (k == "alpha") st.alpha = number(v, pk, 0, 1);
        else if (k == "visible") st.visible = boolean(v, pk);
        else if (k == "matrix") {
            numbers(v, pk, st.m, 6);
            st.hasMatrix = true;
        } else if (k == "color") st.color = colorTransform(v, pk);
        else if (k == "tween") st.tween = boolean(v, pk);
        else if (k == "ease") {
            static const char* const eases[] = {"linear", "quadIn", "quadOut", "quadInOut"};
            std::string_view e = oneOf(v, pk, eases);
            st.ease = e == "linear" ? TweenEase::Linear : e == "quadIn" ? TweenEase::QuadIn
                    : e == "quadOut" ? TweenEase::QuadOut : TweenEase::QuadInOut;
        } else return false;
        return true;
    }

    // Called once all the fields are in, since the clash can't be seen before that. Without it
    // applyTo would use the matrix and silently pass over the single fields.
    void checkState(const StateIn& st, const Ptr& p) const {
        if (st.hasMatrix && st.anyTransform())
            fail(p / "matrix", "a matrix replaces x, y, scale, scaleX, scaleY and rotation; give one or the other");
    }

    ColorTransform colorTransform(JRef v, const Ptr& p) const {
        expect(v, JT::Object, p);
        ColorTransform ct;
        bool tint = false, rgb = false;
        uint32_t tintColor = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string_view k = v.key(i);
            JRef x = v.value(i);
            Ptr pk = p / k;
            // At most one of the two pointers is set, so one range check serves the four
            // multipliers and another the four offsets.
            double* mul = k == "redMultiplier" ? &ct.redMultiplier : k == "greenMultiplier" ? &ct.greenMultiplier
                        : k == "blueMultiplier" ? &ct.blueMultiplier : k == "alphaMultiplier" ? &ct.alphaMultiplier
                        : nullptr;
            double* off = k == "redOffset" ? &ct.redOffset : k == "greenOffset" ? &ct.greenOffset
                        : k == "blueOffset" ? &ct.blueOffset : k == "alphaOffset" ? &ct.alphaOffset : nullptr;
            if (mul) {
                *mul = number(x, pk, -kMaxColorMultiplier, kMaxColorMultiplier);
                // The alpha fields are the ones that start with "a", so this notes that red, green
                // or blue was given. A tint sets those three itself and clashes with them, while
                // an alpha multiplier or offset may stand beside it.
                rgb = rgb || k[0] != 'a';
            } else if (off) {
                *off = number(x, pk, -255, 255);
                rgb = rgb || k[0] != 'a';
            } else if (k == "tint") {
                tintColor = color(x, pk);
                tint = true;
            } else if (!ignorable(k)) {
                unknown(p, k);
            }
        }
        if (tint && rgb) fail(p / "tint", "a tint sets the red, green and blue channels; give one or the other");
        if (tint) ct.setColor(tintColor);
        return ct;
    }

    void placement(JRef o, const Ptr& p, Child& c) {
        expect(o, JT::Object, p);
        Placement& pl = c.pl;
        StateIn st;
        std::optional<JRef> keys;
        bool haveSymbol = false;
        for (size_t i = 0; i < o.size(); ++i) {
            std::string_view k = o.key(i);
            JRef v = o.value(i);
            if (stateField(k, v, p, st)) continue;
            Ptr pk = p / k;
            if (k == "symbol") {
                c.symIndex = lookup(v, pk);
                // The definition may still be empty at this point. Only the pointer is kept, and
                // the symbol fills in the same object later.
                pl.symbol = syms_[static_cast<size_t>(c.symIndex)].def;
                haveSymbol = true;
            } else if (k == "name") {
                // Read with text() and not name(), because an instance name may be empty.
                std::string_view nm = text(v, pk);
                if (nm.size() > kMaxNameLength) fail(pk, "a name longer than " + std::to_string(kMaxNameLength) + " bytes");
                pl.name = std::string(nm);
            } else if (k == "from") {
                pl.from = frame(v, pk);
            } else if (k == "to") {
                pl.to = frame(v, pk);
                c.toGiven = true;
            } else if (k == "keys") {
                keys = v;
            } else if (k == "mask") {
                pl.maskedBy = std::string(name(v, pk));
            } else if (k == "isMask") {
                pl.isMask = boolean(v, pk);
            } else if (k == "mouseEnabled") {
                pl.mouseEnabled = boolean(v, pk);
            } else if (!ignorable(k)) {
                unknown(p, k);
            }
        }
        if (!haveSymbol) fail(p / "symbol", "required field missing");
        checkState(st, p);
        if (c.toGiven && pl.to < pl.from)
            fail(p / "to", "frame " + std::to_string(pl.to) + " is before the first frame (" + std::to_string(pl.from) + ")");

        // The child's own state fields become its first keyframe, on the frame where it starts, so
        // a loaded child has a state on each of its frames even without "keys".
        Keyframe first;
        first.frame = pl.from;
        st.applyTo(first.state);
        first.tween = st.tween;
        first.ease = st.ease;
        c.lastKey = pl.from;
        if (!keys) {
            pl.keys.push_back(first);
            return;
        }

        Ptr pks = p / "keys";
        expect(*keys, JT::Array, pks);
        // Added up from the length of the array before any entry is read, so a list that is too
        // long is refused before memory is set aside for it.
        keyframes_ += static_cast<long long>(keys->size());
        if (keyframes_ > lim_.maxKeyframes)
            fail(pks, "more than " + std::to_string(lim_.maxKeyframes) + " keyframes in the file");
        struct KeyIn {
            int frame;
            // The entry's place in the file, kept because the sort moves entries and an error
            // found afterwards should still point at the right one.
            size_t index;
            StateIn st;
        };
        std::vector<KeyIn> in;
        in.reserve(keys->size());
        for (size_t i = 0; i < keys->size(); ++i) {
            Ptr pi = pks[static_cast<long long>(i)];
            JRef ko = keys->item(i);
            expect(ko, JT::Object, pi);
            KeyIn kin{0, i, {}};
            bool haveFrame = false;
            for (size_t m = 0; m < ko.size(); ++m) {
                std::string_view k = ko.key(m);
                JRef v = ko.value(m);
                if (k == "frame") {
                    kin.frame = frame(v, pi / k);
                    haveFrame = true;
                } else if (!stateField(k, v, pi, kin.st) && !ignorable(k)) {
                    unknown(pi, k);
                }
            }
            if (!haveFrame) fail(pi / "frame", "required field missing");
            checkState(kin.st, pi);
            // The first frame already has its state from the child's own fields, so a keyframe
            // there would be a second one.
            if (kin.frame <= pl.from)
                fail(pi / "frame", "keyframe " + std::to_string(kin.frame) + " is not after the child's first frame (" +
                                       std::to_string(pl.from) + ")");
            // Tested only against an end that was given. Without one, a late keyframe makes the
            // timeline longer instead.
            if (c.toGiven && kin.frame > pl.to)
                fail(pi / "frame", "keyframe " + std::to_string(kin.frame) + " is after the child's last frame (" +
                                       std::to_string(pl.to) + ")");
            in.push_back(std::move(kin));
        }
        // Keyframes may stand in any order in the file. Once they are sorted, two on the same
        // frame are neighbours, so comparing each with the one before it finds them.
        std::stable_sort(in.begin(), in.end(), [](const KeyIn& a, const KeyIn& b) { return a.frame < b.frame; });
        pl.keys.reserve(in.size() + 1);
        pl.keys.push_back(first);
        for (size_t i = 0; i < in.size(); ++i) {
            if (i > 0 && in[i].frame == in[i - 1].frame)
                fail(pks[static_cast<long long>(in[i].index)] / "frame",
                     "two keyframes on frame " + std::to_string(in[i].frame));
            Keyframe kf;
            kf.frame = in[i].frame;
            kf.state = pl.keys.back().state;  // missing fields keep the previous keyframe's
            // A child at x 10, y 5 with a keyframe that gives only x 40 is at 40, 5 there, and a
            // next keyframe that gives only alpha stays at 40, 5. The previous keyframe is the one
            // before it in time, so this relies on the sort above.
            in[i].st.applyTo(kf.state);
            // Unlike the state, tween and ease aren't inherited: a keyframe that doesn't ask for a
            // tween holds still until the next one.
            kf.tween = in[i].st.tween;
            kf.ease = in[i].st.ease;
            pl.keys.push_back(kf);
        }
        // An empty "keys" array is allowed and acts as if it weren't there.
        c.lastKey = in.empty() ? pl.from : in.back().frame;
        c.lastKeyIndex = in.empty() ? 0 : in.back().index;
    }

    // --- the symbol graph ----------------------------------------------------

    // Rejects cycles (A holds B holds A), chains deeper than maxNesting and
    // symbols one instance of which makes more than maxInstances objects,
    // walking the graph with an explicit stack.
    void checkGraph(const Ptr& ps) const {
        // The depth and the object count of a symbol are worked out once, when its children are
        // done, and then reused by each symbol that holds it. A symbol placed a thousand times is
        // still walked only once.
        size_t n = syms_.size();
        std::vector<uint8_t> color(n, 0);  // 0 new, 1 on the stack, 2 done
        std::vector<int> depth(n, 0);
        std::vector<long long> objects(n, 1);  // capped just above the limit, so it never overflows
        struct Frame {
            int sym;
            size_t next;
        };
        std::vector<Frame> stack;
        // Starts from every symbol and not just from the root, so a cycle among symbols that the
        // root never reaches is found too.
        for (size_t s0 = 0; s0 < n; ++s0) {
            if (color[s0]) continue;
            stack.push_back({static_cast<int>(s0), 0});
            color[s0] = 1;
            while (!stack.empty()) {
                // f refers into the stack, and a push may move its elements. That is why the loop
                // goes round again right after a push and fetches the top anew, and why the pop
                // comes last.
                Frame& f = stack.back();
                const SymInfo& si = syms_[static_cast<size_t>(f.sym)];
                if (f.next < si.edges.size()) {
                    auto [child, placementIndex] = si.edges[f.next++];
                    // A child that is still on the stack holds this symbol, directly or through
                    // others, so placing it here closes a circle.
                    if (color[static_cast<size_t>(child)] == 1) {
                        std::string chain;
                        bool on = false;
                        // Lists only the circle and not the way to it: with root, A and B on the
                        // stack and B placing A, the message reads A -> B -> A.
                        for (const Frame& g : stack) {
                            if (g.sym == child) on = true;
                            if (on) chain += clean(syms_[static_cast<size_t>(g.sym)].name) + " -> ";
                        }
                        chain += clean(syms_[static_cast<size_t>(child)].name);
                        fail(((ps / si.name) / "children")[placementIndex] / "symbol", "symbol cycle: " + chain);
                    }
                    if (color[static_cast<size_t>(child)] == 0) {
                        color[static_cast<size_t>(child)] = 1;
                        stack.push_back({child, 0});
                    }
                    continue;
                }
                // The children are all done here, so their numbers are final. A symbol without
                // children has depth 1; a clip that holds a clip that holds a shape has depth 3.
                int d = 1;
                long long made = 1;
                for (const auto& e : si.edges) {
                    d = std::max(d, depth[static_cast<size_t>(e.first)] + 1);
                    // Counts the symbol itself and everything below each placement: 10 children
                    // that make 5 objects each give 51. Placements count even when they are never
                    // on screen together. Stopping at one above the limit is enough to show that
                    // it was passed.
                    made = std::min(made + objects[static_cast<size_t>(e.first)], lim_.maxInstances + 1);
                }
                depth[static_cast<size_t>(f.sym)] = d;
                objects[static_cast<size_t>(f.sym)] = made;
                if (d > lim_.maxNesting)
                    fail(ps / si.name, "symbols nest " + std::to_string(d) + " deep inside this one, more than the limit of " +
                                           std::to_string(lim_.maxNesting));
                if (made > lim_.maxInstances)
                    fail(ps / si.name, "one instance of this symbol makes more than " +
                                           std::to_string(lim_.maxInstances) + " display objects");
                color[static_cast<size_t>(f.sym)] = 2;
                stack.pop_back();
            }
        }
    }
};

// Maps the way between two keyframes from 0..1 to 0..1, with both ends kept. At 0.25 the four
// kinds give 0.25, 0.0625, 0.4375 and 0.125.
double ease(TweenEase e, double t) {
    switch (e) {
        case TweenEase::Linear: return t;
        case TweenEase::QuadIn: return t * t;
        case TweenEase::QuadOut: return 1 - (1 - t) * (1 - t);
        case TweenEase::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Public

KeyState Placement::stateAt(int frame) const {
    // The loader gives each child at least one keyframe; a Placement without any shows the default
    // state.
    if (keys.empty()) return {};
    // Finds the first keyframe after the frame, so the one before it is the keyframe in force. For
    // this the keys must be sorted. A frame before the first keyframe gets the first one's state.
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
    if (it == keys.begin()) return keys.front().state;
    const Keyframe& k = *(it - 1);
    // Nothing to mix without a tween, after the last keyframe, or exactly on a keyframe.
    if (!k.tween || it == keys.end() || frame == k.frame) return k.state;
    const Keyframe& nx = *it;
    // With x 0 on frame 1 and x 100 on frame 11, frame 6 is 5 / 10 of the way: x is 50 when linear
    // and 25 with quadIn. The cast keeps this from being an integer division, and the divisor
    // isn't 0 because no two keyframes share a frame.
    double t = ease(k.ease, static_cast<double>(frame - k.frame) / (nx.frame - k.frame));
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    KeyState s = k.state;  // visible stays the earlier keyframe's
    const KeyState& a = k.state;
    const KeyState& b = nx.state;
    s.x = mix(a.x, b.x);
    s.y = mix(a.y, b.y);
    s.scaleX = mix(a.scaleX, b.scaleX);
    s.scaleY = mix(a.scaleY, b.scaleY);
    // Mixed as plain numbers and not the shorter way round: from 170 to -170 it turns back through
    // 0. A keyframe that says 190 goes on through 180 instead.
    s.rotation = mix(a.rotation, b.rotation);
    s.alpha = mix(a.alpha, b.alpha);
    const ColorTransform& ca = a.color;
    const ColorTransform& cb = b.color;
    s.color.redMultiplier = mix(ca.redMultiplier, cb.redMultiplier);
    s.color.greenMultiplier = mix(ca.greenMultiplier, cb.greenMultiplier);
    s.color.blueMultiplier = mix(ca.blueMultiplier, cb.blueMultiplier);
    s.color.alphaMultiplier = mix(ca.alphaMultiplier, cb.alphaMultiplier);
    s.color.redOffset = mix(ca.redOffset, cb.redOffset);
    s.color.greenOffset = mix(ca.greenOffset, cb.greenOffset);
    s.color.blueOffset = mix(ca.blueOffset, cb.blueOffset);
    s.color.alphaOffset = mix(ca.alphaOffset, cb.alphaOffset);
    return s;
}

std::shared_ptr<const ClipFile> parseClipFile(const std::string& text, const std::string& path,
                                              const std::string& baseDir, std::string& err,
                                              const ClipLimits& limits) {
    err.clear();
    // However large a limit the caller passes, the text may not be longer than half of what 32
    // bits can count.
    size_t maxBytes = std::min<size_t>(limits.maxFileBytes, std::numeric_limits<uint32_t>::max() / 2);
    if (text.size() > maxBytes) {
        err = path + ": " + std::to_string(text.size()) + " bytes, more than the limit of " + std::to_string(maxBytes);
        return nullptr;
    }
    try {
        // Must be declared before the loader, which keeps a reference to it and views of its text.
        JDoc doc;
        std::string tapeError;
        if (!readTape(text, doc, tapeError)) {
            err = path + ": " + tapeError;
            return nullptr;
        }
        Loader loader(doc, path, baseDir, limits);
        std::shared_ptr<ClipFile> file = loader.run();
        // The size of the text stands in for the size of the source.
        file->bytes = text.size();
        return file;
    } catch (const LoadError& e) {
        err = e.msg;
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, from which it derives, to give it a plainer message.
        err = path + ": out of memory while loading";
    } catch (const std::exception& e) {
        err = path + ": " + clean(e.what(), 300);
    }
    return nullptr;
}

std::shared_ptr<const ClipFile> readClipFile(const std::string& absPath, const std::string& baseDir,
                                             std::string& err, const ClipLimits& limits) {
    err.clear();
    // O_NONBLOCK keeps the open from waiting on a named pipe. The type and the size are then asked
    // of the open descriptor and not of the path, so they belong to the very file that is read
    // even if the path is replaced meanwhile.
    int fd = ::open(absPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = printableName(absPath) + ": " +
              (errno == ENOENT ? std::string("file not found") : std::string(std::strerror(errno)));
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        err = absPath + ": not a regular file";
        return nullptr;
    }
    // The size is tested before the buffer is made, so a file over the limit costs no memory. The
    // descriptor is closed by hand on each way out, and a new return before the last close has to
    // do the same.
    if (static_cast<unsigned long long>(st.st_size) > limits.maxFileBytes) {
        ::close(fd);
        err = absPath + ": " + std::to_string(st.st_size) + " bytes, more than the limit of " +
              std::to_string(limits.maxFileBytes);
        return nullptr;
    }
    std::string text;
    try {
        text.resize(static_cast<size_t>(st.st_size));
    } catch (const std::exception&) {
        ::close(fd);
        err = absPath + ": out of memory while reading";
        return nullptr;
    }
    size_t got = 0;
    while (got < text.size()) {
        ssize_t r = ::read(fd, text.data() + got, text.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // Saved first, because the close may change errno.
            int e = errno;
            ::close(fd);
            err = absPath + ": " + std::strerror(e);
            return nullptr;
        }
        if (r == 0) break;  // shrank while reading
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    // Cuts the buffer to what was read if the file shrank. If it grew, the part beyond the size
    // found at the start isn't read.
    text.resize(got);
    return parseClipFile(text, absPath, baseDir, err, limits);
}

std::shared_ptr<const ClipFile> ClipCache::load(const std::string& relPath, std::string& err) {
    err.clear();
    // Backslashes become slashes and a missing extension is added, so the different ways to write
    // a path lead to the same file.
    std::string rel = relPath;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    size_t ext = std::strlen(kClipExtension);
    if (rel.size() < ext || rel.compare(rel.size() - ext, ext, kClipExtension) != 0) rel += kClipExtension;
    fs::path base = absNormal(dir_);
    // The emptiness test looks at relPath, since rel has the extension by now. A leading slash
    // would make the join below drop the base, and a zero byte would cut the path short in the
    // system calls.
    if (relPath.empty() || rel[0] == '/' || rel.find('\0') != std::string::npos) {
        err = printableName((base / rel).string()) + ": a clip path must be relative to the install directory";
        return nullptr;
    }
    fs::path target = (base / rel).lexically_normal();
    if (!insideBase(base, target)) {
        err = printableName((base / rel).string()) + ": the path leaves the install directory";
        return nullptr;
    }
    // The normalised path is the key in the cache, so a/../b and b share one entry.
    std::string abs = target.string();
    struct stat st;
    if (::stat(abs.c_str(), &st) != 0) {
        // Saved at once, because the calls that follow may change errno. A file that can't be
        // found any more also loses its cached clip.
        const int e = errno;
        cache_.erase(abs);
        err = printableName(abs) + ": " + (e == ENOENT ? std::string("file not found") : std::string(std::strerror(e)));
        return nullptr;
    }
    // The time of the last change in nanoseconds, so two changes within one second can be told
    // apart where the file system records it that finely.
    long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    long long size = static_cast<long long>(st.st_size);
    // The file is asked about at each load, but it is read and parsed again only when its time or
    // size differs from the stamp kept with it.
    if (auto* kept = cache_.find(abs); kept && kept->tag.mtime == mtime && kept->tag.size == size) return kept->value;
    auto file = readClipFile(abs, dir_, err);
    if (!file) {
        // A file that changed and no longer loads loses its old entry, so the caller gets the
        // error and not the earlier clip.
        cache_.erase(abs);
        return nullptr;
    }
    // The stamp was taken before the read. If the file changes in between, the entry carries the
    // older stamp and the next load reads the file again.
    cache_.put(abs, file, size_t(size), Stamp{mtime, size});
    return file;
}

}  // namespace rt
