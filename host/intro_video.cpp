#include "host/intro_video.h"

#include <cstdio>

#include "host/main_doc.h"

namespace host {

const IntroLanguage& introLanguageFor(int counter) {
    static const IntroLanguage kLanguages[4] = {
        {"introvid/introeng.mp3", "Skip"},
        {"introvid/introspanish.mp3", "Omitir"},
        {"introvid/introportuguese.mp3", "Pular"},
        {"introvid/introfrench.mp3", "Passer"},
    };
    return kLanguages[counter >= 1 && counter <= 4 ? counter - 1 : 0];
}

IntroVideo::IntroVideo(activities_MainDoc& doc) : doc_(doc), rt_(doc.runtime()), scope_(rt_.stage()) {}

IntroVideo::~IntroVideo() {
    scope_.releaseAll();
    takeDown();
}

void IntroVideo::enter() {
    takeDown();
    if (voice_) voice_->stop();
    voice_.reset();
    loader_ = std::make_shared<rt::Loader>();
    scope_.listen(loader_, rt::ev::COMPLETE, [this](rt::Event&) { onload(); });
    loader_->load(rt_, kIntroClip);
}

void IntroVideo::onload() {
    if (!loader_ || !loader_->content() || showing_) return;
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();
    auto root = loader_->content();

    // 1. The intro clip on the stage.
    stage.addChild(loader_);
    video_ = root->childAs<rt::MovieClip>("video");
    skip_ = root->getChildByName("skip");
    if (!video_ || !skip_) {
        std::fprintf(stderr, "host: %s needs video and skip\n", kIntroClip);
        return;
    }
    showing_ = true;

    // 2. The video on its first frame, full height.
    video_->gotoAndStop(1);
    doc_.scalingheight(*video_, 1.01);

    // 3. The skip button in the bottom right corner.
    doc_.scalingheight(*skip_, 0.08);
    const double w = skip_->width(), h = skip_->height();
    skip_->setPosition(W - w / 2, H - h);

    // 4. Centred, playing.
    video_->setPosition(W / 2, H / 2);
    video_->play();

    // 5. The voice track and the skip text of the language; the voice plays once.
    const IntroLanguage& lang = introLanguageFor(doc_.languageCounter());
    if (auto s = rt_.sound().load(lang.voice)) voice_ = s->play(0);
    if (auto box = std::dynamic_pointer_cast<rt::Container>(skip_))
        if (auto t = box->childAs<rt::TextField>("txtSkip")) t->setText(lang.skipText);

    // 6. Skip.
    skipListener_ = scope_.listen(skip_, rt::ev::CLICK, [this](rt::Event&) { introvideoskip(); });

    // 7. The end hook.
    endHook_ = scope_.frameScript(video_, kEndFrame, [this] { introvideocompleted(); });
}

void IntroVideo::introvideoskip() {
    scope_.cancel(skipListener_);
    skipListener_ = 0;
    introvideocompleted();
}

void IntroVideo::introvideocompleted() {
    if (!showing_) return;
    showing_ = false;
    ++ended_;
    // 1, 2. The hook and the clip go, with everything the clip still plays.
    takeDown();
    // 3. Silence; the voice is forgotten, and so is the home music, which
    // stopped with everything else: the strip that follows starts it anew.
    rt_.sound().stopAll();
    voice_.reset();
    doc_.forgetHomeMusic();
    // 4. On to the home strip.
    doc_.gotoScene(kSceneMain);
}

void IntroVideo::takeDown() {
    showing_ = false;
    scope_.cancel(endHook_);
    scope_.cancel(skipListener_);
    endHook_ = skipListener_ = 0;
    if (loader_) {
        loader_->removeFromParent();
        loader_->unload();
        loader_.reset();
    }
    video_.reset();
    skip_.reset();
}

}  // namespace host
