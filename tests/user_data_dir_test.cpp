// Where the app keeps its files when HOME is relative.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/paths.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class Env {
public:
    ~Env() {
        for (auto& [name, old] : saved_) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(UserDataDir, ARelativeHomeIsNotUsedAsItIsAndIsSaid) {
    Env env;
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", "kid/home");
    std::string note = "left over";
    const std::string dir = rt::userDataDir("app", &note);
    // Absolute, so the store does not follow the working directory.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir[0], '/') << dir;
    EXPECT_TRUE(dir.ends_with("/.local/share/app")) << dir;
    EXPECT_NE(note.find("HOME is the relative path \"kid/home\"; taking /"), std::string::npos) << note;
    EXPECT_NE(note.find(" as the home folder"), std::string::npos) << note;
    EXPECT_EQ(rt::userDataDir("app"), dir);   // the same without a note asked for

    // An absolute HOME, or an absolute XDG_DATA_HOME that leaves HOME unused: nothing to say.
    struct Case {
        const char *home, *xdg, *want;
    } cases[] = {{"/home/kid", nullptr, "/home/kid/.local/share/app"},
                 {"kid/home", "/xdg/data", "/xdg/data/app"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.want);
        env.set("HOME", c.home);
        env.set("XDG_DATA_HOME", c.xdg);
        note = "left over";
        EXPECT_EQ(rt::userDataDir("app", &note), c.want);
        EXPECT_EQ(note, "");
    }
}
