#pragma once
// Turning tiles: tiles p1..pn of a board that start turned away from upright
// by a random number of quarter turns and turn a quarter turn clockwise at
// each tap. Rotation stays in degrees, read back in -180..180, so quarter
// turns stay exact: a tile reads 0 again after exactly four taps.
#include <functional>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "kit/tap.h"
#include "platform/display/display.h"
#include "platform/loop/random.h"

namespace kit {

// 1, 2 or 3 quarter turns: floor(random x 3) + 1.
int drawQuarterTurns(rt::RandomSource& random);
// Adds 90 degrees at once.
void turnQuarter(rt::DisplayObject& tile);
bool upright(const rt::DisplayObject& tile);

class TurningTiles {
public:
    using Fault = std::function<void(const std::string&)>;
    explicit TurningTiles(GameScope& scope) : taps_(scope) {}

    // Collects p1..pn of the board; a missing tile is said through `fault`
    // and skipped. Each tile is turned by 90, 180 or 270 degrees, its alpha
    // halved, and takes taps (onTap with the tile).
    using TapFn = std::function<void(const rt::MovieClipPtr&)>;
    void setUp(rt::Container& board, int n, rt::RandomSource& random, TapFn onTap, const Fault& fault);

    const std::vector<rt::MovieClipPtr>& tiles() const { return tiles_; }
    int uprightCount() const;
    // The tile takes no more taps; none does.
    void lock(const rt::DisplayObject* tile) { if (tile) taps_.remove(*tile); }
    void lockAll() { taps_.removeAll(); }
    bool takesTaps(const rt::DisplayObject* tile) const { return tile && taps_.has(*tile); }

private:
    TapHandlers taps_;
    std::vector<rt::MovieClipPtr> tiles_;
};

}  // namespace kit
