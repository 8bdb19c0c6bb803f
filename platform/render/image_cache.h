#pragma once
// Decoded PNG files for the renderer. They are needed only while a leaf's
// raster is drawn, so beyond a budget the least recently used go, between
// frames (a frame's leaves hold the surfaces they found).
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace rt {

class ImageCache {
public:
    static constexpr size_t kBudgetBytes = 32u << 20;
    static ImageCache& get();
    ImageCache() = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;
    ~ImageCache();
    // The decoded image, or null (a missing or bad file says so once).
    cairo_surface_t* image(const std::string& path);
    // Called after each frame: frees the least recently used images while
    // they hold more than the budget. Images the frame just drew stay, or
    // the next frame would decode them again.
    void trim();
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        cairo_surface_t* surface = nullptr;
        size_t bytes = 0;
        uint64_t used = 0;
    };
    std::map<std::string, Entry> images_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    uint64_t trimmedAt_ = 0;   // the clock at the last trim
};

}  // namespace rt
