/*
 * Opens SQLite files read-only and turns query results into rows keyed by column name. A file must
 * pass a path check, a header check and a first read of its schema before a Database exists, so
 * callers never hold a half-opened one. Each query compiles, binds, steps and finalizes its own
 * statement, and no statement outlives the call. A failed query leaves its bare message in
 * lastError_ and a longer one, with path and SQL, in err. The static readers at the end convert
 * one cell and treat a missing column like a null one.
 */
#include "platform/data/database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

// Percent-encodes everything but unreserved characters and '/', so that '?',
// '#' and '%' in a file name cannot change the meaning of the URI.
std::string uriEscape(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte of 0x80 or more would be negative as a signed char, which
    // isalnum does not accept and which would index outside hex. For example '?' (0x3F) becomes
    // "%3F".
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads a big-endian number, the byte order of SQLite's header fields. Each byte is widened before
// shifting so that a high top byte cannot run into the sign bit of an int.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Checks the 100-byte header against the file's size. SQLite itself reads a
// truncated immutable file without complaint until a query reaches a missing
// page, so the check is made here. Returns "" or what is wrong.
std::string checkHeader(const std::string& path, off_t size) {
    // SQLite accepts a zero-byte file as a valid empty database, so it has to be refused here.
    if (size == 0) return "file is not a database (empty file)";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("cannot read: ") + std::strerror(errno);
    unsigned char h[100];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (n < sizeof h || std::memcmp(h, "SQLite format 3\0", 16) != 0) return "file is not a database";
    uint32_t pageSize = (uint32_t(h[16]) << 8) | h[17];
    // The two-byte field cannot hold 65536, so the format stores that size as 1. This must come
    // before the range test, which would refuse 1.
    if (pageSize == 1) pageSize = 65536;
    // A power of two shares no bits with the number below it: 4096 & 4095 is 0, while 1000 & 999
    // is 992.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "file is not a database (bad page size)";
    if (size % pageSize != 0)
        return "file is not a database (truncated: " + std::to_string(size) + " bytes is not a whole number of " +
               std::to_string(pageSize) + "-byte pages)";
    // The page count counts only if the change counter still equals the one recorded with it;
    // otherwise it may be stale and is ignored. With 4096-byte pages, a count of 10 and a
    // 32768-byte file, the whole-page test passes but this one reports 8 of 10 pages. A file
    // longer than the count says is accepted.
    uint32_t changeCounter = be32(h + 24), pages = be32(h + 28), validFor = be32(h + 92);
    if (pages != 0 && validFor == changeCounter && uint64_t(pages) * pageSize > uint64_t(size))
        return "file is not a database (truncated: " + std::to_string(size / pageSize) + " of " +
               std::to_string(pages) + " pages)";
    return "";
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::string& path, std::string& err) {
    err.clear();
    struct stat st;
    // c_str() would end at an embedded NUL, and a different, shorter path would be opened.
    if (path.empty() || path.find('\0') != std::string::npos) {
        err = "'" + path + "': invalid database path";
        return nullptr;
    }
    if (::stat(path.c_str(), &st) != 0) {
        err = path + ": " + (errno == ENOENT ? std::string("no such file") : std::string(std::strerror(errno)));
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        err = path + ": not a regular file";
        return nullptr;
    }
    if (std::string h = checkHeader(path, st.st_size); !h.empty()) {
        err = path + ": " + h;
        return nullptr;
    }

    // immutable=1 makes SQLite skip locking and change detection, so the file must not be modified
    // while it is open here.
    std::string uri = "file:" + uriEscape(path) + "?immutable=1";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // It is null only when memory ran out, hence the fallback to the bare code.
        err = path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Reading the schema makes a file that is not a database fail here, not at the first query.
    sqlite3_stmt* st2 = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st2, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st2);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // The message belongs to the connection, so it is copied before the statement and the
        // connection are released.
        err = path + ": " + sqlite3_errmsg(db);
        sqlite3_finalize(st2);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_finalize(st2);
    return std::unique_ptr<Database>(new Database(db, path));
}

Database::~Database() { close(); }

// May be called repeatedly; the destructor relies on that after an explicit close. Later queries
// fail with "database is closed".
void Database::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// An empty result means either no rows or a failure, so callers tell them apart by err.
std::vector<Database::Row> Database::query(const std::string& sql, const std::vector<Value>& params, std::string& err) {
    err.clear();
    lastError_.clear();
    std::vector<Row> rows;
    if (!db_) {
        lastError_ = "database is closed";
        err = path_ + ": " + lastError_;
        return rows;
    }
    auto fail = [&](const std::string& what) {
        lastError_ = what;
        err = path_ + ": " + what + " in: " + sql;
        rows.clear();
        return rows;
    };

    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, &tail);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db_));
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } guard{st};
    // Empty or comment-only SQL compiles successfully but yields no statement.
    if (!st) return fail("no statement");
    // One statement per call: anything after it would silently not run.
    if (tail && tail < sql.c_str() + sql.size()) {
        // Compiling the rest tells harmless text from SQL: "SELECT 1; -- x" passes, "SELECT 1;
        // SELECT 2" is refused. A rest that does not compile is refused too.
        sqlite3_stmt* next = nullptr;
        int left = static_cast<int>(sql.c_str() + sql.size() - tail);
        int rc2 = sqlite3_prepare_v2(db_, tail, left, &next, nullptr);
        bool more = rc2 != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (more) return fail("more than one statement");
    }

    // This is the highest parameter index, not the number of markers: "?3" alone takes three
    // values, and a repeated ":a" counts once.
    int expected = sqlite3_bind_parameter_count(st);
    if (expected != static_cast<int>(params.size()))
        return fail("statement takes " + std::to_string(expected) + " parameters, " + std::to_string(params.size()) +
                    " given");
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[size_t(i)];
        int idx = i + 1;
        if (std::holds_alternative<std::monostate>(v)) rc = sqlite3_bind_null(st, idx);
        else if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(st, idx, *n);
        else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(st, idx, *d);
        else if (auto* b = std::get_if<Blob>(&v))
            rc = sqlite3_bind_blob64(st, idx, b->bytes.data(), b->bytes.size(), SQLITE_TRANSIENT);
        else {
            const auto& s = std::get<std::string>(v);
            // The explicit length keeps embedded NULs, and SQLITE_TRANSIENT makes SQLite copy the
            // bytes.
            rc = sqlite3_bind_text64(st, idx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) return fail("cannot bind parameter " + std::to_string(idx) + ": " + sqlite3_errmsg(db_));
    }

    int cols = sqlite3_column_count(st);
    std::vector<std::string> names;
    for (int c = 0; c < cols; ++c) {
        const char* n = sqlite3_column_name(st, c);
        names.push_back(n ? n : "");
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < cols; ++c) {
            Value v;
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: v = static_cast<int64_t>(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st, c); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* p = sqlite3_column_blob(st, c);
                    int len = sqlite3_column_bytes(st, c);
                    // The pointer is null for a zero-length blob, which becomes an empty string.
                    std::string bytes(p ? static_cast<const char*>(p) : "", p ? size_t(len) : 0);
                    if (sqlite3_column_type(st, c) == SQLITE_BLOB) v = Blob{std::move(bytes)};
                    else v = std::move(bytes);
                    break;
                }
                default: break;
            }
            // Columns sharing a name collapse to the last one: "SELECT 1 AS x, 2 AS x" gives x =
            // 2. A NULL column still gets its key.
            row[names[size_t(c)]] = std::move(v);
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error midway; fail then discards the rows gathered so far.
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    return rows;
}

bool Database::isNull(const Row& row, const std::string& col) {
    auto it = row.find(col);
    return it == row.end() || std::holds_alternative<std::monostate>(it->second);
}

bool Database::isBlob(const Row& row, const std::string& col) {
    auto it = row.find(col);
    return it != row.end() && std::holds_alternative<Blob>(it->second);
}

std::string Database::text(const Row& row, const std::string& col) {
    auto it = row.find(col);
    if (it == row.end()) return "";
    const Value& v = it->second;
    if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) {
        if (std::isnan(*d)) return "NaN";
        if (std::isinf(*d)) return *d > 0 ? "Infinity" : "-Infinity";
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, *d);  // shortest form that reads back the same
        // to_chars writes no terminating NUL, so the end comes from r.ptr. 0.1 gives "0.1" and 2.0
        // gives "2".
        return std::string(buf, r.ptr);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<Blob>(&v)) return b->bytes;
    return "";
}

// Nulls, blobs and text that is not wholly a number give 0. Integers beyond 2^53 may be rounded.
double Database::number(const Row& row, const std::string& col) {
    auto it = row.find(col);
    if (it == row.end()) return 0;
    const Value& v = it->second;
    if (auto* n = std::get_if<int64_t>(&v)) return static_cast<double>(*n);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) {
        size_t b = s->find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return 0;
        size_t e = s->find_last_not_of(" \t\r\n");
        std::string t = s->substr(b, e - b + 1);
        char* end = nullptr;
        errno = 0;
        double r = std::strtod(t.c_str(), &end);
        // The whole trimmed text must parse: " 42 " gives 42, "12px" gives 0.
        if (end != t.c_str() + t.size()) return 0;
        return r;
    }
    return 0;
}

}  // namespace rt
