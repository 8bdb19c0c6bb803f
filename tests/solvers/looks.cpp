#include "tests/solvers/looks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "host/category_player.h"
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

// A colour to 4 bits a channel, straight.
int quantised(uint32_t p) {
    int r, g, b;
    unpremultiply(p, r, g, b);
    return (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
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

std::string Problem::line() const {
    return board + " " + child + " at " + shape + ": " + ruleName(rule) + ": " + detail +
           (when.empty() ? "" : ", " + when);
}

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
    const std::string when = ending_     ? "in the ending"
                             : moves_ < 0  ? ""
                             : moves_ == 0 ? "at the start"
                                           : "after move " + std::to_string(moves_);
    problems_.push_back({board_, child, shape_, rule, detail, when});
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

std::vector<rt::DisplayPtr> BoardLooks::hideAboveBoard() {
    std::vector<rt::DisplayPtr> hidden;
    rt::DisplayObject* top = mainAct_.get();
    while (top && top->parent() && top->parent() != &rt_.stage()) top = top->parent();
    bool above = false;
    for (auto& c : rt_.stage().children()) {
        if (above && c->visible()) {
            c->setVisible(false);
            hidden.push_back(c);
        }
        above = above || c.get() == top;
    }
    return hidden;
}

// Ink: the pixels where the object painted black and painted white differ
// (so it covers them, and nothing above it does). Seen: the ink pixels that
// differ from the board without the object. Measured without the host's
// layers over the board (the hand, the star, the victory animation, the
// buttons): what the game itself shows.
BoardLooks::Ink BoardLooks::inkOf(rt::DisplayObject& o, const Box& b, bool withContrast, std::vector<char>* mask) {
    Ink out;
    if (b.empty()) return out;
    const std::vector<rt::DisplayPtr> above = hideAboveBoard();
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
    for (auto& c : above) c->setVisible(true);
    if (mask) mask->assign(black.size(), 0);
    for (size_t i = 0; i < black.size(); ++i) {
        if (colourDistance(black[i], white[i]) < kInkStep) continue;
        if (mask) (*mask)[i] = 1;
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

std::string BoardLooks::signature() {
    size_t h = 0;
    previous_ = std::move(current_);
    current_.clear();
    if (mainAct_)
        for (auto& c : mainAct_->children()) {
            current_[c.get()] = hashOf(*c);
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
        lookEndings();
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
    blank_.clear();
    render();
    for (auto& c : std::vector<rt::DisplayPtr>(mainAct_->children())) {
        const rt::Placement* p = fit::placementOf(*mainAct_, *c);
        if (!p || !fit::takesTouches(*p) || isMarker(c->name()) || isEnding(c->name())) continue;
        lookUnseen(*c, nameWithFrame(*c), 0);
    }
    lookOffScreen();
    lookMarkers();
}

void BoardLooks::lookUnseen(rt::DisplayObject& o, const std::string& path, int depth, bool onSibling) {
    if (!shown(o)) return;
    if (depth == 0) {
        // A piece already played, and its target, need no recognising.
        if (done_.count(&o)) return;
    }
    const Box b = deviceBox(o);
    if (b.empty()) return;
    const std::string key = path + "@" + std::to_string(b.x0) + "," + std::to_string(b.y0) + "," +
                            std::to_string(b.x1) + "," + std::to_string(b.y1);
    if (!lookedAt_.insert(key).second) return;
    // Inside a child, what lies over a sibling is judged (the picture on its
    // card); the bottom-most part (the water behind a bowl's rim) is only
    // part of the child's own look, judged with it.
    if (depth > 0 && !onSibling) {
        lookInside(o, path, depth);
        return;
    }
    const Ink k = inkOf(o, b, true);
    if (k.ink < kMinInk) {
        // Judged when the solver's next move touches it: what the child must
        // touch needs ink of its own. Looked at again at every look, as what
        // covered it may go.
        if (depth == 0) {
            blank_[&o] = path;
            lookedAt_.erase(key);
        }
        return;
    }
    if (depth == 0) blank_.erase(&o);
    const double needed = std::min(double(k.ink), std::max(double(kMinInk), kOutline * 4 * std::sqrt(double(k.ink))));
    if (k.seen < needed) {
        add(Rule::Unseen, path,
            "only " + std::to_string(k.seen) + " of its " + std::to_string(k.ink) +
                " ink pixels stand out from what lies under it (" + std::to_string(int(std::ceil(needed))) +
                " needed)");
        return;
    }
    lookInside(o, path, depth);
}

void BoardLooks::lookInside(rt::DisplayObject& o, const std::string& path, int depth) {
    if (depth >= 2 || !o.isContainer()) return;
    auto& c = static_cast<rt::Container&>(o);
    bool below = false;
    for (auto& ch : std::vector<rt::DisplayPtr>(c.children())) {
        lookUnseen(*ch, path + "/" + nameWithFrame(*ch), depth + 1, below);
        below = below || shown(*ch);
    }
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
        // Still moving in the last tick (a balloon floating by): judged where it comes to rest.
        auto before = previous_.find(c.get());
        if (before != previous_.end() && before->second != hashOf(*c)) continue;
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
                    const rt::Point p{both.x + both.width * (gx + 0.5) / kGrid,
                                      both.y + both.height * (gy + 0.5) / kGrid};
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
            auto blank = blank_.find(m.touched.get());
            if (blank != blank_.end()) add(Rule::Unseen, blank->second, "shows no ink where it is touched");
        }
        emptyTarget_.clear();
        if (m.target && m.piece) {
            const std::vector<rt::DisplayPtr> above = hideAboveBoard();
            render();
            emptyBox_ = deviceBox(*m.target);
            emptyTarget_ = grab(emptyBox_);
            emptyFrame_ = grab({0, 0, renderer_.width(), renderer_.height()});
            for (auto& c : above) c->setVisible(true);
            pieceBefore_ = m.piece->getBounds(nullptr);
            targetBefore_ = stateOf(*m.target);
            roundBefore_ = frameOf(*mainAct_);
            targetChanges_ = 0;
            // The piece's colours: those of a share of its ink.
            palette_.clear();
            const Box pb = deviceBox(*m.piece);
            const Ink k = inkOf(*m.piece, pb, false, &inkMask_);
            pieceInk_ = k.ink;
            render();
            const std::vector<uint32_t> look = grab(pb);
            std::map<int, std::pair<int, uint32_t>> counts;   // colour bin: pixels, one of them
            for (size_t i = 0; i < look.size() && i < inkMask_.size(); ++i)
                if (inkMask_[i]) {
                    auto& c = counts[quantised(look[i])];
                    if (c.first++ == 0) c.second = look[i];
                }
            // Only the colours the empty target does not show already tell the piece is there.
            std::map<int, std::pair<int, uint32_t>> targetCounts;
            for (uint32_t px : emptyTarget_) {
                auto& c = targetCounts[quantised(px)];
                if (c.first++ == 0) c.second = px;
            }
            std::vector<uint32_t> targetColours;
            for (auto& [bin, c] : targetCounts)
                if (c.first >= kPaletteShare * double(emptyTarget_.size())) targetColours.push_back(c.second);
            for (auto& [bin, c] : counts) {
                if (c.first < kPaletteShare * k.ink) continue;
                bool shownAlready = false;
                for (uint32_t t : targetColours) shownAlready = shownAlready || colourDistance(c.second, t) < kChanged;
                if (!shownAlready) palette_.push_back(c.second);
            }
        }
        return;
    }
    ++moves_;
    settle(stop, m.target ? [&] {
        const size_t now = stateOf(*m.target);
        if (now != targetBefore_) ++targetChanges_;
        targetBefore_ = now;
    }
                          : std::function<void()>());
    // A piece dragged onto its target, and the target, are played: a tap leaves
    // what it touched in play (a card turned, a tile rotated).
    if (m.target)
        for (const auto& o : {m.touched, m.piece, m.target})
            if (o) done_.insert(o.get());
    look();
    judgeMove(m);
}

size_t BoardLooks::stateOf(const rt::DisplayObject& o) {
    size_t h = hashOf(o);
    if (auto* c = dynamic_cast<const rt::Container*>(&o))
        for (auto& g : c->children()) hashIn(h, double(hashOf(*g) % 1000003));
    return h;
}

bool BoardLooks::likePiece(uint32_t pixel) const {
    for (uint32_t c : palette_)
        if (colourDistance(pixel, c) < kChanged) return true;
    return false;
}

void BoardLooks::judgeMove(const solve::Move& m) {
    if (!m.target || !m.piece || emptyTarget_.empty() || palette_.empty()) return;
    rt::DisplayObject& piece = *m.piece;
    rt::DisplayObject& target = *m.target;
    // The game put the target away (its ending, or the next round): nothing to judge.
    if (!shown(target) || frameOf(*mainAct_) != roundBefore_) return;
    // A piece still on show was refused (back where it was, off the target)
    // or shows on its target: nothing to judge. (Whether it can be seen
    // there is the first rule's.)
    if (shown(piece)) return;
    // A target that played an answer (a character eating) has shown the move.
    if (targetChanges_ >= kAnswerChanges) return;
    const std::vector<rt::DisplayPtr> above = hideAboveBoard();
    render();
    // The target's box before and after: a filled target may be larger than the empty one.
    Box box = emptyBox_, now = deviceBox(target);
    if (!now.empty())
        box = {std::min(box.x0, now.x0), std::min(box.y0, now.y0), std::max(box.x1, now.x1), std::max(box.y1, now.y1)};
    const std::vector<uint32_t> after = grab(box);
    for (auto& c : above) c->setVisible(true);
    // Pixels of that box that changed since the move and now show the piece's colours.
    int like = 0;
    const int w = box.x1 - box.x0;
    for (size_t i = 0; i < after.size(); ++i) {
        const int x = box.x0 + int(i) % w, y = box.y0 + int(i) / w;
        const uint32_t before = emptyFrame_[size_t(y) * size_t(renderer_.width()) + size_t(x)];
        if (colourDistance(after[i], before) >= kChanged && likePiece(after[i])) ++like;
    }
    const double needed = std::min(0.5 * pieceInk_, std::max(double(kMinInk), kTrace * std::sqrt(pieceInk_)));
    if (like < needed)
        add(Rule::LooksWrong, nameOf(target),
            "after " + nameOf(piece) + " was taken only " + std::to_string(like) +
                " pixels of its box show its colours (" + std::to_string(int(std::ceil(needed))) + " needed)");
}

void BoardLooks::ending(const std::function<bool()>& won, int maxTicks, const std::function<void()>& atWin) {
    ending_ = true;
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
    ending_ = false;
    moves_ = -1;   // what needs the whole play is judged over the whole play
    for (auto& [name, e] : endings_)
        if (e.shown && !e.inked) add(Rule::EmptyEnding, name, "shown with no ink");
    // In name order, so that a run reads the same every time.
    std::vector<const Conflict*> order;
    for (auto& [key, k] : conflicts_) order.push_back(&k);
    std::sort(order.begin(), order.end(), [](const Conflict* a, const Conflict* b) {
        return std::tie(a->overName, a->underName) < std::tie(b->overName, b->underName);
    });
    for (const Conflict* c : order) {
        const Conflict& k = *c;
        if (k.overRef.expired() || k.underRef.expired()) continue;
        // A marker has no business taking any touch; another child the game
        // never takes a touch on is in the way once it takes a share or the middle.
        const bool named = isMarker(k.overName);
        if (!named && k.share < kStolenShare && !k.middle) continue;
        const bool marker = named || (!pressed_.count(k.over) && !listened_.count(k.over));
        const rt::DisplayObject* under = k.underRef.lock().get();
        const bool used = pressed_.count(under) || listened_.count(under);
        if (marker && used)
            add(Rule::MarkerInTheWay, k.overName,
                "takes touches on " + (k.share < 0.01 ? std::string("a spot") : percent(k.share)) + " of " +
                    k.underName +
                    (k.middle ? ", its middle included" : ""));
    }
    return problems_;
}

// ------------------------------------------------------------ the package

void PackageLooks::listed(const std::string& category, const std::string& swf) {
    auto& v = categories[category];
    if (std::find(v.begin(), v.end(), swf) == v.end()) v.push_back(swf);
}

void PackageLooks::started(solve::Board& b, const host::CategoryPlayer& player) {
    swf_ = player.row().swfName;
    looks_ = std::make_unique<BoardLooks>(b.runtime(), renderer_, b.mainAct(), swf_, shape_);
    winShot_ = false;
    looks_->settle();
    looks_->look();
    if (shoot) shoot(swf_, false);
}

void PackageLooks::moved(solve::Board& b, const solve::Move& m) {
    if (!looks_) return;
    looks_->moved(m, [&] { return b.won(); });
    if (b.won()) shootWin();
}

void PackageLooks::solved(solve::Board& b) {
    if (looks_) looks_->ending([&] { return b.won(); }, 24 * 60, [&] { shootWin(); });
}

void PackageLooks::won(solve::Board&) { shootWin(); }

void PackageLooks::finished(solve::Board&) {
    if (!looks_) return;
    for (const auto& p : looks_->finish()) problems.push_back(p);
    looks_.reset();
}

void PackageLooks::shootWin() {
    if (winShot_ || !looks_ || !shoot) return;
    winShot_ = true;
    const std::vector<rt::DisplayPtr> above = looks_->hideAboveBoard();
    looks_->render();
    shoot(swf_, true);
    for (auto& c : above) c->setVisible(true);
}

}  // namespace looks
