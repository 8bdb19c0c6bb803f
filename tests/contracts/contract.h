#pragma once
// Board contracts: for each game class, what a board of the content
// package must hold for that game (pieces, partners, frames, labels,
// sounds). The content test runs the contract of each catalogue row's class
// on its board; a class without a contract fails the test.
//
// A contract reports with gtest's EXPECT_* / ADD_FAILURE naming the missing
// child or label; the caller has already traced the file and the class.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip/clipfile.h"

namespace contract {

struct Board {
    std::string installDir;
    std::string swf;             // the row's SwfName
    std::string className;
    int activityNum = 0;
    const rt::ClipFile* file = nullptr;
    const rt::SymbolDef* mainAct = nullptr;

    // The first child of mainAct (or of `in`) with this instance name, or null.
    const rt::Placement* child(const std::string& name, const rt::SymbolDef* in = nullptr) const;
    const rt::SymbolDef* childSym(const std::string& name, const rt::SymbolDef* in = nullptr) const;
    // Named children of mainAct whose name passes the test, in child order.
    std::vector<const rt::Placement*> childrenWhere(const std::function<bool(const std::string&)>& test) const;
    // A file of the install directory, and whether it is an MP3.
    bool isFile(const std::string& rel) const;
    bool isMp3(const std::string& rel) const;
};

// The frame of the first label of a symbol that contains the text (0 when none).
int labelFrame(const rt::SymbolDef& s, const std::string& text, std::string* name = nullptr);
// Whether a symbol has a label of exactly this name.
bool hasLabel(const rt::SymbolDef& s, const std::string& name);

// Small helpers the contracts of every family use.
inline bool has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
inline std::string str(int k) { return std::to_string(k); }
inline bool onFrame(const rt::Placement& p, int f) { return p.from <= f && f <= p.to; }
inline bool isClip(const rt::SymbolDef* s) { return s && s->kind == rt::SymbolKind::MovieClip; }
inline bool isClip(const rt::Placement* p) { return p && isClip(p->symbol.get()); }
inline bool isClip(const rt::Placement& p) { return isClip(&p); }
// The named children are on mainAct (by default the hand markers).
void markers(const Board& b, std::initializer_list<const char*> names = {"_startPt", "_endPt"});

using Check = std::function<void(const Board&)>;

// What a class's contract says of a board, for the contracts' own tests:
// the failures it reports (none for a board that keeps it), one per line.
// A file without mainAct or a class without a contract is one failure.
struct Verdict {
    int failures = 0;
    std::string lines;
};
Verdict judge(const rt::ClipFile& file, const std::string& swf, const std::string& className, int activityNum);

class Registry {
public:
    static Registry& instance();
    void add(const std::string& className, Check c) { checks_[className] = std::move(c); }
    const Check* find(const std::string& className) const {
        auto it = checks_.find(className);
        return it == checks_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Check> checks_;
};

struct Registration {
    Registration(const char* className, Check c) { Registry::instance().add(className, std::move(c)); }
};

// How the screen-fit check of the content test treats a class's boards:
// the children the game lays out itself by the screen's shape (a tray at the
// screen's edge), which the check leaves to the game, how long the pieces
// take to come in before they rest where the child plays them, and whether
// pieces wait wholly off the screen.
struct Layout {
    std::set<std::string> placedByGame;
    double settleMs = 0;
    bool parksOffScreen = false;  // pieces wait wholly off the screen until they come in
};
const Layout& layoutOf(const std::string& className);
struct LayoutRegistration {
    LayoutRegistration(const char* className, Layout l);
};

}  // namespace contract

// Registers how a class's boards are laid out:
//   ACT_LAYOUT(DragDrop_Sets, {{"panel"}, 0});
#define ACT_LAYOUT(Class, ...) \
    static ::contract::LayoutRegistration act_layout_reg_##Class(#Class, ::contract::Layout __VA_ARGS__)

// Defines and registers the board contract of a game class:
//   ACT_CONTRACT(DragDrop_Act) { ... b is the contract::Board ... }
#define ACT_CONTRACT(Class)                                                              \
    static void act_contract_##Class(const ::contract::Board& b);                        \
    static ::contract::Registration act_contract_reg_##Class(#Class, act_contract_##Class); \
    static void act_contract_##Class(const ::contract::Board& b)
