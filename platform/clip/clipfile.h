#pragma once
// Reading clip files (our JSON format, see docs/clip-format.md) into ClipFile
// definitions, with full validation.
#include <map>
#include <memory>
#include <string>

#include "platform/clip/clipdef.h"
#include "platform/display/kept_values.h"

namespace rt {

// The extension the loader adds to the extension-less names content uses.
inline constexpr const char* kClipExtension = ".clip";

struct ClipLimits {
    size_t maxFileBytes = 64u << 20;
    int maxSymbols = 20000;
    int maxFrames = 100000;
    int maxChildren = 20000;      // placements in one symbol
    int maxKeyframes = 200000;    // in one file
    int maxPathCommands = 2000000;
    int maxNesting = 64;          // depth of symbols inside symbols
    // Display objects one instance of a symbol makes, counting every
    // placement of every timeline (so a few nested levels of many children
    // cannot expand to an unbounded number of objects).
    long long maxInstances = 200000;
    double maxCoordinate = 1e6;
    int maxImageSide = 8192;
    // Frames of all movieclip timelines in the file together (each frame
    // costs memory per symbol, so many long timelines are refused).
    long long maxTotalFrames = 4000000;
};

// Parses a clip file held in memory. `path` names it in errors; assets
// (images) resolve inside baseDir. On failure returns null and sets err to
// one line: "<path>: <JSON pointer or line>: <what is wrong>".
std::shared_ptr<const ClipFile> parseClipFile(const std::string& text, const std::string& path,
                                              const std::string& baseDir, std::string& err,
                                              const ClipLimits& limits = {});
// Reads and parses a file from disk.
std::shared_ptr<const ClipFile> readClipFile(const std::string& absPath, const std::string& baseDir,
                                             std::string& err, const ClipLimits& limits = {});

// Loads clip files by path relative to the install directory (extension
// added), keeps parsed files while they are unchanged on disk: all those in
// use (a loader holds them), and of the others as many as fit a budget (by
// the size of their JSON), least recently used going first.
class ClipCache {
public:
    // Idle files kept, in bytes of their JSON (a parsed file takes several times that).
    static constexpr size_t kIdleBudgetBytes = 1u << 20;

    explicit ClipCache(std::string installDir, size_t idleBudgetBytes = kIdleBudgetBytes)
        : dir_(std::move(installDir)), cache_(idleBudgetBytes) {}
    std::shared_ptr<const ClipFile> load(const std::string& relPath, std::string& err);
    void clear() { cache_.clear(); }
    // Files kept, and the bytes of their JSON on disk.
    size_t files() const { return cache_.count(); }
    long long fileBytes() const { return (long long)cache_.bytes(); }
    const std::string& installDir() const { return dir_; }

private:
    struct Stamp {   // the file on disk the parsed one was read from
        long long mtime = 0;
        long long size = 0;
    };
    std::string dir_;
    KeptValues<ClipFile, Stamp> cache_;
};

}  // namespace rt
