/*
 * Finds objects by instance name, either as a direct child that is remembered between calls or
 * breadth-first through a whole subtree.
 */
#include "kit/names.h"

#include <deque>

namespace kit {

rt::DisplayPtr KeptChild::get(const rt::Container& board) {
    auto c = kept_.lock();
    // The parent test rejects a child that is still alive but has left this board.
    if (c && c->parent() == &board) return c;
    c = board.getChildByName(name_);
    kept_ = c;
    return c;
}

rt::DisplayPtr findNamed(const rt::DisplayPtr& root, const std::string& name) {
    if (!root || !root->isContainer()) return nullptr;
    std::deque<const rt::Container*> todo{static_cast<const rt::Container*>(root.get())};
    while (!todo.empty()) {
        const rt::Container* c = todo.front();
        todo.pop_front();
        // The root's own name is not tested.
        for (auto& ch : c->children())
            if (ch->name() == name) return ch;
        for (auto& ch : c->children())
            if (ch->isContainer()) todo.push_back(static_cast<const rt::Container*>(ch.get()));
    }
    return nullptr;
}

}  // namespace kit
