"""Boards of the first tap games: odd one out (`OddOneOut_Act`,
`BG_OddOneOut_ActP`), counting (`CountObjects_Act`), spot the difference
(`spotTheDifference`), finding the asked object (`FindGivenObject_Act`,
`FindObjToPlay_Act`) and hidden objects (`HiddenObjectK`).

- odd one out: sets "set_<n>" of objects, one named `right`; the P form
  has one set "set_<k>" per frame of mainAct, the cross `cross` and
  `final` on every frame;
- counting: boards "set_<x>" of answers "obj_<d>" drawn with shapes only
  (the number is read from the clip the finger hits) and displays
  "display_<d>";
- spot the difference: "opt<n>" on the left picture, "ans<n>" on the right
  (frame 2 differs, frame 1 as found), `score` with its text `txt`, the
  stars `starAnim1` and `starAnim2`;
- finding: `objScreen` (frame k shows "obj<k>"), `carrier` (one frame
  more per find), optional `popup` and the focus marker `focusObj_stop`
  and `focusObj_play`;
- hidden objects: targets "Target_obj<k>" and slots "option<i>" (frame 1
  empty, a frame labelled "obj<k>" per object), each with its `check`.
What only shows (backing, scenery, stars, markers of the focus, the popup,
the score) is placed with `decor` and lets touches through.
"""
import math

import art
from art import BLUE, BROWN, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import decor, marker, panel, rest_clip, root_of, sparkles, text_sym
from boards import row
from clipkit import INK, WHITE, Lib, P, key, place, round_star_d, shade, star_d, stroke
from pen import Pen
from sounds import speak, sweep, tune, voice

ID_BASE = 300
CLASSES = ("OddOneOut_Act", "BG_OddOneOut_ActP", "CountObjects_Act", "spotTheDifference",
           "FindGivenObject_Act", "FindObjToPlay_Act", "HiddenObjectK")

# Drawings by name: (function, keyword arguments).
ART = {
    "apple": (art.apple, {}), "banana": (art.banana, {}), "pear": (art.pear, {}),
    "orange": (art.orange_fruit, {}), "strawberry": (art.strawberry, {}), "grapes": (art.grapes, {}),
    "lion": (art.lion, {}), "frog": (art.frog, {}), "bird": (art.bird, {}), "birdRed": (art.bird, {"color": RED}),
    "fish": (art.fish, {}), "fishTeal": (art.fish, {"color": TEAL}), "fishPink": (art.fish, {"color": PINK}),
    "fishBlue": (art.fish, {"color": BLUE}), "bear": (art.bear, {}), "cow": (art.cow, {}),
    "circle": (art.shape_circle, {}), "circleBlue": (art.shape_circle, {"color": BLUE}),
    "circleGreen": (art.shape_circle, {"color": GREEN}), "square": (art.shape_square, {}),
    "triangle": (art.shape_triangle, {}), "star": (art.shape_star, {}),
    "starPink": (art.shape_star, {"color": PINK}), "starOrange": (art.shape_star, {"color": ORANGE}),
    "heart": (art.shape_heart, {}), "heartRed": (art.shape_heart, {"color": RED}),
    "house": (art.house, {}), "car": (art.car, {}), "carBlue": (art.car, {"color": BLUE}),
    "carGreen": (art.car, {"color": GREEN}), "rocket": (art.rocket, {}), "snowflake": (art.snowflake, {}),
    "snowman": (art.snowman, {}), "tree": (art.tree, {}), "flower": (art.flower, {}),
    "flowerPurple": (art.flower, {"color": PURPLE}), "flowerYellow": (art.flower, {"color": YELLOW}),
    "sun": (art.sun, {}), "cloud": (art.cloud, {}), "engine": (art.engine, {}),
    "snowflakeBlue": (art.snowflake, {"color": "#bfe3ff"}),
}


def paths(kind, cx=0, cy=0, s=70):
    fn, kw = ART[kind]
    return fn(cx, cy, s, **kw)


def drawing(lib, kind, s=70):
    """The shape of a drawing centred on its registration point."""
    name = "art_%s_%d" % (kind, s)
    return lib.once(name, lambda: lib.shape(name, paths(kind, 0, 0, s)))


def pad(lib, w, h, x=0, y=0, r=None):
    """An invisible pad over a box, so a finger anywhere on it counts."""
    name = "pad_%d_%d_%d_%d" % (w, h, x, y)
    return lib.once(name, lambda: lib.shape(name, [P(Pen(0, 0, 1).rrect(x, y, w, h, r if r is not None else
                                                                           min(w, h) * 0.3).d(), "#ffffff00")]))


def thing(lib, name, kind, s=70, centred=True):
    """A tappable object: the drawing over a pad of its box. Centred on its
    registration point, or with the registration point at the top left of
    its box (where games take the centre as x + w/2, y + h/2)."""
    o = 0 if centred else s * 1.1
    return lib.clip(name, children=[place(pad(lib, int(2.2 * s), int(2.2 * s), int(-1.1 * s), int(-1.1 * s)),
                                          x=o, y=o),
                                    place(drawing(lib, kind, s), x=o, y=o)])


def backing(lib, top="#e9f9ff", bottom="#c9f0c0", extra=()):
    """An opaque playmat with a sky and a meadow, as decoration."""
    d = Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d()
    from clipkit import linear
    return decor(panel(lib, "panel", [top, P(d, linear(0, -400, 0, 400, (0, top), (1, bottom)))] + list(extra)))


def star_anim(lib):
    """The in-clip star of a find: a burst that grows, spins and fades."""
    def build():
        lib.shape("pairStar", [P(round_star_d(0, 0, 46, 22), YELLOW, stroke(5, ORANGE)),
                               P(round_star_d(0, 0, 26, 13), "#fff3a0")])
        lib.shape("pairSpark", [P(star_d(0, 0, 14, 6, 4, -90), WHITE, stroke(3, YELLOW))])
        kids = [place("pairStar", scale=0.3, tween=True, ease="quadOut",
                      keys=[key(5, scale=1.2, rot=30), key(12, scale=0.6, rot=90, alpha=0, tween=False)])]
        for i in range(6):
            a = math.radians(i * 60 - 90)
            kids.append(place("pairSpark", x=10 * math.cos(a), y=10 * math.sin(a), frm=2, tween=True,
                              ease="quadOut", keys=[key(12, x=70 * math.cos(a), y=70 * math.sin(a), rot=90,
                                                        alpha=0, tween=False)]))
        lib.clip("PairStar", frames=12, stops=[12], children=kids)
    return lib.once("PairStar", build)


def title(lib, name, text, y=-330, size=44):
    return decor(text_sym(lib, name, text, size, INK, 900), y=y)


# ================================================================ odd one out

ODD_XS = [-360, -120, 120, 360]


def odd_set(lib, name, n, objs, odd, centred, tilt=(0, 0, 0, 0)):
    """A set of four objects in a row: `right` (the odd one, at index
    `odd`) and the wrong ones w1, w2, w3."""
    s = 80
    kids = []
    wrong = 0
    for i, kind in enumerate(objs):
        inst = "right" if i == odd else "w%d" % (wrong := wrong + 1)
        sym = thing(lib, "%s_%d_%d" % (name, n, i), kind, s, centred=centred)
        off = 0 if centred else -s * 1.1
        kids.append(place(sym, name=inst, x=ODD_XS[i] + off, y=off, rot=tilt[i]))
    return lib.clip("Set%d" % n, children=kids)


def party(lib):
    """`final`: little stars popping all over the board."""
    return rest_clip(lib, "finalParty", sparkles(lib, [(-420, -180), (400, -200), (-200, 250), (260, 240),
                                                       (0, -230)], 2, 14, 30), 30)


def odd_board(sets, name, deco_text):
    """All sets on one board: `sets` lists (objects, index of the odd one),
    each object a drawing name, with its registration point at the top left."""
    lib = Lib()
    kids = [backing(lib), title(lib, "oddTitle", deco_text)]
    for n, (objs, odd) in enumerate(sets, 1):
        kids.append(place(odd_set(lib, name, n, objs, odd, False), name="set_%d" % n, y=40))
    kids.append(decor(party(lib), name="final"))
    kids.append(place(marker(lib), name="_startPt", x=0, y=300))
    return root_of(lib, lib.clip("OddBoard", children=kids))


def odd_mix():
    return odd_board([(["apple", "banana", "car", "pear"], 2),
                      (["fish", "fishTeal", "fishPink", "bird"], 3),
                      (["frog", "circle", "square", "triangle"], 0),
                      (["car", "strawberry", "carBlue", "rocket"], 1)], "mix", "Which one does not belong?")


def odd_winter():
    return odd_board([(["snowflake", "snowflake", "sun", "snowflakeBlue"], 2),
                      (["cow", "rocket", "cow", "cow"], 1),
                      (["snowman", "snowman", "snowman", "apple"], 3)], "winter", "Find the odd one!")


def cross_clip(lib):
    """The mark of a wrong tap: a red cross that pops up and fades."""
    d = Pen(0, 0, 1).M(-34, -34).L(34, 34).M(34, -34).L(-34, 34).d()
    lib.shape("crossArt", [P(d, None, stroke(22, WHITE)), P(d, None, stroke(14, RED))])
    return lib.clip("Cross", frames=10, stops=[1, 10], children=[
        place("crossArt", scale=0.4, frm=1, tween=True, ease="quadOut",
              keys=[key(4, scale=1.15), key(6, scale=1.0), key(10, alpha=0, tween=False)])])


def oddp_board(frames, name, deco_text):
    """One set per frame of the board: `frames` lists (objects, index of the
    odd one). The objects are centred on their registration points, tilted
    a little."""
    lib = Lib()
    n = len(frames)
    kids = [dict(backing(lib), to=n), dict(title(lib, "oddTitle", deco_text), to=n)]
    for k, (objs, odd) in enumerate(frames, 1):
        sym = odd_set(lib, name, k, objs, odd, True, tilt=(-8, 6, -5, 9))
        kids.append(place(sym, name="set_%d" % k, y=40, frm=k, to=k))
    kids.append(decor(cross_clip(lib), name="cross", to=n))
    kids.append(decor(party(lib), name="final", to=n))
    kids.append(place(marker(lib), name="_startPt", x=0, y=300, to=n))
    return root_of(lib, lib.clip("OddPBoard", frames=n, stops="all", children=kids))


def oddp_ocean():
    return oddp_board([(["fish", "fishTeal", "car", "fishPink"], 2),
                       (["frog", "frog", "frog", "fishBlue"], 3),
                       (["banana", "fish", "fishTeal", "fishPink"], 0)], "ocean", "Tap the one that is different!")


def oddp_shapes():
    return oddp_board([(["circle", "circleBlue", "square", "circleGreen"], 2),
                       (["star", "starPink", "starOrange", "heart"], 3)], "shapes", "Which shape is different?")


# ================================================================ counting

def count_card(lib, name, n, kind, flag=False):
    """An answer: a card with n drawings on it, all one shape, so the clip
    the finger hits is the answer itself; with `flag` a little flag clip
    sits in its corner (a tap on the flag reads the flag's name)."""
    w, h = 200, 200
    ps = [P(Pen(0, 0, 1).rrect(0, 0, w, h, 30).d(), WHITE, stroke(6, shade(SKY, 0.8)))]
    rows = (n + 2) // 3
    s = 29 if n > 2 else 38
    for i in range(n):
        r, c = divmod(i, 3)
        in_row = min(3, n - r * 3)
        cx = w / 2 + (c - (in_row - 1) / 2) * 2.25 * s
        cy = h / 2 + (r - (rows - 1) / 2) * 70
        ps += paths(kind, cx, cy, s)
    shape = lib.shape(name + "Art", ps)
    kids = [place(shape)]
    if flag:
        def build():
            pole = Pen(0, 0, 1).rrect(0, 0, 5, 56, 2)
            cloth = Pen(0, 0, 1).M(5, 2).L(40, 12).L(5, 24).Z()
            lib.shape("flagArt", [P(pole.d(), BROWN), P(cloth.d(), RED, art.ink(20, 0.1))])
            lib.clip("Flag", children=[place("flagArt")])
        kids.append(place(lib.once("Flag", build), name="flag", x=w - 46, y=-20))
    return lib.clip(name, children=kids)


def number_card(lib, n):
    """A display: the number, big, on a round sign."""
    name = "Number%d" % n
    sign = lib.once("numberSign", lambda: lib.shape("numberSign", [
        P(Pen(0, 0, 1).circle(0, 0, 80).d(), YELLOW, stroke(8, ORANGE)),
        P(Pen(0, 0, 1).circle(0, 0, 64).d(), "#fff3a0")]))
    digit = text_sym(lib, "digit%d" % n, str(n), 96, INK, 130)
    return lib.clip(name, children=[place(sign), place(digit, y=4)])


def count_board(boards, numbers, name, deco_text, flagged=None):
    """Boards (name, drawing kind, order of the numbers); displays for the numbers."""
    lib = Lib()
    kids = [backing(lib, "#fff6e0", "#ffe0ec"), title(lib, "countTitle", deco_text, y=-340, size=40)]
    for n in numbers:
        kids.append(place(number_card(lib, n), name="display_%d" % n, y=-170))
    for bname, kind, order in boards:
        answers = []
        x0 = -(len(order) * 230 - 30) / 2
        for i, n in enumerate(order):
            flag = flagged == (bname, n)
            card = count_card(lib, "%s_%s_%d" % (name, bname, n), n, kind, flag)
            answers.append(place(card, name="obj_%d" % n, x=x0 + i * 230, y=0))
        kids.append(place(lib.clip("Board_" + bname, children=answers), name="set_" + bname, y=40))
    kids.append(place(marker(lib), name="_startPt", x=0, y=320))
    return root_of(lib, lib.clip("CountBoard", children=kids))


def count_fruit():
    return count_board([("a", "apple", [2, 4, 1, 3]), ("b", "pear", [3, 1, 4, 2]),
                        ("c", "strawberry", [1, 3, 2, 4])], [1, 2, 3, 4], "fruit", "How many? Tap the right card!")


def count_vehicles():
    return count_board([("1", "car", [5, 2, 3]), ("2", "carBlue", [3, 5, 2])], [2, 3, 5], "cars",
                       "Count the cars!", flagged=("2", 5))


# ================================================================ spot the difference

def spot_board(diffs, name, scene_left, frame_color):
    """Two pictures side by side; `diffs` lists (x, y, drawing, different
    drawing or None for missing, size) in the picture's own coordinates."""
    lib = Lib()
    kids = [backing(lib, "#eaf6ff", "#d9f2ff")]
    pw, ph = 500, 560
    centres = [(-262, 30), (262, 30)]
    for side, (cx, cy) in enumerate(centres):
        pic = [P(Pen(cx, cy, 1).rrect(-pw / 2, -ph / 2, pw, ph, 30).d(), frame_color[0],
                 stroke(10, frame_color[1]))]
        pic += scene_left(cx, cy)
        lib.shape("picture%d" % side, pic)
        kids.append(decor("picture%d" % side))
    star = star_anim(lib)
    for i, (x, y, kind, other, s) in enumerate(diffs):
        same = drawing(lib, kind, s)
        bx = int(-1.15 * s)
        pd = pad(lib, int(2.3 * s), int(2.3 * s), bx, bx)
        opt = lib.clip("%sOpt%d" % (name, i), children=[place(pd), place(same)])
        diff = [place(pd, frm=2)] + ([place(drawing(lib, other, s), frm=2)] if other else [])
        ans = lib.clip("%sAns%d" % (name, i), frames=2, stops="all",
                       children=[place(pd, to=1), place(same, to=1)] + diff)
        kids.append(place(opt, name="opt%d" % i, x=centres[0][0] + x, y=centres[0][1] + y))
        kids.append(place(ans, name="ans%d" % i, x=centres[1][0] + x, y=centres[1][1] + y))
    pill = lib.shape("scorePill", [P(Pen(0, 0, 1).rrect(-200, 0, 200, 60, 30).d(), WHITE, stroke(5, ORANGE))])
    txt = lib.text("scoreText", [-190, 8, 180, 44], "0 / 0", size=34, color=INK, align="center")
    kids.append(decor(lib.clip("Score", children=[place(pill), place(txt, name="txt")]), name="score",
                      x=560, y=-380))
    kids.append(decor(star, name="starAnim1"))
    kids.append(decor(star, name="starAnim2"))
    kids.append(place(marker(lib), name="_startPt", x=-262, y=300))
    return root_of(lib, lib.clip("SpotBoard", children=kids))


def farm_scene(cx, cy):
    out = [P(Pen(cx, cy, 1).rrect(-240, 60, 480, 210, 24).d(), "#8fdc6f")]
    out += art.house(cx - 110, cy + 10, 95, roof=RED)
    out += art.tree(cx + 150, cy - 10, 80)
    return out


def spot_farm():
    diffs = [(-150, -200, "sun", "cloud", 50), (130, 170, "cow", "frog", 60),
             (-170, 200, "flower", "flowerPurple", 40), (40, -150, "bird", "birdRed", 45)]
    return spot_board(diffs, "farm", farm_scene, ("#fffbea", "#e6b35a"))


def sea_scene(cx, cy):
    out = [P(Pen(cx, cy, 1).rrect(-240, -270, 480, 540, 24).d(), "#7fd0f5")]
    out += [P(Pen(cx, cy, 1).rrect(-240, 200, 480, 70, 20).d(), "#f7df9c")]
    out += art.bubble(cx - 60, cy - 40, 14) + art.bubble(cx + 100, cy + 120, 10)
    return out


def spot_ocean():
    diffs = [(-120, -150, "fish", "fishPink", 60), (120, 50, "fishTeal", None, 55), (-130, 170, "star", "starPink", 45)]
    return spot_board(diffs, "sea", sea_scene, ("#e8f8ff", "#3a86ff"))


# ================================================================ finding

def asked_screen(lib, kinds):
    """objScreen: frame k shows the picture of obj<k> in a frame."""
    frame = lib.shape("askFrame", [P(Pen(0, 0, 1).rrect(-90, -90, 180, 180, 30).d(), WHITE, stroke(8, ORANGE))])
    kids = [place(frame, to=len(kinds))]
    for k, kind in enumerate(kinds, 1):
        kids.append(place(drawing(lib, kind, 60), frm=k, to=k))
    return lib.clip("AskScreen", frames=len(kinds), stops="all", children=kids)


def progress(lib, n):
    """carrier: n + 1 frames, one more star lit per find."""
    kids = [place(lib.shape("barBack", [P(Pen(0, 0, 1).rrect(-40, -40, 80 * n + 20, 80, 40).d(), WHITE,
                                            stroke(5, shade(SKY, 0.7)))]), to=n + 1)]
    dim = lib.shape("dimStar", [P(round_star_d(0, 0, 28, 14), "#dfe4f0")])
    lit = lib.shape("litStar", [P(round_star_d(0, 0, 28, 14), YELLOW, stroke(4, ORANGE))])
    for i in range(n):
        kids.append(place(dim, x=i * 80, to=i + 1))
        kids.append(place(lit, x=i * 80, frm=i + 2, to=n + 1))
    return lib.clip("Progress", frames=n + 1, stops="all", children=kids)


def focus_clips(lib):
    ring = Pen(0, 0, 1).circle(0, 0, 70).d()
    tick = Pen(0, 0, 1).M(-28, 2).L(-6, 24).L(32, -22).d()
    cross = Pen(0, 0, 1).M(-24, -24).L(24, 24).M(24, -24).L(-24, 24).d()
    stop = lib.clip("FocusStop", frames=2, stops="all", children=[
        place(lib.shape("focusRight", [P(ring, None, stroke(10, GREEN)), P(tick, None, stroke(12, GREEN))]), to=1),
        place(lib.shape("focusWrong", [P(ring, None, stroke(10, RED)), P(cross, None, stroke(12, RED))]), frm=2)])
    arrow = lib.shape("focusArrow", [P(Pen(0, 0, 1).M(0, 0).L(-30, -40).L(-12, -40).L(-12, -80).L(12, -80)
                                       .L(12, -40).L(30, -40).Z().d(), PINK, stroke(5, WHITE))])
    play = lib.clip("FocusPlay", frames=16, children=[
        place(arrow, tween=True, ease="quadInOut", keys=[key(8, y=-18, ease="quadInOut"), key(16, y=0, tween=False)])])
    return stop, play


def popup_clip(lib, text):
    bubble = lib.shape("popupBubble", [P(Pen(0, 0, 1).rrect(-230, -80, 460, 160, 60).d(), WHITE,
                                         stroke(8, PURPLE))])
    words = text_sym(lib, "popupText", text, 50, PURPLE, 420)
    inner = lib.clip("PopupInner", children=[place(bubble), place(words)])
    return lib.clip("Popup", frames=24, stops=[24], children=[
        place(inner, scale=0.2, tween=True, ease="quadOut", keys=[key(6, scale=1.05), key(9, scale=1.0),
                                                                  key(20, scale=1.0), key(24, scale=0.2, alpha=0,
                                                                                          tween=False)])])


def find_board(objs, decoys, name, deco_text, focus=False, popup=None, bg=("#e9f9ff", "#c9f0c0"),
               scenery=()):
    """Objects obj1..objN = (drawing, x, y, label or None, animated); decoys
    likewise (named obj<N+1>..)."""
    lib = Lib()
    kids = [backing(lib, bg[0], bg[1], scenery), title(lib, "findTitle", deco_text, y=-350, size=36)]
    n = len(objs)
    for k, (kind, x, y, label, anim) in enumerate(objs + decoys, 1):
        s = 62
        base = [place(pad(lib, int(2.2 * s), int(2.2 * s), int(-1.1 * s), int(-1.1 * s)))]
        if anim:
            frames = 18
            body = [place(drawing(lib, kind, s), tween=True, ease="quadOut",
                          keys=[key(6, y=-50, sx=0.9, sy=1.1, ease="quadIn"), key(12, y=0, sx=1.1, sy=0.9),
                                key(15, sx=1, sy=1), key(18, tween=False)])]
            sym = lib.clip("%s%d" % (name, k), frames=frames, stops=[frames], labels={label: 7} if label else None,
                           children=base + body)
        else:
            sym = lib.clip("%s%d" % (name, k), frames=1, labels={label: 1} if label else None,
                           children=base + [place(drawing(lib, kind, s))])
        kids.append(place(sym, name="obj%d" % k, x=x, y=y))
    kids.append(place(asked_screen(lib, [o[0] for o in objs]), name="objScreen", x=-300, y=-200))
    kids.append(decor(progress(lib, n), name="carrier", x=120, y=-230))
    if focus:
        stop, play = focus_clips(lib)
        kids.append(decor(stop, name="focusObj_stop", x=-300, y=-200))
        kids.append(decor(play, name="focusObj_play", x=-160, y=-150, rot=-90))
    if popup:
        kids.append(decor(popup_clip(lib, popup), name="popup", x=0, y=-40))
    kids.append(place(marker(lib), name="_startPt", x=objs[0][1] - 70, y=objs[0][2]))
    return root_of(lib, lib.clip("FindBoard", children=kids))


def find_farm():
    objs = [("cow", -250, 130, "PS_Cow", False), ("frog", 330, 230, "PS_Frog", False),
            ("bird", 60, -60, "PS_Bird", False)]
    decoys = [("bear", -20, 220, None, False), ("lion", 380, -40, None, False)]
    scen = art.tree(-470, 40, 90) + art.house(480, 250, 80)
    return find_board(objs, decoys, "farm", "Find the animal in the picture!", focus=True, scenery=scen)


def find_ocean():
    objs = [("fish", -220, 80, None, False), ("star", 300, 220, None, False), ("frog", 80, 260, None, False)]
    decoys = [("fishPink", 330, -20, None, False), ("fishTeal", -60, -40, None, False)]
    scen = art.bubble(-480, 120, 18) + art.bubble(470, 100, 14) + art.bubble(-300, 300, 12)
    return find_board(objs, decoys, "sea", "Find it in the sea!", popup="Find it!", bg=("#bfeaff", "#5fb8e8"),
                      scenery=scen)


def play_vehicles():
    objs = [("car", -250, 170, "PS_Horn.mp3", True), ("rocket", 320, 120, "PS_Whoosh.mp3", True),
            ("engine", 40, 240, None, True)]
    scen = art.cloud(-420, 20, 50) + art.cloud(430, -60, 40) + art.sun(480, 260, 50)
    return find_board(objs, [], "ride", "Find it and watch it go!", popup="Look!", scenery=scen)


def play_animals():
    objs = [("frog", -260, 200, "PS_Frog.mp3", True), ("bird", 280, 40, "PS_Bird.mp3", True),
            ("lion", 60, 220, None, True)]
    scen = art.tree(-470, 60, 90) + art.flower(460, 300, 34, PINK) + art.flower(-120, 330, 28, YELLOW)
    return find_board(objs, [], "zoo", "Find the animal and make it jump!", focus=True, scenery=scen)


# ================================================================ hidden objects

def tick_clip(lib):
    def build():
        d = Pen(0, 0, 1).M(-20, 0).L(-5, 16).L(22, -16).d()
        lib.shape("tickArt", [P(Pen(0, 0, 1).circle(0, 0, 26).d(), GREEN, stroke(4, WHITE)),
                              P(d, None, stroke(8, WHITE))])
        lib.clip("Tick", children=[place("tickArt")])
    return lib.once("Tick", build)


def hidden_board(targets, slots, name, deco_text, scenery, bg):
    """Targets (drawing, x, y, size) hidden in the scene; `slots` slots in
    a strip along the bottom."""
    lib = Lib()
    L = len(targets)
    kids = [backing(lib, bg[0], bg[1], scenery), title(lib, "hideTitle", deco_text, y=-350, size=36)]
    tick = tick_clip(lib)
    for k, (kind, x, y, s) in enumerate(targets, 1):
        b = int(1.1 * s)
        tsym = lib.clip("%sTarget%d" % (name, k), children=[place(pad(lib, 2 * b, 2 * b, -b, -b)),
                                                            place(drawing(lib, kind, s)),
                                                            place(tick, name="check", x=s * 0.7, y=-s * 0.7)])
        kids.append(place(tsym, name="Target_obj%d" % k, x=x, y=y))
    card = lib.shape("slotCard", [P(Pen(0, 0, 1).rrect(-70, -70, 140, 140, 26).d(), WHITE, stroke(6, ORANGE))])
    skids = [place(card, to=L + 1)]
    for k, (kind, _, _, _) in enumerate(targets, 1):
        skids.append(place(drawing(lib, kind, 48), frm=k + 1, to=k + 1))
    skids.append(place(tick, name="check", x=48, y=-48, to=L + 1))
    slot = lib.clip("Slot", frames=L + 1, stops="all", labels={"obj%d" % k: k + 1 for k in range(1, L + 1)},
                    children=skids)
    strip = lib.shape("slotStrip", [P(Pen(0, 0, 1).rrect(-slots * 90 - 10, -90, slots * 180 + 20, 180, 40).d(),
                                      "#ffffffaa")])
    kids.append(decor(strip, y=290))
    for i in range(slots):
        kids.append(place(slot, name="option%d" % (i + 1), x=-(slots - 1) * 90 + i * 180, y=290))
    kids.append(place(marker(lib), name="_startPt", x=0, y=150))
    return root_of(lib, lib.clip("HiddenBoard", children=kids))


def hidden_garden():
    targets = [("apple", -430, -120, 34), ("strawberry", 250, 80, 30), ("bird", 420, -200, 34),
               ("frog", -160, 130, 32), ("heartRed", 60, -180, 28), ("star", -320, 60, 28)]
    scen = art.tree(-430, -60, 120) + art.house(280, -20, 120) + art.flower(-30, 120, 40, PINK) + \
        art.flower(460, 120, 36, PURPLE) + art.sun(-150, -240, 50)
    return hidden_board(targets, 3, "garden", "Find the hidden things!", scen, ("#e3f6ff", "#bde8a8"))


def hidden_winter():
    targets = [("snowflake", -380, -150, 30), ("heart", 200, 100, 28), ("star", 420, -230, 28),
               ("fish", -120, 60, 30), ("apple", 320, -60, 28)]
    scen = art.snowman(-300, 20, 110) + art.tree(420, 0, 110) + art.snowflake(0, -200, 36) + \
        art.snowflake(-480, 150, 26) + art.cloud(150, -250, 50)
    return hidden_board(targets, 4, "winter", "Find the things in the snow!", scen, ("#eef6ff", "#ffffff"))


# ================================================================ the package

def clips():
    return {
        "odd_mix": odd_mix(),
        "odd_winter": odd_winter(),
        "oddp_ocean": oddp_ocean(),
        "oddp_shapes": oddp_shapes(),
        "count_fruit": count_fruit(),
        "count_vehicles": count_vehicles(),
        "spot_farm": spot_farm(),
        "spot_ocean": spot_ocean(),
        "find_farm": find_farm(),
        "find_ocean": find_ocean(),
        "play_vehicles": play_vehicles(),
        "play_animals": play_animals(),
        "hidden_garden": hidden_garden(),
        "hidden_winter": hidden_winter(),
    }


def rows():
    bell, tada = "CommonSounds/right_bell.mp3", "CommonSounds/final_tada.mp3"
    b = ID_BASE
    return [
        row(b + 1, "odd_mix", "OddOneOut_Act", 3, [2, 3, 4], BgName="bg_sky", Instruction="oddOneOut"),
        row(b + 2, "odd_winter", "OddOneOut_Act", 3, [8, 7], BgName="bg_winter", Instruction="oddOneOut"),
        row(b + 3, "oddp_ocean", "BG_OddOneOut_ActP", 3, [5, 1], Instruction="oddOneOut", FinalSound=tada),
        row(b + 4, "oddp_shapes", "BG_OddOneOut_ActP", 2, [3, 6], Instruction="oddOneOut"),
        row(b + 5, "count_fruit", "CountObjects_Act", 3, [2, 6], Instruction="countObjects"),
        row(b + 6, "count_vehicles", "CountObjects_Act", 2, [4, 6, 8], Instruction="countObjects"),
        row(b + 7, "spot_farm", "spotTheDifference", 4, [7, 1], Instruction="spotDifference", RightSound=bell),
        row(b + 8, "spot_ocean", "spotTheDifference", 3, [5, 8], Instruction="spotDifference", RightSound=bell),
        row(b + 9, "find_farm", "FindGivenObject_Act", 3, [7, 1], Instruction="findObject"),
        row(b + 10, "find_ocean", "FindGivenObject_Act", 3, [5, 6], Instruction="findObject", RightSound=bell),
        row(b + 11, "play_vehicles", "FindObjToPlay_Act", 3, [4, 3], Instruction="findToPlay"),
        row(b + 12, "play_animals", "FindObjToPlay_Act", 3, [1, 7], Instruction="findToPlay"),
        row(b + 13, "hidden_garden", "HiddenObjectK", 3, [2, 1, 7], BgName="bg_meadow", Instruction="hiddenObjects",
            FinalSound=tada),
        row(b + 14, "hidden_winter", "HiddenObjectK", 3, [8, 3], Instruction="hiddenObjects"),
    ]


def sounds():
    out = {"CommonSounds/Cow.mp3": speak("Cow! Moo!", "en", 140, 66)}
    out["CommonSounds/Horn.mp3"] = tune([voice([("A4", .16), (None, .06), ("A4", .3)], "square", .3, .85),
                                         voice([("C#5", .16), (None, .06), ("C#5", .3)], "square", .2, .85)],
                                        post=["norm", "-3"])
    out["CommonSounds/Whoosh.mp3"] = sweep([["0.5", "pinknoise"]], post=["bandpass", "1200", "3q", "fade", "q",
                                                                               "0.15", "0.5", "0.3", "norm", "-4"])
    for name, text in {"oddOneOut": "Tap the one that does not belong!",
                       "countObjects": "Count, and tap the card with that many!",
                       "spotDifference": "Find the differences between the two pictures!",
                       "findObject": "Find the one in the box, and tap it!",
                       "findToPlay": "Find it, and tap it to play!",
                       "hiddenObjects": "Find the hidden things in the picture!"}.items():
        out["CommonSounds/voiceOver/%s.mp3" % name] = speak(text, "en", 135, 58)
    return out


def check(doc, r, sound_paths, named):
    """The names each game looks for on its board."""
    errors = []
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    n = r["ActivityNum"]
    cls = r["ClassName"]
    need = ["_startPt"]
    if cls in ("FindGivenObject_Act", "FindObjToPlay_Act"):
        need += ["objScreen", "carrier"] + ["obj%d" % k for k in range(1, n + 1)]
    elif cls == "spotTheDifference":
        need += ["score", "starAnim1", "starAnim2"] + ["opt%d" % i for i in range(n)] + ["ans%d" % i for i in range(n)]
    elif cls == "BG_OddOneOut_ActP":
        need += ["cross"]
    for name in need:
        if name not in kids:
            errors.append("%s: mainAct lacks %s" % (r["SwfName"], name))
    if cls in ("OddOneOut_Act", "CountObjects_Act") and sum("set" in k for k in kids) < n:
        errors.append("%s: fewer sets than ActivityNum" % r["SwfName"])
    return errors
