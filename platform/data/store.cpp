/*
 * Keeps a JSON object of settings in memory, where it is read and edited, and writes it back whole
 * on request. open() hands out shared objects through a process-wide registry of weak pointers, so
 * callers giving the same directory and name work on the same maps. load() runs once per object
 * and sorts the entries into values_ and dropped_; the setters keep a key from being in both.
 * flush() serialises values_, using makeDirs() and writeAll(), and must be called explicitly,
 * since destroying a store saves nothing.
 */
#include "platform/data/store.h"
#include "platform/data/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

namespace rt {

namespace {

// Store files hold a few settings; anything far larger is not ours.
constexpr off_t kMaxFileSize = 16 << 20;

// Weak pointers let a store die with its last holder; the stale entry stays until a later open()
// sweeps it out.
std::map<std::string, std::weak_ptr<LocalStore>>& openStores() {
    static std::map<std::string, std::weak_ptr<LocalStore>> m;
    return m;
}

std::string errnoText(int e) { return std::strerror(e); }

// mkdir -p; returns an error message or "".
std::string makeDirs(const std::string& dir) {
    if (dir.empty()) return "";
    std::string cur;
    size_t i = 0;
    // The <= gives the last component its turn too: "a/b" creates "a", then "a/b". A leading slash
    // yields an empty prefix, which is skipped.
    while (i <= dir.size()) {
        size_t j = dir.find('/', i);
        if (j == std::string::npos) j = dir.size();
        cur = dir.substr(0, j);
        i = j + 1;
        if (cur.empty()) continue;
        // EEXIST is accepted whatever the existing entry is; the stat below, which follows
        // symbolic links, then rejects anything but a folder.
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return "cannot create folder " + cur + ": " + errnoText(errno);
        struct stat st;
        if (::stat(cur.c_str(), &st) != 0) return "cannot create folder " + cur + ": " + errnoText(errno);
        if (!S_ISDIR(st.st_mode)) return cur + " is not a folder";
    }
    return "";
}

// write() may accept fewer bytes than asked, so the loop goes on from there: if 4 of 10 bytes go
// out, the next call sends 6 from offset 4. An interrupted call is retried; after any other error
// errno is left for the caller's message.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The name becomes part of a file name, so '/' and NUL fail the character test and ".." is refused
// even inside "a..b". At 200 characters the temporary name in flush() comes to 213, under the
// 255-byte limit common on Linux file systems.
bool LocalStore::validName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name == "." || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-')) return false;
    return true;
}

LocalStore::LocalStore(std::string dir, std::string name)
    : dir_(std::move(dir)), name_(std::move(name)), path_((dir_.empty() ? std::string(".") : dir_) + "/" + name_ + ".json") {}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& dir, const std::string& name) {
    if (!validName(name) || dir.find('\0') != std::string::npos) {
        std::fprintf(stderr, "store: invalid store name \"%s\" (letters, digits, '_', '.', '-' only)\n", name.c_str());
        return nullptr;
    }
    auto& reg = openStores();
    // A valid name holds no newline, so the last one in the key marks where the name begins and
    // two different pairs cannot collide. The directory enters as spelled, without normalisation.
    std::string key = dir + '\n' + name;
    if (auto it = reg.find(key); it != reg.end()) {
        // A failed lock means the last holder is gone; the file is then read afresh and the entry
        // replaced.
        if (auto s = it->second.lock()) return s;
    }
    auto s = std::make_shared<LocalStore>(dir, name);
    s->load();
    reg[key] = s;
    // Drop entries of stores nobody holds any more.
    for (auto it = reg.begin(); it != reg.end();) it = it->second.expired() ? reg.erase(it) : std::next(it);
    return s;
}

// Each failure path returns normally with values_ empty, so open() still hands out a usable store.
void LocalStore::load() {
    values_.clear();
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            std::fprintf(stderr, "%s: cannot read the store (%s); starting empty\n", path_.c_str(), errnoText(errno).c_str());
        return;
    }
    struct stat st;
    // fstat looks at the descriptor already open, so the checks apply to the very file read below,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
        std::fprintf(stderr, "%s: not a store file (not a regular file or too large); starting empty\n", path_.c_str());
        ::close(fd);
        return;
    }
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // An early end of file or a read error ends the loop; the text is cut to what arrived and
        // the parser decides whether it is usable.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(got);

    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "%s: corrupt store file (%s); starting empty\n", path_.c_str(),
                     j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return;
    }
    for (auto& [k, v] : j.items()) {
        // is_number() covers integers as well, so a 7 in the file is held as the double 7.0.
        if (v.is_number()) values_[k] = v.get<double>();
        else if (v.is_string()) values_[k] = v.get<std::string>();
        // Other kinds of value are not ours: they are dropped, and what
        // they were is kept for whoever reads the key to say so.
        else if (v.is_null()) dropped_[k] = "null";
        else if (v.is_boolean()) dropped_[k] = v.get<bool>() ? "true" : "false";
        else if (v.is_object()) dropped_[k] = "an object";
        else dropped_[k] = "a list";
    }
}

// Kinds are not converted: a key holding the text "3" gives nullopt here, although has() is true
// for it.
std::optional<double> LocalStore::getNumber(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    return std::nullopt;
}

std::optional<std::string> LocalStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::string LocalStore::describe(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        auto d = dropped_.find(key);
        return d == dropped_.end() ? "" : d->second;
    }
    if (auto* s = std::get_if<std::string>(&it->second)) return "the text \"" + printableName(*s) + "\"";
    char num[32];
    // %g keeps six significant digits, so 1234567 shows as 1.23457e+06.
    std::snprintf(num, sizeof num, "%g", std::get<double>(it->second));
    return std::string("the number ") + num;
}

void LocalStore::setNumber(const std::string& key, double v) {
    values_[key] = v;
    dropped_.erase(key);
}
void LocalStore::setString(const std::string& key, std::string v) {
    values_[key] = std::move(v);
    dropped_.erase(key);
}
void LocalStore::remove(const std::string& key) {
    values_.erase(key);
    dropped_.erase(key);
}
void LocalStore::clear() {
    values_.clear();
    dropped_.clear();
}

bool LocalStore::flush() {
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: cannot save the store: %s\n", path_.c_str(), why.c_str());
        return false;
    };

    // Built from values_ alone, so entries that load() dropped disappear from the file with the
    // first successful flush.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (auto* d = std::get_if<double>(&v)) {
            // JSON has no NaN or infinity; such a value is not kept.
            if (std::isfinite(*d)) j[k] = *d;
        } else {
            j[k] = std::get<std::string>(v);
        }
    }
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would make dump() throw.
    std::string text = j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    text += '\n';

    std::string dir = dir_.empty() ? std::string(".") : dir_;
    if (std::string e = makeDirs(dir); !e.empty()) return fail(e);

    // Write a temporary file beside the real one, make it durable, then
    // rename it over the old file (atomic) and make the rename durable.
    std::string tmpl = dir + "/." + name_ + ".json.XXXXXX";
    // mkostemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
    // buffer.
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file in " + dir + ": " + errnoText(errno));
    std::string tmpPath(tmp.data());
    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmpPath.c_str());
        return fail(why);
    };
    if (::fchmod(fd, 0644) != 0) { /* keep mkstemp's 0600 */ }
    // The message is built before abandon() runs, so its close() and unlink() cannot overwrite
    // errno first.
    if (!writeAll(fd, text)) return abandon("write failed: " + errnoText(errno));
    // The data has to be on disk before the rename; otherwise a crash could leave the real name
    // pointing at incomplete contents.
    if (::fsync(fd) != 0) return abandon("fsync failed: " + errnoText(errno));
    // No second close() after a failure: Linux releases the descriptor even then, and its number
    // may already be in use again.
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmpPath.c_str());
        return fail("close failed: " + errnoText(e));
    }
    if (::rename(tmpPath.c_str(), path_.c_str()) != 0) {
        int e = errno;
        ::unlink(tmpPath.c_str());
        return fail("rename failed: " + errnoText(e));
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new contents are already in place; false now means only that the rename may
    // not survive a crash.
    if (dfd < 0) return fail("cannot open folder " + dir + " to sync it: " + errnoText(errno));
    bool ok = ::fsync(dfd) == 0;
    int e = errno;
    ::close(dfd);
    if (!ok) return fail("fsync of folder " + dir + " failed: " + errnoText(e));
    return true;
}

}  // namespace rt
