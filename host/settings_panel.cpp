/*
 * Runs the settings scene from its entry to the jump back to "Main". Entering starts a load, and
 * its completion builds the panel, which then waits for taps. A language choice is written to the
 * host at once, but the panel behind the picker takes its new texts when the picker closes. The
 * links and the way in from the home strip depend on the parental gate, which calls back into this
 * code after a right answer.
 */
#include "host/settings_panel.h"

#include <cstdio>

#include "host/home_strip.h"
#include "host/main_doc.h"
#include "host/parental_gate.h"
#include "host/screens_config.h"
#include "platform/sound/sound.h"

namespace host {

const SettingTexts& settingTextsFor(int counter) {
    static const SettingTexts kTexts[4] = {
        {"Privacy Policy", "Terms of Service", "For any help or support, email us at "},
        {"Póliza de Privacidad", "Términos de Servicio",
         "Para cualquier ayuda o apoyo, envíenos un correo electrónico a "},
        {"Política de Privacidade", "Termos de Serviço", "Para qualquer ajuda ou suporte, envie-nos um e-mail para "},
        {"Politique de Confidentialité", "Conditions Générales", "Pour toute question, envoyez-nous un email à "},
    };
    // The table starts at 0 and the counter at 1, so 3 picks row 2 (Portuguese), while 0 or 5
    // falls back to row 0 (English).
    return kTexts[counter >= 1 && counter <= 4 ? counter - 1 : 0];
}

std::string underlinedHtml(const std::string& words) { return "<u>" + words + "</u>"; }

// Runs from the gate's action table after a right answer; a tap on the link itself just opens the
// gate.
void gotourlpolicy(rt::Runtime& rt) { rt.device().openUrl(config::kPrivacyPolicyUrl); }
void gotourltermsNploicy(rt::Runtime& rt) { rt.device().openUrl(config::kTermsOfServiceUrl); }

SettingsPanel::SettingsPanel(activities_MainDoc& doc, ParentalGate& gate)
    : doc_(doc), rt_(doc.runtime()), gate_(gate), scope_(rt_.stage()) {}

SettingsPanel::~SettingsPanel() {
    // Listeners go first because they capture this object; none may fire once the clips are being
    // dropped.
    scope_.releaseAll();
    takeDown();
}

void SettingsPanel::openFromHomeStrip(activities_MainDoc& doc) {
    HomeStrip& strip = doc.homeStrip();
    // Taking the strip down keeps the position it shows; putting the saved
    // one back first leaves the saved position as the last category tap set it.
    if (auto* sc = strip.scroller()) sc->setScrollPosition(strip.savedScrollPosition(), false);
    strip.takeDown();
    doc.gotoScene(kSceneSetting);
}

void SettingsPanel::enter() {
    // Clears what an earlier entry left, so a second entry never stacks two panels.
    takeDown();
    loader_ = std::make_shared<rt::Loader>();
    // The listener is in place before the load starts, so the completion cannot be missed.
    scope_.listen(loader_, rt::ev::COMPLETE, [this](rt::Event&) { settingLoad(); });
    loader_->load(rt_, kSettingsClip);
}

void SettingsPanel::settingLoad() {
    if (!loader_ || !loader_->content()) return;
    rt::Stage& stage = doc_.stage();
    const double W = doc_.W(), H = doc_.H();
    auto root = loader_->content();
    panel_ = root->childAs<rt::MovieClip>("setting");
    if (!panel_) {
        std::fprintf(stderr, "host: %s has no setting\n", kSettingsClip);
        return;
    }

    // 1. Full height, on the stage, centred.
    doc_.scalingheight(*panel_, 1.0);
    // The loader goes on the stage, not the panel: the panel stays inside the loaded content, and
    // detaching the loader in takeDown removes both.
    stage.addChild(loader_);
    panel_->setPosition(W / 2, H / 2);

    // 2. The language's frame and texts.
    addSettingText();

    // 3. The language button opens the picker; the links open the gate.
    if (auto b = panel_->getChildByName("setLanguageSetting"))
        scope_.listen(b, rt::ev::CLICK, [this](rt::Event&) { setlang(); });
    // Each string serves twice, as the instance name in the clip and as the key of the gate's
    // action, so the two must stay equal.
    for (const char* link : {kGatePolicy, kGateTerms}) {
        if (auto t = panel_->getChildByName(link)) {
            std::string name = link;
            scope_.listen(t, rt::ev::CLICK, [this, name](rt::Event&) { gate_.setParentalLock(name); });
        }
    }

    // 4. The home button, 0.1 x H, at (w/4, w/4); no press tint.
    home_ = doc_.createSymbol(kSettingsHomeSymbol);
    if (home_) {
        stage.addChild(home_);
        doc_.scalingheight(*home_, 0.1);
        // Read after scaling, so the inset follows the size shown: a button 80 wide sits at (20,
        // 20).
        const double w = home_->width();
        home_->setPosition(w / 4, w / 4);
        scope_.listen(home_, rt::ev::CLICK, [this](rt::Event&) { removeSetting(); });
    }
}

// Called when the panel is built and again when the picker closes. The counter doubles as the
// frame number of the language button.
void SettingsPanel::addSettingText() {
    if (!panel_) return;
    const int counter = doc_.languageCounter();
    const SettingTexts& t = settingTextsFor(counter);
    if (auto b = panel_->childAs<rt::MovieClip>("setLanguageSetting")) b->gotoAndStop(counter);
    if (auto p = panel_->childAs<rt::TextField>("policy")) p->setHtmlText(underlinedHtml(t.policy));
    if (auto p = panel_->childAs<rt::TextField>("termsnpolicy")) p->setHtmlText(underlinedHtml(t.terms));
    if (auto p = panel_->childAs<rt::TextField>("supportTxt")) p->setText(std::string(t.support) + config::kSupportEmail);
}

// ------------------------------------------------------------------ picker

void SettingsPanel::setlang() {
    // A second tap while the picker is up changes nothing, so there is one picker at most.
    if (picker_ || !panel_) return;
    auto obj = doc_.createSymbol(kLanguagePickerSymbol);
    picker_ = std::dynamic_pointer_cast<rt::MovieClip>(obj);
    if (!picker_) return;
    rt::Stage& stage = doc_.stage();
    stage.addChild(picker_);
    doc_.scalingheight(*picker_, 1.0);
    picker_->setPosition(doc_.W() / 2, doc_.H() / 2);
    if (auto close = picker_->getChildByName("closeBtn"))
        scope_.listen(close, rt::ev::CLICK, [this](rt::Event&) { closeBox(); });
    for (int k = 1; k <= 4; ++k) {
        std::string name = "lang" + std::to_string(k);
        auto choice = picker_->childAs<rt::Container>(name);
        if (!choice) continue;
        // Every mark is hidden first; after the loop the stored language's mark alone is shown,
        // "lang3" for counter 3.
        if (auto mark = choice->getChildByName("selected")) mark->setVisible(false);
        scope_.listen(choice, rt::ev::CLICK, [this, name](rt::Event&) { setLangSelection(name); });
    }
    auto current = picker_->childAs<rt::Container>("lang" + std::to_string(doc_.languageCounter()));
    if (auto mark = current ? current->getChildByName("selected") : nullptr) mark->setVisible(true);
}

void SettingsPanel::setLangSelection(const std::string& choiceName) {
    if (auto s = rt_.sound().load(kLanguageTapSound)) s->play(0);
    if (!picker_) return;
    for (int k = 1; k <= 4; ++k) {
        auto choice = picker_->childAs<rt::Container>("lang" + std::to_string(k));
        if (auto mark = choice ? choice->getChildByName("selected") : nullptr) mark->setVisible(false);
    }
    if (auto choice = picker_->childAs<rt::Container>(choiceName))
        if (auto mark = choice->getChildByName("selected")) mark->setVisible(true);
    // "lang" + k: the fifth character is the counter.
    if (choiceName.size() < 5) return;
    // For "lang3" this is '3', and '3' - '0' gives counter 3. Other characters leave the stored
    // language as it was.
    const char c = choiceName[4];
    if (c < '1' || c > '4') return;
    doc_.setLanguageCounter(c - '0');   // stored and flushed at once
    // Must follow the counter, from which the code is made: 3 gives "pt".
    doc_.setLanguageForUse();
}

void SettingsPanel::closeBox() {
    removePicker();
    addSettingText();
}

void SettingsPanel::removePicker() {
    if (picker_) picker_->removeFromParent();
    picker_.reset();
}

// ------------------------------------------------------------------ close

void SettingsPanel::takeDown() {
    // The home button and the picker are children of the stage, not of the loaded clip, so each
    // has to be detached on its own. Every part is tested first, so this also works when nothing
    // or only some of it is up.
    if (home_) home_->removeFromParent();
    home_.reset();
    removePicker();
    if (loader_) {
        loader_->removeFromParent();
        loader_->unload();
        loader_.reset();
    }
    panel_.reset();
}

void SettingsPanel::removeSetting() {
    takeDown();
    // A gate still open over the panel goes with it.
    gate_.backunlockIn();
    // The jump comes last because it runs the entry script of "Main", which must find the panel
    // and gate already gone.
    doc_.gotoScene(kSceneMain);
}

}  // namespace host
