#pragma once
// Animated pieces into slots: the pieces o1..oN play their animation; the
// child drags each into its slot (piece name + "target"), which is hidden
// until it is filled and then shows and plays; pieces and slots come to rest
// on their next-to-last frame. Then the finished picture plays, the final
// sound and the praise word sound, and the game reports its win. With the
// flag clip `logo` on the board the pieces must be placed in order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/activity.h"
#include "host/kit_drag.h"
#include "host/kit_end.h"
#include "host/kit_metrics.h"
#include "host/kit_scope.h"
#include "host/kit_sounds.h"
#include "host/kit_star.h"

namespace Activities_files {

class Ascending_Descending_Act : public act::Activity {
public:
    Ascending_Descending_Act(rt::Stage& stage, const std::string& languageCode);
    ~Ascending_Descending_Act() override;

    void loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip, const rt::MovieClipPtr& handClip,
                  double activityNum, const act::SoundList& sounds) override;
    void removeAllStuff() override;

    // The piece rule: a name beginning with "o" and without "target" in it;
    // never `other`.
    static bool isPiece(const rt::DisplayObject& o);

private:
    rt::Stage& stage_;
    std::string lang_;
    kit::ScreenMetrics metrics_;
    kit::GameScope scope_;
    kit::PraiseWord praise_;
    kit::LabelSound right_;          // the right sound; label sounds replace it
    rt::SoundPtr wrong_, final_;
    rt::MovieClipPtr act_, mainAct_;
    std::unique_ptr<kit::StarBurst> star_;
    kit::DragCycle drag_;
    kit::OrderedMode ordered_;
    bool orderedOn_ = false;
    double pieceCount_ = 0;
    int correct_ = 0;
    std::map<const rt::DisplayObject*, kit::Handle> pressHandlers_;
    kit::PendingStep pending_;
    // Pieces and slots that come to rest on their next-to-last frame.
    std::vector<std::weak_ptr<rt::MovieClip>> animated_;

    void onPress(const rt::MovieClipPtr& piece);
    void plainRelease();
    void orderedRelease();
    void startEnding();
    void restAnimations();
};

}  // namespace Activities_files
