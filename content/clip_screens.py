"""Content of the host's other screens: the settings panel and language
picker, the parental gate, the intro video, the song screen's controls, the
load screen, the final animation and the lyric line's font and mask.
Library symbols go into the main clip (extra_main); the rest are files of
their own (clips, sounds). The songs and the song list: clip_songs.py."""
import math
import random

import art
import common_clips
import sounds as snd
from art import BLUE, GREEN, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_main import house_icon, round_button
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

LANG_NAMES = ["English", "Español", "Português", "Français"]
LANG_CODES = ["EN", "ES", "PT", "FR"]
LANG_COLORS = [BLUE, RED, GREEN, PURPLE]

GATE_TEXTS = [
    ("Grown-ups only", "Ask a grown-up to tap the answer"),
    ("Solo para adultos", "Pide a un adulto que toque la respuesta"),
    ("Só para adultos", "Peça a um adulto para tocar na resposta"),
    ("Réservé aux adultes", "Demande à un adulte de toucher la réponse"),
]
DIGITS = [("one", 1), ("two", 2), ("three", 3), ("four", 4), ("five", 5), ("six", 6), ("seven", 7),
          ("eight", 8), ("nine", 9), ("zero", 0)]

INTRO_VOICE = {
    "introvid/introeng.mp3": ("en", "Hello, friend! Welcome! Let's play and learn together, with animals, "
                                    "fruit, shapes and much more!"),
    "introvid/introspanish.mp3": ("es", "¡Hola, amigo! ¡Bienvenido! Vamos a jugar y aprender juntos, con "
                                        "animales, frutas, formas y mucho más."),
    "introvid/introportuguese.mp3": ("pt", "Olá, amigo! Bem-vindo! Vamos brincar e aprender juntos, com "
                                           "animais, frutas, formas e muito mais!"),
    "introvid/introfrench.mp3": ("fr", "Bonjour, mon ami ! Bienvenue ! Jouons et apprenons ensemble, avec "
                                       "des animaux, des fruits, des formes et bien plus !"),
}


def text(lib, name, box, s, size, color=INK, align="center", **kw):
    return lib.text(name, box, s, size=size, color=color, align=align, **kw)


def panel_paths(x, y, w, h, r=48, color=WHITE, edge=INK):
    return [P(Pen(0, 0, 1).rrect(x + 10, y + 14, w, h, r).d(), "#00000033"),
            P(Pen(0, 0, 1).rrect(x, y, w, h, r).d(), color, stroke(8, edge))]


def close_icon(cx, cy):
    p = Pen(cx, cy, 1).M(-22, -22).L(22, 22).M(22, -22).L(-22, 22)
    return [P(p.d(), None, stroke(14, INK)), P(p.d(), None, stroke(8, WHITE))]


def replay_icon(cx, cy):
    arc = Pen(cx, cy, 1).arc(0, 0, 28, 28, -60, 220)
    head = Pen(cx, cy, 1).poly([(14, -40), (26, -14), (-2, -16)])
    return [P(arc.d(), None, stroke(14, INK)), P(arc.d(), None, stroke(8, WHITE)),
            P(head.d(), WHITE, stroke(4, INK))]


def pause_icon(cx, cy):
    return [P(Pen(cx, cy, 1).rrect(x, -26, 16, 52, 5).d(), WHITE, stroke(4, INK)) for x in (-22, 6)]


def play_icon(cx, cy):
    return [P(Pen(cx, cy, 1).poly([(-18, -30), (30, 0), (-18, 30)]).d(), WHITE, stroke(5, INK))]


# ------------------------------------------------------------ main library

def language_picker(lib):
    kids = []
    # The dim backdrop is wider than any screen once scaled to its height.
    lib.shape("pickBack", [P(Pen(0, 0, 1).rect(-1400, -540, 2800, 1080).d(), "#1d1740aa")] +
              panel_paths(-470, -330, 940, 660, 56, "#fff8e8"))
    kids.append(place("pickBack"))
    globe = [P(Pen(0, -250, 1).circle(0, 0, 50).d(), SKY, stroke(6, INK)),
             P(Pen(0, -250, 1).ellipse(0, 0, 22, 50).d(), None, stroke(4, INK)),
             P(Pen(0, -250, 1).M(-50, 0).L(50, 0).M(-44, -24).L(44, -24).M(-44, 24).L(44, 24).d(), None,
               stroke(4, INK))]
    lib.shape("pickGlobe", globe)
    kids.append(place("pickGlobe"))
    lib.shape("tick", [P(Pen(0, 0, 1).circle(0, 0, 34).d(), GREEN, stroke(5, INK)),
                       P(Pen(0, 0, 1).M(-16, 0).L(-4, 13).L(18, -12).d(), None, stroke(8, WHITE))])
    lib.clip("SelectedMark", children=[place("tick")])
    for k in range(1, 5):
        c = LANG_COLORS[k - 1]
        lib.shape("langCard%d" % k, panel_paths(-190, -70, 380, 140, 40, shade(c, 1.7), INK) +
                  [P(Pen(-120, 0, 1).circle(0, 0, 44).d(), c, stroke(5, INK))])
        code = text(lib, "langCode%d" % k, [-164, -24, 88, 50], LANG_CODES[k - 1], 34, WHITE)
        name = text(lib, "langName%d" % k, [-70, -24, 250, 50], LANG_NAMES[k - 1], 36, INK)
        card = lib.clip("LangChoice%d" % k, children=[place("langCard%d" % k), place(code), place(name),
                                                      place("SelectedMark", name="selected", x=170, y=-58)])
        x = -210 if k % 2 else 210
        y = -40 if k <= 2 else 150
        kids.append(place(card, name="lang%d" % k, x=x, y=y))
    close = round_button(lib, "PickClose", RED, close_icon, centred=True)
    kids.append(place(close, name="closeBtn", x=450, y=-310, scale=0.9))
    return lib.clip("SelectLanguage", children=kids)


def cancel_button(lib):
    """The gate's cancel button: frame 1 at rest, frame 2 pressed, then a
    little spin to frame 10 (its timeline class stops it on 1 and 10)."""
    lib.shape("cancelArt", [P(Pen(0, 0, 1).circle(0, 0, 46).d(), RED, stroke(6, INK))] + close_icon(0, 0))
    lib.shape("cancelDown", [P(Pen(0, 2, 1).circle(0, 0, 46).d(), shade(RED, 0.75), stroke(6, INK))] +
              close_icon(0, 2))
    kids = [place("cancelArt", to=1), place("cancelDown", frm=2, to=2),
            place("cancelArt", frm=3, tween=True, keys=[key(10, rot=180, scale=0.8, tween=False)])]
    return lib.clip("CancelButton", frames=10, stops=[1, 10], cls="CancelSymbolcopy_57", children=kids)


def parental_gate(lib):
    cancel_button(lib)
    kids = []
    lib.shape("gateBack", panel_paths(-500, -360, 1000, 720, 56, "#eef6ff"))
    lib.shape("lockIcon", [P(Pen(-400, -280, 1).M(-26, 0).L(-26, -22).C(-26, -56, 26, -56, 26, -22).L(26, 0).d(),
                             None, stroke(12, INK)),
                           P(Pen(-400, -280, 1).rrect(-38, -4, 76, 60, 12).d(), YELLOW, stroke(6, INK)),
                           P(Pen(-400, -280, 1).circle(0, 24, 9).d(), INK)])
    kids.append(place("gateBack"))
    kids.append(place("lockIcon"))
    for f, (title, prompt) in enumerate(GATE_TEXTS, start=1):
        kids.append(place(text(lib, "gateTitle%d" % f, [-330, -320, 760, 60], title, 46, INK, "left"),
                          frm=f, to=f))
        kids.append(place(text(lib, "gatePrompt%d" % f, [-330, -250, 760, 44], prompt, 28, shade(INK, 1.6),
                               "left"), frm=f, to=f))
    lib.shape("answerBox", [P(Pen(0, 0, 1).rrect(-440, -180, 420, 120, 30).d(), WHITE, stroke(6, BLUE))])
    kids.append(place("answerBox"))
    kids.append(place(lib.text("wrongAnsTxt", [-430, -150, 400, 70], "12 + 5 = ?", size=52, color=INK),
                      name="wrongAnsTxt"))
    colors = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK, RED, ORANGE]
    for i, (nm, d) in enumerate(DIGITS):
        c = colors[i]
        lib.shape("key%d" % d, [P(Pen(0, 0, 1).rrect(-58, -50, 116, 100, 26).d(), shade(c, 1.2), stroke(6, INK)),
                                P(Pen(0, 0, 1).arc(0, 0, 44, 34, 200, 250).d(), None, stroke(6, "#ffffff88"))])
        label = text(lib, "keyLabel%d" % d, [-50, -36, 100, 72], str(d), 56, INK)
        btn = lib.clip("DigitKey%d" % d, children=[place("key%d" % d), place(label)])
        if d == 0:
            x, y = 230, 280
        else:
            x, y = 90 + ((d - 1) % 3) * 140, -150 + ((d - 1) // 3) * 140 - 10
        kids.append(place(btn, name=nm, x=x, y=y))
    kids.append(place("CancelButton", name="cancelBtn", x=-230, y=200, scale=1.3))
    lock = lib.clip("ParentalLock", frames=4, stops="all", children=kids)
    return lib.clip("ParentLockNew", children=[place(lock, name="parental_lock")])


def song_controls(lib, exports):
    exports["btnPause"] = round_button(lib, "PauseButton", ORANGE, pause_icon, centred=False, pressed=True)
    exports["btnResume"] = round_button(lib, "ResumeButton", GREEN, play_icon, centred=True, pressed=True)
    home = round_button(lib, "FinishHome", BLUE, house_icon, centred=True, pressed=True)
    replay = round_button(lib, "FinishReplay", GREEN, replay_icon, centred=True, pressed=True)
    lib.shape("finishBack", panel_paths(-300, -200, 600, 400, 50, "#fff8e8") +
              [P(round_star_d(x, -90 + abs(x) * 0.15, 46 if x == 0 else 34), YELLOW, stroke(5, ORANGE))
               for x in (-120, 0, 120)])
    exports["finishVw"] = lib.clip("FinishView", children=[
        place("finishBack"), place(home, name="btnhome", x=-110, y=80), place(replay, name="btnreplay", x=110,
                                                                               y=80)])
    cards = []
    for i in range(6):
        x, y = -480 + (i % 3) * 480, -200 + (i // 3) * 400
        cards += [P(Pen(x, y, 1).rrect(-180, -150, 360, 300, 40).d(), "#ffffff30", stroke(6, "#ffffff60"))]
    plus = Pen(0, 0, 1).rrect(-30, -120, 60, 240, 20).d() + " " + Pen(0, 0, 1).rrect(-120, -30, 240, 60, 20).d()
    lib.shape("addCoverArt", [P(Pen(0, 0, 1).rect(-800, -500, 1600, 1000).d(),
                                linear(0, -500, 0, 500, (0, "#5b3fa8"), (1, "#2b2d7a")))] + cards +
              [P(Pen(0, 0, 1).circle(0, 0, 170).d(), GREEN, stroke(10, INK)), P(plus, WHITE, stroke(6, INK))])
    exports["addActCoverBg"] = lib.clip("AddActivitiesCover", children=[place("addCoverArt")])


def extra_main(lib, exports):
    """Adds the host's other library symbols to the main clip."""
    exports["btnhome"] = round_button(lib, "HomeButton", BLUE, house_icon, centred=False, pressed=True)
    exports["selectLanguage"] = language_picker(lib)
    exports["parentlocknew"] = parental_gate(lib)
    lib.shape("coverArt", [P(Pen(0, 0, 1).rect(-960, -540, 1920, 1080).d(), "#1d174099")])
    exports["cover"] = lib.clip("DimCover", children=[place("coverArt")])
    song_controls(lib, exports)
    # The lyric line's font (a text symbol carrying the embedded font) and
    # its wipe mask (a bar, registration point at its top left).
    exports["Font1"] = lib.text("LyricFont", [0, 0, 600, 80], "Sing along!", size=60, color=INK, bold=True,
                                align="left")
    lib.shape("maskBar", [P(Pen(0, 0, 1).rect(0, 0, 1000, 100).d(), "#ffffff")])
    exports["mask_mc"] = lib.clip("LyricMask", children=[place("maskBar")])


# --------------------------------------------------------------- settings

def settings_panel():
    lib = Lib()
    kids = []
    lib.shape("setBack", panel_paths(-560, -380, 1120, 760, 60, "#fff8e8") +
              [P(Pen(0, -380, 1).rrect(-200, -40, 400, 80, 40).d(), PURPLE, stroke(7, INK))])
    kids.append(place("setBack"))
    lib.shape("setGear", art.gear(0, -380, 30, WHITE, 8))
    kids.append(place("setGear"))
    # The language button: one frame per language.
    lk = []
    lib.shape("langBtnBack", panel_paths(-300, -70, 600, 140, 70, shade(SKY, 1.3)) +
              [P(Pen(-220, 0, 1).circle(0, 0, 48).d(), SKY, stroke(6, INK)),
               P(Pen(-220, 0, 1).ellipse(0, 0, 20, 48).d(), None, stroke(4, INK)),
               P(Pen(-220, 0, 1).M(-48, 0).L(48, 0).d(), None, stroke(4, INK))])
    lk.append(place("langBtnBack"))
    for f, nm in enumerate(LANG_NAMES, start=1):
        lk.append(place(text(lib, "langBtnText%d" % f, [-150, -30, 400, 60], nm, 46, INK), frm=f, to=f))
    lang_btn = lib.clip("LanguageButton", frames=4, stops="all", children=lk)
    kids.append(place(lang_btn, name="setLanguageSetting", y=-200))
    kids.append(place(lib.text("policyText", [-480, -40, 460, 60], "<u>Privacy Policy</u>", size=34, color=BLUE,
                               html=True), name="policy"))
    kids.append(place(lib.text("termsText", [20, -40, 460, 60], "<u>Terms of Service</u>", size=34, color=BLUE,
                               html=True), name="termsnpolicy"))
    lib.shape("supportBack", [P(Pen(0, 0, 1).rrect(-480, 80, 960, 200, 36).d(), WHITE, stroke(5, "#e6c27a"))])
    kids.append(place("supportBack"))
    kids.append(place(lib.text("supportText", [-450, 100, 900, 160],
                               "For any help or support, email us at support@example.com", size=32, color=INK,
                               multiline=True, wrap=True), name="supportTxt"))
    setting = lib.clip("SettingPanel", children=kids)
    lib.clip("Root", children=[place(setting, name="setting", x=640, y=400)])
    return lib.document("Root")


# ------------------------------------------------------------ intro video

def intro_video():
    lib = Lib()
    F = 240           # ten seconds at 24 frames a second, then it loops
    W, H = 1920, 1080
    lib.shape("introSky", [P(Pen(0, 0, 1).rect(-W / 2, -H / 2, W, H).d(),
                             linear(0, -H / 2, 0, H / 2, (0, "#7fd4ff"), (1, "#e8f9ff"))),
                           common_clips.hills(250, "#8ddc6c", 80, 5, 2, bottom=H / 2),
                           common_clips.hills(380, "#5cc95c", 50, 6, 4, bottom=H / 2)])
    lib.shape("introSun", art.sun(0, 0, 130))
    lib.shape("introCloud", art.cloud(0, 0, 110))
    lib.shape("introStar", art.shape_star(0, 0, 170, YELLOW) + [P(round_star_d(0, 10, 170, 85), None,
                                                                     stroke(12, ORANGE))])
    kids = [place("introSky"),
            place("introSun", x=-640, y=300, tween=True, ease="quadOut", keys=[key(60, y=-300, tween=False)]),
            place("introCloud", x=-1100, y=-330, tween=True, keys=[key(F, x=1100, tween=False)]),
            place("introCloud", x=300, y=-250, scale=0.7, tween=True, keys=[key(F, x=-1100, tween=False)]),
            place("introStar", y=-60, scale=0.05, rot=-180, frm=20, tween=True, ease="quadOut",
                  keys=[key(40, scale=1.1, rot=8, ease="quadInOut"), key(48, scale=1.0, rot=0, ease="quadInOut"),
                        key(70, rot=-10, ease="quadInOut"), key(90, rot=10, ease="quadInOut"),
                        key(110, rot=0, ease="quadInOut"), key(F, tween=False)])]
    friends = [art.apple(0, 0, 70), art.lion(0, 0, 70), art.car(0, 0, 75), art.fish(0, 0, 70),
               art.frog(0, 0, 70), art.snowman(0, 0, 80)]
    for i, paths in enumerate(friends):
        nm = "friend%d" % i
        lib.shape(nm, paths)
        f0 = 80 + i * 14
        kids.append(place(nm, x=1100, y=330, frm=f0, tween=True,
                          keys=[key(f0 + 8, y=300, ease="quadInOut"), key(f0 + 16, y=330, ease="quadInOut"),
                                key(f0 + 24, y=300, ease="quadInOut"), key(f0 + 32, y=330, ease="quadInOut"),
                                key(min(F, f0 + 110), x=-1100, tween=False)]))
    for i, ch in enumerate("Let's Play!"):
        if ch == " ":
            continue
        t = lib.text("introLetter%d" % i, [-50, -70, 100, 140], ch, size=110,
                     color=[RED, ORANGE, GREEN, INK, BLUE, None, PURPLE, TEAL, RED, BLUE, ORANGE][i] or INK)
        f0 = 180 + i * 2
        kids.append(place(t, x=-330 + i * 66, y=200, scale=0.1, frm=f0, tween=True, ease="quadOut",
                          keys=[key(f0 + 6, scale=1.2, ease="quadInOut"), key(f0 + 10, scale=1.0, tween=False)]))
    video = lib.clip("IntroVideo", frames=F, children=kids)
    lib.shape("skipBack", [P(Pen(0, 0, 1).rrect(-130, -50, 260, 100, 50).d(), WHITE, stroke(6, INK))] +
              art.skip_arrows(80, 0, 28, ORANGE))
    skip = lib.clip("SkipIntro", children=[
        place("skipBack"),
        place(lib.text("skipLabel", [-120, -30, 170, 60], "Skip", size=40, color=INK), name="txtSkip")])
    lib.clip("Root", children=[place(video, name="video", x=640, y=400),
                               place(skip, name="skip", x=1180, y=740)])
    return lib.document("Root")


# ------------------------------------------------------------ load screen

def load_screen():
    lib = Lib()
    W, H = 1920, 1080
    F = 10
    lib.shape("loadBack", [P(Pen(0, 0, 1).rect(-W / 2, -H / 2, W, H).d(),
                             linear(0, -H / 2, 0, H / 2, (0, "#3b2d8f"), (1, "#7a5cc8")))])
    kids = [place("loadBack")]
    rnd = random.Random(9)
    colors = [RED, YELLOW, BLUE, GREEN, PINK, ORANGE, TEAL, PURPLE]
    lib.shape("popRing", [P(Pen(0, 0, 1).circle(0, 0, 60).d(), None, stroke(8, WHITE))])
    for i in range(8):
        c = colors[i]
        lib.shape("bubbleArt%d" % i, common_clips.balloon_paths(60, c))
        bits = lib.shape("popBits%d" % i, [P(star_d(math.cos(a) * 50, math.sin(a) * 50, 14, 6, 4), c)
                                           for a in [j * math.pi / 3 for j in range(6)]])
        obj = lib.clip("FloatObject%d" % i, frames=F, stops=[F], children=[
            place("bubbleArt%d" % i, to=1),
            place("popRing", frm=2, scale=0.6, tween=True, ease="quadOut",
                  keys=[key(6, scale=1.4, alpha=0, tween=False)], to=6),
            place(bits, frm=2, scale=0.5, tween=True, ease="quadOut", keys=[key(F, scale=1.6, alpha=0,
                                                                                tween=False)])])
        x = -840 + i * 240 + rnd.uniform(-40, 40)
        kids.append(place(obj, name="obj%d" % (i + 1), x=x, y=rnd.uniform(-440, 360)))
    lib.shape("markerDot", [P(Pen(0, 0, 1).circle(0, 0, 6).d(), "#ffffff00")])
    kids.append(place(lib.clip("LowerMarker", children=[place("markerDot")]), name="lowerMc", y=520))
    lib.shape("captionBack", [P(Pen(0, 0, 1).rrect(-330, -70, 660, 140, 70).d(), "#ffffffdd", stroke(6, INK))])
    kids.append(place("captionBack"))
    kids.append(place(lib.text("downCaption", [-320, -36, 640, 72], "Downloading...", size=54, color=INK),
                      name="actDownTxt"))
    kids.append(place(lib.text("loadCaption", [-320, -36, 640, 72], "Loading...", size=54, color=INK),
                      name="actLoadTxt"))
    anim = lib.clip("LoadingAnim", children=kids)
    lib.clip("Root", children=[place(anim, name="loadingAnim", x=640, y=400)])
    return lib.document("Root")


# --------------------------------------------------------- final animation

def final_animation():
    """A clip for the final-animation helper: a dimming `cover` (top-left
    registration, sized to the screen by the helper) and `bgameover`."""
    doc = common_clips.build_victory(1)
    syms = doc["symbols"]
    syms["finalCoverArt"] = {"type": "shape", "paths": [P(Pen(0, 0, 1).rect(0, 0, 1280, 800).d(), "#1d174099")]}
    syms["FinalCover"] = {"type": "movieclip", "children": [place("finalCoverArt")]}
    syms["Root"]["children"].insert(0, place("FinalCover", name="cover", visible=False))
    return doc


# --------------------------------------------------------------- the rest

def clips():
    return {
        "popups/settingpanel": settings_panel(),
        "introvid/introvideo": intro_video(),
        "LoadingActScreen/loadingScreen": load_screen(),
        "NewActivities_Purchase/SWF/final_animation": final_animation(),
    }


def sounds():
    out = {}
    for path, (lang, words) in INTRO_VOICE.items():
        out[path] = snd.speak(words, lang, 140, 60)
    out["AlertSounds/click.mp3"] = snd.sweep([["0.03", "square", "1800-1200"]],
                                             post=["vol", "0.4", "fade", "0", "0.03", "0.02", "norm", "-6"])
    out["AlertSounds/number.mp3"] = snd.tune([snd.voice([("A5", .1)], "sine", .6, .8)], post=["norm", "-3"])
    out["AlertSounds/success.mp3"] = snd.tune([snd.voice([("C5", .1), ("E5", .1), ("G5", .1), ("C6", .4)], "pluck",
                                                         .7, .9)], post=["reverb", "25", "norm", "-1"])
    out["AlertSounds/buzzer.mp3"] = snd.sweep([["0.35", "square", "150-110"]],
                                              post=["lowpass", "1200", "vol", "0.5", "fade", "0", "0.35", "0.1",
                                                    "norm", "-4"])
    bubbles = []
    rnd = random.Random(5)
    for i in range(9):
        f0 = rnd.randint(250, 450)
        bubbles.append(["%.3f" % rnd.uniform(0.05, 0.09), "sine", "%d-%d" % (f0, f0 * 3)])
        bubbles.append(["%.3f" % rnd.uniform(0.02, 0.08), "sine", "0", "vol", "0"])
    out["CommonSounds/other sounds/BubblesBoiling3.mp3"] = snd.sweep(bubbles, post=["reverb", "20", "norm", "-3"])
    out["CommonSounds/zz_Games/Pop.mp3"] = snd.sweep([["0.07", "sine", "1200-300"]],
                                                     post=["fade", "0", "0.07", "0.03", "norm", "-2"])
    out["CommonSounds/y_activities/finish.mp3"] = snd.effects()["CommonSounds/final.mp3"]
    return out
