#pragma once
// The load screen: a waiting screen over the category player, with rising
// objects that pop when tapped (the game-like class
// "Activities_files.LoadingActScreen"), a loading or a downloading caption
// and a home button that cancels; and the deletion of an activity's
// downloaded clip files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/activity.h"
#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

// The load screen's clip file.
inline constexpr const char* kLoadScreenClip = "LoadingActScreen/loadingScreen";
inline constexpr const char* kLoadScreenClass = "Activities_files.LoadingActScreen";
inline constexpr const char* kLoadScreenHomeSymbol = "btnhome2";
// Where downloaded activity clips live, under the app's storage folder.
inline constexpr const char* kDownloadFolder = "com.quorvane.download/NewActivities_Purchase/SWF/";

// Deletes the clip file of every base name of the list from the download
// folder under storageDir, then empties the list. A name that is not a plain
// base name (a path separator, "..", or a path that resolves outside the
// folder) is skipped, and so is a file that does not exist. Returns how many
// files were deleted.
int deletefileActivity(const std::string& storageDir, std::vector<std::string>& baseNames);

class LoadScreen {
public:
    explicit LoadScreen(activities_MainDoc& doc);
    ~LoadScreen();
    LoadScreen(const LoadScreen&) = delete;
    LoadScreen& operator=(const LoadScreen&) = delete;

    // Starts loading the load screen clip; onActLoadScreen follows its completion.
    void show(const std::string& clipFile = kLoadScreenClip);
    // Shows the loaded load screen on top of the stage.
    void onActLoadScreen();
    // The load screen's home button: cancels the activity and starts the category again.
    void cancelActDown();
    // Takes the load screen down when it is up; otherwise does nothing.
    void removeLoadScreen();
    // Takes the load screen's home button down (part of the activity teardown).
    void removeHomeButton();
    // An activity starts loading: no download is under way any more, and
    // the download list is that activity's clips (base names, catalogue order).
    void activityLoading(const std::vector<std::string>& clipBaseNames);
    // Deletes the download list's files under the app's storage folder.
    void deletefileActivity(std::vector<std::string>& baseNames);

    // All of a category's clips are being downloaded: the downloading caption shows.
    bool downloading = false;
    // The base names of the current activity's clips, in catalogue order.
    std::vector<std::string> downloadList;

    // Steps of the category player that a cancel runs; each may be unset.
    struct PlayerSteps {
        std::function<void()> stopPlaylist;     // stop the playlist
        std::function<void()> freeActivity;     // free the current activity
        std::function<void()> restartCategory;  // run the category again from its current entry
        std::function<rt::DisplayPtr()> categoryHomeButton;
    };
    PlayerSteps player;

    // ---- observing
    bool exists() const { return clip_ != nullptr; }
    std::shared_ptr<rt::Loader> loader() const { return loader_; }
    rt::MovieClipPtr clip() const { return clip_; }
    act::Activity* screen() const { return screen_.get(); }
    rt::DisplayPtr homeButton() const { return home_; }

private:
    activities_MainDoc& doc_;
    rt::Runtime& rt_;
    kit::GameScope scope_;  // ends every listener and hook this screen registered
    std::shared_ptr<rt::Loader> loader_;
    kit::Handle completeId_ = 0;
    rt::MovieClipPtr clip_;
    std::unique_ptr<act::Activity> screen_;
    rt::DisplayPtr home_;

    void dropScreen();
};

}  // namespace host
