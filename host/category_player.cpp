#include "host/category_player.h"

#include <cstdio>

#include "host/main_doc.h"
#include "kit/names.h"
#include "platform/data/paths.h"
#include "platform/loop/runtime.h"

namespace host {

namespace {


// An invisible full-screen rectangle that takes touches.
rt::ContainerPtr makeCover(rt::Runtime& rt, double w, double h, uint32_t colour) {
    auto c = std::make_shared<rt::Container>();
    c->setHomeRuntime(&rt);
    c->graphics().beginFill(colour, 0);
    c->graphics().drawRect(0, 0, w, h);
    c->graphics().endFill();
    c->graphicsChanged();
    return c;
}

}  // namespace

CategoryPlayer::CategoryPlayer(activities_MainDoc& doc) : doc_(doc), scope_(doc.stage()) {}

CategoryPlayer::~CategoryPlayer() {
    scope_.releaseAll();
    if (game_) {
        auto g = std::move(game_);
        g->removeAllStuff();
    }
    dropSet();
    if (skipBtn_) skipBtn_->removeFromParent();
    if (homeBtn_) homeBtn_->removeFromParent();
    if (catHome_) catHome_->removeFromParent();
    if (shield_) shield_->removeFromParent();
    if (icons_) icons_->unload();
    if (catalogue_) catalogue_->close();
}

// ------------------------------------------------------------------ entry

void CategoryPlayer::enter() {
    rt::Runtime& rt = doc_.runtime();
    // Without a readable catalogue the player does not start at all: the
    // child is taken straight back to the home strip (its music still plays).
    std::string err;
    auto catalogue = Catalogue::open(rt.installDir(), err);
    if (!catalogue) {
        std::fprintf(stderr, "host: cannot open the activity catalogue: %s; back to the home strip\n", err.c_str());
        doc_.gotoScene(kSceneHomeStrip);
        return;
    }

    // A run still going (the scene entered twice) is ended first.
    if (active_) {
        removeLoadedActData();
        if (shield_) shield_->removeFromParent();
        shield_.reset();
        if (icons_) icons_->unload();
        icons_.reset();
    }
    active_ = true;
    playlist_.clear();
    index_ = 0;
    failStreak_ = 0;
    voiceOverDue_ = false;
    category_ = 0;

    // 1. The main timeline stays; the screen stays awake.
    if (auto m = doc_.mainTimeline()) m->stop();
    rt.device().setSystemIdleMode("keepAwake");
    // 2. Silence; the home strip starts its music afresh next time.
    rt.sound().stopAll();
    doc_.forgetHomeMusic();
    // 3. The catalogue.
    catalogue_ = std::move(catalogue);
    // 4. The category icon clip (never shown); its arrival starts the category.
    loadIcons();
    // 5. The hand is due.
    handShown_ = false;
}

void CategoryPlayer::onIconsLoaded() {
    if (!active_ || !catalogue_) return;
    rt::Runtime& rt = doc_.runtime();
    rt::Stage& stage = doc_.stage();
    const double H = doc_.H();

    // 1. Nothing behind the player takes taps while the first entry loads.
    shield_ = makeCover(rt, doc_.W(), H, 0x999999);
    stage.addChild(shield_);

    // 2. The category, and the instruction voice-over becomes due.
    category_ = host::categoryNumber(doc_.categoryKey());
    voiceOverDue_ = true;

    // 3. The playlist, 4. shuffled once.
    std::string err;
    playlist_ = catalogue_->categoryEntries(category_, err);
    ShuffleArrayOut(playlist_, rt.random());

    // 5. The category home button, above the shield.
    catHome_ = doc_.addHomeButton("btnhome2");
    if (catHome_) {
        scope_.listen(catHome_, rt::ev::CLICK, [this](rt::Event&) { goBacktoMain(); });
    }

    // 6. The first entry (after a restart, the current one). A catalogue
    // that cannot be read, or has nothing for the category, has the child
    // taken back to the home strip.
    if (!keepIndex_ || index_ >= playlist_.size()) index_ = 0;
    keepIndex_ = false;
    if (playlist_.empty()) {
        if (err.empty()) err = catalogue_->path() + ": no activity is linked to category " + std::to_string(category_);
        std::fprintf(stderr, "host: %s; back to the home strip\n", err.c_str());
        goBacktoMain();
        return;
    }
    startEntry();
}

// ---------------------------------------------------------------- loading

void CategoryPlayer::startEntry() {
    while (active_ && !playlist_.empty()) {
        if (beginLoads()) return;
        if (!moveOnAfterFault()) return;
    }
}

bool CategoryPlayer::beginLoads() {
    rt::Runtime& rt = doc_.runtime();
    set_ = ClipSet{};
    const std::string entry = playlist_[index_];

    // 2. The catalogue row.
    std::string err;
    set_.row = catalogue_->row(entry, err);
    if (!err.empty()) {
        sayOnce("activity skipped: " + err);
        set_ = ClipSet{};
        return false;
    }
    const CatalogueRow& row = set_.row;
    if (doc_.hooks.activityLoading) {
        std::vector<std::string> names;
        if (!row.bgName.empty()) names.push_back(row.bgName);
        for (const std::string* n : {&entry, &row.victoryNum, &row.handExp, &row.starNum}) names.push_back(*n);
        doc_.hooks.activityLoading(names);
    }

    // 3. Silence.
    rt.sound().stopAll();

    // 4. The clip set, each file inside the activity folder.
    struct Want {
        Slot ClipSet::*slot;
        std::string name;
    };
    std::vector<Want> wants;
    if (!row.bgName.empty()) wants.push_back({&ClipSet::bg, row.bgName});
    wants.push_back({&ClipSet::act, entry});
    wants.push_back({&ClipSet::hand, row.handExp});
    wants.push_back({&ClipSet::victory, row.victoryNum});
    wants.push_back({&ClipSet::star, row.starNum});
    for (auto& w : wants) {
        std::string shown = std::string(kActivityFolder) + "/" + w.name;
        if (w.name.empty()) {
            entryFault(shown, "the catalogue names no file for entry \"" + rt::printableName(entry) + "\"");
            return false;
        }
        auto rel = rt::resolveInside(kActivityFolder, w.name);
        if (!rel) {
            entryFault(shown, "the name leaves the activity folder");
            return false;
        }
        (set_.*w.slot).file = *rel;
    }
    for (auto& w : wants) {
        Slot& s = set_.*w.slot;
        s.loader = std::make_shared<rt::Loader>();
        rt::Loader* raw = s.loader.get();
        auto slot = w.slot;
        scope_.listen(s.loader, rt::ev::COMPLETE, [this, slot, raw](rt::Event&) {
            if ((set_.*slot).loader.get() == raw) onSlotLoaded(slot);
        });
        scope_.listen(s.loader, rt::ev::IO_ERROR, [this, slot, raw](rt::Event&) {
            if ((set_.*slot).loader.get() == raw) onSlotFailed(slot);
        });
        ++set_.pending;
    }
    for (auto& w : wants) {
        Slot& s = set_.*w.slot;
        s.loader->load(rt, s.file);
    }
    return true;
}

void CategoryPlayer::onSlotLoaded(Slot ClipSet::*slot) {
    Slot& s = set_.*slot;
    if (s.done) return;
    s.done = true;
    --set_.pending;
    if (slot == &ClipSet::victory) {
        prepareVictory();
        if (!set_.bgameover) {
            entryFault(s.file, "has no bgameover");
            if (moveOnAfterFault()) startEntry();
            return;
        }
    }
    if (set_.pending == 0) placeSet();
}

void CategoryPlayer::onSlotFailed(Slot ClipSet::*slot) {
    Slot& s = set_.*slot;
    std::string why = s.loader ? s.loader->error() : std::string();
    entryFault(s.file, why.empty() ? "cannot be loaded" : why);
    if (moveOnAfterFault()) startEntry();
}

void CategoryPlayer::prepareVictory() {
    auto root = set_.victory.loader ? set_.victory.loader->content() : nullptr;
    set_.bgameover = std::dynamic_pointer_cast<rt::MovieClip>(kit::findNamed(root, "bgameover"));
    if (!set_.bgameover) return;
    const double W = doc_.W(), H = doc_.H();
    doc_.scalingheight(*set_.bgameover, 1.01);
    set_.bgameover->setPosition(W / 2, H / 2);
    set_.bgameover->gotoAndStop(1);
    root->setVisible(false);
}

void CategoryPlayer::entryFault(const std::string& file, const std::string& why) {
    sayOnce("activity skipped: " + rt::printableName(file) + ": " + why);
    dropSet();
}

void CategoryPlayer::sayOnce(const std::string& line) {
    if (said_.insert(line).second) std::fprintf(stderr, "host: %s\n", line.c_str());
}

bool CategoryPlayer::moveOnAfterFault() {
    if (!active_) return false;
    ++failStreak_;
    if (failStreak_ >= playlist_.size()) {
        std::fprintf(stderr, "host: no activity of category %d can start; back to the home strip\n", category_);
        goBacktoMain();
        return false;
    }
    index_ = index_ + 1 >= playlist_.size() ? 0 : index_ + 1;
    return true;
}

void CategoryPlayer::dropSet() {
    for (Slot* s : {&set_.bg, &set_.act, &set_.hand, &set_.victory, &set_.star}) {
        if (!s->loader) continue;
        s->loader->close();
        s->loader->unload();
        if (s->loader) s->loader->removeFromParent();
        s->loader.reset();
    }
    set_ = ClipSet{};
}

// --------------------------------------------------------------- placement

void readyHandAndStar(const rt::DisplayPtr& mainAct, const rt::DisplayPtr& handExp, bool showHand,
                      const rt::DisplayPtr& starRoot, const rt::DisplayPtr& tapAnim) {
    handExp->setVisible(showHand);
    if (starRoot) starRoot->setVisible(false);
    if (tapAnim && tapAnim->isMovieClip()) static_cast<rt::MovieClip&>(*tapAnim).gotoAndStop(1);
    auto board = std::dynamic_pointer_cast<rt::Container>(mainAct);
    if (!board) return;
    if (auto startPt = board->getChildByName("_startPt")) {
        startPt->setMouseEnabled(false);
        rt::Point p = mainAct->localToGlobal({startPt->x(), startPt->y()});
        if (handExp->parent()) p = handExp->parent()->globalToLocal(p);
        handExp->setPosition(p.x, p.y);
    }
}

void CategoryPlayer::placeSet() {
    rt::Runtime& rt = doc_.runtime();
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();
    auto content = [](const Slot& s) { return s.loader ? s.loader->content() : nullptr; };
    rt::MovieClipPtr bgRoot = content(set_.bg), actRoot = content(set_.act), handRoot = content(set_.hand),
                     victoryRoot = content(set_.victory), starRoot = content(set_.star);

    // Everything the host touches must be there.
    rt::DisplayPtr bg = kit::findNamed(bgRoot, "bg");
    auto mainAct = kit::findNamed(actRoot, "mainAct");
    auto handExp = kit::findNamed(handRoot, "hand_exp");
    auto tapAnim = kit::findNamed(starRoot, "tapAnim");
    const char* missing = nullptr;
    const std::string* file = nullptr;
    if (bgRoot && !bg) missing = "bg", file = &set_.bg.file;
    else if (!mainAct) missing = "mainAct", file = &set_.act.file;
    else if (!handExp) missing = "hand_exp", file = &set_.hand.file;
    else if (!tapAnim) missing = "tapAnim", file = &set_.star.file;
    else if (!set_.bgameover) missing = "bgameover", file = &set_.victory.file;
    if (missing) {
        entryFault(*file, std::string("has no ") + missing);
        if (moveOnAfterFault()) startEntry();
        return;
    }
    failStreak_ = 0;
    set_.placed = true;
    ++placements_;
    const CatalogueRow row = set_.row;

    // 1. The background, sized by height on narrow screens, by width on wide ones.
    if (bg) {
        stage.addChild(set_.bg.loader);
        if (W / H < 1.5) doc_.scalingheight(*bg, 1.01);
        else doc_.scalingwidth(*bg, 1.01);
        bg->setPosition(W / 2, H / 2);
    }
    // 2. The activity, then the victory clip above it.
    stage.addChild(set_.act.loader);
    stage.addChild(set_.victory.loader);
    doc_.scalingheight(*mainAct, 1.0);
    mainAct->setPosition(W / 2, H / 2);
    // 3. The hand and 4. the star on the stage, sized; 5. both readied:
    // the hand shown in the first activity of the category only, on the
    // start marker, the star hidden and stopped.
    stage.addChild(set_.hand.loader);
    set_.hand.loader->setName("handTutorial");
    doc_.scalingheight(*handExp, 0.12);
    stage.addChild(set_.star.loader);
    doc_.scalingheight(*tapAnim, 0.1);
    readyHandAndStar(mainAct, handExp, !handShown_, starRoot, tapAnim);
    handShown_ = true;
    // 6. The skip button, bottom right.
    skipBtn_ = doc_.createSymbol("btnSkip2");
    if (skipBtn_) {
        skipBtn_->setName("ActSkip");
        skipBtn_->setVisible(true);
        stage.addChild(skipBtn_);
        doc_.scalingheight(*skipBtn_, 0.12);
        skipBtn_->setPosition(W - 0.675 * skipBtn_->width(), H - 0.6 * skipBtn_->height());
        scope_.listen(skipBtn_, rt::ev::CLICK, [this](rt::Event&) { skipAct(); });
    }
    // 7. The first activity of the category takes the icons and the shield away.
    if (shield_) {
        if (icons_) icons_->unload();
        icons_.reset();
        if (shield_) shield_->removeFromParent();
        shield_.reset();
    }
    // 8. The game's end event.
    backId_ = scope_.listenStage("backFromAct", [this](rt::Event&) { ftnBackFromAct(); });
    stopHandId_ = scope_.listenStage("stopHandTween", [](rt::Event&) {});
    // 9. The activity home button, top left.
    homeBtn_ = doc_.addHomeButton("btnhome2", false);
    if (homeBtn_) {
        homeBtn_->setName("actHome");
        scope_.listen(homeBtn_, rt::ev::CLICK, [this](rt::Event&) { actBackBtn(); });
    }
    // 10. The language code.
    doc_.setLanguageForUse();
    // 11. The game.
    const std::string fullName = std::string(act::kActivityPackage) + row.className;
    const act::ActivityFactory* factory = act::ActivityRegistry::instance().find(fullName);
    if (!factory) {
        // The clips stay up with skip and home; nothing else happens.
        sayOnce("no game class " + fullName);
        if (doc_.hooks.activityPlaced) doc_.hooks.activityPlaced();
        return;
    }
    game_ = (*factory)(stage, doc_.languageCode());
    if (!game_) {
        sayOnce("game class " + fullName + " made no game");
        if (doc_.hooks.activityPlaced) doc_.hooks.activityPlaced();
        return;
    }
    act::Activity* game = game_.get();
    // 12. Whatever the constructor started is cut.
    rt.sound().stopAll();
    // 13. The instruction, for the first game of the category only.
    if (voiceOverDue_) {
        voiceOverDue_ = false;
        if (!row.instruction.empty())
            voiceOver_ = rt.sound().load(std::string(kVoiceOverFolder) + row.instruction + ".mp3")->play(0);
    }
    // 14. The sound list, 15. the game's set-up, 16. the list emptied.
    auto sounds = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{row.rightSound, row.wrongSound, row.finalSound});
    game->loadGame(actRoot, starRoot, handRoot, row.activityNum, sounds);
    sounds->clear();
    sounds.reset();
    // A load screen still up goes now that the activity is there.
    if (doc_.hooks.activityPlaced) doc_.hooks.activityPlaced();
}

// ----------------------------------------------------------------- victory

void CategoryPlayer::stopListening() {
    scope_.cancel(backId_);
    scope_.cancel(stopHandId_);
    backId_ = stopHandId_ = 0;
}

void CategoryPlayer::ftnBackFromAct() {
    if (!active_ || !set_.placed || victory_ || !backId_) return;
    // 1. Only the first dispatch counts.
    stopListening();
    victory_ = true;
    // 2. The victory animation over the living game.
    auto root = set_.victory.loader ? set_.victory.loader->content() : nullptr;
    if (root) root->setVisible(true);
    auto bgameover = set_.bgameover;
    bgameover->gotoAndPlay(1);
    // 3. Its sound.
    if (!set_.row.endStarSound.empty()) endSound_ = doc_.runtime().sound().load(set_.row.endStarSound)->play(0);
    // 4. Its last frame ends it.
    int last = bgameover->totalFrames();
    if (last > 1) {
        victoryHook_ = scope_.frameScript(bgameover, last, [this] { onVictoryAnimComplete(); });
    } else {
        // A one-frame animation has no later frame to arrive on: it ends at the next tick.
        victoryTimeout_ = scope_.setTimeout(0, [this] {
            victoryTimeout_ = 0;
            onVictoryAnimComplete();
        });
    }
}

void CategoryPlayer::onVictoryAnimComplete() {
    if (!victory_) return;
    scope_.cancel(victoryHook_);
    victoryHook_ = 0;
    if (auto b = set_.bgameover) b->gotoAndStop(1);
    if (set_.victory.loader) set_.victory.loader->removeFromParent();
    if (endSound_) endSound_->stop();
    endSound_.reset();
    victory_ = false;
    nxtActivity();
}

// ------------------------------------------------------------------- moves

void CategoryPlayer::removeLoadedActData() {
    if (game_) {
        auto g = std::move(game_);
        g->removeAllStuff();
    }
    stopPlaylist();
    endSound_.reset();
    voiceOver_.reset();
    dropSet();
    if (catHome_) catHome_->removeFromParent();
    catHome_.reset();
    if (homeBtn_) homeBtn_->removeFromParent();
    homeBtn_.reset();
    if (skipBtn_) skipBtn_->removeFromParent();
    skipBtn_.reset();
    // A load screen and its home button go with the activity.
    if (doc_.hooks.activityFreed) doc_.hooks.activityFreed();
}

void CategoryPlayer::stopPlaylist() {
    stopListening();
    victory_ = false;
    scope_.cancel(victoryTimeout_);
    scope_.cancel(victoryHook_);
    victoryTimeout_ = victoryHook_ = 0;
}

void CategoryPlayer::freeActivity() { removeLoadedActData(); }

void CategoryPlayer::restartCategory() {
    if (!active_ || !catalogue_) return;
    if (shield_) shield_->removeFromParent();
    shield_.reset();
    if (icons_) icons_->unload();
    keepIndex_ = true;
    loadIcons();
}

void CategoryPlayer::loadIcons() {
    icons_ = std::make_shared<rt::Loader>();
    auto onIcons = [this](rt::Event&) { onIconsLoaded(); };
    scope_.listen(icons_, rt::ev::COMPLETE, onIcons);
    // The icons are never shown: a missing icon clip does not hold the category up.
    scope_.listen(icons_, rt::ev::IO_ERROR, onIcons);
    icons_->load(doc_.runtime(), kIconClip);
}

void CategoryPlayer::nxtActivity() {
    if (!active_) return;
    // 1. Silence, 2. the activity freed.
    doc_.runtime().sound().stopAll();
    removeLoadedActData();
    // 3. After the last entry the first follows, in the same order.
    if (playlist_.empty()) return;
    index_ = index_ + 1 >= playlist_.size() ? 0 : index_ + 1;
    // 4.
    startEntry();
}

void CategoryPlayer::skipAct() {
    if (!active_ || !set_.placed) return;
    nxtActivity();
}

void CategoryPlayer::actBackBtn() {
    if (!active_) return;
    // 1. Silence; the next entry starts from the top.
    doc_.runtime().sound().stopAll();
    index_ = 0;
    // 2. The hand is due again.
    handShown_ = false;
    // 3. The activity freed, 4. the catalogue closed.
    removeLoadedActData();
    if (catalogue_) catalogue_->close();
    catalogue_.reset();
    // 5. Home.
    leave();
}

void CategoryPlayer::goBacktoMain() {
    if (!active_) return;
    // 1. Pending loads dropped, a placed activity freed.
    removeLoadedActData();
    // 2. The catalogue closed, the playlist gone.
    if (catalogue_) catalogue_->close();
    catalogue_.reset();
    playlist_.clear();
    // 3. Silence, then the home music.
    doc_.runtime().sound().stopAll();
    doc_.phonics_Music();
    // 4. The icons, the buttons and the shield go.
    if (icons_) icons_->unload();
    icons_.reset();
    if (catHome_) catHome_->removeFromParent();
    catHome_.reset();
    if (homeBtn_) homeBtn_->removeFromParent();
    homeBtn_.reset();
    if (shield_) shield_->removeFromParent();
    shield_.reset();
    // 5. Home.
    leave();
}

void CategoryPlayer::leave() {
    active_ = false;
    doc_.gotoScene(kSceneHomeStrip);
}

}  // namespace host
