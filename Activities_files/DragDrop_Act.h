#pragma once
// Drag to target: the child drags every piece o1..oN of the board onto its
// own target (piece name + "Target"), where it snaps and hides the target;
// then the finished picture plays, the final sound and the praise word
// sound, and the game reports its win. With the flag clip `logo` on the
// board the pieces must be placed in the order of their numbers.
#include <map>
#include <memory>
#include <string>

#include "host/activity.h"
#include "host/kit_drag.h"
#include "host/kit_end.h"
#include "host/kit_metrics.h"
#include "host/kit_scope.h"
#include "host/kit_sounds.h"
#include "host/kit_star.h"

namespace Activities_files {

class DragDrop_Act : public act::Activity {
public:
    DragDrop_Act(rt::Stage& stage, const std::string& languageCode);
    ~DragDrop_Act() override;

    void loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip, const rt::MovieClipPtr& handClip,
                  double activityNum, const act::SoundList& sounds) override;
    void removeAllStuff() override;

    // The piece rule: a name two characters long, or with "o" as its second
    // character; never the flag clip `logo`.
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

    void onPress(const rt::MovieClipPtr& piece);
    void plainRelease();
    void orderedRelease();
    void startEnding();
};

}  // namespace Activities_files
