#pragma once
// A small named key-value store kept as a JSON object in "<dir>/<name>.json".
// Values are numbers or strings; a value of another kind in the file (null,
// true, false, an object, a list) is dropped, but what it was can still be
// asked for (describe). Changes stay in memory until flush(), which
// replaces the file atomically: after a crash the file holds the old or the
// new contents, never a mix.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace rt {

class LocalStore {
public:
    // The store of that name in dir, read from its file (a missing file is an
    // empty store; an unreadable or corrupt one reads as empty and says so on
    // standard error). Opening the same store twice gives the same object.
    // Null when the name is not a plain file name of [A-Za-z0-9_.-].
    static std::shared_ptr<LocalStore> open(const std::string& dir, const std::string& name);
    static bool validName(const std::string& name);

    std::optional<double> getNumber(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    // The value as a message shows it: "the number 7", "the text \"3\"", or
    // for a value of another kind that the file held, "null", "true",
    // "false", "an object" or "a list"; "" when there is none.
    std::string describe(const std::string& key) const;
    void setNumber(const std::string& key, double v);
    void setString(const std::string& key, std::string v);
    void remove(const std::string& key);
    void clear();
    size_t size() const { return values_.size(); }

    // Writes the file (creating the folder); false, with the reason on standard error, on failure.
    bool flush();

    const std::string& path() const { return path_; }
    const std::string& dir() const { return dir_; }
    const std::string& name() const { return name_; }

    // Use open(); public only for make_shared.
    LocalStore(std::string dir, std::string name);

private:
    using Value = std::variant<double, std::string>;
    std::string dir_, name_, path_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::string> dropped_;   // key: what the file held there
    void load();
};

}  // namespace rt
