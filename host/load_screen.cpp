#include "host/load_screen.h"

#include <cstdio>
#include <filesystem>

#include "host/main_doc.h"
#include "platform/clip/clipfile.h"
#include "platform/data/paths.h"

namespace host {

namespace {

bool plainBaseName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    return true;
}

}  // namespace

int deletefileActivity(const std::string& storageDir, std::vector<std::string>& baseNames) {
    namespace fs = std::filesystem;
    int deleted = 0;
    if (!storageDir.empty()) {
        const std::string folder = storageDir + "/" + kDownloadFolder;
        for (const auto& name : baseNames) {
            if (!plainBaseName(name)) continue;
            auto path = rt::resolveInside(folder, name + rt::kClipExtension);
            if (!path) continue;
            // Only a plain file: a link named like a clip may point anywhere.
            std::error_code ec;
            fs::path p(*path);
            if (!fs::is_regular_file(fs::symlink_status(p, ec))) continue;
            if (fs::remove(p, ec)) ++deleted;
        }
    }
    baseNames.clear();
    return deleted;
}

LoadScreen::LoadScreen(activities_MainDoc& doc) : doc_(doc), rt_(doc.runtime()), scope_(rt_.stage()) {}

LoadScreen::~LoadScreen() {
    scope_.releaseAll();
    removeHomeButton();
    dropScreen();
    if (loader_) loader_->close();
}

void LoadScreen::show(const std::string& clipFile) {
    dropScreen();
    loader_ = std::make_shared<rt::Loader>();
    completeId_ = scope_.listen(loader_, rt::ev::COMPLETE, [this](rt::Event&) { onActLoadScreen(); });
    loader_->load(rt_, clipFile);
}

void LoadScreen::onActLoadScreen() {
    if (!loader_ || !loader_->content()) return;
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();

    // 1. No more completions; the load screen on top.
    scope_.cancel(completeId_);
    completeId_ = 0;
    stage.addChild(loader_);
    clip_ = loader_->content();

    // 2. The animation over the whole screen, centred.
    auto anim = clip_->childAs<rt::MovieClip>("loadingAnim");
    if (anim) {
        if (W / H < 1.5) doc_.scalingheight(*anim, 1.01);
        else doc_.scalingwidth(*anim, 1.01);
        anim->setPosition(W / 2, H / 2);
    } else {
        std::fprintf(stderr, "host: the load screen has no loadingAnim\n");
    }

    // 3. The animating class, by its name.
    screen_ = act::ActivityRegistry::instance().create(kLoadScreenClass, stage, doc_.languageCode());
    if (screen_) screen_->loadGame(clip_, nullptr, nullptr, 0, std::make_shared<std::vector<std::string>>());

    // 4. The caption.
    if (anim) {
        if (auto t = anim->getChildByName("actDownTxt")) t->setVisible(downloading);
        if (auto t = anim->getChildByName("actLoadTxt")) t->setVisible(!downloading);
    }

    // 5. The home button: 0.12 x H at (0.02 x H, 0.02 x H), with the press tint.
    removeHomeButton();
    home_ = doc_.addHomeButton(kLoadScreenHomeSymbol);
    if (home_) {
        scope_.listen(home_, rt::ev::CLICK, [this](rt::Event&) { cancelActDown(); });
    }
}

void LoadScreen::dropScreen() {
    if (loader_) {
        loader_->removeFromParent();
        loader_->unload();
        loader_.reset();
    }
    clip_.reset();
    scope_.cancel(completeId_);
    completeId_ = 0;
    if (screen_) screen_->removeAllStuff();
}

void LoadScreen::removeLoadScreen() {
    if (!clip_ || !loader_ || !loader_->parent()) return;
    dropScreen();
}

void LoadScreen::removeHomeButton() {
    if (home_) home_->removeFromParent();
    home_.reset();
}

void LoadScreen::cancelActDown() {
    // The button is removed while its tap runs.
    auto keep = home_;
    rt::Stage& stage = doc_.stage();
    // 1. The category home button, this home button and "actHome".
    if (player.categoryHomeButton)
        if (auto b = player.categoryHomeButton()) b->removeFromParent();
    removeHomeButton();
    if (auto b = stage.getChildByName("actHome")) stage.removeChild(b.get());
    // 2. The current activity's downloaded clips.
    deletefileActivity(downloadList);
    // 3. The playlist stops.
    if (player.stopPlaylist) player.stopPlaylist();
    // 4. The load screen goes.
    if (clip_) dropScreen();
    // 5. The activity is freed (which reaches the load screen's class again: no change).
    if (player.freeActivity) player.freeActivity();
    // 6. No download in progress.
    downloading = false;
    downloadList.clear();
    // 7. The category from its current entry.
    if (player.restartCategory) player.restartCategory();
}

void LoadScreen::activityLoading(const std::vector<std::string>& clipBaseNames) {
    downloading = false;
    downloadList = clipBaseNames;
}

void LoadScreen::deletefileActivity(std::vector<std::string>& baseNames) {
    host::deletefileActivity(rt_.storageDir(), baseNames);
}

}  // namespace host
