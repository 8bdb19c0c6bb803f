#pragma once
// Solvers: for each game class, a function that wins a placed board through
// input alone (presses, moves, releases and taps on the stage), as a child
// would. The package player and the content test run them on every
// activity of a content package through the real host.
//
// A solver reads the board to find where to touch, never calls into the
// game, and returns when it has made every move a win needs; whoever called
// it then waits for "backFromAct". When it cannot go on (content it does not
// understand) it says why in `failure`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"

namespace solve {

// One move of a solver: a touch from its press to its release (a tap, a
// drag, a stroke). Whoever watches a board hears of it twice: as it starts,
// before the press reaches the game, and once it is made, right after the
// release was handled; the watcher may then tick the runtime to let things
// come to rest.
struct Move {
    enum class Phase { Starting, Made };
    Phase phase = Phase::Starting;
    rt::Point from, to;       // the press and (once made) the release, in stage coordinates
    rt::DisplayPtr touched;   // the child of mainAct the press landed on (null when none)
    rt::DisplayPtr piece;     // what dragOnto dragged (else the child touched)
    rt::DisplayPtr target;    // what dragOnto aimed at (null for other moves)
};

class Board {
public:
    Board(rt::Runtime& rt, rt::MovieClipPtr actClip, std::string className, double activityNum);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    rt::Runtime& runtime() { return rt_; }
    rt::Stage& stage() { return rt_.stage(); }
    const rt::MovieClipPtr& actClip() const { return act_; }
    // The activity clip's `mainAct` (null when it has none).
    const rt::MovieClipPtr& mainAct() const { return mainAct_; }
    const std::string& className() const { return class_; }
    double activityNum() const { return activityNum_; }

    // ---- finding things
    // A child of mainAct by name (null when missing).
    rt::DisplayPtr child(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> childAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(child(name));
    }
    // The centre of an object's box in stage coordinates.
    static rt::Point centreOf(const rt::DisplayObject& o);
    // A stage point where a touch lands on the object (on the object itself
    // when `exact`, else on it or inside it): the centre of its box when that
    // works, otherwise the nearest point to it of a grid over the box, so the
    // touch lands where a child would aim (the hand, a focus pointer or
    // another clip may lie over part of it). Nullopt when none does.
    std::optional<rt::Point> reachablePoint(const rt::DisplayObject& o, bool exact = false);

    // ---- time: ticks of the runtime's frame rate
    void tick(int n = 1);
    void wait(double ms);
    // Ticks until the test holds, at most maxTicks; whether it holds.
    bool until(const std::function<bool()>& test, int maxTicks);
    // Whether the game has reported its win ("backFromAct") since the board was placed.
    bool won() const { return *wins_ > 0; }

    // ---- touches in stage coordinates, each followed by one tick
    void press(rt::Point p, int id = 0);
    void move(rt::Point p, int id = 0);
    void release(rt::Point p, int id = 0);
    void tap(rt::Point p, int id = 0);
    void tap(const rt::DisplayObject& o) { tap(centreOf(o)); }
    // Taps the object at its reachable point; fails (and says so) when it has none.
    bool tapReached(const rt::DisplayObject& o, bool exact = false);
    bool tapReached(const rt::DisplayPtr& o) { return o && tapReached(*o); }
    // Press, move in steps, release.
    void drag(rt::Point from, rt::Point to, int steps = 4);
    // Drags an object by its centre so that its centre ends on the target's centre.
    void dragOnto(const rt::DisplayObject& piece, const rt::DisplayObject& target, int steps = 4);
    // A stroke through the points: press at the first, moves through the rest, release at the last.
    void stroke(const std::vector<rt::Point>& points);

    // The child of mainAct that a touch at a stage point lands on (null when none).
    rt::DisplayPtr childAt(rt::Point p) const;

    // Told of every move as it starts and once it is made (see Move).
    std::function<void(const Move&)> onMove;

    // Set by a solver that cannot go on.
    std::string failure;
    bool fail(const std::string& why) {
        if (failure.empty()) failure = why;
        return false;
    }

private:
    rt::Runtime& rt_;
    rt::MovieClipPtr act_, mainAct_;
    std::string class_;
    double activityNum_;
    std::shared_ptr<int> wins_ = std::make_shared<int>(0);
    rt::ListenerId winListener_ = 0;
    Move move_;                  // the move under way
    bool moving_ = false;
    rt::DisplayPtr dragged_, aimedAt_;   // the piece and target of the dragOnto under way
    void startMove(rt::Point p);
    void endMove(rt::Point p);
};

using Solver = std::function<void(Board&)>;

class Registry {
public:
    static Registry& instance();
    void add(const std::string& className, Solver s) { solvers_[className] = std::move(s); }
    const Solver* find(const std::string& className) const {
        auto it = solvers_.find(className);
        return it == solvers_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Solver> solvers_;
};

struct Registration {
    Registration(const char* className, Solver s) { Registry::instance().add(className, std::move(s)); }
};

}  // namespace solve

// Defines and registers the solver of a game class:
//   ACT_SOLVER(DragDrop_Act) { ... b is the solve::Board ... }
#define ACT_SOLVER(Class)                                                              \
    static void act_solve_##Class(::solve::Board& b);                                  \
    static ::solve::Registration act_solver_reg_##Class(#Class, act_solve_##Class);    \
    static void act_solve_##Class(::solve::Board& b)
