// The read-only SQLite wrapper: bound parameters, affinity, bad files, immutable opening.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/data/database.h"

namespace fs = std::filesystem;
using rt::Database;

namespace {

// The values are picked for the tests: category 7 owns games 1 and 2, `sort` runs against the id
// order (Numbers comes first), the doubled quote stores as it's, and ' 42 ' keeps its spaces
// because `note` is a TEXT column.
const char* kCatalogue = R"(
CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL, sort INTEGER);
CREATE TABLE games (id INTEGER PRIMARY KEY, category INTEGER, class TEXT, level REAL, note TEXT);
INSERT INTO categories VALUES (1, 'Animals', 2), (7, 'Numbers', 1), (12, 'Colours', 3);
INSERT INTO games VALUES
  (1, 7, 'Activities_files.Count_Act', 1.5, NULL),
  (2, 7, 'Activities_files.Match_Act', 2, 'it''s'),
  (3, 1, 'Activities_files.Puzzle_Act', 3.25, ' 42 '),
  (4, 12, 'Activities_files.Paint_Act', NULL, 'x; DROP TABLE games');
)";

// The folder name depends only on the process id, so tests run in one process reuse the same path
// one after another. SetUp therefore wipes it before creating it, which also clears what a crashed
// run with the same id left behind.
struct DatabaseTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("act-db-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (fs::exists(dir)) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    // Builds a database file from SQL with the given journal mode.
    std::string build(const std::string& name, const std::string& sql, const char* journal = "DELETE") {
        std::string path = (dir / name).string();
        sqlite3* db = nullptr;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns a string.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        std::string all = std::string("PRAGMA journal_mode=") + journal + ";" + sql;
        char* msg = nullptr;
        // SQLite leaves `msg` null on success, and streaming a null char pointer is not allowed,
        // hence the fallback to an empty string.
        EXPECT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        // Closed before the path is returned, so the test's own open meets a finished file that no
        // other connection holds.
        sqlite3_close(db);
        return path;
    }
};

}  // namespace

TEST_F(DatabaseTest, BoundParametersAndColumnHelpers) {
    std::string err;
    auto db = Database::open(build("cat.db", kCatalogue), err);
    ASSERT_TRUE(db) << err;

    auto rows = db->query("SELECT id, class, level, note FROM games WHERE category = ? ORDER BY id", {int64_t(7)}, err);
    ASSERT_EQ(rows.size(), 2u) << err;
    EXPECT_EQ(Database::text(rows[0], "class"), "Activities_files.Count_Act");
    EXPECT_EQ(Database::text(rows[0], "level"), "1.5");
    // The REAL column stores the 2 as 2.0; the text form is expected without the trailing ".0".
    EXPECT_EQ(Database::text(rows[1], "level"), "2");
    EXPECT_EQ(Database::text(rows[0], "note"), "");
    // text() gives "" for a NULL as well as for a missing column, so isNull() is what tells a NULL
    // from an empty string.
    EXPECT_TRUE(Database::isNull(rows[0], "note"));
    EXPECT_EQ(Database::text(rows[1], "note"), "it's");
    EXPECT_EQ(Database::number(rows[0], "id"), 1);
    EXPECT_EQ(Database::text(rows[0], "id"), "1");
    EXPECT_EQ(Database::number(rows[0], "note"), 0);        // NULL
    EXPECT_EQ(Database::number(rows[0], "nosuch"), 0);      // missing column
    EXPECT_EQ(Database::text(rows[0], "nosuch"), "");

    // A hostile-looking value is only ever data.
    rows = db->query("SELECT id, note FROM games WHERE note = ?", {std::string("x; DROP TABLE games")}, err);
    ASSERT_EQ(rows.size(), 1u) << err;
    EXPECT_EQ(rt::number(rows[0], "id"), 4);
    rows = db->query("SELECT note FROM games WHERE id = 3", err);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rt::number(rows[0], "note"), 42);  // text " 42 " parsed
    EXPECT_EQ(rt::text(rows[0], "note"), " 42 ");
    // count("n") asks whether the row has a column under the alias n. It is not the number of
    // games.
    EXPECT_EQ(db->query("SELECT COUNT(*) AS n FROM games", err)[0].count("n"), 1u);
}

// Comparing with an INTEGER column makes SQLite try to turn text into a number: '07' and ' 7'
// become 7 and match, while 'seven' stays text and finds nothing. A bound string has to behave the
// same way.
TEST_F(DatabaseTest, TextParameterMatchesIntegerColumnLikeAQuotedLiteral) {
    std::string err;
    auto db = Database::open(build("cat.db", kCatalogue), err);
    ASSERT_TRUE(db) << err;
    auto ids = [&](const std::vector<Database::Row>& rows) {
        std::vector<std::string> v;
        for (auto& r : rows) v.push_back(Database::text(r, "id"));
        return v;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT id FROM games WHERE category = '7' ORDER BY id", "7"},
        {"SELECT id FROM games WHERE category = '07' ORDER BY id", "07"},
        {"SELECT id FROM games WHERE category = ' 7' ORDER BY id", " 7"},
        {"SELECT id FROM games WHERE category = 'seven' ORDER BY id", "seven"},
        {"SELECT id FROM categories WHERE id = '12' ORDER BY id", "12"},
    };
    for (auto& [literalSql, value] : cases) {
        auto lit = db->query(literalSql, err);
        // Checked before the lists are compared: two failed queries would both give no ids and
        // pass as equal.
        ASSERT_EQ(err, "");
        std::string bound = literalSql;
        std::string quoted = std::string("'") + value + "'";
        // Swaps the literal, quotes included, for a placeholder: category = '07' becomes category
        // = ? with 07 bound. The value in each case must be spelled exactly as in its SQL,
        // otherwise find() returns npos and replace() throws.
        bound.replace(bound.find(quoted), quoted.size(), "?");
        auto par = db->query(bound, {std::string(value)}, err);
        ASSERT_EQ(err, "");
        EXPECT_EQ(ids(par), ids(lit)) << literalSql;
    }
    // The interesting case really finds rows.
    EXPECT_EQ(ids(db->query("SELECT id FROM games WHERE category = ? ORDER BY id", {std::string("7")}, err)),
              (std::vector<std::string>{"1", "2"}));
}

TEST_F(DatabaseTest, QueryErrorsAreReportedNotThrown) {
    std::string err;
    auto db = Database::open(build("cat.db", kCatalogue), err);
    ASSERT_TRUE(db) << err;
    struct Case {
        const char* sql;
        std::vector<Database::Value> params;
        const char* want;
    };
    // Both directions of a parameter mismatch are covered, none for one placeholder and two for
    // one. `want` is only a fragment of the message, which must also name the database file.
    const Case cases[] = {
        {"SELECT * FROM nosuch", {}, "no such table"},
        {"SELECT id FROM games WHERE id = ?", {}, "parameters"},
        {"SELECT id FROM games WHERE id = ?", {int64_t(1), int64_t(2)}, "parameters"},
        {"SELECT 1; DELETE FROM games", {}, "more than one statement"},
        {"DELETE FROM games", {}, "readonly"},
    };
    for (auto& c : cases) {
        auto rows = db->query(c.sql, c.params, err);
        EXPECT_TRUE(rows.empty()) << c.sql;
        EXPECT_NE(err.find(c.want), std::string::npos) << c.sql << ": " << err;
        EXPECT_NE(err.find("cat.db"), std::string::npos) << err;
    }
    // Text after the semicolon counts as a second statement only if it holds SQL; a comment does
    // not.
    EXPECT_EQ(db->query("SELECT 1 AS one; -- trailing comment", err).size(), 1u) << err;
    // Still four games, so neither DELETE above took effect.
    EXPECT_EQ(db->query("SELECT COUNT(*) AS n FROM games", err)[0].at("n"), Database::Value(int64_t(4)));
    db->close();
    EXPECT_TRUE(db->query("SELECT 1", err).empty());
    EXPECT_NE(err.find("closed"), std::string::npos);
}

TEST_F(DatabaseTest, MissingTruncatedAndForeignFilesFailAtOpen) {
    // The 2000 padding rows of 200 characters add about 400 KB, which spreads the file over many
    // pages and gives the truncated copies below something to lose.
    std::string good = build("cat.db", kCatalogue + std::string("CREATE TABLE pad (x); INSERT INTO pad "
                                                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                                                                 "FROM n WHERE i < 2000) SELECT printf('%0200d', i) FROM n;"));
    auto size = fs::file_size(good);
    ASSERT_GT(size, 8192u);
    // Copies the first `n` bytes of the good database. `n` must not exceed its size, or the rest
    // of the copy would be zero bytes.
    auto copyPrefix = [&](const std::string& name, size_t n) {
        std::ifstream in(good, std::ios::binary);
        std::string data(n, '\0');
        in.read(data.data(), std::streamsize(n));
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(dir / name, std::ios::binary) << data;
        return (dir / name).string();
    };
    std::ofstream(dir / "text.db") << "this is a plain text file that is long enough to have a header, but it is not"
                                      " a database at all, just words and more words to fill it up";
    // SQLite itself accepts a zero-length file as a new, empty database, so this case needs a
    // refusal from the wrapper.
    std::ofstream(dir / "empty.db") << "";
    struct Case {
        std::string path;
        const char* want;
    };
    // half.db and cut.db keep an intact header, so a look at the first bytes alone would not
    // reject them. The stub's 50 bytes fall short of SQLite's 100-byte header.
    const Case cases[] = {
        {(dir / "missing.db").string(), "no such file"},
        {(dir / "text.db").string(), "file is not a database"},
        {(dir / "empty.db").string(), "file is not a database"},
        {copyPrefix("half.db", size / 2), "file is not a database"},           // whole pages missing
        {copyPrefix("cut.db", size - 100), "file is not a database"},          // part of a page missing
        {copyPrefix("stub.db", 50), "file is not a database"},                 // not even a header
        {dir.string(), "not a regular file"},
    };
    for (auto& c : cases) {
        std::string err;
        auto db = Database::open(c.path, err);
        EXPECT_FALSE(db) << c.path;
        // rfind() with position 0 is a prefix test: the message must start with the path and a
        // colon.
        EXPECT_EQ(err.rfind(c.path + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.want), std::string::npos) << err;
    }
}

TEST_F(DatabaseTest, WalFileInReadOnlyFolderOpensImmutable) {
    fs::create_directories(dir / "ro");
    std::string path = (dir / "ro" / "wal.db").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA journal_mode=WAL;") + kCatalogue).c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        // Closing the last connection folds the log into the database and removes the -wal and
        // -shm files, but the header still marks the file as WAL.
        sqlite3_close(db);
    }
    // An ordinary open of a WAL database needs to create a -shm file beside it, which a folder
    // without write permission refuses.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string err;
    auto db = Database::open(path, err);
    ASSERT_TRUE(db) << err;
    auto rows = db->query("SELECT name FROM categories ORDER BY sort", err);
    ASSERT_EQ(rows.size(), 3u) << err;
    EXPECT_EQ(Database::text(rows[0], "name"), "Numbers");
    // Opening left nothing in the folder (no -wal or -shm files).
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir / "ro")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

// In an SQLite URI, ? starts the query, # the fragment and % an escape. Unless they are escaped,
// the path would be cut at a and a different file looked up.
TEST_F(DatabaseTest, PathWithUriCharacters) {
    fs::create_directories(dir / "a?b#c%d");
    std::string src = build("cat.db", kCatalogue);
    std::string path = (dir / "a?b#c%d" / "cat 1.db").string();
    fs::copy_file(src, path);
    std::string err;
    auto db = Database::open(path, err);
    ASSERT_TRUE(db) << err;
    EXPECT_EQ(db->query("SELECT id FROM games", err).size(), 4u) << err;
}
