"""Puzzle boards: shadow and pattern matching, sets from a tray, jigsaw,
tile rotation and tangram.

- shadow matching (`DragDrop_shadowMacthingP`): one round per frame of
  mainAct; frame f holds `set_<f>` with options `o1`..`oN` and their shadows
  `o<k>target` (hidden; frame 1 empty, frame 2 filled, a "visible_<name>_1"
  label on frame 2 hides `<name>`); options have k x N frames for every k;
- pattern completion (`DragDrop_patternMacthingP`): one round per frame;
  cells exactly `tar1`..`tarN` (frame 1 picture A, 2 picture B, 3 blank) and
  options `obj1`, `obj2` of that frame only;
- sets (`DragDrop_Sets`): a tray `panel` holding `set1`..`setN`, pieces
  `o<k>` (frame 1 in the tray, 2 held) and targets `o<k>target` on mainAct
  that step a frame per piece received;
- jigsaw (`jigsawP`): `piece1`..`piece9` on the cells `tar1`..`tar9` of a
  3 x 3 grid (frame 1 filled, 2 empty), `outline`, `real`, optionally a
  `mainChar` whose labelled frames speak a character sound;
- tile rotation (`CubicPuzzle_Act`, `CubicPuzzle_ActP`): tiles `p1`..`pN`
  turning about their centres, `outline`, `real`;
- tangram (`tangram_Act`): shadows `s_<piece>`, the pieces (registration
  point where the shadow's is), the entry places `dottedBorder1` and
  `dottedBorder2` in the frame `dottedBorder`.
Names that games test by a part never hold that part by chance.
"""
import math

import art
import sounds as snd
from art import BLUE, BROWN, CREAM, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import BH, BW, SILHOUETTE, decor, marker, panel, rest_clip, root_of, sparkles, text_sym, touch_pad
from boards import row
from clip_writer import INK, WHITE, Lib, P, key, linear, place, round_star_d, shade, stroke
from pen import Pen

ID_BASE = 200
CLASSES = ("DragDrop_shadowMacthingP", "DragDrop_patternMacthingP", "DragDrop_Sets", "jigsawP",
           "CubicPuzzle_Act", "CubicPuzzle_ActP", "tangram_Act")

ART = {
    "apple": art.apple, "banana": art.banana, "pear": art.pear, "orange": art.orange_fruit,
    "strawberry": art.strawberry, "grapes": art.grapes, "lion": art.lion, "frog": art.frog,
    "bird": art.bird, "fish": art.fish, "bear": art.bear, "cow": art.cow, "car": art.car,
    "rocket": art.rocket, "engine": art.engine, "sun": art.sun, "cloud": art.cloud, "tree": art.tree,
    "flower": art.flower, "snowman": art.snowman, "snowflake": art.snowflake, "star": art.shape_star,
    "heart": art.shape_heart, "circle": art.shape_circle, "square": art.shape_square,
    "triangle": art.shape_triangle, "house": art.house,
    # A snowflake for white cards: ice blue, where the white one would not show.
    "iceflake": lambda x, y, s: art.snowflake(x, y, s, "#3d8fe0"),
}


def pic(lib, kind, s=1.0):
    """The drawing of `kind`, centred on its registration point, half-size 100 x s."""
    nm = "%sPic%d" % (kind, int(round(s * 100)))
    if not lib.has(nm):
        lib.shape(nm, ART[kind](0, 0, 100 * s))
    return nm


def card(lib, name, w, h, fill=WHITE, line="#d9cdf5"):
    """A rounded card centred on its registration point."""
    if not lib.has(name):
        lib.shape(name, [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, min(w, h) * 0.18).d(), fill, stroke(6, line))])
    return name


def dim_marker(lib):
    return marker(lib)


# ------------------------------------------------------------ shadow matching

def shadow_board(theme):
    """Three rounds; each frame's set holds three options and their shadows,
    which all stand on the spotlight, hidden until one pops up."""
    lib = Lib()
    F = len(theme)
    N = 3
    spot = (0, -120)
    option_xy = [(-300, 215), (0, 215), (300, 215)]
    lib.shape("spotlight", [P(Pen(0, 0, 1).ellipse(0, 0, 220, 200).d(), "#fff7c2", stroke(8, "#ffe27a")),
                            P(Pen(0, 0, 1).ellipse(0, 150, 170, 30).d(), "#00000014")])
    lib.shape("shelf", [P(Pen(0, 0, 1).rrect(-470, 120, 940, 190, 40).d(), "#ffffffb0", stroke(6, "#ffffff"))])
    lib.shape("askBubble", [P(Pen(0, 0, 1).circle(0, 0, 46).d(), WHITE, stroke(6, PURPLE))])
    ask_q = text_sym(lib, "askQ", "?", 56, PURPLE, 60)
    ask = lib.clip("Ask", children=[place("askBubble"), place(ask_q)])
    kids = [decor(panel(lib, "panel")), decor("shelf"), place("spotlight", x=spot[0], y=spot[1])]
    for f, kinds in enumerate(theme, start=1):
        set_kids = []
        for k, kind in enumerate(kinds, start=1):
            body = pic(lib, kind, 0.85)
            shadow_empty = place(body, color={"tint": SILHOUETTE}, to=1)
            shadow_full = place(body, frm=2)
            labels = {"visible_ask%d_1" % f: 2} if k == 1 else None
            sh = lib.clip("shadow%d_%d" % (f, k), frames=2, stops="all", labels=labels,
                          children=[shadow_empty, shadow_full])
            set_kids.append(place(sh, name="o%dtarget" % k, x=spot[0], y=spot[1], visible=False))
        for k, kind in enumerate(kinds, start=1):
            pad = lib.shape("optPad%d_%d" % (f, k),
                            [P(Pen(0, 0, 1).rrect(-95, -85, 190, 170, 36).d(), "#ffffff00")])
            opt = lib.clip("option%d_%d" % (f, k), frames=N * N, stops="all",
                           children=[place(pad), place(card(lib, "optCard", 180, 160)),
                                     place(pic(lib, kind, 0.62))])
            x, y = option_xy[k - 1]
            set_kids.append(place(opt, name="o%d" % k, x=x, y=y))
        s = lib.clip("Set%d" % f, children=set_kids)
        kids.append(place(s, name="set_%d" % f, frm=f, to=f))
        kids.append(place(ask, name="ask%d" % f, x=spot[0] + 200, y=spot[1] - 170, frm=f, to=f))
    # CountStar: one more star lit per round won.
    cs = []
    for i in range(F):
        cs.append(place(lib.once("csOff", lambda: lib.shape("csOff", [P(round_star_d(0, 0, 26, 13), "#ffffff",
                                                                          stroke(4, "#e0d4ff"))])), x=i * 60))
    for i in range(F):
        cs.append(place(lib.once("csOn", lambda: lib.shape("csOn", [P(round_star_d(0, 0, 26, 13), YELLOW,
                                                                        stroke(4, ORANGE))])), x=i * 60, frm=i + 2))
    kids.append(place(lib.clip("CountStars", frames=F + 1, stops="all", children=cs), name="CountStar",
                      x=-60, y=-350))
    kids.append(place(marker(lib), name="_startPt", x=option_xy[0][0] - 40, y=option_xy[0][1] + 40))
    kids.append(place(marker(lib), name="_endPt", x=spot[0], y=spot[1]))
    board = lib.clip("ShadowBoard", frames=F, stops="all", children=kids)
    return root_of(lib, board)


# ------------------------------------------------------------ pattern matching

def pattern_board(pairs, cells):
    """One row of `cells` cells per frame; each frame its own two options."""
    lib = Lib()
    F = len(pairs)
    size = 150 if cells > 4 else 170
    gap = 16
    x0 = -(cells - 1) * (size + gap) / 2
    row_y = -110
    lib.shape("blankCell", [P(Pen(0, 0, 1).rrect(-size / 2, -size / 2, size, size, 28).d(), "#ffffffcc",
                              stroke(6, PURPLE + "aa")),
                            P(Pen(0, 0, 1).circle(0, 0, 14).d(), PURPLE + "55")])
    strip = lib.shape("patternStrip", [P(Pen(0, 0, 1).rrect(x0 - size / 2 - 30, row_y - size / 2 - 30,
                                                             cells * (size + gap) - gap + 60, size + 60, 50).d(),
                                         "#fff3c9", stroke(8, "#ffd36b"))])
    kids = [decor(panel(lib, "panel")), place(lib.clip("Strip", children=[place(strip)]), name="set_1")]
    for f, (a, b) in enumerate(pairs, start=1):
        cell_card = card(lib, "cellCard", size, size)
        cell = lib.clip("cell%d" % f, frames=3, stops="all", children=[
            place(cell_card, to=2), place(pic(lib, a, size / 260), to=1),
            place(pic(lib, b, size / 260), frm=2, to=2), place("blankCell", frm=3)])
        for i in range(cells):
            kids.append(place(cell, name="tar%d" % (i + 1), x=x0 + i * (size + gap), y=row_y, frm=f, to=f))
        opt_pad = lib.shape("objPad%d" % f, [P(Pen(0, 0, 1).rrect(-100, -100, 200, 200, 40).d(), "#ffffff00")])
        opt = lib.clip("choice%d" % f, frames=2, stops="all", children=[
            place(opt_pad), place(card(lib, "objCard", 190, 190, "#ffffff", "#bfe3ff")),
            place(pic(lib, a, 0.7), to=1), place(pic(lib, b, 0.7), frm=2)])
        kids.append(place(opt, name="obj1", x=-170, y=220, frm=f, to=f))
        kids.append(place(opt, name="obj2", x=170, y=220, frm=f, to=f))
    kids.append(place(marker(lib), name="_startPt", x=-210, y=250))
    kids.append(place(marker(lib), name="_endPt", x=x0 + (cells - 1) * (size + gap), y=row_y))
    board = lib.clip("PatternBoard", frames=F, stops="all", children=kids)
    return root_of(lib, board)



# ------------------------------------------------------------ cut pictures

# A picture to cut: bands of colour (top, bottom and fill, in units of the
# half-size, -1 at the top) and whole drawings (kind, x, y, size in units of
# the half-size), each drawn inside the one tile that holds its centre.
SCENES = {
    "farm": ([(-1, 0.35, linear(0, -1, 0, 0.35, (0, "#8fd9ff"), (1, "#e6f8ff"))), (0.35, 1, "#7ed957")],
             [("sun", -0.62, -0.62, 0.2), ("cloud", 0.0, -0.7, 0.17), ("bird", 0.66, -0.6, 0.16),
              ("house", -0.66, 0.05, 0.24), ("tree", 0.0, -0.02, 0.22), ("cow", 0.64, 0.12, 0.2),
              ("flower", -0.66, 0.7, 0.12), ("apple", 0.0, 0.7, 0.13), ("frog", 0.66, 0.7, 0.16)]),
    "sea": ([(-1, 0.62, linear(0, -1, 0, 0.62, (0, "#5ec8ff"), (1, "#1e6fd9"))), (0.62, 1, "#f6d38b")],
            [("bubble", -0.66, -0.7, 0.1), ("fish", 0.0, -0.66, 0.2), ("bubble", 0.66, -0.62, 0.08),
             ("fish", -0.66, 0.0, 0.2), ("bubble", 0.0, 0.0, 0.12), ("fish", 0.66, 0.0, 0.18),
             ("star", -0.66, 0.72, 0.12), ("heart", 0.0, 0.72, 0.11), ("star", 0.66, 0.72, 0.12)]),
    "space": ([(-1, 1, linear(0, -1, 0, 1, (0, "#2a1b5e"), (1, "#6a3fb5")))],
              [("star", -0.66, -0.66, 0.14), ("sun", 0.0, -0.66, 0.2), ("star", 0.66, -0.66, 0.12),
               ("rocket", -0.66, 0.0, 0.16), ("rocket", 0.0, 0.0, 0.25), ("circle", 0.66, 0.0, 0.15),
               ("star", -0.66, 0.66, 0.12), ("car", 0.0, 0.7, 0.2), ("star", 0.66, 0.66, 0.15)]),
    # The farmyard seen close: the barn, its animals and the vegetable patch.
    "barn": ([(-1, -0.15, linear(0, -1, 0, -0.15, (0, "#ffd7a0"), (1, "#fff4dc"))), (-0.15, 1, "#a6e07a")],
             [("cloud", -0.66, -0.7, 0.16), ("sun", 0.66, -0.66, 0.2), ("bird", 0.0, -0.66, 0.15),
              ("barn", -0.66, 0.0, 0.26), ("cow", 0.0, 0.02, 0.22), ("tree", 0.66, -0.02, 0.24),
              ("chick", -0.66, 0.7, 0.14), ("flower", 0.0, 0.68, 0.14), ("pig", 0.66, 0.7, 0.18)]),
    # Numbers 1 to 9, each on its own coloured card.
    "numbers": ([(-1, 1, "#fff7e6")],
                [("n%d" % k, -0.66 + 0.66 * ((k - 1) % 3), -0.66 + 0.66 * ((k - 1) // 3), 0.2)
                 for k in range(1, 10)]),
}
NUMBER_CARDS = ["#ffd6d6", "#ffe6c2", "#fff2a8", "#d8f5c8", "#cdeeff", "#e3dcff", "#ffd9ef", "#d6f0ea", "#f3e3cf"]
NUMBER_INKS = [RED, ORANGE, "#d9a400", GREEN, BLUE, PURPLE, PINK, TEAL, BROWN]
FISH_COLOURS = [ORANGE, PINK, YELLOW]


def barn(x, y, s):
    """A red barn with a white-crossed door."""
    body = Pen(x, y, s).poly([(-0.8, 0.8), (-0.8, -0.2), (0, -0.85), (0.8, -0.2), (0.8, 0.8)])
    door = Pen(x, y, s).rrect(-0.32, 0.1, 0.64, 0.7, 0.04)
    cross = Pen(x, y, s).M(-0.32, 0.1).L(0.32, 0.8).M(0.32, 0.1).L(-0.32, 0.8)
    loft = Pen(x, y, s).circle(0, -0.3, 0.16)
    return [P(body.d(), "#d94a3d", art.ink(s)), P(door.d(), "#a8322a", art.ink(s, 0.05)),
            P(cross.d(), None, stroke(art.lw(s, 0.07), WHITE)), P(loft.d(), "#fff4dc", art.ink(s, 0.05))]


def pig(x, y, s):
    """A pink pig's face."""
    out = []
    for side in (-1, 1):
        ear = Pen(x, y, s).poly([(side * 0.35, -0.6), (side * 0.8, -0.95), (side * 0.75, -0.35)])
        out.append(P(ear.d(), "#f59ab5", art.ink(s, 0.06)))
    out.append(P(Pen(x, y, s).circle(0, 0, 0.8).d(), "#ffb8cc", art.ink(s)))
    out.append(P(Pen(x, y, s).ellipse(0, 0.2, 0.36, 0.25).d(), "#f59ab5", art.ink(s, 0.06)))
    out.append(P(Pen(x, y, s).circle(-0.12, 0.2, 0.06).circle(0.12, 0.2, 0.06).d(), INK))
    out.append(P(Pen(x, y, s).circle(-0.3, -0.25, 0.08).circle(0.3, -0.25, 0.08).d(), INK))
    return out


def chick_face(x, y, s):
    """A yellow chick."""
    return [P(Pen(x, y, s).circle(0, 0.15, 0.75).d(), YELLOW, art.ink(s)),
            P(Pen(x, y, s).poly([(-0.15, 0.05), (0.15, 0.05), (0, 0.3)]).d(), ORANGE, art.ink(s, 0.05)),
            P(Pen(x, y, s).circle(-0.25, -0.15, 0.08).circle(0.25, -0.15, 0.08).d(), INK)]


def number_card(x, y, s, k):
    """The numeral k on its own coloured card."""
    card_d = Pen(x, y, s).rrect(-1.25, -1.25, 2.5, 2.5, 0.35).d()
    return [P(card_d, NUMBER_CARDS[k - 1], stroke(art.lw(s, 0.06), shade(NUMBER_CARDS[k - 1], 0.8)))] + \
        art.numeral(x, y - s * 0.1, s * 0.8, k, NUMBER_INKS[k - 1])


def drawing(kind, x, y, s, i):
    if kind.startswith("n") and kind[1:].isdigit():
        return number_card(x, y, s, int(kind[1:]))
    if kind == "barn":
        return barn(x, y, s)
    if kind == "pig":
        return pig(x, y, s)
    if kind == "chick":
        return chick_face(x, y, s)
    if kind == "fish":
        return art.fish(x, y, s, FISH_COLOURS[i % 3])
    if kind == "bubble":
        return art.bubble(x, y, s)
    if kind == "cloud":
        return art.cloud(x, y, s)
    return ART[kind](x, y, s)


def cut_tiles(lib, prefix, scene, size, n, centred):
    """The picture cut into n x n tiles: [(symbol, (x, y))] in reading order.
    Each tile is drawn inside its own square (its box is the tile's), in the
    picture's space; (x, y) is the tile's centre (centred) or its top-left
    corner there, where its registration point lies."""
    bands, things = SCENES[scene]
    c = size / n
    h = size / 2
    out = []
    for r in range(n):
        for q in range(n):
            x0, y0 = -h + q * c, -h + r * c
            paths = []
            for top, bottom, fill in bands:
                t, b = max(y0, top * h), min(y0 + c, bottom * h)
                if b > t:
                    if isinstance(fill, dict):
                        fill = dict(fill, linear=[v * h for v in fill["linear"]])
                    paths.append(P(Pen(0, 0, 1).rect(x0, t, c, b - t).d(), fill))
            for i, (kind, x, y, s) in enumerate(things):
                if x0 <= x * h < x0 + c and y0 <= y * h < y0 + c:
                    paths += drawing(kind, x * h, y * h, s * h, i)
            paths.append(P(Pen(0, 0, 1).rect(x0 + 2, y0 + 2, c - 4, c - 4).d(), None, stroke(4, "#ffffffcc")))
            art_sym = lib.shape("%sArt%d" % (prefix, r * n + q + 1), paths)
            ox, oy = (x0 + c / 2, y0 + c / 2) if centred else (x0, y0)
            sym = lib.clip("%s%d" % (prefix, r * n + q + 1), children=[place(art_sym, x=-ox, y=-oy)])
            out.append((sym, (ox, oy)))
    return out


def whole_picture(prefix, n=3):
    """The uncut picture from the art of its tiles (drawn in the picture's space)."""
    return [place("%sArt%d" % (prefix, k)) for k in range(1, n * n + 1)]


# ------------------------------------------------------------ tile rotation

def tiles_board(kind, with_real):
    """A 3 x 3 picture of turning tiles p1..p9, turning about their centres."""
    lib = Lib()
    size, n = 510, 3
    cy = 20
    kids = [decor(panel(lib, "panel"))]
    frame = lib.shape("frameArt", [P(Pen(0, 0, 1).rrect(-size / 2 - 22, -size / 2 - 22, size + 44, size + 44, 30).d(),
                                     "#ffffffb0", stroke(8, "#ffffff"))])
    kids.append(place(frame, y=cy))
    tiles = cut_tiles(lib, "tile", kind, size, n, True)
    if with_real:
        rk = whole_picture("tile", n) + sparkles(lib, [(-200, -200), (210, -150), (-150, 200), (200, 210)], 4, 14, 30)
        kids.append(place(rest_clip(lib, "realPicture", rk, 30), name="real", y=cy))
    # The outline: a dark bed around and beneath the tiles. The game shows a
    # tile still to turn half transparent; over a dark bed it looks dimmed,
    # waiting to be turned, where over a white one the picture looked faded.
    border = Pen(0, 0, 1).rrect(-size / 2 - 12, -size / 2 - 12, size + 24, size + 24, 16)
    outline = lib.clip("Outline", children=[place(lib.shape("outlineArt", [P(border.d(), "#2b2450",
                                                                                stroke(6, PURPLE))]))])
    kids.append(place(outline, name="outline", y=cy))
    for k, (sym, (x, y)) in enumerate(tiles, start=1):
        kids.append(place(sym, name="p%d" % k, x=x, y=y + cy))
    kids.append(place(marker(lib), name="_startPt", x=-size / 2 - 30, y=-size / 3 + cy, mouse=False))
    kids.append(place(marker(lib), name="_endPt", x=-size / 3, y=-size / 3 + cy, mouse=False))
    return root_of(lib, lib.clip("TilesBoard", children=kids))



# ------------------------------------------------------------------ jigsaw

CHARACTER_SOUNDS = {
    "CowMooing2": snd.sweep([["0.25", "sawtooth", "140-110"], ["0.7", "sawtooth", "110-90"]],
                            post=["lowpass", "900", "tremolo", "5", "30", "fade", "0.05", "0.95", "0.3", "norm",
                                  "-3"]),
    "LaughGirl1": snd.speak("hee hee hee!", "en", 190, 90),
    "LaughBoy5": snd.speak("ha ha ha!", "en", 180, 45),
    "LaughGirl8": snd.speak("tee hee hee!", "en", 200, 95),
    "LaughBoy11": snd.speak("ho ho ho!", "en", 170, 35),
    "Owl4": snd.sweep([["0.35", "sine", "420-380"], ["0.15", "sine", "0"], ["0.5", "sine", "400-340"]],
                      post=["fade", "0.05", "1.0", "0.2", "norm", "-3"]),
    "LionRoar6": snd.sweep([["0.9", "brownnoise"]], post=["lowpass", "500", "tremolo", "30", "60", "fade",
                                                             "0.2", "0.9", "0.4", "norm", "-2"]),
    "LaughBaby9": snd.speak("ga ga hee hee!", "en", 170, 99),
    "TrainHorn3": snd.tune([snd.voice([("A4", 0.5), ("F4", 0.7)], "square", 0.4, 0.9),
                            snd.voice([("C5", 0.5), ("A4", 0.7)], "square", 0.3, 0.9)],
                           post=["lowpass", "2500", "norm", "-3"]),
    "SheepBleat1": snd.sweep([["0.8", "sawtooth", "320-300"]], post=["tremolo", "9", "70", "lowpass", "1800",
                                                                     "fade", "0.05", "0.8", "0.3", "norm", "-3"]),
}


def jigsaw_board(scene, character=None):
    """A 3 x 3 picture on the cells tar1..tar9; pieces with their
    registration point at their top-left corner, authored on their cells.
    With a character, mainAct plays on to its frame 2, where `mainChar`
    passes its labelled frame every loop."""
    lib = Lib()
    c, n = 150, 3
    size = c * n
    gx, gy = -255, -217           # tar1's corner, so the grid and both tray columns fit
    cx, cy = gx + size / 2, gy + size / 2
    frames = 2 if character else 1
    span = {"to": frames} if character else {}
    tiles = cut_tiles(lib, "pc", scene, size, n, False)
    slot = lib.shape("emptyCell", [P(Pen(0, 0, 1).rrect(6, 6, c - 12, c - 12, 18).d(), "#ffffff66",
                                     stroke(4, PURPLE + "88"))])
    kids = [decor(panel(lib, "panel"), **span)]
    border = Pen(0, 0, 1).rrect(gx - 14, gy - 14, size + 28, size + 28, 18)
    kids.append(place(lib.clip("GridOutline", children=[place(lib.shape("gridOutlineArt", [
        P(border.d(), "#ffffffb0", stroke(7, PURPLE))]))]), name="outline", **span))
    for k, (sym, (x, y)) in enumerate(tiles, start=1):
        cell = lib.clip("cell%d" % k, frames=2, stops="all", children=[place("pcArt%d" % k, x=-x, y=-y, to=1),
                                                                        place(slot, frm=2)])
        kids.append(place(cell, name="tar%d" % k, x=cx + x, y=cy + y, **span))
    rk = [place("pcArt%d" % k, x=cx, y=cy) for k in range(1, 10)]
    rk += sparkles(lib, [(cx - 200, cy - 200), (cx + 210, cy - 150), (cx - 150, cy + 200), (cx + 200, cy + 210)],
                   4, 14, 30)
    kids.append(place(rest_clip(lib, "jigsawDone", rk, 30), name="real", **span))
    for k, (sym, (x, y)) in enumerate(tiles, start=1):
        kids.append(place(sym, name="piece%d" % k, x=cx + x, y=cy + y, **span))
    if character:
        label, drawing = character
        lib.shape("charArt", drawing(0, 0, 55))
        body = place("charArt", tween=True, ease="quadInOut",
                     keys=[key(6, y=-14, ease="quadInOut"), key(12, y=0, ease="quadInOut"), key(60, y=0, tween=False)])
        ch = lib.clip("Character", frames=60, labels={label: 1}, children=[body])
        kids.append(place(ch, name="mainChar", x=cx, y=gy - 95, frm=2, to=2))
    kids.append(place(marker(lib), name="_startPt", x=gx, y=gy, mouse=False, **span))
    kids.append(place(marker(lib), name="_endPt", x=gx, y=gy, mouse=False, **span))
    board = lib.clip("JigsawBoard", frames=frames, stops=[frames], children=kids)
    return root_of(lib, board)



# ------------------------------------------------------------------ sets

def set_piece(lib, name, kind):
    """A tray piece centred on its registration point: frame 1 lying in the
    tray, frame 2 held (a soft glow behind it)."""
    pad = lib.once("setPad", lambda: lib.shape("setPad", [P(Pen(0, 0, 1).circle(0, 0, 95).d(), "#ffffff00")]))
    glow = lib.once("setGlow", lambda: lib.shape("setGlow", [P(Pen(0, 0, 1).circle(0, 0, 100).d(), "#fff3a0aa")]))
    return lib.clip(name, frames=2, stops="all", children=[place(pad), place(glow, frm=2), place(pic(lib, kind, 0.8))])


def holder(lib, name, kind, base, frames, label=None):
    """A target: frame 1 empty, one more picture per frame; centred."""
    kids = [place(base)]
    spots = [(-45, -10), (45, -10), (0, -40)]
    for f in range(2, frames + 1):
        x, y = spots[f - 2]
        kids.append(place(pic(lib, kind, 0.55), x=x, y=y, frm=f))
    return lib.clip(name, frames=frames, stops="all", labels={label: frames} if label else None, children=kids)


def sets_board(tall, kinds, sets):
    """A tray of `sets` sets, each with one piece per kind, whose pieces share
    the kinds' targets (each target steps once per set)."""
    lib = Lib()
    kids = [decor(panel(lib, "boardPanel"))]
    n = len(kinds)
    if tall:
        # The game puts the tray's registration point on the screen's right
        # edge: the tray keeps a margin from it, so no edge of it is cut.
        pw, ph, margin = 250, 540, 24
        tray_paths = [P(Pen(0, 0, 1).rrect(-pw - margin, -ph / 2, pw, ph, 40).d(), "#fff1d6", stroke(7, BROWN))]
        slots = [(-pw / 2 - margin, -ph / 2 + 95 + i * 175) for i in range(n)]
        at = (BW * 0.444, 0)      # the right edge of a 4:3 screen; the game moves it to the screen's edge
        targets = [(-380 + i * 250, 40) for i in range(n)]
    else:
        # On the screen's bottom edge, with the same margin.
        pw, ph, margin = 740, 210, 24
        tray_paths = [P(Pen(0, 0, 1).rrect(-pw / 2, -ph - margin, pw, ph, 40).d(), "#e4f4ff", stroke(7, BLUE))]
        slots = [(-pw / 2 + 125 + i * 245, -ph / 2 - margin) for i in range(n)]
        at = (0, BH / 2)
        targets = [(-300 + i * 300, -110) for i in range(n)]
    base = lib.shape("holderBase", [P(Pen(0, 0, 1).rrect(-105, -80, 210, 160, 40).d(), "#ffffffcc",
                                      stroke(6, PURPLE)),
                                    P(Pen(0, 0, 1).ellipse(0, 60, 80, 12).d(), "#00000018")])
    for i, kind in enumerate(kinds):
        t = holder(lib, "holder%d" % (i + 1), kind, base, sets + 1, label="visible_ask%d_1" % (i + 1))
        kids.append(place(t, name="o%dtarget" % (i + 1), x=targets[i][0], y=targets[i][1]))
        q = text_sym(lib, "askQ%d" % (i + 1), "?", 48, PURPLE, 50)
        kids.append(place(lib.clip("Ask%d" % (i + 1), children=[place("askBubbleS"), place(q)]) if lib.has(
            "askBubbleS") else lib.clip("Ask%d" % (i + 1), children=[place(lib.shape("askBubbleS", [
                P(Pen(0, 0, 1).circle(0, 0, 36).d(), WHITE, stroke(5, PURPLE))])), place(q)]),
                          name="ask%d" % (i + 1), x=targets[i][0] + 90, y=targets[i][1] - 100))
    tray_kids = [place(lib.shape("trayArt", tray_paths))]
    for sn in range(1, sets + 1):
        sk = []
        for i, kind in enumerate(kinds):
            x, y = slots[i]
            sk.append(place(set_piece(lib, "piece%d_%d" % (sn, i + 1), kind), name="o%d" % (i + 1), x=x, y=y,
                            scale=0.55))
        tray_kids.append(place(lib.clip("TraySet%d" % sn, children=sk), name="set%d" % sn))
    kids.append(place(lib.clip("Tray", children=tray_kids), name="panel", x=at[0], y=at[1]))
    cs = []
    for i in range(n * sets):
        cs.append(place(lib.once("csOff", lambda: lib.shape("csOff", [P(round_star_d(0, 0, 22, 11), "#ffffff",
                                                                          stroke(4, "#e0d4ff"))])), x=i * 50))
        cs.append(place(lib.once("csOn", lambda: lib.shape("csOn", [P(round_star_d(0, 0, 22, 11), YELLOW,
                                                                        stroke(4, ORANGE))])), x=i * 50,
                        frm=i + 2))
    kids.append(place(lib.clip("CountStars", frames=n * sets + 1, stops="all", children=cs), name="CountStar",
                      x=-(n * sets - 1) * 25 - (60 if tall else 0), y=-340))
    kids.append(place(marker(lib), name="_startPt", x=at[0], y=at[1], mouse=False))
    kids.append(place(marker(lib), name="_endPt", x=targets[0][0], y=targets[0][1], mouse=False))
    return root_of(lib, lib.clip("SetsBoard", children=kids))



# ------------------------------------------------------------------ tangram

def poly_piece(lib, name, pts, color):
    """A flat piece centred on its registration point, and its shadow."""
    d = Pen(0, 0, 1).poly(pts).d()
    piece = lib.clip(name + "Piece", children=[place(lib.shape(name + "Art", [P(d, color, stroke(6, INK))]))])
    # A shadow dark enough to stand out on the pale board, white-edged.
    shadow = lib.clip(name + "Shadow", children=[place(lib.shape(name + "ShadowArt", [
        P(d, "#5b4a8aa0", stroke(5, "#ffffffdd"))]))])
    return piece, shadow


def tangram_board(figure):
    """The figure's shadows on the right; the pieces come in on the left."""
    lib = Lib()
    kids = [decor(panel(lib, "panel"))]
    frame = Pen(0, 0, 1).rrect(-490, -275, 320, 580, 40)
    lib.shape("borderArt", [P(frame.d(), "#ffffff55", stroke(6, PURPLE + "99"))])
    kids.append(place(lib.clip("Border", children=[place("borderArt")]), name="dottedBorder", mouse=False))
    entries = [(-330, -120), (-330, 165)]
    for i, (x, y) in enumerate(entries, start=1):
        kids.append(place(marker(lib), name="dottedBorder%d" % i, x=x, y=y, mouse=False))
    pieces = []
    for name, pts, color, (x, y), rot in figure:
        piece, shadow = poly_piece(lib, name, pts, color)
        kids.append(place(shadow, name="s_" + name, x=x, y=y, rot=rot))
        pieces.append((name, piece, rot))
    for i, (name, piece, rot) in enumerate(pieces):
        ex, ey = entries[i % 2]
        kids.append(place(piece, name=name, x=ex, y=ey, rot=rot))
    kids.append(place(marker(lib), name="_startPt", x=entries[0][0] - 60, y=entries[0][1], mouse=False))
    kids.append(place(marker(lib), name="_endPt", x=figure[0][3][0], y=figure[0][3][1], mouse=False))
    return root_of(lib, lib.clip("TangramBoard", children=kids))


def tri(w, h):
    """A right triangle centred on its box."""
    return [(-w / 2, h / 2), (w / 2, h / 2), (-w / 2, -h / 2)]


def arch(cx, cy, r, a0, a1, steps=8):
    """Points along a circle's arc from angle a0 to a1 (degrees, y down)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# The house's pieces have outlines that show their turn (a half turn of a
# plain rectangle would look exactly like its shadow and still be refused):
# the wall has the door's arched opening at its bottom left, and the door is
# arched at its top, so the placed wall also leaves the door's shadow free.
WALL = ([(-110, -90), (110, -90), (110, 90), (0, 90)] + arch(-35, 15, 35, 0, -180) + [(-70, 90), (-110, 90)])
DOOR = [(-35, 55), (35, 55)] + arch(0, -20, 35, 0, -180)
HOUSE = [
    ("wall", WALL, YELLOW, (230, 90), 0),
    ("roof", [(-140, 60), (140, 60), (0, -60)], RED, (230, -60), 0),
    ("door", DOOR, BROWN, (195, 125), 0),
]
BOAT = [
    ("hull", [(-180, -45), (180, -45), (120, 45), (-120, 45)], BLUE, (220, 200), 0),
    ("sail", tri(150, 220), WHITE, (190, 30), 90),
    ("jib", tri(110, 170), ORANGE, (330, 55), -90),
    ("flag", tri(70, 50), RED, (150, -120), 180),
]


# ------------------------------------------------------------------ catalogue

def clips():
    return {
        "shadow_fruit": shadow_board([("apple", "banana", "pear"), ("strawberry", "orange", "grapes"),
                                      ("apple", "grapes", "banana")]),
        "shadow_animals": shadow_board([("frog", "bird", "fish"), ("bear", "cow", "lion"),
                                        ("fish", "frog", "cow")]),
        "pattern_sky": pattern_board([("sun", "cloud"), ("snowman", "star"), ("iceflake", "tree")], 6),
        "pattern_things": pattern_board([("circle", "square"), ("triangle", "heart")], 4),
        "tiles_farm": tiles_board("farm", False),
        "tiles_space": tiles_board("space", False),
        "tilesp_sea": tiles_board("sea", True),
        "tilesp_farm": tiles_board("barn", True),
        "tiles_numbers": tiles_board("numbers", False),
        "jigsaw_farm": jigsaw_board("farm", ("cow", art.cow)),
        "jigsaw_sea": jigsaw_board("sea"),
        "sets_fruit": sets_board(True, ["apple", "banana", "pear"], 2),
        "sets_toys": sets_board(False, ["circle", "square", "star"], 2),
        "tangram_house": tangram_board(HOUSE),
        "tangram_boat": tangram_board(BOAT),
    }


def rows():
    b = ID_BASE
    return [
        row(b + 1, "shadow_fruit", "DragDrop_shadowMacthingP", 3, [2], BgName="bg_meadow",
            Instruction="shadowMatch"),
        row(b + 2, "shadow_animals", "DragDrop_shadowMacthingP", 3, [1], BgName="bg_sky"),
        row(b + 3, "pattern_sky", "DragDrop_patternMacthingP", 3, [8], BgName="bg_winter",
            Instruction="patternMatch"),
        row(b + 4, "pattern_things", "DragDrop_patternMacthingP", 2, [3], BgName="bg_sky"),
        row(b + 5, "tiles_farm", "CubicPuzzle_Act", 9, [7], BgName="bg_meadow", Instruction="turnTiles"),
        row(b + 6, "tiles_space", "CubicPuzzle_Act", 6, [4], BgName="bg_sky"),
        row(b + 7, "tilesp_sea", "CubicPuzzle_ActP", 9, [5], BgName="bg_sea", Instruction="turnTiles"),
        row(b + 8, "tilesp_farm", "CubicPuzzle_ActP", 9, [7], BgName="bg_meadow"),
        row(b + 9, "jigsaw_farm", "jigsawP", 3, [7], BgName="bg_meadow", Instruction="jigsaw"),
        row(b + 10, "jigsaw_sea", "jigsawP", 5, [5], BgName="bg_sea"),
        row(b + 11, "sets_fruit", "DragDrop_Sets", 6, [2], BgName="bg_meadow", Instruction="setsMatch"),
        row(b + 12, "sets_toys", "DragDrop_Sets", 6, [3], BgName="bg_sky"),
        row(b + 13, "tangram_house", "tangram_Act", 3, [3], BgName="bg_meadow", Instruction="tangram"),
        row(b + 14, "tangram_boat", "tangram_Act", 4, [4], BgName="bg_sky"),
        row(b + 15, "tiles_numbers", "CubicPuzzle_Act", 6, [6], BgName="bg_sky", Instruction="turnTiles"),
    ]


def sounds():
    out = {"sounds trundo games/%s.mp3" % name: desc for name, desc in CHARACTER_SOUNDS.items()}
    out.update({
        "CommonSounds/voiceOver/setsMatch.mp3": snd.speak("Put each one with its friends!", "en", 135, 58),
        "CommonSounds/voiceOver/tangram.mp3": snd.speak("Tap a piece to turn it, then slide it onto its shadow.",
                                                        "en", 135, 58),
        "CommonSounds/flipSound.mp3": snd.sweep([["0.08", "sine", "700-1400"], ["0.06", "sine", "1400-900"]],
                                                post=["fade", "0", "0.14", "0.05", "norm", "-3"]),
        "CommonSounds/voiceOver/jigsaw.mp3": snd.speak("Put the pieces back into the picture!", "en", 135, 58),
        "CommonSounds/voiceOver/shadowMatch.mp3": snd.speak("Which one casts this shadow? Drag it onto the shadow.",
                                                            "en", 135, 58),
        "CommonSounds/voiceOver/turnTiles.mp3": snd.speak("Tap the pictures to turn them the right way up.", "en",
                                                          135, 58),
        "CommonSounds/voiceOver/patternMatch.mp3": snd.speak("What comes next? Finish the pattern!", "en", 135,
                                                             58),
    })
    return out


def check(doc, r, sound_paths, named):
    errors = []
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    for need in ("_startPt", "_endPt"):
        if need not in kids:
            errors.append("%s: mainAct lacks %s" % (r["SwfName"], need))
    return errors
