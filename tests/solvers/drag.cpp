// Solvers of the drag-to-target games: every piece o1..oN dragged onto its
// own target, in number order (so ordered boards are won too).
#include "tests/solvers/solver.h"

namespace {

void dragEveryPiece(solve::Board& b, const std::string& suffix) {
    for (int k = 1; k <= static_cast<int>(b.activityNum()); ++k) {
        const std::string piece = "o" + std::to_string(k);
        auto from = b.child(piece);
        auto to = b.child(piece + suffix);
        if (!from || !to) {
            b.fail("no " + piece + " or " + piece + suffix);
            return;
        }
        b.tick(20);  // animated pieces settle first
        b.dragOnto(*from, *to);
        b.tick(2);
    }
}

}  // namespace

ACT_SOLVER(DragDrop_Act) { dragEveryPiece(b, "Target"); }
ACT_SOLVER(Puzzle_Act) { dragEveryPiece(b, "target"); }
ACT_SOLVER(Ascending_Descending_Act) { dragEveryPiece(b, "target"); }
