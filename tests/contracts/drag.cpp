// Board contracts of the drag-to-target games.
#include <set>

#include "tests/contracts/contract.h"

namespace {

bool plainPiece(const std::string& n) { return n != "logo" && (n.size() == 2 || (n.size() >= 2 && n[1] == 'o')); }
bool animatedPiece(const std::string& n) {
    return !n.empty() && n[0] == 'o' && n.find("target") == std::string::npos && n != "other";
}

// Exactly the pieces o1..oN pass the game's piece test, each with one
// target; the hand markers are there from frame 1; a label sound sits on
// the frame the game reads it from and exists.
void dragBoard(const contract::Board& b, const std::string& suffix, bool (*isPiece)(const std::string&),
               bool heldFrame) {
    const int n = b.activityNum;
    EXPECT_LE(n, 9) << "numbered pieces of one kind stop at 9";
    for (const char* m : {"_startPt", "_endPt"}) {
        const rt::Placement* p = b.child(m);
        ASSERT_TRUE(p) << "mainAct lacks " << m;
        EXPECT_EQ(p->from, 1) << m;
    }
    std::set<std::string> expected, found;
    for (int k = 1; k <= n; ++k) expected.insert("o" + std::to_string(k));
    for (auto* p : b.childrenWhere(isPiece)) found.insert(p->name);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(b.childrenWhere([](const std::string& s) {
                   return s.find("target") != std::string::npos || s.find("Target") != std::string::npos;
               }).size(),
              size_t(n));

    for (int k = 1; k <= n; ++k) {
        const std::string name = "o" + std::to_string(k);
        const rt::SymbolDef* piece = b.childSym(name);
        const rt::SymbolDef* target = b.childSym(name + suffix);
        ASSERT_TRUE(piece) << "mainAct lacks " << name;
        ASSERT_TRUE(target) << "mainAct lacks " << name + suffix;
        EXPECT_GE(piece->totalFrames, 2) << name;
        if (b.className == "Puzzle_Act") {
            EXPECT_GE(target->totalFrames, 2) << "filled look of " << name;
        }
        if (b.className == "Ascending_Descending_Act") {
            // Played and held on the next-to-last frame, which must not be frame 1.
            EXPECT_GE(piece->totalFrames, 3) << name;
            EXPECT_GE(target->totalFrames, 3) << name + suffix;
        }
        std::string label;
        if (int fr = contract::labelFrame(*piece, "PS_", &label)) {
            int read = heldFrame ? 2 : piece->totalFrames - 1;
            EXPECT_EQ(fr, read) << label << " on " << name;
            EXPECT_TRUE(b.isMp3("CommonSounds/" + label.substr(3) + ".mp3")) << label;
        }
    }
    if (const rt::SymbolDef* real = b.childSym("real")) {
        EXPECT_GT(real->totalFrames, 1) << "real";
    }
}

}  // namespace

ACT_CONTRACT(DragDrop_Act) { dragBoard(b, "Target", plainPiece, true); }
ACT_CONTRACT(Puzzle_Act) { dragBoard(b, "target", plainPiece, true); }
ACT_CONTRACT(Ascending_Descending_Act) { dragBoard(b, "target", animatedPiece, false); }
