#pragma once
// A text field: plain text or the small HTML subset, laid out in its box
// with the authored format.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace rt {

// A run of text with one format, as the HTML subset produces it.
struct TextRun {
    std::string text;
    TextFormatDef format;
    std::string href;
};

class TextField : public DisplayObject {
public:
    TextField() : DisplayObject(Kind::Text) {}
    explicit TextField(const TextDef& d);

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // A small HTML subset: <b>, <i>, <u>, <font color size face>, <a href>, <br>, <p align>.
    void setHtmlText(const std::string& html);
    const std::string& htmlText() const { return html_; }
    const std::vector<TextRun>& runs() const { return runs_; }

    const TextFormatDef& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormatDef& f);
    void setTextFormat(const TextFormatDef& f);  // applies to the whole text

    Rect box() const { return box_; }
    void setBox(const Rect& r);
    bool multiline = false, wordWrap = false, embedFonts = true, selectable = false;
    std::string autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& a);
    double textWidth() const;
    double textHeight() const;

    Rect contentBounds() const override { return box_; }
    bool hitLocal(double lx, double ly) const override { return box_.contains(lx, ly); }

    // The renderer installs a real measurer (font metrics); the default estimates.
    using Measurer = std::function<Point(const TextField&)>;
    static void setMeasurer(Measurer m);

private:
    std::string text_, html_;
    std::vector<TextRun> runs_;
    TextFormatDef format_;
    Rect box_{0, 0, 100, 30};
    std::string autoSize_ = "none";
    void relayout();
};

}  // namespace rt
