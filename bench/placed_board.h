#pragma once
// What the benchmarks share: the two screen sizes they measure at, and a
// board of the sample package placed on a stage as the host places it.
#include <memory>
#include <string>

#include "platform/clip/clipfile.h"
#include "platform/loop/runtime.h"

namespace benchboard {

struct Size {
    int w, h;
};
inline const Size kSizes[] = {{1920, 1080}, {1280, 800}};

// A background and an activity board of the sample package on a stage of the
// size: the background by width (16:9 is wider than 3:2), the board by
// height, both centred. error says why when mainAct is null.
struct PlacedBoard {
    std::unique_ptr<rt::Runtime> runtime;
    rt::MovieClipPtr mainAct;
    std::string error;

    PlacedBoard(Size sz, const std::string& bg, const std::string& board) {
        const std::string dir = std::string(ACT_CONTENT_DIR) + "/NewActivities_Purchase/SWF/";
        auto bgFile = rt::readClipFile(dir + bg + ".clip", dir, error);
        auto boardFile = bgFile ? rt::readClipFile(dir + board + ".clip", dir, error) : nullptr;
        if (!boardFile) return;
        rt::RuntimeOptions opt;
        opt.width = sz.w;
        opt.height = sz.h;
        runtime = std::make_unique<rt::Runtime>(std::move(opt));
        auto& stage = runtime->stage();
        for (auto& f : {bgFile, boardFile}) {
            auto root = std::dynamic_pointer_cast<rt::Container>(rt::instantiateSymbol(f->root, runtime.get()));
            if (!root) continue;
            stage.addChild(root);
            if (f == bgFile) {
                if (auto b = root->getChildByName("bg")) {
                    b->setWidth(1.01 * sz.w);
                    b->setScaleY(b->scaleX());
                    b->setPosition(sz.w / 2.0, sz.h / 2.0);
                }
            } else {
                mainAct = root->childAs<rt::MovieClip>("mainAct");
            }
        }
        if (!mainAct) {
            error = board + " has no mainAct";
            return;
        }
        mainAct->setScale(sz.h / 800.0);
        mainAct->setPosition(sz.w / 2.0, sz.h / 2.0);
    }
};

}  // namespace benchboard
