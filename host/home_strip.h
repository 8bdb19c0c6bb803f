#pragma once
// The home strip (scene "LoadSWF"): the strip clip "activities" with its row
// of category buttons, scrolled sideways by finger over the star background.
// It is built afresh at each entry and taken down by a category tap.
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/window/scroller.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

inline constexpr const char* kStripClip = "activities";

class HomeStrip {
public:
    explicit HomeStrip(activities_MainDoc& doc);
    ~HomeStrip();
    HomeStrip(const HomeStrip&) = delete;
    HomeStrip& operator=(const HomeStrip&) = delete;

    // Starts loading the strip clip; the strip is built when it has loaded.
    void initLoad();
    // Builds the strip on the loaded clip.
    void swfLoadComplete();
    // The strip clip is missing or does not load: the app says so and ends with status 1.
    void swfLoadFailed();
    // A category button's tap: takes the strip down and opens the category.
    void gotoActPage(const std::string& buttonName);
    // Puts up / takes down the (hidden) settings button.
    void addSettingbtn();
    void removeHomeButton();
    // Takes the whole strip down (keeping the scroll position it shows).
    void takeDown();

    bool built() const { return built_; }
    rt::Point savedScrollPosition() const { return saved_; }
    rt::KineticScroller* scroller() const { return scroller_.get(); }
    std::shared_ptr<rt::Loader> loader() const { return loader_; }
    rt::ContainerPtr container() const { return container_; }
    rt::DisplayPtr strip() const { return nr1_; }
    rt::DisplayPtr starBackground() const { return bgStar_; }
    rt::DisplayPtr settingsButton() const { return settingBtn_; }

private:
    activities_MainDoc& doc_;
    kit::GameScope scope_;  // ends every listener and hook this screen registered
    std::shared_ptr<rt::Loader> loader_;
    rt::ContainerPtr container_;
    rt::DisplayPtr nr1_;
    std::unique_ptr<rt::KineticScroller> scroller_;
    rt::DisplayPtr bgStar_;
    rt::DisplayPtr settingBtn_;
    rt::Point saved_{0, 0};
    bool built_ = false;
};

}  // namespace host
