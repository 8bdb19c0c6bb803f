/*
 * Plays the catalogue through one runtime and one main document: reads the rows by SwfName, waits
 * for the home strip, then opens its category buttons in turn and runs a solver on a Board for
 * playlist rows not yet done. The set of done names is shared across categories, so a swf listed
 * in two of them is solved once. The waits here tick the runtime and are bounded in ticks. Rows
 * not done after the last category get a result without being played.
 */
#include "tests/solvers/package.h"

#include <chrono>
#include <map>
#include <set>

#include "host/catalogue.h"
#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "kit/game.h"
#include "platform/data/database.h"
#include "platform/loop/runtime.h"
#include "tests/solvers/solver.h"

namespace solve {

namespace {

struct RowInfo {
    std::string actId, swf, className;
};

// Every row of the catalogue by SwfName.
std::map<std::string, RowInfo> catalogueRows(const std::string& installDir, std::string& error) {
    std::map<std::string, RowInfo> out;
    auto db = rt::Database::open(installDir + "/" + host::kCataloguePath, error);
    if (!db) return out;
    // Rows that share a SwfName collapse into one entry, and the last in Act_Id order stays.
    for (auto& r : db->query("SELECT Act_Id, SwfName, ClassName FROM Activity_Info ORDER BY Act_Id", error))
        out[rt::text(r, "SwfName")] = {rt::text(r, "Act_Id"), rt::text(r, "SwfName"), rt::text(r, "ClassName")};
    return out;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

std::vector<Result> playPackage(const PackageOptions& o, std::string& error,
                                const std::function<void(const Result&)>& onEach) {
    std::vector<Result> results;
    auto rows = catalogueRows(o.installDir, error);
    // Covers a catalogue that did not open as well as an empty one; a message already in error is
    // kept.
    if (rows.empty()) {
        if (error.empty()) error = "the catalogue has no activities";
        return results;
    }

    rt::RuntimeOptions ro;
    ro.width = o.width;
    ro.height = o.height;
    ro.installDir = o.installDir;
    ro.storageDir = o.storageDir;
    rt::Runtime rt(std::move(ro));
    activities_MainDoc doc(rt);
    // The test runs before each tick and once more at the end, so it must not change anything.
    // With maxTicks 24 there are at most 24 ticks and 25 checks.
    auto until = [&](const std::function<bool()>& test, int maxTicks) {
        for (int i = 0; i < maxTicks && !test(); ++i) rt.tick();
        return test();
    };
    if (!until([&] { return doc.currentScene() == "LoadSWF" && doc.homeStrip().built(); }, 24 * 20)) {
        error = "the home strip did not come up";
        return results;
    }

    std::vector<std::string> categories;
    if (auto strip = std::dynamic_pointer_cast<rt::Container>(doc.homeStrip().strip()))
        if (auto buttons = strip->childAs<rt::Container>("buttons"))
            for (auto& c : buttons->children())
                if (c->name().find("All") != std::string::npos) categories.push_back(c->name());

    std::set<std::string> done;
    auto& player = doc.categoryPlayer();
    // onEach has to come before the push_back, which moves the result away.
    auto report = [&](Result r) {
        done.insert(r.swfName);
        if (onEach) onEach(r);
        results.push_back(std::move(r));
    };

    for (const auto& cat : categories) {
        // A watcher hears of every category's rows, so every category is opened.
        if (done.size() == rows.size() && !o.watcher) break;
        if (!until([&] { return doc.homeStrip().built(); }, 24 * 10)) break;
        doc.homeStrip().gotoActPage(cat);
        if (!until([&] { return player.placed() && player.game(); }, 24 * 10)) {
            // Nothing of this category could start; the player has gone home.
            continue;
        }
        // Taken once, and e only limits the number of turns: the row is read from wherever the
        // player stands by then, never by index.
        const size_t entries = player.playlist().size();
        for (size_t e = 0; e < entries; ++e) {
            if (!until([&] { return player.placed() && player.game(); }, 24 * 10)) break;
            const host::CatalogueRow row = player.row();
            if (o.watcher) o.watcher->listed(cat, row.swfName);
            if (done.count(row.swfName)) {
                player.skipAct();
                continue;
            }
            Result r;
            r.swfName = row.swfName;
            r.className = row.className;
            r.actId = row.actId;
            r.category = cat;
            const Solver* solver = Registry::instance().find(row.className);
            if (!solver) {
                r.why = "no solver for " + row.className;
                report(r);
                player.skipAct();
                continue;
            }
            auto act = player.activityLoader() ? std::dynamic_pointer_cast<rt::MovieClip>(
                                                     player.activityLoader()->content())
                                               : nullptr;
            const double start = rt.now();
            const auto t0 = std::chrono::steady_clock::now();
            {
                // The count the game plays, once it has read ActivityNum
                // against its board (a hostile catalogue number is kept
                // within what the board holds).
                double count = row.activityNum;
                if (auto* game = dynamic_cast<const kit::Game*>(player.game()))
                    if (auto n = game->countInPlay()) count = *n;
                // The board counts wins from its construction, so it has to exist before the first
                // touch. The enclosing block destroys it, and its win listener with it, before the
                // next activity is played.
                Board board(rt, act, row.className, count);
                if (o.watcher) {
                    board.onMove = [&](const Move& m) { o.watcher->moved(board, m); };
                    o.watcher->started(board, player);
                }
                (*solver)(board);
                board.onMove = nullptr;
                if (o.watcher) o.watcher->solved(board);
                // The ending plays out: at most a minute of game time.
                until([&] { return board.won(); }, 24 * 60);
                if (o.watcher && board.won()) o.watcher->won(board);
                r.won = board.won();
                // Both times include the ticks a watcher makes in its callbacks up to here, but
                // not those in finished.
                r.gameMs = rt.now() - start;
                r.wallMs = msSince(t0);
                // A solver may note a failure and the game still be won; why then stays empty.
                if (!r.won) r.why = board.failure.empty() ? "the game did not report its win" : board.failure;
                if (o.watcher) o.watcher->finished(board);
            }
            report(r);
            if (r.won) {
                // Straight after the win the animation may not be up yet, and the wait for it to
                // go would end at once; hence the wait for it to show. If it does not show within
                // 24 ticks, the second wait passes immediately.
                until([&] { return player.victoryShowing(); }, 24);
                if (!until([&] { return !player.victoryShowing(); }, 24 * 10)) break;
            } else {
                player.skipAct();
            }
        }
        if (until([&] { return player.placed(); }, 24 * 10)) player.actBackBtn();
    }

    // Walks the map, so these results come in SwfName order, with an empty category.
    for (const auto& [swf, info] : rows) {
        if (done.count(swf)) continue;
        Result r;
        r.actId = info.actId;
        r.swfName = swf;
        r.className = info.className;
        r.why = "no category of the home strip plays it";
        report(r);
    }
    return results;
}

}  // namespace solve
