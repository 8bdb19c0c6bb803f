#include "host/parental_gate.h"

#include <cstdio>

#include "host/main_doc.h"
#include "host/screens_config.h"
#include "host/settings_panel.h"

namespace host {

// ------------------------------------------------------------ cancel clip

void CancelSymbolcopy_57(rt::MovieClip& clip) {
    // The hooks belong to the clip, so the raw pointer never outlives it.
    rt::MovieClip* mc = &clip;
    clip.stop();
    clip.addFrameScript(1, [mc] { mc->stop(); });
    clip.addFrameScript(10, [mc] {
        mc->stop();
        rt::Event e(kCancelParentalLock);
        mc->dispatchEvent(e);
    });
}

void registerHostTimelineClasses(rt::Runtime& rt) {
    rt.timelineClasses().add(kCancelClass, [](rt::MovieClip& mc) { CancelSymbolcopy_57(mc); });
}

// ------------------------------------------------------------------ gate

ParentalGate::ParentalGate(activities_MainDoc& doc) : doc_(doc), rt_(doc.runtime()), scope_(rt_.stage()) {
    activities_MainDoc* d = &doc;
    actions[kGateSettings] = [d] { SettingsPanel::openFromHomeStrip(*d); };
    actions[kGatePolicy] = [d] { gotourlpolicy(d->runtime()); };
    actions[kGateTerms] = [d] { gotourltermsNploicy(d->runtime()); };
}

ParentalGate::~ParentalGate() {
    scope_.releaseAll();
    removeDialog();
    removeCover();
}

void ParentalGate::setParentalLock(const std::string& gatedControl) {
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();

    // 1. The gated control; no digit taken yet.
    gated_ = gatedControl;
    taps_ = 0;
    tens_ = units_ = 0;

    // 2. The dimming cover, unless one is up already.
    if (!cover_) {
        cover_ = doc_.createSymbol(kCoverSymbol);
        if (cover_) {
            cover_->setName(kCoverSymbol);
            stage.addChild(cover_);
            cover_->setPosition(W / 2, H / 2);
            doc_.scalingwidth(*cover_, 1.0);
            if (cover_->height() < H) doc_.scalingheight(*cover_, 1.0);
            scope_.listen(cover_, rt::ev::CLICK, [this](rt::Event&) { backunlockIn(); });
        }
    }

    // 3. The dialog, 0.8 x W wide, centred. A dialog still up gives way.
    removeDialog();
    dialog_ = doc_.createSymbol(kGateSymbol);
    if (!dialog_) return;
    stage.addChild(dialog_);
    doc_.scalingwidth(*dialog_, 0.8);
    dialog_->setPosition(W / 2, H / 2);

    auto box = std::dynamic_pointer_cast<rt::Container>(dialog_);
    lock_ = box ? box->childAs<rt::MovieClip>("parental_lock") : nullptr;
    if (!lock_) {
        std::fprintf(stderr, "host: %s has no parental_lock\n", kGateSymbol);
        return;
    }
    // 4. The language's frame first (its children are those of that frame),
    // then the cancel button's press effect.
    lock_->gotoAndStop(doc_.languageCounter());
    auto cancel = lock_->childAs<rt::MovieClip>("cancelBtn");
    if (cancel) {
        addEffect(cancel);
        // 5. The cancel button and the cover close the gate.
        scope_.listen(cancel, rt::ev::CLICK, [this](rt::Event&) { backunlockIn(); });
    }

    // 6, 7. The question.
    createTwoRandomNumbers();
    text_ = lock_->childAs<rt::TextField>("wrongAnsTxt");
    showText("?");

    // 8. The digit buttons: press tint and their taps.
    for (int d = 0; d <= 9; ++d) {
        auto digit = lock_->getChildByName(kDigitNames[d]);
        if (!digit) continue;
        doc_.addFeel(digit);
        scope_.listen(digit, rt::ev::CLICK, [this, d](rt::Event&) { checkAnswer(d); });
    }
}

void ParentalGate::createTwoRandomNumbers() {
    a_ = rt_.random().below(11) + 10;
    b_ = rt_.random().below(6) + 2;
}

void ParentalGate::showText(const std::string& tail) {
    if (text_) text_->setText(std::to_string(a_) + " + " + std::to_string(b_) + " = " + tail);
}

void ParentalGate::checkAnswer(int digit) {
    if (!isOpen() || digit < 0 || digit > 9) return;
    // The dialog goes while this runs; keep it alive to the end.
    auto keep = dialog_;
    playAlertsounds("number");
    if (taps_ == 0) {
        tens_ = digit;
        taps_ = 1;
        showText(std::to_string(tens_) + "_");
    } else if (taps_ == 1) {
        units_ = digit;
        taps_ = 2;
        showText(std::to_string(tens_) + std::to_string(units_));
        ftnok();
    }
}

void ParentalGate::ftnok() {
    playAlertsounds("number");
    const int answer = 10 * tens_ + units_;
    if (taps_ == 2 && answer == a_ + b_) {
        playAlertsounds("success");
        removeCover();
        removeDialog();
        std::string control = gated_;
        auto it = actions.find(control);
        if (it != actions.end() && it->second) {
            auto act = it->second;   // the action may change the table
            act();
        }
    } else {
        playAlertsounds("buzzer");
        taps_ = 0;
        backunlockIn();
    }
}

void ParentalGate::backunlockIn() {
    removeCover();
    removeDialog();
}

void ParentalGate::removeDialog() {
    if (dialog_) dialog_->removeFromParent();
    dialog_.reset();
    lock_.reset();
    text_.reset();
}

void ParentalGate::removeCover() {
    if (cover_) cover_->removeFromParent();
    cover_.reset();
}

// ------------------------------------------------------------------ alerts

void ParentalGate::playAlertsounds(const std::string& name) {
    if (alert_ && alert_->playing()) alert_->stop();
    auto sound = rt_.sound().load(std::string(kAlertFolder) + name + ".mp3");
    alert_ = sound ? sound->play(0) : nullptr;
}

void ParentalGate::addEffect(const rt::MovieClipPtr& clip) {
    if (!clip) return;
    std::weak_ptr<rt::MovieClip> weak = clip;
    scope_.listen(clip, rt::ev::MOUSE_DOWN, [this, weak](rt::Event&) {
        playAlertsounds("click");
        if (auto c = weak.lock()) c->gotoAndStop(2);
    });
    // Any release on the stage: the capture listener hears releases on
    // anything on it, the other one releases on the stage itself. Both are
    // held by the clip and go with it.
    auto up = [weak](rt::Event& e) {
        if (e.phase == rt::EventPhase::Bubbling) return;
        if (auto c = weak.lock()) c->gotoAndStop(1);
    };
    doc_.stage().addWeakListener(rt::ev::MOUSE_UP, clip, up, true);
    doc_.stage().addWeakListener(rt::ev::MOUSE_UP, clip, up, false);
}

}  // namespace host
