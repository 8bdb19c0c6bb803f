#include "host/song_screen.h"

#include <cctype>
#include <cstdio>

#include "host/home_strip.h"
#include "host/main_doc.h"
#include "host/parental_gate.h"

namespace host {

const std::vector<SongPack>& songPacks() {
    static const std::vector<SongPack> kPacks = {
        {"fennowl_wildanimals", "wildanimals", "Wild Animals"},
        {"fennowl_farmanimals", "farmanimals", "Farm Animals"},
        {"fennowl_insects", "insects", "Insects"},
        {"fennowl_birds", "birds", "Birds"},
        {"fennowl_preview", "preview", "Preview"},
    };
    return kPacks;
}

SongScreen::SongScreen(activities_MainDoc& doc, ParentalGate& gate)
    : doc_(doc), gate_(gate), scope_(doc.stage()) {}

SongScreen::~SongScreen() {
    scope_.releaseAll();
    for (Control* c : {&home_, &pause_, &cover_, &resume_, &finish_, &actCover_})
        if (c->obj && c->obj->parent()) c->obj->parent()->removeChild(c->obj.get());
}

song::SymbolFactory SongScreen::library() const {
    activities_MainDoc* doc = &doc_;
    return [doc](const std::string& name) { return doc->createSymbol(name); };
}

void SongScreen::cancel(kit::Handle& h) {
    if (h) scope_.cancel(h);
    h = 0;
}

// ---------------------------------------------------------------- controls

bool SongScreen::make(Control& c, const char* symbol) {
    if (c.obj && c.obj->parent()) return false;   // already up
    c.obj = doc_.createSymbol(symbol);
    if (!c.obj) return false;
    doc_.stage().addChild(c.obj);
    return true;
}

void SongScreen::onTap(Control& c, const rt::DisplayPtr& target, void (SongScreen::*fn)()) {
    if (!target) return;
    c.taps.push_back(scope_.listen(target, rt::ev::CLICK, [this, fn](rt::Event&) { (this->*fn)(); }));
}

void SongScreen::dropTaps(Control& c) {
    for (kit::Handle h : c.taps) scope_.cancel(h);
    c.taps.clear();
}

void SongScreen::takeOff(Control& c) {
    dropTaps(c);
    if (c.obj && c.obj->parent()) c.obj->parent()->removeChild(c.obj.get());
    c.obj.reset();
}

void SongScreen::showControl(Control& c, bool on) {
    if (c.obj) c.obj->setVisible(on);
}

void SongScreen::addNRHomeButton() {
    if (home_.obj && home_.obj->parent()) return;   // already up
    home_.obj = doc_.addHomeButton(kSongHomeSymbol, false);
    if (!home_.obj) return;
    gate_.addEffect(std::dynamic_pointer_cast<rt::MovieClip>(home_.obj));
    // Home while a song plays leaves it, as the finish view's home button does.
    onTap(home_, home_.obj, &SongScreen::unloadfennowl);
}

void SongScreen::addPauseButton() {
    if (!make(pause_, kPauseSymbol)) return;
    const double H = doc_.H();
    doc_.scalingheight(*pause_.obj, 0.12);
    pause_.obj->setPosition(doc_.W() - pause_.obj->width() - 0.02 * H, 0.02 * H);
    gate_.addEffect(std::dynamic_pointer_cast<rt::MovieClip>(pause_.obj));
    onTap(pause_, pause_.obj, &SongScreen::pauseSong);
}

void SongScreen::removePauseButton() { takeOff(pause_); }

void SongScreen::addCover() {
    if (!make(cover_, kCoverSymbol)) return;
    cover_.obj->setWidth(doc_.W());
    cover_.obj->setHeight(doc_.H());
    cover_.obj->setPosition(doc_.W() / 2, doc_.H() / 2);
}

void SongScreen::removeCover() { takeOff(cover_); }

void SongScreen::addResumeButton() {
    addCover();
    if (cover_.obj && cover_.taps.empty()) onTap(cover_, cover_.obj, &SongScreen::resumeSongs);
    if (!make(resume_, kResumeSymbol)) return;
    doc_.scalingheight(*resume_.obj, 0.2);
    resume_.obj->setPosition(doc_.W() / 2, doc_.H() / 2);
    gate_.addEffect(std::dynamic_pointer_cast<rt::MovieClip>(resume_.obj));
    onTap(resume_, resume_.obj, &SongScreen::resumeSongs);
}

void SongScreen::removeResumeButton() {
    takeOff(resume_);
    removeCover();
}

void SongScreen::addMenuAndReplayButton() {
    addCover();
    if (!make(finish_, kFinishSymbol)) return;
    doc_.scalingheight(*finish_.obj, 0.25);
    finish_.obj->setPosition(doc_.W() / 2, doc_.H() / 2);
    auto view = std::dynamic_pointer_cast<rt::Container>(finish_.obj);
    auto home = view ? view->getChildByName("btnhome") : nullptr;
    auto replay = view ? view->getChildByName("btnreplay") : nullptr;
    if (!home || !replay) std::fprintf(stderr, "host: %s needs btnhome and btnreplay\n", kFinishSymbol);
    onTap(finish_, home, &SongScreen::unloadfennowl);
    onTap(finish_, replay, &SongScreen::replaySongs);
}

void SongScreen::removeMenuAndReplayButton() {
    takeOff(finish_);
    removeCover();
}

void SongScreen::addActCover() {
    if (!make(actCover_, kActCoverSymbol)) return;
    doc_.scalingheight(*actCover_.obj, 1.0);
    actCover_.obj->setPosition(doc_.W() / 2, doc_.H() / 2);
    onTap(actCover_, actCover_.obj, &SongScreen::removeActCover);
}

void SongScreen::removeActCover() { takeOff(actCover_); }

// ---------------------------------------------------------------- pause and resume

void SongScreen::pauseSong() {
    addResumeButton();
    pause();
}

void SongScreen::pause() {
    // The display halts a little later; taps still arrive.
    cancel(clearTO_);
    clearTO_ = scope_.setTimeout(kPauseHaltMs, [this] {
        clearTO_ = 0;
        doc_.stage().setFrameRate(0);
    });
    if (!GenAS) return;
    auto& lyrics = *GenAS->_lyricsClass;
    if (lyrics._lyricsSoundChannel) {
        lyricsPos = lyrics._lyricsSoundChannel->position();
        lyrics._lyricsSoundChannel->stop();
    }
    lyrics.tweenPause();
}

void SongScreen::resumeSongs() {
    removeResumeButton();
    resumeGeneralSongs();
}

void SongScreen::resumeGeneralSongs() {
    // A resume within the pause's delay: the pending halt must not freeze the song.
    cancel(clearTO_);
    doc_.stage().setFrameRate(kSongFrameRate);
    if (!GenAS) return;
    auto& lyrics = *GenAS->_lyricsClass;
    if (!lyrics._lyricsSound) return;
    lyrics._lyricsSoundChannel = lyrics._lyricsSound->play(lyricsPos);
    lyrics.tweenResume();
    // Paused at its very end, the song has nothing left to play: it has ended.
    if (!lyrics._lyricsSoundChannel) return _SoundCompleted();
    addSoundCompleteEvent();
}

// ---------------------------------------------------------------- song end

void SongScreen::listenForSongEnd() {
    cancel(repeatsId_);
    repeatsId_ = scope_.listenStage(song::kAddSoundChannel, [this](rt::Event&) { addSoundCompleteEvent(); });
    waitForSongStart();
}

void SongScreen::waitForSongStart() {
    cancel(takeTime_);
    if (GenAS && GenAS->_lyricsClass->_lyricsSoundChannel) return addSoundCompleteEvent();
    // The song plays once it has loaded; look again a frame later.
    takeTime_ = scope_.setTimeout(1000.0 / kSongFrameRate, [this] {
        takeTime_ = 0;
        waitForSongStart();
    });
}

void SongScreen::addSoundCompleteEvent() {
    cancel(takeTime_);
    if (!GenAS || !GenAS->_lyricsClass->_lyricsSoundChannel) return;
    cancel(endId_);
    endId_ = scope_.listenTo(GenAS->_lyricsClass->_lyricsSoundChannel, rt::ev::SOUND_COMPLETE,
                             [this](rt::Event&) { _SoundCompleted(); });
}

void SongScreen::_SoundCompleted() {
    ++ends_;
    // 1. Silence the tap sounds; no more listening on this channel.
    if (GenAS) GenAS->_tapClass->tapSound.muteAll();
    cancel(endId_);
    // 2. Home and pause hidden, 3. the finish view over the cover.
    showControl(home_, false);
    showControl(pause_, false);
    addMenuAndReplayButton();
    // 4. Silence.
    doc_.runtime().sound().stopAll();
}

void SongScreen::replaySongs() {
    // 1. The finish view and the cover go.
    removeMenuAndReplayButton();
    // 2. Home and pause again (the pause button kept its handler).
    showControl(home_, true);
    showControl(pause_, true);
    // 3. The song from its start, the full play count again.
    if (GenAS && rhymeClip) {
        rhymeClip->gotoAndStop(1);
        GenAS->loadRhyme(rhymeClip);
        GenAS->_lyricsClass->SoundLoaded();
        GenAS->playedTimes = 1;
    }
    // 4.
    addSoundCompleteEvent();
}

void SongScreen::unloadfennowl() {
    // 1. The home music.
    doc_.phonics_Music();
    // 2. The controls go; the strip's settings button too, when it is up.
    removeMenuAndReplayButton();
    removePauseButton();
    removeResumeButton();
    doc_.homeStrip().removeHomeButton();
    // The home button goes as well: left hidden, the next song would show none.
    takeOff(home_);
    cancel(clearTO_);
    cancel(takeTime_);
    cancel(endId_);
    cancel(repeatsId_);
    if (doc_.stage().frameRate() <= 0) doc_.stage().setFrameRate(kSongFrameRate);
    // 3. The song player ends, 4. the song clip is unloaded.
    if (GenAS) GenAS->removeAllStuff();
    if (loader) {
        if (loader->parent()) loader->parent()->removeChild(loader.get());
        loader->unload();
    }
    loader.reset();
    rhymeClip.reset();
    // 5. The home strip.
    doc_.gotoScene(kSceneHomeStrip);
}

// ---------------------------------------------------------------- song packs and list

void SongScreen::openPhonics(const std::string& buttonName) {
    // 1. The pack key and its display name.
    size_t at = buttonName.find('_');
    std::string key = at == std::string::npos ? std::string() : buttonName.substr(at + 1);
    soundPlayed.clear();
    for (const auto& p : songPacks())
        if (buttonName == p.button) soundPlayed = p.display;
    doc_.setCategoryKey(key);
    // 2. Silence, 3. the home strip goes down.
    doc_.runtime().sound().stopAll();
    doc_.homeStrip().takeDown();
    // 4. The category player on the pack key.
    doc_.gotoScene(kScenePlayer);
}

void SongScreen::loadXML() {
    // The list arrives at the next turn of the clock, as a load does.
    cancel(xmlId_);
    xmlId_ = scope_.setTimeout(0, [this] {
        xmlId_ = 0;
        processXML();
    });
}

void SongScreen::processXML() {
    std::string err;
    myXML = rt::loadXml(doc_.runtime().installDir(), kSongList, err);
    if (!myXML) std::fprintf(stderr, "host: song list: %s\n", err.c_str());
}

void SongScreen::getXMLData() {
    swfList.clear();
    swfNames.clear();
    lyricsList.clear();
    lyricsNames.clear();
    if (!myXML) return;
    std::string tag = btn_name;
    for (char& ch : tag) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (tag.empty()) return;
    for (const auto& pack : rt::childElements(myXML->root(), tag)) {
        for (const auto& n : rt::childElements(pack, "SWF")) {
            swfList.push_back(n);
            swfNames.push_back(rt::attr(n, "NAME"));
        }
        for (const auto& n : rt::childElements(pack, "LYRICS")) {
            lyricsList.push_back(n);
            lyricsNames.push_back(rt::attr(n, "NAME"));
        }
        break;   // the first element of that name
    }
}

}  // namespace host
