#include "host/home_strip.h"

#include <cstdio>

#include "host/main_doc.h"
#include "platform/loop/runtime.h"

namespace host {

HomeStrip::HomeStrip(activities_MainDoc& doc) : doc_(doc), scope_(doc.stage()) {}

HomeStrip::~HomeStrip() {
    scope_.releaseAll();
    takeDown();
}

void HomeStrip::initLoad() {
    // A strip still up from an earlier entry goes first.
    takeDown();
    loader_ = std::make_shared<rt::Loader>();
    scope_.listen(loader_, rt::ev::COMPLETE, [this](rt::Event&) { swfLoadComplete(); });
    scope_.listen(loader_, rt::ev::IO_ERROR, [this](rt::Event&) { swfLoadFailed(); });
    loader_->load(doc_.runtime(), kStripClip);
}

void HomeStrip::swfLoadFailed() {
    // Without its strip the app has no way on from here: it would be a
    // window that takes no input. It ends, as it does without its main clip.
    std::fprintf(stderr, "host: cannot load the home strip clip: %s\n",
                 loader_ && !loader_->error().empty() ? loader_->error().c_str() : kStripClip);
    doc_.runtime().device().exit(1);
}

void HomeStrip::swfLoadComplete() {
    if (!loader_ || !loader_->content()) return;
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();
    auto root = loader_->content();

    // 1. The strip clip on the stage.
    stage.addChild(loader_);

    // 2. The strip container: an invisible W x H rectangle that catches the
    // finger for the scroller, with nr1 moved into it.
    container_ = std::make_shared<rt::Container>();
    container_->setHomeRuntime(&doc_.runtime());
    container_->graphics().beginFill(0x000000, 0);
    container_->graphics().drawRect(0, 0, W, H);
    container_->graphics().endFill();
    container_->graphicsChanged();
    root->addChild(container_);
    nr1_ = root->getChildByName("nr1");
    if (!nr1_) {
        std::fprintf(stderr, "host: %s has no nr1\n", kStripClip);
    } else {
        nr1_->detachFromTimeline();
        container_->addChild(nr1_);

        // 3. Full height.
        doc_.scalingheight(*nr1_, 1.0);

        // 4. A strip narrower than the screen is centred and stays put.
        bool narrow = nr1_->width() < W;
        if (narrow) nr1_->setX((W - nr1_->width()) / 2);

        // 5. The scroller, over the whole screen.
        scroller_ = std::make_unique<rt::KineticScroller>(doc_.runtime(), nr1_, container_, rt::Rect{0, 0, W, H});
        scroller_->setScrollHorizontal(!narrow);
        scroller_->setScrollVertical(false);

        // 6. Where the child left it.
        scroller_->setScrollPosition(saved_, false);

        // 7. The category buttons, on the language's frame.
        auto strip = std::dynamic_pointer_cast<rt::Container>(nr1_);
        if (auto buttons = strip ? strip->childAs<rt::Container>("buttons") : nullptr) {
            for (auto& child : buttons->children()) {
                if (!rt::containsText(child->name(), "All")) continue;
                child->setVisible(true);
                if (child->isMovieClip()) static_cast<rt::MovieClip&>(*child).gotoAndStop(doc_.languageCounter());
                std::string name = child->name();
                scope_.listen(child, rt::ev::CLICK, [this, name](rt::Event&) { gotoActPage(name); });
            }
        } else {
            std::fprintf(stderr, "host: %s has no nr1.buttons\n", kStripClip);
        }
    }

    // 8. The star background over the whole screen.
    bgStar_ = doc_.createSymbol("bgStar");
    if (bgStar_) {
        stage.addChild(bgStar_);
        doc_.scalingwidth(*bgStar_, 1.0);
        if (bgStar_->height() < H) doc_.scalingheight(*bgStar_, 1.0);
        bgStar_->setPosition(W / 2, H / 2);
    }

    // 9. The settings button.
    addSettingbtn();

    // 10. The star background directly below the strip.
    if (bgStar_) stage.setChildIndex(bgStar_.get(), stage.getChildIndex(loader_.get()));

    built_ = true;
}

void HomeStrip::addSettingbtn() {
    removeHomeButton();
    settingBtn_ = doc_.createSymbol("SettingBtn1");
    if (!settingBtn_) return;
    settingBtn_->setName("Settingbtn");
    doc_.stage().addChild(settingBtn_);
    doc_.scalingheight(*settingBtn_, 0.1);
    double w = settingBtn_->width(), h = settingBtn_->height();
    settingBtn_->setPosition(doc_.W() - w / 2, h / 4);
    settingBtn_->setVisible(false);
    scope_.listen(settingBtn_, rt::ev::CLICK, [this](rt::Event&) {
        // The parental gate guards the settings panel.
        if (doc_.hooks.settingsButtonTapped) doc_.hooks.settingsButtonTapped();
    });
}

void HomeStrip::removeHomeButton() {
    if (settingBtn_) settingBtn_->removeFromParent();
    settingBtn_.reset();
}

void HomeStrip::takeDown() {
    if (scroller_) saved_ = scroller_->scrollPosition();
    removeHomeButton();
    if (container_) container_->removeFromParent();
    if (scroller_) {
        scroller_->detach();
        scroller_.reset();
    }
    if (loader_) {
        loader_->removeFromParent();
        loader_->unload();
        loader_.reset();
    }
    if (bgStar_) bgStar_->removeFromParent();
    bgStar_.reset();
    container_.reset();
    nr1_.reset();
    built_ = false;
}

void HomeStrip::gotoActPage(const std::string& buttonName) {
    if (!built_) return;
    // 1-6: the scroll position is saved and the strip taken down.
    takeDown();
    // 7. The category key.
    doc_.setCategoryKey(buttonName);
    // 8. Open the category.
    doc_.gotoScene(kScenePlayer);
}

}  // namespace host
