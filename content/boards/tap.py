"""Boards of the tap games, where the child taps what is asked.

Odd one out (`OddOneOut_Act`, `BG_OddOneOut_ActP`), counting
(`CountObjects_Act`), spot the difference (`spotTheDifference`), finding
the asked object (`FindGivenObject_Act`, `FindObjToPlay_Act`) and hidden
objects (`HiddenObjectK`):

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

Tap to play, moving objects, tap to progress, pairs, cards, moles and
balloons (`TapToPlay_Act`, `TapMovingObjects_Act`, `TapToProgress_Act`,
`MatchObjects_Act`, `MatchObjects_ActP`, `MatchCards_ActP`,
`WhackAMole_Act`, `Ballon_Pop_Act`); every other child of mainAct keeps
clear of these parts:
- tap to play: objects are the children whose name holds "obj" (decoys
  "objwrong"); `src`, `_target` and `final` are optional; a "PS_<name>"
  label on an object's frame speaks
  "CommonSounds/TapToPlay/Music/<name>.mp3";
- moving objects: wrappers "obj<k>_INNER" holding "obj<k>_TAP", decoys named
  exactly "objwrong" holding "_TAP";
- tap to progress: "obj1".."objN", "tap" labels (one name on several
  frames), a "stop" frame whose bottom child is an animated clip;
- pairs and cards: "obj<k>_1" and "obj<k>_2" (at most 9 pairs); the plain
  board's bottom child is its background; P boards and cards hold
  `starAnim1`, `starAnim2` and an `_inner` clip on each member's frame 3;
- moles "mole1".."moleN" (at most 9) with "whack1".."whackN" (a "stop"
  label); balloons "bub<k>" over a `bg` clip whose y is the line they rise
  to and whose height puts their start below the scene.

Act_Ids: the first group of games above numbers its rows from `ID_BASE`,
the second from `ID_BASE + 100`.
"""
import math

import art
from art import BLUE, BROWN, CREAM, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import decor, ground, marker, panel, rest_clip, root_of, sparkles, text_sym
from boards import row
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen
from sounds import speak, sweep, tune, voice

ID_BASE = 300
CLASSES = ("OddOneOut_Act", "BG_OddOneOut_ActP", "CountObjects_Act", "spotTheDifference",
           "FindGivenObject_Act", "FindObjToPlay_Act", "HiddenObjectK",
           "TapToPlay_Act", "TapMovingObjects_Act", "TapToProgress_Act", "MatchObjects_Act",
           "MatchObjects_ActP", "MatchCards_ActP", "WhackAMole_Act", "Ballon_Pop_Act")


# ------------------------------------------------------------ winter drawings

def mitten(cx, cy, s, color=RED):
    """A woolly mitten, thumb up, with a white cuff."""
    hand = Pen(cx, cy, s).M(-0.5, 0.55).L(-0.55, -0.2).C(-0.6, -0.95, 0.45, -1.0, 0.48, -0.25).L(0.5, 0.55).Z()
    thumb = Pen(cx, cy, s).M(0.45, -0.05).C(0.85, -0.3, 1.0, 0.15, 0.5, 0.35).Z()
    cuff = Pen(cx, cy, s).rrect(-0.62, 0.48, 1.24, 0.4, 0.14)
    out = [P(thumb.d(), color, art.ink(s, 0.06)), P(hand.d(), color, art.ink(s, 0.06)),
           P(cuff.d(), WHITE, art.ink(s, 0.06))]
    out.append(P(Pen(cx, cy, s).M(-0.3, -0.1).L(0.3, -0.1).M(-0.32, 0.2).L(0.32, 0.2).d(), None,
                 stroke(art.lw(s, 0.06), "#ffffffaa")))
    return out


def woolly_hat(cx, cy, s, color=PURPLE):
    """A bobble hat: dome, striped rim and a white bobble."""
    dome = Pen(cx, cy, s).M(-0.75, 0.35).C(-0.75, -0.65, 0.75, -0.65, 0.75, 0.35).Z()
    rim = Pen(cx, cy, s).rrect(-0.85, 0.25, 1.7, 0.42, 0.16)
    return [P(dome.d(), color, art.ink(s, 0.06)),
            P(Pen(cx, cy, s).M(-0.6, -0.05).Q(0, -0.2, 0.6, -0.05).d(), None, stroke(art.lw(s, 0.08), YELLOW)),
            P(rim.d(), YELLOW, art.ink(s, 0.06)),
            P(Pen(cx, cy, s).circle(0, -0.72, 0.24).d(), WHITE, art.ink(s, 0.05))]


def fir_tree(cx, cy, s, color="#2e9e5b"):
    """A fir tree in three tiers on a brown trunk."""
    out = [P(Pen(cx, cy, s).rect(-0.12, 0.7, 0.24, 0.3).d(), BROWN, art.ink(s, 0.05))]
    for top, bottom, half in ((-1.0, -0.2, 0.45), (-0.6, 0.3, 0.62), (-0.15, 0.75, 0.8)):
        out.append(P(Pen(cx, cy, s).poly([(0, top), (half, bottom), (-half, bottom)]).d(), color,
                     art.ink(s, 0.05)))
    return out


def inked_snowflake(cx, cy, s, color=WHITE):
    """A snowflake with a dark edge, so a white one shows on a pale sky."""
    p = Pen(cx, cy, s)
    for i in range(3):
        a = math.radians(i * 60)
        p.M(-math.cos(a), -math.sin(a)).L(math.cos(a), math.sin(a))
    for i in range(6):
        a = math.radians(i * 60)
        x, y = 0.62 * math.cos(a), 0.62 * math.sin(a)
        for b in (a + math.radians(45), a - math.radians(45)):
            p.M(x, y).L(x + 0.3 * math.cos(b), y + 0.3 * math.sin(b))
    d = p.d()
    return [P(d, None, stroke(art.lw(s, 0.28), "#3d5a99")), P(d, None, stroke(art.lw(s, 0.15), color))]


GOLD = "#f2b705"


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
    "snowflakeInk": (inked_snowflake, {}), "snowflakeDeep": (inked_snowflake, {"color": "#7fc4ff"}),
    "mitten": (mitten, {}), "hat": (woolly_hat, {}), "firTree": (fir_tree, {}),
    "penguin": (lambda cx, cy, s: penguin_art(cx, cy, s * 0.9), {}),
    "jelly": (lambda cx, cy, s: jelly(cx, cy - s * 0.2, s * 0.95), {}),
    "squareRed": (art.shape_square, {"color": RED}), "squareGreen": (art.shape_square, {"color": GREEN}),
    "triangleBlue": (art.shape_triangle, {"color": BLUE}), "trianglePink": (art.shape_triangle, {"color": PINK}),
}


def paths(kind, cx=0, cy=0, s=70):
    fn, kw = ART[kind]
    return fn(cx, cy, s, **kw)


def drawing(lib, kind, s=70):
    """The shape of a drawing centred on its registration point."""
    name = "art_%s_%d" % (kind, s)
    return lib.once(name, lambda: lib.shape(name, paths(kind, 0, 0, s)))


def box_pad(lib, w, h, x=0, y=0, r=None):
    """An invisible pad over a box, so a finger anywhere on it counts."""
    name = "pad_%d_%d_%d_%d" % (w, h, x, y)
    return lib.once(name, lambda: lib.shape(name, [P(Pen(0, 0, 1).rrect(x, y, w, h, r if r is not None else
                                                                           min(w, h) * 0.3).d(), "#ffffff00")]))


def thing(lib, name, kind, s=70, centred=True):
    """A tappable object: the drawing over a pad of its box. Centred on its
    registration point, or with the registration point at the top left of
    its box (where games take the centre as x + w/2, y + h/2)."""
    o = 0 if centred else s * 1.1
    return lib.clip(name, children=[place(box_pad(lib, int(2.2 * s), int(2.2 * s), int(-1.1 * s), int(-1.1 * s)),
                                          x=o, y=o),
                                    place(drawing(lib, kind, s), x=o, y=o)])


def backing(lib, top="#e9f9ff", bottom="#c9f0c0", extra=()):
    """An opaque playmat with a sky and a meadow, as decoration."""
    d = Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d()
    from clip_writer import linear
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


def celebration(lib, name, pts, frames=30, loop=False):
    """Big stars that pop up over the board and stay. A looping one keeps
    twinkling (for a `final` that plays while it is hidden); otherwise it
    plays once and rests with every star showing."""
    sym = lib.once("cheerStar", lambda: lib.shape("cheerStar", [P(round_star_d(0, 0, 40, 19), YELLOW,
                                                                    stroke(6, ORANGE)),
                                                                  P(round_star_d(0, 0, 20, 10), "#fff3a0")]))
    kids = []
    for i, (x, y) in enumerate(pts):
        if loop:
            big = 1.25 if i % 2 else 0.85
            kids.append(place(sym, x=x, y=y, scale=2.1 - big, tween=True, ease="quadInOut",
                              keys=[key(frames // 2, scale=big, rot=20 if i % 2 else -20, ease="quadInOut"),
                                    key(frames, scale=2.1 - big, rot=0, tween=False)]))
        else:
            f0 = 1 + (2 * i) % (frames - 12)
            kids.append(place(sym, x=x, y=y, scale=0.1, frm=f0, tween=True, ease="quadOut",
                              keys=[key(f0 + 6, scale=1.3, rot=30, ease="quadIn"),
                                    key(f0 + 10, scale=1, rot=0, tween=False)]))
    return lib.clip(name, frames=frames, stops=None if loop else [frames], children=kids)


def party(lib):
    """`final`: big stars twinkling round the board, over and over, so the
    win shows them whenever the game reveals them."""
    return celebration(lib, "finalParty", [(-440, -200), (440, -200), (-460, 250), (460, 250), (-220, -250),
                                           (220, -250), (0, 270)], loop=True)


def odd_board(sets, name, deco_text, sky=("#e9f9ff", "#c9f0c0")):
    """All sets on one board: `sets` lists (objects, index of the odd one),
    each object a drawing name, with its registration point at the top left."""
    lib = Lib()
    kids = [backing(lib, *sky), title(lib, "oddTitle", deco_text)]
    for n, (objs, odd) in enumerate(sets, 1):
        kids.append(place(odd_set(lib, name, n, objs, odd, False), name="set_%d" % n, y=40))
    kids.append(decor(party(lib), name="final"))
    kids.append(decor(marker(lib), name="_startPt", x=0, y=300))
    return root_of(lib, lib.clip("OddBoard", children=kids))


def odd_mix():
    return odd_board([(["triangle", "triangleBlue", "square", "trianglePink"], 2),
                      (["squareRed", "square", "squareGreen", "heartRed"], 3),
                      (["star", "heart", "starPink", "starOrange"], 1),
                      (["circle", "circleBlue", "circleGreen", "triangle"], 3)], "mix", "Which shape does not belong?")


def odd_winter():
    """Winter things on a deep sky, so white snow shows; one odd one a set."""
    return odd_board([(["snowflakeInk", "snowflakeInk", "sun", "snowflakeInk"], 2),
                      (["penguin", "penguin", "penguin", "snowman"], 3),
                      (["mitten", "hat", "mitten", "mitten"], 1)], "winter", "Find the odd one!",
                     ("#4f7fcf", "#bcd6f5"))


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
    kids.append(decor(marker(lib), name="_startPt", x=0, y=300, to=n))
    return root_of(lib, lib.clip("OddPBoard", frames=n, stops="all", children=kids))


def oddp_ocean():
    return oddp_board([(["fish", "fishTeal", "jelly", "fishPink"], 2),
                       (["jelly", "jelly", "jelly", "fishBlue"], 3),
                       (["fish", "star", "star", "star"], 0)], "ocean", "Tap the one that is different!")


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


def rosette(cx, cy, k=1.0):
    """A prize rosette: two ribbon tails under a gold disc with a star."""
    out = []
    for sx, colour in ((-1, RED), (1, BLUE)):
        tail = Pen(cx, cy, k).poly([(sx * 20, 40), (sx * 95, 190), (sx * 60, 175), (sx * 40, 215), (sx * -20, 60)])
        out.append(P(tail.d(), colour, art.ink(90 * k)))
    petals = Pen(cx, cy, k)
    for i in range(12):
        a = math.radians(i * 30)
        petals.circle(72 * math.cos(a), 72 * math.sin(a), 34)
    out.append(P(petals.d(), ORANGE, art.ink(90 * k)))
    out.append(P(Pen(cx, cy, k).circle(0, 0, 82).d(), YELLOW, art.ink(90 * k)))
    out.append(P(round_star_d(cx, cy, 52 * k, 24 * k), WHITE, stroke(5, ORANGE)))
    return out


def count_board(boards, numbers, name, deco_text, flagged=None):
    """Boards (name, drawing kind, order of the numbers); displays for the numbers."""
    lib = Lib()
    # Under the number sign lies a rosette, its ribbons showing below the
    # sign: the game hides the sign and the cards at the win, and the
    # rosette is what it then shows.
    kids = [backing(lib, "#fff6e0", "#ffe0ec", rosette(0, -170, 0.72)),
            title(lib, "countTitle", deco_text, y=-340, size=40)]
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
    kids.append(decor(marker(lib), name="_startPt", x=0, y=320))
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
        pd = box_pad(lib, int(2.3 * s), int(2.3 * s), bx, bx)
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
    kids.append(decor(marker(lib), name="_startPt", x=-262, y=300))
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
    # Every difference is a thing drawn differently, not a thing missing, so
    # both pictures show something where the child taps; the star lies in the
    # water, clear of the yellow sand.
    diffs = [(-120, -150, "fish", "fishPink", 60), (120, 50, "fishTeal", "jelly", 55),
             (-130, 110, "star", "starPink", 45)]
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
    s = 62
    o = 1.1 * s
    for k, (kind, x, y, label, anim) in enumerate(objs + decoys, 1):
        # The registration point is the top left of the object's box: the
        # games burst the star and point the hand at x + w / 2, y + h / 2.
        base = [place(box_pad(lib, int(2.2 * s), int(2.2 * s)))]
        if anim:
            frames = 18
            body = [place(drawing(lib, kind, s), x=o, y=o, tween=True, ease="quadOut",
                          keys=[key(6, y=o - 50, sx=0.9, sy=1.1, ease="quadIn"), key(12, y=o, sx=1.1, sy=0.9),
                                key(15, sx=1, sy=1), key(18, tween=False)])]
            sym = lib.clip("%s%d" % (name, k), frames=frames, stops=[frames], labels={label: 7} if label else None,
                           children=base + body)
        else:
            sym = lib.clip("%s%d" % (name, k), frames=1, labels={label: 1} if label else None,
                           children=base + [place(drawing(lib, kind, s), x=o, y=o)])
        kids.append(place(sym, name="obj%d" % k, x=x - o, y=y - o))
    kids.append(place(asked_screen(lib, [o[0] for o in objs]), name="objScreen", x=-300, y=-200))
    kids.append(decor(progress(lib, n), name="carrier", x=120, y=-230))
    if focus:
        stop, play = focus_clips(lib)
        kids.append(decor(stop, name="focusObj_stop", x=-300, y=-200))
        kids.append(decor(play, name="focusObj_play", x=-160, y=-150, rot=-90))
    if popup:
        kids.append(decor(popup_clip(lib, popup), name="popup", x=0, y=-40))
    kids.append(decor(marker(lib), name="_startPt", x=objs[0][1] - 70, y=objs[0][2]))
    return root_of(lib, lib.clip("FindBoard", children=kids))


def find_farm():
    objs = [("cow", -250, 130, "PS_Cow", False), ("frog", 330, 230, "PS_Frog", False),
            ("bird", 60, -60, "PS_Bird", False)]
    decoys = [("flowerYellow", -20, 220, None, False), ("birdRed", 380, -40, None, False)]
    scen = art.tree(-470, 40, 90) + art.house(480, 250, 80)
    return find_board(objs, decoys, "farm", "Find the animal in the picture!", focus=True, scenery=scen)


def find_ocean():
    objs = [("fish", -220, 80, None, False), ("star", 300, 220, None, False), ("jelly", 80, 260, None, False)]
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
        tsym = lib.clip("%sTarget%d" % (name, k), children=[place(box_pad(lib, 2 * b, 2 * b, -b, -b)),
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
    kids.append(decor(marker(lib), name="_startPt", x=0, y=150))
    return root_of(lib, lib.clip("HiddenBoard", children=kids))


def hidden_garden():
    targets = [("apple", -430, -120, 34), ("strawberry", 250, 80, 30), ("bird", 420, -200, 34),
               ("frog", -160, 130, 32), ("heartRed", 60, -180, 28), ("star", -320, 60, 28)]
    scen = art.tree(-430, -60, 120) + art.house(280, -20, 120) + art.flower(-30, 120, 40, PINK) + \
        art.flower(460, 120, 36, PURPLE) + art.sun(-150, -240, 50)
    return hidden_board(targets, 3, "garden", "Find the hidden things!", scen, ("#e3f6ff", "#bde8a8"))


def hidden_winter():
    """Winter things hidden in a snowy wood: every one coloured, so its card
    shows it on white, and one slot for each thing asked."""
    targets = [("mitten", -215, 40, 30), ("hat", 330, -120, 30), ("penguin", 60, 120, 34),
               ("snowflakeDeep", -60, -170, 30)]
    hills = [P(Pen(0, 0, 1).ellipse(-330, 170, 260, 70).d(), WHITE, stroke(5, "#b9d6ff")),
             P(Pen(0, 0, 1).ellipse(300, 180, 300, 80).d(), WHITE, stroke(5, "#b9d6ff"))]
    scen = hills + fir_tree(-470, -20, 110) + fir_tree(420, -20, 130) + fir_tree(200, 20, 80) + \
        art.snowman(-300, 20, 110) + art.cloud(150, -250, 50) + art.cloud(-120, -280, 36)
    return hidden_board(targets, 3, "winter", "Find the things in the snow!", scen, ("#cfe3ff", "#f4f9ff"))


# The type folder of the tap-to-play label sounds (see content/README.md).
PLAY_FOLDER = "CommonSounds/TapToPlay/Music/"
PLAY_WORDS = {"Moo": "Moo! Moo!", "Ribbit": "Ribbit! Ribbit!", "Tweet": "Tweet tweet!",
              "Blub": "Blub, blub, blub!", "Wobble": "Wobble wobble!", "Twinkle": "Twinkle, twinkle!"}
SHAKE = "CommonSounds/Shake.mp3"
FLIP = "CommonSounds/flipSound.mp3"
WHACK = "CommonSounds/whackBonk.mp3"
POP = "CommonSounds/balloonPop.mp3"

VOICE_OVERS = {
    "tapPlayFarm": "Tap the animals and watch them play!",
    "tapPlaySea": "Tap the sea friends, one at a time.",
    "tapMovingRoad": "Tap every car as it drives by!",
    "tapMovingSea": "Catch the fish! Tap them as they swim.",
    "tapProgressGarden": "Tap the seeds again and again to make them grow.",
    "tapProgressSnow": "Tap, tap, tap! Build the snowman and light up the tree.",
    "pairsFruit": "Find the pairs! Tap two fruits that are the same.",
    "pairsFarm": "Find the animals that match.",
    "pairsShapes": "Tap two shapes that are the same.",
    "pairsSea": "Find the sea friends that match.",
    "cardsFarm": "Remember the pictures! Then find the pairs.",
    "cardsFood": "Look closely and remember! Then find every pair.",
    "whackGarden": "Tap the moles when they pop up!",
    "whackSnow": "Tap the penguins when they peek out!",
    "balloonNumbers": "Pop all the balloons!",
    "balloonSnow": "Pop the balloons as they float up!",
    "pairsNumbers": "Find each number and the card with that many dots.",
    "whackNumbers": "Tap the moles, and say the number of their hole!",
}

BW, BH = 1200, 800


# ------------------------------------------------------------ small helpers

def backdrop(lib, name, top, bottom, ground_color=None, ground_top=220, extra=()):
    """An opaque playmat: a sky from `top` to `bottom`, optional ground, extras."""
    sky = P(Pen(0, 0, 1).rrect(-BW / 2 + 8, -BH / 2 + 8, BW - 16, BH - 16, 48).d(),
            linear(0, -400, 0, 400, (0, top), (1, bottom)))
    paths = [top, sky]
    if ground_color:
        paths.append(ground(ground_top, ground_color))
    paths += list(extra)
    return panel(lib, name, paths)


def pad(lib, name, w, h):
    """An invisible pad over a box centred on the registration point."""
    return lib.shape(name, [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, min(w, h) * 0.2).d(), "#ffffff00")])


def hop_keys(frames, height=60):
    """A happy hop and wiggle that ends where it began, two frames before the end."""
    end = frames - 2
    return [key(4, y=-height, sx=0.92, sy=1.1, ease="quadOut"), key(8, y=0, sx=1.12, sy=0.88, ease="quadIn"),
            key(11, sx=1, sy=1, y=-height * 0.4, rot=-8, ease="quadOut"), key(15, y=0, rot=8, ease="quadIn"),
            key(end, rot=0, y=0, sx=1, sy=1, tween=False)]


def star_sym(lib):
    return lib.once("t2Star", lambda: lib.shape("t2Star", [P(round_star_d(0, 0, 34, 16), YELLOW, stroke(5, ORANGE))]))


def burst_star(lib, name, frames=14):
    """An in-board star animation: a big star spins out and fades, small sparks fly."""
    s = star_sym(lib)
    kids = [place(s, scale=0.2, tween=True, ease="quadOut",
                  keys=[key(6, scale=1.6, rot=60, ease="quadIn"), key(frames, scale=0.4, rot=120, alpha=0,
                                                                      tween=False)])]
    for i in range(6):
        a = i * math.pi / 3
        kids.append(place(s, scale=0.3, tween=True, ease="quadOut",
                          keys=[key(frames, x=math.cos(a) * 120, y=math.sin(a) * 120, scale=0.15, alpha=0,
                                    tween=False)]))
    return lib.clip(name, frames=frames, children=kids)


def hooray(lib, name, frames=30):
    """A final picture: stars popping up all round the board, resting with
    every star showing."""
    pts = [(-370, -230), (-150, -300), (150, -290), (370, -230), (-450, 40), (450, 60), (-250, 290),
           (250, 290)]
    return celebration(lib, name, pts, frames)


def start_marker(lib, x, y):
    return decor(marker(lib), name="_startPt", x=x, y=y)


def end_marker(lib, x, y):
    return decor(marker(lib), name="_endPt", x=x, y=y)


def jelly(cx, cy, s, color=PINK):
    out = []
    for i, x in enumerate((-0.45, -0.15, 0.15, 0.45)):
        t = Pen(cx, cy, s).M(x, 0.1).Q(x + 0.15, 0.45, x, 0.8).Q(x - 0.12, 1.0, x + 0.05, 1.15)
        out.append(P(t.d(), None, stroke(art.lw(s, 0.09), shade(color, 0.8))))
    dome = Pen(cx, cy, s).M(-0.75, 0.15).C(-0.8, -0.9, 0.8, -0.9, 0.75, 0.15).Q(0, 0.35, -0.75, 0.15).Z()
    out.append(P(dome.d(), color, art.ink(s)))
    out.append(art.shine(cx, cy, s, -0.35, -0.3))
    out += art.face(cx, cy - s * 0.15, s * 0.7, ex=0.35, ey=0.0)
    return out


def mole_art(cx, cy, s, color="#8a5a3c"):
    out = [P(Pen(cx, cy, s).ellipse(0, 0.15, 0.72, 0.85).d(), color, art.ink(s))]
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.45, 0.45, 0.45).d(), shade(color, 1.45)))
    out += art.face(cx, cy - s * 0.2, s * 0.9, ex=0.3, ey=0.0, er=0.11, mouth=0.0, smile=False)
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.02, 0.16, 0.11).d(), PINK, art.ink(s, 0.04)))
    out.append(P(Pen(cx, cy, s).rrect(-0.1, 0.12, 0.2, 0.16, 0.04).d(), WHITE, art.ink(s, 0.03)))
    for x in (-0.55, 0.55):
        out.append(P(Pen(cx, cy, s).ellipse(x, 0.55, 0.2, 0.13).d(), PINK, art.ink(s, 0.04)))
    return out


def penguin_art(cx, cy, s):
    out = [P(Pen(cx, cy, s).ellipse(0, 0.1, 0.7, 0.9).d(), "#2f3350", art.ink(s))]
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.3, 0.48, 0.66).d(), WHITE))
    out += art.face(cx, cy - s * 0.3, s * 0.8, ex=0.28, ey=0.0, er=0.11, mouth=0.0, smile=False)
    out.append(P(Pen(cx, cy, s).poly([(-0.14, -0.15), (0.14, -0.15), (0, 0.05)]).d(), ORANGE, art.ink(s, 0.03)))
    for x in (-1, 1):
        wing = Pen(cx, cy, s).M(x * 0.62, -0.1).Q(x * 0.98, 0.3, x * 0.7, 0.6).Q(x * 0.6, 0.3, x * 0.62, -0.1).Z()
        out.append(P(wing.d(), "#2f3350", art.ink(s, 0.05)))
    return out


def dizzy(lib):
    """Little stars circling a hit head."""
    s = lib.once("t2TinyStar", lambda: lib.shape("t2TinyStar", [P(star_d(0, 0, 14, 6), YELLOW, stroke(3, ORANGE))]))
    return s


# ====================================================== TapToPlay_Act boards

def play_object(lib, name, art_sym, w, h, label, frames=24):
    kids = [place(pad(lib, name + "Pad", w, h)),
            place(art_sym, tween=True, ease="quadOut", keys=hop_keys(frames))]
    kids += sparkles(lib, [(-w * 0.45, -h * 0.45), (w * 0.45, -h * 0.4), (0, -h * 0.6)], 5, 12, frames - 2)
    return lib.clip(name, frames=frames, labels={"PS_" + label: 3}, children=kids)


def decoy_object(lib, name, art_sym, w, h):
    return lib.clip(name, frames=2, stops="all", children=[place(pad(lib, name + "Pad", w, h)), place(art_sym)])


def play_farm():
    """Cow, frog and bird play when tapped; the haystack is not an animal."""
    lib = Lib()
    back = backdrop(lib, "farmBack", "#9fdcff", "#e6f8ff", "#8fd66a", 140,
                    art.cloud(-380, -290, 60) + art.cloud(160, -320, 48) +
                    art.house(-430, 60, 110, wall="#ffd6a5", roof=RED) + art.tree(470, 40, 110))
    cow = lib.shape("cowArt", art.cow(0, 0, 95))
    frog = lib.shape("frogArt", art.frog(0, 0, 85))
    bird = lib.shape("birdArt", art.bird(0, 0, 80, color=BLUE))
    hay = lib.shape("hayArt", [P(Pen(0, 0, 1).rrect(-90, -60, 180, 120, 30).d(), "#f4c95d", art.ink(80)),
                               P(Pen(0, 0, 1).M(-70, -20).L(70, -20).M(-70, 20).L(70, 20).d(), None,
                                 stroke(5, "#c99a2e"))])
    sun = lib.shape("sunArt", art.sun(0, 0, 60))
    target = lib.clip("SunCheer", frames=16, children=[
        place(sun, tween=True, ease="quadOut", keys=[key(5, scale=1.3, rot=20, ease="quadIn"),
                                                     key(10, scale=0.95, rot=-10), key(14, scale=1, rot=0,
                                                                                        tween=False)])])
    kids = [decor(back), place(target, name="_target", x=380, y=-260)]
    objs = [("obj1", cow, "Moo", -280, 210), ("obj2", frog, "Ribbit", -40, 270), ("obj3", bird, "Tweet", 330, 170)]
    for name, sym, label, x, y in objs:
        kids.append(place(play_object(lib, name + "Clip", sym, 210, 210, label), name=name, x=x, y=y))
    kids.append(place(decoy_object(lib, "hayClip", hay, 190, 130), name="objwrong", x=160, y=150))
    kids.append(decor(hooray(lib, "farmHooray"), name="final"))
    kids.append(start_marker(lib, -280 - 60, 210))
    kids.append(end_marker(lib, -40, 270))
    return root_of(lib, lib.clip("PlayFarmBoard", children=kids))


def play_sea():
    """Source mode: the treasure chest gives way while a sea friend plays."""
    lib = Lib()
    weeds = []
    for x in (-470, -330, 350, 480):
        weeds.append(P(Pen(x, 380, 1).M(0, 0).Q(-30, -60, 0, -120).Q(30, -180, 0, -240).d(), None,
                       stroke(14, LEAF)))
    back = backdrop(lib, "seaBack", "#4fc3f7", "#1565c0", "#f3d9a4", 280, weeds)
    fish = lib.shape("fishArt", art.fish(0, 0, 85, ORANGE))
    jel = lib.shape("jellyArt", jelly(0, -20, 80, PINK))
    star = lib.shape("starfishArt", art.shape_star(0, 0, 80, YELLOW))
    rock = lib.shape("rockArt", [P(Pen(0, 0, 1).smooth([(-90, 40), (-70, -30), (-10, -60), (60, -40), (95, 20),
                                                         (60, 50), (-50, 55)]).d(), "#9e9e9e", art.ink(80)),
                                 art.shine(0, 0, 80, -0.4, -0.3)])
    chest_body = lib.shape("chestArt", [
        P(Pen(0, 0, 1).rrect(-110, -30, 220, 110, 16).d(), BROWN, art.ink(90)),
        P(Pen(0, 0, 1).M(-110, -30).C(-110, -110, 110, -110, 110, -30).Z().d(), shade(BROWN, 1.2), art.ink(90)),
        P(Pen(0, 0, 1).rrect(-18, -10, 36, 40, 8).d(), YELLOW, art.ink(30))])
    bubble = lib.shape("bubbleArt", art.bubble(0, 0, 16))
    src_kids = [place(chest_body)]
    for i, x in enumerate((-50, 0, 50)):
        f0 = 1 + i * 7
        src_kids.append(place(bubble, x=x, y=-90, scale=0.5, frm=f0, to=min(24, f0 + 16), tween=True,
                              keys=[key(min(24, f0 + 16), y=-230, scale=1.1, alpha=0, tween=False)]))
    src = lib.clip("ChestBubbles", frames=24, children=src_kids)
    kids = [decor(back), place(src, name="src", x=0, y=230)]
    objs = [("obj1", fish, "Blub", -330, -60), ("obj2", jel, "Wobble", 0, -150), ("obj3", star, "Twinkle", 330, -60)]
    for name, sym, label, x, y in objs:
        kids.append(place(play_object(lib, name + "Clip", sym, 200, 200, label), name=name, x=x, y=y))
    kids.append(place(decoy_object(lib, "rockClip", rock, 200, 130), name="objwrong", x=-330, y=230))
    kids.append(decor(hooray(lib, "seaHooray"), name="final"))
    kids.append(start_marker(lib, -330 - 60, -60))
    kids.append(end_marker(lib, 0, -150))
    return root_of(lib, lib.clip("PlaySeaBoard", children=kids))


# ================================================ TapMovingObjects_Act boards

def reaction(lib, name, art_sym, w, h, frames=18, flip=False):
    """A reaction clip: still on frame 1; tapped, it jumps for joy and rests
    on its last frame with a heart above it."""
    heart = lib.once("t2Heart", lambda: lib.shape("t2Heart", art.shape_heart(0, 0, 24, RED, happy=False)))
    kids = [place(pad(lib, name + "Pad", w, h)),
            place(art_sym, sx=-1 if flip else None, tween=True, ease="quadOut", keys=hop_keys(frames, 50)),
            place(heart, y=-h * 0.55, scale=0.2, frm=6, tween=True, ease="quadOut",
                  keys=[key(frames, y=-h * 0.7, scale=1, tween=False)])]
    return lib.clip(name, frames=frames, stops=[1, frames], children=kids)


def traveller(lib, name, inner_sym, inner_name, y, x0, x1, frames):
    """A wrapper whose timeline carries its reaction clip across and back."""
    half = frames // 2
    return lib.clip(name, frames=frames, children=[
        place(inner_sym, name=inner_name, x=x0, y=y, tween=True, ease="quadInOut",
              keys=[key(half, x=x1, ease="quadInOut"), key(frames, x=x0, tween=False)])])


def moving_road():
    lib = Lib()
    road = [P(Pen(0, 0, 1).rrect(-592, 40, 1184, 300, 0).d(), "#6b6f80"),
            P(Pen(0, 0, 1).M(-560, 190).L(560, 190).d(), None, stroke(10, "#ffffffbb"))]
    back = backdrop(lib, "roadBack", "#a5e3ff", "#e8f8ff", "#8fd66a", 0,
                    road + art.sun(-420, -280, 55) + art.tree(470, -80, 80))
    cars = [("carRed", art.car(0, 0, 80, RED)), ("carYellow", art.car(0, 0, 80, YELLOW)),
            ("carBlue", art.car(0, 0, 80, BLUE))]
    kids = [decor(back)]
    lanes = [(110, 110), (260, 150), (-120, 130)]
    for k, ((nm, paths), (y, frames)) in enumerate(zip(cars, lanes), start=1):
        a = lib.shape(nm + "Art", paths)
        r = reaction(lib, nm + "Tap", a, 190, 130)
        if k == 3:
            # The third rides a rocket across the sky.
            a = lib.shape("rocketArt", art.rocket(0, 0, 80))
            r = reaction(lib, "rocketTap", a, 140, 190)
        w = traveller(lib, "lane%d" % k, r, "obj%d_TAP" % k, 0, -400 + k * 60, 400 - k * 40, frames)
        kids.append(place(w, name="obj%d_INNER" % k, y=y))
    cloud = lib.shape("cloudArt", art.cloud(0, 0, 70))
    rain = lib.shape("rainDrop", [P(Pen(0, 0, 1).M(0, -10).Q(8, 4, 0, 10).Q(-8, 4, 0, -10).Z().d(), SKY,
                                    art.ink(10, 0.2))])
    ck = [place(pad(lib, "cloudPad", 200, 120)), place(cloud, tween=True, keys=[key(4, sx=1.1, sy=0.9),
                                                                               key(8, sx=1, sy=1, tween=False)])]
    for i, x in enumerate((-40, 0, 40)):
        ck.append(place(rain, x=x, y=40, frm=3 + i, tween=True, keys=[key(14, y=110, alpha=0, tween=False)]))
    cloud_tap = lib.clip("cloudTap", frames=14, stops=[1, 14], children=ck)
    kids.append(place(traveller(lib, "cloudDrift", cloud_tap, "_TAP", 0, 250, -150, 200), name="objwrong",
                      y=-290))
    kids.append(decor(hooray(lib, "roadHooray"), name="final"))
    kids.append(start_marker(lib, -340, 110))
    kids.append(end_marker(lib, 0, 110))
    return root_of(lib, lib.clip("MovingRoadBoard", children=kids))


def moving_sea():
    """Fish swim back and forth; the shell in source mode gives way while one reacts."""
    lib = Lib()
    back = backdrop(lib, "seaBack2", "#56ccf2", "#1e6fd9", "#f3d9a4", 300,
                    [P(Pen(-450, 380, 1).M(0, 0).Q(-30, -60, 0, -120).Q(30, -180, 0, -240).d(), None,
                       stroke(14, LEAF))])
    colors = [ORANGE, PINK, TEAL]
    kids = [decor(back)]
    lanes = [(-220, 120), (-40, 160), (140, 100)]
    for k, (c, (y, frames)) in enumerate(zip(colors, lanes), start=1):
        a = lib.shape("fish%dArt" % k, art.fish(0, 0, 70, c))
        r = reaction(lib, "fish%dTap" % k, a, 170, 130)
        kids.append(place(traveller(lib, "swim%d" % k, r, "obj%d_TAP" % k, 0, -420 + k * 40, 420 - k * 50,
                                    frames), name="obj%d_INNER" % k, y=y))
    shell = lib.shape("shellArt", [P(Pen(0, 0, 1).M(-90, 30).C(-90, -90, 90, -90, 90, 30).Z().d(), "#ffc1d9",
                                     art.ink(80)),
                                   P(Pen(0, 0, 1).M(-60, 20).L(-20, -55).M(0, 25).L(0, -65).M(60, 20).L(20, -55)
                                     .d(), None, stroke(5, "#e68ab0"))])
    pearl = lib.shape("pearlArt", [P(Pen(0, 0, 1).circle(0, 0, 18).d(), WHITE, art.ink(18, 0.15))])
    src = lib.clip("ShellShine", frames=24, children=[
        place(shell), place(pearl, y=-20, tween=True, ease="quadInOut",
                            keys=[key(12, y=-40, scale=1.2, ease="quadInOut"), key(24, y=-20, tween=False)])])
    kids.append(place(src, name="src", x=-380, y=290))
    kids.append(decor(hooray(lib, "seaHooray2"), name="final"))
    kids.append(start_marker(lib, -420, -220))
    kids.append(end_marker(lib, 0, -220))
    return root_of(lib, lib.clip("MovingSeaBoard", children=kids))


# ================================================== TapToProgress_Act boards

def growing_flower(lib, name, color, frames=36):
    """Seed, sprout, bud, bloom: waiting for a tap on frames 1, 12 and 24."""
    soil = lib.once("t2Soil", lambda: lib.shape("t2Soil", [
        P(Pen(0, 0, 1).M(-110, 150).C(-90, 90, 90, 90, 110, 150).Z().d(), "#8d6e63", art.ink(60))]))
    seed = lib.once("t2Seed", lambda: lib.shape("t2Seed", [
        P(Pen(0, 0, 1).ellipse(0, 112, 16, 11).d(), "#6d4c41", art.ink(20, 0.1))]))
    stem = lib.once("t2Stem", lambda: lib.shape("t2Stem", [
        P(Pen(0, 0, 1).M(0, 0).L(0, -200).d(), None, stroke(12, LEAF)),
        P(Pen(0, 0, 1).M(0, -60).Q(60, -90, 70, -40).Q(30, -40, 0, -60).Z().d(), GREEN, art.ink(40, 0.08)),
        P(Pen(0, 0, 1).M(0, -110).Q(-60, -140, -70, -90).Q(-30, -90, 0, -110).Z().d(), GREEN,
          art.ink(40, 0.08))]))
    head = lib.shape(name + "Head", art.flower(0, 0, 70, color))
    kids = [place(pad(lib, name + "Pad", 240, 420), y=-60), place(soil), place(seed, to=12),
            place(stem, y=110, sy=0.05, frm=2, tween=True, ease="quadOut",
                  keys=[key(12, sy=0.35), key(13, sy=0.35, ease="quadOut"), key(24, sy=1.0, tween=False)]),
            place(head, y=-90, scale=0.05, frm=25, tween=True, ease="quadOut",
                  keys=[key(frames - 1, scale=1.0, rot=360 / 8, tween=False)])]
    kids += sparkles(lib, [(-90, -170), (90, -150), (0, -230)], 28, 8, frames)
    return lib.clip(name, frames=frames, labels={"tap": [1, 12, 24]}, children=kids)


def progress_garden():
    lib = Lib()
    back = backdrop(lib, "gardenBack", "#b3e5fc", "#f1fbff", "#9ccc65", 170,
                    art.sun(-440, -270, 60) + art.cloud(300, -300, 55))
    kids = [decor(back)]
    kids.append(place(growing_flower(lib, "flowerPink", PINK), name="obj1", x=-220, y=40))
    kids.append(place(growing_flower(lib, "flowerYellow", YELLOW), name="obj2", x=220, y=40))
    kids.append(start_marker(lib, -220 - 80, 150))
    kids.append(end_marker(lib, -220, 150))
    return root_of(lib, lib.clip("ProgressGardenBoard", children=kids))


def build_snowman(lib):
    """One tap per frame; frame 5 ("stop") twinkles once under the snowman."""
    big = lib.shape("t2BigBall", [P(Pen(0, 0, 1).circle(0, 100, 90).d(), WHITE, art.ink(80))])
    mid = lib.shape("t2MidBall", [P(Pen(0, 0, 1).circle(0, -30, 68).d(), WHITE, art.ink(70))])
    head = lib.shape("t2Head", [P(Pen(0, 0, 1).circle(0, -140, 50).d(), WHITE, art.ink(60)),
                                P(Pen(0, -140, 1).poly([(-4, 0), (40, 8), (-4, 14)]).d(), ORANGE, art.ink(20, 0.1))])
    hat = lib.shape("t2Hat", [P(Pen(0, 0, 1).rrect(-40, -250, 80, 70, 8).d(), "#3d3a63", art.ink(40)),
                              P(Pen(0, 0, 1).rrect(-62, -186, 124, 16, 8).d(), "#3d3a63", art.ink(40)),
                              P(Pen(0, 0, 1).rrect(-70, -92, 140, 24, 10).d(), RED, art.ink(40))])
    face = lib.shape("t2Face", art.face(0, -150, 46, ex=0.35, ey=-0.1, er=0.12, mouth=0.35, my=0.35) +
                     [P(Pen(0, 0, 1).M(60, -40).L(150, -100).M(-60, -40).L(-150, -100).d(), None, stroke(9, BROWN))])
    pile = lib.shape("t2Pile", [P(Pen(0, 0, 1).M(-150, 190).C(-120, 120, 120, 120, 150, 190).Z().d(), "#e3f0ff",
                                  art.ink(60, 0.05))])
    flake = lib.shape("t2Flake", art.snowflake(0, 0, 18, "#9ad0ff"))
    ring = [place(flake, x=math.cos(i * math.pi / 3) * 150, y=-40 + math.sin(i * math.pi / 3) * 150, scale=0.3,
                  tween=True, keys=[key(6, scale=1.1, rot=60), key(12, scale=0.6, rot=120, tween=False)])
            for i in range(6)]
    twinkle = lib.clip("t2Twinkle", frames=12, children=ring)
    kids = [place(twinkle, frm=5, to=5),
            place(pad(lib, "snowPad", 320, 480), y=-20), place(pile), place(big, frm=2), place(mid, frm=3),
            place(head, frm=4), place(hat, frm=5), place(face, frm=6)]
    return lib.clip("SnowmanSteps", frames=6, labels={"stop": 5}, children=kids)


def lit_tree(lib):
    """One tap hangs the baubles, one the garland, one the star; on "tap"
    the lights come on and the star shines, and the lit tree stays."""
    tree = lib.shape("t2Fir", fir_tree(0, 0, 190))
    baubles = lib.shape("t2Baubles", [P(Pen(0, 0, 1).circle(x, y, 15).d(), c, art.ink(20, 0.12))
                                      for x, y, c in [(-60, -40, RED), (55, -70, BLUE), (-95, 70, YELLOW),
                                                      (90, 60, PURPLE), (0, 20, ORANGE), (-20, 120, PINK)]])
    garland = lib.shape("t2Garland", [
        P(Pen(0, 0, 1).M(-70, -95).Q(0, -60, 70, -110).M(-110, 10).Q(0, 60, 110, 0).M(-140, 120)
          .Q(0, 175, 140, 110).d(), None, stroke(9, GOLD))])
    star = lib.shape("t2TreeStar", [P(round_star_d(0, 0, 46, 21), YELLOW, stroke(6, ORANGE))])
    glow = lib.shape("t2TreeGlow", [P(Pen(0, 0, 1).circle(0, 0, 80).d(), "#fff3a088")])
    lights = lib.shape("t2Lights", [P(Pen(0, 0, 1).circle(x, y, 9).d(), "#fffbd0", stroke(4, YELLOW))
                                    for x, y in [(-40, -110), (30, -80), (-80, 25), (50, 30), (-115, 135),
                                                 (0, 150), (110, 130), (-10, -20)]])
    kids = [place(pad(lib, "treePad", 300, 440), y=-10), place(tree),
            place(baubles, frm=2), place(garland, frm=3), place(star, y=-205, frm=4, to=4),
            place(glow, y=-205, frm=5, scale=0.3, tween=True, ease="quadOut", keys=[key(12, scale=1.2),
                                                                                     key(22, scale=1, tween=False)]),
            place(star, y=-205, frm=5, tween=True, ease="quadOut",
                  keys=[key(10, scale=1.35, rot=72), key(16, scale=1.1, rot=144), key(22, scale=1.15, rot=144,
                                                                                     tween=False)]),
            place(lights, frm=6, alpha=0.2, tween=True, keys=[key(10, alpha=1), key(14, alpha=0.5),
                                                              key(18, alpha=1, tween=False)])]
    kids += sparkles(lib, [(-130, -150), (130, -120), (0, -260)], 8, 10, 22)
    return lib.clip("TreeLights", frames=22, labels={"tap": 4}, children=kids)


def progress_snow():
    lib = Lib()
    back = backdrop(lib, "snowBack", "#9fb8ff", "#eaf2ff", WHITE, 170,
                    art.snowflake(-460, -280, 24) + art.snowflake(430, -300, 20) + art.snowflake(-80, -330, 16))
    kids = [decor(back)]
    kids.append(place(build_snowman(lib), name="obj1", x=-230, y=70))
    kids.append(place(lit_tree(lib), name="obj2", x=250, y=70))
    kids.append(start_marker(lib, -230 - 110, 200))
    kids.append(end_marker(lib, -230, 200))
    return root_of(lib, lib.clip("ProgressSnowBoard", children=kids))


# ========================================= MatchObjects_Act (plain) boards

TILE = 170


def plain_tile(lib, name, art_sym):
    """A pair member, registration top-left: still on frame 1; played, it
    glows and wiggles to show it is selected."""
    tile = lib.once("t2TileBack", lambda: lib.shape("t2TileBack", [
        P(Pen(0, 0, 1).rrect(0, 0, TILE, TILE, 30).d(), WHITE, stroke(6, "#c9b8f0"))]))
    glow = lib.once("t2TileGlow", lambda: lib.shape("t2TileGlow", [
        P(Pen(0, 0, 1).rrect(-8, -8, TILE + 16, TILE + 16, 36).d(), "#fff3a0", stroke(8, YELLOW))]))
    kids = [place(glow, frm=2, alpha=0.4, tween=True, keys=[key(7, alpha=1), key(12, alpha=0.4, tween=False)]),
            place(tile),
            place(art_sym, x=TILE / 2, y=TILE / 2, tween=True, ease="quadInOut",
                  keys=[key(4, rot=-10, ease="quadInOut"), key(8, rot=10, ease="quadInOut"), key(12, rot=0,
                                                                                              tween=False)])]
    return lib.clip(name, frames=12, children=kids)


def grid(n, cols, w, h, gap, y0=0):
    rows = (n + cols - 1) // cols
    out = []
    for i in range(n):
        r, c = divmod(i, cols)
        x = (c - (cols - 1) / 2) * (w + gap)
        y = y0 + (r - (rows - 1) / 2) * (h + gap)
        out.append((x, y))
    return out


def plain_pairs(name, back, arts, order, title=None):
    lib = Lib()
    bsym = back(lib)
    background = lib.clip(name + "Background", children=[place(bsym)])
    kids = [place(background, name="bg_panel", mouse=False)]
    syms = [lib.shape("%sArt%d" % (name, k), paths) for k, paths in enumerate(arts, start=1)]
    tiles = {k: plain_tile(lib, "%sTile%d" % (name, k), s) for k, s in enumerate(syms, start=1)}
    spots = grid(len(order), 4 if len(order) > 6 else 3, TILE, TILE, 40, 30)
    for (x, y), member in zip(spots, order):
        k = int(member.split("_")[0][3:])
        kids.append(place(tiles[k], name=member, x=x - TILE / 2, y=y - TILE / 2))
    first = spots[order.index("obj1_1")]
    partner = spots[order.index("obj1_2")]
    kids.append(start_marker(lib, first[0] - 40, first[1]))
    kids.append(end_marker(lib, partner[0], partner[1]))
    return root_of(lib, lib.clip(name + "Board", children=kids))


def pairs_fruit():
    return plain_pairs("PairsFruit",
                       lambda lib: backdrop(lib, "fruitBack", "#fff3e0", "#ffe0b2", None, 0,
                                            art.flower(-520, 330, 30, PINK) + art.flower(520, -320, 28, YELLOW) +
                                            art.strawberry(0, 30, 210)),
                       [art.apple(0, 0, 55), art.banana(0, 0, 60), art.strawberry(0, 0, 55)],
                       ["obj1_1", "obj2_1", "obj3_2", "obj2_2", "obj1_2", "obj3_1"])


def pairs_farm():
    return plain_pairs("PairsFarm",
                       lambda lib: backdrop(lib, "pairFarmBack", "#c8f0ff", "#f0fff0", "#a5d86a", 300,
                                            art.cloud(-420, -320, 45) + art.cloud(420, -330, 40) +
                                            art.bear(0, 40, 220)),
                       [art.cow(0, 0, 58), art.frog(0, 0, 55), art.bird(0, 0, 55, color=ORANGE),
                        art.bear(0, 0, 50)],
                       ["obj1_1", "obj3_1", "obj2_2", "obj4_1", "obj2_1", "obj4_2", "obj1_2", "obj3_2"])


# ============================================ MatchObjects_ActP and cards

def wrong_inner(lib, name, art_sym, frames=12):
    """The wrong display: the picture shakes under a red cross, then rests."""
    cross = lib.once("t2Cross", lambda: lib.shape("t2Cross", [
        P(Pen(0, 0, 1).M(-34, -34).L(34, 34).M(34, -34).L(-34, 34).d(), None, stroke(14, RED))]))
    kids = [place(art_sym, tween=True, keys=[key(3, rot=-12), key(5, rot=12), key(7, rot=-8), key(9, rot=6),
                                             key(11, rot=0, tween=False)]),
            place(cross, alpha=0, tween=True, keys=[key(4, alpha=0.9), key(frames, alpha=0.6, tween=False)])]
    return lib.clip(name, frames=frames, stops=[frames], children=kids)


def p_member(lib, name, art_sym, w, h, card=False):
    """A P-form member around its registration point: 1 still (a card: face
    down), 2 selected (face up), 3 wrong, holding `_inner`."""
    face = lib.once("t2Face%dx%d" % (w, h), lambda: lib.shape("t2Face%dx%d" % (w, h), [
        P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 24).d(), WHITE, stroke(6, "#c9b8f0"))]))
    wrong = lib.once("t2Wrong%dx%d" % (w, h), lambda: lib.shape("t2Wrong%dx%d" % (w, h), [
        P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 24).d(), "#ffe5e5", stroke(8, RED))]))
    sel = lib.once("t2Sel%dx%d" % (w, h), lambda: lib.shape("t2Sel%dx%d" % (w, h), [
        P(Pen(0, 0, 1).rrect(-w / 2 - 10, -h / 2 - 10, w + 20, h + 20, 32).d(), "#fff3a0", stroke(8, YELLOW))]))
    kids = []
    if card:
        back = lib.once("t2CardBack", lambda: lib.shape("t2CardBack", [
            P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 24).d(), PURPLE, stroke(6, INK)),
            P(Pen(0, 0, 1).rrect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 16).d(), None, stroke(5, "#ffffff88")),
            P(round_star_d(0, 0, 40, 20), YELLOW, stroke(4, ORANGE))]))
        kids.append(place(back, to=1))
        kids.append(place(face, frm=2, to=2))
        kids.append(place(art_sym, frm=2, to=2))
    else:
        kids.append(place(face, to=1))
        kids.append(place(art_sym, to=1))
        kids.append(place(sel, frm=2, to=2))
        kids.append(place(face, frm=2, to=2, scale=1.04))
        kids.append(place(art_sym, frm=2, to=2, scale=1.12))
    kids.append(place(wrong, frm=3))
    kids.append(place(wrong_inner(lib, name + "Inner", art_sym), name="_inner", frm=3))
    return lib.clip(name, frames=3, stops="all", children=kids)


def p_pairs(name, back, arts, order, w, h, cols, card=False):
    lib = Lib()
    kids = [decor(back(lib))]
    # A pair shows one drawing twice, or (first, second) two that belong
    # together; a drawing is a list of paths or a function making a symbol.
    members = {}
    for k, a in enumerate(arts, start=1):
        looks = a if isinstance(a, tuple) else (a,)
        syms = [lk(lib) if callable(lk) else lib.shape("%sArt%d%s" % (name, k, "" if len(looks) == 1 else
                                                                        "ab"[i]), lk)
                for i, lk in enumerate(looks)]
        made = [p_member(lib, "%sMember%d%s" % (name, k, "" if len(syms) == 1 else "ab"[i]), sym, w, h, card)
                for i, sym in enumerate(syms)]
        members[k, 1], members[k, 2] = made[0], made[-1]
    spots = grid(len(order), cols, w, h, 40, 20)
    for (x, y), member in zip(spots, order):
        k, m = (int(v) for v in member[3:].split("_"))
        kids.append(place(members[k, m], name=member, x=x, y=y))
    kids.append(place(burst_star(lib, "t2StarAnim"), name="starAnim1", visible=False))
    kids.append(place("t2StarAnim", name="starAnim2", visible=False))
    first = spots[0]
    kids.append(start_marker(lib, first[0] - w * 0.3, first[1]))
    kids.append(end_marker(lib, spots[1][0], spots[1][1]))
    return root_of(lib, lib.clip(name + "Board", children=kids))


def pairs_shapes():
    return p_pairs("PairsShapes",
                   lambda lib: backdrop(lib, "shapesBack", "#ede7f6", "#fce4ec", None, 0,
                                        art.cloud(-470, -320, 40) + art.cloud(470, 320, 40) +
                                        art.shape_circle(-230, 80, 90, BLUE) + art.shape_heart(230, 80, 90, RED) +
                                        art.shape_star(0, 0, 190, YELLOW)),
                   [art.shape_circle(0, 0, 58, RED), art.shape_square(0, 0, 55, BLUE),
                    art.shape_triangle(0, 0, 60, YELLOW)],
                   ["obj1_1", "obj2_1", "obj3_1", "obj2_2", "obj3_2", "obj1_2"], 180, 180, 3)


def pairs_sea():
    return p_pairs("PairsSea",
                   lambda lib: backdrop(lib, "pairSeaBack", "#81d4fa", "#0277bd", "#f3d9a4", 330,
                                        art.fish(-60, 20, 190, ORANGE) + jelly(250, -60, 90, PINK) +
                                        art.shape_star(-300, 170, 70, YELLOW) + art.bubble(150, -200, 20) +
                                        art.bubble(190, -260, 13)),
                   [art.fish(0, 0, 60, ORANGE), jelly(0, -15, 55, PINK), art.shape_star(0, 0, 55, YELLOW),
                    art.fish(0, 0, 60, TEAL)],
                   ["obj1_1", "obj2_1", "obj3_1", "obj4_1", "obj3_2", "obj4_2", "obj1_2", "obj2_2"], 170, 170, 4)


# What a pairs board shows when its last pair is gone: a picture under the
# grid, covered while the child plays.

def balloon_bunch(cx, cy):
    out = []
    spots = [(-170, -60, RED), (-60, -120, BLUE), (60, -70, GREEN), (170, -110, PURPLE)]
    for x, y, _ in spots:
        out.append(P(Pen(cx, cy, 1).M(x, y + 80).Q(x * 0.5, y + 180, 0, 230).d(), None, stroke(4, "#7a7a99")))
    for x, y, c in spots:
        out.append(P(Pen(cx, cy, 1).ellipse(x, y, 70, 84).d(), c, art.ink(80)))
        out.append(art.shine(cx + x, cy + y, 80, -0.35, -0.4))
    return out


def fruit_bowl(cx, cy):
    out = art.grapes(cx + 160, cy - 40, 90) + art.pear(cx + 40, cy - 70, 100) + art.apple(cx - 90, cy - 40, 100) + \
        art.orange_fruit(cx - 200, cy - 10, 80)
    bowl = Pen(cx, cy, 1).M(-300, 20).C(-280, 230, 280, 230, 300, 20).Z()
    return out + [P(bowl.d(), "#6fb7ff", art.ink(120)), P(Pen(cx, cy, 1).rrect(-300, 8, 600, 26, 13).d(),
                                                          "#9ccfff", art.ink(60))]


def numeral(lib, n):
    """A big numeral on a round sign, as a symbol of its own."""
    sign = lib.once("t2NumSign", lambda: lib.shape("t2NumSign", [
        P(Pen(0, 0, 1).circle(0, 0, 62).d(), "#fff3a0", stroke(6, ORANGE))]))
    return lib.clip("t2Numeral%d" % n, children=[place(sign), place(text_sym(lib, "t2Digit%d" % n, str(n), 84,
                                                                               INK, 100), y=4)])


def dots_of(n, color):
    """n round dots laid out as on a die."""
    spots = {1: [(0, 0)], 2: [(-28, -28), (28, 28)], 3: [(-34, -34), (0, 0), (34, 34)],
             4: [(-28, -28), (28, -28), (-28, 28), (28, 28)],
             5: [(-34, -34), (34, -34), (0, 0), (-34, 34), (34, 34)]}[n]
    return [P(Pen(0, 0, 1).circle(x, y, 17).d(), color, art.ink(30, 0.12)) for x, y in spots]


def pairs_numbers():
    """Each numeral with the card of that many dots."""
    colours = [RED, BLUE, GREEN, PURPLE]
    return p_pairs("PairsNumbers",
                   lambda lib: backdrop(lib, "numbersBack", "#e3f2fd", "#fff8e1", None, 0,
                                        art.cloud(-470, -320, 40) + art.cloud(470, 320, 40) +
                                        balloon_bunch(0, 20)),
                   [(lambda lib, n=n: numeral(lib, n), dots_of(n, colours[n - 1])) for n in range(1, 5)],
                   ["obj1_1", "obj3_2", "obj2_1", "obj4_2", "obj4_1", "obj1_2", "obj3_1", "obj2_2"], 170, 170, 4)


def cards_farm():
    return p_pairs("CardsFarm",
                   lambda lib: backdrop(lib, "cardsFarmBack", "#dcedc8", "#f1f8e9", None, 0,
                                        art.house(-140, 20, 220, roof=RED) + art.cow(190, 140, 120) +
                                        art.sun(200, -170, 70) +
                                        art.flower(-520, 330, 28, PINK) + art.flower(520, 330, 28, YELLOW)),
                   [art.cow(0, 0, 55), art.frog(0, 0, 52), art.bird(0, 0, 50, color=BLUE)],
                   ["obj1_1", "obj1_2", "obj2_1", "obj2_2", "obj3_1", "obj3_2"], 160, 210, 3, card=True)


def cards_food():
    return p_pairs("CardsFood",
                   lambda lib: backdrop(lib, "cardsFoodBack", "#fff8e1", "#ffecb3", None, 0, fruit_bowl(0, 40)),
                   [art.apple(0, 0, 50), art.pear(0, 0, 50), art.orange_fruit(0, 0, 50), art.grapes(0, 0, 50)],
                   ["obj1_1", "obj1_2", "obj2_1", "obj2_2", "obj3_1", "obj3_2", "obj4_1", "obj4_2"],
                   150, 200, 4, card=True)


# ====================================================== WhackAMole_Act boards

def hole_sym(lib, color):
    nm = "t2Hole" + color.strip("#")
    return lib.once(nm, lambda: lib.shape(nm, [P(Pen(0, 0, 1).ellipse(0, 0, 95, 30).d(), "#3e2723", art.ink(60))]))


def rim_sym(lib, color):
    nm = "t2Rim" + color.strip("#")
    rim = Pen(0, 0, 1).M(-110, 0).Q(0, 60, 110, 0).L(120, 14).Q(0, 90, -120, 14).Z()
    return lib.once(nm, lambda: lib.shape(nm, [P(rim.d(), color, art.ink(60))]))


def rim_number(lib, n):
    """The number sign on the front of hole n."""
    sign = lib.once("t2RimSign", lambda: lib.shape("t2RimSign", [
        P(Pen(0, 0, 1).circle(0, 0, 27).d(), WHITE, stroke(5, ORANGE))]))
    return lib.once("t2RimNumber%d" % n, lambda: lib.clip("t2RimNumber%d" % n, children=[
        place(sign), place(text_sym(lib, "t2RimDigit%d" % n, str(n), 40, INK, 40), y=2)]))


def mole_clip(lib, name, creature, rim_color, frames=36, number=None):
    """Frame 1: down in its hole; played, it pops up, blinks and goes down
    again; its last frame ends the pop. A numbered hole shows its number
    on the rim."""
    mask = lib.once("t2HoleMask", lambda: lib.shape("t2HoleMask", [P(Pen(0, 0, 1).rect(-120, -260, 240, 262).d(),
                                                                    WHITE)]))
    kids = [place(hole_sym(lib, rim_color)),
            place(mask, name="holeMask", is_mask=True),
            place(creature, name="body", y=70, mask="holeMask", tween=True, ease="quadOut",
                  keys=[key(8, y=-55, ease="quadOut"), key(12, y=-45), key(26, y=-45, ease="quadIn"),
                        key(33, y=70), key(frames, y=70, tween=False)]),
            place(rim_sym(lib, rim_color))]
    if number:
        kids.append(place(rim_number(lib, number), y=42))
    kids.append(place(pad(lib, name + "Pad", 230, 200), y=-60))
    return lib.clip(name, frames=frames, children=kids)


def whack_clip(lib, name, creature, rim_color, frames=22, number=None):
    """The hit: the creature squashes, stars circle its head; it holds on "stop"."""
    s = dizzy(lib)
    kids = [place(hole_sym(lib, rim_color)),
            place(creature, y=-45, tween=True, ease="quadOut",
                  keys=[key(3, sx=1.2, sy=0.75, y=-20), key(8, sx=1, sy=1, y=-40, tween=False)]),
            place(rim_sym(lib, rim_color))]
    for i in range(3):
        a = i * 2 * math.pi / 3
        kids.append(place(s, x=math.cos(a) * 60, y=-150 + math.sin(a) * 18, frm=4, tween=True,
                          keys=[key(16, x=math.cos(a + 2) * 60, y=-150 + math.sin(a + 2) * 18, rot=180,
                                    tween=False)]))
    if number:
        kids.append(place(rim_number(lib, number), y=42))
    return lib.clip(name, frames=frames, labels={"stop": 16}, children=kids)


def whack_board(name, back, creature_paths, rim_color, spots, numbered=False):
    lib = Lib()
    kids = [decor(back(lib))]
    creature = lib.shape(name + "Creature", creature_paths)
    for k, (x, y) in enumerate(spots, start=1):
        kids.append(place(mole_clip(lib, "%sMole%d" % (name, k), creature, rim_color, number=numbered and k),
                          name="mole%d" % k, x=x, y=y))
    for k, (x, y) in enumerate(spots, start=1):
        kids.append(place(whack_clip(lib, "%sWhack%d" % (name, k), creature, rim_color, number=numbered and k),
                          name="whack%d" % k, x=x, y=y))
    kids.append(start_marker(lib, spots[0][0] - 60, spots[0][1] - 60))
    kids.append(end_marker(lib, spots[0][0], spots[0][1] - 60))
    return root_of(lib, lib.clip(name + "Board", children=kids))


def whack_garden():
    return whack_board("WhackGarden",
                       lambda lib: backdrop(lib, "whackGardenBack", "#b3e5fc", "#e1f5fe", "#8bc34a", -120,
                                            art.sun(440, -290, 55) + art.cloud(-380, -300, 55) +
                                            art.flower(-500, 300, 30, PINK) + art.flower(500, 310, 30, YELLOW)),
                       mole_art(0, 0, 75), "#7cb342", [(-300, -20), (0, -20), (300, -20), (-150, 200), (150, 200)])


def whack_numbers():
    """Five numbered holes: the child says the number of the hole a mole
    peeks out of."""
    return whack_board("WhackNumbers",
                       lambda lib: backdrop(lib, "whackNumbersBack", "#ffe0b2", "#fff8e1", "#c5a880", -120,
                                            art.cloud(-400, -300, 50) + art.cloud(380, -310, 44)),
                       mole_art(0, 0, 75, "#7a6a9a"), "#a1887f",
                       [(-300, -20), (0, -20), (300, -20), (-150, 200), (150, 200)], numbered=True)


def whack_snow():
    return whack_board("WhackSnow",
                       lambda lib: backdrop(lib, "whackSnowBack", "#90caf9", "#e3f2fd", WHITE, -100,
                                            art.snowflake(-470, -290, 22) + art.snowflake(450, -300, 18)),
                       penguin_art(0, 0, 75), "#cfe8ff", [(-300, 0), (0, 0), (300, 0), (0, 210)])


# ====================================================== Ballon_Pop_Act boards

def balloon_pic(lib, name, color, label=None):
    """Frame 1 the whole balloon, frame 2 the burst (its bottom child the
    burst animation), frame 3 the string left behind."""
    body = Pen(0, 0, 1).M(0, 80).C(-90, 50, -80, -95, 0, -95).C(80, -95, 90, 50, 0, 80).Z()
    string = Pen(0, 0, 1).M(0, 88).Q(-14, 120, 0, 150).Q(12, 175, 0, 200)
    paths = [P(string.d(), None, stroke(3, "#7a7a99")),
             P(body.d(), color, art.ink(90)),
             P(Pen(0, 80, 1).poly([(-9, 0), (9, 0), (0, 9)]).d(), shade(color, 0.8), art.ink(20, 0.1)),
             P(Pen(0, 0, 1).ellipse(-32, -45, 12, 22).d(), "#ffffff88")]
    whole = lib.shape(name + "Whole", paths)
    shard = lib.shape(name + "Shard", [P(Pen(0, 0, 1).poly([(-14, -6), (12, -10), (6, 12)]).d(), color,
                                         art.ink(20, 0.1))])
    pop = star_sym(lib)
    burst_kids = [place(pop, scale=0.4, tween=True, ease="quadOut",
                        keys=[key(4, scale=1.4, rot=30), key(10, scale=0.6, rot=60, alpha=0, tween=False)])]
    for i in range(8):
        a = i * math.pi / 4
        burst_kids.append(place(shard, x=math.cos(a) * 20, y=math.sin(a) * 20, rot=i * 45, tween=True,
                                ease="quadOut", keys=[key(10, x=math.cos(a) * 130, y=math.sin(a) * 130,
                                                          rot=i * 45 + 180, alpha=0, tween=False)]))
    burst = lib.clip(name + "Burst", frames=10, children=burst_kids)
    left = lib.shape(name + "Left", [P(Pen(0, 0, 1).M(0, 88).Q(-14, 120, 0, 150).Q(12, 175, 0, 200).d(), None,
                                       stroke(3, "#7a7a99")),
                                     P(Pen(0, 84, 1).poly([(-12, 0), (12, 0), (4, 12), (-6, 10)]).d(), color,
                                       art.ink(20, 0.1))])
    kids = [place(burst, frm=2, to=2), place(whole, to=1), place(left, frm=3)]
    if label:
        kids.append(place(text_sym(lib, name + "Label", label, 64, WHITE), y=-20, to=1))
    return lib.clip(name, frames=3, stops="all", children=kids)


def balloon_board(name, back, colors, labels, line, xs):
    lib = Lib()
    bg = lib.clip(name + "Sky", children=[place(back(lib), y=-line)])
    kids = [place(bg, name="bg", y=line, mouse=False)]
    for k, (c, lbl, x) in enumerate(zip(colors, labels, xs), start=1):
        pic = balloon_pic(lib, "%sPic%d" % (name, k), c, lbl)
        bal = lib.clip("%sBalloon%d" % (name, k), children=[place(pic)])
        kids.append(place(bal, name="bub%d" % k, x=x, y=line))
    kids.append(start_marker(lib, xs[0] - 60, line))
    kids.append(end_marker(lib, xs[0], line))
    return root_of(lib, lib.clip(name + "Board", children=kids))


def balloons_numbers():
    return balloon_board("BalloonNumbers",
                         lambda lib: backdrop(lib, "balloonSky", "#81d4fa", "#e1f5fe", "#9ccc65", 300,
                                              art.cloud(-430, -300, 55) + art.cloud(380, -320, 45) +
                                              art.sun(0, -330, 40)),
                         [RED, ORANGE, YELLOW, GREEN, BLUE], ["1", "2", "3", "4", "5"], -40,
                         [-400, -200, 0, 200, 400])


def balloons_snow():
    return balloon_board("BalloonSnow",
                         lambda lib: backdrop(lib, "balloonSnowSky", "#9fa8da", "#e8eaf6", WHITE, 290,
                                              art.snowflake(-460, -300, 20) + art.snowflake(430, -280, 24) +
                                              art.snowflake(0, -340, 16)),
                         [PINK, PURPLE, TEAL, RED, BLUE, ORANGE], [None] * 6, -60,
                         [-400, -240, -80, 80, 240, 400])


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
        "tap_play_farm": play_farm(),
        "tap_play_sea": play_sea(),
        "tap_moving_road": moving_road(),
        "tap_moving_sea": moving_sea(),
        "tap_progress_garden": progress_garden(),
        "tap_progress_snow": progress_snow(),
        "pairs_fruit": pairs_fruit(),
        "pairs_farm": pairs_farm(),
        "pairsP_shapes": pairs_shapes(),
        "pairsP_sea": pairs_sea(),
        "cards_farm": cards_farm(),
        "cards_food": cards_food(),
        "whack_garden": whack_garden(),
        "whack_snow": whack_snow(),
        "balloons_numbers": balloons_numbers(),
        "balloons_snow": balloons_snow(),
        "pairsP_numbers": pairs_numbers(),
        "whack_numbers": whack_numbers(),
    }


def rows():
    bell, tada = "CommonSounds/right_bell.mp3", "CommonSounds/final_tada.mp3"
    b = ID_BASE
    r = ID_BASE + 100
    return [
        row(b + 1, "odd_mix", "OddOneOut_Act", 3, [3], BgName="bg_sky", Instruction="oddOneOut"),
        row(b + 2, "odd_winter", "OddOneOut_Act", 3, [8], BgName="bg_winter", Instruction="oddOneOut"),
        row(b + 3, "oddp_ocean", "BG_OddOneOut_ActP", 3, [5], Instruction="oddOneOut", FinalSound=tada),
        row(b + 4, "oddp_shapes", "BG_OddOneOut_ActP", 2, [3], Instruction="oddOneOut"),
        row(b + 5, "count_fruit", "CountObjects_Act", 3, [6], Instruction="countObjects"),
        row(b + 6, "count_vehicles", "CountObjects_Act", 2, [4], Instruction="countObjects"),
        row(b + 7, "spot_farm", "spotTheDifference", 4, [7], Instruction="spotDifference", RightSound=bell),
        row(b + 8, "spot_ocean", "spotTheDifference", 3, [5], Instruction="spotDifference", RightSound=bell),
        row(b + 9, "find_farm", "FindGivenObject_Act", 3, [7], Instruction="findObject"),
        row(b + 10, "find_ocean", "FindGivenObject_Act", 3, [5], Instruction="findObject", RightSound=bell),
        row(b + 11, "play_vehicles", "FindObjToPlay_Act", 3, [4], Instruction="findToPlay"),
        row(b + 12, "play_animals", "FindObjToPlay_Act", 3, [1], Instruction="findToPlay"),
        row(b + 13, "hidden_garden", "HiddenObjectK", 3, [7], BgName="bg_meadow", Instruction="hiddenObjects",
            FinalSound=tada),
        row(b + 14, "hidden_winter", "HiddenObjectK", 3, [8], Instruction="hiddenObjects"),
        row(r + 0, "tap_play_farm", "TapToPlay_Act", 3, [7], Instruction="tapPlayFarm"),
        row(r + 1, "tap_play_sea", "TapToPlay_Act", 3, [5], Instruction="tapPlaySea"),
        row(r + 2, "tap_moving_road", "TapMovingObjects_Act", 3, [4], Instruction="tapMovingRoad"),
        row(r + 3, "tap_moving_sea", "TapMovingObjects_Act", 3, [5], VictoryNum="victory2",
            Instruction="tapMovingSea"),
        row(r + 4, "tap_progress_garden", "TapToProgress_Act", 2, [7], Instruction="tapProgressGarden"),
        row(r + 5, "tap_progress_snow", "TapToProgress_Act", 2, [8], Instruction="tapProgressSnow"),
        row(r + 6, "pairs_fruit", "MatchObjects_Act", 3, [2], Instruction="pairsFruit"),
        row(r + 7, "pairs_farm", "MatchObjects_Act", 4, [1], VictoryNum="victory2", Instruction="pairsFarm"),
        row(r + 8, "pairsP_shapes", "MatchObjects_ActP", 3, [3], Instruction="pairsShapes"),
        row(r + 9, "pairsP_sea", "MatchObjects_ActP", 4, [5], Instruction="pairsSea", FinalSound=tada),
        row(r + 10, "cards_farm", "MatchCards_ActP", 6, [7], Instruction="cardsFarm"),
        row(r + 11, "cards_food", "MatchCards_ActP", 8, [2], VictoryNum="victory2", Instruction="cardsFood"),
        row(r + 12, "whack_garden", "WhackAMole_Act", 5, [1], RightSound=WHACK, Instruction="whackGarden"),
        row(r + 13, "whack_snow", "WhackAMole_Act", 4, [8], RightSound=WHACK, Instruction="whackSnow"),
        row(r + 14, "balloons_numbers", "Ballon_Pop_Act", 5, [6], RightSound=POP, Instruction="balloonNumbers"),
        row(r + 15, "balloons_snow", "Ballon_Pop_Act", 6, [8], RightSound=POP, Instruction="balloonSnow"),
        row(r + 16, "pairsP_numbers", "MatchObjects_ActP", 4, [6], Instruction="pairsNumbers"),
        row(r + 17, "whack_numbers", "WhackAMole_Act", 5, [6], RightSound=WHACK, Instruction="whackNumbers"),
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
    out.update({PLAY_FOLDER + n + ".mp3": speak(t, "en", 140, 70) for n, t in PLAY_WORDS.items()})
    out[SHAKE] = sweep([["0.32", "pinknoise"]], post=["highpass", "2500", "tremolo", "22", "95", "fade", "0.01",
                                                      "0.32", "0.06", "norm", "-8"])
    out[FLIP] = sweep([["0.14", "pinknoise"]], post=["bandpass", "2200", "1.2q", "fade", "0.02", "0.14", "0.08",
                                                     "norm", "-6"])
    out[WHACK] = sweep([["0.14", "sine", "260-70"]], post=["fade", "0", "0.14", "0.09", "norm", "-2"])
    out[POP] = sweep([["0.09", "whitenoise"]], post=["lowpass", "2800", "fade", "0", "0.09", "0.07", "norm", "-1"])
    for name, text in VOICE_OVERS.items():
        out["CommonSounds/voiceOver/%s.mp3" % name] = speak(text, "en", 135, 58)
    return out


def label_sound_path(class_name, label):
    """Where a "PS_" label of a board of this module names its sound: the
    tap-to-play type folder, or CommonSounds/ (a label that carries its own
    ".mp3" names the file itself)."""
    if class_name == "TapToPlay_Act":
        return PLAY_FOLDER + label[3:] + ".mp3"
    return "CommonSounds/" + (label[3:] if label.endswith(".mp3") else label[3:] + ".mp3")


def check(doc, r, sound_paths, named):
    """The names each game looks up on its board, and the pair and mole caps."""
    errors = []
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    swf, cls, n = r["SwfName"], r["ClassName"], r["ActivityNum"]

    def need(names):
        for nm in names:
            if nm not in kids:
                errors.append("%s: mainAct lacks %s" % (swf, nm))

    need(["_startPt"])
    if cls in ("FindGivenObject_Act", "FindObjToPlay_Act"):
        need(["objScreen", "carrier"] + ["obj%d" % k for k in range(1, n + 1)])
    elif cls == "spotTheDifference":
        need(["score", "starAnim1", "starAnim2"] + ["opt%d" % i for i in range(n)] + ["ans%d" % i for i in range(n)])
    elif cls == "BG_OddOneOut_ActP":
        need(["cross"])
    elif cls in ("OddOneOut_Act", "CountObjects_Act"):
        if sum("set" in k for k in kids) < n:
            errors.append("%s: fewer sets than ActivityNum" % swf)
    elif cls == "TapMovingObjects_Act":
        need(["obj%d_INNER" % k for k in range(1, n + 1)])
    elif cls == "TapToProgress_Act":
        need(["obj%d" % k for k in range(1, n + 1)])
    elif cls in ("MatchObjects_Act", "MatchObjects_ActP", "MatchCards_ActP"):
        pairs = n // 2 if cls == "MatchCards_ActP" else n
        need(["obj%d_%d" % (k, m) for k in range(1, pairs + 1) for m in (1, 2)] + ["_endPt"])
        if cls != "MatchObjects_Act":
            need(["starAnim1", "starAnim2"])
        if pairs > 9:
            errors.append("%s: %d pairs; pairs keyed by obj and a number stop at 9" % (swf, pairs))
    elif cls == "WhackAMole_Act":
        if n > 9:
            errors.append("%s: %d moles; a board holds at most nine (the hit animation is found by the mole's "
                          "last character)" % (swf, n))
        need(["mole%d" % k for k in range(1, n + 1)] + ["whack%d" % k for k in range(1, n + 1)])
    elif cls == "Ballon_Pop_Act":
        need(["bg"])
        if not any(k.startswith("bub") for k in kids):
            errors.append("%s: mainAct holds no balloon (bub...)" % swf)
    return errors
