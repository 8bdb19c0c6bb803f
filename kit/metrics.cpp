/*
 * Sets the stage to unscaled, top-left layout, works out the landscape screen size and sizes clips
 * as fractions of it. The metrics that displaySettings returns are what both scaling functions
 * take, so it comes first.
 */
#include "kit/metrics.h"

#include <utility>

#include "platform/loop/runtime.h"

namespace kit {

ScreenMetrics displaySettings(rt::Stage& stage, MetricsForm form) {
    stage.scaleMode = "noScale";
    stage.align = "TL";
    rt::Device& dev = stage.runtime().device();
    ScreenMetrics m;
    switch (dev.os) {
        case rt::OsKind::IOS:
            m.W = dev.screenResolutionY;
            m.H = dev.screenResolutionX;
            break;
        case rt::OsKind::Android:
            m.W = dev.screenResolutionX;
            m.H = dev.screenResolutionY;
            if (form == MetricsForm::Immersive) {
                const auto& ext = dev.immersive;
                if (ext && ext->isSupported()) ext->hideSystemBars();
                else stage.displayState = "fullScreenInteractive";
                // The extension's size replaces the screen resolution only when immersive mode is
                // supported; otherwise the values read above stand.
                if (ext && ext->isImmersiveModeSupported()) {
                    m.W = ext->immersiveWidth();
                    m.H = ext->immersiveHeight();
                    ext->setImmersiveMode(true);
                }
            }
            break;
        case rt::OsKind::Other:
            m.W = stage.stageWidth();
            m.H = stage.stageHeight();
            break;
    }
    // A device reporting 1080 x 1920 ends with W 1920 and H 1080.
    if (m.H > m.W) std::swap(m.W, m.H);
    return m;
}

void scalingheight(rt::DisplayObject& clip, double p, const ScreenMetrics& m) {
    const double h = clip.height();
    // A clip without height has no ratio to keep (the division would be by zero), so it is left as
    // it is.
    if (h <= 0) return;
    const double ratio = clip.width() / h;
    clip.setHeight(p * m.H);
    // The ratio was taken before either setter ran: a 200 x 100 clip with p 0.5 and H 1000 becomes
    // 1000 x 500.
    clip.setWidth(clip.height() * ratio);
}

void scalingwidth(rt::DisplayObject& clip, double p, const ScreenMetrics& m) {
    const double w = clip.width();
    if (w <= 0) return;
    const double ratio = clip.height() / w;
    clip.setWidth(p * m.W);
    clip.setHeight(clip.width() * ratio);
}

}  // namespace kit
