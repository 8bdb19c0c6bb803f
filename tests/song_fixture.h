#pragma once
// What the song tests share: a harness on the song fixtures
// (tests/data/songs), the app's library symbols from its main clip, and a
// song-clip driver opened the way the song screen's caller opens one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "harness.h"
#include "song/GeneralDocClass.h"

namespace songtest {

inline const std::string kSongs = std::string(ACT_TEST_DATA) + "/songs";

// The clip whose instance name is given, anywhere inside c.
inline rt::MovieClipPtr findClip(const rt::Container& c, const std::string& name) {
    for (const auto& ch : c.children()) {
        if (ch->isMovieClip() && ch->name() == name) return std::static_pointer_cast<rt::MovieClip>(ch);
        if (ch->isContainer())
            if (auto found = findClip(static_cast<const rt::Container&>(*ch), name)) return found;
    }
    return nullptr;
}

class SongFixture : public ::testing::Test {
protected:
    harness::TempDir tmp{"song_test"};
    std::unique_ptr<harness::Harness> h;
    std::shared_ptr<const rt::ClipFile> main_;
    std::unique_ptr<song::GeneralDocClass> driver;
    rt::MovieClipPtr songClip_;

    void TearDown() override {
        driver.reset();
        songClip_.reset();
        h.reset();
    }

    void start(int width = 1280, int height = 800) {
        driver.reset();
        songClip_.reset();
        h.reset();
        harness::Options o;
        o.width = width;
        o.height = height;
        o.installDir = kSongs;
        o.storageDir = tmp.path;
        h = std::make_unique<harness::Harness>(o);
        std::string err;
        main_ = h->rt().clips().load("main", err);
        ASSERT_TRUE(main_) << err;
    }

    // The main clip's exported symbols, as the host gives them to the song player.
    song::SymbolFactory library() {
        auto file = main_;
        rt::Runtime* r = &h->rt();
        return [file, r](const std::string& name) -> rt::DisplayPtr {
            auto it = file->exports.find(name);
            return it == file->exports.end() ? nullptr : rt::instantiateSymbol(it->second, r);
        };
    }

    // The song clip on the stage, the driver made, the lyrics added, the clip loaded.
    song::GeneralDocClass& openClip(const rt::MovieClipPtr& clip, const std::string& lyricText, double count = 1,
                                    const std::string& type = song::kRhymeContinue,
                                    const std::string& songName = song::kPreviewSong) {
        songClip_ = clip;
        h->stage().addChild(clip);
        driver = std::make_unique<song::GeneralDocClass>(h->stage(), library());
        driver->_lyricsClass->addLyrics(songName, lyricText, count, type);
        driver->loadRhyme(clip);
        driver->_lyricsClass->lyricstofront();
        return *driver;
    }
    song::GeneralDocClass& open(const std::string& clipName, const std::string& lyricText, double count = 1,
                                const std::string& type = song::kRhymeContinue,
                                const std::string& songName = song::kPreviewSong) {
        std::string err;
        auto file = h->rt().clips().load("songs/" + clipName, err);
        EXPECT_TRUE(file) << err;
        return openClip(h->instantiate(file), lyricText, count, type, songName);
    }

    // The driver playing: the test's own, or the song screen's.
    virtual song::GeneralDocClass* player() { return driver.get(); }
    song::GeneralLyricsDocClass& lyrics() { return *player()->_lyricsClass; }
    // The song's position on its current channel, in ms (-1 before it plays).
    double songMs() {
        auto& ch = lyrics()._lyricsSoundChannel;
        return ch ? ch->position() : -1;
    }
    double frame() const { return 1000.0 / 24; }
    // How many times a song file has started.
    int songStarts() const { return h->startedCount("fennowlPreviewSong.mp3") + h->startedCount("farmSong.mp3"); }

    // Display frames one by one until cond holds, for at most maxMs.
    bool runUntil(const std::function<bool()>& cond, double maxMs = 15000) {
        const double end = h->rt().now() + maxMs;
        while (!cond()) {
            if (h->rt().now() > end) return false;
            h->tick();
        }
        return true;
    }

    rt::MovieClipPtr object(const std::string& name) {
        auto c = songClip_ ? findClip(*songClip_, name) : nullptr;
        EXPECT_TRUE(c) << name;
        return c;
    }
    void tapObject(const rt::MovieClipPtr& c) {
        ASSERT_TRUE(c);
        h->tap(*c);
    }
    void tapChild(const rt::MovieClipPtr& c, const std::string& child) {
        ASSERT_TRUE(c);
        auto o = c->getChildByName(child);
        ASSERT_TRUE(o) << child;
        h->tap(*o);
    }
    void takeTapsAgain(const rt::MovieClipPtr& c) { song::takeTaps(*c, true); }
};

}  // namespace songtest
