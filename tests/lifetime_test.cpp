// Objects freed by their own listeners: a roll-out listener that takes its
// container off the display list, a listener that drops the last reference
// to the dispatcher running it, and the stage-attachment events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/display/events.h"
#include "tests/harness.h"

namespace {

std::shared_ptr<rt::Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(0x3366cc);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

TEST(Lifetime, RollOutListenerThatRemovesItsOwnContainer) {
    harness::Harness h;
    // Only the display list holds the outer and inner containers.
    {
        auto outer = std::make_shared<rt::Container>();
        auto inner = std::make_shared<rt::Container>();
        inner->addChild(box(100, 100, 100, 100));
        outer->addChild(inner);
        h.stage().addChild(outer);
        std::weak_ptr<rt::Container> weakOuter = outer;
        inner->addEventListener(rt::ev::ROLL_OUT, [&h, weakOuter](rt::Event&) {
            if (auto o = weakOuter.lock()) h.stage().removeChild(o.get());
        });
    }
    int outerRollOuts = 0;
    h.stage().getChildAt(0)->addEventListener(rt::ev::ROLL_OUT, [&](rt::Event&) { ++outerRollOuts; });
    h.press(150, 150);
    h.move(600, 600);  // off the box: roll-out walks inner, then outer
    h.release(600, 600);
    EXPECT_EQ(h.stage().numChildren(), 0);
    EXPECT_EQ(outerRollOuts, 1);
}

TEST(Lifetime, ListenerDropsTheLastReferenceToItsDispatcher) {
    // A plain dispatcher, and a repeating timer, each freed by its own listener.
    auto d = std::make_shared<rt::EventDispatcher>();
    int runs = 0;
    d->addEventListener("go", [&](rt::Event&) {
        ++runs;
        d.reset();
    });
    d->addEventListener("go", [&](rt::Event&) { ++runs; });
    d->dispatchEvent(std::string("go"));
    EXPECT_FALSE(d);
    EXPECT_EQ(runs, 1);  // the second listener went with its dispatcher

    harness::Harness h;
    auto timer = h.rt().timers().createTimer(100, 0);
    int ticks = 0;
    timer->addEventListener(rt::ev::TIMER, [&](rt::Event&) {
        ++ticks;
        timer.reset();
    });
    timer->start();
    h.advance(500);
    EXPECT_EQ(ticks, 1);
}

TEST(Lifetime, StageAttachmentIsAnnouncedToTheObjectAndItsChildren) {
    harness::Harness h;
    auto outer = std::make_shared<rt::Container>();
    auto leaf = box(0, 0, 10, 10);
    outer->addChild(leaf);
    std::vector<std::string> seen;
    for (auto* o : {static_cast<rt::DisplayObject*>(outer.get()), static_cast<rt::DisplayObject*>(leaf.get())}) {
        const std::string who = o == outer.get() ? "outer" : "leaf";
        o->addEventListener(rt::ev::ADDED_TO_STAGE, [&seen, who](rt::Event&) { seen.push_back("+" + who); });
        o->addEventListener(rt::ev::REMOVED_FROM_STAGE, [&seen, who](rt::Event&) { seen.push_back("-" + who); });
    }
    auto off = std::make_shared<rt::Container>();
    off->addChild(outer);  // not on the stage: nothing
    EXPECT_TRUE(seen.empty());
    h.stage().addChild(off);
    h.stage().removeChild(off.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"+outer", "+leaf", "-outer", "-leaf"}));
    // A listener that removes the object again while it is announced is safe.
    leaf->addEventListener(rt::ev::ADDED_TO_STAGE, [&](rt::Event&) { outer->removeChild(leaf.get()); });
    h.stage().addChild(outer);
    EXPECT_EQ(outer->numChildren(), 0);
}

TEST(Lifetime, LongLivedScopeForgetsListenersOfObjectsThatAreGone) {
    harness::Harness h;
    kit::GameScope scope(h.stage());
    int clicks = 0;
    for (int i = 0; i < 1000; ++i) {
        auto b = box(0, 0, 10, 10);
        scope.listen(b, rt::ev::CLICK, [&](rt::Event&) { ++clicks; });
    }
    EXPECT_LT(scope.activeCount(), 200u);
    auto kept = std::make_shared<rt::Container>();
    kept->addChild(box(0, 0, 10, 10));
    h.stage().addChild(kept);
    scope.listen(kept, rt::ev::CLICK, [&](rt::Event&) { ++clicks; });
    h.tap(5, 5);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
