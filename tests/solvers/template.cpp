// Solver of the template game: a tap on every obj<k>.
#include "tests/solvers/solver.h"

ACT_SOLVER(Template_Act) {
    for (int k = 1; k <= static_cast<int>(b.activityNum()); ++k) {
        auto obj = b.child("obj" + std::to_string(k));
        if (!obj) {
            b.fail("no obj" + std::to_string(k));
            return;
        }
        b.tap(*obj);
    }
}
