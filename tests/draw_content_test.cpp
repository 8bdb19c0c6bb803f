// The sample package offers every way the drawing games can be played: at
// least two activities of each class, and among them a board for each mode
// and optional part the games know. Skipped when the package has not been
// built.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/clip/clipfile.h"
#include "platform/data/database.h"

namespace fs = std::filesystem;

namespace {

const std::string kDir = ACT_CONTENT_DIR;

// The name must match exactly and only direct children are looked at, so a part nested deeper has
// to be reached through childSym first.
bool has(const rt::SymbolDef& s, const std::string& name) {
    for (const auto& p : s.children)
        if (p.name == name) return true;
    return false;
}
// Matches anywhere in the name, so "obj" finds "obj1" as well as "myobj"; numbered parts need no
// list of their names.
bool hasWith(const rt::SymbolDef& s, const std::string& part) {
    for (const auto& p : s.children)
        if (p.name.find(part) != std::string::npos) return true;
    return false;
}
// The pointer is borrowed from the child's entry and holds only while the clip file that owns `s`
// is alive; a missing child gives null.
const rt::SymbolDef* childSym(const rt::SymbolDef& s, const std::string& name) {
    for (const auto& p : s.children)
        if (p.name == name) return p.symbol.get();
    return nullptr;
}

TEST(DrawContent, EveryDrawingGameAndModeHasSampleBoards) {
    // Only a missing main.clip skips the test; once it exists, a database that does not open is a
    // failure.
    if (!fs::exists(fs::path(kDir) / "main.clip")) GTEST_SKIP() << "content package not built at " << kDir;
    std::string err;
    auto db = rt::Database::open(kDir + "/AllButtons/Activity_DATA/Activities.db", err);
    ASSERT_TRUE(db) << err;
    std::map<std::string, int> rows;
    std::set<std::string> features;
    for (auto& r : db->query("SELECT SwfName, ClassName FROM Activity_Info", err)) {
        const std::string cls = rt::text(r, "ClassName"), swf = rt::text(r, "SwfName");
        // Counted before the clip is read, so an activity without a readable board still counts
        // for its class but adds no feature.
        ++rows[cls];
        auto f = rt::readClipFile(kDir + "/NewActivities_Purchase/SWF/" + swf + rt::kClipExtension, kDir, err);
        const rt::SymbolDef* board = f ? childSym(*f->root, "mainAct") : nullptr;
        if (!board) continue;
        if (cls == "Colouring_Act") {
            // The three ways exclude each other and the order decides: a board with both an "obj"
            // part and `noColor` counts as crayons only.
            if (hasWith(*board, "obj")) features.insert("crayons");
            else if (has(*board, "noColor")) features.insert("must match");
            else features.insert("free fill");
            if (hasWith(*board, "colorWrong")) features.insert("refusing region");
            if (has(*board, "multiTapArrow")) features.insert("arrows");
            if (auto real = childSym(*board, "real"); real && has(*real, "realInner")) features.insert("realInner");
        }
        if (cls == "BrushThrough_Act" && hasWith(*board, "_fall")) features.insert("falling pieces");
        if (cls == "maze_Act")
            if (auto bound = childSym(*board, "tracebound"))
                if (auto traces = childSym(*bound, "traces"); traces && has(*traces, "victoryPath"))
                    features.insert("highlight");
    }
    // A class with no activity reads as 0 here and fails by name.
    for (const char* cls : {"Colouring_New", "Colouring_NewP", "memoryColoring", "Colouring_Act", "BrushThrough_Act",
                            "TraceTheLine_Act", "maze_Act", "DotToDot_Act", "JoinTheDots_Act"})
        EXPECT_GE(rows[cls], 2) << cls;
    // The loop inserts no other strings than these eight, so a mismatch means that some feature
    // has no board.
    EXPECT_EQ(features, (std::set<std::string>{"crayons", "must match", "free fill", "refusing region", "arrows",
                                               "realInner", "falling pieces", "highlight"}));
}

}  // namespace
