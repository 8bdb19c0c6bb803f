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
#include "platform/clipfile.h"
#include "platform/database.h"
#include "platform/xml.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kDir = ACT_CONTENT_DIR;
const std::string kSwf = "NewActivities_Purchase/SWF/";

bool isFile(const std::string& rel) { return fs::is_regular_file(fs::path(kDir) / rel); }

// An MP3 file: an ID3 tag or an MPEG audio frame sync at its start.
bool isMp3(const std::string& rel) {
    std::ifstream in(fs::path(kDir) / rel, std::ios::binary);
    unsigned char b[3] = {0, 0, 0};
    if (!in.read(reinterpret_cast<char*>(b), 3)) return false;
    return (b[0] == 'I' && b[1] == 'D' && b[2] == '3') || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0);
}

std::shared_ptr<const rt::ClipFile> loadClip(const std::string& rel) {
    std::string err;
    auto f = rt::readClipFile((fs::path(kDir) / (rel + rt::kClipExtension)).string(), kDir, err);
    EXPECT_TRUE(f) << rel << ": " << err;
    return f;
}

// The first child of `s` with this instance name, or null.
const rt::Placement* child(const rt::SymbolDef& s, const std::string& name) {
    for (const auto& p : s.children)
        if (p.name == name) return &p;
    return nullptr;
}

const rt::SymbolDef* childSym(const rt::SymbolDef* s, const std::string& name) {
    if (!s) return nullptr;
    const rt::Placement* p = child(*s, name);
    return p ? p->symbol.get() : nullptr;
}

int labelFrame(const rt::SymbolDef& s, const std::string& prefix, std::string* name = nullptr) {
    for (const auto& l : s.labels)
        if (l.name.find(prefix) != std::string::npos) {
            if (name) *name = l.name;
            return l.frame;
        }
    return 0;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(kDir) / "main.clip"))
            GTEST_SKIP() << "content package not built at " << kDir;
    }

    std::vector<rt::Database::Row> query(const std::string& sql) {
        std::string err;
        auto db = rt::Database::open(kDir + "/AllButtons/Activity_DATA/Activities.db", err);
        EXPECT_TRUE(db) << err;
        if (!db) return {};
        auto rows = db->query(sql, err);
        EXPECT_EQ(err, "") << sql;
        return rows;
    }
};

// How each game class finds its content (see the games' board rules).
struct GameRules {
    std::string targetSuffix;
    bool heldFrame;                                   // pieces show frame 2 while dragged
    int maxPieces;
    std::function<bool(const std::string&)> isPiece;  // the game's own piece test
};

bool dragPieceName(const std::string& n) {
    return n != "logo" && (n.size() == 2 || (n.size() >= 2 && n[1] == 'o'));
}

const std::map<std::string, GameRules>& rules() {
    static const std::map<std::string, GameRules> r = {
        {"DragDrop_Act", {"Target", true, 9, dragPieceName}},
        {"Puzzle_Act", {"target", true, 9, dragPieceName}},
        {"Ascending_Descending_Act",
         {"target", false, 1000, [](const std::string& n) {
              return !n.empty() && n[0] == 'o' && n.find("target") == std::string::npos && n != "other";
          }}},
    };
    return r;
}

}  // namespace

TEST_F(ContentTest, EveryClipFileInThePackageLoads) {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(kDir)) {
        if (e.path().extension() != rt::kClipExtension) continue;
        std::string err;
        EXPECT_TRUE(rt::readClipFile(e.path().string(), kDir, err)) << err;
        ++n;
    }
    EXPECT_GT(n, 10);
}

TEST_F(ContentTest, CatalogueRowsNameExistingFiles) {
    auto rows = query("SELECT * FROM Activity_Info");
    ASSERT_GE(rows.size(), 6u);
    std::set<std::string> classes;
    for (const auto& r : rows) {
        std::string swf = rt::text(r, "SwfName");
        SCOPED_TRACE(swf);
        for (const char* col : {"SwfName", "ClassName", "ActivityNum", "BgName", "HandExp", "VictoryNum", "StarNum",
                                "Instruction", "RightSound", "WrongSound", "FinalSound", "EndStarSound", "BgSound"})
            EXPECT_FALSE(rt::Database::isNull(r, col)) << col << " is NULL";
        EXPECT_TRUE(rules().count(rt::text(r, "ClassName"))) << rt::text(r, "ClassName");
        classes.insert(rt::text(r, "ClassName"));
        EXPECT_GE(rt::number(r, "ActivityNum"), 1);
        for (const char* col : {"SwfName", "HandExp", "VictoryNum", "StarNum", "BgName"}) {
            std::string v = rt::text(r, col);
            if (std::string(col) == "BgName" && v.empty()) continue;
            EXPECT_TRUE(isFile(kSwf + v + rt::kClipExtension)) << col << " " << v;
        }
        for (const char* col : {"RightSound", "WrongSound", "FinalSound", "EndStarSound"})
            EXPECT_TRUE(isMp3(rt::text(r, col))) << col << " " << rt::text(r, col);
        std::string vo = rt::text(r, "Instruction");
        if (!vo.empty()) {
            EXPECT_TRUE(isMp3("CommonSounds/voiceOver/" + vo + ".mp3")) << vo;
        }
        for (const auto& [col, v] : r) {
            if (auto* s = std::get_if<std::string>(&v)) {
                EXPECT_EQ(s->find('\''), std::string::npos) << col;
            }
        }
    }
    EXPECT_EQ(classes.size(), rules().size());

    // Every activity is reachable from a category that the strip shows.
    auto linked = query(
        "SELECT DISTINCT a.SwfName FROM Activity_Info a, relation r, Category_Info c "
        "WHERE a.Act_Id = r.Act_Id AND r.Category_Id = c.Category_Id");
    EXPECT_EQ(linked.size(), rows.size());
}

TEST_F(ContentTest, ClipSetsHoldTheKitParts) {
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        SCOPED_TRACE(rt::text(r, "SwfName"));
        struct Need { std::string col, inst; int minFrames; };
        std::vector<Need> needs = {{"HandExp", "hand_exp", 1}, {"StarNum", "tapAnim", 2},
                                   {"VictoryNum", "bgameover", 24}};
        if (!rt::text(r, "BgName").empty()) needs.push_back({"BgName", "bg", 1});
        for (const auto& n : needs) {
            auto f = loadClip(kSwf + rt::text(r, n.col));
            if (!f) continue;
            const rt::SymbolDef* s = childSym(f->root.get(), n.inst);
            ASSERT_TRUE(s) << n.col << " clip lacks " << n.inst;
            EXPECT_GE(s->totalFrames, n.minFrames) << n.inst;
            if (n.inst == "bgameover" || n.inst == "tapAnim") {  // played from frame 1, never stopped there
                EXPECT_FALSE(s->stops[0]) << n.inst;
            }
        }
    }
}

TEST_F(ContentTest, BoardsHoldWhatTheirGameNeeds) {
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        const std::string swf = rt::text(r, "SwfName");
        const std::string cls = rt::text(r, "ClassName");
        SCOPED_TRACE(swf + " (" + cls + ")");
        auto it = rules().find(cls);
        if (it == rules().end()) continue;
        const GameRules& g = it->second;
        const int n = static_cast<int>(rt::number(r, "ActivityNum"));
        EXPECT_LE(n, g.maxPieces);

        auto f = loadClip(kSwf + swf);
        if (!f) continue;
        const rt::SymbolDef* board = childSym(f->root.get(), "mainAct");
        ASSERT_TRUE(board) << "no mainAct";
        for (const char* m : {"_startPt", "_endPt"}) {
            const rt::Placement* p = child(*board, m);
            ASSERT_TRUE(p) << m;
            EXPECT_EQ(p->from, 1) << m;
        }

        // Exactly the pieces o1..oN pass the game's piece test, each with one target.
        std::set<std::string> expected, found;
        for (int k = 1; k <= n; ++k) expected.insert("o" + std::to_string(k));
        int targets = 0;
        for (const auto& p : board->children) {
            if (p.name.empty()) continue;
            if (g.isPiece(p.name)) found.insert(p.name);
            if (p.name.find("target") != std::string::npos || p.name.find("Target") != std::string::npos) ++targets;
        }
        EXPECT_EQ(found, expected);
        EXPECT_EQ(targets, n);

        for (int k = 1; k <= n; ++k) {
            const std::string name = "o" + std::to_string(k);
            const rt::SymbolDef* piece = childSym(board, name);
            const rt::SymbolDef* target = childSym(board, name + g.targetSuffix);
            ASSERT_TRUE(piece) << name;
            ASSERT_TRUE(target) << name + g.targetSuffix;
            EXPECT_GE(piece->totalFrames, 2) << name;
            if (cls == "Puzzle_Act") {
                EXPECT_GE(target->totalFrames, 2) << "filled look of " << name;
            }
            if (cls == "Ascending_Descending_Act") {
                // Played and held on the next-to-last frame, which must not be frame 1.
                EXPECT_GE(piece->totalFrames, 3) << name;
                EXPECT_GE(target->totalFrames, 3) << name + g.targetSuffix;
            }
            // A label sound must sit on the frame the game reads, and exist.
            std::string label;
            if (int fr = labelFrame(*piece, "PS_", &label)) {
                int read = g.heldFrame ? 2 : piece->totalFrames - 1;
                EXPECT_EQ(fr, read) << label << " on " << name;
                EXPECT_TRUE(isMp3("CommonSounds/" + label.substr(3) + ".mp3")) << label;
            }
        }
        if (const rt::SymbolDef* real = childSym(board, "real")) {
            EXPECT_GT(real->totalFrames, 1) << "real";
        }
    }
}

TEST_F(ContentTest, CatalogueCoversTheFeaturesOfEachGame) {
    // Per game: one board in ordered mode (`logo`), one with a label sound,
    // one with a finished picture and a clip hidden at the end.
    std::map<std::string, std::set<std::string>> features;
    for (const auto& r : query("SELECT * FROM Activity_Info")) {
        auto f = loadClip(kSwf + rt::text(r, "SwfName"));
        const rt::SymbolDef* board = f ? childSym(f->root.get(), "mainAct") : nullptr;
        if (!board) continue;
        auto& set = features[rt::text(r, "ClassName")];
        if (child(*board, "logo")) set.insert("ordered");
        if (child(*board, "real") && child(*board, "other")) set.insert("real+other");
        for (const auto& p : board->children)
            if (labelFrame(*p.symbol, "PS_")) set.insert("label sound");
    }
    for (const auto& [cls, r] : rules())
        EXPECT_EQ(features[cls], (std::set<std::string>{"ordered", "label sound", "real+other"})) << cls;
}

TEST_F(ContentTest, HomeStripHasCategoryButtonsInFourLanguages) {
    auto strip = loadClip("activities");
    ASSERT_TRUE(strip);
    const rt::SymbolDef* buttons = childSym(childSym(strip->root.get(), "nr1"), "buttons");
    ASSERT_TRUE(buttons);
    std::map<int, std::string> ids;
    for (const auto& r : query("SELECT Category_Id FROM Category_Info"))
        ids[static_cast<int>(rt::number(r, "Category_Id"))] = "";
    std::set<int> linked;
    for (const auto& r : query("SELECT DISTINCT Category_Id FROM relation"))
        linked.insert(static_cast<int>(rt::number(r, "Category_Id")));
    int count = 0, others = 0;
    for (const auto& p : buttons->children) {
        if (p.name.find("All") == std::string::npos) {
            ++others;
            continue;
        }
        ++count;
        SCOPED_TRACE(p.name);
        size_t us = p.name.find('_');
        ASSERT_NE(us, std::string::npos);
        int id = std::atoi(p.name.c_str() + us + 1);
        EXPECT_TRUE(ids.count(id)) << "no Category_Info row";
        EXPECT_TRUE(linked.count(id)) << "no activity";
        EXPECT_EQ(p.symbol->totalFrames, 4);
        for (int fr = 1; fr <= 4; ++fr) EXPECT_TRUE(p.symbol->stops[fr - 1]) << "frame " << fr;
    }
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
    for (const char* sym : {"btnhome2", "btnSkip2", "bgStar", "SettingBtn1", "selectLanguage", "btnhome",
                            "parentlocknew", "cover", "btnPause", "btnResume", "finishVw", "addActCoverBg", "Font1",
                            "mask_mc"})
        EXPECT_TRUE(main->exports.count(sym)) << sym;
    const rt::Placement* splash = child(*main->root, "splash_logo");
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->from, 1);
    EXPECT_GE(splash->symbol->totalFrames, 48);
    std::set<std::string> scenes;
    for (const auto& s : main->root->scenes) scenes.insert(s.name);
    for (const char* s : {"Splash", "Main", "LoadSWF", "LoadActivityHome", "setting", "introvideo"})
        EXPECT_TRUE(scenes.count(s)) << s;
}

TEST_F(ContentTest, SpokenWordsMusicAndFontsExist) {
    std::vector<std::string> files = {"CommonSounds/TrundoGameBg.mp3", "CommonSounds/pick up.mp3"};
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
    for (const char* n : names) {
        s = childSym(s, n);
        if (!s) return nullptr;
    }
    return s;
}

const rt::SymbolDef* exported(const rt::ClipFile& f, const std::string& name) {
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
        std::string lang = "lang" + std::to_string(k);
        EXPECT_TRUE(path(picker, {lang.c_str(), "selected"})) << lang;
    }

    // The gate's dialog: one frame per language, every control on all of them.
    const rt::SymbolDef* lock = path(exported(*main, "parentlocknew"), {"parental_lock"});
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->totalFrames, 4);
    for (const char* n : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "zero",
                          "cancelBtn", "wrongAnsTxt"}) {
        const rt::Placement* p = child(*lock, n);
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->from, 1) << n;
        EXPECT_EQ(p->to, 4) << n;
    }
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
    if (auto f = loadClip("popups/settingpanel")) {
        const rt::SymbolDef* setting = childSym(f->root.get(), "setting");
        ASSERT_TRUE(setting);
        const rt::SymbolDef* lang = childSym(setting, "setLanguageSetting");
        ASSERT_TRUE(lang);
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
        for (bool stop : video->stops) EXPECT_FALSE(stop);
        const rt::SymbolDef* txt = path(f->root.get(), {"skip", "txtSkip"});
        ASSERT_TRUE(txt);
        EXPECT_EQ(txt->kind, rt::SymbolKind::Text);
    }
    if (auto f = loadClip("LoadingActScreen/loadingScreen")) {
        const rt::SymbolDef* anim = childSym(f->root.get(), "loadingAnim");
        ASSERT_TRUE(anim);
        int objects = 0;
        for (const auto& p : anim->children)
            if (p.name.find("obj") != std::string::npos) {
                ++objects;
                EXPECT_GE(p.symbol->totalFrames, 2) << p.name;
            }
        EXPECT_GE(objects, 1);
        const rt::Placement* lower = child(*anim, "lowerMc");
        ASSERT_TRUE(lower);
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

    std::string err;
    auto xml = rt::loadXml(kDir, "RhymeData.xml", err);
    ASSERT_TRUE(xml) << err;
    for (const char* pack : {"WILDANIMALS", "FARMANIMALS", "INSECTS", "BIRDS", "PREVIEW"}) {
        auto el = rt::childElements(xml->root(), pack);
        ASSERT_EQ(el.size(), 1u) << pack;
        auto swf = rt::childElements(el[0], "SWF");
        auto lyr = rt::childElements(el[0], "LYRICS");
        ASSERT_FALSE(swf.empty()) << pack;
        ASSERT_EQ(swf.size(), lyr.size()) << pack;
        for (const auto& n : swf) EXPECT_FALSE(rt::attr(n, "NAME").empty()) << pack;
        for (const auto& n : lyr) EXPECT_FALSE(rt::attr(n, "NAME").empty()) << pack;
    }
}

// The real host on the sample package: open categories from the home strip
// and win every activity by dragging each piece onto its target in order, as
// a child would; each win is followed by the victory animation and the next
// activity of the category.
TEST_F(ContentTest, EveryActivityCanBeWonInTheApp) {
    std::set<std::string> all, won;
    for (const auto& r : query("SELECT SwfName FROM Activity_Info")) all.insert(rt::text(r, "SwfName"));

    std::string storage = (fs::temp_directory_path() / "content_test_XXXXXX").string();
    ASSERT_TRUE(mkdtemp(storage.data()));
    harness::Options o;
    o.installDir = kDir;
    o.storageDir = storage;
    {
        harness::Harness h(o);
        activities_MainDoc doc(h.rt());
        auto until = [&](const std::function<bool()>& c, int n) {
            for (int i = 0; i < n && !c(); ++i) h.tick();
            return c();
        };
        ASSERT_TRUE(until([&] { return doc.currentScene() == "LoadSWF" && doc.homeStrip().built(); }, 24 * 10));
        std::vector<std::string> categories;
        auto buttons = std::dynamic_pointer_cast<rt::Container>(doc.homeStrip().strip())->childAs<rt::Container>(
            "buttons");
        for (auto& c : buttons->children())
            if (c->name().find("All") != std::string::npos) categories.push_back(c->name());

        int backFromAct = 0;
        h.stage().addEventListener("backFromAct", [&](rt::Event&) { ++backFromAct; });
        auto& p = doc.categoryPlayer();
        for (const auto& cat : categories) {
            if (won == all) break;
            SCOPED_TRACE(cat);
            ASSERT_TRUE(until([&] { return doc.homeStrip().built(); }, 100));
            doc.homeStrip().gotoActPage(cat);
            for (int entry = 0; entry < 3; ++entry) {
                ASSERT_TRUE(until([&] { return p.placed() && p.game(); }, 100));
                const auto row = p.row();
                SCOPED_TRACE(row.swfName);
                if (won.count(row.swfName)) {
                    p.skipAct();
                    continue;
                }
                auto mainAct = p.activityLoader()->content()->childAs<rt::MovieClip>("mainAct");
                ASSERT_TRUE(mainAct);
                const std::string suffix = row.className == "DragDrop_Act" ? "Target" : "target";
                const int ends = backFromAct;
                for (int k = 1; k <= static_cast<int>(row.activityNum); ++k) {
                    const std::string piece = "o" + std::to_string(k);
                    auto from = mainAct->getChildByName(piece);
                    auto to = mainAct->getChildByName(piece + suffix);
                    ASSERT_TRUE(from && to) << piece;
                    h.tick(20);  // let the animated pieces settle
                    h.dragOnto(*from, *to);
                    h.tick(2);
                    if (row.className == "DragDrop_Act") {
                        EXPECT_FALSE(to->visible()) << piece << " was not taken by its target";
                    } else {
                        EXPECT_FALSE(from->visible()) << piece << " was not taken by its target";
                    }
                }
                EXPECT_TRUE(until([&] { return backFromAct > ends; }, 24 * 6)) << "the game did not end";
                EXPECT_TRUE(until([&] { return p.victoryShowing(); }, 10));
                EXPECT_TRUE(until([&] { return !p.victoryShowing(); }, 24 * 4)) << "the victory did not end";
                won.insert(row.swfName);
            }
            ASSERT_TRUE(until([&] { return p.placed(); }, 100));
            p.actBackBtn();
        }
    }
    std::error_code ec;
    fs::remove_all(storage, ec);
    EXPECT_EQ(won, all);
}
