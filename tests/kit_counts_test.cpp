// ActivityNum is written by an author: a count of 0, a negative number, a
// text or a thousand million on every row of the sample catalogue must leave
// every activity winnable, each board saying once what it plays instead.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "kit/activity.h"
#include "kit/game.h"
#include "tests/game_fixture.h"
#include "tests/harness.h"
#include "tests/solvers/package.h"

namespace fs = std::filesystem;

namespace {

// Runs one statement on a catalogue file; the error, or "".
std::string exec(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string err;
    if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) err = "cannot open " + db;
    char* msg = nullptr;
    if (err.empty() && sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) err = msg ? msg : "failed";
    sqlite3_free(msg);
    sqlite3_close(h);
    return err;
}

struct Hostile {
    const char* name;
    const char* value;   // as written in SQL
    const char* said;    // what each board's line says about it
};

class HostileCounts : public ::testing::TestWithParam<Hostile> {};

// Every row plays the hostile count; the solvers win every activity through
// the real host with the count each game plays, and each game line names its
// board and comes once.
TEST_P(HostileCounts, EveryActivityIsStillWon) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/" + host::kCataloguePath)) GTEST_SKIP() << "no sample content";
    const Hostile& c = GetParam();
    harness::TempDir dir("hostile_counts"), storage("hostile_counts_store");
    const fs::path content = fs::path(dir.path) / "content";
    fs::copy(ACT_CONTENT_DIR, content, fs::copy_options::recursive);
    const std::string db = (content / host::kCataloguePath).string();
    ASSERT_EQ(exec(db, std::string("UPDATE Activity_Info SET ActivityNum = ") + c.value), "");

    solve::PackageOptions o;
    o.installDir = content.string();
    o.storageDir = storage.path;
    std::string error;
    testing::internal::CaptureStderr();
    auto results = solve::playPackage(o, error);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(error, "");
    ASSERT_GE(results.size(), 40u);
    for (const auto& r : results) EXPECT_TRUE(r.won) << r.swfName << " (" << r.className << "): " << r.why;

    std::set<std::string> rows;   // "<class> (board <SwfName>)" of every row played
    for (const auto& r : results) rows.insert(r.className + " (board " + r.swfName + ")");
    std::map<std::string, int> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) ++lines[line];
    int boardLines = 0;
    for (const auto& [line, n] : lines) {
        EXPECT_EQ(n, 1) << "said " << n << " times: " << line;
        if (line.rfind("host: ", 0) == 0) continue;
        EXPECT_TRUE(rows.count(line.substr(0, line.find("): ") + 1))) << "names no row's board: " << line;
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        ++boardLines;
    }
    EXPECT_GE(boardLines, 30) << err;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HostileCounts,
                         ::testing::Values(Hostile{"Zero", "0", "ActivityNum 0 is not a whole number from "},
                                           Hostile{"Negative", "-3", "ActivityNum -3 is not a whole number from "},
                                           Hostile{"Text", "'lots'", "ActivityNum is not a number; playing "},
                                           Hostile{"Huge", "1000000000",
                                                   "ActivityNum 1000000000 is not a whole number from "}),
                         [](const ::testing::TestParamInfo<Hostile>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A board that holds nothing of any game: every game class says, on one line
// that starts with its name, what it lacks (never "from 1 to 0"), and ends
// no game: skip and home stay up.
TEST(EmptyBoard, EveryGameSaysWhatItLacksOnOneLine) {
    int games = 0;
    for (const auto& full : act::ActivityRegistry::instance().names()) {
        const std::string cls = full.substr(std::string(act::kActivityPackage).size());
        {
            harness::Harness probe;
            if (!dynamic_cast<kit::Game*>(act::ActivityRegistry::instance().create(full, probe.stage(), "en").get()))
                continue;   // host screens and test doubles
        }
        SCOPED_TRACE(cls);
        ++games;
        gamefix::GameFixture f;
        f.place(R"({"format": "clip", "version": 1, "root": "Root", "symbols": {
          "Board": {"type": "movieclip", "frames": 1},
          "Root": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Board", "name": "mainAct"}]}}})");
        int& back = f.h.countStageEvent("backFromAct");
        testing::internal::CaptureStderr();
        ASSERT_TRUE(f.start(cls, 4));
        f.h.advance(3000);
        // The fixture has no sound files; what the sound loader says is not the game's.
        std::string err;
        std::istringstream in(testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("sound: ", 0) != 0) err += line + "\n";
        EXPECT_EQ(err.rfind(cls + ": ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("to 0"), std::string::npos) << err;
        EXPECT_EQ(back, 0);
        EXPECT_TRUE(f.skip->visible());
        EXPECT_TRUE(f.home->visible());
        f.freeActivity();
    }
    EXPECT_GE(games, 40);
}

}  // namespace

namespace {

// What the board holds, read from its children's names whatever the count.
TEST(HighestNumbered, ReadsTheNumberedNamesOnly) {
    const struct {
        std::vector<std::string> names;
        const char* prefix;
        const char* suffix;
        int highest;
    } cases[] = {
        {{"bg", "btn1", "btn2", "btn4"}, "btn", "", 4},   // a gap is a missing child, not a shorter board
        {{"btn", "btn03", "btn2x", "xbtn5", "btn-1"}, "btn", "", 0},
        {{"obj1_INNER", "obj2_INNER", "obj3", "obj9_INNER_TAP"}, "obj", "_INNER", 2},
        {{"_chk1", "_chk999999"}, "_chk", "", 2},   // never above the number of children
        {{"p12", "p1234567"}, "p", "", 2},
        {{}, "container", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + std::to_string(c.names.size()));
        rt::MovieClip board;
        for (const auto& n : c.names) {
            auto child = std::make_shared<rt::MovieClip>();
            child->setName(n);
            board.addChild(child);
        }
        EXPECT_EQ(kit::highestNumbered(board, c.prefix, c.suffix), c.highest);
    }
}

}  // namespace
