#include "host/catalogue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <variant>

#include "platform/data/paths.h"

namespace host {

namespace {

// The three tables joined on their keys, the category compared with a text
// parameter (SQLite compares it with an INTEGER column as it would the quoted
// literal '7').
constexpr const char* kCategoryQuery =
    "SELECT SwfName, Activity_Info.Act_Id AS Act_Id FROM Activity_Info, Category_Info, relation"
    " WHERE Activity_Info.Act_Id = relation.Act_Id"
    " AND relation.Category_Id = Category_Info.Category_Id"
    " AND Category_Info.Category_Id = ?";

constexpr const char* kRowQuery = "SELECT * FROM Activity_Info WHERE SwfName = ?";

// Links whose keys are no whole numbers: they join no row and no category,
// so the activity would be missing from its category without a word.
constexpr const char* kBadLinksQuery =
    "SELECT rowid AS link, Act_Id, Category_Id FROM relation"
    " WHERE typeof(Act_Id) <> 'integer' OR typeof(Category_Id) <> 'integer'";

// What is wrong with the values the host takes as names and as the count,
// "" when nothing is: a name must be text (or a number) without NUL bytes.
std::string badValues(const rt::Database::Row& r) {
    using D = rt::Database;
    std::string out;
    auto add = [&](const std::string& col, const char* what) {
        out += (out.empty() ? "" : "; ") + col + " " + what;
    };
    for (const char* col : {"SwfName", "ClassName", "BgName", "HandExp", "VictoryNum", "StarNum", "Instruction",
                            "RightSound", "WrongSound", "FinalSound", "EndStarSound"}) {
        if (D::isNull(r, col)) add(col, "is NULL, not a text");
        else if (D::isBlob(r, col)) add(col, "is a BLOB, not a text");
        else if (D::text(r, col).find('\0') != std::string::npos) add(col, "holds a NUL byte");
    }
    // BgSound may be missing or NULL (no sound); a BLOB is no name.
    if (D::isBlob(r, "BgSound")) add("BgSound", "is a BLOB, not a text");
    if (D::isNull(r, "ActivityNum")) add("ActivityNum", "is NULL, not a number");
    else if (D::isBlob(r, "ActivityNum")) add("ActivityNum", "is a BLOB, not a number");
    return out;
}

}  // namespace

std::unique_ptr<Catalogue> Catalogue::open(const std::string& installDir, std::string& err) {
    auto path = rt::resolveInside(installDir, kCataloguePath);
    if (!path) {
        err = std::string(kCataloguePath) + ": not inside the install directory";
        return nullptr;
    }
    auto db = rt::Database::open(*path, err);
    if (!db) return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<Catalogue>(new Catalogue(std::move(db), *path));
}

std::vector<std::string> Catalogue::categoryEntries(int categoryNumber, std::string& err) {
    std::vector<std::string> out;
    if (!isOpen()) {
        err = path_ + ": catalogue is closed";
        return out;
    }
    auto rows = db_->query(kCategoryQuery, {rt::Database::Value(std::to_string(categoryNumber))}, err);
    if (!err.empty()) err = path_ + ": cannot list category " + std::to_string(categoryNumber) + ": " + db_->lastError();
    out.reserve(rows.size());
    using D = rt::Database;
    std::string linkErr;
    for (auto& r : db_->query(kBadLinksQuery, {}, linkErr)) {
        for (const char* col : {"Act_Id", "Category_Id"}) {
            if (auto it = r.find(col); it != r.end() && std::holds_alternative<int64_t>(it->second)) continue;
            const std::string shown = D::isNull(r, col) ? "NULL" : D::isBlob(r, col) ? "a BLOB"
                                                                  : "\"" + rt::printableName(D::text(r, col)) + "\"";
            sayOnce(path_ + ": relation row " + D::text(r, "link") + ": " + col + " " + shown +
                    " is not a whole number; the link joins nothing");
        }
    }
    for (auto& r : rows) {
        const char* bad = D::isNull(r, "SwfName") ? "is NULL" : D::isBlob(r, "SwfName") ? "is a BLOB" : nullptr;
        if (bad) {
            sayOnce(path_ + ": row Act_Id " + rt::printableName(D::text(r, "Act_Id")) + ": SwfName " + bad +
                    ", not a text; the activity is left out of category " + std::to_string(categoryNumber));
            continue;
        }
        out.push_back(D::text(r, "SwfName"));
    }
    return out;
}

void Catalogue::sayOnce(const std::string& line) {
    // The catalogue is opened again for every category: a line is said once a run.
    static std::set<std::string> said;
    if (said.insert(line).second) std::fprintf(stderr, "host: %s\n", line.c_str());
}

namespace {
// ActivityNum as a number: NaN for a text that is no number, and what is
// wrong with it ("" when it is a whole number).
double countOf(const rt::Database::Row& r, std::string& wrong) {
    using D = rt::Database;
    auto it = r.find("ActivityNum");
    const bool isText = it != r.end() && std::holds_alternative<std::string>(it->second);
    const double n = D::number(r, "ActivityNum");
    if (isText) {
        // number() reads a text that is no number as 0: the text itself decides.
        const std::string& t = std::get<std::string>(it->second);
        const size_t b = t.find_first_not_of(" \t\r\n");
        char* end = nullptr;
        const std::string trimmed = b == std::string::npos ? "" : t.substr(b, t.find_last_not_of(" \t\r\n") - b + 1);
        std::strtod(trimmed.c_str(), &end);
        if (trimmed.empty() || end != trimmed.c_str() + trimmed.size()) {
            wrong = "ActivityNum \"" + rt::printableName(t) + "\" is a text, not a number";
            return std::numeric_limits<double>::quiet_NaN();
        }
    }
    if (!std::isfinite(n) || std::floor(n) != n) {
        char num[64];
        std::snprintf(num, sizeof num, "%.15g", n);
        wrong = std::string("ActivityNum ") + num + " is not a whole number";
    }
    return n;
}
}  // namespace

CatalogueRow Catalogue::row(const std::string& entry, std::string& err) {
    CatalogueRow row;
    if (!isOpen()) {
        err = path_ + ": catalogue is closed";
        return row;
    }
    auto rows = db_->query(kRowQuery, {rt::Database::Value(entry)}, err);
    if (!err.empty()) {
        err = path_ + ": cannot read the row of \"" + rt::printableName(entry) + "\": " + db_->lastError();
        return row;
    }
    if (!rows.empty()) {
        if (std::string bad = badValues(rows.back()); !bad.empty()) {
            err = path_ + ": row Act_Id " + rt::printableName(rt::Database::text(rows.back(), "Act_Id")) + ": " + bad;
            return row;
        }
    }
    using D = rt::Database;
    for (auto& r : rows) {
        row.actId = D::text(r, "Act_Id");
        row.swfName = D::text(r, "SwfName");
        row.className = D::text(r, "ClassName");
        std::string wrong;
        row.activityNum = countOf(r, wrong);
        if (!wrong.empty())
            sayOnce(path_ + ": row Act_Id " + rt::printableName(row.actId) + ": " + wrong +
                    "; the game keeps its count within what the board holds");
        row.bgName = D::text(r, "BgName");
        row.handExp = D::text(r, "HandExp");
        row.victoryNum = D::text(r, "VictoryNum");
        row.starNum = D::text(r, "StarNum");
        row.instruction = D::text(r, "Instruction");
        row.rightSound = D::text(r, "RightSound");
        row.wrongSound = D::text(r, "WrongSound");
        row.finalSound = D::text(r, "FinalSound");
        row.endStarSound = D::text(r, "EndStarSound");
        row.bgSound = D::text(r, "BgSound");
    }
    return row;
}

// Can be called again without effect. `path_` is kept, so later lookups can still name the file
// when they report it closed.
void Catalogue::close() {
    if (db_) db_->close();
    db_.reset();
}

// For example, "AllX_12_3" has its underscores at 4 and 7, so the part is "12" and the result 12.
// "AllX", "AllX_" and "AllX_1a" give 0.
int categoryNumber(const std::string& key) {
    size_t first = key.find('_');
    if (first == std::string::npos) return 0;
    size_t end = key.find('_', first + 1);
    std::string part = key.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    if (part.empty()) return 0;
    long long v = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
        // Tested after each digit, so `v` stays far below the long long limit however long the
        // part is, and the final cast loses nothing.
        if (v > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(v);
}

}  // namespace host
