/*
 * Turns plain text or a small HTML subset into runs that each carry one format and link, and keeps
 * the field's box fitted to the measured text. Both text setters rebuild the runs, then call
 * relayout, which may resize the box, and then bumpContent. Measurements come from one
 * process-wide measurer, or from a rough estimate while none is installed. The constructor fills
 * in the box, format, wrapping and auto-size before the text, because the setters read them.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/display/display.h"

namespace rt {

namespace {
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}

// Rough metrics used until a renderer installs real ones.
Point estimate(const TextField& t) {
    // Starting from the default size and one line gives empty text a height. Two lines "ab" and
    // "c" at size 20 measure 22 wide (2 * 0.55 * 20) and 48 high (2 * 20 * 1.2).
    double w = 0, lineW = 0, lines = 1, size = t.defaultTextFormat().size;
    for (auto& run : t.runs()) {
        for (char ch : run.text) {
            if (ch == '\n') {
                w = std::max(w, lineW);
                lineW = 0;
                ++lines;
            } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
                // UTF-8 continuation bytes add no width, so a multi-byte character counts once.
                lineW += 0.55 * run.format.size;
            }
        }
        // The largest size in the field sets the height of every line.
        size = std::max(size, run.format.size);
    }
    // The last line has no newline to close it, so its width is taken here.
    w = std::max(w, lineW);
    return {w, lines * size * 1.2};
}

// Reads "#ff0000", "0xff0000" or bare hex digits. Fewer digits are a plain number: "ff" gives
// 0x0000ff.
uint32_t parseColor(const std::string& s, uint32_t dflt) {
    std::string v = s;
    if (!v.empty() && v[0] == '#') v = v.substr(1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v = v.substr(2);
    // An eight-digit value with alpha gets the default rather than being cut short.
    if (v.empty() || v.size() > 6) return dflt;
    char* end = nullptr;
    unsigned long c = std::strtoul(v.c_str(), &end, 16);
    // A character left unread, as in "12zz", rejects the whole value.
    if (!end || *end) return dflt;
    return uint32_t(c);
}

// One pass, with no second look at replaced text: "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        size_t semi = s.find(';', i);
        // With no semicolon within ten characters the ampersand is ordinary text, as in "a & b".
        if (semi == std::string::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        std::string ent = s.substr(i + 1, semi - i - 1);
        std::string rep;
        if (ent == "amp") rep = "&";
        else if (ent == "lt") rep = "<";
        else if (ent == "gt") rep = ">";
        else if (ent == "quot") rep = "\"";
        else if (ent == "apos") rep = "'";
        else if (ent == "nbsp") rep = " ";
        else if (!ent.empty() && ent[0] == '#') {
            long cp = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X') ? std::strtol(ent.c_str() + 2, nullptr, 16)
                                                                           : std::strtol(ent.c_str() + 1, nullptr, 10);
            // A code point of zero or past the Unicode range leaves rep empty, so the entity
            // disappears from the output.
            if (cp > 0 && cp < 0x110000) {
                if (cp < 0x80) rep += char(cp);
                else if (cp < 0x800) { rep += char(0xC0 | (cp >> 6)); rep += char(0x80 | (cp & 0x3F)); }
                else if (cp < 0x10000) {
                    // Three-byte form: "&#8364;" is 0x20AC and becomes E2 82 AC.
                    rep += char(0xE0 | (cp >> 12)); rep += char(0x80 | ((cp >> 6) & 0x3F)); rep += char(0x80 | (cp & 0x3F));
                } else {
                    rep += char(0xF0 | (cp >> 18)); rep += char(0x80 | ((cp >> 12) & 0x3F));
                    rep += char(0x80 | ((cp >> 6) & 0x3F)); rep += char(0x80 | (cp & 0x3F));
                }
            }
        } else {
            // An unknown name keeps its ampersand, and the loop then copies the rest of it as
            // text.
            out += s[i];
            continue;
        }
        out += rep;
        // The loop's own increment then steps past the semicolon.
        i = semi;
    }
    return out;
}

// Value of attribute `name` inside a tag body such as `font color="#ff0000" size="20"`.
std::string attr(const std::string& tag, const std::string& name) {
    size_t p = 0;
    while ((p = tag.find(name, p)) != std::string::npos) {
        size_t e = p + name.size();
        while (e < tag.size() && tag[e] == ' ') ++e;
        // The name must start the tag or follow a space, and be followed by '=', so "size" is not
        // found inside "fontsize=".
        if (e < tag.size() && tag[e] == '=' && (p == 0 || tag[p - 1] == ' ')) {
            ++e;
            while (e < tag.size() && tag[e] == ' ') ++e;
            if (e < tag.size() && (tag[e] == '"' || tag[e] == '\'')) {
                char q = tag[e];
                size_t end = tag.find(q, e + 1);
                // A missing closing quote yields an empty value, which setHtmlText treats like an
                // absent attribute.
                if (end == std::string::npos) return {};
                return decodeEntities(tag.substr(e + 1, end - e - 1));
            }
            size_t end = tag.find(' ', e);
            return tag.substr(e, end == std::string::npos ? std::string::npos : end - e);
        }
        p = e;
    }
    return {};
}
}  // namespace

// Fields already laid out keep their boxes until their next relayout. An empty function brings the
// estimate back.
void TextField::setMeasurer(Measurer m) { measurer() = std::move(m); }

TextField::TextField(const TextDef& d) : DisplayObject(Kind::Text) {
    box_ = d.box;
    format_ = d.format;
    multiline = d.multiline;
    wordWrap = d.wordWrap;
    autoSize_ = d.autoSize;
    if (d.html) setHtmlText(d.text);
    else setText(d.text);
}

void TextField::setText(const std::string& t) {
    text_ = t;
    html_.clear();
    runs_.clear();
    // Empty text leaves no runs at all, rather than one empty run.
    if (!t.empty()) runs_.push_back({t, format_, {}});
    relayout();
    bumpContent();
}

void TextField::setHtmlText(const std::string& html) {
    html_ = html;
    runs_.clear();
    text_.clear();
    // The bottom entries, the default format and no link, are never popped, so back() is valid
    // throughout the parse.
    std::vector<TextFormatDef> stack{format_};
    std::vector<std::string> hrefs{""};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Entities are decoded only after the tags have been split off, so "&lt;b&gt;" shows as
        // text and is never taken for a tag.
        std::string t = decodeEntities(pending);
        text_ += t;
        // Text joins the previous run when link and look agree, so "a<br>b" ends as the single run
        // "a\nb".
        if (!runs_.empty() && runs_.back().href == hrefs.back() && runs_.back().format.bold == stack.back().bold &&
            runs_.back().format.italic == stack.back().italic &&
            runs_.back().format.underline == stack.back().underline && runs_.back().format.color == stack.back().color &&
            runs_.back().format.size == stack.back().size && runs_.back().format.font == stack.back().font)
            runs_.back().text += t;
        else
            runs_.push_back({t, stack.back(), hrefs.back()});
        pending.clear();
    };
    auto newline = [&] {
        pending += '\n';
    };
    size_t i = 0;
    const size_t n = html.size();
    int depth = 0;
    while (i < n) {
        char ch = html[i];
        if (ch != '<') {
            // Carriage returns are dropped, so a CR LF pair makes one line break.
            if (ch != '\r') pending += ch;
            ++i;
            continue;
        }
        size_t close = html.find('>', i);
        if (close == std::string::npos) {  // a stray '<' is text
            pending += html.substr(i);
            break;
        }
        std::string tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        bool end = !tag.empty() && tag[0] == '/';
        if (end) tag = tag.substr(1);
        while (!tag.empty() && (tag.back() == '/' || tag.back() == ' ')) tag.pop_back();
        std::string nameLower;
        for (char c : tag.substr(0, tag.find(' '))) nameLower += char(std::tolower(static_cast<unsigned char>(c)));
        // Text gathered before the tag must be stored under the old format, before the stack
        // changes.
        flush();
        if (nameLower == "br") {
            newline();
            continue;
        }
        bool styled = nameLower == "b" || nameLower == "i" || nameLower == "u" || nameLower == "font" ||
                      nameLower == "a" || nameLower == "p" || nameLower == "span" || nameLower == "textformat";
        // Unknown tags vanish, but the text inside them stays in the current format.
        if (!styled) continue;
        if (end) {
            if (stack.size() > 1) stack.pop_back();
            if (nameLower == "a" && hrefs.size() > 1) hrefs.pop_back();
            // No break follows a paragraph that ends the input: "<p>a</p><p>b</p>" gives "a\nb".
            if (nameLower == "p" && i < n) newline();
            if (depth > 0) --depth;
            continue;
        }
        if (depth > 256) continue;  // bounded nesting
        ++depth;
        TextFormatDef f = stack.back();
        if (nameLower == "b") f.bold = true;
        else if (nameLower == "i") f.italic = true;
        else if (nameLower == "u") f.underline = true;
        else if (nameLower == "font") {
            std::string c = attr(tag, "color"), s = attr(tag, "size"), face = attr(tag, "face");
            if (!c.empty()) f.color = parseColor(c, f.color);
            if (!s.empty()) {
                double v = std::atof(s.c_str());
                // atof returns 0 for text that is no number, so a bad size keeps the inherited
                // one.
                if (v > 0 && v < 1000) f.size = v;
            }
            if (!face.empty()) f.font = face;
        } else if (nameLower == "a") {
            hrefs.push_back(attr(tag, "href"));
        } else if (nameLower == "p") {
            std::string a = attr(tag, "align");
            if (!a.empty()) f.align = a;
        }
        // Pushed even for a span that changes nothing, so that its closing tag has an entry to
        // pop.
        stack.push_back(f);
    }
    flush();
    relayout();
    bumpContent();
}

// Existing runs keep their format; the new one applies to text set later.
void TextField::setDefaultTextFormat(const TextFormatDef& f) { format_ = f; }

void TextField::setTextFormat(const TextFormatDef& f) {
    format_ = f;
    for (auto& r : runs_) {
        // Links and run boundaries survive; only the look becomes uniform.
        std::string href = r.href;
        r.format = f;
        r.href = href;
    }
    relayout();
    bumpContent();
}

void TextField::setBox(const Rect& r) {
    box_ = r;
    relayout();
    bumpContent();
}

void TextField::setAutoSize(const std::string& a) {
    autoSize_ = a;
    relayout();
    bumpContent();
}

double TextField::textWidth() const { return (measurer() ? measurer()(*this) : estimate(*this)).x; }
double TextField::textHeight() const { return (measurer() ? measurer()(*this) : estimate(*this)).y; }

void TextField::relayout() {
    if (autoSize_ == "none" || autoSize_.empty()) return;
    Point m = measurer() ? measurer()(*this) : estimate(*this);
    // The box is four units larger than the text in each direction.
    double w = m.x + 4, h = m.y + 4;
    if (!wordWrap) {
        // The shift needs the old width, so it comes before the assignment below. A box at x 0,
        // width 100, shrinking to 40 moves to x 30 when centred and x 60 when right-aligned.
        if (autoSize_ == "center") box_.x += (box_.width - w) / 2;
        else if (autoSize_ == "right") box_.x += box_.width - w;
        box_.width = w;
    }
    // With word wrap the width stays as set, and only the height follows the text.
    box_.height = h;
}

}  // namespace rt
