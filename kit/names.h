#pragma once
// Finding content by instance name: exact, prefix, suffix and contains
// tests, in child order, and typed look-ups of board clips.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace kit {

using NameTest = std::function<bool(const rt::DisplayObject&)>;

inline NameTest nameIs(std::string n) {
    return [n = std::move(n)](const rt::DisplayObject& o) { return o.name() == n; };
}
inline NameTest nameStarts(std::string p) {
    return [p = std::move(p)](const rt::DisplayObject& o) { return rt::startsWith(o.name(), p); };
}
inline NameTest nameEnds(std::string s) {
    return [s = std::move(s)](const rt::DisplayObject& o) { return rt::endsWith(o.name(), s); };
}
inline NameTest nameHas(std::string s) {
    return [s = std::move(s)](const rt::DisplayObject& o) { return rt::containsText(o.name(), s); };
}

// A decoy: an object with "objwrong" in its name, which the child must leave.
inline bool isDecoy(const rt::DisplayObject& o) { return rt::containsText(o.name(), "objwrong"); }

// The first object of that instance name inside a clip, nearest first
// (children before grandchildren). The host and the games find the clips of
// an activity's clip set (`mainAct`, `tapAnim`, `hand_exp`, `bgameover`, `bg`)
// by this one rule.
rt::DisplayPtr findNamed(const rt::DisplayPtr& root, const std::string& name);

// A child of a board found by its name once and kept, for code that reaches
// it every frame; it is looked for again only when it has left the board
// (its timeline took it off) or was not found.
class KeptChild {
public:
    explicit KeptChild(std::string name) : name_(std::move(name)) {}
    rt::DisplayPtr get(const rt::Container& board);

private:
    std::string name_;
    std::weak_ptr<rt::DisplayObject> kept_;
};
inline rt::MovieClipPtr findClip(const rt::DisplayPtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(findNamed(root, name));
}

// The child of that name as a movie clip, or null.
inline rt::MovieClipPtr clipNamed(const rt::Container& c, const std::string& name) {
    return c.childAs<rt::MovieClip>(name);
}
// The movie clips among the children that pass the test, in child order.
inline std::vector<rt::MovieClipPtr> clipsWhere(const rt::Container& c, const NameTest& test) {
    std::vector<rt::MovieClipPtr> out;
    for (auto& ch : c.children())
        if (ch->isMovieClip() && test(*ch)) out.push_back(std::static_pointer_cast<rt::MovieClip>(ch));
    return out;
}
// Every movie clip among the children, in child order.
inline std::vector<rt::MovieClipPtr> clipsWhere(const rt::Container& c) {
    return clipsWhere(c, [](const rt::DisplayObject&) { return true; });
}

// The same from the second child from the bottom upwards: the bottom-most
// child (a board's or a container's base picture) is never taken.
inline std::vector<rt::MovieClipPtr> clipsAboveBottom(const rt::Container& c, const NameTest& test) {
    std::vector<rt::MovieClipPtr> out;
    for (int i = 1; i < c.numChildren(); ++i) {
        auto ch = c.children()[size_t(i)];
        if (ch->isMovieClip() && test(*ch)) out.push_back(std::static_pointer_cast<rt::MovieClip>(ch));
    }
    return out;
}

}  // namespace kit
