#pragma once
// The category player (scene "LoadActivityHome"): reads the tapped
// category's activities from the catalogue, shuffles them once and plays them
// one after another, round and round, until the child goes home. Each entry
// loads its clip set, places it, creates its game by class name and starts
// it; a won game gets the victory animation before the next entry.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/activity.h"
#include "kit/scope.h"
#include "host/catalogue.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"
#include "platform/loop/timers.h"

class activities_MainDoc;

namespace host {

inline constexpr const char* kIconClip = "AllButtons/Activity_DATA/activity_icons";
inline constexpr const char* kActivityFolder = "NewActivities_Purchase/SWF";
inline constexpr const char* kVoiceOverFolder = "CommonSounds/voiceOver/";

// The hand and the star as the player leaves them right before loadGame:
// the hand shown or hidden and put on the board's start marker (which then
// takes no touches), the star clip hidden with its animation stopped on frame 1.
void readyHandAndStar(const rt::DisplayPtr& mainAct, const rt::DisplayPtr& handExp, bool showHand,
                      const rt::DisplayPtr& starRoot, const rt::DisplayPtr& tapAnim);

class CategoryPlayer {
public:
    explicit CategoryPlayer(activities_MainDoc& doc);
    ~CategoryPlayer();
    CategoryPlayer(const CategoryPlayer&) = delete;
    CategoryPlayer& operator=(const CategoryPlayer&) = delete;

    // Entry script of the scene: opens the catalogue and starts the category
    // named by the host's category key.
    void enter();

    // Taps and moves.
    void skipAct();        // "ActSkip": next activity at once
    void actBackBtn();     // "actHome": back to the home strip
    void goBacktoMain();   // the category home button: back to the home strip
    void nxtActivity();    // frees the activity and starts the next entry

    // The steps a cancel of the load screen runs, in this order.
    void stopPlaylist();     // no entry goes on: the game's end and the victory are no longer heard
    void freeActivity();     // the current activity freed, its clips unloaded (removeLoadedActData)
    void restartCategory();  // the icon clip and the category query again, then the entry at the current index

    // ---- observing
    bool active() const { return active_; }
    bool catalogueOpen() const { return catalogue_ && catalogue_->isOpen(); }
    const std::vector<std::string>& playlist() const { return playlist_; }
    size_t currentIndex() const { return index_; }
    int categoryNumber() const { return category_; }
    bool handShown() const { return handShown_; }
    bool voiceOverDue() const { return voiceOverDue_; }
    const CatalogueRow& row() const { return set_.row; }
    bool placed() const { return set_.placed; }
    // Clip sets placed since the app started.
    size_t placements() const { return placements_; }
    bool loading() const { return set_.pending > 0; }
    bool victoryShowing() const { return victory_; }
    act::Activity* game() const { return game_.get(); }
    rt::DisplayPtr categoryHomeButton() const { return catHome_; }
    rt::ContainerPtr inputShield() const { return shield_; }
    std::shared_ptr<rt::Loader> iconLoader() const { return icons_; }
    // Loaders of the current clip set (null when not part of it).
    std::shared_ptr<rt::Loader> backgroundLoader() const { return set_.bg.loader; }
    std::shared_ptr<rt::Loader> activityLoader() const { return set_.act.loader; }
    std::shared_ptr<rt::Loader> handLoader() const { return set_.hand.loader; }
    std::shared_ptr<rt::Loader> victoryLoader() const { return set_.victory.loader; }
    std::shared_ptr<rt::Loader> starLoader() const { return set_.star.loader; }
    rt::ChannelPtr voiceOverChannel() const { return voiceOver_; }

private:
    struct Slot {
        std::string file;                     // relative to the install directory
        std::shared_ptr<rt::Loader> loader;
        bool done = false;
    };
    struct ClipSet {
        CatalogueRow row;
        Slot bg, act, hand, victory, star;
        int pending = 0;
        bool placed = false;
        rt::MovieClipPtr bgameover;
    };

    activities_MainDoc& doc_;
    kit::GameScope scope_;  // every listener, hook and timeout the player registered
    bool active_ = false;
    std::unique_ptr<Catalogue> catalogue_;
    std::shared_ptr<rt::Loader> icons_;
    rt::ContainerPtr shield_;
    rt::DisplayPtr catHome_;
    std::vector<std::string> playlist_;
    size_t index_ = 0;
    int category_ = 0;
    bool handShown_ = false;
    bool voiceOverDue_ = false;
    bool keepIndex_ = false;  // a restart plays on from the current index
    size_t failStreak_ = 0;   // entries in a row whose clip set could not start
    size_t placements_ = 0;

    ClipSet set_;
    std::unique_ptr<act::Activity> game_;
    rt::DisplayPtr skipBtn_, homeBtn_;
    kit::Handle backId_ = 0, stopHandId_ = 0;
    bool victory_ = false;
    rt::ChannelPtr endSound_;
    rt::ChannelPtr voiceOver_;
    kit::Handle victoryTimeout_ = 0, victoryHook_ = 0;

    void onIconsLoaded();
    // Loads the category icon clip afresh; its arrival (or its failure) starts the category.
    void loadIcons();
    void startEntry();
    bool beginLoads();
    void onSlotLoaded(Slot ClipSet::*slot);
    void onSlotFailed(Slot ClipSet::*slot);
    void prepareVictory();
    void placeSet();
    void entryFault(const std::string& file, const std::string& why);
    // Says a line about an entry once while the app runs: a clip every row
    // needs (the star, the hand, a victory clip) missing or broken, or a row
    // played again when the playlist comes round, is said the first time only.
    void sayOnce(const std::string& line);
    std::set<std::string> said_;
    bool moveOnAfterFault();
    void dropSet();
    void removeLoadedActData();
    void ftnBackFromAct();
    void onVictoryAnimComplete();
    void stopListening();
    void leave();
};

}  // namespace host
