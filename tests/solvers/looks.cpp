#include "tests/solvers/looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tests/screen_fit.h"

namespace looks {

namespace {

const char* const kMarkers[] = {"_startPt", "_endPt", "logo"};
const char* const kEndings[] = {"final", "real"};

bool isMarker(const std::string& name) {
    for (const char* m : kMarkers)
        if (name == m) return true;
    return false;
}

bool isEnding(const std::string& name) {
    for (const char* m : kEndings)
        if (name == m) return true;
    return false;
}

std::string percent(double share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f%%", 100 * share);
    return buf;
}

// A name for a child in a problem: its instance name, or its place among its parent's children.
std::string nameOf(const rt::DisplayObject& o) {
    if (!o.name().empty()) return o.name();
    if (auto* p = o.parent()) return "#" + std::to_string(p->getChildIndex(&o) + 1);
    return "#?";
}

// The name with the frame shown when the clip has more than one.
std::string nameWithFrame(const rt::DisplayObject& o) {
    std::string n = nameOf(o);
    if (o.isMovieClip()) {
        auto& mc = static_cast<const rt::MovieClip&>(o);
        if (mc.totalFrames() > 1) n += " (frame " + std::to_string(mc.currentFrame()) + ")";
    }
    return n;
}

void hashIn(size_t& h, double v) {
    h ^= std::hash<long long>()(std::llround(v * 8)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

void unpremultiply(uint32_t p, int& r, int& g, int& b) {
    const int a = int(p >> 24);
    r = int((p >> 16) & 0xFF);
    g = int((p >> 8) & 0xFF);
    b = int(p & 0xFF);
    if (a > 0 && a < 255) {
        r = std::min(255, r * 255 / a);
        g = std::min(255, g * 255 / a);
        b = std::min(255, b * 255 / a);
    }
}

}  // namespace

int colourDistance(uint32_t a, uint32_t b) {
    if (a == b) return 0;
    int r1, g1, b1, r2, g2, b2;
    unpremultiply(a, r1, g1, b1);
    unpremultiply(b, r2, g2, b2);
    return std::max({std::abs(r1 - r2), std::abs(g1 - g2), std::abs(b1 - b2)});
}

const char* ruleName(Rule r) {
    switch (r) {
        case Rule::Unseen: return "cannot be seen";
        case Rule::LooksWrong: return "right move looks wrong";
        case Rule::EmptyEnding: return "ending shows nothing";
        case Rule::MarkerInTheWay: return "marker in the way";
        case Rule::OffScreen: return "off screen";
    }
    return "?";
}

std::string Problem::line() const { return board + " " + child + " at " + shape + ": " + ruleName(rule) + ": " + detail; }

bool shown(const rt::DisplayObject& o) {
    const rt::DisplayObject* p = &o;
    for (; p; p = p->parent()) {
        if (!p->visible() || p->alpha() <= 0) return false;
        if (p->parent() == nullptr) return dynamic_cast<const rt::Stage*>(p) != nullptr;
    }
    return false;
}

bool listensForTouches(const rt::DisplayObject& o) {
    for (const std::string* type : {&rt::ev::MOUSE_DOWN, &rt::ev::MOUSE_UP, &rt::ev::CLICK, &rt::ev::TOUCH_TAP,
                                    &rt::ev::TOUCH_BEGIN, &rt::ev::TOUCH_END})
        if (o.hasEventListener(*type)) return true;
    if (auto* c = dynamic_cast<const rt::Container*>(&o))
        for (auto& ch : c->children())
            if (listensForTouches(*ch)) return true;
    return false;
}

BoardLooks::BoardLooks(rt::Runtime& rt, rt::Renderer& renderer, rt::MovieClipPtr mainAct, std::string board,
                       std::string shape)
    : rt_(rt), renderer_(renderer), mainAct_(std::move(mainAct)), board_(std::move(board)), shape_(std::move(shape)) {}

void BoardLooks::add(Rule rule, const std::string& child, const std::string& detail) {
    if (!reported_.insert(std::to_string(int(rule)) + " " + child).second) return;
    problems_.push_back({board_, child, shape_, rule, detail});
}

void BoardLooks::render() { renderer_.render(rt_.stage()); }

BoardLooks::Box BoardLooks::deviceBox(const rt::DisplayObject& o) const {
    const rt::Rect r = o.getBounds(nullptr);
    Box b;
    if (r.empty()) return b;
    b.x0 = std::max(0, int(std::floor(r.x)));
    b.y0 = std::max(0, int(std::floor(r.y)));
    b.x1 = std::min(renderer_.width(), int(std::ceil(r.right())));
    b.y1 = std::min(renderer_.height(), int(std::ceil(r.bottom())));
    return b;
}

std::vector<uint32_t> BoardLooks::grab(const Box& b) {
    std::vector<uint32_t> out;
    if (b.empty()) return out;
    const uint8_t* px = renderer_.pixels();
    if (!px) return out;
    const size_t w = size_t(b.x1 - b.x0);
    out.resize(w * size_t(b.y1 - b.y0));
    for (int y = b.y0; y < b.y1; ++y)
        std::memcpy(&out[size_t(y - b.y0) * w], px + size_t(y) * size_t(renderer_.stride()) + size_t(b.x0) * 4, w * 4);
    return out;
}

// Ink: the pixels where the object painted black and painted white differ
// (so it covers them, and nothing above it does). Seen: the ink pixels that
// differ from the board without the object.
BoardLooks::Ink BoardLooks::inkOf(rt::DisplayObject& o, const Box& b, bool withContrast) {
    Ink out;
    if (b.empty()) return out;
    std::vector<uint32_t> normal, hidden;
    if (withContrast) {
        render();
        normal = grab(b);
        o.setVisible(false);
        render();
        hidden = grab(b);
        o.setVisible(true);
    }
    const rt::ColorTransform was = o.colorTransform();
    rt::ColorTransform paint = was;
    paint.setColor(0x000000);
    o.setColorTransform(paint);
    render();
    const std::vector<uint32_t> black = grab(b);
    paint.setColor(0xFFFFFF);
    o.setColorTransform(paint);
    render();
    const std::vector<uint32_t> white = grab(b);
    o.setColorTransform(was);
    for (size_t i = 0; i < black.size(); ++i) {
        if (colourDistance(black[i], white[i]) < kInkStep) continue;
        ++out.ink;
        if (withContrast && colourDistance(normal[i], hidden[i]) >= kContrast) ++out.seen;
    }
    return out;
}

namespace {

size_t hashOf(const rt::DisplayObject& c) {
    size_t h = std::hash<const void*>()(&c);
    hashIn(h, c.visible());
    hashIn(h, c.x());
    hashIn(h, c.y());
    hashIn(h, c.scaleX());
    hashIn(h, c.scaleY());
    hashIn(h, c.rotation());
    hashIn(h, c.alpha());
    if (c.isMovieClip()) hashIn(h, static_cast<const rt::MovieClip&>(c).currentFrame());
    return h;
}

}  // namespace

std::string BoardLooks::signature() const {
    size_t h = 0;
    if (mainAct_)
        for (auto& c : mainAct_->children()) {
            hashIn(h, double(hashOf(*c) % 1000003));
            if (auto* k = dynamic_cast<const rt::Container*>(c.get()))
                for (auto& g : k->children()) hashIn(h, double(hashOf(*g) % 1000003));
        }
    return std::to_string(h);
}

void BoardLooks::settle(const std::function<bool()>& stop, const std::function<void()>& eachTick) {
    std::string before = signature();
    int still = 0;
    for (int i = 0; i < kMaxRestTicks; ++i) {
        if (stop && stop()) return;
        rt_.tick();
        if (eachTick) eachTick();
        std::string now = signature();
        if (now == before) {
            if (++still >= kRestTicks) return;
        } else {
            still = 0;
            before = std::move(now);
        }
    }
}

int BoardLooks::frameOf(const rt::DisplayObject& o) {
    return o.isMovieClip() ? static_cast<const rt::MovieClip&>(o).currentFrame() : 0;
}

void BoardLooks::look() {
    if (!mainAct_) return;
    render();
    for (auto& c : std::vector<rt::DisplayPtr>(mainAct_->children())) {
        const rt::Placement* p = fit::placementOf(*mainAct_, *c);
        if (!p || !fit::takesTouches(*p) || isMarker(c->name()) || isEnding(c->name())) continue;
        lookUnseen(*c, nameWithFrame(*c), 0);
    }
    lookOffScreen();
    lookMarkers();
}

void BoardLooks::lookUnseen(rt::DisplayObject& o, const std::string& path, int depth) {
    if (!shown(o)) return;
    if (depth == 0) {
        // A piece already played (and its target) needs no recognising until it changes.
        auto d = done_.find(&o);
        if (d != done_.end() && d->second == frameOf(o)) return;
    }
    const Box b = deviceBox(o);
    if (b.empty()) return;
    const std::string key = path + "@" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," +
                            std::to_string(b.x1) + "," + std::to_string(b.y1);
    if (!lookedAt_.insert(key).second) return;
    const Ink k = inkOf(o, b, true);
    if (k.ink < kMinInk) {
        // Only what the child must touch needs ink of its own: judged once the play shows whether it is.
        if (depth == 0) blank_.push_back({o.weak_from_this(), path, listensForTouches(o), moves_});
        return;
    }
    const double needed = std::min(double(k.ink), std::max(double(kMinInk), kOutline * 4 * std::sqrt(double(k.ink))));
    if (k.seen < needed) {
        add(Rule::Unseen, path,
            "only " + std::to_string(k.seen) + " of its " + std::to_string(k.ink) +
                " ink pixels stand out from what lies under it (" + std::to_string(int(std::ceil(needed))) +
                " needed)");
        return;
    }
    if (depth >= 2 || !o.isContainer()) return;
    auto& c = static_cast<rt::Container&>(o);
    for (auto& ch : std::vector<rt::DisplayPtr>(c.children())) lookUnseen(*ch, path + "/" + nameWithFrame(*ch), depth + 1);
}

void BoardLooks::lookOffScreen() {
    const rt::Rect screen{0, 0, double(renderer_.width()), double(renderer_.height())};
    for (auto& c : mainAct_->children()) {
        if (!shown(*c)) continue;
        const rt::Placement* p = fit::placementOf(*mainAct_, *c);
        const bool ending = isEnding(c->name());
        if (!ending && (!p || !fit::takesTouches(*p))) continue;
        const rt::Rect box = c->getBounds(nullptr);
        if (box.empty() || !fit::overlaps(box, screen)) continue;   // parked out of sight, or gone
        if (box.x >= -kEdgeSlack && box.y >= -kEdgeSlack && box.right() <= screen.right() + kEdgeSlack &&
            box.bottom() <= screen.bottom() + kEdgeSlack)
            continue;
        add(Rule::OffScreen, nameOf(*c), fit::describe(box) + " leaves the screen " + fit::describe(screen));
    }
}

namespace {

// The child of `mainAct` a touch at a stage point lands on.
rt::DisplayObject* childUnder(rt::Runtime& rt, const rt::MovieClip& mainAct, double x, double y) {
    for (rt::DisplayObject* o = rt.hitTarget(x, y); o; o = o->parent())
        if (o->parent() == &mainAct) return o;
    return nullptr;
}

}  // namespace

void BoardLooks::lookMarkers() {
    std::vector<rt::DisplayPtr> kids;
    for (auto& c : mainAct_->children())
        if (shown(*c)) kids.push_back(c);
    for (auto& c : kids)
        if (listensForTouches(*c)) listened_.insert(c.get());
    constexpr int kGrid = 6;
    for (size_t i = 0; i < kids.size(); ++i) {
        rt::DisplayObject& over = *kids[i];
        if (listened_.count(&over) && !isMarker(over.name())) continue;
        const rt::Rect overBox = over.getBounds(nullptr);
        for (size_t j = 0; j < i; ++j) {
            rt::DisplayObject& under = *kids[j];
            const rt::Rect underBox = under.getBounds(nullptr);
            const rt::Rect both = overBox.intersected(underBox);
            if (both.empty() || underBox.empty()) continue;
            // Where a child aims: the middle of the box.
            const rt::Point mid{underBox.x + underBox.width / 2, underBox.y + underBox.height / 2};
            bool middle = false;
            if (both.contains(mid.x, mid.y) && childUnder(rt_, *mainAct_, mid.x, mid.y) == &over) {
                over.setVisible(false);
                middle = childUnder(rt_, *mainAct_, mid.x, mid.y) == &under;
                over.setVisible(true);
            }
            std::vector<rt::Point> onOver;
            for (int gx = 0; gx < kGrid; ++gx)
                for (int gy = 0; gy < kGrid; ++gy) {
                    const rt::Point p{both.x + both.width * (gx + 0.5) / kGrid, both.y + both.height * (gy + 0.5) / kGrid};
                    if (childUnder(rt_, *mainAct_, p.x, p.y) == &over) onOver.push_back(p);
                }
            int stolen = 0;
            over.setVisible(false);
            for (auto p : onOver) stolen += childUnder(rt_, *mainAct_, p.x, p.y) == &under;
            over.setVisible(true);
            if (stolen == 0 && !middle) continue;
            const double share = double(stolen) / (kGrid * kGrid) * (both.width * both.height) /
                                 (underBox.width * underBox.height);
            auto& k = conflicts_[{&over, &under}];
            k.middle = k.middle || middle;
            if (share > k.share || !k.over) {
                k.over = &over;
                k.overRef = kids[i];
                k.underRef = kids[j];
                k.overName = nameOf(over);
                k.underName = nameOf(under);
                k.share = share;
            }
        }
    }
}

void BoardLooks::lookEndings() {
    for (const char* name : kEndings) {
        auto c = mainAct_->getChildByName(name);
        if (!c || !shown(*c)) continue;
        Ending& e = endings_[name];
        e.shown = true;
        if (e.inked) continue;
        // Looked at again when it changed, and every few ticks for what animates deeper inside.
        const Box b = deviceBox(*c);
        const size_t state = stateOf(*c) ^ (size_t(b.x0) << 1) ^ (size_t(b.y0) << 17) ^ (size_t(b.area()) << 33);
        if (e.looks > 0 && state == e.state && ++e.idle < 6) continue;
        e.state = state;
        e.idle = 0;
        ++e.looks;
        const Ink k = inkOf(*c, b, false);
        if (k.ink >= std::max(double(kMinInk), kEndingInkShare * b.area())) e.inked = true;
    }
}

void BoardLooks::moved(const solve::Move& m, const std::function<bool()>& stop) {
    if (m.phase == solve::Move::Phase::Starting) {
        if (m.touched) {
            pressed_.insert(m.touched.get());
            presses_.push_back({moves_, m.touched.get()});
        }
        emptyTarget_.clear();
        if (m.target && m.piece) {
            render();
            emptyBox_ = deviceBox(*m.target);
            emptyTarget_ = grab(emptyBox_);
            pieceBefore_ = m.piece->getBounds(nullptr);
            targetBefore_ = stateOf(*m.target);
            roundBefore_ = frameOf(*mainAct_);
            targetResponded_ = false;
        }
        return;
    }
    ++moves_;
    settle(stop, m.target ? [&] { targetResponded_ = targetResponded_ || stateOf(*m.target) != targetBefore_; }
                          : std::function<void()>());
    for (const auto& o : {m.touched, m.piece, m.target})
        if (o) done_[o.get()] = frameOf(*o);
    look();
    judgeMove(m);
}

size_t BoardLooks::stateOf(const rt::DisplayObject& o) {
    size_t h = hashOf(o);
    if (auto* c = dynamic_cast<const rt::Container*>(&o))
        for (auto& g : c->children()) hashIn(h, double(hashOf(*g) % 1000003));
    return h;
}

void BoardLooks::judgeMove(const solve::Move& m) {
    if (!m.target || !m.piece || emptyTarget_.empty()) return;
    rt::DisplayObject& piece = *m.piece;
    rt::DisplayObject& target = *m.target;
    // The game put the target away (its ending, or the next round): nothing to judge.
    if (!shown(target) || frameOf(*mainAct_) != roundBefore_) return;
    // A piece back where it was, off the target, was refused: nothing to judge.
    if (shown(piece)) {
        const rt::Rect now = piece.getBounds(nullptr);
        const rt::Rect back = now.intersected(pieceBefore_);
        if (!now.empty() && back.width * back.height > 0.5 * now.width * now.height &&
            !fit::overlaps(now, target.getBounds(nullptr)))
            return;
    }
    render();
    const std::vector<uint32_t> after = grab(emptyBox_);
    const bool pieceShown = piece.visible(), targetShown = target.visible();
    piece.setVisible(false);
    target.setVisible(false);
    render();
    const std::vector<uint32_t> bare = grab(emptyBox_);
    piece.setVisible(pieceShown);
    target.setVisible(targetShown);
    render();
    int fromEmpty = 0, fromBare = 0;
    for (size_t i = 0; i < after.size() && i < emptyTarget_.size(); ++i) {
        fromEmpty += colourDistance(after[i], emptyTarget_[i]) >= kContrast;
        fromBare += colourDistance(after[i], bare[i]) >= kContrast;
    }
    // Measured against the smaller of piece and target: a hat on a large figure still shows.
    const double n = std::max(1.0, std::min(double(after.size()), pieceBefore_.width * pieceBefore_.height));
    if (fromBare < kTakenShare * n)
        add(Rule::LooksWrong, nameOf(target),
            "after " + nameOf(piece) + " was taken its box shows only what lies under it (" + percent(fromBare / n) +
                " of the piece's size differs)");
    else if (fromEmpty < kTakenShare * n && !targetResponded_)
        add(Rule::LooksWrong, nameOf(target),
            "after " + nameOf(piece) + " was taken its box looks as it did empty (" + percent(fromEmpty / n) +
                " of the piece's size changed)");
}

void BoardLooks::ending(const std::function<bool()>& won, int maxTicks, const std::function<void()>& atWin) {
    int i = 0;
    for (; i < maxTicks && !won(); ++i) {
        lookEndings();
        rt_.tick();
    }
    if (!won()) return;
    if (atWin) atWin();
    // The finished picture may still come up while the win is shown.
    for (int t = 0; t < kEndingTailTicks; ++t) {
        lookEndings();
        rt_.tick();
    }
    lookEndings();
}

const std::vector<Problem>& BoardLooks::finish() {
    for (const auto& b : blank_) {
        auto o = b.object.lock();
        if (!o) continue;
        bool pressedLater = false;
        for (auto [at, what] : presses_) pressedLater = pressedLater || (what == o.get() && at >= b.moves);
        if (b.listened || pressedLater) add(Rule::Unseen, b.path, "shows no ink");
    }
    for (auto& [name, e] : endings_)
        if (e.shown && !e.inked) add(Rule::EmptyEnding, name, "shown with no ink");
    for (auto& [key, k] : conflicts_) {
        if ((k.share < kStolenShare && !k.middle) || k.overRef.expired() || k.underRef.expired()) continue;
        const bool marker = isMarker(k.overName) || (!pressed_.count(k.over) && !listened_.count(k.over));
        const rt::DisplayObject* under = k.underRef.lock().get();
        const bool used = pressed_.count(under) || listened_.count(under);
        if (marker && used)
            add(Rule::MarkerInTheWay, k.overName,
                "takes touches on " + percent(k.share) + " of " + k.underName +
                    (k.middle ? ", its middle included" : ""));
    }
    return problems_;
}

}  // namespace looks
