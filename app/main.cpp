// The window program. For now it shows a small demo of the runtime: shapes,
// text, a ball that moves back and forth, a flower that changes colour when
// clicked and a star that can be dragged. Escape quits.
//
//   activities [--size WxH] [--threads N] [--screenshot out.png --frames N]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/paths.h"
#include "platform/renderer.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace {

std::shared_ptr<rt::Shape> star(double r, uint32_t color) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    g.lineStyle(3, 0x804000);
    g.beginFill(color);
    for (int i = 0; i <= 10; ++i) {
        double a = i * M_PI / 5 - M_PI / 2, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) g.moveTo(rr * std::cos(a), rr * std::sin(a));
        else g.lineTo(rr * std::cos(a), rr * std::sin(a));
    }
    g.endFill();
    return s;
}

std::shared_ptr<rt::MovieClip> flower(double r) {
    auto f = std::make_shared<rt::MovieClip>();
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_shared<rt::Shape>();
        p->graphics().lineStyle(2, 0xa02050);
        p->graphics().beginFill(0xff70a0);
        p->graphics().drawEllipse(-r * 0.3, -r, r * 0.6, r * 0.9);
        p->graphics().endFill();
        p->setRotation(i * 60);
        f->addChild(p);
    }
    auto heart = std::make_shared<rt::Shape>();
    heart->graphics().beginFill(0xffd020);
    heart->graphics().drawCircle(0, 0, r * 0.3);
    heart->graphics().endFill();
    f->addChild(heart);
    f->buttonMode = true;
    f->setMouseChildren(false);
    return f;
}

void bounce(rt::Runtime& rt, const rt::DisplayPtr& ball, double left, double right) {
    rt::TweenProps to;
    to.x = ball->x() < (left + right) / 2 ? right : left;
    rt.tweens().to(ball, 2000, to, rt::Ease::QuadInOut, [&rt, w = std::weak_ptr<rt::DisplayObject>(ball), left, right] {
        if (auto b = w.lock()) bounce(rt, b, left, right);
    });
}

void buildDemo(rt::Runtime& rt) {
    rt::Stage& stage = rt.stage();
    const double W = stage.stageWidth(), H = stage.stageHeight();
    stage.color = 0xfff8e8;

    auto sky = std::make_shared<rt::Shape>();
    rt::Paint p;
    p.kind = rt::Paint::Kind::Linear;
    p.x1 = 0;
    p.y1 = 0;
    p.x2 = 0;
    p.y2 = H;
    p.stops = {{0, 0x9ad8ff, 1}, {0.7, 0xe8f6ff, 1}, {1, 0xb8e890, 1}};
    sky->graphics().beginGradientFill(p);
    sky->graphics().drawRect(0, 0, W, H);
    sky->graphics().endFill();
    sky->graphics().beginFill(0x70c050);
    sky->graphics().drawEllipse(-W * 0.2, H * 0.78, W * 1.4, H * 0.5);
    sky->graphics().endFill();
    stage.addChild(sky);

    auto title = std::make_shared<rt::TextField>();
    rt::TextFormatDef f;
    f.size = std::max(16.0, H / 18);
    f.color = 0x204070;
    f.bold = true;
    f.align = "center";
    title->setDefaultTextFormat(f);
    title->setBox({0, 0, W, f.size * 1.6});
    title->setText("Tap the flower, drag the star");
    title->setY(H * 0.04);
    title->setMouseEnabled(false);
    stage.addChild(title);

    auto ball = std::make_shared<rt::Shape>();
    rt::Paint b;
    b.kind = rt::Paint::Kind::Radial;
    double r = H / 14;
    b.r = r;
    b.x2 = -r / 3;
    b.y2 = -r / 3;
    b.stops = {{0, 0xffffff, 1}, {1, 0x2070e0, 1}};
    ball->graphics().lineStyle(3, 0x103070);
    ball->graphics().beginGradientFill(b);
    ball->graphics().drawCircle(0, 0, r);
    ball->graphics().endFill();
    ball->setPosition(W * 0.15, H * 0.3);
    stage.addChild(ball);
    bounce(rt, ball, W * 0.15, W * 0.85);

    auto fl = flower(H / 7);
    fl->setPosition(W * 0.3, H * 0.62);
    stage.addChild(fl);
    auto tinted = std::make_shared<bool>(false);
    fl->addEventListener(rt::ev::MOUSE_DOWN, [w = std::weak_ptr<rt::MovieClip>(fl)](rt::Event&) {
        if (auto f = w.lock()) {
            rt::ColorTransform ct;
            ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.5;  // the press tint
            f->setColorTransform(ct);
        }
    });
    fl->addEventListener(rt::ev::CLICK, [w = std::weak_ptr<rt::MovieClip>(fl), tinted](rt::Event&) {
        if (auto f = w.lock()) {
            *tinted = !*tinted;
            rt::ColorTransform ct;
            if (*tinted) ct.setColor(0x8040e0);
            f->setColorTransform(ct);
        }
    });
    fl->addEventListener(rt::ev::ROLL_OUT, [w = std::weak_ptr<rt::MovieClip>(fl), tinted](rt::Event&) {
        if (auto f = w.lock()) {
            rt::ColorTransform ct;
            if (*tinted) ct.setColor(0x8040e0);
            f->setColorTransform(ct);
        }
    });

    auto holder = std::make_shared<rt::MovieClip>();
    holder->addChild(star(H / 10, 0xffd030));
    holder->setPosition(W * 0.7, H * 0.65);
    holder->buttonMode = true;
    stage.addChild(holder);
    holder->addEventListener(rt::ev::MOUSE_DOWN, [w = std::weak_ptr<rt::MovieClip>(holder)](rt::Event&) {
        if (auto h = w.lock()) {
            h->parent()->setChildIndex(h.get(), h->parent()->numChildren() - 1);
            h->startDrag();
        }
    });
    stage.addEventListener(rt::ev::MOUSE_UP, [w = std::weak_ptr<rt::MovieClip>(holder)](rt::Event&) {
        if (auto h = w.lock()) h->stopDrag();
    });

    // The back key (Escape) leaves the app.
    rt.application().addEventListener(rt::ev::KEY_DOWN, [&rt](rt::Event& e) {
        if (static_cast<rt::KeyboardEvent&>(e).keyCode == rt::key::BACK) rt.device().exit();
    });
}

int usage() {
    std::fprintf(stderr, "usage: activities [--size WxH] [--threads N] [--screenshot out.png --frames N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    rt::WindowOptions wo;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--screenshot" && v) {
            wo.screenshot = v;
            ++i;
        } else if (a == "--frames" && v) {
            wo.frames = std::atoi(v);
            ++i;
            if (wo.frames < 1) return usage();
        } else if (a == "--size" && v) {
            if (std::sscanf(v, "%dx%d", &wo.width, &wo.height) != 2 || wo.width < 64 || wo.height < 64 ||
                wo.width > 8192 || wo.height > 8192)
                return usage();
            ++i;
        } else if (a == "--threads" && v) {
            threads = std::atoi(v);
            ++i;
        } else {
            return usage();
        }
    }
    if (!wo.screenshot.empty() && wo.frames == 0) wo.frames = 1;

    rt::Window window;
    if (!window.open(wo)) return 1;

    const std::string installDir = rt::executableDir() + "/content";
    rt::addFontDirectory(installDir + "/fonts");
    rt::installTextMeasurer();

    rt::RuntimeOptions ro;
    ro.width = window.width();
    ro.height = window.height();
    ro.installDir = installDir;
    ro.storageDir = rt::userDataDir("activities");
    ro.virtualClock = false;
    ro.device = rt::Device::fromEnvironment();
    ro.device.screenResolutionX = window.displayWidth();
    ro.device.screenResolutionY = window.displayHeight();
    ro.device.fullScreenWidth = window.width();
    ro.device.fullScreenHeight = window.height();
    rt::Runtime runtime(std::move(ro));
    runtime.stage().setFrameRate(24);
    buildDemo(runtime);

    rt::Renderer renderer(window.width(), window.height(), threads);
    int code = window.run(runtime, renderer);
    window.close();
    return code;
}
