#pragma once
// Text for the renderer: fonts found by family name (FreeType faces loaded
// from font files, fontconfig as a last resort through cairo), line layout of
// a text field's runs, drawing with cairo and real metrics for autoSize.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace rt::textlayout {

struct GlyphRun {
    cairo_font_face_t* face = nullptr;   // owned by the font registry (lives for the process)
    double size = 0;
    std::vector<cairo_glyph_t> glyphs;   // positions in the field's space
    uint32_t color = 0;
    bool underline = false;
    double x0 = 0, x1 = 0;               // horizontal extent, for the underline
    double underlineY = 0, underlineThickness = 0;
};

// A laid-out text field, in its own space (the box offset included).
struct Layout {
    std::vector<GlyphRun> runs;
    double textWidth = 0, textHeight = 0;  // without the 2 px gutter
    Rect box;
};

// Lays out the field's runs: line breaks, word wrap to the box, alignment.
std::shared_ptr<const Layout> layout(const TextField& t);
// Width and height of the text (the field's textWidth/textHeight).
Point measure(const TextField& t);
// Draws a layout with the current cairo matrix (field space to device),
// clipped to the field's box.
void draw(cairo_t* cr, const Layout& l);

// Folders searched for font files before the system ones (the content package's fonts).
void addFontDirectory(const std::string& dir);

}  // namespace rt::textlayout
