/*
 * Draws how far each numbered tile of a board is turned at the start, sets the tiles up to hear
 * taps and counts those standing upright; a tap calls the caller's function and turns nothing by
 * itself.
 */
#include "kit/turning.h"

#include <algorithm>
#include <cmath>

namespace kit {

int drawQuarterTurns(rt::RandomSource& random) {
    double v = random.next();
    // A draw of 0.5 gives floor(1.5) = 1 and so two quarter turns; the result is never 0, so no
    // tile starts upright. A draw that isn't finite counts as 0, and the clamp holds a draw of 1
    // at three turns.
    int r = std::isfinite(v) ? int(std::floor(v * 3)) : 0;
    return std::clamp(r, 0, 2) + 1;
}

void turnQuarter(rt::DisplayObject& tile) { tile.setRotation(tile.rotation() + 90); }

bool upright(const rt::DisplayObject& tile) { return tile.rotation() == 0; }

void TurningTiles::setUp(rt::Container& board, int n, rt::RandomSource& random, TapFn onTap,
                         const Fault& fault) {
    tiles_.clear();
    std::vector<std::string> missing;
    for (int k = 1; k <= n; ++k) {
        auto tile = board.childAs<rt::MovieClip>("p" + std::to_string(k));
        if (!tile) {
            missing.push_back("p" + std::to_string(k));
            continue;
        }
        tiles_.push_back(tile);
    }
    if (!missing.empty() && fault) {
        std::string list;
        for (auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        fault("mainAct lacks " + list + " of the " + std::to_string(n) + " tiles asked for; playing the " +
              std::to_string(tiles_.size()) + " there are");
    }
    for (auto& tile : tiles_) {
        tile->setRotation(drawQuarterTurns(random) * 90.0);
        tile->setAlpha(tile->alpha() / 2);
        taps_.add(tile, [onTap](const Tap& t) { onTap(t.holder); });
    }
}

int TurningTiles::uprightCount() const {
    return int(std::count_if(tiles_.begin(), tiles_.end(), [](const rt::MovieClipPtr& t) { return upright(*t); }));
}

}  // namespace kit
