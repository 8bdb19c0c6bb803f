/*
 * Holds the app-set state of a Device, derives its language list from the locale variables, and
 * hands web and mail addresses to the desktop. The setters record the change first and then call
 * the hook, if one is installed. An address must pass the scheme check before it is recorded, and
 * then goes to the installed opener or, without one, to a detached xdg-open process. Languages
 * come out as tags in order of preference, and the list is never empty.
 */
#include "platform/window/device.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace rt {

void Device::setSystemIdleMode(const std::string& m) {
    systemIdleMode = m;
    if (onIdleModeChanged) onIdleModeChanged(m);
}

// Returns to the caller. A later exit(0) doesn't clear an earlier failure: exit(3), exit(0),
// exit(5) leaves 3.
void Device::exit(int status) {
    exitRequested = true;
    if (status != 0 && exitStatus == 0) exitStatus = status;
    if (onExit) onExit();
}

bool Device::openUrl(const std::string& url) {
    if (!urlSchemeAllowed(url)) return false;
    // Recorded before the attempt, so an address stays listed even if opening it fails; a refused
    // one is not listed.
    openedUrls.push_back(url);
    if (urlOpener) return urlOpener(url);
    return openUrlWithSystem(url);
}

Device Device::fromEnvironment() {
    Device d;
    d.os = OsKind::Other;
    d.languages = languagesFromEnvironment();
    return d;
}

namespace {

// "pt_BR.UTF-8@euro" -> "pt-BR"; "" for "C", "POSIX" and anything that is not a tag.
std::string localeToTag(const std::string& locale) {
    std::string s = locale.substr(0, locale.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return {};
    std::string out;
    size_t part = 0, start = 0;
    // With <=, a trailing separator gives one more, empty part, so "pt_" is rejected rather than
    // read as "pt".
    while (start <= s.size()) {
        size_t end = s.find_first_of("_-", start);
        if (end == std::string::npos) end = s.size();
        std::string p = s.substr(start, end - start);
        start = end + 1;
        if (p.empty() || p.size() > 8) return {};
        for (char& c : p) {
            if (!std::isalnum(static_cast<unsigned char>(c))) return {};
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Case depends on length after the first part: "zh_hant_tw" becomes "zh-Hant-TW".
        if (part == 0) {
            if (!std::all_of(p.begin(), p.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                return {};
        } else if (p.size() == 2) {
            for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (p.size() == 4) {
            p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        }
        if (part > 0) out += '-';
        out += p;
        ++part;
    }
    return out;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::vector<std::string> languagesFromEnvironment() {
    std::vector<std::string> out;
    auto add = [&](const std::string& locale) {
        std::string tag = localeToTag(locale);
        if (!tag.empty() && std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    };

    std::string list = envValue("LANGUAGE");
    size_t start = 0;
    // A colon-separated list, best first: "pt_BR:en:pt_BR" gives pt-BR, en. Empty or malformed
    // entries add nothing.
    while (!list.empty() && start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        add(list.substr(start, end - start));
        start = end + 1;
    }
    // Consulted only if LANGUAGE gave no tag; the first variable that yields one ends the search.
    if (out.empty()) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            std::string v = envValue(var);
            if (v.empty()) continue;
            std::string base = v.substr(0, v.find_first_of(".@"));
            if (base == "C" || base == "POSIX") continue;
            add(v);
            if (!out.empty()) break;
        }
    }
    if (out.empty()) out.push_back("en-US");
    return out;
}

bool urlSchemeAllowed(const std::string& url) {
    // Unsigned, so that UTF-8 bytes from 0x80 up don't compare as negative and get refused as
    // control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool openUrlWithSystem(const std::string& url) {
    if (!urlSchemeAllowed(url)) return false;
    // Double fork: the middle child exits at once, so the opener is adopted by
    // init and we never wait for it (nor leave a zombie behind).
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grand = fork();
        if (grand == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                // If descriptors 0 to 2 were closed, open() may have returned one of them, which
                // must then stay open.
                if (devnull > STDERR_FILENO) close(devnull);
            }
            setsid();
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            // _exit skips the exit handlers and stdio buffers inherited from the parent, which
            // would otherwise run or be flushed twice.
            _exit(127);
        }
        // Reports only whether the second fork worked, so true from this function doesn't mean
        // that xdg-open ran or succeeded.
        _exit(grand < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t r;
    do {
        r = waitpid(child, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return errno == ECHILD;  // SIGCHLD ignored: the child was reaped for us
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rt
