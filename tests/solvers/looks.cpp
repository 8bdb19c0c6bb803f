#include "tests/solvers/looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    out.reserve(size_t(b.area()));
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) out.push_back(renderer_.pixel(x, y));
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

static size_t hashOf(const rt::DisplayObject& c) {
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

void BoardLooks::settle(const std::function<bool()>& stop) {
    std::string before = signature();
    int still = 0;
    for (int i = 0; i < kMaxRestTicks; ++i) {
        if (stop && stop()) return;
        rt_.tick();
        std::string now = signature();
        if (now == before) {
            if (++still >= kRestTicks) return;
        } else {
            still = 0;
            before = std::move(now);
        }
    }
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
    lookEndings();
}

void BoardLooks::lookUnseen(rt::DisplayObject& o, const std::string& path, int depth) {
    if (!shown(o)) return;
    const Box b = deviceBox(o);
    if (b.empty()) return;
    const std::string key = path + "@" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," +
                            std::to_string(b.x1) + "," + std::to_string(b.y1);
    if (!lookedAt_.insert(key).second) return;
    const Ink k = inkOf(o, b, true);
    if (k.ink < kMinInk) {
        if (depth == 0) add(Rule::Unseen, path, "shows no ink");
        return;
    }
    if (k.seen < kSeenShare * k.ink)
        add(Rule::Unseen, path,
            "only " + percent(double(k.seen) / k.ink) + " of its ink stands out from what lies under it");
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
    constexpr int kGrid = 8;
    for (size_t i = 0; i < kids.size(); ++i) {
        rt::DisplayObject& over = *kids[i];
        if (listened_.count(&over) && !isMarker(over.name())) continue;
        const rt::Rect overBox = over.getBounds(nullptr);
        for (size_t j = 0; j < i; ++j) {
            rt::DisplayObject& under = *kids[j];
            const rt::Rect underBox = under.getBounds(nullptr);
            const rt::Rect both = overBox.intersected(underBox);
            if (both.empty() || underBox.empty()) continue;
            std::vector<rt::Point> onOver;
            for (int gx = 0; gx < kGrid; ++gx)
                for (int gy = 0; gy < kGrid; ++gy) {
                    const rt::Point p{both.x + both.width * (gx + 0.5) / kGrid, both.y + both.height * (gy + 0.5) / kGrid};
                    if (childUnder(rt_, *mainAct_, p.x, p.y) == &over) onOver.push_back(p);
                }
            if (onOver.empty()) continue;
            int stolen = 0;
            over.setVisible(false);
            for (auto p : onOver) stolen += childUnder(rt_, *mainAct_, p.x, p.y) == &under;
            over.setVisible(true);
            if (stolen == 0) continue;
            const double share = double(stolen) / (kGrid * kGrid) * (both.width * both.height) /
                                 (underBox.width * underBox.height);
            auto& k = conflicts_[{&over, &under}];
            if (share > k.share) {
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
        const Box b = deviceBox(*c);
        const Ink k = inkOf(*c, b, false);
        if (k.ink >= std::max(double(kMinInk), kEndingInkShare * b.area())) e.inked = true;
    }
}

void BoardLooks::moved(const solve::Move& m, const std::function<bool()>& stop) {
    if (m.phase == solve::Move::Phase::Starting) {
        if (m.piece) pressed_.insert(m.piece.get());
        emptyTarget_.clear();
        if (m.target && m.piece) {
            render();
            emptyBox_ = deviceBox(*m.target);
            emptyTarget_ = grab(emptyBox_);
            pieceBefore_ = m.piece->getBounds(nullptr);
        }
        return;
    }
    settle(stop);
    look();
    judgeMove(m);
}

void BoardLooks::judgeMove(const solve::Move& m) {
    if (!m.target || !m.piece || emptyTarget_.empty()) return;
    rt::DisplayObject& piece = *m.piece;
    rt::DisplayObject& target = *m.target;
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
    const double n = double(std::max<size_t>(1, after.size()));
    if (fromEmpty < kSameShare * n)
        add(Rule::LooksWrong, nameOf(target),
            "after " + nameOf(piece) + " was taken its box looks as it did empty (" + percent(fromEmpty / n) +
                " changed)");
    else if (fromBare < kSameShare * n)
        add(Rule::LooksWrong, nameOf(target),
            "after " + nameOf(piece) + " was taken its box shows only what lies under it (" +
                percent(fromBare / n) + " differs)");
}

void BoardLooks::ending(const std::function<bool()>& won, int maxTicks) {
    for (int i = 0; i < maxTicks && !won(); ++i) {
        lookEndings();
        rt_.tick();
    }
    lookEndings();
}

const std::vector<Problem>& BoardLooks::finish() {
    for (auto& [name, e] : endings_)
        if (e.shown && !e.inked) add(Rule::EmptyEnding, name, "shown with no ink");
    for (auto& [key, k] : conflicts_) {
        if (k.share < kStolenShare || k.overRef.expired() || k.underRef.expired()) continue;
        const bool marker = isMarker(k.overName) || (!pressed_.count(k.over) && !listened_.count(k.over));
        const rt::DisplayObject* under = k.underRef.lock().get();
        const bool used = pressed_.count(under) || listened_.count(under);
        if (marker && used)
            add(Rule::MarkerInTheWay, k.overName, "takes touches on " + percent(k.share) + " of " + k.underName);
    }
    return problems_;
}

}  // namespace looks
