/*
 * Makes the settings, gate, intro, load and song screens as one object and ties them to the host.
 * Host events reach the screens through the hooks, while the load screen reaches the category
 * player through its own table of steps. Each hook holds a share of the screens, so they live on
 * when the caller drops the result.
 */
#include "host/other_screens.h"

#include "host/category_player.h"
#include "host/main_doc.h"

namespace host {

// The gate must come first, since the settings and song screens are handed a reference to it.
OtherScreens::OtherScreens(activities_MainDoc& doc)
    : gate_(doc), settings_(doc, gate_), intro_(doc), load_(doc), song_(doc, gate_) {}

}  // namespace host

std::shared_ptr<host::OtherScreens> installOtherScreens(activities_MainDoc& doc) {
    host::registerHostTimelineClasses(doc.runtime());
    auto screens = std::make_shared<host::OtherScreens>(doc);
    auto& hooks = doc.hooks;
    hooks.settingEntered = [screens] { screens->settings().enter(); };
    hooks.settingBackKey = [screens] { screens->settings().removeSetting(); };
    hooks.introVideoEntered = [screens] { screens->intro().enter(); };
    hooks.settingsButtonTapped = [screens] { screens->gate().setParentalLock(host::kGateSettings); };
    // The load screen notes each activity's clips as it starts loading,
    // goes when the player places an activity or frees it, and its cancel
    // runs the player's own steps.
    hooks.activityLoading = [screens](const std::vector<std::string>& clips) {
        screens->loadScreen().activityLoading(clips);
    };
    hooks.activityPlaced = [screens] { screens->loadScreen().removeLoadScreen(); };
    hooks.activityFreed = [screens] {
        screens->loadScreen().removeLoadScreen();
        screens->loadScreen().removeHomeButton();
    };
    auto& player = doc.categoryPlayer();
    // These steps capture the player, not the screens: the screens store them, so a shared pointer
    // here would make the screens own themselves.
    auto& steps = screens->loadScreen().player;
    steps.stopPlaylist = [&player] { player.stopPlaylist(); };
    steps.freeActivity = [&player] { player.freeActivity(); };
    steps.restartCategory = [&player] { player.restartCategory(); };
    steps.categoryHomeButton = [&player]() -> rt::DisplayPtr { return player.categoryHomeButton(); };
    return screens;
}
