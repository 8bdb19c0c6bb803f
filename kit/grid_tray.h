#pragma once
// A grid with a tray: pieces of a picture drawn at random out of the grid
// and laid in one or two columns beside it, to be dragged back onto their
// cells.
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/random.h"

namespace kit {

// Draws n distinct places out of 0..count-1: for each, r := floor(random x
// count), drawn again while that place is taken. n is clamped to 0..count
// and the draws are bounded, so it never loops for ever.
std::vector<int> drawDistinct(int count, int n, rt::RandomSource& random);

// Lays the pieces out in draw order, in the coordinates of their parent:
// the first three in a column right of the grid's top-right cell, the
// fourth to sixth in a column left of its top-left cell, the seventh to
// ninth again from the top of the left column. With R the reference cell
// and w its width, d is 1.6 w for up to three pieces, 1.2 w for four to six
// and 0 for seven to nine (-1.2 w on the left); each piece goes to
// (R.x + d, R.y - 0.35 w + h), where h grows by 1.3 x the height of each
// piece laid in that column.
void layTrayColumns(const std::vector<rt::MovieClipPtr>& pieces, const rt::DisplayObject& topRight,
                    const rt::DisplayObject& topLeft);

}  // namespace kit
