/*
 * Backs the board contracts: registries filled by static registration objects, lookups on a
 * board's symbol tree and files, and the runner that turns one contract's gtest failures into a
 * Verdict. The registries are function-local statics, so a registration running during static
 * initialization in another source file finds its map already built. Lookups return pointers into
 * the loaded clip, so the clip must outlive them.
 */
#include "tests/contracts/contract.h"

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <fstream>

namespace contract {

namespace fs = std::filesystem;

Registry& Registry::instance() {
    static Registry r;
    return r;
}

namespace {
std::map<std::string, Layout>& layouts() {
    static std::map<std::string, Layout> m;
    return m;
}
}  // namespace

const Layout& layoutOf(const std::string& className) {
    static const Layout none;
    auto it = layouts().find(className);
    return it == layouts().end() ? none : it->second;
}

// Registering a class name again replaces its earlier layout.
LayoutRegistration::LayoutRegistration(const char* className, Layout l) { layouts()[className] = std::move(l); }

const rt::Placement* Board::child(const std::string& name, const rt::SymbolDef* in) const {
    const rt::SymbolDef* s = in ? in : mainAct;
    if (!s) return nullptr;
    for (const auto& p : s->children)
        if (p.name == name) return &p;
    return nullptr;
}

// Null covers both a missing child and a child that has no symbol.
const rt::SymbolDef* Board::childSym(const std::string& name, const rt::SymbolDef* in) const {
    const rt::Placement* p = child(name, in);
    return p ? p->symbol.get() : nullptr;
}

std::vector<const rt::Placement*> Board::childrenWhere(const std::function<bool(const std::string&)>& test) const {
    std::vector<const rt::Placement*> out;
    if (!mainAct) return out;
    for (const auto& p : mainAct->children)
        if (!p.name.empty() && test(p.name)) out.push_back(&p);
    return out;
}

bool Board::isFile(const std::string& rel) const { return fs::is_regular_file(fs::path(installDir) / rel); }

bool Board::isMp3(const std::string& rel) const {
    std::ifstream in(fs::path(installDir) / rel, std::ios::binary);
    unsigned char b[3] = {0, 0, 0};
    if (!in.read(reinterpret_cast<char*>(b), 3)) return false;
    // Accepts an ID3 tag or an MPEG frame sync, which is eleven set bits: FF FB passes because FB
    // & E0 is E0, while FF 1B fails.
    return (b[0] == 'I' && b[1] == 'D' && b[2] == '3') || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0);
}

// On no match `name` is left untouched, so callers test the returned frame first.
int labelFrame(const rt::SymbolDef& s, const std::string& text, std::string* name) {
    for (const auto& l : s.labels)
        if (l.name.find(text) != std::string::npos) {
            if (name) *name = l.name;
            return l.frame;
        }
    return 0;
}

bool hasLabel(const rt::SymbolDef& s, const std::string& name) {
    for (const auto& l : s.labels)
        if (l.name == name) return true;
    return false;
}

void markers(const Board& b, std::initializer_list<const char*> names) {
    for (const char* m : names) EXPECT_TRUE(b.child(m)) << "mainAct lacks " << m;
}

Verdict judge(const rt::ClipFile& file, const std::string& swf, const std::string& className, int activityNum) {
    Board b;
    b.swf = swf;
    b.className = className;
    b.activityNum = activityNum;
    b.file = &file;
    for (auto& c : file.root->children)
        if (c.name == "mainAct") b.mainAct = c.symbol.get();
    const Check* check = Registry::instance().find(className);
    // The contract is never run without mainAct, so contracts may dereference it unchecked.
    if (!b.mainAct || !check) return {1, !b.mainAct ? "no mainAct\n" : "no contract for " + className + "\n"};
    testing::TestPartResultArray results;
    {
        // While this reporter lives, failed expectations on this thread go to `results` instead of
        // failing the running test; leaving the block restores normal reporting.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        (*check)(b);
    }
    Verdict v;
    v.failures = results.size();
    for (int i = 0; i < results.size(); ++i) v.lines += std::string(results.GetTestPartResult(i).message()) + "\n";
    return v;
}

}  // namespace contract
