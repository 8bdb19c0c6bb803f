#pragma once
// Resolving content paths inside their base folder.
#include <optional>
#include <string>

namespace rt {

// Joins rel onto base; refuses (nullopt) an absolute rel or one that climbs
// out of base through "..". Does not touch the file system.
std::optional<std::string> resolveInside(const std::string& base, const std::string& rel);

// The folder of the running executable.
std::string executableDir();

// The user's data folder for the app: $XDG_DATA_HOME/<app> (when absolute)
// or <home>/.local/share/<app>. A relative HOME is not used as it is (see
// paths.cpp); `note`, when given, is then set to a line saying what was
// taken instead, and emptied otherwise.
std::string userDataDir(const std::string& app, std::string* note = nullptr);

bool fileExists(const std::string& path);
std::string dirName(const std::string& path);

// A name from content as an error line shows it: control bytes (NUL among
// them) written as \xNN, and a name longer than `max` bytes cut there with
// its full length said ("abc... (5000 bytes)").
std::string printableName(const std::string& name, size_t max = 120);

}  // namespace rt
