#pragma once
// Looks at a placed board through the real renderer, as the child sees it,
// and names what misleads:
// - cannot be seen: something the child must recognise (a child of mainAct
//   that takes touches, and what it holds two levels down) shows no ink, or
//   too little of its ink stands out from what lies under it;
// - a right move that looks wrong: once a piece dragged onto its target was
//   taken and hidden by the game and everything has come to rest, too few
//   pixels of the target's box changed to the piece's colours (unless the
//   target played an answer);
// - an ending with nothing to see: `final` or `real` shown by the game with
//   no ink while the ending plays;
// - a marker in the way: `_startPt`, `_endPt`, `logo`, or a child the game
//   never takes a touch on, taking touches over a child that it does;
// - off screen: a child that takes touches, or a finished picture on show,
//   resting partly outside the screen.
// The thresholds are below; content/README.md explains them to authors.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/render/renderer.h"
#include "platform/loop/runtime.h"
#include "tests/solvers/package.h"
#include "tests/solvers/solver.h"

namespace looks {

// How far apart two colours are: the largest difference of their red,
// green and blue (0..255), on straight (not premultiplied) colour.
int colourDistance(uint32_t a, uint32_t b);

// A pixel stands out from what lies under it when the two differ by this
// much (about a tenth of the scale: the pale slots and ghosts of the sample
// boards differ from their backing by 24 to 40 and read clearly; white on
// white differs by 0 to 12).
inline constexpr int kContrast = 24;
// A pixel changed (and a colour is like another) past this distance.
inline constexpr int kChanged = 40;
// Painted black and painted white, a pixel of an object differs by this much
// where the object covers at least half of it: that pixel is its ink.
inline constexpr int kInkStep = 128;
// Something with fewer ink pixels than this is too small to judge (a dot).
inline constexpr int kMinInk = 12;
// An object stands out when at least as many of its ink pixels stand out
// from what lies under it as an outline this wide around it would hold
// (its outline taken as 4 * sqrt(ink), a square's), all of them for a small one.
inline constexpr double kOutline = 1.0;
// A taken piece that the game hides shows in its target's box (before or
// after, whichever is larger) when at least kTrace * sqrt(its ink) pixels
// there (a side of a square of its ink: the piece drawn a quarter its size
// shows about that many) changed from before the move to a colour within
// kChanged of one of the piece's colours: those that, to 4 bits a
// channel, hold at least kPaletteShare of its ink and are not among the
// colours the empty target shows (a piece of the target's colours alone is
// not judged).
inline constexpr double kTrace = 1.0;
inline constexpr double kPaletteShare = 0.02;
// A target that changed this many times while the board came to rest
// played an answer (a character eating what it was fed): that shows the move.
inline constexpr int kAnswerChanges = 3;
// A finished picture needs ink on at least this share of its box.
inline constexpr double kEndingInkShare = 0.02;
// A child the game never takes a touch on is in the way when it takes this
// share of the box of one it does (or the middle of its box) from it; a
// marker (`_startPt`, `_endPt`, `logo`) is in the way taking any touch.
inline constexpr double kStolenShare = 0.05;
// Rounding slack at the screen's edge, in pixels.
inline constexpr double kEdgeSlack = 1.0;
// Ticks (of 24 a second) to wait at most for a board to come to rest; it
// rests once nothing of mainAct's children moved or changed frame for
// kRestTicks ticks in a row.
inline constexpr int kMaxRestTicks = 48;
inline constexpr int kRestTicks = 3;
// Ticks the finished picture is still watched for once the win is reported.
inline constexpr int kEndingTailTicks = 24;

enum class Rule { Unseen, LooksWrong, EmptyEnding, MarkerInTheWay, OffScreen };
const char* ruleName(Rule r);

struct Problem {
    std::string board, child, shape;
    Rule rule = Rule::Unseen;
    std::string detail;
    std::string when;   // "at the start", "after move N", "in the ending" (empty: over the whole play)
    // "<board> <child> at <shape>: <rule>: <detail>[, <when>]"
    std::string line() const;
};

// One board on one stage, rendered by one renderer of the stage's size.
class BoardLooks {
public:
    BoardLooks(rt::Runtime& rt, rt::Renderer& renderer, rt::MovieClipPtr mainAct, std::string board,
               std::string shape);

    // Ticks until the board rests (or kMaxRestTicks, or `stop` holds).
    void settle(const std::function<bool()>& stop = {}, const std::function<void()>& eachTick = {});
    // A look at the board as it is now: what must be seen, off screen,
    // markers over touchable children (judged at finish()).
    void look();
    // A solver's move (Board::onMove): before it the target is seen empty;
    // once made, the board settles, is looked at and the move judged.
    void moved(const solve::Move& m, const std::function<bool()>& stop = {});
    // The ending: ticks until `won` holds (at most maxTicks), watching the
    // finished pictures while they are shown, then calls atWin and watches
    // them kEndingTailTicks more.
    void ending(const std::function<bool()>& won, int maxTicks, const std::function<void()>& atWin = {});
    // Judges what needs the whole play (endings, markers) and returns every problem.
    const std::vector<Problem>& finish();
    const std::vector<Problem>& problems() const { return problems_; }

    // Renders the stage as it is now.
    void render();
    // Hides what the host shows over the board (hand, star, victory,
    // buttons); returns what it hid, for the caller to show again.
    std::vector<rt::DisplayPtr> hideAboveBoard();
    rt::Renderer& renderer() { return renderer_; }

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        int area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    };
    struct Ink {
        int ink = 0, seen = 0;
    };
    struct Conflict {
        rt::DisplayObject* over = nullptr;
        std::weak_ptr<rt::DisplayObject> overRef, underRef;
        std::string overName, underName;
        double share = 0;
        bool middle = false;   // it takes the touch at the middle of the other's box
    };
    struct Ending {
        bool shown = false, inked = false;
        size_t state = 0;   // what it looked like when its ink was last measured
        int looks = 0, idle = 0;
    };

    rt::Runtime& rt_;
    rt::Renderer& renderer_;
    rt::MovieClipPtr mainAct_;
    std::string board_, shape_;
    std::vector<Problem> problems_;
    std::set<std::string> reported_;
    std::set<std::string> lookedAt_;           // states already judged for the first rule
    std::map<std::pair<const void*, const void*>, Conflict> conflicts_;
    std::set<const rt::DisplayObject*> pressed_, listened_;
    std::set<const rt::DisplayObject*> done_;   // pieces dragged onto their targets, and the targets
    std::map<const rt::DisplayObject*, std::string> blank_;   // children of mainAct with no ink at the last look
    int moves_ = 0;                    // moves made so far
    bool ending_ = false;
    size_t targetBefore_ = 0;
    int roundBefore_ = 0;
    int targetChanges_ = 0;
    std::vector<uint32_t> palette_;    // the colours of the piece under way
    double pieceInk_ = 0;
    std::vector<char> inkMask_;
    std::map<std::string, Ending> endings_;
    std::vector<uint32_t> emptyTarget_;        // the target's box before the move under way
    std::vector<uint32_t> emptyFrame_;         // and the whole screen then
    Box emptyBox_;
    rt::Rect pieceBefore_;

    void add(Rule rule, const std::string& child, const std::string& detail);
    Box deviceBox(const rt::DisplayObject& o) const;
    std::vector<uint32_t> grab(const Box& b);
    Ink inkOf(rt::DisplayObject& o, const Box& b, bool withContrast, std::vector<char>* mask = nullptr);
    void lookUnseen(rt::DisplayObject& o, const std::string& path, int depth, bool onSibling = false);
    void lookInside(rt::DisplayObject& o, const std::string& path, int depth);
    void lookOffScreen();
    void lookMarkers();
    void lookEndings();
    void judgeMove(const solve::Move& m);
    std::string signature();
    // Each child of mainAct's place, scale and frame at the last two ticks of settle().
    std::map<const rt::DisplayObject*, size_t> current_, previous_;
    bool likePiece(uint32_t pixel) const;
    static int frameOf(const rt::DisplayObject& o);
    static size_t stateOf(const rt::DisplayObject& o);
};

// Looks at every activity of a package as it is played (solve::playPackage's
// watcher), on one renderer of the stage's size.
class PackageLooks : public solve::Watcher {
public:
    PackageLooks(rt::Renderer& renderer, std::string shape) : renderer_(renderer), shape_(std::move(shape)) {}

    void listed(const std::string& category, const std::string& swf) override;
    void started(solve::Board& b, const host::CategoryPlayer& player) override;
    void moved(solve::Board& b, const solve::Move& m) override;
    void solved(solve::Board& b) override;
    void won(solve::Board& b) override;
    void finished(solve::Board& b) override;

    rt::Renderer& renderer() { return renderer_; }
    // Called with the renderer showing a board at its start (win false),
    // then as its win leaves it, without the host's layers over it (win true).
    std::function<void(const std::string& swf, bool win)> shoot;
    // Every category's boards, in playlist order.
    std::map<std::string, std::vector<std::string>> categories;
    std::vector<Problem> problems;

private:
    rt::Renderer& renderer_;
    std::string shape_, swf_;
    bool winShot_ = false;
    std::unique_ptr<BoardLooks> looks_;
    void shootWin();
};

// Whether an object and every parent up to the stage are visible with some alpha.
bool shown(const rt::DisplayObject& o);
// Whether the object or anything inside it listens for presses, releases or taps.
bool listensForTouches(const rt::DisplayObject& o);

}  // namespace looks
