#pragma once
// Read-only access to an SQLite file (the catalogue). Every value reaches
// SQL as a bound parameter.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace rt {

class Database {
public:
    // Bytes stored as a BLOB, kept apart from text.
    struct Blob {
        std::string bytes;
        bool operator==(const Blob& o) const { return bytes == o.bytes; }
    };
    using Value = std::variant<std::monostate, int64_t, double, std::string, Blob>;
    using Row = std::map<std::string, Value>;

    // Opens the file read-only and immutable (no journal, no locks, works in a
    // read-only folder). Null, with err set ("<path>: ..."), when the file is
    // missing, is not a database or is truncated.
    static std::unique_ptr<Database> open(const std::string& path, std::string& err);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its ? parameters bound in order. On failure the
    // result is empty and err says why; on success err is cleared.
    std::vector<Row> query(const std::string& sql, const std::vector<Value>& params, std::string& err);
    std::vector<Row> query(const std::string& sql, std::string& err) { return query(sql, {}, err); }

    // Why the last query failed, without the file and the statement ("" after a success).
    const std::string& lastError() const { return lastError_; }

    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Column helpers: a missing column reads as NULL.
    // Text: numbers rendered as text (7, 2.5), a BLOB as its bytes, NULL as "".
    static std::string text(const Row& row, const std::string& col);
    // Number: text parsed (surrounding spaces allowed; unparsable text is 0), NULL 0.
    static double number(const Row& row, const std::string& col);
    static bool isNull(const Row& row, const std::string& col);
    static bool isBlob(const Row& row, const std::string& col);

private:
    Database(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
    std::string lastError_;
};

// Free-function forms of the column helpers.
inline std::string text(const Database::Row& row, const std::string& col) { return Database::text(row, col); }
inline double number(const Database::Row& row, const std::string& col) { return Database::number(row, col); }

}  // namespace rt
