#pragma once
// The activity catalogue: which activities belong to a category and, for
// each activity, its game class, clip files, sounds and count. Read-only,
// opened for one run of the category player and closed when it is left.
#include <memory>
#include <string>
#include <vector>

#include "kit/shuffle.h"
#include "platform/data/database.h"
#include "platform/loop/random.h"

namespace host {

// The catalogue file, relative to the install directory.
inline constexpr const char* kCataloguePath = "AllButtons/Activity_DATA/Activities.db";

// The host's copy of one Activity_Info row. Texts are kept as stored,
// ActivityNum as a number (a text that is no number reads as NaN, which the
// game reads against its board); a row that was not found is all empty,
// count 0.
struct CatalogueRow {
    std::string actId;
    std::string swfName;
    std::string className;
    double activityNum = 0;
    std::string bgName;
    std::string handExp;
    std::string victoryNum;
    std::string starNum;
    std::string instruction;
    std::string rightSound, wrongSound, finalSound;
    std::string endStarSound;
    std::string bgSound;
};

class Catalogue {
public:
    // Opens the catalogue file of an install directory; null (err set) when
    // the file is missing or cannot be read as a database.
    static std::unique_ptr<Catalogue> open(const std::string& installDir, std::string& err);

    // The SwfName of every activity linked to the category, in result order,
    // one entry per matching link. A failing query gives no entries (and err).
    // A link to a row whose SwfName is NULL or a BLOB is left out, said once
    // on standard error with the row's Act_Id and the column.
    std::vector<std::string> categoryEntries(int categoryNumber, std::string& err);
    // The Activity_Info row whose SwfName is the entry; the last of several wins.
    // An ActivityNum that is not a whole number (a fraction, a text) is said
    // once on standard error with the row and the column; the row is played.
    CatalogueRow row(const std::string& entry, std::string& err);

    void close();
    bool isOpen() const { return db_ && db_->isOpen(); }
    const std::string& path() const { return path_; }

private:
    Catalogue(std::unique_ptr<rt::Database> db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}
    std::unique_ptr<rt::Database> db_;
    std::string path_;
    void sayOnce(const std::string& line);
};

// The category number carried by a category button's name "All<name>_<n>":
// the part after the first "_" up to any second "_", when it is all digits;
// otherwise 0.
int categoryNumber(const std::string& categoryKey);

// The playlist shuffle: the kit's ShuffleArray, in place.
inline void ShuffleArrayOut(std::vector<std::string>& list, rt::RandomSource& random) { kit::ShuffleArray(list, random); }

}  // namespace host
