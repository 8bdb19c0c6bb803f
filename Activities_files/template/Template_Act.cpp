/*
 * The current frame of an object is its state, 1 for untouched and 2 for touched, so set-up puts
 * the objects on frame 1 and attaches onPress, which counts the fresh ones and starts the ending
 * at the activity's number.
 */
#include "Activities_files/template/Template_Act.h"

namespace Activities_files {

// The plain form: resolution metrics, a praise word, the star watched per frame.
Template_Act::Template_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

void Template_Act::setUp() {
    const int n = takeCount(kit::highestNumbered(*mainAct(), "obj"), "objects obj1, obj2, ...");
    for (int k = 1; k <= n; ++k) {
        auto obj = kit::clipNamed(*mainAct(), "obj" + std::to_string(k));
        if (!obj) {
            contentFault("mainAct lacks obj" + std::to_string(k));
            continue;
        }
        obj->gotoAndStop(1);
        presses_.on(obj, [this](const rt::MovieClipPtr& o) { onPress(o); });
    }
    star().watch(mainAct());
}

void Template_Act::onPress(const rt::MovieClipPtr& obj) {
    // A second press on an object finds it on frame 2 and is dropped, so found_ counts different
    // objects. Once the ending runs, objects left over no longer count.
    if (obj->currentFrame() != 1 || ending()) return;
    kit::hideHand(stage());
    obj->gotoAndStop(2);
    star().burst(kit::targetCentre(*obj));
    right().playRight();
    if (++found_ < int(activityNum())) return;
    runEnding({
        kit::step::hideButtons(),
        kit::step::finalSound(),
        kit::step::wait(1000),
        kit::step::praise(),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

ACT_REGISTER_ACTIVITY(Template_Act);

}  // namespace Activities_files
