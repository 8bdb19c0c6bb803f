#include "host/catalogue.h"

#include <cmath>
#include <limits>

#include "platform/data/paths.h"

namespace host {

namespace {

// The three tables joined on their keys, the category compared with a text
// parameter (SQLite compares it with an INTEGER column as it would the quoted
// literal '7').
constexpr const char* kCategoryQuery =
    "SELECT SwfName FROM Activity_Info, Category_Info, relation"
    " WHERE Activity_Info.Act_Id = relation.Act_Id"
    " AND relation.Category_Id = Category_Info.Category_Id"
    " AND Category_Info.Category_Id = ?";

constexpr const char* kRowQuery = "SELECT * FROM Activity_Info WHERE SwfName = ?";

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
    for (auto& r : rows) out.push_back(rt::Database::text(r, "SwfName"));
    return out;
}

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
        row.activityNum = D::number(r, "ActivityNum");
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

void Catalogue::close() {
    if (db_) db_->close();
    db_.reset();
}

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
        if (v > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(v);
}

}  // namespace host
