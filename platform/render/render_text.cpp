// Fonts, text layout and text drawing for the renderer.
#include "platform/render/render_text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace rt::textlayout {

namespace {

// Turns a text field into positioned glyph runs and paints them with cairo. A process-wide
// registry resolves family and style to a font face and caches the result. Layout first splits
// each run into words and spaces and gathers them into lines with their metrics, then a second
// pass aligns the lines and converts words to glyphs at final coordinates. Drawing only replays
// those runs, so it needs neither the field nor its formats. Every public entry point that reaches
// the registry holds its mutex throughout, because the registry's own methods do not lock.
struct FaceEntry {
    cairo_font_face_t* face = nullptr;
    double underlinePos = 0.1;     // below the baseline, in ems
    double underlineThick = 0.05;  // in ems
};

bool isFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Folder-first font registry. Faces live for the whole process: layouts and
// cached rasters refer to them by pointer.
class Registry {
public:
    static Registry& get() {
        static Registry* r = new Registry();  // never destroyed: faces outlive every renderer
        return *r;
    }

    // Taken by the callers, not by the methods below. It is not recursive, so code already holding
    // it must use buildLayout() rather than layout().
    std::mutex mu;

    void addDir(const std::string& d) {
        // A new folder goes to the front, so the one added last is searched first; a folder
        // already listed keeps its place.
        if (std::find(dirs_.begin(), dirs_.end(), d) == dirs_.end()) dirs_.insert(dirs_.begin(), d);
        faces_.clear();  // found again with the new folder first (old faces stay alive)
    }

    // The returned pointer refers to a map node: later insertions leave it valid, but addDir()
    // ends its life. Layouts therefore keep the cairo face and not the entry.
    const FaceEntry* face(const std::string& family, bool bold, bool italic) {
        std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
        auto it = faces_.find(key);
        // A failed lookup is cached too, as an entry with a null face, so the folders are not
        // searched again for it until addDir() empties the map.
        if (it != faces_.end()) return it->second.face ? &it->second : nullptr;
        FaceEntry e = find(family, bold, italic);
        auto& slot = faces_[key];
        slot = e;
        return slot.face ? &slot : nullptr;
    }

    // A scaled font for measuring at a size (unhinted, so metrics scale linearly).
    cairo_scaled_font_t* scaled(cairo_font_face_t* f, double size) {
        // Keyed by face pointer and exact size, which works because faces are not freed and an
        // address cannot come to mean another font.
        auto key = std::make_pair(f, size);
        auto it = scaled_.find(key);
        if (it != scaled_.end()) return it->second;
        if (scaled_.size() > 512) {
            for (auto& [k, v] : scaled_) cairo_scaled_font_destroy(v);
            scaled_.clear();
        }
        cairo_matrix_t fm, ctm;
        cairo_matrix_init_scale(&fm, size, size);
        cairo_matrix_init_identity(&ctm);
        cairo_scaled_font_t* sf = cairo_scaled_font_create(f, &fm, &ctm, options());
        scaled_[key] = sf;
        return sf;
    }

    // Created on first use and shared by measuring and drawing, so that glyphs are painted with
    // the same unhinted settings their advances were computed with.
    cairo_font_options_t* options() {
        if (!opts_) {
            opts_ = cairo_font_options_create();
            cairo_font_options_set_hint_style(opts_, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(opts_, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_antialias(opts_, CAIRO_ANTIALIAS_GRAY);
        }
        return opts_;
    }

private:
    Registry() {
        // Without FreeType the registry still works: load() refuses every file and find() goes on
        // to cairo's own font selection.
        if (FT_Init_FreeType(&lib_) != 0) lib_ = nullptr;
        dirs_ = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype",
                 "/usr/local/share/fonts"};
    }

    FT_Library lib_ = nullptr;
    std::vector<std::string> dirs_;
    std::map<std::string, FaceEntry> faces_;
    std::map<std::pair<cairo_font_face_t*, double>, cairo_scaled_font_t*> scaled_;
    // Holds file paths, family names and "*" alike; a message is printed only when its key is
    // inserted for the first time.
    std::set<std::string> warned_;
    cairo_font_options_t* opts_ = nullptr;

    // File name endings in order of preference. Bold "DejaVu Sans" tries DejaVuSans-Bold first,
    // then DejaVuSansB, DejaVuSans-B and DejaVuSansbd, each with the three extensions.
    static std::vector<std::string> suffixes(bool bold, bool italic) {
        if (bold && italic) return {"-BoldOblique", "-BoldItalic", "BI", "-BI"};
        if (bold) return {"-Bold", "B", "-B", "bd"};
        if (italic) return {"-Oblique", "-Italic", "I", "-I", "i"};
        return {"", "-Regular", "-Book", "R"};
    }

    // The first file of the family's style that loads, folder by folder in
    // search order; found tells whether there was any file at all. A file
    // that does not load is reported once and the next one is tried.
    FaceEntry loadFirst(const std::string& family, bool bold, bool italic, int synth, bool& found) {
        std::string base;
        for (char c : family)
            if (c != ' ') base += c;
        // The family name becomes part of a path, so names with a slash or ".." are turned down
        // here; found stays as it was and the caller moves on to its fallbacks.
        if (base.empty() || base.find('/') != std::string::npos || base.find("..") != std::string::npos) return {};
        for (auto& d : dirs_)
            for (auto& s : suffixes(bold, italic))
                for (const char* ext : {".ttf", ".otf", ".TTF"}) {
                    std::string p = d + "/" + base + s + ext;
                    if (!isFile(p)) continue;
                    // Set before loading, so find() can tell a family with unusable files, already
                    // reported by path, from one with no file at all.
                    found = true;
                    std::string why;
                    FaceEntry e = load(p, synth, why);
                    if (e.face) return e;
                    if (warned_.insert(p).second)
                        std::fprintf(stderr, "renderer: font file %s cannot be used (%s); trying another font\n",
                                     p.c_str(), why.c_str());
                }
        return {};
    }

    // Returns an entry with a null face on failure and puts the reason in why; nothing is printed
    // here.
    FaceEntry load(const std::string& path, int synth, std::string& why) {
        FaceEntry e;
        if (!lib_) {
            why = "no font library";
            return e;
        }
        // Opened once only to learn the system's reason, such as missing permission, which
        // FreeType's error code would not give.
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
        } else {
            why = std::strerror(errno);
            return e;
        }
        FT_Face ft = nullptr;
        if (FT_Error err = FT_New_Face(lib_, path.c_str(), 0, &ft); err != 0 || !ft) {
            why = err == FT_Err_Unknown_File_Format ? "not a font file" : "damaged font file";
            return e;
        }
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
        if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS) {
            why = cairo_status_to_string(cairo_font_face_status(cf));
            cairo_font_face_destroy(cf);
            FT_Done_Face(ft);
            return e;
        }
        static cairo_user_data_key_t key;
        // Cairo does not take ownership of the FreeType face, so it is tied to the cairo face and
        // released with it. The key is static because cairo identifies user data by the key's
        // address.
        cairo_font_face_set_user_data(cf, &key, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
        if (synth) cairo_ft_font_face_set_synthesize(cf, unsigned(synth));
        e.face = cf;
        // Font units become ems, and the sign flips because FreeType counts upwards: position -200
        // in a 2048-unit font gives about 0.098 below the baseline. A font without a thickness
        // keeps both defaults.
        if (ft->units_per_EM > 0 && ft->underline_thickness > 0) {
            e.underlinePos = -double(ft->underline_position) / ft->units_per_EM;
            e.underlineThick = double(ft->underline_thickness) / ft->units_per_EM;
        }
        return e;
    }

    // Each step runs only if the one before gave no face. The caller stores the result under the
    // requested name, so a substitute is looked up once per family and style.
    FaceEntry find(const std::string& family, bool bold, bool italic) {
        // 1. the styled file, 2. the regular file with synthesised style.
        bool found = false;
        if (FaceEntry e = loadFirst(family, bold, italic, 0, found); e.face) return e;
        if (bold || italic) {
            FaceEntry e = loadFirst(family, false, false,
                                    (bold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) | (italic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0),
                                    found);
            if (e.face) return e;
        }
        // 3. DejaVu Sans, the font the content package ships.
        if (family != "DejaVu Sans") {
            // A family whose files all failed has been reported already.
            if (!found && warned_.insert(family).second)
                std::fprintf(stderr, "renderer: font \"%s\" not found; using DejaVu Sans\n", family.c_str());
            // Goes through the cache and, on a miss, back into find(). The name test above ends
            // the recursion after one level.
            auto* f = face("DejaVu Sans", bold, italic);
            if (f) return *f;
        }
        // 4. whatever fontconfig chooses for the name.
        cairo_font_face_t* toy = cairo_toy_font_face_create(
            family.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        FaceEntry e;
        if (cairo_font_face_status(toy) == CAIRO_STATUS_SUCCESS) {
            e.face = toy;
        } else {
            cairo_font_face_destroy(toy);
            if (warned_.insert("*").second) std::fprintf(stderr, "renderer: no font found; text is not drawn\n");
        }
        return e;
    }
};

// Replaces malformed UTF-8 (cairo puts a scaled font in a lasting error state on it).
std::string sanitize(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or a value
        // that cannot start a sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + size_t(len) <= n && c != 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            // The smallest code point allowed for each length, which rejects overlong forms: C0 80
            // decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
            static const uint32_t minCp[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < minCp[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            if (c != 0) out += '?';
            ++i;
            continue;
        }
        out.append(s, i, size_t(len));
        i += size_t(len);
    }
    return out;
}

// Does no checking and expects the first byte of a character in text that went through sanitize().
size_t cpLen(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4; }

double advance(cairo_scaled_font_t* sf, const std::string& s) {
    if (s.empty()) return 0;
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(sf, s.c_str(), &ext);
    return ext.x_advance;
}

// A word, part of a word or a stretch of spaces in one format. fmt points into the field's runs
// and fe into the registry, so items must not outlive the layout call.
struct Item {
    const TextFormatDef* fmt;
    const FaceEntry* fe;
    cairo_scaled_font_t* sf;
    std::string s;
    double width;
    bool space;
};

// x advances over every item while width stops at the last word, so trailing spaces do not affect
// alignment or the measured width.
struct Line {
    std::vector<Item> items;
    double x = 0;          // pen
    double width = 0;      // up to the end of the last word
    double ascent = 0, descent = 0;
    std::string align = "left";
    bool hasWord = false, hasItem = false;
    bool wrapped = false;  // started by word wrap, not by a line break
};

struct Font {
    const FaceEntry* fe = nullptr;
    cairo_scaled_font_t* sf = nullptr;
    double ascent = 0, descent = 0;
};

// A null sf means the font cannot be used and the run is skipped. Sizes of zero or less become 12
// and large ones stop at 2000; the glyph pass repeats this rule and must stay in step with it.
Font fontFor(Registry& reg, const TextFormatDef& f) {
    Font r;
    r.fe = reg.face(f.font.empty() ? std::string("DejaVu Sans") : f.font, f.bold, f.italic);
    if (!r.fe) return r;
    double size = f.size > 0 ? std::min(f.size, 2000.0) : 12.0;
    r.sf = reg.scaled(r.fe->face, size);
    if (cairo_scaled_font_status(r.sf) != CAIRO_STATUS_SUCCESS) {
        r.sf = nullptr;
        return r;
    }
    cairo_font_extents_t fx;
    cairo_scaled_font_extents(r.sf, &fx);
    r.ascent = fx.ascent;
    r.descent = fx.descent;
    return r;
}

std::shared_ptr<Layout> buildLayout(const TextField& t) {
    auto out = std::make_shared<Layout>();
    out->box = t.box();
    Registry& reg = Registry::get();
    const Rect box = t.box();
    // Leaves a 2 px gutter on each side: a box 100 wide has 96 for text.
    const double avail = std::max(0.0, box.width - 4);
    const bool wrap = t.wordWrap;

    std::vector<Line> lines(1);
    Font lastFont = fontFor(reg, t.defaultTextFormat());
    // Adding a line can move the vector's storage, so references to a line must be fetched again
    // after this call.
    auto startLine = [&](const TextFormatDef* f, bool wrapped) {
        lines.emplace_back();
        lines.back().wrapped = wrapped;
        if (f) lines.back().align = f->align;
    };
    // Ascent and descent grow separately, so mixed sizes on a line share one baseline without
    // overlapping the lines around it.
    auto addMetrics = [&](Line& l, const Font& f) {
        l.ascent = std::max(l.ascent, f.ascent);
        l.descent = std::max(l.descent, f.descent);
    };
    bool firstRun = true;
    for (const TextRun& run : t.runs()) {
        Font font = fontFor(reg, run.format);
        if (!font.sf) continue;
        lastFont = font;
        // The first line is aligned by the first run with a usable font; each later line takes the
        // alignment of the run that starts it.
        if (firstRun) {
            lines.back().align = run.format.align;
            firstRun = false;
        }
        std::string text = sanitize(run.text);
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n' || c == '\r') {
                Line& l = lines.back();
                // An empty line has no item to give it height, so it takes that of the font
                // holding the break.
                if (!l.hasItem) addMetrics(l, font);
                startLine(&run.format, false);
                i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && text[j] != '\r' && ((text[j] == ' ' || text[j] == '\t') == space))
                ++j;
            std::string tok = text.substr(i, j - i);
            i = j;
            if (space) {
                Line& l = lines.back();
                // Spaces that would start a wrapped line are dropped.
                if (l.wrapped && !l.hasItem) continue;
                std::replace(tok.begin(), tok.end(), '\t', ' ');
                double w = advance(font.sf, tok);
                // Spaces move the pen but not the line's width, which catches up when a word
                // follows.
                l.items.push_back({&run.format, font.fe, font.sf, tok, w, true});
                l.x += w;
                l.hasItem = true;
                addMetrics(l, font);
                continue;
            }
            double w = advance(font.sf, tok);
            // With 96 available and the pen at 60, a word of 40 wraps and one of 36 still fits. A
            // line holding only spaces is not left behind, hence the hasWord test.
            if (wrap && lines.back().hasWord && lines.back().x + w > avail) startLine(&run.format, true);
            if (wrap && w > avail && !lines.back().hasWord) {
                // A word wider than the box breaks between characters.
                size_t p = 0;
                while (p < tok.size()) {
                    std::string chunk;
                    double cw = 0;
                    while (p < tok.size()) {
                        size_t n = std::min(cpLen(static_cast<unsigned char>(tok[p])), tok.size() - p);
                        std::string cp = tok.substr(p, n);
                        double a = advance(font.sf, cp);
                        // The first character of a chunk is accepted even if too wide, so each
                        // pass consumes something and the loop ends at zero width. With 30
                        // available and characters of 12, each line takes two.
                        if (!chunk.empty() && lines.back().x + cw + a > avail) break;
                        chunk += cp;
                        cw += a;
                        p += n;
                    }
                    Line& l = lines.back();
                    l.items.push_back({&run.format, font.fe, font.sf, chunk, cw, false});
                    l.x += cw;
                    l.width = l.x;
                    l.hasWord = l.hasItem = true;
                    addMetrics(l, font);
                    // No new line after the last chunk, so the following text continues beside it.
                    if (p < tok.size()) startLine(&run.format, true);
                }
                continue;
            }
            Line& l = lines.back();
            l.items.push_back({&run.format, font.fe, font.sf, tok, w, false});
            l.x += w;
            l.width = l.x;
            l.hasWord = l.hasItem = true;
            addMetrics(l, font);
        }
    }
    if (t.runs().empty()) return out;
    // Gives height to the empty line after a final break, or to the sole line when no run had a
    // usable font.
    if (!lines.back().hasItem && lines.back().ascent == 0 && lastFont.sf) addMetrics(lines.back(), lastFont);

    double y = box.y + 2;
    for (const Line& l : lines) {
        double baseline = y + l.ascent;
        double x = box.x + 2;
        // With 96 available and a width of 40, centring adds 28 and right alignment 56. An
        // unwrapped line wider than the space gets a negative offset and sticks out to the left.
        if (l.align == "center") x += (avail - l.width) / 2;
        else if (l.align == "right") x += avail - l.width;
        const double lineEnd = x + l.width;
        for (const Item& it : l.items) {
            // Past the last word only spaces remain, so the loop can end. The small tolerance
            // absorbs rounding in the summed widths.
            if (x >= lineEnd - 1e-9 && it.space) break;  // trailing spaces draw nothing
            GlyphRun g;
            g.face = it.fe->face;
            g.size = it.fmt->size > 0 ? std::min(it.fmt->size, 2000.0) : 12.0;
            g.color = it.fmt->color & 0xFFFFFF;
            g.underline = it.fmt->underline;
            g.x0 = x;
            g.x1 = x + it.width;
            g.underlineY = baseline + it.fe->underlinePos * g.size;
            g.underlineThickness = std::max(it.fe->underlineThick * g.size, 0.5);
            // Spaces get no glyphs but keep their run if underlined, so the line continues between
            // words.
            if (!it.space) {
                cairo_glyph_t* glyphs = nullptr;
                int num = 0;
                // Passing the pen position yields glyphs already placed in field space; they are
                // copied because cairo's array is freed right after.
                if (cairo_scaled_font_text_to_glyphs(it.sf, x, baseline, it.s.c_str(), int(it.s.size()), &glyphs, &num,
                                                     nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
                    g.glyphs.assign(glyphs, glyphs + num);
                }
                cairo_glyph_free(glyphs);
            }
            if (!g.glyphs.empty() || g.underline) out->runs.push_back(std::move(g));
            // Advances by the width used for line breaking, so placement agrees with the wrapping
            // decisions.
            x += it.width;
        }
        out->textWidth = std::max(out->textWidth, l.width);
        y += l.ascent + l.descent;
    }
    out->textHeight = y - (box.y + 2);
    return out;
}

}  // namespace

// The lock covers the whole build, since items hold pointers into the registry's maps until their
// glyphs are made.
std::shared_ptr<const Layout> layout(const TextField& t) {
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> lock(reg.mu);
    return buildLayout(t);
}

// Runs a complete layout and takes no lock itself, because layout() does.
Point measure(const TextField& t) {
    auto l = layout(t);
    return {l->textWidth, l->textHeight};
}

void draw(cairo_t* cr, const Layout& l) {
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> lock(reg.mu);
    // Saved and restored around everything, so the clip, font and colour set here do not leak into
    // the caller's context.
    cairo_save(cr);
    cairo_rectangle(cr, l.box.x, l.box.y, l.box.width, l.box.height);
    cairo_clip(cr);
    cairo_set_font_options(cr, reg.options());
    for (const GlyphRun& g : l.runs) {
        cairo_set_source_rgb(cr, ((g.color >> 16) & 0xFF) / 255.0, ((g.color >> 8) & 0xFF) / 255.0,
                             (g.color & 0xFF) / 255.0);
        if (!g.glyphs.empty()) {
            cairo_set_font_face(cr, g.face);
            cairo_set_font_size(cr, g.size);
            cairo_show_glyphs(cr, g.glyphs.data(), int(g.glyphs.size()));
        }
        if (g.underline && g.x1 > g.x0) {
            // underlineY is the middle of the stroke, so half the thickness goes above it.
            cairo_rectangle(cr, g.x0, g.underlineY - g.underlineThickness / 2, g.x1 - g.x0, g.underlineThickness);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Affects lookups made from now on; layouts already built keep the faces they were made with.
void addFontDirectory(const std::string& dir) {
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> lock(reg.mu);
    reg.addDir(dir);
}

}  // namespace rt::textlayout
