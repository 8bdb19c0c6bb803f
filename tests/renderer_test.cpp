// Renderer: golden pictures, colour and mask semantics, damaged regions,
// banded drawing and the cached drawing-by-code layer.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "harness.h"
#include "platform/clip/clipfile.h"
#include "platform/render/renderer.h"

namespace {

const std::string kData = std::string(ACT_TEST_DATA) + "/render";

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

Image capture(const rt::Renderer& r) {
    Image im;
    im.w = r.width();
    im.h = r.height();
    im.px.resize(size_t(im.w) * size_t(im.h));
    for (int y = 0; y < im.h; ++y)
        std::memcpy(&im.px[size_t(y) * size_t(im.w)], r.pixels() + size_t(y) * size_t(r.stride()), size_t(im.w) * 4);
    return im;
}

bool loadPng(const std::string& path, Image& im) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                    cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(c);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(c);
    im.w = cairo_image_surface_get_width(c);
    im.h = cairo_image_surface_get_height(c);
    im.px.resize(size_t(im.w) * size_t(im.h));
    const unsigned char* d = cairo_image_surface_get_data(c);
    int stride = cairo_image_surface_get_stride(c);
    for (int y = 0; y < im.h; ++y) std::memcpy(&im.px[size_t(y) * size_t(im.w)], d + y * stride, size_t(im.w) * 4);
    cairo_surface_destroy(c);
    cairo_surface_destroy(s);
    return true;
}

int channelDiff(uint32_t a, uint32_t b) {
    int m = 0;
    for (int sh = 0; sh < 32; sh += 8) m = std::max(m, std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)));
    return m;
}

struct Diff {
    int maxDiff = 0;
    long over = 0;  // pixels that differ by more than the tolerance
    int firstX = -1, firstY = -1;
};

Diff compare(const Image& a, const Image& b, int tolerance) {
    Diff d;
    if (a.w != b.w || a.h != b.h) {
        d.maxDiff = 255;
        d.over = long(a.px.size());
        return d;
    }
    for (size_t i = 0; i < a.px.size(); ++i) {
        int c = channelDiff(a.px[i], b.px[i]);
        d.maxDiff = std::max(d.maxDiff, c);
        if (c > tolerance) {
            if (d.over++ == 0) {
                d.firstX = int(i % size_t(a.w));
                d.firstY = int(i / size_t(a.w));
            }
        }
    }
    return d;
}

std::string rgb(uint32_t p) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06x", p & 0xFFFFFF);
    return b;
}

// Colour channels of a pixel close to an expected 0xRRGGBB.
::testing::AssertionResult near(uint32_t px, uint32_t want, int tol = 2) {
    if (channelDiff(px | 0xFF000000u, want | 0xFF000000u) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << rgb(px) << ", expected " << rgb(want);
}

std::shared_ptr<const rt::ClipFile> loadClip(const std::string& name) {
    std::string err;
    auto f = rt::readClipFile(kData + "/" + name, kData, err);
    EXPECT_TRUE(f) << err;
    return f;
}

rt::DisplayPtr place(harness::Harness& h, const std::shared_ptr<const rt::ClipFile>& f, const std::string& symbol = "") {
    if (!f) return nullptr;
    auto def = symbol.empty() ? f->root : f->symbols.at(symbol);
    auto obj = rt::instantiateSymbol(def, h.runtime.get());
    h.stage().addChild(obj);
    return obj;
}

std::shared_ptr<rt::Shape> box(double x, double y, double w, double hgt, uint32_t color, double alpha = 1) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(0, 0, w, hgt);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

// The stage drawn whole by a renderer that keeps its caches to itself (so
// that those of the renderers a test compares with it keep theirs).
Image wholeRedraw(rt::Stage& stage, const char* file) {
    const std::string path = harness::tempPath(file);
    Image whole;
    EXPECT_TRUE(rt::renderToPng(stage, path) && loadPng(path, whole)) << file;
    return whole;
}

// ---------------------------------------------------------------- golden pictures

void drawnLineScene(harness::Harness& h) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.lineStyle(5, 0x3060c0);
    g.moveTo(20, 250);
    for (int i = 1; i <= 8; ++i) g.lineTo(20 + i * 30, i % 2 ? 190 : 250);
    g.curveTo(320, 120, 380, 200);
    g.lineStyle(2, 0xc03000, 1, rt::LineCap::Butt, rt::LineJoin::Miter);
    g.moveTo(30, 40);
    g.lineTo(120, 40);
    g.lineTo(60, 110);
    g.beginFill(0x40c040, 0.6);
    g.drawCircle(250, 80, 50);
    g.endFill();
    h.stage().addChild(s);
    auto sprite = std::make_shared<rt::MovieClip>();
    sprite->graphics().beginFill(0xffa000);
    sprite->graphics().drawRoundRect(0, 0, 80, 50, 20, 20);
    sprite->graphics().endFill();
    auto dot = box(30, 15, 20, 20, 0x6000a0);
    sprite->addChild(dot);
    sprite->setPosition(150, 120);
    sprite->setRotation(-20);
    h.stage().addChild(sprite);
}

struct GoldenCase {
    const char* name;
    std::function<void(harness::Harness&)> build;
};

TEST(RendererGolden, MatchesCommittedPictures) {
    const GoldenCase cases[] = {
        {"shapes", [](harness::Harness& h) { place(h, loadClip("scene.clip")); }},
        {"tint_mask", [](harness::Harness& h) { place(h, loadClip("tintmask.clip")); }},
        {"text", [](harness::Harness& h) { place(h, loadClip("text.clip")); }},
        {"drawn_line", drawnLineScene},
    };
    const bool update = std::getenv("ACT_UPDATE_GOLDEN") && std::string(std::getenv("ACT_UPDATE_GOLDEN")) == "1";
    rt::installTextMeasurer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Harness h(harness::Options::sized(400, 300));
        c.build(h);
        rt::Renderer r(400, 300);
        r.renderFull(h.stage());
        std::string golden = kData + "/golden/" + c.name + ".png";
        if (update) {
            ASSERT_TRUE(r.writePng(golden));
            continue;
        }
        Image want, got = capture(r);
        ASSERT_TRUE(loadPng(golden, want)) << "missing " << golden << " (run with ACT_UPDATE_GOLDEN=1)";
        Diff d = compare(got, want, 24);
        // Anti-aliasing may move a little between library versions; shapes may not.
        if (d.over > 40) {
            std::string actual = ::testing::TempDir() + c.name + ".actual.png";
            r.writePng(actual);
            ADD_FAILURE() << d.over << " pixels differ from " << golden << " (first at " << d.firstX << ","
                          << d.firstY << "); this picture is at " << actual;
        }
    }
}

// ---------------------------------------------------------------- colour, alpha, masks

TEST(RendererColor, TintsAlphaOffsetsAndVisibility) {
    harness::Harness h(harness::Options::sized(200, 100));
    h.stage().color = 0xFFFFFF;
    // A flat colour keeps the shape's own alpha (half red becomes half blue).
    auto flat = box(0, 0, 20, 20, 0xff0000, 0.5);
    rt::ColorTransform blue;
    blue.setColor(0x0000ff);
    flat->setColorTransform(blue);
    // The press tint halves every channel.
    auto pressed = box(30, 0, 20, 20, 0xff8040);
    rt::ColorTransform half;
    half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5;
    pressed->setColorTransform(half);
    // Alpha multiplies down the tree: 0.5 * 0.5 of black over white.
    auto holder = std::make_shared<rt::MovieClip>();
    holder->setAlpha(0.5);
    auto inner = box(60, 0, 20, 20, 0x000000);
    inner->setAlpha(0.5);
    holder->addChild(inner);
    // Offsets add to the channels; colour transforms concatenate down the tree.
    auto offsetHolder = std::make_shared<rt::MovieClip>();
    rt::ColorTransform red;
    red.redOffset = 100;
    offsetHolder->setColorTransform(red);
    auto offsetInner = box(90, 0, 20, 20, 0x000000);
    rt::ColorTransform green;
    green.greenOffset = 50;
    offsetInner->setColorTransform(green);
    offsetHolder->addChild(offsetInner);
    auto hidden = box(120, 0, 20, 20, 0x000000);
    hidden->setVisible(false);
    auto clear = box(150, 0, 20, 20, 0x000000);
    clear->setAlpha(0);
    for (auto& o : std::vector<rt::DisplayPtr>{flat, pressed, holder, offsetHolder, hidden, clear}) h.stage().addChild(o);

    rt::Renderer r(200, 100);
    r.renderFull(h.stage());
    EXPECT_TRUE(near(r.pixel(10, 10), 0x8080ff));
    EXPECT_TRUE(near(r.pixel(40, 10), 0x804020));
    EXPECT_TRUE(near(r.pixel(70, 10), 0xbfbfbf));
    EXPECT_TRUE(near(r.pixel(100, 10), 0x643200));
    EXPECT_TRUE(near(r.pixel(130, 10), 0xffffff));
    EXPECT_TRUE(near(r.pixel(160, 10), 0xffffff));
    // Every pixel is opaque (the window shows the buffer as it is).
    EXPECT_EQ(r.pixel(10, 10) >> 24, 255u);
}

// Blending leaves out the stretches of a raster's rows that hold nothing,
// but for a tint that gives colour to clear pixels: moved by whole pixels
// (drawn from its raster), a sparse shape looks as when drawn whole, plain
// and tinted so.
TEST(RendererColor, ClearStretchesOfARasterAreLeftOutUnlessATintColoursThem) {
    harness::Harness h(harness::Options::sized(400, 100));
    h.stage().color = 0xFFFFFF;
    auto dots = std::make_shared<rt::Shape>();
    auto& g = dots->graphics();
    g.beginFill(0x000000, 0);   // an invisible frame, as its box
    g.drawRect(0, 0, 300, 40);
    g.endFill();
    g.beginFill(0x2040c0);
    g.drawCircle(10, 20, 8);
    g.drawCircle(290, 20, 8);
    g.endFill();
    dots->setPosition(20, 30);
    h.stage().addChild(dots);
    rt::Renderer r(400, 100);
    r.render(h.stage());
    auto moveAndCompare = [&](const char* what) {
        SCOPED_TRACE(what);
        dots->setX(dots->x() + 3);
        r.render(h.stage());
        EXPECT_EQ(r.stats().direct, 0);
        EXPECT_EQ(compare(capture(r), wholeRedraw(h.stage(), "clear_stretches.png"), 3).over, 0);
    };
    moveAndCompare("plain");
    EXPECT_TRUE(near(r.pixel(180, 50), 0xffffff));
    rt::ColorTransform pink;
    pink.alphaOffset = 128;
    pink.redOffset = 255;
    dots->setColorTransform(pink);
    r.render(h.stage());
    moveAndCompare("tinted");
    EXPECT_FALSE(near(r.pixel(180, 50), 0xffffff)) << "the clear stretch between the dots is tinted";
}

TEST(RendererMask, DrawsOnlyInsideTheMaskAndNeverTheMask) {
    harness::Harness h(harness::Options::sized(200, 100));
    auto content = box(0, 0, 100, 100, 0xff0000);
    // A black circle centred on the square's right edge.
    auto mask = std::make_shared<rt::Shape>();
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawCircle(0, 0, 30);
    mask->graphics().endFill();
    mask->setPosition(100, 50);
    h.stage().addChild(content);
    h.stage().addChild(mask);
    content->setMask(mask);
    rt::Renderer r(200, 100);
    r.renderFull(h.stage());
    EXPECT_TRUE(near(r.pixel(90, 50), 0xff0000));   // inside both
    EXPECT_TRUE(near(r.pixel(10, 10), 0xffffff));   // content outside the mask
    EXPECT_TRUE(near(r.pixel(110, 50), 0xffffff));  // mask outside the content: the mask is not drawn
    // Moving the mask moves the window onto the content (and damages both places).
    mask->setX(20);
    auto dmg = r.render(h.stage());
    EXPECT_FALSE(dmg.empty());
    EXPECT_TRUE(near(r.pixel(20, 50), 0xff0000));
    EXPECT_TRUE(near(r.pixel(90, 50), 0xffffff));
    // Without the mask the whole square shows, and the shape that masked
    // nothing any more is drawn like any other.
    content->setMask(nullptr);
    r.render(h.stage());
    EXPECT_TRUE(near(r.pixel(90, 10), 0xff0000));
    EXPECT_TRUE(near(r.pixel(20, 50), 0x000000));
}

TEST(RendererBitmap, DrawsPngsScaledAndSkipsMissingOnes) {
    std::string dir = harness::tempPath("render_bitmap");
    std::filesystem::create_directories(dir);
    std::string png = dir + "/two.png";
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
        cairo_rectangle(cr, 1, 0, 1, 1);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s, png.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
    }
    harness::Harness h(harness::Options::sized(200, 100));
    auto bmp = std::make_shared<rt::Bitmap>(png, 100, 50);
    auto missing = std::make_shared<rt::Bitmap>(dir + "/missing.png", 50, 50);
    missing->setX(120);
    h.stage().addChild(bmp);
    h.stage().addChild(missing);
    rt::Renderer r(200, 100);
    ::testing::internal::CaptureStderr();
    r.renderFull(h.stage());
    r.renderFull(h.stage());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(near(r.pixel(5, 25), 0xff0000, 8));
    EXPECT_TRUE(near(r.pixel(95, 25), 0x0000ff, 8));
    EXPECT_TRUE(near(r.pixel(140, 25), 0xffffff));
    size_t first = err.find("missing.png");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("missing.png", first + 1), std::string::npos) << "reported more than once: " << err;
}

TEST(RendererBitmap, ImagesOnScreenStayDecodedBeyondTheCacheBudgetAndGoOnceOff) {
    // Three 12 MiB images on screen hold more than the 32 MiB the image cache
    // keeps: they must all stay decoded (or every frame would decode them
    // again); once two are off the stage, the cache comes back within budget.
    std::string dir = harness::tempPath("render_big_bitmaps");
    std::filesystem::create_directories(dir);
    const int w = 2048, hgt = 1536;
    const size_t one = size_t(w) * 4 * size_t(hgt);
    harness::Harness h(harness::Options::sized(320, 100));
    std::vector<rt::DisplayPtr> shown;
    for (int i = 0; i < 3; ++i) {
        std::string png = dir + "/big" + std::to_string(i) + ".png";
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, hgt);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.2 * i, 0.5, 1 - 0.2 * i);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(s, png.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);
        auto bmp = std::make_shared<rt::Bitmap>(png, w, hgt);
        bmp->setScale(0.05);
        bmp->setX(105 * i);
        h.stage().addChild(bmp);
        shown.push_back(bmp);
    }
    rt::Renderer r(320, 100);
    r.renderFull(h.stage());
    EXPECT_GE(rt::Renderer::imageBytes(), 3 * one);
    r.renderFull(h.stage());
    EXPECT_GE(rt::Renderer::imageBytes(), 3 * one);
    h.stage().removeChild(shown[0].get());
    h.stage().removeChild(shown[1].get());
    r.renderFull(h.stage());
    r.renderFull(h.stage());
    EXPECT_LE(rt::Renderer::imageBytes(), size_t(32) << 20);
    EXPECT_GE(rt::Renderer::imageBytes(), one);
}

TEST(RendererText, RealMetricsDriveAutoSizeAndWrapping) {
    rt::installTextMeasurer();
    harness::Harness h(harness::Options::sized(400, 200));
    rt::TextField one, two;
    one.setText("W");
    two.setText("WW");
    EXPECT_GT(one.textWidth(), 10);
    EXPECT_NEAR(two.textWidth(), 2 * one.textWidth(), 0.5);
    rt::TextField narrow;
    narrow.setText("iiii");
    EXPECT_LT(narrow.textWidth(), one.textWidth() * 2);  // real advances, not a fixed estimate

    rt::TextField field;
    field.setAutoSize("left");
    field.setText("Auto size");
    EXPECT_NEAR(field.box().width, field.textWidth() + 4, 1e-9);

    rt::TextField wrapped;
    wrapped.setBox({0, 0, 120, 200});
    wrapped.wordWrap = true;
    wrapped.multiline = true;
    wrapped.setText("one two three four five six seven eight");
    rt::TextField single;
    single.setText("one");
    EXPECT_GE(wrapped.textHeight(), 3 * single.textHeight() - 0.01);
    EXPECT_LE(wrapped.textWidth(), 116);

    // Drawn text: something dark inside the box, nothing outside it.
    auto t = std::make_shared<rt::TextField>();
    t->setBox({0, 0, 60, 30});
    t->setText("MMMMMMMMMMMMMMMM");
    t->setPosition(10, 10);
    h.stage().addChild(t);
    rt::Renderer r(400, 200);
    r.renderFull(h.stage());
    int dark = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            bool ink = (r.pixel(x, y) & 0xFF) < 128;
            bool in = x >= 10 && x < 70 && y >= 10 && y < 40;
            if (ink && in) ++dark;
            if (ink && !in) ++outside;
        }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(outside, 0);
}

// ---------------------------------------------------------------- damage and bands

// About 60 shapes of the fixture, some tinted or faded, a masked group and text.
struct BusyScene {
    harness::Harness h{harness::Options::sized(640, 400)};
    std::vector<rt::DisplayPtr> items;
    std::shared_ptr<rt::MovieClip> group;
    rt::DisplayPtr mask;
    std::shared_ptr<rt::TextField> label;

    BusyScene() {
        auto scene = loadClip("scene.clip");
        auto flowers = loadClip("tintmask.clip");
        const char* syms[] = {"Panel", "Ball", "Ring", "Star", "Wave"};
        for (int i = 0; i < 56; ++i) {
            auto o = rt::instantiateSymbol(scene->symbols.at(syms[i % 5]), h.runtime.get());
            o->setPosition(20 + (i * 97) % 600, 20 + (i * 53) % 360);
            o->setScale(0.4 + 0.1 * (i % 5));
            if (i % 7 == 3) {
                rt::ColorTransform ct;
                ct.setColor(0x20a020);
                o->setColorTransform(ct);
            }
            if (i % 9 == 4) o->setAlpha(0.6);
            h.stage().addChild(o);
            items.push_back(o);
        }
        group = std::make_shared<rt::MovieClip>();
        for (int i = 0; i < 3; ++i) {
            auto f = rt::instantiateSymbol(flowers->symbols.at("Flower"), h.runtime.get());
            f->setPosition(40.0 + i * 60, 40);
            group->addChild(f);
        }
        group->setPosition(380, 250);
        h.stage().addChild(group);
        mask = rt::instantiateSymbol(flowers->symbols.at("Window"), h.runtime.get());
        mask->setPosition(480, 290);
        h.stage().addChild(mask);
        group->setMask(mask);
        label = std::make_shared<rt::TextField>();
        label->setBox({0, 0, 200, 40});
        label->setText("Score 0");
        label->setPosition(20, 350);
        h.stage().addChild(label);
    }
};

// A sequence of the changes games make, each followed by a frame.
std::vector<std::pair<const char*, std::function<void(BusyScene&)>>> changes() {
    return {
        {"move by whole pixels", [](BusyScene& s) { s.items[3]->setPosition(s.items[3]->x() + 13, s.items[3]->y() + 7); }},
        {"move by a fraction", [](BusyScene& s) { s.items[8]->setX(s.items[8]->x() + 0.4); }},
        {"flat tint", [](BusyScene& s) {
             rt::ColorTransform ct;
             ct.setColor(0xff00ff);
             s.items[10]->setColorTransform(ct);
         }},
        {"hide", [](BusyScene& s) { s.items[12]->setVisible(false); }},
        {"fade", [](BusyScene& s) { s.items[14]->setAlpha(0.3); }},
        {"rotate", [](BusyScene& s) { s.items[15]->setRotation(30); }},
        {"rotate more", [](BusyScene& s) { s.items[15]->setRotation(55); }},
        {"settle", [](BusyScene& s) { s.items[16]->setX(s.items[16]->x() + 1); }},
        {"scale", [](BusyScene& s) { s.items[17]->setScale(1.3); }},
        {"raise to top", [](BusyScene& s) { s.h.stage().setChildIndex(s.items[2].get(), s.h.stage().numChildren() - 1); }},
        {"remove", [](BusyScene& s) { s.h.stage().removeChild(s.items[20].get()); }},
        {"add", [](BusyScene& s) { s.h.stage().addChildAt(box(300, 200, 60, 40, 0x0080ff), 5); }},
        {"move the mask", [](BusyScene& s) { s.mask->setPosition(440, 280); }},
        {"move inside the masked group", [](BusyScene& s) { s.group->getChildAt(1)->setY(60); }},
        {"new text", [](BusyScene& s) { s.label->setText("Score 12"); }},
        {"show again and press", [](BusyScene& s) {
             s.items[12]->setVisible(true);
             rt::ColorTransform ct;
             ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.5;
             s.group->setColorTransform(ct);
         }},
        {"move a container", [](BusyScene& s) { s.group->setPosition(s.group->x() - 30, s.group->y() - 20); }},
        {"change drawing", [](BusyScene& s) {
             auto sh = std::dynamic_pointer_cast<rt::Shape>(s.items[30]);
             sh->graphics().beginFill(0x000000);
             sh->graphics().drawCircle(0, 0, 10);
             sh->graphics().endFill();
         }},
        {"move off the stage", [](BusyScene& s) { s.items[31]->setPosition(-500, -500); }},
        {"stage colour", [](BusyScene& s) { s.h.stage().color = 0xe0f0ff; }},
    };
}

// A font file that cannot be used is reported once, by name, and the text
// is drawn with the next file of the family or with a font the system has.
TEST(RendererText, UnusableFontFileFallsBackToAnotherFont) {
    rt::installTextMeasurer();
    harness::TempDir first("fonts_first"), later("fonts_later");
    std::ofstream(first.path + "/Twofont.ttf") << "not a font at all";
    std::ofstream(first.path + "/Brokenfont.ttf") << "not a font either";
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", later.path + "/Twofont.ttf");
    rt::addFontDirectory(later.path);
    rt::addFontDirectory(first.path);   // searched first
    struct Case {
        const char* family;
        std::string reported;
    };
    for (const Case& c : {Case{"Twofont", first.path + "/Twofont.ttf"}, Case{"Brokenfont", first.path + "/Brokenfont.ttf"}}) {
        SCOPED_TRACE(c.family);
        harness::Harness h(harness::Options::sized(200, 60));
        auto t = std::make_shared<rt::TextField>();
        t->setBox({0, 0, 200, 60});
        rt::TextFormatDef f;
        f.font = c.family;
        f.size = 40;
        t->setDefaultTextFormat(f);
        t->setText("MMMM");
        h.stage().addChild(t);
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            rt::Renderer r(200, 60);
            r.renderFull(h.stage());
            int dark = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 200; ++x) dark += ((r.pixel(x, y) >> 8) & 0xff) < 128;
            EXPECT_GT(dark, 100) << "no text drawn";
            t->setText(i ? "MMMM" : "WWWW");   // laid out again
        }
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.reported + " cannot be used (not a font file)"), std::string::npos) << err;
    }
}

TEST(RendererDamage, IncrementalFramesEqualFullRedraws) {
    BusyScene s;
    rt::Renderer inc(640, 400);
    inc.renderFull(s.h.stage());
    for (auto& [what, change] : changes()) {
        SCOPED_TRACE(what);
        change(s);
        auto dmg = inc.render(s.h.stage());
        // What moved by a fraction is shown at the nearest whole pixel until
        // it keeps still: the next frame draws it exactly.
        if (inc.settling()) {
            EXPECT_FALSE(inc.render(s.h.stage()).empty());
        }
        EXPECT_FALSE(inc.settling());
        rt::Renderer fresh(640, 400);
        fresh.renderFull(s.h.stage());
        // Direct vector drawing and cached rasters may round differently by a step or two.
        Diff d = compare(capture(inc), capture(fresh), 3);
        EXPECT_EQ(d.over, 0) << "stale pixels, first at " << d.firstX << "," << d.firstY << " (max diff " << d.maxDiff
                             << ")";
        double area = 0;
        for (auto& r : dmg) area += r.width * r.height;
        if (std::string(what) != "stage colour") {
            EXPECT_LT(area, 640 * 400 / 2) << "redrew most of the stage";
        }
        // Damage rectangles are whole pixels, inside the buffer, disjoint.
        for (size_t i = 0; i < dmg.size(); ++i) {
            EXPECT_EQ(dmg[i].x, std::floor(dmg[i].x));
            EXPECT_GE(dmg[i].x, 0);
            EXPECT_LE(dmg[i].right(), 640);
            for (size_t j = i + 1; j < dmg.size(); ++j) {
                rt::Rect in = dmg[i].intersected(dmg[j]);
                EXPECT_TRUE(in.empty());
            }
        }
    }
}

TEST(RendererDamage, NothingChangedMeansNoDamage) {
    BusyScene s;
    rt::Renderer r(640, 400);
    EXPECT_EQ(r.render(s.h.stage()).size(), 1u);  // the first frame draws everything
    EXPECT_TRUE(r.render(s.h.stage()).empty());
    EXPECT_EQ(r.stats().drawn, 0);
    // Setting a value to what it is changes nothing.
    s.items[0]->setX(s.items[0]->x());
    EXPECT_TRUE(r.render(s.h.stage()).empty());
    // A change where nothing shows draws nothing.
    s.items[31]->setPosition(-900, -900);
    r.render(s.h.stage());
    s.items[31]->setPosition(-800, -900);
    EXPECT_TRUE(r.render(s.h.stage()).empty());
    // Dragging one piece redraws only around it, from caches.
    s.items[5]->setPosition(s.items[5]->x() + 5, s.items[5]->y() + 3);
    auto dmg = r.render(s.h.stage());
    ASSERT_FALSE(dmg.empty());
    rt::Rect b = s.items[5]->getBounds(nullptr);
    double area = 0;
    for (auto& d : dmg) area += d.width * d.height;
    EXPECT_LT(area, 2.5 * (b.width + 8) * (b.height + 8));
    EXPECT_EQ(r.stats().rastered, 0);
    EXPECT_EQ(r.stats().direct, 0);
}

// An opaque layer that spans damaged rows from side to side starts those rows
// with a copy of itself; what lies below must not show through, and what
// lies above must still blend over it. Colours are worked out by hand. The
// scene is drawn 4x, with a shape that turns every frame, so that frames are
// split into bands.
TEST(RendererDamage, OpaqueLayersHideWhatIsBelowAndTakeWhatIsAbove) {
    harness::Harness h(harness::Options::sized(800, 400));
    h.stage().color = 0xFFFFFF;
    auto root = std::make_shared<rt::MovieClip>();
    root->setScale(4);
    h.stage().addChild(root);
    auto red = box(0, 0, 200, 100, 0xFF0000);
    auto yellow = box(100, 20, 40, 40, 0xFFFF00);  // below the blue layer
    auto blue = box(0, 0, 200, 100, 0x0000FF);
    auto half = box(0, 0, 200, 50, 0x0000FF);       // spans the upper rows only
    half->setVisible(false);
    auto green = box(20, 20, 40, 40, 0x00FF00, 0.5);
    auto ring = std::make_shared<rt::Shape>();      // mostly transparent: kept packed
    ring->graphics().lineStyle(4, 0x000000);
    ring->graphics().drawCircle(0, 0, 30);
    ring->setPosition(160, 50);
    auto spinner = box(-5, -5, 10, 10, 0xFFFFFF);   // drawn from its vectors while it turns
    spinner->setPosition(100, 90);
    for (auto& o : std::vector<rt::DisplayPtr>{red, yellow, blue, half, green, ring, spinner}) root->addChild(o);

    rt::Renderer r(800, 400, 4), one(800, 400, 1);
    int banded = 0;
    struct Probe {
        int x, y;
        uint32_t want;
    };
    auto check = [&](const char* what, std::initializer_list<Probe> probes) {
        SCOPED_TRACE(what);
        spinner->setRotation(spinner->rotation() + 10);
        r.render(h.stage());
        one.render(h.stage());
        banded += r.stats().bands > 1;
        for (const Probe& p : probes)
            EXPECT_TRUE(near(r.pixel(4 * p.x, 4 * p.y), p.want)) << "at " << p.x << "," << p.y;
        EXPECT_EQ(compare(capture(r), capture(one), 0).over, 0) << "bands differ from one thread";
        // The turning shape is drawn from its vectors above and from a
        // raster in a whole redraw, which may round a step differently.
        EXPECT_EQ(compare(capture(r), wholeRedraw(h.stage(), "opaque_layers.png"), 3).over, 0);
    };
    const uint32_t greenOverBlue = 0x008080, greenOverRed = 0x808000;
    check("first frame", {{30, 30, greenOverBlue}, {120, 30, 0x0000FF}, {5, 5, 0x0000FF}, {160, 50, 0x0000FF},
                          {160, 21, 0x000000}});
    green->setPosition(25, 30);   // damage inside the blue layer only
    check("move above", {{30, 40, greenOverBlue}, {22, 25, 0x0000FF}, {120, 30, 0x0000FF}});
    ring->setPosition(150, 50);   // a packed raster moved by whole pixels
    check("move the ring", {{150, 21, 0x000000}, {150, 50, 0x0000FF}, {190, 50, 0x0000FF}, {165, 50, 0x0000FF}});
    blue->setX(50);               // the rows are no longer covered from the left edge
    check("uncover the left", {{10, 50, 0xFF0000}, {30, 40, greenOverRed}, {120, 30, 0x0000FF}, {52, 90, 0x0000FF}});
    blue->setVisible(false);
    half->setVisible(true);       // the upper rows start with the half layer, the lower ones with red
    check("cover the upper half", {{120, 30, 0x0000FF}, {105, 55, 0xFFFF00}, {10, 75, 0xFF0000},
                                   {30, 40, greenOverBlue}, {30, 60, greenOverRed}, {180, 80, 0xFF0000}});
    half->setVisible(false);
    check("hide the layer", {{120, 30, 0xFFFF00}, {180, 80, 0xFF0000}, {150, 50, 0xFF0000}});
    blue->setVisible(true);
    blue->setAlpha(0.5);          // faded, it covers nothing
    check("fade the layer", {{120, 30, 0x808080}, {70, 40, 0x800080}, {10, 75, 0xFF0000}});
    EXPECT_GE(banded, 2);
}

// A strip of rasters moved by whole pixels over a still backdrop redraws
// only where its pixels are: a frieze with nothing between its top and
// bottom rows damages those two bands, and the gaps between the cards stay
// out. A turning shape (drawn from its vectors) brings back the plain
// damage, cut the same way whatever the threads. Every frame equals a
// whole redraw.
TEST(RendererDamage, AMovedStripRedrawsOnlyWhereItsPixelsAre) {
    harness::Harness h(harness::Options::sized(800, 400));
    h.stage().addChild(box(0, 0, 800, 400, 0x303070));   // the still backdrop
    auto strip = std::make_shared<rt::MovieClip>();
    h.stage().addChild(strip);
    auto frieze = std::make_shared<rt::Shape>();   // one shape: dots along the top, ground along the bottom
    auto& g = frieze->graphics();
    g.beginFill(0xffffff, 0);
    g.drawRect(0, 0, 1600, 400);   // an invisible frame, as the strip's size
    g.endFill();
    g.beginFill(0xffffff);
    for (int x = 10; x < 1600; x += 40) g.drawCircle(x, 30, 6);
    g.endFill();
    g.beginFill(0x40a040);
    g.drawRect(0, 340, 1600, 60);
    g.endFill();
    strip->addChild(frieze);
    for (int i = 0; i < 8; ++i) strip->addChild(box(20 + i * 200, 90, 150, 220, 0xd05030));
    auto spinner = box(-10, -10, 20, 20, 0xffff00);
    spinner->setPosition(400, 370);   // over the ground
    h.stage().addChild(spinner);

    rt::Renderer r(800, 400, 1), many(800, 400, 4);
    r.render(h.stage());
    many.render(h.stage());
    auto frame = [&](double dx) {
        strip->setX(strip->x() - dx);
        auto dmg = r.render(h.stage());
        auto dmgMany = many.render(h.stage());
        EXPECT_EQ(dmg.size(), dmgMany.size());
        EXPECT_EQ(compare(capture(r), capture(many), 0).over, 0);
        // The turning shape is drawn from its vectors above and from a
        // raster in a whole redraw, which may round a step differently.
        EXPECT_EQ(compare(capture(r), wholeRedraw(h.stage(), "moved_strip.png"), 3).over, 0);
        return dmg;
    };
    frame(7);   // the cards' rasters are made
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto dmg = frame(7);
        double area = 0;
        bool middle = false;   // rows between the dots and the cards, or in a gap between two cards
        for (const rt::Rect& d : dmg) {
            area += d.width * d.height;
            for (double y = d.y; y < d.y + d.height; ++y) middle = middle || (y >= 50 && y < 85);
        }
        EXPECT_FALSE(middle) << "the empty rows of the frieze were redrawn";
        EXPECT_LT(area, 0.8 * 800 * 400);
        EXPECT_EQ(r.stats().direct, 0);   // (a card coming into sight is rasterised)
    }
    spinner->setRotation(20);   // drawn from its vectors this frame: the plain damage
    frame(7);
    EXPECT_GE(r.stats().direct, 1);
}

// A strip that spans nearly every row moves by whole pixels over a still
// ground: the frame redraws the strip's rows, not the whole stage, and
// equals a whole redraw.
TEST(RendererDamage, AStripAcrossNearlyAllRowsLeavesTheStillRowsOut) {
    harness::Harness h(harness::Options::sized(400, 400));
    h.stage().addChild(box(0, 0, 400, 400, 0x303070));
    auto strip = std::make_shared<rt::Shape>();   // stripes across rows 0-370
    auto& g = strip->graphics();
    for (int x = 0; x < 1600; x += 20) {
        g.beginFill(x % 40 ? 0xd05030 : 0x40a040);
        g.drawRect(x, 0, 20, 370);
        g.endFill();
    }
    h.stage().addChild(strip);
    rt::Renderer r(400, 400, 1);
    r.render(h.stage());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        strip->setX(strip->x() - 7);
        auto dmg = r.render(h.stage());
        EXPECT_EQ(r.stats().direct, 0);
        for (const rt::Rect& d : dmg) EXPECT_LE(d.y + d.height, 372) << "the still rows were redrawn";
        EXPECT_EQ(compare(capture(r), wholeRedraw(h.stage(), "strip_rows.png"), 0).over, 0);
    }
}

// An opaque card narrower than the stage hides, in the rows it spans, what
// lies below it there; a semi-transparent layer above it and an opaque box
// inside a mask group (which the mask cuts) hide nothing.
TEST(RendererDamage, OpaqueRunsHideOnlyWhatIsRightBelowThem) {
    // Drawn three times as large: only damage of some size is worth looking at so.
    harness::Harness h(harness::Options::sized(1200, 600));
    h.stage().color = 0xFFFFFF;
    auto root = std::make_shared<rt::MovieClip>();
    root->setScale(3);
    h.stage().addChild(root);
    auto ground = box(0, 0, 400, 200, 0xFF0000);
    auto veil = box(0, 40, 400, 60, 0x00FF00, 0.5);   // below the card
    auto card = box(100, 20, 120, 120, 0x0000FF);
    auto glass = box(0, 110, 400, 20, 0xFFFFFF, 0.5);  // above the card
    auto group = std::make_shared<rt::MovieClip>();
    group->addChild(box(0, 150, 400, 40, 0x000000));   // opaque, but masked to a disc
    auto disc = std::make_shared<rt::Shape>();
    disc->graphics().beginFill(0);
    disc->graphics().drawCircle(300, 170, 15);
    disc->graphics().endFill();
    for (auto& o : std::vector<rt::DisplayPtr>{ground, veil, card, glass, group, disc}) root->addChild(o);
    group->setMask(disc);

    rt::Renderer r(1200, 600);
    r.render(h.stage());
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        card->setX(100 + 7 * step);
        group->setX(-3 * step);   // the group and its box move under a still mask
        ASSERT_FALSE(r.render(h.stage()).empty());
        const int cx = 100 + 7 * step;
        const uint32_t veilOverRed = 0x808000, glassOverBlue = 0x8080FF, glassOverRed = 0xFF8080;
        struct Probe {
            int x, y;
            uint32_t want;
        } probes[] = {{cx + 60, 30, 0x0000FF}, {cx + 60, 70, 0x0000FF}, {cx - 20, 70, veilOverRed},
                      {cx + 140, 70, veilOverRed}, {cx + 60, 120, glassOverBlue}, {cx + 150, 120, glassOverRed},
                      {300, 170, 0x000000}, {250, 170, 0xFF0000}, {20, 185, 0xFF0000}};
        for (const Probe& p : probes)
            EXPECT_TRUE(near(r.pixel(3 * p.x, 3 * p.y), p.want)) << "at " << p.x << "," << p.y;
        // What the card hides is not composited: the damage is drawn with
        // less than one pixel per layer it holds.
        EXPECT_LT(r.stats().composited, 2 * r.stats().damagedPixels);
    }
    rt::Renderer fresh(1200, 600);
    fresh.renderFull(h.stage());
    EXPECT_EQ(compare(capture(r), capture(fresh), 0).over, 0);
}

// Large leaves moving by whole pixels that come to rest a fraction of a
// pixel off (as a strip does at the end of its range) are drawn exactly
// from their vectors, and keep their raster for moving on.
TEST(RendererDamage, ALargeLeafRestingOffItsRasterKeepsItForMovingOn) {
    harness::Harness h(harness::Options::sized(400, 300));
    h.stage().color = 0xFFFFFF;
    auto strip = std::make_shared<rt::Shape>();
    for (int i = 0; i < 40; ++i) {
        strip->graphics().beginFill(0x204080 + uint32_t(i) * 0x030201);
        strip->graphics().drawCircle(30 + i * 60, 150, 25);
        strip->graphics().endFill();
    }
    strip->graphics().beginFill(0x30a030);
    strip->graphics().drawRect(0, 250, 2400, 50);
    strip->graphics().endFill();
    h.stage().addChild(strip);
    rt::Renderer r(400, 300);
    r.render(h.stage());
    auto frame = [&](double x) {
        strip->setX(x);
        r.render(h.stage());
        return r.stats();
    };
    for (int x = -1; x >= -40; x -= 13) EXPECT_EQ(frame(x).rastered, 0) << x;
    frame(-47.6);            // shown at the nearest whole pixel while it moves
    auto rest = frame(-47.6);   // at rest: drawn exactly
    EXPECT_EQ(rest.rastered, 0);
    EXPECT_EQ(rest.direct, 1);
    rt::Renderer fresh(400, 300);
    fresh.renderFull(h.stage());
    EXPECT_EQ(compare(capture(r), capture(fresh), 0).over, 0);
    auto on = frame(-60);    // by whole pixels again: from the raster
    EXPECT_EQ(on.rastered, 0);
    EXPECT_EQ(on.direct, 0);
    rt::Renderer fresh2(400, 300);
    fresh2.renderFull(h.stage());
    EXPECT_EQ(compare(capture(r), capture(fresh2), 0).over, 0);
}

// Objects scrolled out of sight are still on the display list: their
// rasters stay while the rasters together hold more than the budget, so
// scrolling back rasterises nothing.
TEST(RendererMemory, RastersOfWhatIsOutOfSightButOnTheListStay) {
    harness::Harness h(harness::Options::sized(1000, 1000));
    auto strip = std::make_shared<rt::MovieClip>();
    for (int i = 0; i < 3; ++i) {
        auto panel = std::make_shared<rt::Shape>();
        panel->graphics().lineStyle(3, 0x202020);
        // Shaded from side to side, so that no row holds a run of one
        // colour: 14 MiB of raster each.
        rt::Paint shade;
        shade.kind = rt::Paint::Kind::Linear;
        shade.stops = {{0, 0x000000}, {1, 0x4080c0 + uint32_t(i) * 0x102030}};
        shade.x2 = 1900;
        panel->graphics().beginGradientFill(shade);
        panel->graphics().drawRoundRect(0, 0, 1900, 1900, 80, 80);
        panel->graphics().endFill();
        panel->setX(i * 2000);
        strip->addChild(panel);
    }
    h.stage().addChild(strip);
    rt::Renderer r(1000, 1000);
    int rastered = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            strip->setX(-2000 * i - 500);
            r.render(h.stage());
            if (pass == 1) rastered += r.stats().rastered;
        }
    }
    EXPECT_EQ(rastered, 0);
}

// A leaf moving by fractions of a pixel is shown from its raster at the
// nearest whole pixel (neither drawn from its vectors nor rastered again);
// once it keeps still, one more frame draws it exactly where it is.
TEST(RendererDamage, MovingByFractionsReusesTheRasterUntilItKeepsStill) {
    auto ball = [](harness::Harness& h, double x) {
        auto b = std::make_shared<rt::Shape>();
        b->graphics().lineStyle(3, 0x202020);
        b->graphics().beginFill(0xff8000);
        b->graphics().drawCircle(0, 0, 20);
        b->graphics().endFill();
        b->setPosition(x, 50.5);
        h.stage().addChild(b);
        return b;
    };
    harness::Harness h(harness::Options::sized(200, 100));
    auto moving = ball(h, 40.25);
    rt::Renderer r(200, 100);
    r.render(h.stage());
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        moving->setX(40.25 + 3.3 * i);
        EXPECT_FALSE(r.render(h.stage()).empty());
        EXPECT_EQ(r.stats().rastered, 0);
        EXPECT_EQ(r.stats().direct, 0);
        EXPECT_TRUE(r.settling());
        // Just as a ball drawn at the nearest whole-pixel step from where it started.
        harness::Harness at(harness::Options::sized(200, 100));
        ball(at, 40.25 + std::round(3.3 * i));
        rt::Renderer want(200, 100);
        want.renderFull(at.stage());
        EXPECT_EQ(compare(capture(r), capture(want), 0).over, 0);
    }
    EXPECT_FALSE(r.render(h.stage()).empty());   // kept still: drawn exactly
    EXPECT_EQ(r.stats().rastered, 1);
    EXPECT_FALSE(r.settling());
    EXPECT_TRUE(r.render(h.stage()).empty());
    rt::Renderer fresh(200, 100);
    fresh.renderFull(h.stage());
    EXPECT_EQ(compare(capture(r), capture(fresh), 0).over, 0);
}

// A raster keeps only the parts of its rows that hold pixels: two thin
// lines far apart take far less than their box.
TEST(RendererMemory, RastersKeepOnlyThePixelsTheyHold) {
    harness::Harness h(harness::Options::sized(1000, 800));
    auto lines = std::make_shared<rt::Shape>();
    lines->graphics().lineStyle(4, 0x000000);
    lines->graphics().moveTo(10, 10);
    lines->graphics().lineTo(990, 10);
    lines->graphics().moveTo(10, 790);
    lines->graphics().lineTo(990, 790);
    h.stage().addChild(lines);
    const size_t before = rt::Renderer::rasterBytes();
    rt::Renderer r(1000, 800);
    r.render(h.stage());
    const size_t box = size_t(1000) * 800 * 4;
    EXPECT_LT(rt::Renderer::rasterBytes() - before, box / 20);
    EXPECT_TRUE(near(r.pixel(500, 10), 0x000000));
    EXPECT_TRUE(near(r.pixel(500, 400), h.stage().color & 0xFFFFFF));
}

// A raster keeps no pixels for a row's long run of one colour (the middle
// of a flat board, a row of a gradient running down, the clear inside of a
// ring): it looks the same drawn whole, covering what is below, half
// faded, tinted, tinted where clear and through a mask.
TEST(RendererMemory, RunsOfOneColourAreKeptAsTheirColour) {
    harness::Harness h(harness::Options::sized(600, 400));
    h.stage().color = 0xFFFFFF;
    auto under = box(150, 250, 300, 20, 0x20a040);   // seen through the ring
    auto board = std::make_shared<rt::Shape>();
    board->graphics().lineStyle(4, 0x000000);
    board->graphics().beginFill(0x3080c0);
    board->graphics().drawRoundRect(20, 20, 560, 180, 30, 30);
    board->graphics().endFill();
    auto ring = std::make_shared<rt::Shape>();
    ring->graphics().lineStyle(24, 0xc03030);
    ring->graphics().drawCircle(300, 290, 90);
    auto sky = std::make_shared<rt::Shape>();   // a gradient running down, across the stage
    rt::Paint down;
    down.kind = rt::Paint::Kind::Linear;
    down.stops = {{0, 0xffe0a0}, {1, 0xa0c0ff}};
    down.y2 = 400;
    sky->graphics().beginGradientFill(down);
    sky->graphics().drawRect(0, 0, 600, 400);
    sky->graphics().endFill();
    sky->setAlpha(0.25);
    auto dot = box(280, 100, 10, 10, 0xffff00);   // moves over the board: its rows are covered by the board
    for (auto& o : std::vector<rt::DisplayPtr>{under, board, ring, sky, dot}) h.stage().addChild(o);

    const size_t before = rt::Renderer::rasterBytes();
    rt::Renderer r(600, 400);
    r.render(h.stage());
    EXPECT_LT(rt::Renderer::rasterBytes() - before, size_t(600) * 400 * 4 / 5) << "the runs are kept as pixels";
    auto matchesWhole = [&](const char* what) {
        SCOPED_TRACE(what);
        Diff d = compare(capture(r), wholeRedraw(h.stage(), "runs_of_one_colour.png"), 3);
        EXPECT_EQ(d.over, 0) << "first at " << d.firstX << "," << d.firstY << " (max diff " << d.maxDiff << ")";
    };
    auto step = [&](const char* what) {
        board->setX(board->x() + 3);
        ring->setX(ring->x() + 3);
        sky->setY(sky->y() + 1);
        r.render(h.stage());
        EXPECT_EQ(r.stats().rastered, 0) << what;
        matchesWhole(what);
    };
    matchesWhole("first frame");
    step("moved");
    dot->setX(dot->x() + 5);
    r.render(h.stage());
    matchesWhole("the dot moved over the board");
    // Without the sky: the board's middle, plain and half faded, and the
    // green under the ring's clear inside.
    sky->setVisible(false);
    r.render(h.stage());
    EXPECT_TRUE(near(r.pixel(300, 60), 0x3080c0));
    EXPECT_TRUE(near(r.pixel(303, 260), 0x20a040)) << "the ring's clear inside hides what is below";
    board->setAlpha(0.5);
    r.render(h.stage());
    EXPECT_TRUE(near(r.pixel(300, 60), 0x98c0e0));
    sky->setVisible(true);
    step("half faded");
    rt::ColorTransform half;
    half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5;
    board->setColorTransform(half);
    step("tinted");
    sky->setVisible(false);
    r.render(h.stage());
    EXPECT_TRUE(near(r.pixel(300, 60), 0x8ca0b0)) << "the tint reaches the board's middle";
    sky->setVisible(true);
    rt::ColorTransform pink;
    pink.alphaOffset = 128;
    pink.redOffset = 255;
    ring->setColorTransform(pink);
    step("the ring tinted where clear");
    auto mask = std::make_shared<rt::Shape>();
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawCircle(300, 110, 120);
    mask->graphics().endFill();
    h.stage().addChild(mask);
    board->setMask(mask);
    step("masked");
}

TEST(RendererBands, ManyThreadsDrawTheSamePixelsAsOne) {
    BusyScene s;
    rt::Renderer one(640, 400, 1), many(640, 400, 8);
    one.renderFull(s.h.stage());
    many.renderFull(s.h.stage());
    Diff d = compare(capture(one), capture(many), 0);
    EXPECT_EQ(d.over, 0) << "first at " << d.firstX << "," << d.firstY;
    // Also frames with direct vectors (rotation), groups (tints, masks) and damage.
    size_t banded = 0;
    for (auto& [what, change] : changes()) {
        SCOPED_TRACE(what);
        change(s);
        // Turn many things so that the redraw is large enough to be split.
        for (int i = 40; i < 56; ++i) s.items[size_t(i)]->setRotation(s.items[size_t(i)]->rotation() + 7);
        one.render(s.h.stage());
        many.render(s.h.stage());
        banded += many.stats().bands > 1;
        d = compare(capture(one), capture(many), 0);
        EXPECT_EQ(d.over, 0) << "first at " << d.firstX << "," << d.firstY;
    }
    EXPECT_GT(banded, changes().size() / 2) << "most of these frames are split into bands";
}

TEST(RendererDrawing, AppendedSegmentsAreStrokedOntoTheKeptLayer) {
    harness::Harness h(harness::Options::sized(400, 300));
    auto pen = std::make_shared<rt::Shape>();
    h.stage().addChild(pen);
    h.stage().addChild(box(300, 200, 50, 50, 0x808080));
    auto& g = pen->graphics();
    g.lineStyle(8, 0x2050d0);
    g.moveTo(50, 50);
    for (int i = 1; i < 200; ++i) g.lineTo(50 + i, 50 + 40 * std::sin(i / 10.0));
    rt::Renderer r(400, 300);
    r.render(h.stage());
    r.render(h.stage());  // the drawing keeps still: it is cached

    double x = 249, y = 50 + 40 * std::sin(199 / 10.0);
    for (int step = 0; step < 30; ++step) {
        x += 3;
        y += 2;
        pen->graphics().lineTo(x, y);
        if (step == 10) pen->graphics().moveTo(x, y + 20);  // a new stroke of the same line
        auto dmg = r.render(h.stage());
        // The first growth past the drawing's box makes a raster with room to grow.
        if (step == 0) continue;
        ASSERT_EQ(dmg.size(), 1u);
        EXPECT_LE(dmg[0].width * dmg[0].height, 40 * 40) << "step " << step;
        EXPECT_EQ(r.stats().appended, 1);
        EXPECT_EQ(r.stats().rastered, 0);
    }
    rt::Renderer fresh(400, 300);
    fresh.renderFull(h.stage());
    // Joints where the redraw met the kept pixels may round their curves a little differently.
    Diff d = compare(capture(r), capture(fresh), 16);
    EXPECT_EQ(d.over, 0) << "first at " << d.firstX << "," << d.firstY;
    EXPECT_LT(compare(capture(r), capture(fresh), 3).over, 200);

    // Clearing and drawing a different line of the same size is not an append.
    pen->graphics().clear();
    pen->graphics().lineStyle(8, 0xd02020);
    pen->graphics().moveTo(50, 250);
    pen->graphics().lineTo(350, 250);
    r.render(h.stage());
    EXPECT_EQ(r.stats().appended, 0);
    fresh.renderFull(h.stage());
    EXPECT_EQ(compare(capture(r), capture(fresh), 3).over, 0);
    EXPECT_TRUE(near(r.pixel(100, 60), 0xffffff));  // the old line is gone
}

// A line drawn by code keeps the stage as room to grow in. One that grows
// out of it (from a corner right across the stage and past its side, then
// back) moves into a larger raster with what it holds: no frame draws it
// whole again.
TEST(RendererDrawing, ALineGrowingOutOfItsRoomKeepsWhatItDrew) {
    harness::Harness h(harness::Options::sized(900, 600));
    h.stage().addChild(box(0, 0, 900, 600, 0xf0e0c0));
    auto pen = std::make_shared<rt::Shape>();
    h.stage().addChild(pen);
    auto& g = pen->graphics();
    g.lineStyle(12, 0x20a040);
    g.moveTo(20, 20);
    rt::Renderer r(900, 600);
    r.render(h.stage());
    size_t inStage = 0, past = 0;   // the bytes of rasters while the line is inside the stage, and after
    for (int i = 1; i <= 240; ++i) {
        SCOPED_TRACE(i);
        const double t = i / 240.0;
        const double x = t < 0.5 ? 20 + 2200 * t : 1120 - 2200 * (t - 0.5);
        pen->graphics().lineTo(x, 20 + 560 * t + 40 * std::sin(i / 7.0));
        r.render(h.stage());
        if (x < 850 && t < 0.5) inStage = rt::Renderer::rasterBytes();
        if (x > 1000) past = rt::Renderer::rasterBytes();
        if (i == 1) continue;   // the first segment gives the line its raster
        EXPECT_EQ(r.stats().appended, 1);
        EXPECT_EQ(r.stats().rastered, 0);
        EXPECT_LT(r.stats().damagedPixels, 60 * 60);
    }
    EXPECT_GT(past, inStage) << "the line never moved into a larger raster";
    rt::Renderer fresh(900, 600);
    fresh.renderFull(h.stage());
    // Joints where a redraw met the kept pixels may round their curves a little differently.
    Diff d = compare(capture(r), capture(fresh), 16);
    EXPECT_EQ(d.over, 0) << "first at " << d.firstX << "," << d.firstY;
}

TEST(RendererOutput, WritesPngScreenshots) {
    BusyScene s;
    std::string path = harness::tempPath("render_shot.png");
    ASSERT_TRUE(rt::renderToPng(s.h.stage(), path));
    Image im;
    ASSERT_TRUE(loadPng(path, im));
    EXPECT_EQ(im.w, 640);
    EXPECT_EQ(im.h, 400);
    rt::Renderer r(640, 400);
    r.renderFull(s.h.stage());
    EXPECT_EQ(compare(im, capture(r), 3).over, 0);
    EXPECT_FALSE(r.writePng("/nonexistent-dir/x.png"));
}

}  // namespace

namespace {

TEST(RendererRobustness, HostileValuesDrawWhatTheyCanAndNeverCrash) {
    harness::Harness h(harness::Options::sized(200, 100));
    const double nan = std::nan(""), inf = INFINITY;
    auto add = [&](std::function<void(rt::Shape&)> f) {
        auto s = box(10, 10, 50, 50, 0x336699);
        f(*s);
        h.stage().addChild(s);
    };
    add([&](rt::Shape& s) { s.setX(nan); });
    add([&](rt::Shape& s) { s.setY(inf); });
    add([&](rt::Shape& s) { s.setScale(0); });
    add([&](rt::Shape& s) { s.setScale(1e9); });
    add([&](rt::Shape& s) { s.setScaleX(-1e-9); });
    add([&](rt::Shape& s) { s.setRotation(nan); });
    add([&](rt::Shape& s) { s.setAlpha(nan); });
    add([&](rt::Shape& s) {
        rt::ColorTransform c;
        c.redMultiplier = nan;
        c.greenOffset = inf;
        c.alphaOffset = -inf;
        s.setColorTransform(c);
    });
    add([&](rt::Shape& s) {
        rt::Paint p;
        p.kind = rt::Paint::Kind::Radial;
        p.r = nan;
        p.stops = {{nan, 0xff0000, nan}, {1, 0x00ff00, 2}};
        s.graphics().beginGradientFill(p);
        s.graphics().drawCircle(1e7, -1e7, 1e8);
        s.graphics().lineStyle(0, 0);
        s.graphics().lineTo(3, 3);
    });
    auto t = std::make_shared<rt::TextField>();
    t->setBox({0, 0, -50, 1e9});
    rt::TextFormatDef f;
    f.size = nan;
    f.font = "../../etc/passwd";
    t->setDefaultTextFormat(f);
    t->setText("bad \xff\xfe utf-8 \xe2\x82 and a very long wordwithoutanyspacesatall");
    t->wordWrap = true;
    h.stage().addChild(t);
    auto self = box(100, 10, 20, 20, 0xff0000);
    self->setMask(self);  // masks itself: not drawn
    h.stage().addChild(self);
    rt::Renderer r(200, 100, 4);
    ::testing::internal::CaptureStderr();
    r.renderFull(h.stage());
    for (int i = 0; i < 3; ++i) {
        for (auto& c : h.stage().children()) c->setX(c->x() + 1.5);
        r.render(h.stage());
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.pixel(0, 0) >> 24, 255u);
}

}  // namespace
