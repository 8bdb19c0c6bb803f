#pragma once
// Animated pieces into slots: the pieces o1..oN play their animation; the
// child drags each into its slot (piece name + "target"), which is hidden
// until it is filled and then shows and plays; pieces and slots come to rest
// on their next-to-last frame. Then the finished picture plays, the final
// sound and the praise word sound, and the game reports its win. With the
// flag clip `logo` on the board the pieces must be placed in order.
#include <memory>
#include <string>
#include <vector>

#include "kit/drag_to_target_game.h"

namespace Activities_files {

class Ascending_Descending_Act : public kit::DragToTargetGame {
public:
    Ascending_Descending_Act(rt::Stage& stage, const std::string& languageCode);

    // The piece rule: a name beginning with "o" and without "target" in it;
    // never `other`.
    static bool isPiece(const rt::DisplayObject& o);

protected:
    void setUpPiece(const rt::MovieClipPtr& piece) override;
    void setUpTargets() override;
    void watchBoard() override;
    void onRightDrop(const rt::MovieClipPtr& piece, const rt::DisplayPtr& target) override;
    void tearDown() override;

private:
    // Pieces and slots that come to rest on their next-to-last frame.
    std::vector<std::weak_ptr<rt::MovieClip>> animated_;

    void restAnimations();
};

}  // namespace Activities_files
