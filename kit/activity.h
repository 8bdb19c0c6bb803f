#pragma once
// The agreement between the category player and a game: the player creates
// a game by its full class name with the stage and the language code, starts
// it with loadGame and ends it with removeAllStuff; the game reports a win
// with the stage event "backFromAct".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"

namespace act {

// The sound list handed to loadGame: [RightSound, WrongSound, FinalSound].
// The host empties this very list as soon as loadGame returns.
using SoundList = std::shared_ptr<std::vector<std::string>>;

class Activity {
public:
    virtual ~Activity() = default;
    virtual void loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip,
                          const rt::MovieClipPtr& handClip, double activityNum, const SoundList& sounds) = 0;
    virtual void removeAllStuff() = 0;
};

using ActivityFactory = std::function<std::unique_ptr<Activity>(rt::Stage& stage, const std::string& languageCode)>;

// Game classes by full name, "Activities_files." + class name.
class ActivityRegistry {
public:
    static ActivityRegistry& instance();
    void add(const std::string& className, ActivityFactory f);
    // Looks up the full name; null when no class has it.
    const ActivityFactory* find(const std::string& fullName) const;
    std::unique_ptr<Activity> create(const std::string& fullName, rt::Stage& stage, const std::string& lang) const;
    std::vector<std::string> names() const;

private:
    rt::ClassRegistry<std::unique_ptr<Activity>(rt::Stage&, const std::string&)> classes_;
};

inline constexpr const char* kActivityPackage = "Activities_files.";

// Registers a game class at start-up: ACT_REGISTER_ACTIVITY(DragDrop_Act).
struct ActivityRegistration {
    ActivityRegistration(const char* className, ActivityFactory f) {
        ActivityRegistry::instance().add(className, std::move(f));
    }
};

}  // namespace act

#define ACT_REGISTER_ACTIVITY(Class)                                                            \
    static ::act::ActivityRegistration act_registration_##Class(                                 \
        #Class, [](rt::Stage& stage, const std::string& lang) -> std::unique_ptr<::act::Activity> { \
            return std::make_unique<Class>(stage, lang);                                         \
        })
