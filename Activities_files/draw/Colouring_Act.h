#pragma once
// A colouring page whose regions start white; the content chooses the mode.
// Free fill (the default): the child picks a swatch and taps regions; any
// region takes any colour and can be coloured again (a region named with
// "colorWrong" refuses every colour). Must match (flag clip `noColor`): a
// region takes only the swatch named by a marker child and keeps it. In
// both, the page is done when none of `color_1`..`color_N` is white: the
// finished picture `real` plays (its `realInner` takes the child's colours)
// and the praise word follows. Drag paint (the board holds crayons, "obj"
// in the name): the child drags a crayon; every paint area under its tip
// `_end` goes to the frame labelled with the crayon's name, and the page is
// done at the release after every area is painted.
//
// `removecolor` makes a coloured region vanish a second later; with
// `multiTapArrow` the arrow `tapArrow<k>` points at the first white counted
// region.
#include <memory>
#include <string>
#include <vector>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/tap.h"

namespace Activities_files {

class Colouring_Act : public kit::Game {
public:
    Colouring_Act(rt::Stage& stage, const std::string& languageCode);

private:
    using Clips = std::vector<std::weak_ptr<rt::MovieClip>>;
    Clips swatches_, regions_, areas_, crayons_;
    kit::TapHandlers taps_{scope()};      // regions and swatches
    kit::PressHandlers presses_{scope()};  // crayons
    std::string selectedName_;
    rt::ColorTransform colour_;
    bool mustMatch_ = false, removeColour_ = false, multiArrow_ = false;
    bool complete_ = false;
    int arrow_ = 1;
    std::weak_ptr<rt::MovieClip> lastTapped_;
    kit::FreeDrag drag_;

    void setUp() override;
    void tearDown() override;
    void pick(const rt::MovieClipPtr& swatch);
    void tapRegion(const rt::MovieClipPtr& region);
    void winTest();
    void endFill();
    void pressCrayon(const rt::MovieClipPtr& crayon);
    void paintUnderTip();
    void releaseCrayon();
    bool painted() const;
    rt::MovieClipPtr counted(int k) const;
};

}  // namespace Activities_files
