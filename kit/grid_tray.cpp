/*
 * Picks distinct random places and sets pieces out beside a grid. The two functions share no
 * state; the order of the pieces passed in decides their column.
 */
#include "kit/grid_tray.h"

#include <algorithm>
#include <cmath>

namespace kit {

std::vector<int> drawDistinct(int count, int n, rt::RandomSource& random) {
    std::vector<int> out;
    if (count <= 0) return out;
    n = std::clamp(n, 0, count);
    std::vector<bool> taken(size_t(count), false);
    for (int i = 0; i < n; ++i) {
        int r = -1;
        // A fair source finds a free place long before this bound.
        for (int tries = 0; tries < 10000; ++tries) {
            double v = random.next();
            // With count 9, a draw of 0.5 gives floor(4.5) = 4, and a draw of 1.0 gives 9, clamped
            // to 8. A draw that is not finite counts as place 0.
            int c = std::isfinite(v) ? std::clamp(int(std::floor(v * count)), 0, count - 1) : 0;
            if (!taken[size_t(c)]) {
                r = c;
                break;
            }
        }
        // n is at most count, so a free place is still left for find.
        if (r < 0) r = int(std::find(taken.begin(), taken.end(), false) - taken.begin());
        taken[size_t(r)] = true;
        out.push_back(r);
    }
    return out;
}

void layTrayColumns(const std::vector<rt::MovieClipPtr>& pieces, const rt::DisplayObject& topRight,
                    const rt::DisplayObject& topLeft) {
    const size_t n = pieces.size();
    const rt::DisplayObject* ref = &topRight;
    double d = n <= 3 ? 1.6 * ref->width() : n <= 6 ? 1.2 * ref->width() : 0;
    double h = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i == 3 || i == 6) {
            ref = &topLeft;
            d = -1.2 * ref->width();
            h = 0;
        }
        auto& p = pieces[i];
        p->setPosition(ref->x() + d, h + ref->y() - 0.35 * ref->width());
        // With pieces 100 high, the offsets in a column are 0, 130 and 260.
        h += 1.3 * p->height();
    }
}

}  // namespace kit
