/*
 * Builds display objects from authored symbols and moves a clip's playhead along its timeline. A
 * playhead move goes through enterFrame, which sets the frame, reconciles the children with the
 * symbol's placements, applies an authored stop and flags a hook; the hook itself waits for
 * runPendingHook. Gotos by label or scene first become plain frame numbers. Loader hands each load
 * result to the runtime under a ticket, and finishLoad turns a result that is still current into
 * child content through the same symbol factory.
 */
#include <algorithm>
#include <cstdio>

#include "platform/clip/clipfile.h"
#include "platform/display/display.h"
#include "platform/loop/runtime.h"

namespace rt {

DisplayPtr instantiateSymbol(const std::shared_ptr<const SymbolDef>& def, Runtime* rt) {
    if (!def) return nullptr;
    switch (def->kind) {
        case SymbolKind::MovieClip: {
            auto mc = std::make_shared<MovieClip>(def, rt);
            if (!def->className.empty() && rt) {
                // The clip already stands on frame 1 here, so the registered function finds the
                // placed children. Functions of nested clips have run before it, because
                // buildFrame comes back to this factory for each new child.
                if (auto* f = rt->timelineClasses().find(def->className)) (*f)(*mc);
            }
            return mc;
        }
        case SymbolKind::Shape: {
            auto s = std::make_shared<Shape>(def->shape);
            s->setHomeRuntime(rt);
            return s;
        }
        case SymbolKind::Image: {
            auto b = std::make_shared<Bitmap>(def->imagePath, def->imageWidth, def->imageHeight);
            b->setHomeRuntime(rt);
            return b;
        }
        case SymbolKind::Text: {
            auto t = std::make_shared<TextField>(def->text);
            t->setHomeRuntime(rt);
            return t;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- MovieClip

MovieClip::MovieClip() : Container(Kind::MovieClip) { playing_ = false; }

MovieClip::MovieClip(std::shared_ptr<const SymbolDef> def, Runtime* rt)
    : Container(Kind::MovieClip), def_(std::move(def)), rt_(rt) {
    home_ = rt;
    if (rt) bornTick = rt->tickCount();
    if (def_ && def_->graphics) {
        graphics_ = std::make_unique<Graphics>();
    }
    frame_ = 1;
    playing_ = true;
    buildFrame();
    // Frame 1 is built without enterFrame, so its authored stop has to be applied here.
    if (def_ && !def_->stops.empty() && def_->stops[0]) playing_ = false;
}

MovieClip::~MovieClip() = default;

// Makes the children match frame_ directly, without visiting the frames between. A child is
// matched by placement id and kept while its span holds: with a span of 3 to 8, going from 5 to 8
// keeps the same object and its state, 9 removes it, and a return to 3 creates a new one. Children
// with placement id 0 are left alone.
void MovieClip::buildFrame() {
    if (!def_) return;
    const int f = frame_;
    // Drop timeline children whose span does not hold this frame.
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto& c = children_[size_t(i)];
        int pid = c->placementId_;
        if (pid == 0) continue;
        const Placement* p = nullptr;
        for (auto& pl : def_->children)
            if (pl.id == pid) { p = &pl; break; }
        // The loop runs from the highest index down, so a removal does not shift the children
        // still to be checked.
        if (!p || f < p->from || f > p->to) removeChildAt(i);
    }
    bool needMasks = false;
    for (size_t depth = 0; depth < def_->children.size(); ++depth) {
        const Placement& p = def_->children[depth];
        if (f < p.from || f > p.to) continue;
        DisplayObject* existing = nullptr;
        for (auto& c : children_)
            if (c->placementId_ == p.id) { existing = c.get(); break; }
        if (existing) {
            // Keys move a kept child only while timelineControlled_ is set; otherwise it keeps
            // whatever state it has.
            if (existing->timelineControlled_ && (p.keys.size() > 1 || p.keys.empty() == false)) {
                KeyState s = p.stateAt(f);
                const DisplayObject& e = *existing;
                if (e.x_ != s.x || e.y_ != s.y || e.scaleX_ != s.scaleX || e.scaleY_ != s.scaleY ||
                    e.alpha_ != s.alpha || e.visible_ != s.visible || e.color_ != s.color || e.rotation_ != s.rotation)
                    existing->setTimelineState(s);
            }
            continue;
        }
        DisplayPtr obj = instantiateSymbol(p.symbol, rt_);
        if (!obj) continue;
        obj->name_ = p.name;
        obj->placementId_ = p.id;
        obj->timelineDepth_ = int(depth);
        obj->mouseEnabled_ = p.mouseEnabled;
        if (p.isMask) obj->maskUsers_++;
        if (!p.maskedBy.empty()) needMasks = true;
        // Insert above the last timeline child of lower depth.
        int at = 0;
        for (int i = 0; i < numChildren(); ++i) {
            auto& c = children_[size_t(i)];
            // Example: with children of depth 0, one with placement id 0, and depth 2, a new depth
            // 1 gets index 1, directly above depth 0. With no lower timeline child it goes to
            // index 0.
            if (c->placementId_ != 0 && c->timelineDepth_ < int(depth)) at = i + 1;
        }
        children_.insert(children_.begin() + at, obj);
        adopt(obj);
        obj->setTimelineState(p.stateAt(f));
    }
    // Masks are linked in a second pass, since a mask may be placed later in the list than the
    // object it masks. The mask is looked up by name among all children, and the last match wins.
    if (needMasks) {
        for (auto& p : def_->children) {
            if (p.maskedBy.empty() || f < p.from || f > p.to) continue;
            DisplayPtr target, m;
            for (auto& c : children_) {
                if (c->placementId_ == p.id) target = c;
                else if (c->name_ == p.maskedBy) m = c;
            }
            if (target && m && target->mask() != m) target->setMask(m);
        }
    }
    bumpContent();
}

// Only raises a flag. If the playhead moves on before runPendingHook, the hook of the final frame
// counts: arriving on hooked frame 3 and then going to unhooked frame 7 runs nothing.
void MovieClip::markHook() {
    for (auto& h : hooks_)
        if (h.first == frame_ && h.second) {
            hookPending_ = true;
            return;
        }
}

void MovieClip::enterFrame(int f, bool) {
    frame_ = f;
    buildFrame();
    // stops is indexed from 0, so frame 1 reads stops[0]; frames past its end have no stop.
    // Callers set playing_ beforehand, so an authored stop also halts a gotoAndPlay.
    if (def_ && f >= 1 && size_t(f) <= def_->stops.size() && def_->stops[size_t(f - 1)]) playing_ = false;
    markHook();
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

namespace {
// The inner max keeps the upper bound at 1 or more, as std::clamp needs low <= high. With 10
// frames, a goto to 25 lands on 10.
int clampFrame(int f, int total) { return std::clamp(f, 1, std::max(1, total)); }
}  // namespace

void MovieClip::gotoAndPlay(int frame) {
    if (frame < 1) return;
    frame = clampFrame(frame, totalFrames());
    playing_ = true;
    // A goto to the current frame changes only the playing state: no rebuild, and no hook is
    // flagged.
    if (frame != frame_) enterFrame(frame, true);
}

void MovieClip::gotoAndStop(int frame) {
    if (frame < 1) return;
    frame = clampFrame(frame, totalFrames());
    playing_ = false;
    if (frame != frame_) enterFrame(frame, true);
    // enterFrame can run registered class functions of new children; setting this again keeps the
    // clip stopped whatever they did.
    playing_ = false;
}

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndPlay(f);
}
void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f > 0) gotoAndStop(f);
}

int MovieClip::sceneOffset(const std::string& scene) const {
    if (!def_) return scene.empty() ? 0 : -1;
    for (auto& s : def_->scenes)
        if (s.name == scene) return s.offset;
    // -1 marks a missing scene because 0 is a valid offset.
    return -1;
}

void MovieClip::gotoAndPlay(int frame, const std::string& scene) {
    int off = sceneOffset(scene);
    // Scene frames count from 1: frame 3 of a scene at offset 20 is clip frame 23.
    if (off >= 0) gotoAndPlay(off + frame);
}
void MovieClip::gotoAndStop(int frame, const std::string& scene) {
    int off = sceneOffset(scene);
    if (off >= 0) gotoAndStop(off + frame);
}

void MovieClip::nextFrame() {
    if (frame_ < totalFrames()) gotoAndStop(frame_ + 1);
    else stop();
}
void MovieClip::prevFrame() {
    if (frame_ > 1) gotoAndStop(frame_ - 1);
    else stop();
}

std::string MovieClip::currentLabel() const {
    std::string best;
    if (!def_) return best;
    // The last match in list order wins, so this relies on labels being sorted by frame. With
    // labels at 1 and 5, frame 7 gives the one at 5.
    for (auto& l : def_->labels)
        if (l.frame <= frame_) best = l.name;
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    if (!def_) return {};
    for (auto& l : def_->labels)
        if (l.frame == frame_) return l.name;
    return {};
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    if (def_)
        for (auto& l : def_->labels) out.push_back({l.name, l.frame});
    return out;
}

int MovieClip::frameOfLabel(const std::string& label) const {
    if (!def_) return 0;
    for (auto& l : def_->labels)
        if (l.name == label) return l.frame;
    return 0;
}

std::vector<SceneInfo> MovieClip::scenes() const {
    std::vector<SceneInfo> out;
    if (!def_ || def_->scenes.empty()) {
        out.push_back({"Scene 1", totalFrames(), currentLabels()});
        return out;
    }
    for (auto& s : def_->scenes) {
        SceneInfo si{s.name, s.numFrames, {}};
        // A scene owns frames offset + 1 to offset + numFrames: offset 20 with 10 frames covers 21
        // to 30. Label frames stay clip-wide, not relative to the scene.
        for (auto& l : def_->labels)
            if (l.frame > s.offset && l.frame <= s.offset + s.numFrames) si.labels.push_back({l.name, l.frame});
        out.push_back(std::move(si));
    }
    return out;
}

SceneInfo MovieClip::currentScene() const {
    auto all = scenes();
    if (def_)
        for (size_t i = 0; i < def_->scenes.size(); ++i) {
            auto& s = def_->scenes[i];
            if (frame_ > s.offset && frame_ <= s.offset + s.numFrames) return all[i];
        }
    // scenes() returns at least one entry even without authored scenes, so front() is valid.
    return all.front();
}

// Adding a hook for the frame the clip already stands on does not flag it as pending.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if (it->first == frame) {
            if (fn) it->second = std::move(fn);
            else hooks_.erase(it);
            return;
        }
    }
    if (fn) hooks_.emplace_back(frame, std::move(fn));
}

bool MovieClip::hasFrameScript(int frame) const {
    for (auto& h : hooks_)
        if (h.first == frame && h.second) return true;
    return false;
}

void MovieClip::advanceFrame() {
    // One-frame clips leave here; otherwise they would re-enter frame 1 and flag its hook at each
    // advance.
    if (!playing_ || totalFrames() <= 1) return;
    int next = frame_ + 1;
    if (next > totalFrames()) next = 1;
    enterFrame(next, false);
}

void MovieClip::runPendingHook() {
    if (!hookPending_) return;
    // Cleared before the call, so a goto inside the hook can flag the next one.
    hookPending_ = false;
    for (auto& h : hooks_) {
        if (h.first == frame_ && h.second) {
            // Keeps the clip alive if the hook drops the last reference to it.
            auto keep = weak_from_this().lock();
            auto fn = h.second;  // the hook may replace or remove itself
            fn();
            return;
        }
    }
}

namespace {
// Plain containers are walked too, since clips may be nested below them.
void stopTree(Container& c) {
    for (auto& ch : c.children()) {
        if (ch->isMovieClip()) static_cast<MovieClip&>(*ch).stopAll();
        else if (ch->isContainer()) stopTree(static_cast<Container&>(*ch));
    }
}
}  // namespace

void MovieClip::stopAll() {
    playing_ = false;
    hookPending_ = false;
    // Hooks are removed for good; a later play() moves the playhead without them.
    hooks_.clear();
    stopTree(*this);
}

// ---------------------------------------------------------------- Loader

Loader::~Loader() = default;

void Loader::load(Runtime& rt, const std::string& relPath) {
    if (content_) unload();
    rt_ = &rt;
    home_ = &rt;
    pending_ = true;
    error_.clear();
    // A new ticket makes an earlier queued result stale: if A took 1 and B takes 2, A's result no
    // longer matches in finishLoad.
    ++ticket_;
    std::string err;
    auto file = rt.clips().load(relPath, err);
    rt.queueLoad(this, ticket_, file, err, weak_from_this());
}

void Loader::finishLoad(std::shared_ptr<const ClipFile> file, const std::string& error, uint64_t ticket) {
    if (!pending_ || ticket != ticket_) return;
    pending_ = false;
    if (!file) {
        error_ = error.empty() ? "load failed" : error;
        // Whoever listens for the failure reports it; otherwise the loader does.
        if (!hasEventListener(ev::IO_ERROR)) std::fprintf(stderr, "load: %s\n", error_.c_str());
        Event e(ev::IO_ERROR);
        dispatchEvent(e);
        return;
    }
    file_ = std::move(file);
    auto root = instantiateSymbol(file_->root, rt_);
    content_ = std::dynamic_pointer_cast<MovieClip>(root);
    if (!content_) {
        // content_ must be a MovieClip, so any other root is wrapped in an empty one-frame clip; a
        // null root leaves that clip empty.
        content_ = std::make_shared<MovieClip>();
        if (root) content_->addChild(root);
    }
    addChild(content_);
    Event e(ev::COMPLETE);
    dispatchEvent(e);
}

void Loader::unload() {
    pending_ = false;
    ++ticket_;
    if (content_) {
        // Stopped before removal, so clips still referenced elsewhere neither play on nor run
        // hooks.
        content_->stopAll();
        removeChild(content_.get());
        content_.reset();
    }
    file_.reset();
}

// Cancels only a load in progress; finished content stays.
void Loader::close() {
    if (pending_) {
        pending_ = false;
        ++ticket_;
    }
}

// Each successful call makes a new instance. The result is null until a file has loaded, and for
// names it does not export.
DisplayPtr Loader::createSymbol(const std::string& exportName) const {
    if (!file_) return nullptr;
    auto it = file_->exports.find(exportName);
    if (it == file_->exports.end()) return nullptr;
    return instantiateSymbol(it->second, rt_);
}

}  // namespace rt
