// Checks the built sample content package: every catalogue row names files
// that exist, every clip loads, and every board holds what its game looks for
// (pieces, targets, markers, frames, label sounds). Skipped when the package
// has not been built.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "platform/clip/clipfile.h"
#include "platform/data/database.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound.h"
#include "platform/data/xml.h"
#include "song/GeneralDocClass.h"
#include "kit/activity.h"
#include "kit/game.h"
#include "tests/contracts/contract.h"
#include "tests/harness.h"
#include "tests/screen_fit.h"
#include "tests/solvers/package.h"
#include "tests/solvers/solver.h"

namespace fs = std::filesystem;

namespace {

// Set at compile time. Paths elsewhere in these tests are relative to this directory, and the
// helpers join it on themselves, so pass them relative names.
const std::string kDir = ACT_CONTENT_DIR;
// Names are appended to this by plain string concatenation, so the trailing slash has to stay.
const std::string kSwf = "NewActivities_Purchase/SWF/";

// Gives false for a missing path and also for a directory, so a folder that happens to have the
// right name does not pass.
bool isFile(const std::string& rel) { return fs::is_regular_file(fs::path(kDir) / rel); }

// An MP3 file: an ID3 tag or an MPEG audio frame sync at its start.
bool isMp3(const std::string& rel) {
    // Binary mode keeps the bytes as stored, without newline translation on platforms that do it.
    std::ifstream in(fs::path(kDir) / rel, std::ios::binary);
    unsigned char b[3] = {0, 0, 0};
    // A missing file and one shorter than three bytes both fail this read, so callers need no
    // separate existence check.
    if (!in.read(reinterpret_cast<char*>(b), 3)) return false;
    // A frame sync is eleven set bits: 0xFF, then the top three bits of the next byte. For example
    // FF FB passes because 0xFB & 0xE0 is 0xE0, while FF 1B fails because 0x1B & 0xE0 is 0. The
    // bytes are unsigned so that the comparison with 0xFF can hold.
    return (b[0] == 'I' && b[1] == 'D' && b[2] == '3') || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0);
}

// Takes a name without its extension. A clip that does not load is recorded as a non-fatal failure
// and comes back as null, so the caller must test the result before using it, but need not report
// it again.
std::shared_ptr<const rt::ClipFile> loadClip(const std::string& rel) {
    std::string err;
    auto f = rt::readClipFile((fs::path(kDir) / (rel + rt::kClipExtension)).string(), kDir, err);
    EXPECT_TRUE(f) << rel << ": " << err;
    return f;
}

// The first child of `s` with this instance name, or null.
const rt::Placement* child(const rt::SymbolDef& s, const std::string& name) {
    // Compares whole names and stops at the first match, so a second placement with the same name
    // is not looked at. The pointer refers into the symbol's own list and lasts only as long as
    // the loaded clip.
    for (const auto& p : s.children)
        if (p.name == name) return &p;
    return nullptr;
}

// Accepts a null symbol and passes the null on, so lookups can be nested and tested once at the
// end. The result is a borrowed pointer: keep the ClipFile that holds the symbol alive while using
// it.
const rt::SymbolDef* childSym(const rt::SymbolDef* s, const std::string& name) {
    if (!s) return nullptr;
    const rt::Placement* p = child(*s, name);
    return p ? p->symbol.get() : nullptr;
}

// Finds the text anywhere in a label, not just at its start, and respects case: "stop" matches
// "stop2" but not "idleStop". Returns the frame of the first matching label, or 0 for none, which
// lets callers use the result as a yes or no.
int labelFrame(const rt::SymbolDef& s, const std::string& prefix, std::string* name = nullptr) {
    for (const auto& l : s.labels)
        if (l.name.find(prefix) != std::string::npos) {
            // Written only on a match; otherwise the caller's string keeps its old value.
            if (name) *name = l.name;
            return l.frame;
        }
    return 0;
}

// Shared base of the tests that read the built package. It holds no state between queries: each
// call opens the database anew.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the tests below can take the
        // package directory for granted. The main clip serves as the sign that the package was
        // built.
        if (!fs::exists(fs::path(kDir) / "main.clip"))
            GTEST_SKIP() << "content package not built at " << kDir;
    }

    // A database that does not open gives an empty result along with a recorded failure. A loop
    // over the rows then runs zero times, but the test still ends as failed.
    std::vector<rt::Database::Row> query(const std::string& sql) {
        std::string err;
        auto db = rt::Database::open(kDir + "/AllButtons/Activity_DATA/Activities.db", err);
        EXPECT_TRUE(db) << err;
        if (!db) return {};
        auto rows = db->query(sql, err);
        // Checked apart from the row count, since an empty result is a valid answer and does not
        // tell a failed statement from one that matched nothing.
        EXPECT_EQ(err, "") << sql;
        return rows;
    }
};

}  // namespace

TEST_F(ContentTest, EveryClipFileInThePackageLoads) {
    int n = 0;
    // Walks all subdirectories, so a clip that no catalogue row or screen test mentions is loaded
    // here too.
    for (const auto& e : fs::recursive_directory_iterator(kDir)) {
        if (e.path().extension() != rt::kClipExtension) continue;
        std::string err;
        EXPECT_TRUE(rt::readClipFile(e.path().string(), kDir, err)) << err;
        ++n;
    }
    // Guards against a pass by default: with few or no clips found, the loop above would have
    // nothing to fail on.
    EXPECT_GT(n, 10);
}

TEST_F(ContentTest, CatalogueRowsNameExistingFiles) {
    auto rows = query("SELECT * FROM Activity_Info");
    // Fatal, because the checks below sit in a loop over the rows and would all pass on an empty
    // table.
    ASSERT_GE(rows.size(), 6u);
    for (const auto& r : rows) {
        std::string swf = rt::text(r, "SwfName");
        SCOPED_TRACE(swf);
        // NULL and empty text are different here: BgName and Instruction may be empty, as the
        // checks below allow, but no column in this list may be NULL.
        for (const char* col : {"SwfName", "ClassName", "ActivityNum", "BgName", "HandExp", "VictoryNum", "StarNum",
                                "Instruction", "RightSound", "WrongSound", "FinalSound", "EndStarSound", "BgSound"})
            EXPECT_FALSE(rt::Database::isNull(r, col)) << col << " is NULL";
        const std::string cls = rt::text(r, "ClassName");
        // The activity registry is keyed by package prefix plus class name, while the solver and
        // contract registries below take the bare class name from the row.
        EXPECT_TRUE(act::ActivityRegistry::instance().find(act::kActivityPackage + cls)) << "no game class " << cls;
        EXPECT_TRUE(solve::Registry::instance().find(cls)) << "no solver for " << cls;
        EXPECT_TRUE(contract::Registry::instance().find(cls)) << "no board contract for " << cls;
        EXPECT_GE(rt::number(r, "ActivityNum"), 1);
        // These columns hold clip names without folder or extension; both are added before the
        // lookup.
        for (const char* col : {"SwfName", "HandExp", "VictoryNum", "StarNum", "BgName"}) {
            std::string v = rt::text(r, col);
            // An empty BgName means the row has no background clip. In the other four columns an
            // empty name is looked up as the bare extension and fails.
            if (std::string(col) == "BgName" && v.empty()) continue;
            EXPECT_TRUE(isFile(kSwf + v + rt::kClipExtension)) << col << " " << v;
        }
        // Unlike the clip columns, these hold full relative paths with their extension, so they
        // are used as they stand.
        for (const char* col : {"RightSound", "WrongSound", "FinalSound", "EndStarSound"})
            EXPECT_TRUE(isMp3(rt::text(r, col))) << col << " " << rt::text(r, col);
        std::string vo = rt::text(r, "Instruction");
        // Instruction holds a bare sound name; empty means there is no spoken instruction to look
        // for.
        if (!vo.empty()) {
            EXPECT_TRUE(isMp3("CommonSounds/voiceOver/" + vo + ".mp3")) << vo;
        }
        for (const auto& [col, v] : r) {
            // Numeric and NULL values give a null pointer here and are passed over. In SQL a
            // single quote ends a text literal, so a value holding one could not be put between
            // quotes unchanged.
            if (auto* s = std::get_if<std::string>(&v)) {
                EXPECT_EQ(s->find('\''), std::string::npos) << col;
            }
        }
    }

    // Every activity is reachable from a category that the strip shows.
    auto linked = query(
        "SELECT DISTINCT a.SwfName FROM Activity_Info a, relation r, Category_Info c "
        "WHERE a.Act_Id = r.Act_Id AND r.Category_Id = c.Category_Id");
    // DISTINCT counts an activity once even if it belongs to several categories. With six rows of
    // which one has no relation, the query gives five and the test fails. Two rows sharing a
    // SwfName would also make the count fall short.
    EXPECT_EQ(linked.size(), rows.size());
}

TEST_F(ContentTest, ClipSetsHoldTheKitParts) {
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        SCOPED_TRACE(rt::text(r, "SwfName"));
        // One requirement: the catalogue column that names the clip, the instance its root must
        // hold, and the fewest frames that instance may have.
        struct Need { std::string col, inst; int minFrames; };
        std::vector<Need> needs = {{"HandExp", "hand_exp", 1}, {"StarNum", "tapAnim", 2},
                                   {"VictoryNum", "bgameover", 24}};
        // A row without a background clip gets no requirement for one.
        if (!rt::text(r, "BgName").empty()) needs.push_back({"BgName", "bg", 1});
        for (const auto& n : needs) {
            auto f = loadClip(kSwf + rt::text(r, n.col));
            // The failure is already recorded by loadClip, so the remaining parts of the row can
            // still be checked.
            if (!f) continue;
            const rt::SymbolDef* s = childSym(f->root.get(), n.inst);
            // Fatal, as the symbol is dereferenced next. It leaves the whole test, so later rows
            // are not examined after a missing part.
            ASSERT_TRUE(s) << n.col << " clip lacks " << n.inst;
            EXPECT_GE(s->totalFrames, n.minFrames) << n.inst;
            // The stop flags are indexed from 0 while frames count from 1, so entry 0 belongs to
            // frame 1.
            if (n.inst == "bgameover" || n.inst == "tapAnim") {  // played from frame 1, never stopped there
                EXPECT_FALSE(s->stops[0]) << n.inst;
            }
        }
    }
}

// Each board holds what its game's contract asks (tests/contracts/).
TEST_F(ContentTest, BoardsHoldWhatTheirGameNeeds) {
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        // The board given to a contract check: the row's values plus pointers into the loaded
        // clip.
        contract::Board b;
        b.installDir = kDir;
        b.swf = rt::text(r, "SwfName");
        b.className = rt::text(r, "ClassName");
        b.activityNum = static_cast<int>(rt::number(r, "ActivityNum"));
        SCOPED_TRACE(kSwf + b.swf + " (" + b.className + ")");
        const contract::Check* check = contract::Registry::instance().find(b.className);
        if (!check) continue;  // reported by CatalogueRowsNameExistingFiles
        auto f = loadClip(kSwf + b.swf);
        if (!f) continue;
        // Borrowed, not owned. The check has to finish with the board while f is still in scope,
        // which holds as both live for one pass of the loop.
        b.file = f.get();
        b.mainAct = childSym(f->root.get(), "mainAct");
        // The checks receive the board with mainAct set; a clip without it ends the test here
        // instead of reaching them with null.
        ASSERT_TRUE(b.mainAct) << "no mainAct";
        (*check)(b);
    }
}

TEST_F(ContentTest, CatalogueCoversTheFeaturesOfEachGame) {
    // Per drag game: one board in ordered mode (`logo`), one with a label sound,
    // one with a finished picture and a clip hidden at the end.
    std::map<std::string, std::set<std::string>> features;
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        auto f = loadClip(kSwf + rt::text(r, "SwfName"));
        // Covers a clip that failed to load and one without a mainAct; both leave board null and
        // the row adds nothing.
        const rt::SymbolDef* board = f ? childSym(f->root.get(), "mainAct") : nullptr;
        if (!board) continue;
        // Features gather per class, not per board, so a class may show its three features on
        // three different boards.
        auto& set = features[rt::text(r, "ClassName")];
        if (child(*board, "logo")) set.insert("ordered");
        // Both instances have to be on the same board to count.
        if (child(*board, "real") && child(*board, "other")) set.insert("real+other");
        // Looks only at direct children of the board; a label on a symbol nested deeper is not
        // found.
        for (const auto& p : board->children)
            if (labelFrame(*p.symbol, "PS_")) set.insert("label sound");
    }
    // Compares whole sets, so one missing feature fails and the output shows which are present. A
    // class with no rows gets an empty set from the map lookup and fails in the same way.
    for (const char* cls : {"DragDrop_Act", "Puzzle_Act", "Ascending_Descending_Act"})
        EXPECT_EQ(features[cls], (std::set<std::string>{"ordered", "label sound", "real+other"})) << cls;
}

TEST_F(ContentTest, HomeStripHasCategoryButtonsInFourLanguages) {
    auto strip = loadClip("activities");
    ASSERT_TRUE(strip);
    // If "nr1" is missing, the outer lookup receives null and returns null, so the single
    // assertion below covers both levels.
    const rt::SymbolDef* buttons = childSym(childSym(strip->root.get(), "nr1"), "buttons");
    ASSERT_TRUE(buttons);
    // Only the keys matter: they are the category ids that have a row.
    std::map<int, std::string> ids;
    for (const auto& r : query("SELECT Category_Id FROM Category_Info"))
        ids[static_cast<int>(rt::number(r, "Category_Id"))] = "";
    // Ids that at least one activity is related to. A category can have a row and still be missing
    // here, which is why the two are checked separately.
    std::set<int> linked;
    for (const auto& r : query("SELECT DISTINCT Category_Id FROM relation"))
        linked.insert(static_cast<int>(rt::number(r, "Category_Id")));
    int count = 0, others = 0;
    for (const auto& p : buttons->children) {
        // A name containing "All" marks a category button. The rest are counted on their own, and
        // at least one is required below.
        if (p.name.find("All") == std::string::npos) {
            ++others;
            continue;
        }
        ++count;
        SCOPED_TRACE(p.name);
        size_t us = p.name.find('_');
        ASSERT_NE(us, std::string::npos);
        // The id is the number after the first underscore: for "All_12" the underscore is at index
        // 3 and atoi reads "12". Text without leading digits reads as 0, which then has to pass
        // the id checks below like any other number.
        int id = std::atoi(p.name.c_str() + us + 1);
        EXPECT_TRUE(ids.count(id)) << "no Category_Info row";
        EXPECT_TRUE(linked.count(id)) << "no activity";
        // One frame for each of the four languages.
        EXPECT_EQ(p.symbol->totalFrames, 4);
        // With a stop on each frame the button stays at the frame it is put on instead of playing
        // on into the next.
        for (int fr = 1; fr <= 4; ++fr) EXPECT_TRUE(p.symbol->stops[fr - 1]) << "frame " << fr;
    }
    // Both counts guard the loop above, which would pass on an empty container.
    EXPECT_GE(count, 8);
    EXPECT_GE(others, 1);
    EXPECT_TRUE(loadClip("AllButtons/Activity_DATA/activity_icons"));
}

TEST_F(ContentTest, MainClipHasSplashScenesAndLibrary) {
    auto main = loadClip("main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->stageWidth, 1280);
    EXPECT_EQ(main->stageHeight, 800);
    EXPECT_EQ(main->frameRate, 24);
    // These are looked up by exported name, not as instances on the timeline, so renaming one in
    // the clip fails here even if its artwork is unchanged.
    for (const char* sym : {"btnhome2", "btnSkip2", "bgStar", "SettingBtn1", "selectLanguage", "btnhome",
                            "parentlocknew", "cover", "btnPause", "btnResume", "finishVw", "addActCoverBg", "Font1",
                            "mask_mc"})
        EXPECT_TRUE(main->exports.count(sym)) << sym;
    const rt::Placement* splash = child(*main->root, "splash_logo");
    ASSERT_TRUE(splash);
    // The splash has to be on the root from its very first frame.
    EXPECT_EQ(splash->from, 1);
    // 48 frames at the clip's rate of 24 per second are two seconds.
    EXPECT_GE(splash->symbol->totalFrames, 48);
    // Scene names are collected into a set because their order is not under test, only that each
    // needed one exists.
    std::set<std::string> scenes;
    for (const auto& s : main->root->scenes) scenes.insert(s.name);
    for (const char* s : {"Splash", "Main", "LoadSWF", "LoadActivityHome", "setting", "introvideo"})
        EXPECT_TRUE(scenes.count(s)) << s;
}

TEST_F(ContentTest, SpokenWordsMusicAndFontsExist) {
    // The list is built first and checked in one loop at the end, so one run names every missing
    // file.
    std::vector<std::string> files = {"CommonSounds/TrundoGameBg.mp3", "CommonSounds/pick up.mp3"};
    // Each word is needed five times: once directly in the folder and once per language, as in
    // "en/yoWords/Great_work.mp3".
    for (const char* w : {"Excellent", "Awesome", "Amazing", "Fantastic", "Good_Job", "Great_work", "Marvelous"}) {
        files.push_back(std::string("CommonSounds/zz_Games/") + w + ".mp3");
        for (const char* lang : {"en", "es", "pt", "fr"})
            files.push_back(std::string("CommonSounds/zz_Games/") + lang + "/yoWords/" + w + ".mp3");
    }
    for (const char* n : {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"})
        files.push_back(std::string("CommonSounds/zz_Games/") + n + ".mp3");
    for (const auto& f : files) EXPECT_TRUE(isMp3(f)) << f;
    for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) EXPECT_TRUE(isFile(f)) << f;
}

namespace {

// Follows a chain of instance names from a symbol; null where a link is missing.
const rt::SymbolDef* path(const rt::SymbolDef* s, std::initializer_list<const char*> names) {
    // Passes each result on as the next parent. An empty list returns the starting symbol, and a
    // null start gives null at the first name, so the result of exported() can be passed in
    // unchecked.
    for (const char* n : names) {
        s = childSym(s, n);
        if (!s) return nullptr;
    }
    return s;
}

const rt::SymbolDef* exported(const rt::ClipFile& f, const std::string& name) {
    // Uses find so that an absent name gives null; the symbol stays owned by the clip file.
    auto it = f.exports.find(name);
    return it == f.exports.end() ? nullptr : it->second.get();
}

}  // namespace

TEST_F(ContentTest, DialogSymbolsHoldTheirControls) {
    auto main = loadClip("main");
    ASSERT_TRUE(main);

    const rt::SymbolDef* picker = exported(*main, "selectLanguage");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(childSym(picker, "closeBtn"));
    for (int k = 1; k <= 4; ++k) {
        // Kept in a named string because path() takes C string pointers, which must stay valid
        // during the call.
        std::string lang = "lang" + std::to_string(k);
        EXPECT_TRUE(path(picker, {lang.c_str(), "selected"})) << lang;
    }

    // The gate's dialog: one frame per language, every control on all of them.
    const rt::SymbolDef* lock = path(exported(*main, "parentlocknew"), {"parental_lock"});
    ASSERT_TRUE(lock);
    // The range check on the controls below uses this count: from 1 to 4 means present on every
    // frame.
    EXPECT_EQ(lock->totalFrames, 4);
    for (const char* n : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "zero",
                          "cancelBtn", "wrongAnsTxt"}) {
        // The placement is needed here, not just the symbol, because the frame range belongs to
        // the placement.
        const rt::Placement* p = child(*lock, n);
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->from, 1) << n;
        EXPECT_EQ(p->to, 4) << n;
    }
    // The loop above has already asserted that wrongAnsTxt and cancelBtn exist, so both lookups
    // can be dereferenced.
    EXPECT_EQ(childSym(lock, "wrongAnsTxt")->kind, rt::SymbolKind::Text);
    const rt::SymbolDef* cancel = childSym(lock, "cancelBtn");
    EXPECT_EQ(cancel->className, "CancelSymbolcopy_57");
    EXPECT_GE(cancel->totalFrames, 10);

    // Controls given the alert press effect show frame 2 while pressed.
    for (const char* n : {"btnhome", "btnPause", "btnResume"}) {
        const rt::SymbolDef* b = exported(*main, n);
        ASSERT_TRUE(b) << n;
        EXPECT_GE(b->totalFrames, 2) << n;
    }
    const rt::SymbolDef* finish = exported(*main, "finishVw");
    ASSERT_TRUE(finish);
    EXPECT_TRUE(childSym(finish, "btnhome"));
    EXPECT_TRUE(childSym(finish, "btnreplay"));
    EXPECT_EQ(exported(*main, "Font1")->kind, rt::SymbolKind::Text);
    EXPECT_EQ(exported(*main, "mask_mc")->kind, rt::SymbolKind::MovieClip);
}

TEST_F(ContentTest, ScreenClipsHoldTheirParts) {
    // Each clip is tested in its own block, so one that fails to load does not keep the others
    // from being examined. A failed ASSERT inside a block does end the whole test.
    if (auto f = loadClip("popups/settingpanel")) {
        const rt::SymbolDef* setting = childSym(f->root.get(), "setting");
        ASSERT_TRUE(setting);
        const rt::SymbolDef* lang = childSym(setting, "setLanguageSetting");
        ASSERT_TRUE(lang);
        // One frame per language, as with the strip's buttons.
        EXPECT_EQ(lang->totalFrames, 4);
        for (const char* n : {"policy", "termsnpolicy", "supportTxt"}) {
            const rt::SymbolDef* t = childSym(setting, n);
            ASSERT_TRUE(t) << n;
            EXPECT_EQ(t->kind, rt::SymbolKind::Text) << n;
        }
    }
    if (auto f = loadClip("introvid/introvideo")) {
        const rt::SymbolDef* video = childSym(f->root.get(), "video");
        ASSERT_TRUE(video);
        // The intro ends when the video comes back to frame root-frames, so it must loop.
        EXPECT_GT(video->totalFrames, f->root->totalFrames);
        // A single stop anywhere in the video would keep it from coming round again.
        for (bool stop : video->stops) EXPECT_FALSE(stop);
        const rt::SymbolDef* txt = path(f->root.get(), {"skip", "txtSkip"});
        ASSERT_TRUE(txt);
        EXPECT_EQ(txt->kind, rt::SymbolKind::Text);
    }
    if (auto f = loadClip("LoadingActScreen/loadingScreen")) {
        const rt::SymbolDef* anim = childSym(f->root.get(), "loadingAnim");
        ASSERT_TRUE(anim);
        int objects = 0;
        // Counts the children with "obj" in their name; each needs a second frame to go to, and
        // the count below makes sure there was at least one.
        for (const auto& p : anim->children)
            if (p.name.find("obj") != std::string::npos) {
                ++objects;
                EXPECT_GE(p.symbol->totalFrames, 2) << p.name;
            }
        EXPECT_GE(objects, 1);
        const rt::Placement* lower = child(*anim, "lowerMc");
        ASSERT_TRUE(lower);
        // Reads the first keyframe, so this is the part's starting position: it must lie below its
        // parent's origin.
        EXPECT_GT(lower->keys.front().state.y, 0);
        for (const char* n : {"actDownTxt", "actLoadTxt"}) EXPECT_TRUE(childSym(anim, n)) << n;
    }
    if (auto f = loadClip(kSwf + "final_animation")) {
        EXPECT_TRUE(childSym(f->root.get(), "cover"));
        const rt::SymbolDef* over = childSym(f->root.get(), "bgameover");
        ASSERT_TRUE(over);
        EXPECT_GT(over->totalFrames, 1);
    }
}

TEST_F(ContentTest, ScreenSoundsAndSongListExist) {
    for (const char* f : {"AlertSounds/click.mp3", "AlertSounds/number.mp3", "AlertSounds/success.mp3",
                          "AlertSounds/buzzer.mp3", "introvid/introeng.mp3", "introvid/introspanish.mp3",
                          "introvid/introportuguese.mp3", "introvid/introfrench.mp3",
                          "CommonSounds/other sounds/BubblesBoiling3.mp3", "CommonSounds/zz_Games/Pop.mp3",
                          "CommonSounds/y_activities/finish.mp3"})
        EXPECT_TRUE(isMp3(f)) << f;

    // The song list is checked here for its shape only; the clips and sounds it names are followed
    // up in the next test.
    std::string err;
    auto xml = rt::loadXml(kDir, "RhymeData.xml", err);
    ASSERT_TRUE(xml) << err;
    for (const char* pack : {"WILDANIMALS", "FARMANIMALS", "INSECTS", "BIRDS", "PREVIEW"}) {
        auto el = rt::childElements(xml->root(), pack);
        // Exactly one element per pack: a duplicate fails just as a missing one does.
        ASSERT_EQ(el.size(), 1u) << pack;
        auto swf = rt::childElements(el[0], "SWF");
        auto lyr = rt::childElements(el[0], "LYRICS");
        ASSERT_FALSE(swf.empty()) << pack;
        // Songs and lyrics are matched by position, so the counts have to agree.
        ASSERT_EQ(swf.size(), lyr.size()) << pack;
        for (const auto& n : swf) EXPECT_FALSE(rt::attr(n, "NAME").empty()) << pack;
        for (const auto& n : lyr) EXPECT_FALSE(rt::attr(n, "NAME").empty()) << pack;
    }
}

// Every song of the song list keeps the song clip's contract: scene layers
// that are clips, scene ticks that rise within the song, song objects that are
// clips, lyric-timed objects with tick labels inside their scene, direction,
// loop and tap objects with the labels and children they are steered by, tap
// sounds that exist, a song file of the right place and a lyric text whose
// entries follow each other within the song.
TEST_F(ContentTest, SongsKeepTheSongClipContract) {
    std::string err;
    auto xml = rt::loadXml(kDir, "RhymeData.xml", err);
    ASSERT_TRUE(xml) << err;
    // Used to open the song files and read their lengths; the base directory has to be set before
    // the relative names below are opened.
    rt::SoundSystem sounds(std::make_unique<rt::RecordingBackend>());
    sounds.setBaseDir(kDir);
    // Clips whose scenes were already examined. Several songs may share one clip; song file and
    // lyrics are still checked for each of them.
    std::set<std::string> checked;
    for (const auto& pack : rt::childElements(xml->root())) {
        auto swfs = rt::childElements(pack, "SWF");
        auto lyrics = rt::childElements(pack, "LYRICS");
        ASSERT_EQ(swfs.size(), lyrics.size()) << pack.name();
        for (size_t i = 0; i < swfs.size(); ++i) {
            const std::string clip = rt::attr(swfs[i], "NAME"), songName = rt::attr(swfs[i], "SONG");
            const std::string type = rt::attr(swfs[i], "TYPE");
            SCOPED_TRACE(clip);
            EXPECT_TRUE(type == song::kRhymeContinue || type == song::kRhymeButton) << type;
            // A missing or unreadable TIMES reads as 0 and fails.
            EXPECT_GE(std::atof(rt::attr(swfs[i], "TIMES").c_str()), 1);
            // Checked before the name becomes part of a path, and fatal so that a rejected name is
            // never opened.
            ASSERT_TRUE(song::safeSongName(songName)) << songName;
            // The preview song ships in the install directory, a download as its sample under "songs/".
            const std::string songFile = songName == song::kPreviewSong ? songName + ".mp3" : "songs/" + songName + ".mp3";
            auto sound = sounds.stream(songFile);
            ASSERT_TRUE(sound->ok()) << songFile;
            // The length is in milliseconds; scene and label times are in ticks, so it is
            // converted once here for the comparisons below.
            const int lengthTicks = *song::ticksOf(sound->length());

            // The lyric text: entries of three fields, in time order, within the song.
            const std::string text = rt::attr(lyrics[i], "NAME");
            std::vector<std::string> fields;
            // Splits on '$' and keeps empty fields: "1$2$Hi" gives three fields. A trailing '$'
            // adds an empty fourth and 4 % 3 is 1, so it fails below. Empty text gives one empty
            // field and fails too.
            for (size_t from = 0;;) {
                size_t at = text.find('$', from);
                fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
                if (at == std::string::npos) break;
                from = at + 1;
            }
            // Fatal, as the loop below reads the fields in threes and would run past the end on a
            // partial entry.
            ASSERT_EQ(fields.size() % 3, 0u);
            double lastEnd = 0;
            for (size_t f = 0; f < fields.size(); f += 3) {
                double start = std::atof(fields[f].c_str()), end = std::atof(fields[f + 1].c_str());
                // Needed beside atof, which quietly turns unreadable text into 0.
                EXPECT_TRUE(song::startTickOf(fields[f]) && song::startTickOf(fields[f + 1])) << fields[f];
                // Entries may touch but not overlap: after 1 to 2.5 the next may start at 2.5, but
                // not at 2.4.
                EXPECT_GE(start, lastEnd) << fields[f + 2];
                EXPECT_GE(end, start) << fields[f + 2];
                EXPECT_FALSE(fields[f + 2].empty());
                lastEnd = end;
            }
            // Lyric times are in seconds and the sound length in milliseconds.
            EXPECT_LE(lastEnd * 1000, sound->length());
            // insert reports false for a clip seen before, and the scene walk below is skipped for
            // it.
            if (!checked.insert(clip).second) continue;

            auto file = loadClip(clip);
            ASSERT_TRUE(file);
            const rt::SymbolDef& root = *file->root;
            // Starts at -1, not 0, so that a first scene may carry tick 0 and still count as
            // rising.
            int lastTick = -1;
            // Each frame of the root is one scene.
            for (int frame = 1; frame <= root.totalFrames; ++frame) {
                SCOPED_TRACE("scene " + std::to_string(frame));
                std::optional<double> tick;
                std::vector<const rt::Placement*> layers;
                for (const auto& p : root.children)
                    if (p.from <= frame && frame <= p.to) layers.push_back(&p);
                ASSERT_FALSE(layers.empty());
                for (const auto* layer : layers) {
                    ASSERT_EQ(layer->symbol->kind, rt::SymbolKind::MovieClip) << layer->name;
                    // If several layers on a frame have "scene" in their name, the last one sets
                    // the tick.
                    if (layer->name.find("scene") != std::string::npos) tick = song::sceneTickOf(layer->name);
                }
                // A "CONTINUE" song leaves every scene but the last at a later tick within the song.
                if (type == song::kRhymeContinue && frame < root.totalFrames) {
                    // Fatal, because the optional is dereferenced in the two checks after it.
                    ASSERT_TRUE(tick) << "no scene tick";
                    EXPECT_GT(*tick, lastTick);
                    EXPECT_LT(*tick, lengthTicks);
                }
                // Has to be computed before lastTick moves on, as it is the end of the scene
                // before. With scene ticks 100 and 250 and a song of 400 ticks, three frames give
                // the ranges 0 to 100, 100 to 250 and 250 to 400.
                const int sceneStart = std::max(lastTick, 0);
                // The last scene runs to the end of the song even if its layer carries a tick.
                const int sceneEnd = tick && frame < root.totalFrames ? int(*tick) : lengthTicks;
                if (tick) lastTick = int(*tick);
                for (const auto* layer : layers) {
                    for (const auto& o : layer->symbol->children) {
                        // Objects without a name, or with "instance" in it, are not steered by
                        // name and have no labels to check.
                        if (o.name.empty() || o.name.find("instance") != std::string::npos) continue;
                        const std::string& n = o.name;
                        SCOPED_TRACE(n);
                        ASSERT_EQ(o.symbol->kind, rt::SymbolKind::MovieClip);
                        const rt::SymbolDef& obj = *o.symbol;
                        auto hasLabel = [&](const std::string& l) { return labelFrame(obj, l) > 0; };
                        // Separate from the chain of name checks below, so an object with this
                        // mark and another one has to meet both sets of rules.
                        if (n.find("_ONLYR") != std::string::npos) {
                            int ticks = 0;
                            for (const auto& l : obj.labels) {
                                // Only labels made purely of digits count as ticks; other labels
                                // on the object are ignored.
                                if (l.name.empty() || l.name.find_first_not_of("0123456789") != std::string::npos)
                                    continue;
                                ++ticks;
                                // The range includes its start and excludes its end, so a tick on
                                // the border belongs to the later scene.
                                EXPECT_GE(std::stoi(l.name), sceneStart) << l.name;
                                EXPECT_LT(std::stoi(l.name), sceneEnd) << l.name;
                            }
                            EXPECT_GT(ticks, 0);
                        }
                        // The order of this chain matters: an object whose name holds several
                        // marks is checked by the first branch that fits.
                        if (n.find("_SYNC_D") != std::string::npos) {
                            EXPECT_TRUE(hasLabel("stop") && hasLabel("ONLEFT") && hasLabel("ONRIGHT"));
                            // The directions are needed twice: as labels on the object and as
                            // children with the same names.
                            EXPECT_TRUE(childSym(&obj, "ONLEFT") && childSym(&obj, "ONRIGHT"));
                            // The inner clip is recognised by part of its name and must know both
                            // directions as well.
                            const rt::SymbolDef* inner = nullptr;
                            for (const auto& c : obj.children)
                                if (c.name.find("_SYNCINNER") != std::string::npos) inner = c.symbol.get();
                            ASSERT_TRUE(inner);
                            EXPECT_TRUE(labelFrame(*inner, "ONLEFT") && labelFrame(*inner, "ONRIGHT"));
                        } else if (n.find("_LOOP") != std::string::npos) {
                            EXPECT_TRUE(hasLabel("idleStart") && hasLabel("idleStop") && hasLabel("tapStart"));
                        } else if (n.find("_TAP") != std::string::npos && n.find("_INNER") == std::string::npos &&
                                   n.find("_SYNC") == std::string::npos) {
                            EXPECT_TRUE(hasLabel("stop"));
                        }
                    }
                }
            }
            // Every tap-sound label of the file names a sound of the package.
            for (const auto& [name, sym] : file->symbols)
                for (const auto& l : sym->labels) {
                    // Looks through all symbols of the file, including nested ones, not just the
                    // objects placed on scenes.
                    if (l.name.find("PS_") == std::string::npos) continue;
                    auto path = song::tapSoundPath(l.name);
                    // A label that gives no path fails here; the path it does give is relative to
                    // the package, like the others.
                    ASSERT_TRUE(path) << name << ": " << l.name;
                    EXPECT_TRUE(isMp3(*path)) << name << ": " << *path;
                }
        }
    }
    // Makes sure the walk reached at least two different clips.
    EXPECT_GE(checked.size(), 2u);
}

// The real host on the sample package: every activity of the catalogue,
// opened from its category on the home strip, is won by its class's solver
// through input alone, followed by the victory animation and the next
// activity of the category.
TEST_F(ContentTest, EveryActivityCanBeWonInTheApp) {
    // Must outlive the play-through, which uses this directory for its storage.
    harness::TempDir storage("content_test");
    solve::PackageOptions o;
    o.installDir = kDir;
    o.storageDir = storage.path;
    std::string error;
    auto results = solve::playPackage(o, error);
    // Fatal and first: after a general error the results say nothing about the single activities.
    ASSERT_EQ(error, "");
    // Expects one result per catalogue row, so an activity that was never reached fails even
    // though it has no losing result.
    EXPECT_EQ(results.size(), query("SELECT Act_Id FROM Activity_Info").size());
    for (const auto& r : results) EXPECT_TRUE(r.won) << r.swfName << " (" << r.className << "): " << r.why;
}

// Every game class (every class on the game skeleton) comes with its solver.
TEST(Solvers, EveryGameClassHasOne) {
    // Supplies the stage the registered classes are constructed with.
    harness::Harness h;
    int games = 0;
    for (const auto& full : act::ActivityRegistry::instance().names()) {
        auto made = act::ActivityRegistry::instance().create(full, h.stage(), "en");
        // The type can only be told from an object, so each class is created first and those not
        // derived from kit::Game are passed over.
        if (!dynamic_cast<kit::Game*>(made.get())) continue;  // host screens and test doubles
        ++games;
        // Registered names carry the package prefix and the solver registry does not, so the
        // prefix is cut off.
        std::string cls = full.substr(std::string(act::kActivityPackage).size());
        EXPECT_TRUE(solve::Registry::instance().find(cls)) << "no solver for " << cls;
    }
    EXPECT_GE(games, 3);
}

// ------------------------------------------------------- every screen shape

namespace {

// The category buttons of the home strip, in strip order.
std::vector<std::string> categoryButtons(activities_MainDoc& doc) {
    std::vector<std::string> out;
    // A strip that is not there or not a container leads to an empty list instead of a failure;
    // the caller then notices that rows were not reached.
    auto strip = std::dynamic_pointer_cast<rt::Container>(doc.homeStrip().strip());
    auto buttons = strip ? strip->childAs<rt::Container>("buttons") : nullptr;
    if (!buttons) return out;
    for (auto& c : buttons->children())
        if (c->name().find("All") != std::string::npos) out.push_back(c->name());
    return out;
}

// The real app on a stage of one shape, headless.
struct AppAt {
    explicit AppAt(const fit::Shape& s) : h(options(s, storage.path)), doc(h.rt()) {}
    // The order of these three members matters. They are built from top to bottom, so the storage
    // path exists before the harness options read it and the harness before the document. They are
    // destroyed in reverse, so the directory goes last.
    harness::TempDir storage{"content_shape"};
    harness::Harness h;
    activities_MainDoc doc;

    // Tests the condition before each tick, so one that already holds costs no time, and once more
    // after the last tick. The condition runs many times and should have no side effects.
    bool until(const std::function<bool()>& c, int ticks) {
        for (int i = 0; i < ticks && !c(); ++i) h.tick();
        return c();
    }
    bool toHomeStrip() {
        // Waits at most 240 ticks for both: the scene being current and the strip being built.
        return until([&] { return doc.currentScene() == host::kSceneHomeStrip && doc.homeStrip().built(); }, 24 * 10);
    }

private:
    // Static, as it runs while the object is still being constructed, and so it gets the storage
    // path as an argument.
    static harness::Options options(const fit::Shape& s, const std::string& storage) {
        harness::Options o = harness::Options::sized(s.width, s.height);
        o.installDir = kDir;
        o.storageDir = storage;
        return o;
    }
};

}  // namespace

// Every catalogue row, as the real host places it at 4:3, 16:10 and 16:9:
// what takes touches lies in the middle 4:3 area and clear of the home and
// skip buttons, and the background covers the screen.
TEST_F(ContentTest, BoardsFitEveryScreenShape) {
    // The names to reach; compared with the ones seen to end the walk early and to find rows left
    // out.
    std::set<std::string> all;
    for (const auto& r : query("SELECT SwfName FROM Activity_Info")) all.insert(rt::text(r, "SwfName"));
    // Collected over all shapes and reported together at the end, so one run lists the problems of
    // every board.
    std::vector<std::string> problems;
    for (const fit::Shape& shape : fit::kShapes) {
        SCOPED_TRACE(shape.name);
        // A fresh app for each shape, so no state carries over from the one before.
        AppAt app(shape);
        ASSERT_TRUE(app.toHomeStrip());
        auto& p = app.doc.categoryPlayer();
        std::set<std::string> seen;
        for (const auto& cat : categoryButtons(app.doc)) {
            if (seen == all) break;
            // Needed in each round, since the previous one left the strip and came back through
            // actBackBtn.
            ASSERT_TRUE(app.until([&] { return app.doc.homeStrip().built(); }, 100));
            app.doc.homeStrip().gotoActPage(cat);
            ASSERT_TRUE(app.until([&] { return p.placed(); }, 100)) << cat;
            for (size_t entry = 0; entry < p.playlist().size(); ++entry) {
                // An activity listed in several categories is measured once per shape, but still
                // skipped through so that the playlist moves on.
                if (seen.insert(p.row().swfName).second) {
                    const contract::Layout& layout = contract::layoutOf(p.row().className);
                    // Some boards reach their final layout only after a while; measuring earlier
                    // would judge positions they do not keep.
                    if (layout.settleMs > 0) app.h.advance(layout.settleMs);
                    auto found = fit::placedSetProblems(p, app.h.stage(), shape, layout.placedByGame,
                                                        layout.parksOffScreen);
                    problems.insert(problems.end(), found.begin(), found.end());
                }
                // Read before the skip, so a placement made during skipAct itself is counted too.
                // The wait then looks for a higher number, which also works when the next activity
                // is the same as this one.
                const size_t placed = p.placements();
                p.skipAct();
                ASSERT_TRUE(app.until([&] { return p.placements() > placed; }, 100)) << cat;
            }
            p.actBackBtn();
        }
        // Tells rows that were never placed apart from rows that were placed and fitted.
        EXPECT_EQ(seen, all) << "rows the strip's categories never reached";
    }
    for (const auto& line : problems) ADD_FAILURE() << line;
}

// Targets far enough apart that a piece touching its own target never lies
// mostly on another one, which the drop test would still accept.
TEST_F(ContentTest, TargetsAreSpacedSoAPieceOnAnotherTargetIsNotTakenAsRight) {
    harness::Harness h;
    for (const auto& r : query("SELECT SwfName FROM Activity_Info")) {
        const std::string swf = rt::text(r, "SwfName");
        auto f = loadClip(kSwf + swf);
        if (!f) continue;
        // Spacing is measured on live objects, so the clip is instantiated here, without starting
        // the app or its game.
        auto root = h.instantiate(f);
        auto mainAct = root ? root->childAs<rt::MovieClip>("mainAct") : nullptr;
        ASSERT_TRUE(mainAct) << swf;
        for (const auto& line : fit::targetSpacingProblems(swf, *mainAct)) ADD_FAILURE() << line;
    }
}

// The splash covers the screen at every shape, and at both ends of the home
// strip's scroll its ground reaches the side of the screen (the bottom
// corners do not show the star background through).
TEST_F(ContentTest, SplashAndHomeStripFillEveryScreenShape) {
    for (const fit::Shape& shape : fit::kShapes) {
        SCOPED_TRACE(shape.name);
        AppAt app(shape);
        const double W = shape.width, H = shape.height;
        // Taken right after the start, before the app is run on to the home strip.
        auto splash = app.doc.mainTimeline() ? app.doc.mainTimeline()->getChildByName("splash_logo") : nullptr;
        ASSERT_TRUE(splash);
        rt::Rect box = splash->getBounds(nullptr);
        // The screen has to lie inside the splash, not the other way round, so a splash larger
        // than the screen passes.
        EXPECT_TRUE(fit::inside({0, 0, W, H}, box)) << "splash_logo " << fit::describe(box);

        ASSERT_TRUE(app.toHomeStrip());
        auto strip = app.doc.homeStrip().strip();
        auto* scroller = app.doc.homeStrip().scroller();
        ASSERT_TRUE(strip && scroller);
        rt::Renderer r(shape.width, shape.height);
        // One row above the last one: for a height of 800 this is row 798 of 0 to 799.
        const int bottom = shape.height - 2;
        // Draws the stage anew on each call, so the two pixels show the current scroll position
        // and visibility.
        auto corners = [&] {
            r.renderFull(app.h.stage());
            return std::pair{r.pixel(0, bottom), r.pixel(shape.width - 1, bottom)};
        };
        // With the strip hidden the corners show the background alone, which gives the colours to
        // compare with. The strip has to be visible again before the samples below.
        strip->setVisible(false);
        const auto star = corners();
        strip->setVisible(true);
        const rt::Rect range = scroller->scrollRange();
        for (double x : {range.x, range.right()}) {
            scroller->setScrollPosition({x, 0});
            const auto seen = corners();
            // At each end of the scroll only the corner on that side is judged. A colour different
            // from the background's means the strip covers it.
            if (x == range.x) {
                EXPECT_NE(seen.first, star.first) << "left end of the strip, at its start";
            } else {
                EXPECT_NE(seen.second, star.second) << "right end of the strip, at its end";
            }
        }
    }
}
