#pragma once
// The swatch colouring game: the board shows a picture split into regions
// and a set of colour swatches. The child picks a swatch and taps the
// regions of its colour; a region of the picked colour takes the colour
// (a flat fill), a region of another colour is refused with the wrong
// sound, and the game is won when every region is coloured.
//
// Swatches are named "x" + RRGGBB and hold no "target"; a region's name
// begins with "x", holds "target" and begins with the name of the swatch
// whose colour it takes (`x0079FF_target`). The plain form shows a pick by
// shrinking the other swatches and ends with the praise word; the P form
// shuffles the swatches, shows a pick on the swatch's frame 2 with a sound,
// points the hand at the swatch's own region (its name + "_target") and
// ends with the final sound.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace kit {

bool isSwatch(const rt::DisplayObject& o);
bool isSwatchRegion(const rt::DisplayObject& o);

class SwatchColouringGame : public Game {
public:
    enum class Form { Plain, P };
    SwatchColouringGame(rt::Stage& stage, const std::string& languageCode, Form form);

protected:
    // The game's own set-up, before the swatches and regions are set up.
    virtual void setUpFirst() {}

    Form form() const { return form_; }
    int regionsLeft() const { return left_; }
    // The picked swatch's name; none before the first pick.
    const std::optional<std::string>& selected() const { return selected_; }
    void tearDown() override;

private:
    struct Swatch {
        std::weak_ptr<rt::MovieClip> clip;
        double scaleX = 1, scaleY = 1;   // as authored
        Handle tap = 0;
    };
    Form form_;
    std::vector<Swatch> swatches_;
    TapHandlers regionTaps_{scope()};
    std::optional<std::string> selected_;
    rt::ColorTransform colour_;
    std::weak_ptr<rt::MovieClip> shownPick_;
    int left_ = 0;
    rt::SoundPtr pickUp_;

    void setUp() override;
    void pick(const rt::MovieClipPtr& swatch);
    void fillRegion(const rt::MovieClipPtr& region);
    void startEnding();
};

}  // namespace kit
