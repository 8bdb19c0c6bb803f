#include "platform/data/paths.h"

#include <algorithm>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rt {

std::optional<std::string> resolveInside(const std::string& base, const std::string& rel) {
    if (base.find('\0') != std::string::npos || rel.find('\0') != std::string::npos) return std::nullopt;
    if (!rel.empty() && rel[0] == '/') return std::nullopt;

    // Lexical normalisation of rel: "." and empty parts vanish, ".." removes
    // the part before it and may never climb above base.
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= rel.size()) {
        size_t j = rel.find('/', i);
        if (j == std::string::npos) j = rel.size();
        std::string part = rel.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }

    std::string out = base;
    if (out.empty()) out = ".";
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    for (auto& p : parts) {
        if (out != "/") out += '/';
        out += p;
    }
    return out;
}

std::string executableDir() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return ".";
        if (static_cast<size_t>(n) < buf.size()) return dirName(std::string(buf.data(), static_cast<size_t>(n)));
        if (buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
}

namespace {
// The home folder as an absolute path. A relative HOME would put the app's
// files wherever the program happens to start: the user database's home
// folder is taken instead, or, without one, HOME made absolute from the
// working directory. `note` says which.
std::string homeDir(std::string* note) {
    const char* h = std::getenv("HOME");
    if (h && h[0] == '/') return h;
    std::string pwHome;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') pwHome = pw->pw_dir;
    if (!h || !*h) return pwHome.empty() ? "/" : pwHome;
    std::string chosen = pwHome;
    if (chosen.empty()) {
        std::vector<char> cwd(4096);
        chosen = ::getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) + "/" + h : std::string("/");
    }
    if (note)
        *note = "HOME is the relative path \"" + printableName(h) + "\"; taking " + chosen + " as the home folder";
    return chosen;
}
}  // namespace

std::string userDataDir(const std::string& app, std::string* note) {
    if (note) note->clear();
    std::string base;
    // Relative values of XDG_DATA_HOME are to be ignored.
    const char* x = std::getenv("XDG_DATA_HOME");
    if (x && x[0] == '/') {
        base = x;
    } else {
        base = homeDir(note);
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        base += (base == "/") ? ".local/share" : "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (app.empty()) return base;
    return base + (base == "/" ? "" : "/") + app;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

std::string dirName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    while (slash > 0 && p[slash - 1] == '/') --slash;
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

std::string printableName(const std::string& name, size_t max) {
    static const char* hex = "0123456789abcdef";
    // Cut on a character boundary, not inside a UTF-8 sequence.
    size_t cut = std::min(max, name.size());
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    for (size_t i = 0; i < cut; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > max) out += "... (" + std::to_string(name.size()) + " bytes)";
    return out;
}

}  // namespace rt
