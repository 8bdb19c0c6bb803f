#pragma once
// Plays a whole content package headless through the real host: opens each
// category from the home strip, lets the solver of each activity's class win
// it, watches the victory animation and goes on, until every catalogue row
// has been played once.
#include <functional>
#include <string>
#include <vector>

namespace host {
class CategoryPlayer;
}

namespace solve {

class Board;
struct Move;

// Follows each activity as it is played: placed, every solver move, the
// solver done (the ending still to come), won. The board is the one being
// played; a watcher may tick the runtime (to let things come to rest) but
// never touches the board itself.
class Watcher {
public:
    virtual ~Watcher() = default;
    // A category's playlist names this row (before it is played or skipped as played already).
    virtual void listed(const std::string& /*category*/, const std::string& /*swfName*/) {}
    virtual void started(Board&, const host::CategoryPlayer&) {}
    virtual void moved(Board&, const Move&) {}
    // The solver has returned; the watcher may tick until the board is won.
    virtual void solved(Board&) {}
    // The game has reported its win, in the tick that did so.
    virtual void won(Board&) {}
    // Whoever watched this activity is done with it (won or not).
    virtual void finished(Board&) {}
};

struct PackageOptions {
    std::string installDir;
    std::string storageDir;   // for the stored language; a scratch folder
    int width = 1280, height = 800;
    Watcher* watcher = nullptr;   // told of every activity as it is played
};

struct Result {
    std::string actId, swfName, className;
    std::string category;     // the category button it was played from
    bool won = false;
    double gameMs = 0;        // virtual time from placement to "backFromAct"
    double wallMs = 0;        // real time the solver and the game took
    std::string why;          // why it was not won
};

// One result per catalogue row, in Act_Id order of first play; rows that no
// category reaches come last. Each result is also handed to onEach as soon
// as it is known. An empty list and `error` set when the app did not start.
std::vector<Result> playPackage(const PackageOptions& o, std::string& error,
                                const std::function<void(const Result&)>& onEach = {});

}  // namespace solve
