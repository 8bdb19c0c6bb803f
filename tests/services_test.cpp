// Paths, device facts, the random source and XML files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/window/device.h"
#include "platform/data/paths.h"
#include "platform/loop/random.h"
#include "platform/data/xml.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Saves the old value first, then overwrites, so the order of the two steps matters. A null
    // value removes the variable, which is different from setting it to an empty string.
    void set(const char* name, const char* value) {
        remember(name);
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is unset again; an empty
    // string that was there before is put back as an empty string.
    ~EnvGuard() {
        for (auto& [n, v] : saved_) {
            if (v) setenv(n.c_str(), v->c_str(), 1);
            else unsetenv(n.c_str());
        }
    }

private:
    // Only the first call for a name records anything. When a test sets XDG_DATA_HOME three times,
    // the later calls find the name already listed, so the test's own values never replace the one
    // from before the test.
    void remember(const char* name) {
        for (auto& [n, _] : saved_)
            if (n == name) return;
        // The text is copied into a std::string at once, because the pointer from getenv may stop
        // being valid when the variable is changed.
        const char* v = getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    // One entry per variable name, holding its value from before the first change.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Returns a new, empty directory. The process id keeps test processes running at the same time
// apart, and anything left under the same name is deleted first. The caller removes the directory
// when done.
fs::path tempDir(const std::string& tag) {
    fs::path p = fs::temp_directory_path() / ("act-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

}  // namespace

TEST(Paths, ResolveInsideJoinsAndRefusesEscapes) {
    struct Case {
        std::string base, rel;
        std::optional<std::string> want;
    };
    // The ".." parts are judged step by step, not by where the path ends: "a/b/../../c" goes two
    // down and two up, never above the base, and gives "/inst/c", while "a/../../x" goes one down
    // and two up and is refused. The name with a NUL byte needs its explicit length 3, since the
    // literal alone would end at "a".
    const Case cases[] = {
        {"/inst", "Sounds/a.mp3", "/inst/Sounds/a.mp3"},
        {"/inst/", "./x//y.json", "/inst/x/y.json"},
        {"/inst", "a/../b", "/inst/b"},
        {"/inst", "a/b/../../c", "/inst/c"},
        {"/inst", "", "/inst"},
        {"/inst", "..", std::nullopt},
        {"/inst", "../inst/x", std::nullopt},        // climbs out, even if it comes back
        {"/inst", "a/../../x", std::nullopt},
        {"/inst", "/etc/passwd", std::nullopt},
        {"/inst", "a/..hidden", "/inst/a/..hidden"},  // a name starting with dots is a name
        {"/", "x", "/x"},
        {"rel", "x/y", "rel/x/y"},
        {"/inst", std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::resolveInside(c.base, c.rel), c.want) << c.base << " + " << c.rel;
}

TEST(Paths, PrintableNameEscapesControlBytesAndCutsLongNames) {
    // The limit counts bytes, and so does the total in the suffix, which gives the full length of
    // the name. In the last row a limit of 3 falls inside the second two-byte character, so only
    // the first is kept.
    struct Case {
        std::string name;
        size_t max;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"plain name.mp3", 120, "plain name.mp3"},
        {std::string("a\0b\n\x7f", 5), 120, "a\\x00b\\x0a\\x7f"},
        {std::string(10, 'x'), 4, "xxxx... (10 bytes)"},
        {"\xc3\xa9\xc3\xa9", 3, "\xc3\xa9... (4 bytes)"},   // not cut inside a character
    };
    for (const auto& c : cases) EXPECT_EQ(rt::printableName(c.name, c.max), c.want) << c.want;
}

TEST(Paths, DirNameFileExistsAndFolders) {
    EXPECT_EQ(rt::dirName("/a/b/c"), "/a/b");
    EXPECT_EQ(rt::dirName("/a/b/"), "/a");
    EXPECT_EQ(rt::dirName("/c"), "/");
    EXPECT_EQ(rt::dirName("c"), ".");

    auto dir = tempDir("paths");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // looked up.
    std::ofstream(dir / "f") << "x";
    EXPECT_TRUE(rt::fileExists((dir / "f").string()));
    EXPECT_FALSE(rt::fileExists((dir / "missing").string()));
    EXPECT_FALSE(rt::fileExists(dir.string()));  // a folder is not a file
    fs::remove_all(dir);

    EXPECT_EQ(rt::executableDir(), fs::read_symlink("/proc/self/exe").parent_path().string());

    EnvGuard env;
    env.set("XDG_DATA_HOME", "/xdg/data");
    env.set("HOME", "/home/kid");
    EXPECT_EQ(rt::userDataDir("app"), "/xdg/data/app");
    // A relative XDG_DATA_HOME counts as not set, so the result falls back to HOME, just as when
    // the variable is missing below.
    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(rt::userDataDir("app"), "/home/kid/.local/share/app");
    env.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(rt::userDataDir("app"), "/home/kid/.local/share/app");
}

TEST(Device, LanguagesFromLocaleVariables) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        std::vector<std::string> want;
    };
    // The rows fix the precedence: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG. Empty values and
    // the C and POSIX locales are passed over, so LC_ALL "C" lets "de_DE.UTF-8" through. Only
    // LANGUAGE is a colon-separated list, whose empty entries are dropped. The encoding and "@"
    // suffixes are cut off, and en-US is the answer when nothing is left.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8@euro", {"pt-BR"}},
        {"fr_FR:de:en_US", nullptr, nullptr, "pt_BR.UTF-8", {"fr-FR", "de", "en-US"}},
        {"", "es_ES.UTF-8", "de_DE", "pt_BR", {"es-ES"}},
        {nullptr, "C", "de_DE.UTF-8", "pt_BR", {"de-DE"}},
        {nullptr, "POSIX", "", "C.UTF-8", {"en-US"}},
        {"C", nullptr, nullptr, "nl_NL", {"nl-NL"}},
        {nullptr, nullptr, nullptr, nullptr, {"en-US"}},
        {"en_gb::en", nullptr, nullptr, nullptr, {"en-GB", "en"}},
        {nullptr, nullptr, nullptr, "sr_RS@latin", {"sr-RS"}},
    };
    for (const auto& c : cases) {
        // A guard for each row: all four variables are set or removed every time, so neither the
        // machine's locale nor the previous row can affect the result.
        EnvGuard env;
        env.set("LANGUAGE", c.language);
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        EXPECT_EQ(rt::languagesFromEnvironment(), c.want) << (c.language ? c.language : "-") << " / "
                                                           << (c.lang ? c.lang : "-");
    }
}

TEST(Device, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is compared without regard to case, something must follow "http:", and a control
    // byte anywhere refuses the address.
    const std::pair<std::string, bool> cases[] = {
        {"http://example.org/", true},
        {"HTTPS://example.org/a?b=c", true},
        {"mailto:someone@example.org", true},
        {"MailTo:x@y.z?subject=hi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"", false},
        {"http:", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/\x7f", false},
        {"ftp://example.org/", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(rt::urlSchemeAllowed(url), ok) << url;

    rt::Device d;
    std::vector<std::string> handed;
    // Takes the place of the system opener, so this test starts no browser; refused addresses
    // reach neither this hook nor openedUrls.
    d.urlOpener = [&](const std::string& u) { handed.push_back(u); return true; };
    EXPECT_TRUE(d.openUrl("https://example.org/"));
    EXPECT_FALSE(d.openUrl("file:///x"));
    EXPECT_EQ(d.openedUrls, (std::vector<std::string>{"https://example.org/"}));
    EXPECT_EQ(handed, d.openedUrls);
    EXPECT_FALSE(rt::openUrlWithSystem("file:///etc/passwd"));
}

TEST(Device, SystemOpenerGetsTheAddressAsOneArgument) {
    // A stand-in xdg-open first on PATH writes its argument to a file. Shell
    // syntax in the address must arrive verbatim, not be run.
    auto dir = tempDir("opener");
    fs::path out = dir / "arg.txt", pwned = dir / "pwned";
    {
        // The script writes to arg.tmp and then renames it, so once arg.txt exists its content is
        // complete. The inner block closes the stream before the script is run, as Linux refuses
        // to execute a file still open for writing.
        std::ofstream s(dir / "xdg-open");
        s << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (dir / "arg.tmp").string() << "\"\nmv \""
          << (dir / "arg.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    EnvGuard env;
    // The system directories stay on PATH because the script itself needs mv.
    env.set("PATH", (dir.string() + ":/usr/bin:/bin").c_str());
    std::string url = "mailto:a@b.c?subject=$(touch " + pwned.string() + ");touch " + pwned.string();
    ASSERT_TRUE(rt::openUrlWithSystem(url));
    // The opener runs detached; give it a bounded while to write.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, url);
    EXPECT_FALSE(fs::exists(pwned));
    fs::remove_all(dir);
}

TEST(Device, HooksSeeModeChangesAndExit) {
    rt::Device d;
    std::string mode;
    bool exited = false;
    d.onIdleModeChanged = [&](const std::string& m) { mode = m; };
    d.onExit = [&] { exited = true; };
    d.setSystemIdleMode("keepAwake");
    d.exit();
    EXPECT_EQ(mode, "keepAwake");
    EXPECT_EQ(d.systemIdleMode, "keepAwake");
    EXPECT_TRUE(exited);
    EXPECT_TRUE(d.exitRequested);
}

TEST(Random, SeededIsRepeatableAndInRangeScriptedComesFirst) {
    rt::SeededRandom a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        double v = a.next();
        ASSERT_EQ(v, b.next());
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }

    rt::ScriptedRandom s;
    // With below(4), 0.5 gives 2 and 0.9999999999 lands just under 4 and gives 3. The last two
    // values lie outside the normal range of 0 up to but not including 1, to check that the index
    // still stays within 0 to 3.
    const double vals[] = {0.0, 0.5, 0.9999999999, 1.0, -0.2};
    s.push(std::begin(vals), std::end(vals));
    EXPECT_EQ(s.below(4), 0);
    EXPECT_EQ(s.below(4), 2);
    EXPECT_EQ(s.below(4), 3);
    EXPECT_EQ(s.below(4), 3);  // a scripted 1.0 still gives the last index
    EXPECT_EQ(s.below(4), 0);  // and a negative value the first
    EXPECT_EQ(s.remaining(), 0u);
    EXPECT_EQ(s.drawn(), 5u);
    double v = s.next();  // falls back to a seeded source
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
    EXPECT_EQ(s.below(1), 0);
}

TEST(Xml, LoadsInsideTheInstallDirectoryAndReportsMalformedFiles) {
    auto dir = tempDir("xml");
    fs::create_directories(dir / "songs");
    std::ofstream(dir / "songs" / "list.xml")
        << "<?xml version=\"1.0\"?>\n<songs>\n  <song id=\"1\" title=\"Rain\">\n    <file> a.mp3 </file>\n  </song>\n"
           "  <note/>\n  <song id=\"2\"/>\n</songs>\n";
    std::ofstream(dir / "bad.xml") << "<songs>\n  <song id=\"1\">\n</songs>\n";
    std::ofstream(dir / "empty.xml") << "";

    std::string err;
    auto doc = rt::loadXml(dir.string(), "songs/list.xml", err);
    // Stops the test here on failure, since doc is dereferenced next.
    ASSERT_TRUE(doc) << err;
    auto songs = rt::childElements(doc->root(), "song");
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(rt::attr(songs[0], "title"), "Rain");
    EXPECT_EQ(rt::attr(songs[1], "title", "?"), "?");
    EXPECT_EQ(rt::elementText(songs[0].child("file")), "a.mp3");
    // Without a name every child element counts: two songs and the note.
    EXPECT_EQ(rt::childElements(doc->root()).size(), 3u);

    EXPECT_FALSE(rt::loadXml(dir.string(), "bad.xml", err));
    EXPECT_NE(err.find("bad.xml"), std::string::npos) << err;
    EXPECT_NE(err.find("offset"), std::string::npos) << err;
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;

    EXPECT_FALSE(rt::loadXml(dir.string(), "empty.xml", err));
    EXPECT_NE(err.find("empty.xml"), std::string::npos) << err;
    EXPECT_FALSE(rt::loadXml(dir.string(), "missing.xml", err));
    EXPECT_NE(err.find("missing.xml"), std::string::npos) << err;
    // bad.xml does exist one level up, so the message must be about leaving the base directory,
    // not about a missing or malformed file.
    EXPECT_FALSE(rt::loadXml((dir / "songs").string(), "../bad.xml", err));
    EXPECT_NE(err.find("leaves"), std::string::npos) << err;
    fs::remove_all(dir);
}
