/*
 * Keeps game factories by class name: add puts the package prefix in front, while find and create
 * expect the full name.
 */
#include "kit/activity.h"

namespace act {

// Built on the first call, so a registration that runs during static initialisation finds it
// ready.
ActivityRegistry& ActivityRegistry::instance() {
    static ActivityRegistry r;
    return r;
}

void ActivityRegistry::add(const std::string& className, ActivityFactory f) {
    classes_.add(std::string(kActivityPackage) + className, std::move(f));
}

const ActivityFactory* ActivityRegistry::find(const std::string& fullName) const { return classes_.find(fullName); }

std::unique_ptr<Activity> ActivityRegistry::create(const std::string& fullName, rt::Stage& stage,
                                                   const std::string& lang) const {
    auto* f = find(fullName);
    if (!f) return nullptr;
    return (*f)(stage, lang);
}

std::vector<std::string> ActivityRegistry::names() const { return classes_.names(); }

}  // namespace act
