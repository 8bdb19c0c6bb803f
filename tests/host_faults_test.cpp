// Catalogue values an author can get wrong: each is said with its row and
// column, once, and never read silently as something else.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/catalogue.h"
#include "tests/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kSchema =
    "CREATE TABLE Activity_Info(Act_Id INTEGER, SwfName TEXT, ClassName TEXT, ActivityNum INTEGER,"
    " BgName TEXT, HandExp TEXT, VictoryNum TEXT, StarNum TEXT, Instruction TEXT, RightSound TEXT,"
    " WrongSound TEXT, FinalSound TEXT, EndStarSound TEXT, BgSound TEXT);"
    "CREATE TABLE relation(Act_Id INTEGER, Category_Id INTEGER);"
    "CREATE TABLE Category_Info(Category_Id INTEGER, Name TEXT);"
    "INSERT INTO Category_Info VALUES(3,'Shapes');";

// A row of category 3 with the given SwfName, ActivityNum and BgSound (SQL).
std::string row(int id, const std::string& swf, const std::string& num, const std::string& bgSound = "''") {
    return "INSERT INTO Activity_Info VALUES(" + std::to_string(id) + "," + swf + ",'TestGame_Act'," + num +
           ",'','hand','victory','star','','r.mp3','w.mp3','f.mp3','e.mp3'," + bgSound + ");" +
           "INSERT INTO relation VALUES(" + std::to_string(id) + ",3);";
}

// A catalogue of category 3 in a folder of its own (lines about a row are
// said once per file and row, so every case has its own file).
class CatalogueFaults : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<harness::TempDir>> dirs;
    std::unique_ptr<host::Catalogue> cat;

    void open(const std::string& rows) {
        dirs.push_back(std::make_unique<harness::TempDir>("catalogue_faults"));
        const std::string file = dirs.back()->path + "/" + host::kCataloguePath;
        fs::create_directories(fs::path(file).parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        const int rc = sqlite3_exec(db, (kSchema + rows).c_str(), nullptr, nullptr, &msg);
        const std::string why = msg ? msg : "";
        sqlite3_free(msg);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why;
        std::string err;
        cat = host::Catalogue::open(dirs.back()->path, err);
        ASSERT_TRUE(cat) << err;
    }
};

// A link to a row without a name leaves that row out with a line naming its
// Act_Id and the column; the other rows of the category still play.
TEST_F(CatalogueFaults, ARowWithoutANameIsLeftOutAndNamed) {
    open(row(1, "'actA'", "2") + row(42, "NULL", "2") + row(43, "X'6162'", "2"));
    std::string err;
    testing::internal::CaptureStderr();
    const auto entries = cat->categoryEntries(3, err);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_EQ(entries, std::vector<std::string>{"actA"});
    EXPECT_NE(said.find("row Act_Id 42: SwfName is NULL, not a text"), std::string::npos) << said;
    EXPECT_NE(said.find("row Act_Id 43: SwfName is a BLOB, not a text"), std::string::npos) << said;
    EXPECT_EQ(said.find("entry \"\""), std::string::npos) << said;
}

// A link whose keys are no whole numbers joins nothing: it is said with its
// relation row and column, once, and the category's other rows still play.
TEST_F(CatalogueFaults, ALinkThatIsNoWholeNumberIsSaidWithItsRow) {
    open(row(1, "'actA'", "2") + "INSERT INTO relation VALUES(1,'lots');INSERT INTO relation VALUES(NULL,3);");
    std::string err;
    testing::internal::CaptureStderr();
    const auto entries = cat->categoryEntries(3, err);
    cat->categoryEntries(3, err);   // opened again: nothing more is said
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_EQ(entries, std::vector<std::string>{"actA"});
    const std::string text = "relation row 2: Category_Id \"lots\" is not a whole number";
    EXPECT_NE(said.find(text), std::string::npos) << said;
    EXPECT_EQ(said.find(text), said.rfind(text)) << "said twice: " << said;
    EXPECT_NE(said.find("relation row 3: Act_Id NULL is not a whole number"), std::string::npos) << said;
}

// The count as the row gives it, and what is said about it.
TEST_F(CatalogueFaults, ACountThatIsNoWholeNumberIsSaidWithItsRowOnce) {
    const struct {
        const char* sql;
        double read;   // NaN: not a number
        const char* said;
    } cases[] = {
        {"4", 4, nullptr},
        {"' 4 '", 4, nullptr},   // digits stored as text are a number
        {"2.5", 2.5, "row Act_Id 41: ActivityNum 2.5 is not a whole number"},
        {"'lots'", NAN, "row Act_Id 41: ActivityNum \"lots\" is a text, not a number"},
        {"''", NAN, "row Act_Id 41: ActivityNum \"\" is a text, not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        open(row(41, "'actA'", c.sql));
        std::string err;
        testing::internal::CaptureStderr();
        const auto first = cat->row("actA", err);
        cat->row("actA", err);   // played again: nothing more is said
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "");
        if (std::isnan(c.read)) EXPECT_TRUE(std::isnan(first.activityNum)) << first.activityNum;
        else EXPECT_EQ(first.activityNum, c.read);
        if (!c.said) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find(c.said), said.rfind(c.said)) << "said twice: " << said;
        EXPECT_EQ(first.className, "TestGame_Act");   // the row is still played
    }
}

// A BLOB where a sound name belongs refuses the row with its row and column;
// a NULL there is no sound and says nothing.
TEST_F(CatalogueFaults, ABlobBackgroundSoundNamesItsRow) {
    open(row(51, "'actA'", "1", "X'00ff'") + row(52, "'actB'", "1", "NULL"));
    std::string err;
    cat->row("actA", err);
    EXPECT_NE(err.find("row Act_Id 51: BgSound is a BLOB, not a text"), std::string::npos) << err;
    err.clear();
    const auto b = cat->row("actB", err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(b.bgSound, "");
}

}  // namespace
