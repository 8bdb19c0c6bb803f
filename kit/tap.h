#pragma once
// Tap handlers on board clips. A tap (a press and a release on the same
// clip) on a clip or on anything inside it bubbles to the clip holding the
// handler, which hears the clip the finger hit and its instance name: the
// holder itself, or an inner clip when the finger landed on one.
//
// A clip "takes taps" while its handler is on; games switch handlers off
// and on again as their rounds go. Every listener goes through the game's
// scope, so no handler runs once the game is torn down.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/scope.h"
#include "platform/display/display.h"

namespace kit {

struct Tap {
    rt::MovieClipPtr holder;   // the clip holding the handler
    rt::DisplayPtr hit;        // the clip the finger hit: the holder or a clip inside it
    std::string hitName;       // the hit clip's instance name
    rt::Point stagePoint;      // where the finger was, in stage coordinates
};
using TapFn = std::function<void(const Tap&)>;

class TapHandlers {
public:
    // Lives within its scope's lifetime (declared after the scope). Taps are
    // clicks: the press and the release land on the same clip.
    explicit TapHandlers(GameScope& scope);
    ~TapHandlers();
    TapHandlers(const TapHandlers&) = delete;
    TapHandlers& operator=(const TapHandlers&) = delete;

    // Gives the clip its handler (in place of one it had); it takes taps at once.
    void add(const rt::MovieClipPtr& clip, TapFn fn);
    // The clip stops taking taps, or takes them again with the handler it was given.
    void disable(const rt::DisplayObject& clip);
    void enable(const rt::DisplayObject& clip);
    void disableAll();
    void enableAll();
    // Takes the handler away for good.
    void remove(const rt::DisplayObject& clip);
    void removeAll();

    bool has(const rt::DisplayObject& clip) const;
    bool takesTaps(const rt::DisplayObject& clip) const;

private:
    struct Entry {
        std::weak_ptr<rt::DisplayObject> clip;
        TapFn fn;
        Handle listener = 0;
        bool on = true;
    };
    GameScope& scope_;
    std::map<const rt::DisplayObject*, Entry> entries_;

    Entry* entryOf(const rt::DisplayObject& clip);
    const Entry* entryOf(const rt::DisplayObject& clip) const;
    void heard(const rt::DisplayObject* holder, rt::Event& e);
};

}  // namespace kit
