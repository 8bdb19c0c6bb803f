// The renderer's cache of decoded PNG files.
#include "platform/render/image_cache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace rt {

// Maps each path to a decoded surface, or to null after a failed load, and stamps the entry from a
// counter on every lookup. trim() evicts by those stamps; returned surfaces stay owned by the
// cache.
ImageCache& ImageCache::get() {
    static ImageCache c;
    return c;
}

cairo_surface_t* ImageCache::image(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) {
        it->second.used = ++clock_;
        return it->second.surface;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    size_t bytes = 0;
    // Cairo reports failure through an error surface, not a null pointer, so the status is tested.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "renderer: cannot load image %s: %s\n", path.c_str(),
                     cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        s = nullptr;
    } else {
        bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
        bytes_ += bytes;
    }
    images_[path] = Entry{s, bytes, ++clock_};
    return s;
}

void ImageCache::trim() {
    const uint64_t frameStart = trimmedAt_;
    // Moved on before the budget test, so the boundary advances even when nothing is freed. With
    // the last trim at 10 and the clock at 15, stamps 11 to 15 are spared.
    trimmedAt_ = clock_;
    if (bytes_ <= kBudgetBytes) return;
    std::vector<std::map<std::string, Entry>::iterator> order;
    for (auto it = images_.begin(); it != images_.end(); ++it)
        if (it->second.surface && it->second.used <= frameStart) order.push_back(it);
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    // Missing files stay remembered so that they are reported once.
    for (auto it : order) {
        if (bytes_ <= kBudgetBytes) break;
        bytes_ -= it->second.bytes;
        cairo_surface_destroy(it->second.surface);
        // Erasing from a map leaves the other iterators held in order valid.
        images_.erase(it);
    }
}

ImageCache::~ImageCache() {
    for (auto& [k, e] : images_)
        if (e.surface) cairo_surface_destroy(e.surface);
}

}  // namespace rt
