#pragma once
// A headless harness around the real runtime: a stage of any size, the
// virtual clock, the recording sound backend and a scripted random source;
// touches by instance-name path or by point; observation of events, sounds,
// frames and visibility.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip/clipfile.h"
#include "platform/loop/runtime.h"

namespace harness {

// A path in the test temporary folder that no other test process uses at
// the same time (several builds' tests may run on one machine at once).
inline std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
}

// A scratch folder made for a test and removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "act_test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        char* d = mkdtemp(tmpl.data());
        path = d ? d : tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

struct Options {
    int width = 1280, height = 800;
    double frameRate = 24;
    std::string installDir;
    std::string storageDir;

    // A stage of this size, everything else as by default.
    static Options sized(int w, int h) {
        Options o;
        o.width = w;
        o.height = h;
        return o;
    }
};

class Harness {
public:
    explicit Harness(Options o = {}) {
        rt::RuntimeOptions ro;
        ro.width = o.width;
        ro.height = o.height;
        ro.frameRate = o.frameRate;
        ro.installDir = o.installDir;
        ro.storageDir = o.storageDir;
        auto rec = std::make_unique<rt::RecordingBackend>();
        recording_ = rec.get();
        ro.audio = std::move(rec);
        auto rnd = std::make_unique<rt::ScriptedRandom>();
        random_ = rnd.get();
        ro.random = std::move(rnd);
        runtime = std::make_unique<rt::Runtime>(std::move(ro));
    }

    std::unique_ptr<rt::Runtime> runtime;
    rt::Runtime& rt() { return *runtime; }
    rt::Stage& stage() { return runtime->stage(); }
    rt::RecordingBackend& sound() { return *recording_; }
    rt::ScriptedRandom& random() { return *random_; }

    // ---- finding things
    // A dotted path of instance names from the stage ("ActSkip", "loader.mainAct.o1").
    rt::DisplayPtr find(const std::string& path) { return stage().getChildByPath(path); }
    template <class T>
    std::shared_ptr<T> get(const std::string& path) { return std::dynamic_pointer_cast<T>(find(path)); }
    rt::Point centreOf(const rt::DisplayObject& o) {
        rt::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // ---- time
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) runtime->tick();
    }
    void advance(double ms) { runtime->advance(ms); }

    // ---- touches (each handled in the next tick)
    void press(double x, double y, int id = 0) { runtime->pointerDown(x, y, id); tick(); }
    void move(double x, double y, int id = 0) { runtime->pointerMove(x, y, id); tick(); }
    void release(double x, double y, int id = 0) { runtime->pointerUp(x, y, id); tick(); }
    void tap(double x, double y, int id = 0) {
        runtime->pointerDown(x, y, id);
        runtime->pointerUp(x, y, id);
        tick();
    }
    void tap(const rt::DisplayObject& o) {
        auto c = centreOf(o);
        tap(c.x, c.y);
    }
    bool tap(const std::string& path) {
        auto o = find(path);
        if (!o) return false;
        tap(*o);
        return true;
    }
    // Press at a point, move in steps to another, release there.
    void drag(rt::Point from, rt::Point to, int steps = 4) {
        press(from.x, from.y);
        for (int i = 1; i <= steps; ++i)
            move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        release(to.x, to.y);
    }
    // Drag an object by its centre so that its centre ends on `to` (stage space).
    void dragObject(const rt::DisplayObject& o, rt::Point to, int steps = 4) { drag(centreOf(o), to, steps); }
    void dragOnto(const rt::DisplayObject& o, const rt::DisplayObject& target, int steps = 4) {
        drag(centreOf(o), centreOf(target), steps);
    }

    // ---- observing
    // Counts dispatches of a stage event type from now on.
    int& countStageEvent(const std::string& type) {
        int& n = counts_[type];
        stage().addEventListener(type, [&n](rt::Event&) { ++n; });
        return n;
    }
    std::vector<std::string> soundsStarted() const { return recording_->started(); }
    std::vector<std::string> soundsPlaying() const { return recording_->playing(); }
    // Sounds started whose path ends with the given text.
    int startedCount(const std::string& suffix) const {
        int n = 0;
        for (auto& s : recording_->started())
            if (rt::endsWith(s, suffix)) ++n;
        return n;
    }

    // ---- clips written for a test
    std::shared_ptr<const rt::ClipFile> parse(const std::string& json, const std::string& name = "fixture") {
        std::string err;
        auto f = rt::parseClipFile(json, name, runtime->installDir(), err);
        EXPECT_TRUE(f) << err;
        return f;
    }
    std::shared_ptr<rt::MovieClip> instantiate(const std::shared_ptr<const rt::ClipFile>& f, const std::string& symbol = "") {
        if (!f) return nullptr;
        auto def = symbol.empty() ? f->root : f->symbols.at(symbol);
        return std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(def, runtime.get()));
    }

private:
    rt::RecordingBackend* recording_ = nullptr;
    rt::ScriptedRandom* random_ = nullptr;
    std::map<std::string, int> counts_;
};

}  // namespace harness
