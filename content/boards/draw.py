"""Drawing boards: colouring with swatches (`Colouring_New`, `Colouring_NewP`),
colouring from memory (`memoryColoring`), the painting page (`Colouring_Act`),
brushing marks away (`BrushThrough_Act`), tracing a line (`TraceTheLine_Act`),
the maze (`maze_Act`) and joining dots (`DotToDot_Act`, `JoinTheDots_Act`).

Naming rules the games rely on:
- colouring with swatches: a swatch is "x" + RRGGBB and holds no "target";
  a region begins with its swatch's name and holds "target"
  (`xFF9A3C_target`, a second one `xFF9A3C_target2`); in the P forms every
  swatch has its own region, its name + "_target";
- the painting page: every child whose name starts with "c" is a region
  (`color_1`..`color_N` are counted; a name holding "colorWrong" refuses
  colour), with "x" a swatch (holding "wrong" or "instance": a decoy), with
  "target" in it a paint area, with "obj" a crayon; so no other child
  starts with "c" or "x" or holds "target" or "obj";
- tracing: `path`, `_chk1`..`_chkN` (no other name holds "_chk"),
  `startPoint`, `outline`, `real`;
- the maze: `tracebound` holding `traces` (every child a segment,
  `startTrace`, `lastObj`, optional `victoryPath`) and `runChar`;
- joining dots: `btn1`..`btnN`, with `real` (DotToDot_Act) or `tar1`..`tarN`
  and `done` (JoinTheDots_Act).

Regions and swatches of the swatch games, dots and checkpoints have their
registration point at their centre, where the star bursts and the hand
points; the painting page's regions have theirs at the top left of their
box, since that game bursts the star at x + width / 2, y + height / 2. Outlines drawn over
regions take no touches, so a tap on a line colours what lies under it.
"""
import math
import re

import art
from art import BLUE, BROWN, CREAM, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import BH, BW, decor, ground, marker, panel, rest_clip, root_of, sparkles, text_sym
from boards import row
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

ID_BASE = 5
CLASSES = ("Colouring_New", "Colouring_NewP", "memoryColoring", "Colouring_Act", "BrushThrough_Act",
           "TraceTheLine_Act", "maze_Act", "DotToDot_Act", "JoinTheDots_Act")



# ------------------------------------------------------------------ path helpers

NUM = re.compile(r"-?\d+(?:\.\d+)?(?:e-?\d+)?")


def _pairs(d):
    vals = [float(v) for v in NUM.findall(d)]
    return list(zip(vals[0::2], vals[1::2]))


def box_of(d):
    """The box of a path's points (control points included): x0, y0, x1, y1."""
    pts = _pairs(d)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def centre_of(d):
    x0, y0, x1, y1 = box_of(d)
    return (x0 + x1) / 2, (y0 + y1) / 2


def shift_d(d, dx, dy):
    """Moves a path written with absolute M, L, Q, C and Z commands (as Pen
    writes them) by (dx, dy)."""
    out = []
    for tok in re.findall(r"[MLQCZ]|[^MLQCZ]+", d):
        if tok in "MLQCZ":
            out.append(tok)
            continue
        vals = [float(v) for v in NUM.findall(tok)]
        moved = [v + (dx if i % 2 == 0 else dy) for i, v in enumerate(vals)]
        out.append(" ".join(str(round(v, 2)).rstrip("0").rstrip(".") if "." in str(round(v, 2)) else
                            str(int(round(v))) for v in moved) + " ")
    return "".join(out).strip()


def centred_shape(lib, name, paths, top_left=False):
    """A shape of paths given in board coordinates, moved so that its
    registration point is the centre (or the top-left corner) of the first
    path's box; returns the symbol and that point."""
    if top_left:
        cx, cy = box_of(paths[0]["d"])[:2]
    else:
        cx, cy = centre_of(paths[0]["d"])
    moved = []
    for p in paths:
        q = dict(p)
        q["d"] = shift_d(p["d"], -cx, -cy)
        moved.append(q)
    lib.shape(name, moved)
    return name, (cx, cy)


def pad_shape(lib, name, w, h, r=None):
    """An invisible pad centred on the registration point, so a finger
    anywhere on the piece's box touches it."""
    r = min(w, h) * 0.3 if r is None else r
    return lib.shape(name, [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, r).d(), "#ffffff00")])


# ------------------------------------------------------------------ swatches

def paint_blob_d(s):
    """A round splash of paint of half-size s."""
    pts = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        r = s * (1.0 if i % 2 == 0 else 0.84)
        pts.append((r * math.cos(a), r * math.sin(a)))
    from clip_writer import smooth_d
    return smooth_d(pts, tension=0.55)


def swatch_clip(lib, colour, s=48):
    """A paint splash of the colour: frame 1 at rest, frame 2 picked (a
    white ring around it and a little bigger)."""
    name = "swatch" + colour
    if lib.has(name):
        return name
    hexc = "#" + colour.lower()
    art_name = lib.shape(name + "Art", [
        P(paint_blob_d(s), hexc, stroke(6, shade(hexc, 0.6))),
        P(Pen(-s * 0.3, -s * 0.32, s).ellipse(0, 0, 0.2, 0.13).d(), WHITE + "aa"),
    ])
    ring = lib.once("swatchRing", lambda: lib.shape("swatchRing", [
        P(Pen(0, 0, 1).circle(0, 0, s * 1.32).d(), WHITE + "dd", stroke(6, YELLOW))]))
    pad = lib.once("swatchPad", lambda: lib.shape("swatchPad", [
        P(Pen(0, 0, 1).circle(0, 0, s * 1.35).d(), "#ffffff00")]))
    lib.clip(name, frames=2, stops="all", children=[
        place(pad), place(ring, frm=2), place(art_name, to=1), place(art_name, frm=2, scale=1.12)])
    return name


# ------------------------------------------------------------------ colouring pages

def region_names(regions):
    """'x' + colour + '_target', then '_target2', '_target3' for more regions of one colour."""
    seen = {}
    names = []
    for colour, _ in regions:
        seen[colour] = seen.get(colour, 0) + 1
        names.append("x%s_target%s" % (colour, "" if seen[colour] == 1 else seen[colour]))
    return names


def pale(colour, k=0.5):
    """A pale tint of RRGGBB: k of the colour over white."""
    rgb = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(round(255 - (255 - v) * k) for v in rgb)


def white_region(lib, name, d, fill=WHITE):
    """A region of the picture: its shape filled white (or with the tint
    given), centred on its box."""
    sym, c = centred_shape(lib, name + "Art", [P(d, fill)])
    lib.clip(name, children=[place(sym)])
    return name, c


def picture_layers(lib, prefix, regions, details, tinted=False):
    """Regions (tinted with a pale shade of their own colour so the child
    sees which paint goes where, or a light grey), the outline over them
    and the details that stay (eyes, smiles), both of which take no touches."""
    kids = []
    names = region_names(regions)
    for (colour, d), nm in zip(regions, names):
        # A page coloured from memory gives no hint: a light grey shows
        # the region without telling its colour.
        sym, (cx, cy) = white_region(lib, prefix + nm, d, pale(colour) if tinted else "#d5d9e6")
        kids.append(place(sym, name=nm, x=cx, y=cy))
    border = lib.shape(prefix + "BorderArt", [P(d, None, stroke(7, INK)) for _, d in regions])
    lib.clip(prefix + "Border", children=[place(border)])
    kids.append(decor(prefix + "Border", name="borderColoring"))
    if details:
        lib.shape(prefix + "DetailArt", details)
        lib.clip(prefix + "Details", children=[place(prefix + "DetailArt")])
        kids.append(decor(prefix + "Details", name="details"))
    return kids, names


def swatch_column(lib, colours, x=400, gap=118):
    """The swatches on the tray: one column of up to four, two columns of more."""
    cols = 1 if len(colours) <= 4 else 2
    per = (len(colours) + cols - 1) // cols
    kids = []
    for i, c in enumerate(colours):
        col, k = divmod(i, per)
        cx = x if cols == 1 else x - 62 + col * 124
        kids.append(place(swatch_clip(lib, c), name="x" + c, x=cx, y=-gap * (per - 1) / 2 + k * gap))
    return kids


def palette_tray(lib, n, x=400):
    w = 170 if n <= 4 else 290
    h = 118 * ((n if n <= 4 else (n + 1) // 2) - 1) + 170
    return lib.shape("tray", [P(Pen(0, 0, 1).rrect(x - w / 2, -h / 2, w, h, 60).d(), "#fff8e8",
                                stroke(7, "#e6c27a")),
                              P(Pen(0, 0, 1).rrect(x - w / 2 + 15, -h / 2 + 15, w - 30, h - 30, 48).d(), None,
                                stroke(3, "#ffffffcc"))])


def colouring_board(lib, name, regions, details, scenery, colours, start_at, memory=None):
    """A colouring page: the picture on the left, the swatches on a tray on
    the right. `regions` are (RRGGBB, path) in board coordinates."""
    kids = [decor(panel(lib, "panel"))]
    # The picture lies on a white sheet, so each region's tint stands out
    # from what lies under it whatever the background.
    boxes = [box_of(d) for _, d in regions]
    x0, y0 = min(b[0] for b in boxes) - 36, min(b[1] for b in boxes) - 36
    x1, y1 = max(b[2] for b in boxes) + 36, max(b[3] for b in boxes) + 36
    lib.shape("sheet", [P(Pen(0, 0, 1).rrect(x0, y0, x1 - x0, y1 - y0, 36).d(), WHITE, stroke(5, "#e3dcf5"))])
    kids.append(decor("sheet"))
    if scenery:
        lib.shape("scenery", scenery)
        kids.append(decor("scenery", name="other"))
    kids.append(decor(palette_tray(lib, len(colours))))
    # A page coloured from memory keeps its colours to itself: remembering
    # is the game.
    pic, names = picture_layers(lib, "pic", regions, details, tinted=memory is None)
    kids += pic
    if memory:
        kids += memory(lib, regions, details)
    kids += swatch_column(lib, colours)
    kids.append(decor(marker(lib), name="_startPt", x=start_at[0], y=start_at[1]))
    kids.append(decor(marker(lib), name="_endPt", x=centre_of(regions[0][1])[0], y=centre_of(regions[0][1])[1]))
    board = lib.clip(name, children=kids)
    return root_of(lib, board)


def fish_picture():
    body = Pen(-130, 0, 1).M(-190, 0).C(-150, -150, 90, -170, 170, 0).C(90, 170, -150, 150, -190, 0).Z()
    tail = Pen(-130, 0, 1).M(150, 0).L(290, -110).C(260, -40, 260, 40, 290, 110).Z()
    # The fin grows out of the body: its base follows the body's back.
    back = [(-190, 0), (-150, -150), (90, -170), (170, 0)]

    def on_back(t):
        w = [(1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3]
        return sum(k * p[0] for k, p in zip(w, back)), sum(k * p[1] for k, p in zip(w, back))
    base = [on_back(0.3 + 0.36 * i / 8) for i in range(9)]
    fin = Pen(-130, 0, 1).M(*base[0]).C(base[0][0] + 20, -225, base[-1][0] - 10, -230, *base[-1])
    for pt in reversed(base[:-1]):
        fin.L(*pt)
    fin.Z()
    weed = Pen(-440, 250, 0.8).M(-30, 110).C(-60, 40, 10, 0, -20, -80).C(-40, -140, 20, -190, 10, -230)\
        .C(60, -170, 40, -110, 30, -60).C(20, 0, 60, 50, 30, 110).Z()
    starfish = star_d(60, 270, 78, 36)
    regions = [("FF9A3C", body.d()), ("FFD23F", tail.d()), ("FFD23F", fin.d()), ("5CC95C", weed.d()),
               ("FF7EB6", starfish)]
    details = art.face(-180, -10, 90, ex=0.35, ey=-0.2, er=0.17, mouth=0.3, my=0.25)
    details += [P(Pen(-130, 0, 1).M(-10, -110).Q(30, 0, -10, 110).d(), None, stroke(6, shade(ORANGE, 0.7)))]
    decor = art.bubble(-420, -250, 22) + art.bubble(-380, -320, 14) + art.bubble(140, -300, 18) + \
        art.bubble(190, -240, 11)
    return regions, details, decor


def colour_fish():
    """Colour the fish: orange body, yellow tail and fin, green weed, pink starfish."""
    lib = Lib()
    regions, details, decor = fish_picture()
    return colouring_board(lib, "FishPage", regions, details, decor, ["FF9A3C", "FFD23F", "5CC95C", "FF7EB6"],
                           (330, -300))


def barn_picture():
    walls = Pen(0, 0, 1).M(-360, -60).L(-120, -60).L(-120, 250).L(-360, 250).Z()
    roof = Pen(0, 0, 1).M(-390, -50).L(-240, -230).L(-90, -50).Z()
    door = Pen(0, 0, 1).rrect(-290, 90, 100, 160, 12)
    window = Pen(0, 0, 1).rrect(-270, -20, 60, 60, 8)
    sun_d = Pen(120, -220, 1).circle(0, 0, 80).d()
    hill = Pen(0, 0, 1).M(-60, 250).C(0, 120, 180, 110, 240, 250).Z()
    regions = [("FF4F5E", walls.d()), ("A0643C", roof.d()), ("FFF4D6", door.d()), ("8FD3FF", window.d()),
               ("FFD23F", sun_d), ("5CC95C", hill.d())]
    details = [P(Pen(0, 0, 1).M(-290, 90).L(-190, 250).M(-190, 90).L(-290, 250).d(), None, stroke(6, INK)),
               P(Pen(0, 0, 1).M(-240, -20).L(-240, 40).M(-270, 10).L(-210, 10).d(), None, stroke(5, INK))]
    details += art.face(120, -215, 60, ex=0.35, ey=-0.15, er=0.14)
    decor = art.cloud(60, -330, 40) + art.flower(150, 300, 28, PINK) + art.flower(-460, 300, 24, PURPLE)
    return regions, details, decor


def colour_barn():
    """Colour the farm: red barn, brown roof, cream door, blue window, yellow sun, green hill."""
    lib = Lib()
    regions, details, decor = barn_picture()
    return colouring_board(lib, "BarnPage", regions, details, decor,
                           ["FF4F5E", "A0643C", "FFF4D6", "8FD3FF", "FFD23F", "5CC95C"], (330, -330))


def car_picture():
    body = Pen(-110, 40, 1).M(-260, 60).L(-260, -20).C(-250, -50, -200, -60, -170, -60).L(-120, -150)\
        .C(-100, -170, 90, -170, 110, -150).L(170, -60).C(230, -60, 260, -40, 260, 0).L(260, 60)\
        .C(260, 80, 240, 90, 220, 90).L(-220, 90).C(-250, 90, -260, 80, -260, 60).Z()
    window = Pen(-110, 40, 1).M(-130, -65).L(-95, -130).L(100, -130).L(135, -65).Z()
    wheel1 = Pen(-110, 40, 1).circle(-150, 90, 62)
    wheel2 = Pen(-110, 40, 1).circle(150, 90, 62)
    light = Pen(-110, 40, 1).M(225, -30).L(258, -30).L(258, 20).L(225, 20).Z()
    regions = [("FF4F5E", body.d()), ("3A86FF", window.d()), ("5A5A6E", wheel1.d()), ("5A5A6E", wheel2.d()),
               ("FFD23F", light.d())]
    details = []
    for cx in (-260, 40):
        details.append(P(Pen(cx, 130, 1).circle(0, 0, 22).d(), "#e0e0ea", stroke(5, INK)))
    details.append(P(Pen(-110, 40, 1).M(0, -130).L(0, -65).d(), None, stroke(6, INK)))
    decor = art.cloud(-300, -300, 50) + art.cloud(120, -320, 36) + \
        [P(Pen(0, 0, 1).rrect(-500, 215, 760, 24, 12).d(), "#9aa0b8")]
    return regions, details, decor


def colour_car():
    """Colour the car (P form): each paint shows where it goes."""
    lib = Lib()
    regions, details, decor = car_picture()
    return colouring_board(lib, "CarPage", regions, details, decor, ["FF4F5E", "3A86FF", "5A5A6E", "FFD23F"],
                           (330, -300))


def snowman_picture():
    base = Pen(-140, 170, 1).circle(0, 0, 140)
    head = Pen(-140, -60, 1).circle(0, 0, 95)
    hat = Pen(-140, -60, 1).M(-80, -75).L(80, -75).L(60, -85).L(55, -210).L(-55, -210).L(-60, -85).Z()
    scarf = Pen(-140, -60, 1).M(-90, 60).C(-40, 100, 40, 100, 90, 60).L(100, 95).L(70, 100).L(80, 190)\
        .L(40, 190).L(35, 110).C(0, 120, -60, 115, -100, 95).Z()
    nose = Pen(-140, -60, 1).M(-5, -5).L(70, 12).L(-5, 25).Z()
    regions = [("A9D4FF", base.d()), ("A9D4FF", head.d()), ("3A86FF", hat.d()), ("FF4F5E", scarf.d()),
               ("FF9A3C", nose.d())]
    details = []
    for sx in (-1, 1):
        details.append(P(Pen(-140 + sx * 35, -90, 1).circle(0, 0, 12).d(), INK))
    details.append(P(Pen(-140, -60, 1).M(-40, 40).Q(0, 60, 40, 40).d(), None, stroke(6, INK)))
    for y in (110, 170, 230):
        details.append(P(Pen(-140, y, 1).circle(0, 0, 12).d(), INK))
    decor = art.snowflake(150, -260, 30) + art.snowflake(-420, -230, 22) + art.snowflake(120, 230, 26) + \
        art.snowflake(-430, 290, 20)
    return regions, details, decor


def colour_snowman():
    """Dress the snowman (P form): blue hat, red scarf, orange nose; the snowballs stay snow white."""
    lib = Lib()
    regions, details, decor = snowman_picture()
    # Snow takes an icy blue, so the child sees each snowball coloured.
    return colouring_board(lib, "SnowmanPage", regions, details, decor,
                           ["A9D4FF", "3A86FF", "FF4F5E", "FF9A3C"], (330, -300))


# ------------------------------------------------------------------ colouring from memory

def clock_clip(lib):
    """The clock of the memory phase: a face whose hand turns once in 2 s."""
    face = lib.shape("clockFace", [P(Pen(0, 0, 1).circle(0, 0, 60).d(), WHITE, stroke(8, BLUE)),
                                   P(Pen(0, 0, 1).circle(0, 0, 8).d(), INK)])
    hand = lib.shape("clockHand", [P(Pen(0, 0, 1).M(0, 0).L(0, -44).d(), None, stroke(7, RED))])
    inner = lib.clip("ClockInner", frames=48, children=[
        place(hand, tween=True, keys=[key(48, rot=360, tween=False)])])
    lib.clip("Clock", children=[place(face), place(inner, name="inner")])
    return "Clock"


def reset_button(lib):
    """A round button with an eye: look at the picture again."""
    eye = Pen(0, 0, 1).M(-34, 0).Q(0, -34, 34, 0).Q(0, 34, -34, 0).Z()
    lib.shape("resetArt", [P(Pen(0, 0, 1).circle(0, 0, 58).d(), YELLOW, stroke(7, shade(YELLOW, 0.6))),
                           P(eye.d(), WHITE, stroke(5, INK)), P(Pen(0, 0, 1).circle(0, 0, 12).d(), INK)])
    lib.clip("ResetButton", frames=1, children=[place("resetArt")])
    return "ResetButton"


def finished_picture(lib, name, regions, details):
    """The coloured picture: the regions in their colours with the outline
    and the details, over the white page."""
    paths = [P(d, "#" + c.lower()) for c, d in regions] + [P(d, None, stroke(7, INK)) for _, d in regions]
    lib.shape(name + "Art", paths + list(details))
    lib.clip(name, children=[place(name + "Art")])
    return name


def memory_layers(lib, regions, details):
    real = finished_picture(lib, "finished", regions, details)
    return [decor(real, name="real"),
            decor(clock_clip(lib), name="clock", x=150, y=-290),
            place(reset_button(lib), name="resetbtn", x=150, y=-290)]


def fruit_picture():
    apple = Pen(-330, -20, 95)
    apple.M(0, -0.62).C(0.35, -0.95, 1.0, -0.88, 0.98, -0.18).C(0.96, 0.52, 0.58, 0.98, 0.26, 0.92)\
        .C(0.1, 0.88, -0.1, 0.88, -0.26, 0.92).C(-0.58, 0.98, -0.96, 0.52, -0.98, -0.18)\
        .C(-1.0, -0.88, -0.35, -0.95, 0, -0.62).Z()
    leaf = Pen(-330, -20, 95).M(0.12, -0.82).Q(0.42, -1.18, 0.76, -0.98).Q(0.44, -0.66, 0.12, -0.82).Z()
    pear = Pen(-100, -40, 110)
    pear.M(0, -0.78).C(0.3, -0.8, 0.36, -0.45, 0.42, -0.25).C(0.5, 0.0, 0.85, 0.2, 0.82, 0.52)\
        .C(0.8, 0.9, 0.4, 1.0, 0, 1.0).C(-0.4, 1.0, -0.8, 0.9, -0.82, 0.52).C(-0.85, 0.2, -0.5, 0.0, -0.42, -0.25)\
        .C(-0.36, -0.45, -0.3, -0.8, 0, -0.78).Z()
    bowl = Pen(-220, 80, 1).M(-260, -40).C(-250, 140, 250, 140, 260, -40).Z()
    regions = [("FF4F5E", apple.d()), ("5CC95C", leaf.d()), ("FFD23F", pear.d()), ("3A86FF", bowl.d())]
    details = art.face(-330, -10, 80) + art.face(-100, 20, 70)
    decor = art.flower(-450, 300, 26, PINK) + art.flower(110, 310, 22, YELLOW)
    return regions, details, decor


def memory_fruit():
    """Remember the fruit bowl, then colour it: red apple, green leaf, yellow pear, blue bowl."""
    lib = Lib()
    regions, details, decor = fruit_picture()
    return colouring_board(lib, "FruitMemoryPage", regions, details, decor, ["FF4F5E", "5CC95C", "FFD23F", "3A86FF"],
                           (330, -300), memory=memory_layers)


def balloon_picture():
    regions = []
    for i, (cx, cy, c) in enumerate([(-360, -80, "FF4F5E"), (-200, -150, "9B5DE5"), (-40, -70, "2EC4B6")]):
        b = Pen(cx, cy, 85).M(0, -1).C(0.62, -1, 0.9, -0.45, 0.78, 0.1).C(0.68, 0.55, 0.28, 0.92, 0, 0.98)\
            .C(-0.28, 0.92, -0.68, 0.55, -0.78, 0.1).C(-0.9, -0.45, -0.62, -1, 0, -1).Z()
        regions.append((c, b.d()))
    regions.append(("A0643C", Pen(-200, 250, 1).M(-70, -50).L(70, -50).L(50, 60).L(-50, 60).Z().d()))
    details = []
    for cx, cy in [(-360, -80), (-200, -150), (-40, -70)]:
        details.append(P(Pen(0, 0, 1).M(cx, cy + 84).C(cx + 20, cy + 150, -220, 130, -200, 200).d(), None,
                         stroke(4, INK)))
        details.append(P(Pen(cx - 30, cy - 40, 1).ellipse(0, 0, 14, 24).d(), WHITE + "aa"))
    decor = art.cloud(-60, -320, 40) + art.sun(-260, -300, 40)
    return regions, details, decor


def memory_balloons():
    """Remember the balloons, then colour them."""
    lib = Lib()
    regions, details, decor = balloon_picture()
    return colouring_board(lib, "BalloonMemoryPage", regions, details, decor,
                           ["FF4F5E", "9B5DE5", "2EC4B6", "A0643C"], (330, -300), memory=memory_layers)


# ------------------------------------------------------------------ the painting page

def page_regions(lib, prefix, regions, markers=None):
    """Regions named `color_1`.. (or as given), white shapes with their
    registration point at the top left of their box (the painting page bursts
    the star at x + width / 2, y + height / 2); with markers, each region
    holds an invisible child named like the swatch it accepts."""
    kids = []
    for i, (name, d) in enumerate(regions):
        sym, (cx, cy) = centred_shape(lib, prefix + name + "Art", [P(d, WHITE)], top_left=True)
        rk = [place(sym)]
        if markers and markers[i]:
            dot = lib.once("markDot", lambda: lib.shape("markDot", [P(Pen(0, 0, 1).circle(0, 0, 4).d(),
                                                                      "#ffffff00")]))
            lib.once("Mark", lambda: lib.clip("Mark", children=[place(dot)]))
            rk.append(decor("Mark", name="x" + markers[i]))
        lib.clip(prefix + name, children=rk)
        kids.append(place(prefix + name, name=name, x=cx, y=cy))
    return kids


def arrow_clip(lib):
    """A bouncing arrow pointing down at what to colour next."""
    def build():
        a = Pen(0, 0, 1).M(-18, -70).L(18, -70).L(18, -30).L(38, -30).L(0, 0).L(-38, -30).L(-18, -30).Z()
        lib.shape("arrowArt", [P(a.d(), ORANGE, stroke(5, shade(ORANGE, 0.6)))])
        lib.clip("TapArrow", frames=16, children=[
            place("arrowArt", y=-10, tween=True, ease="quadInOut",
                  keys=[key(8, y=-30, ease="quadInOut"), key(16, y=-10, tween=False)])])
    return lib.once("TapArrow", build)


def flower_page():
    cx, cy = -170, -75
    petals = []
    for i in range(5):
        a = -90 + i * 72
        p = Pen(cx, cy, 1, rot=a).M(56, 0).C(80, -70, 190, -70, 200, 0).C(190, 70, 80, 70, 56, 0).Z()
        petals.append(p.d())
    centre = Pen(cx, cy, 1).circle(0, 0, 62).d()
    leaf = Pen(cx, 195, 1).M(0, 0).C(40, -80, 150, -90, 190, -60).C(150, 20, 60, 40, 0, 0).Z().d()
    pot = Pen(cx, 265, 1).M(-110, -60).L(110, -60).L(85, 90).L(-85, 90).Z().d()
    cloud = Pen(150, -280, 1).M(-90, 30).C(-120, 30, -120, -20, -80, -25).C(-80, -70, -10, -80, 0, -40)\
        .C(20, -80, 90, -70, 85, -25).C(125, -25, 125, 30, 90, 30).Z().d()
    regions = [("color_%d" % (i + 1), d) for i, d in enumerate(petals)] + \
        [("color_6", centre), ("color_7", leaf), ("color_8", pot), ("colorWrong1", cloud)]
    stem = [P(Pen(cx, cy, 1).M(0, 60).Q(-20, 150, 0, 240).d(), None, stroke(16, LEAF))]
    return regions, stem


def paint_flower():
    """Free fill: any colour on any part of the flower; arrows show the next white part."""
    lib = Lib()
    regions, stem = flower_page()
    lib.shape("stem", stem)
    kids = [decor(panel(lib, "panel")), decor("stem")]
    kids += page_regions(lib, "pg", regions)
    lib.shape("flowerLines", [P(d, None, stroke(7, INK)) for _, d in regions])
    kids.append(decor(lib.clip("FlowerLines", children=[place("flowerLines")]), name="borderColoring"))
    lib.shape("flowerFace", art.face(-170, -75, 55, ex=0.35, ey=-0.12, er=0.16, mouth=0.32, my=0.25))
    kids.append(decor(lib.clip("FlowerFace", children=[place("flowerFace")]), name="faceOn"))
    # The finished picture: the child's colours (realInner) under the lines, a bee buzzing round.
    inner = page_regions(lib, "fin", [r for r in regions if r[0].startswith("color_")])
    lib.clip("RealInner", children=inner)
    bee = lib.shape("bee", [P(Pen(0, 0, 1).ellipse(0, 0, 34, 24).d(), YELLOW, stroke(5, INK)),
                           P(Pen(0, 0, 1).M(-8, -22).L(-8, 22).M(10, -20).L(10, 20).d(), None, stroke(8, INK)),
                           P(Pen(-6, -30, 1).ellipse(0, 0, 16, 12).d(), WHITE + "cc", stroke(3, INK)),
                           P(Pen(28, -4, 1).circle(0, 0, 4).d(), INK)])
    # The finished flower stands on a card of its own, which covers the
    # arrows the game leaves shown over the parts it pointed at.
    lib.shape("flowerCard", [P(Pen(0, 0, 1).rrect(-480, -372, 760, 744, 40).d(), "#fffdf5", stroke(10, "#f2b705"))])
    lib.shape("flowerDoneLines", [P(d, None, stroke(7, INK)) for n, d in regions if n.startswith("color_")])
    rk = [place("flowerCard"), place("stem"), place("RealInner", name="realInner"), place("flowerDoneLines"),
          place("flowerFace"),
          place(bee, x=-420, y=-250, tween=True, ease="quadInOut",
                keys=[key(12, x=-200, y=-320, ease="quadInOut"), key(24, x=60, y=-220, ease="quadInOut"),
                      key(36, x=20, y=80, ease="quadInOut"), key(48, x=-60, y=-200, tween=False)])]
    rk += sparkles(lib, [(-380, -200), (40, -120), (-300, 160), (60, 200)], 6, 14, 48)
    for k in range(1, 9):
        cxk, cyk = centre_of(regions[k - 1][1])
        kids.append(decor(arrow_clip(lib), name="tapArrow%d" % k, x=cxk, y=cyk - 20, visible=False))
    kids.append(decor(rest_clip(lib, "FlowerDone", rk, 48), name="real"))
    colours = ["FF4F5E", "FF9A3C", "FFD23F", "9B5DE5", "3A86FF", "5CC95C"]
    kids += swatch_column(lib, colours, x=380)
    kids.insert(1, decor(palette_tray(lib, len(colours), x=380)))
    kids.append(decor(marker(lib), name="multiTapArrow", x=-480, y=340, visible=False))
    kids.append(decor(marker(lib), name="_startPt", x=300, y=-300))
    kids.append(decor(marker(lib), name="_endPt", x=-170, y=-235))
    board = lib.clip("FlowerPage", children=kids)
    return root_of(lib, board)


def ladybird_page():
    body = Pen(-160, 40, 1).ellipse(0, 0, 200, 170).d()
    head = Pen(-160, -150, 1).M(-90, 20).C(-90, -80, 90, -80, 90, 20).Z().d()
    spots = [Pen(-160 + x, 40 + y, 1).circle(0, 0, r).d()
             for x, y, r in [(-90, -40, 34), (80, -50, 30), (-60, 90, 30), (90, 80, 34)]]
    leaf = Pen(-160, 300, 1).M(-300, 0).C(-200, -90, 200, -90, 300, 0).C(200, 90, -200, 90, -300, 0).Z().d()
    regions = [("color_1", body), ("color_2", head)] + [("color_%d" % (3 + i), d) for i, d in enumerate(spots)] + \
        [("color_7", leaf)]
    marks = ["FF4F5E", "2D2A4A", "2D2A4A", "2D2A4A", "2D2A4A", "2D2A4A", "5CC95C"]
    # The leaf lies under the ladybird.
    order = [6, 0, 1, 2, 3, 4, 5]
    return [regions[i] for i in order], [marks[i] for i in order]


def paint_ladybird():
    """Must match: each part of the ladybird takes only its own colour (the water cup paints nothing)."""
    lib = Lib()
    regions, marks = ladybird_page()
    kids = [decor(panel(lib, "panel"))]
    kids.append(decor(palette_tray(lib, 4, x=380)))
    kids += page_regions(lib, "lb", regions, marks)
    lines = [P(d, None, stroke(7, INK)) for _, d in regions]
    lines.append(P(Pen(-160, -90, 1).M(0, 0).L(0, 300).d(), None, stroke(6, INK)))
    lines.append(P(Pen(-160, -200, 1).M(-30, -20).Q(-60, -80, -90, -70).M(30, -20).Q(60, -80, 90, -70).d(),
                   None, stroke(6, INK)))
    lib.shape("lbLines", lines)
    kids.append(decor(lib.clip("LbLines", children=[place("lbLines")]), name="borderColoring"))
    lib.shape("lbFace", [P(Pen(-160 + sx * 35, -170, 1).circle(0, 0, 14).d(), WHITE) for sx in (-1, 1)] +
              [P(Pen(-160 + sx * 35, -168, 1).circle(0, 0, 6).d(), INK) for sx in (-1, 1)] +
              [P(Pen(-160, -150, 1).M(-22, 0).Q(0, 18, 22, 0).d(), None, stroke(5, WHITE))])
    kids.append(decor(lib.clip("LbFace", children=[place("lbFace")]), name="faceOn"))
    inner = page_regions(lib, "lbFin", regions)
    lib.clip("LbInner", children=inner)
    rk = [place("LbInner", name="realInner"), place("lbLines"), place("lbFace")]
    heart = lib.shape("lbHeart", art.shape_heart(0, 0, 26, PINK, happy=False))
    for i, x in enumerate([-300, -160, -20]):
        rk.append(place(heart, x=x, y=-220, scale=0.3, frm=4 + i * 6, tween=True, ease="quadOut",
                        keys=[key(min(40, 24 + i * 6), y=-300, scale=1.3, tween=False)]))
    kids.append(decor(rest_clip(lib, "LadybirdDone", rk, 40), name="real"))
    # Swatches: red, black, green, and a decoy cup of water last but one.
    water = lib.shape("waterCup", [P(Pen(0, 0, 1).M(-40, -40).L(40, -40).L(30, 50).L(-30, 50).Z().d(),
                                     "#ffffffcc", stroke(6, "#5a7fb0")),
                                   P(Pen(0, 0, 1).M(-36, -10).L(36, -10).L(30, 50).L(-30, 50).Z().d(), "#8fd3ffcc")])
    pad = lib.once("swatchPad", lambda: lib.shape("swatchPad", [
        P(Pen(0, 0, 1).circle(0, 0, 48 * 1.35).d(), "#ffffff00")]))
    lib.clip("WaterSwatch", frames=2, stops="all", children=[place(pad), place(water)])
    kids += [place(swatch_clip(lib, "FF4F5E"), name="xFF4F5E", x=380, y=-177),
             place(swatch_clip(lib, "2D2A4A"), name="x2D2A4A", x=380, y=-59),
             place("WaterSwatch", name="xwrong_water", x=380, y=59),
             place(swatch_clip(lib, "5CC95C"), name="x5CC95C", x=380, y=177)]
    kids.append(decor(marker(lib), name="noColor", x=-480, y=340, visible=False))
    kids.append(decor(marker(lib), name="_startPt", x=300, y=-300))
    kids.append(decor(marker(lib), name="_endPt", x=-160, y=40))
    board = lib.clip("LadybirdPage", children=kids)
    return root_of(lib, board)


CRAYONS = [("objRed", RED), ("objBlue", BLUE), ("objYellow", YELLOW)]


def crayon_clip(lib, name, colour):
    """A crayon lying on its side, its tip `_end` at the upper left."""
    body = Pen(0, 0, 1, rot=35).rrect(-20, -22, 150, 44, 10)
    tip = Pen(0, 0, 1, rot=35).M(-20, -16).L(-62, 0).L(-20, 16).Z()
    band = Pen(0, 0, 1, rot=35).rrect(10, -22, 18, 44, 4)
    lib.shape(name + "Art", [P(body.d(), colour, stroke(5, shade(colour, 0.6))),
                             P(band.d(), WHITE + "aa"),
                             P(tip.d(), colour, stroke(5, shade(colour, 0.6)))])
    pad = pad_shape(lib, name + "Pad", 150, 150)
    tipx, tipy = -52 * math.cos(math.radians(35)), -52 * math.sin(math.radians(35))
    dot = lib.once("tipDot", lambda: lib.shape("tipDot", [P(Pen(0, 0, 1).circle(0, 0, 10).d(), "#ffffff00")]))
    lib.once("Tip", lambda: lib.clip("Tip", children=[place(dot)]))
    lib.clip(name, children=[place(pad, x=35, y=20), place(name + "Art"),
                             decor("Tip", name="_end", x=tipx, y=tipy)])
    return name


def paint_area(lib, name, d, details=()):
    """A paint area: frame 1 white, one frame per crayon labelled with its name."""
    frames = len(CRAYONS) + 1
    kids = [place(lib.shape(name + "White", [P(d, WHITE, stroke(7, INK))] + list(details)), to=1)]
    labels = {}
    for i, (cname, colour) in enumerate(CRAYONS):
        f = i + 2
        kids.append(place(lib.shape(name + cname, [P(d, colour, stroke(7, INK))] + list(details)), frm=f, to=f))
        labels[cname] = f
    lib.clip(name, frames=frames, stops="all", labels=labels, children=kids)
    return name


def paint_fish_crayons():
    """Drag a crayon over each fish to colour it."""
    lib = Lib()
    kids = [decor(panel(lib, "panel"))]
    lib.shape("waves", [P(Pen(0, 0, 1).M(-560, 150 + i * 40).Q(-420, 130 + i * 40, -280, 150 + i * 40)
                          .Q(-140, 170 + i * 40, 0, 150 + i * 40).Q(140, 130 + i * 40, 280, 150 + i * 40)
                          .Q(420, 170 + i * 40, 560, 150 + i * 40).d(), None, stroke(5, "#ffffffaa"))
                        for i in range(2)] + art.bubble(-460, -300, 20) + art.bubble(420, -260, 16))
    kids.append(decor("waves", name="other"))
    centres = [(-300, -150), (40, -210), (330, -80)]
    for i, (x, y) in enumerate(centres):
        fish = Pen(0, 0, 1).M(-110, 0).C(-80, -80, 50, -90, 90, 0).C(50, 90, -80, 80, -110, 0).Z()\
            .M(80, 0).L(150, -60).C(135, -20, 135, 20, 150, 60).Z()
        eye = [P(Pen(-60, -10, 1).circle(0, 0, 12).d(), INK), P(Pen(-64, -14, 1).circle(0, 0, 4).d(), WHITE),
               P(Pen(-70, 20, 1).M(-14, 0).Q(0, 14, 14, 0).d(), None, stroke(5, INK))]
        area = paint_area(lib, "fishArea%d" % (i + 1), fish.d(), eye)
        kids.append(place(area, name="fish%d_target" % (i + 1), x=x, y=y))
    kids.append(decor(arrow_clip(lib), name="tapArrow", x=-290, y=150))
    for i, (cname, colour) in enumerate(CRAYONS):
        kids.append(place(crayon_clip(lib, cname, colour), name=cname, x=-250 + i * 220, y=240))
    kids.append(decor(rest_clip(lib, "FishCrayonDone", [], 2), name="real", visible=False))
    kids.append(decor(marker(lib), name="_startPt", x=-330, y=260))
    kids.append(decor(marker(lib), name="_endPt", x=-300, y=-150))
    board = lib.clip("FishCrayonPage", children=kids)
    return root_of(lib, board)


# ------------------------------------------------------------------ brushing marks away

def blob_d(cx, cy, r, seed):
    """A soft irregular splotch."""
    import random
    rnd = random.Random(seed)
    pts = []
    n = 9
    for i in range(n):
        a = math.radians(i * 360 / n + rnd.uniform(-12, 12))
        rr = r * rnd.uniform(0.75, 1.1)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    from clip_writer import smooth_d
    return smooth_d(pts, tension=0.6)


def mark_clip(lib, name, d, colour):
    sym, c = centred_shape(lib, name + "Art", [P(d, colour, stroke(4, shade(colour, 0.85)))])
    lib.clip(name, children=[place(sym)])
    return name, c


def rub_tool(lib, name, body_paths, wet_paths, foam_at):
    """The rub tool: frame 1 dry, frame 2 in use; its foam `lather` (hidden
    by the game until the tool is pressed) at its working edge."""
    lib.shape(name + "Dry", body_paths)
    lib.shape(name + "Wet", wet_paths)
    bubbles = []
    for (x, y, r) in [(0, 0, 26), (-26, 14, 18), (24, 16, 20), (-8, -22, 16), (20, -18, 14), (0, 26, 14)]:
        bubbles.append(P(Pen(x, y, 1).circle(0, 0, r).d(), WHITE + "ee", stroke(3, "#b8dcff")))
    lib.shape(name + "FoamArt", bubbles)
    lib.clip(name + "Foam", children=[place(name + "FoamArt")])
    pad = pad_shape(lib, name + "Pad", 150, 130)
    lib.clip(name, frames=2, stops="all", children=[
        place(pad), place(name + "Dry", to=1), place(name + "Wet", frm=2),
        place(name + "Foam", name="lather", x=foam_at[0], y=foam_at[1])])
    return name


def sponge_tool(lib):
    body = Pen(0, 0, 1).rrect(-70, -50, 140, 100, 26)
    holes = [P(Pen(x, y, 1).ellipse(0, 0, 9, 6).d(), "#e0a800") for x, y in
             [(-40, -20), (-5, -28), (30, -14), (-25, 18), (15, 22), (45, 20)]]
    dry = [P(body.d(), YELLOW, stroke(6, "#c79200"))] + holes
    wet = [P(body.d(), "#ffe066", stroke(6, "#c79200"))] + holes + \
        [P(Pen(x, y, 1).circle(0, 0, 8).d(), WHITE + "cc") for x, y in [(-55, -40), (58, -38), (0, -48)]]
    return rub_tool(lib, "Sponge", dry, wet, (-50, -40))


def brush_pig():
    """Wash the muddy pig with the sponge; straw falls off as it is washed."""
    lib = Lib()
    kids = [decor(panel(lib, "panel"))]
    pink = "#ffb3c7"
    pig = [P(Pen(-90, 40, 1).M(140, -10).C(200, -60, 200, 20, 170, 10).d(), None, stroke(8, shade(pink, 0.7)))]
    for x in (-330, -250, -120, -40):
        pig.append(P(Pen(0, 0, 1).rrect(x - 25, 150, 50, 110, 18).d(), pink, stroke(6, INK)))
    pig.append(P(Pen(-180, 60, 1).ellipse(0, 0, 230, 150).d(), pink, stroke(7, INK)))
    pig.append(P(Pen(-380, -40, 1).circle(0, 0, 120).d(), pink, stroke(7, INK)))
    for sx in (-1, 1):
        pig.append(P(Pen(-380 + sx * 70, -140, 1).M(-30, 20).L(0, -50).L(30, 20).Z().d(), pink, stroke(6, INK)))
    pig.append(P(Pen(-400, 10, 1).ellipse(0, 0, 50, 36).d(), "#ff8fab", stroke(6, INK)))
    pig += [P(Pen(-400 + sx * 16, 10, 1).ellipse(0, 0, 7, 11).d(), INK) for sx in (-1, 1)]
    pig += art.face(-380, -60, 80, ex=0.38, ey=-0.2, er=0.14, mouth=0.0, my=0.5, smile=False)
    lib.shape("pig", [ground(250, "#9be07a")] + pig)
    kids.append(decor("pig"))
    spots = [(-400, -90, 38), (-300, 20, 50), (-160, -30, 55), (-40, 60, 48), (-200, 140, 46), (-330, 150, 30)]
    for k, (x, y, r) in enumerate(spots, 1):
        sym, (cx, cy) = mark_clip(lib, "mud%d" % k, blob_d(x, y, r, k), "#7a4e2a")
        kids.append(decor(sym, name="_target%d" % k, x=cx, y=cy))
    # Straw stuck on the pig: touched by the foam it drops and fades.
    straw = lib.shape("straw", [P(Pen(0, 0, 1).M(-30, -6).L(30, 6).M(-24, 8).L(26, -10).d(), None,
                                  stroke(6, "#e9c46a"))])
    for k, (x, y) in enumerate([(-250, -60), (-90, 10)], 1):
        lib.clip("Straw%d" % k, frames=14, stops=[14], children=[
            place(straw, to=1),
            place(straw, frm=2, tween=True, ease="quadIn", keys=[key(14, y=220, rot=90, alpha=0, tween=False)])])
        kids.append(decor("Straw%d" % k, name="_fall%d" % k, x=x, y=y))
    # The end: hearts rise, and a shine stays on the clean pig.
    heart = lib.shape("pigHeart", art.shape_heart(0, 0, 24, RED, happy=False))
    rk = []
    for i, x in enumerate([-420, -260, -100, 20]):
        rk.append(place(heart, x=x, y=-120, scale=0.3, frm=2 + i * 5, tween=True, ease="quadOut",
                        keys=[key(min(40, 20 + i * 5), y=-300, scale=1.4, tween=False)]))
    rk += sparkles(lib, [(-430, -160), (-120, -120), (40, 160), (-300, 230)], 4, 14, 40)
    kids.append(decor(rest_clip(lib, "PigClean", rk, 40), name="real"))
    lib.shape("shine", [P(round_star_d(0, 0, 40, 18), WHITE, stroke(5, YELLOW))])
    badge = lib.shape("cleanBadge", [P(Pen(0, 0, 1).rrect(-170, -62, 340, 124, 62).d(), WHITE, stroke(8, BLUE))])
    lib.clip("PigShine", children=[place("shine", x=-300, y=-130, scale=1.4), place("shine", x=-60, y=-60),
                                   place(badge, x=250, y=-250),
                                   place(text_sym(lib, "cleanText", "Clean!", 72, BLUE, 320), x=250, y=-250)])
    kids.append(decor("PigShine", name="final"))
    kids.append(place(sponge_tool(lib), name="_source", x=300, y=120))
    kids.append(decor(marker(lib), name="_startPt", x=230, y=120))
    kids.append(decor(marker(lib), name="_endPt", x=-180, y=60))
    board = lib.clip("PigBoard", children=kids)
    return root_of(lib, board)


def mitten_tool(lib):
    m = Pen(0, 0, 1).M(-50, 60).L(-55, -10).C(-60, -70, 40, -80, 45, -20).L(50, 60).Z()
    thumb = Pen(0, 0, 1).M(45, 0).C(80, -20, 95, 20, 50, 35).Z()
    cuff = Pen(0, 0, 1).rrect(-60, 50, 120, 30, 10)
    dry = [P(thumb.d(), RED, stroke(6, INK)), P(m.d(), RED, stroke(6, INK)), P(cuff.d(), WHITE, stroke(6, INK))]
    wet = dry + [P(Pen(x, y, 1).circle(0, 0, 7).d(), WHITE + "dd") for x, y in [(-30, -40), (10, -55), (30, -30)]]
    return rub_tool(lib, "Mitten", dry, wet, (-10, -60))


def brush_window():
    """Wipe the frost off the window; icicles drop when the cloth touches them."""
    lib = Lib()
    wall = Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44)
    stripes = Pen(0, 0, 1)
    for x in range(-560, 600, 80):
        stripes.M(x, -392).L(x, 392)
    kids = [decor(panel(lib, "panel", ["#ffe9c7", P(stripes.d(), None, stroke(14, "#ffdcaa")),
                                       P(Pen(0, 0, 1).rrect(-592, 300, 1184, 92, 30).d(), "#c98b4f")]))]
    snow = Pen(0, 0, 1).M(-430, 130).Q(-280, 100, -150, 130).Q(0, 160, 130, 120).L(130, 220)\
        .C(130, 240, 110, 250, 100, 250).L(-400, 250).C(-420, 250, -430, 240, -430, 220).Z()
    view = [P(Pen(0, 0, 1).rrect(-430, -270, 560, 520, 30).d(), linear(0, -270, 0, 250, (0, "#5fb8f0"), (1, "#bde4ff"))),
            P(snow.d(), WHITE, stroke(5, "#b9d6ff"))]
    lib.shape("viewArt", view + art.snowman(-150, 60, 95) + art.tree(-330, 40, 90) + art.snowflake(40, -180, 20))
    lib.clip("View", children=[place("viewArt")])
    frame = [P(Pen(0, 0, 1).rrect(-450, -290, 600, 560, 36).d() + " " + Pen(0, 0, 1).rrect(-430, -270, 560, 520, 30).d(),
               BROWN, stroke(6, INK), rule="evenodd"),
             P(Pen(0, 0, 1).M(-150, -270).L(-150, 250).M(-430, -10).L(130, -10).d(), None, stroke(16, BROWN))]
    lib.shape("frameArt", frame)
    kids.append(decor("View"))
    frost = [(-340, -180, 70), (-190, -150, 80), (30, -170, 70), (-330, 80, 80), (-150, 110, 90), (40, 90, 75)]
    for k, (x, y, r) in enumerate(frost, 1):
        sym, (cx, cy) = mark_clip(lib, "frost%d" % k, blob_d(x, y, r, 10 + k), "#f8fcff")
        kids.append(decor(sym, name="_target%d" % k, x=cx, y=cy))
    kids.append(decor("frameArt"))
    ice = lib.shape("icicle", [P(Pen(0, 0, 1).M(-14, 0).L(14, 0).L(0, 60).Z().d(), "#dff3ff", stroke(4, "#8fc6ee"))])
    for k, x in enumerate([-360, -60, 80], 1):
        lib.clip("Icicle%d" % k, frames=12, stops=[12], children=[
            place(ice, to=1),
            place(ice, frm=2, tween=True, ease="quadIn", keys=[key(12, y=300, alpha=0, tween=False)])])
        kids.append(decor("Icicle%d" % k, name="_fall%d" % k, x=x, y=-268))
    rk = []
    # Snowflakes drift down outside the clean window and stay in its sky;
    # blue edged, so they show on the pale sky and the snow.
    flake = lib.once("flakeEnd", lambda: lib.shape("flakeEnd", art.snowflake(0, 0, 26, "#3a86ff") +
                                                   art.snowflake(0, 0, 22, WHITE)))
    for i, (x, y) in enumerate([(-380, -120), (-230, -200), (-60, -90), (60, -170)]):
        rk.append(place(flake, x=x, y=-240, frm=2 + i * 4, tween=True,
                        keys=[key(min(40, 24 + i * 4), y=y, rot=180, tween=False)]))
    rk += sparkles(lib, [(-300, -100), (-60, -60), (20, 120), (-380, 150)], 4, 14, 40)
    kids.append(decor(rest_clip(lib, "WindowClean", rk, 40), name="real"))
    lib.shape("sunPeek", art.sun(10, -160, 60))
    lib.clip("SunPeek", children=[place("sunPeek")])
    kids.append(decor("SunPeek", name="final"))
    kids.append(place(mitten_tool(lib), name="_source", x=330, y=120))
    kids.append(decor(marker(lib), name="_startPt", x=260, y=120))
    kids.append(decor(marker(lib), name="_endPt", x=-150, y=-20))
    board = lib.clip("WindowBoard", children=kids)
    return root_of(lib, board)


# ------------------------------------------------------------------ tracing a line

def closed_curve(fn, n=120):
    return [fn(2 * math.pi * i / n) for i in range(n)]


def offset_curve(pts, dist):
    """The closed polyline moved by `dist` along its normals (outwards for a
    clockwise curve on screen)."""
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i - 1], pts[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1
        nx, ny = dy / ln, -dx / ln
        out.append((pts[i][0] - nx * dist, pts[i][1] - ny * dist))
    return out


def poly_path(pts):
    from clip_writer import poly_d
    return poly_d(pts)


def trace_board(lib, name, centreline, width, colour, checkpoints, start_marker_at, scenery, finished):
    """A tracing board: the track `path` (a band along a closed centreline),
    the dashed guide `outline`, checkpoints spread along the centreline, the
    start marker beside the track and the finished picture `real`."""
    outer, inner = offset_curve(centreline, width / 2), offset_curve(centreline, -width / 2)
    lib.shape("trackArt", [P(poly_path(outer) + " " + poly_path(inner), colour, stroke(6, shade(colour, 0.7)),
                             rule="evenodd")])
    lib.clip("Track", children=[place("trackArt")])
    dashes = Pen(0, 0, 1)
    for i in range(0, len(centreline), 4):
        a, b = centreline[i], centreline[(i + 2) % len(centreline)]
        dashes.M(*a).L(*b)
    lib.shape("guideArt", [P(dashes.d(), None, stroke(7, WHITE))])
    lib.clip("Guide", children=[place("guideArt")])
    kids = [decor(panel(lib, "panel"))]
    if scenery:
        lib.shape("scenery", scenery)
        kids.append(decor("scenery"))
    kids.append(place("Track", name="path"))
    kids.append(place("Guide", name="outline"))
    chk = lib.shape("chkArt", [P(round_star_d(0, 0, 30, 15), YELLOW, stroke(5, ORANGE))])
    lib.clip("Checkpoint", children=[place(chk)])
    n = len(centreline)
    for k in range(1, checkpoints + 1):
        x, y = centreline[(k * n // checkpoints) % n]
        kids.append(place("Checkpoint", name="_chk%d" % k, x=x, y=y))
    flag = [P(Pen(0, 0, 1).M(-4, 40).L(-4, -44).d(), None, stroke(7, INK))]
    for r in range(3):
        for c in range(4):
            if (r + c) % 2 == 0:
                flag.append(P(Pen(0, 0, 1).rect(-2 + c * 12, -44 + r * 12, 12, 12).d(), INK))
    flag.append(P(Pen(0, 0, 1).rect(-2, -44, 48, 36).d(), None, stroke(4, INK)))
    flag.append(P(Pen(0, 0, 1).circle(0, 0, 34).d(), "#ffffff00"))
    lib.shape("startArt", flag)
    lib.clip("StartPoint", children=[place("startArt")])
    kids.append(place("StartPoint", name="startPoint", x=start_marker_at[0], y=start_marker_at[1]))
    kids.append(decor(rest_clip(lib, "Finished", finished, 40), name="real"))
    # The hand markers take no touches: the end marker lies on the track.
    kids.append(decor(marker(lib), name="_startPt", x=start_marker_at[0] - 40, y=start_marker_at[1]))
    kids.append(decor(marker(lib), name="_endPt", x=centreline[0][0], y=centreline[0][1]))
    board = lib.clip(name, children=kids)
    return root_of(lib, board)


def trace_racetrack():
    """Drive round the race track in one go, past every star."""
    lib = Lib()
    line = closed_curve(lambda t: (380 * math.cos(t), 10 + 225 * math.sin(t)))
    grass = [P(Pen(0, 10, 1).ellipse(0, 0, 470, 320).d(), "#8fd97a", stroke(6, shade("#8fd97a", 0.75)))]
    grass += art.tree(-120, -20, 60) + art.tree(100, 0, 50) + art.flower(0, 80, 26, PINK)
    lib.shape("carArt", art.car(0, 0, 110, RED))
    lib.shape("trophy", [P(Pen(0, 0, 1).M(-50, -60).L(50, -60).C(50, 20, -50, 20, -50, -60).Z().d(), YELLOW,
                           stroke(6, shade(YELLOW, 0.6))),
                         P(Pen(0, 0, 1).rrect(-14, 10, 28, 40, 6).d(), YELLOW, stroke(5, shade(YELLOW, 0.6))),
                         P(Pen(0, 0, 1).rrect(-44, 48, 88, 22, 8).d(), BROWN, stroke(5, INK))])
    finished = [place("carArt", x=-300, y=235, tween=True, ease="quadOut", keys=[key(30, x=0, tween=False)]),
                place("trophy", x=0, y=-20, scale=0.4, frm=10, tween=True, ease="quadOut",
                      keys=[key(24, scale=1.2, tween=False)])]
    finished += sparkles(lib, [(-160, -80), (160, -100), (-60, 120), (120, 100)], 12, 14, 40)
    return trace_board(lib, "RaceBoard", line, 110, "#8a8fa8", 10, (-150, 40), grass, finished)


def trace_pond():
    """Walk the duck's path all round the pond."""
    lib = Lib()
    def blob(t):
        r = 1 + 0.12 * math.sin(3 * t) + 0.06 * math.cos(5 * t)
        return (-30 + 345 * r * math.cos(t), 25 + 215 * r * math.sin(t))
    line = closed_curve(blob, 160)
    water = [P(poly_path(offset_curve(line, -90)), "#5ab8f0", stroke(6, "#3a8fd0"))]
    for x, y in [(-120, 0), (60, 40), (-40, 80)]:
        water.append(P(Pen(x, y, 1).M(-30, 0).Q(0, -12, 30, 0).d(), None, stroke(4, "#ffffffaa")))
    water += art.flower(440, 300, 24, PINK) + art.flower(-440, -250, 22, YELLOW)
    duck = [P(Pen(0, 0, 1).ellipse(0, 10, 60, 38).d(), YELLOW, stroke(5, INK)),
            P(Pen(40, -30, 1).circle(0, 0, 30).d(), YELLOW, stroke(5, INK)),
            P(Pen(68, -24, 1).M(0, -8).L(26, 0).L(0, 8).Z().d(), ORANGE, stroke(4, INK)),
            P(Pen(48, -38, 1).circle(0, 0, 6).d(), INK)]
    lib.shape("duckArt", duck)
    finished = []
    for i, (x, y, sc) in enumerate([(-150, 20, 1.0), (-30, 60, 0.6), (60, 70, 0.6)]):
        finished.append(place("duckArt", x=x - 40, y=y, scale=sc, tween=True, ease="quadInOut",
                              keys=[key(20, x=x + 40, y=y - 8, ease="quadInOut"), key(40, x=x - 40, tween=False)]))
    finished += sparkles(lib, [(-200, -80), (120, -60), (0, 140), (200, 80)], 8, 14, 40)
    return trace_board(lib, "PondBoard", line, 100, "#e0b780", 10, (-60, 20), water, finished)


# ------------------------------------------------------------------ the maze

def make_maze(cols, rows, seed):
    """A perfect maze on a grid (depth-first, seeded): the set of open walls
    as pairs of cells."""
    import random
    rnd = random.Random(seed)
    seen = {(0, rows - 1)}
    stack = [(0, rows - 1)]
    open_ = set()
    while stack:
        c, r = stack[-1]
        nbrs = [(c + dc, r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if 0 <= c + dc < cols and 0 <= r + dr < rows and (c + dc, r + dr) not in seen]
        if not nbrs:
            stack.pop()
            continue
        n = rnd.choice(nbrs)
        open_.add(frozenset([(c, r), n]))
        seen.add(n)
        stack.append(n)
    return open_


def maze_way(open_, start, goal):
    prev = {start: None}
    queue = [start]
    for cell in queue:
        if cell == goal:
            break
        for pair in open_:
            if cell in pair:
                (other,) = pair - {cell}
                if other not in prev:
                    prev[other] = cell
                    queue.append(other)
    way = [goal]
    while prev[way[-1]] is not None:
        way.append(prev[way[-1]])
    return way[::-1]


def maze_board(lib, name, cols, rows, seed, path_colour, wall_colour, runner_paths, goal_paths, highlight=False):
    """A maze of cols x rows cells in the middle of the board: walls, the
    invisible segments of `traces` (one per cell, reaching into the open
    neighbours so that joined cells overlap and walled ones do not), the
    solved look on frame 2 of `traces`, and `runChar` running the way."""
    cw, ch = 760 / cols, 520 / rows
    x0, y0 = -380, -260

    def centre(c, r):
        return x0 + (c + 0.5) * cw, y0 + (r + 0.5) * ch

    open_ = make_maze(cols, rows, seed)
    start, goal = (0, rows - 1), (cols - 1, 0)
    way = maze_way(open_, start, goal)
    # Walls: the grid lines of every closed side.
    walls = Pen(0, 0, 1)
    walls.rect(x0, y0, 760, 520)
    for c in range(cols):
        for r in range(rows):
            x, y = x0 + c * cw, y0 + r * ch
            if c + 1 < cols and frozenset([(c, r), (c + 1, r)]) not in open_:
                walls.M(x + cw, y).L(x + cw, y + ch)
            if r + 1 < rows and frozenset([(c, r), (c, r + 1)]) not in open_:
                walls.M(x, y + ch).L(x + cw, y + ch)
    floor = [P(Pen(0, 0, 1).rrect(x0 - 16, y0 - 16, 792, 552, 30).d(), "#fff4d6", stroke(6, shade(wall_colour, 0.8)))]
    lib.shape("mazeFloor", floor)
    lib.shape("mazeWalls", [P(walls.d(), None, stroke(14, wall_colour))])
    # The highlight: a dead end off the way, shown with a star.
    branch = None
    if highlight:
        for c in range(cols):
            for r in range(rows):
                cell = (c, r)
                links = [p for p in open_ if cell in p]
                if cell not in way and len(links) == 1 and cell != start:
                    (other,) = links[0] - {cell}
                    if other in way and branch is None:
                        branch = cell
    seg_kids = []
    inset = 14
    for c in range(cols):
        for r in range(rows):
            x, y = x0 + c * cw, y0 + r * ch
            l = x - 12 if frozenset([(c, r), (c - 1, r)]) in open_ else x + inset
            rr = x + cw + 12 if frozenset([(c, r), (c + 1, r)]) in open_ else x + cw - inset
            t = y - 12 if frozenset([(c, r), (c, r - 1)]) in open_ else y + inset
            b = y + ch + 12 if frozenset([(c, r), (c, r + 1)]) in open_ else y + ch - inset
            nm = "seg_%d_%d" % (c, r)
            # Opaque, and rounded less than the overlap with an open
            # neighbour, so a lit way reads as one band without seams.
            look = [P(Pen(0, 0, 1).rrect(0, 0, rr - l, b - t, 6).d(), path_colour)]
            if (c, r) == branch:
                look.append(P(round_star_d((rr - l) / 2, (b - t) / 2, 30, 14), YELLOW, stroke(4, ORANGE)))
            lib.shape(nm + "Art", look)
            lib.clip(nm, children=[place(nm + "Art")])
            inst = "segment%d" % (c * rows + r)
            if (c, r) == start:
                inst = "startTrace"
            elif (c, r) == goal:
                inst = "lastObj"
            elif (c, r) == branch:
                inst = "victoryPath"
            seg_kids.append(place(nm, name=inst, x=l, y=t))
    # The solved look: the way drawn as one bright line, under the segments.
    solved = Pen(0, 0, 1).M(*centre(*way[0]))
    for cell in way[1:]:
        solved.L(*centre(*cell))
    lib.shape("solvedArt", [P(solved.d(), None, stroke(30, path_colour))])
    lib.clip("Solved", children=[place("solvedArt")])
    lib.clip("Traces", frames=2, stops="all", children=[place("Solved", frm=2)] + seg_kids)
    # The runner: idle on frame 1 at the start, running the way from frame 2,
    # "PlaySound" a second before the end of the run.
    lib.shape("runnerArt", runner_paths)
    per = 4
    run_end = 2 + per * (len(way) - 1)
    frames = run_end + 26
    sx, sy = centre(*way[0])
    keys = []
    for i, cell in enumerate(way[1:], 1):
        cx, cy = centre(*cell)
        keys.append(key(2 + per * i, x=cx, y=cy, ease="quadInOut" if i == len(way) - 1 else None,
                        tween=i < len(way) - 1))
    runner = [place("runnerArt", x=sx, y=sy, tween=False, to=1),
              place("runnerArt", x=sx, y=sy, frm=2, tween=True, keys=keys)]
    hop = lib.shape("runHeart", art.shape_heart(0, 0, 22, RED, happy=False))
    gx, gy = centre(*goal)
    runner.append(place(hop, x=gx, y=gy - 40, scale=0.3, frm=run_end, tween=True, ease="quadOut",
                        keys=[key(frames, y=gy - 140, scale=1.2, alpha=0, tween=False)]))
    lib.clip("Runner", frames=frames, stops=[1, frames], labels={"PlaySound": run_end + 1}, children=runner)
    lib.shape("goalArt", goal_paths(gx, gy))
    lib.clip("Goal", children=[place("goalArt")])
    lib.clip("TraceBound", children=[place("mazeFloor"), place("Goal"), place("Traces", name="traces"),
                                     place("mazeWalls"), place("Runner", name="runChar")])
    kids = [decor(panel(lib, "panel")), place("TraceBound", name="tracebound")]
    ex, ey = centre(*way[2]) if len(way) > 2 else centre(*way[-1])
    kids.append(decor(marker(lib), name="_startPt", x=sx, y=sy))
    kids.append(decor(marker(lib), name="_endPt", x=ex, y=ey))
    board = lib.clip(name, children=kids)
    return root_of(lib, board)


def mouse_paths():
    body = Pen(0, 6, 1).ellipse(0, 0, 30, 22)
    head = Pen(22, -4, 1).circle(0, 0, 16)
    out = [P(Pen(-28, 10, 1).M(0, 0).Q(-20, -16, -34, 4).d(), None, stroke(4, "#ff9eb5")),
           P(body.d(), "#b8bccc", stroke(4, INK)), P(Pen(16, -20, 1).circle(0, 0, 10).d(), "#ffb3c7", stroke(4, INK)),
           P(head.d(), "#b8bccc", stroke(4, INK)), P(Pen(26, -8, 1).circle(0, 0, 3.5).d(), INK),
           P(Pen(38, 0, 1).circle(0, 0, 4).d(), "#ff7eb6")]
    return out


def cheese_paths(x, y):
    wedge = Pen(x, y, 1).M(-34, 22).L(34, 22).L(34, -8).L(-34, -22).Z()
    return [P(wedge.d(), YELLOW, stroke(5, shade(YELLOW, 0.6)))] + \
        [P(Pen(x + dx, y + dy, 1).circle(0, 0, r).d(), shade(YELLOW, 0.8)) for dx, dy, r in
         [(-12, 4, 6), (12, 10, 5), (20, -2, 4)]]


def maze_mouse():
    """Help the mouse find the cheese."""
    lib = Lib()
    return maze_board(lib, "MouseMaze", 6, 4, 7, "#ffd23f", "#8a5a3c", mouse_paths(), cheese_paths)


def car_paths():
    return art.car(0, 0, 34, BLUE)


def house_paths(x, y):
    return art.house(x, y, 38)


def maze_car():
    """Drive the little car home through the streets; find the star on the way."""
    lib = Lib()
    return maze_board(lib, "CarMaze", 7, 5, 21, "#8fd3ff", "#5a5a6e", car_paths(), house_paths, highlight=True)


# ------------------------------------------------------------------ joining dots

def dot_clip(lib, colour):
    """A dot: frame 1 at rest; its timeline, played as the cue, pulses. Only
    drawings inside, so the dot itself is what lies under the finger."""
    name = "Dot" + colour.strip("#")
    if lib.has(name):
        return name
    lib.shape(name + "Art", [P(Pen(0, 0, 1).circle(0, 0, 36).d(), "#ffffff00"),
                             P(Pen(0, 0, 1).circle(0, 0, 20).d(), colour, stroke(5, WHITE))])
    lib.shape(name + "Glow", [P(Pen(0, 0, 1).circle(0, 0, 30).d(), "#ffffff55")])
    lib.clip(name, frames=12, stops=[1], children=[
        place(name + "Glow", frm=2, scale=0.6, tween=True, ease="quadOut",
              keys=[key(7, scale=1.3, ease="quadIn"), key(12, scale=0.6, tween=False)]),
        place(name + "Art", tween=True, ease="quadInOut",
              keys=[key(7, scale=1.25, ease="quadInOut"), key(12, scale=1, tween=False)])])
    return name


def number_spots(points):
    """Where the number of each dot goes: outside the picture, away from its
    middle, off the lines that meet at the dot."""
    mx = sum(p[0] for p in points) / len(points)
    my = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        dx, dy = x - mx, y - my
        ln = math.hypot(dx, dy) or 1
        out.append((x + 46 * dx / ln, y + 46 * dy / ln))
    return out


def dot_numbers(lib, points, colour):
    """The number beside each dot, art that takes no touches."""
    return [decor(text_sym(lib, "num%d" % k, str(k), 34, colour, 60), x=x, y=y)
            for k, (x, y) in enumerate(number_spots(points), 1)]


def dots_board(lib, name, points, back, dot_colour, number_colour, finished, segments=None):
    """A dot board: `btn1`.. at the points; with `segments`, the segment
    clips `tar1`.. that draw each line and the picture `done`; otherwise the
    picture `real`. The picture lies over the numbers and the lines on a
    backing of its own, so the finished picture shows alone."""
    kids = [decor(panel(lib, "panel", back))]
    kids += dot_numbers(lib, points, number_colour)
    if segments:
        kids += segments
    picture = "done" if segments else "real"
    if segments:
        backing = panel(lib, "pictureBack", back)
    else:
        # Patches under the numbers, painted as the panel is (its gradient
        # is laid out on the board), keep the picture within the screen.
        patches = Pen(0, 0, 1)
        for x, y in number_spots(points):
            patches.circle(x, y, 34)
        backing = lib.shape("pictureBack", [P(patches.d(), back[1]["fill"] if len(back) > 1 and
                                              isinstance(back[1], dict) else back[0])])
    kids.append(decor(rest_clip(lib, "Picture", [place(backing)] + finished, 40), name=picture))
    for k, (x, y) in enumerate(points, 1):
        kids.append(place(dot_clip(lib, dot_colour), name="btn%d" % k, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=points[0][0] - 30, y=points[0][1]))
    kids.append(decor(marker(lib), name="_endPt", x=points[1][0], y=points[1][1]))
    board = lib.clip(name, children=kids)
    return root_of(lib, board)


NIGHT = ["#1d2b5c", P(Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d(),
                      linear(0, -392, 0, 392, (0, "#13204a"), (1, "#34508f")))]


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        a = math.radians(-90 + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def closing_dot(points, gap=80):
    """A dot on the way from the last point back to the first, `gap` short
    of the first."""
    (x0, y0), (x1, y1) = points[-1], points[0]
    ln = math.hypot(x1 - x0, y1 - y0)
    return (x1 - gap * (x1 - x0) / ln, y1 - gap * (y1 - y0) / ln)


def dots_star():
    """Join the dots in the night sky: a star appears."""
    lib = Lib()
    # The last dot stands just short of the first, so the line the game draws
    # from the last dot back to the first from the start is a short stub at
    # the star's tip, where the outline closes, not a side of the star.
    # A star of four points: with the closing dot its nine dots stay within
    # the number words the game speaks (one to ten).
    points = star_points(0, 0, 280, 120, n=4)
    points.append(closing_dot(points))
    back = NIGHT + art.snowflake(-450, -280, 10, "#ffffff88") + art.snowflake(430, 250, 12, "#ffffff88") + \
        [P(Pen(x, y, 1).circle(0, 0, 4).d(), "#ffffffaa") for x, y in [(-380, 200), (400, -260), (300, 300),
                                                                         (-250, -300), (450, 50), (-460, 0)]]
    star = [P(round_star_d(0, 0, 280, 130, n=4), YELLOW, stroke(8, shade(YELLOW, 0.6)))] + \
        art.face(0, 20, 120, ex=0.3, ey=-0.1, er=0.12)
    lib.shape("bigStar", star)
    finished = [place("bigStar", tween=True, ease="quadInOut",
                      keys=[key(10, scale=1.06, ease="quadInOut"), key(20, scale=1, ease="quadInOut"),
                            key(30, scale=1.06, ease="quadInOut"), key(40, scale=1, tween=False)])]
    finished += sparkles(lib, [(-330, -200), (320, -180), (-280, 260), (300, 250)], 4, 14, 40)
    return dots_board(lib, "StarDots", points, back, YELLOW, WHITE, finished)


def dots_fish():
    """Join the dots under the sea: a fish swims away."""
    lib = Lib()
    body = [(-330, 0), (-220, -150), (-20, -190), (170, -110), (300, -200), (300, 200), (170, 110), (-20, 190),
            (-220, 150)]
    body.append(closing_dot(body))   # the closing line: a stub at the fish's nose
    back = ["#0f4c81", P(Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d(),
                         linear(0, -392, 0, 392, (0, "#1f78c1"), (1, "#0c3a66")))]
    back += art.bubble(-450, -250, 16) + art.bubble(420, -300, 20) + art.bubble(380, 280, 12)
    fish = art.fish(0, 0, 300, ORANGE)
    lib.shape("bigFish", fish)
    finished = [place("bigFish", tween=True, ease="quadInOut",
                      keys=[key(20, x=30, y=-10, ease="quadInOut"), key(40, x=0, y=0, tween=False)])]
    finished += sparkles(lib, [(-300, -250), (260, -260), (-240, 270), (300, 260)], 4, 14, 40)
    return dots_board(lib, "FishDots", body, back, ORANGE, WHITE, finished)


def segment_clips(lib, points, colour, closing):
    """`tar<k>` draws the line from dot k to dot k + 1 (`tarN` back to dot 1):
    it grows over 8 frames and rests whole on its next-to-last frame, 9.
    The game shows `tarN` from the start, so it is drawn as a part of the
    scene (`closing(length, up)` gives its paths along the x axis, with y
    times `up` pointing up on the board), not as a
    line already joined."""
    kids = []
    n = len(points)
    for k in range(1, n + 1):
        (x0, y0), (x1, y1) = points[k - 1], points[k % n]
        length = math.hypot(x1 - x0, y1 - y0)
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        nm = "segLine%d" % k
        # up: which way is up in the segment's own frame, once turned by ang.
        up = -1 if abs(ang) > 90 else 1
        look = closing(length, up) if k == n else [P(Pen(0, 0, 1).M(0, 0).L(length, 0).d(), None, stroke(10, colour))]
        lib.shape(nm, look)
        lib.clip("Seg%d" % k, frames=10, stops=[10], children=[
            place(nm, sx=0.02, sy=1, tween=True, ease="quadOut", keys=[key(9, sx=1, sy=1, tween=False)])])
        kids.append(decor("Seg%d" % k, name="tar%d" % k, x=x0, y=y0, rot=ang))
    return kids


def join_house():
    """Join the dots: a little house."""
    lib = Lib()
    points = [(-220, 260), (-220, -20), (0, -250), (220, -20), (220, 260)]
    back = ["#fff4d6"] + [ground(262, "#9be07a")] + art.sun(-420, -250, 60) + art.cloud(380, -280, 50)
    house = art.house(0, 60, 250)
    lib.shape("bigHouse", house)
    finished = [place("bigHouse", x=0, y=0)]
    finished += sparkles(lib, [(-300, -100), (300, -150), (-320, 200), (320, 180)], 4, 14, 40)
    # The closing line, from the last dot back to the first, is the grass
    # the house stands on.
    def grass(length, up):
        tufts = Pen(0, 0, 1)
        for i in range(int(length // 40)):
            x = 20 + i * 40
            tufts.M(x - 8, -2 * up).L(x - 4, -16 * up).L(x, -2 * up).M(x + 2, -2 * up).L(x + 7, -14 * up)\
                .L(x + 11, -2 * up)
        return [P(Pen(0, 0, 1).rrect(-6, -9, length + 12, 18, 9).d(), "#6cc24a", stroke(4, "#4a9a32")),
                P(tufts.d(), None, stroke(4, "#4a9a32"))]
    segs = segment_clips(lib, points, "#2d2a4a", grass)
    return dots_board(lib, "HouseDots", points, back, RED, INK, finished, segs)


def join_boat():
    """Join the dots: a sailing boat on the sea."""
    lib = Lib()
    # Round the boat from the bottom of the hull; the closing line, back
    # along the keel under the water, is a wave.
    points = [(-200, 260), (-300, 120), (-20, 120), (-20, -260), (260, 60), (300, 120), (200, 260)]
    back = ["#bfeaff", P(Pen(0, 0, 1).rrect(-592, 200, 1184, 192, 40).d(), "#7cc6f5")] + \
        art.sun(420, -260, 60) + art.cloud(-380, -250, 50)
    boat = [P(Pen(0, 0, 1).M(-10, -250).L(250, 60).L(-10, 60).Z().d(), WHITE, stroke(7, INK)),
            P(Pen(0, 0, 1).M(-30, -200).L(-260, 60).L(-30, 60).Z().d(), "#ffd23f", stroke(7, INK)),
            P(Pen(0, 0, 1).M(-300, 120).L(300, 120).L(200, 260).L(-200, 260).Z().d(), RED, stroke(7, INK)),
            P(Pen(0, 0, 1).M(-20, 120).L(-20, -260).d(), None, stroke(8, BROWN))]
    lib.shape("bigBoat", boat)
    finished = [place("bigBoat", tween=True, ease="quadInOut",
                      keys=[key(10, rot=-3, ease="quadInOut"), key(20, rot=3, ease="quadInOut"),
                            key(30, rot=-3, ease="quadInOut"), key(40, rot=0, tween=False)])]
    def wave(length, up):
        w = Pen(0, 0, 1).M(0, 0)
        steps = max(2, int(length // 50))
        for i in range(steps):
            a, b = length * i / steps, length * (i + 1) / steps
            w.Q((a + b) / 2, -14 if i % 2 == 0 else 14, b, 0)
        return [P(w.d(), None, stroke(12, "#ffffffcc")), P(w.d(), None, stroke(5, "#3a8fd0"))]
    segs = segment_clips(lib, points, "#2d2a4a", wave)
    return dots_board(lib, "BoatDots", points, back, ORANGE, INK, finished, segs)


# ------------------------------------------------------------------ the package

def clips():
    return {
        "colour_fish": colour_fish(),
        "colour_barn": colour_barn(),
        "colour_car": colour_car(),
        "colour_snowman": colour_snowman(),
        "memory_fruit": memory_fruit(),
        "memory_balloons": memory_balloons(),
        "paint_flower": paint_flower(),
        "paint_ladybird": paint_ladybird(),
        "paint_fish_crayons": paint_fish_crayons(),
        "brush_pig": brush_pig(),
        "brush_window": brush_window(),
        "trace_racetrack": trace_racetrack(),
        "trace_pond": trace_pond(),
        "maze_mouse": maze_mouse(),
        "maze_car": maze_car(),
        "dots_star": dots_star(),
        "dots_fish": dots_fish(),
        "join_house": join_house(),
        "join_boat": join_boat(),
    }


SCRUB = "CommonSounds/scrub.mp3"
PENCIL = "CommonSounds/pencil.mp3"
BLIP = "CommonSounds/blip.mp3"
UNBLIP = "CommonSounds/unblip.mp3"


def rows():
    # The swatch games count their regions themselves; ActivityNum says how many there are.
    return [
        row(501, "colour_fish", "Colouring_New", 5, [5], BgName="bg_sky", Instruction="colourFish"),
        row(502, "colour_barn", "Colouring_New", 6, [7], BgName="bg_meadow"),
        row(503, "colour_car", "Colouring_NewP", 5, [4], BgName="bg_sky", Instruction="colourCar"),
        row(504, "colour_snowman", "Colouring_NewP", 5, [8], BgName="bg_winter"),
        row(505, "memory_fruit", "memoryColoring", 4, [2], BgName="bg_meadow", Instruction="memoryFruit"),
        row(506, "memory_balloons", "memoryColoring", 4, [3], BgName="bg_sky"),
        # The painting page counts color_1..color_N; a crayon page has none to count.
        row(507, "paint_flower", "Colouring_Act", 8, [7], BgName="bg_meadow", Instruction="paintFlower"),
        row(508, "paint_ladybird", "Colouring_Act", 7, [1], BgName="bg_meadow"),
        row(509, "paint_fish_crayons", "Colouring_Act", 1, [5], BgName="bg_sky", Instruction="paintCrayons"),
        # Brushing: ActivityNum is the number of marks; the right sound is the scrubbing.
        row(510, "brush_pig", "BrushThrough_Act", 6, [7], BgName="bg_meadow", RightSound=SCRUB,
            Instruction="brushPig"),
        row(511, "brush_window", "BrushThrough_Act", 6, [8], BgName="bg_winter", RightSound=SCRUB),
        # Tracing: ActivityNum is the number of checkpoints; the right sound is the pencil.
        row(512, "trace_racetrack", "TraceTheLine_Act", 10, [4], BgName="bg_sky", RightSound=PENCIL,
            Instruction="traceTrack"),
        row(513, "trace_pond", "TraceTheLine_Act", 10, [7], BgName="bg_meadow", RightSound=PENCIL),
        # The maze ignores ActivityNum; its right sound lights a segment, its wrong sound darkens one.
        row(514, "maze_mouse", "maze_Act", 1, [1], BgName="bg_meadow", RightSound=BLIP, WrongSound=UNBLIP,
            Instruction="mazeMouse"),
        row(515, "maze_car", "maze_Act", 1, [4], BgName="bg_sky", RightSound=BLIP, WrongSound=UNBLIP),
        # Joining dots: ActivityNum is the number of dots.
        row(516, "dots_star", "DotToDot_Act", 9, [6], Instruction="dotsStar"),
        row(517, "dots_fish", "DotToDot_Act", 10, [5], VictoryNum="victory2"),
        row(518, "join_house", "JoinTheDots_Act", 5, [6], Instruction="joinHouse"),
        row(519, "join_boat", "JoinTheDots_Act", 7, [4], VictoryNum="victory2"),
    ]


def sounds():
    from sounds import speak, sweep, tune, voice
    return {
        SCRUB: sweep([["0.9", "pinknoise"]], post=["tremolo", "9", "70", "lowpass", "2500", "fade", "0.05", "0.9",
                                                   "0.2", "norm", "-9"]),
        PENCIL: sweep([["0.7", "brownnoise"]], post=["bandpass", "1800", "900", "tremolo", "14", "80", "fade", "0.03",
                                                   "0.7", "0.15", "norm", "-8"]),
        BLIP: sweep([["0.07", "sine", "700-1200"]], post=["fade", "0", "0.07", "0.03", "norm", "-6"]),
        UNBLIP: sweep([["0.08", "triangle", "500-250"]], post=["fade", "0", "0.08", "0.03", "norm", "-8"]),
        "CommonSounds/moving sound.mp3": tune([voice([("E5", .1), ("G5", .1), ("E5", .1), ("A5", .1)] * 8, "pluck",
                                                     0.4, 0.6)], post=["norm", "-5"]),
        "CommonSounds/voiceOver/mazeMouse.mp3": speak("Draw the way for the mouse, all the way to the cheese!",
                                                      "en", 135, 58),
        "CommonSounds/voiceOver/dotsStar.mp3": speak("Join the dots: one, two, three, and on!", "en", 135, 58),
        "CommonSounds/voiceOver/joinHouse.mp3": speak("Tap the dots in order, or draw from one to the next.",
                                                      "en", 135, 58),
        "CommonSounds/voiceOver/traceTrack.mp3": speak("Put your finger on the track and drive all the way "
                                                       "round, past every star!", "en", 135, 58),
        "CommonSounds/voiceOver/brushPig.mp3": speak("Oh no, a muddy pig! Scrub him clean with the sponge.",
                                                     "en", 135, 58),
        "CommonSounds/timer sound.mp3": tune([voice([("C7", .1), (None, .15), ("G6", .1), (None, .15)] * 4,
                                                    "pluck", 0.5, 0.5)], post=["norm", "-6"]),
        "CommonSounds/voiceOver/colourFish.mp3": speak("Pick a colour, then tap the part of the fish that "
                                                       "has that colour.", "en", 135, 58),
        "CommonSounds/voiceOver/colourCar.mp3": speak("Tap a paint pot, then colour the car.", "en", 135, 58),
        "CommonSounds/voiceOver/paintFlower.mp3": speak("Pick any colour you like and tap the flower.",
                                                        "en", 135, 58),
        "CommonSounds/voiceOver/paintCrayons.mp3": speak("Drag a crayon over each fish.", "en", 135, 58),
        "CommonSounds/voiceOver/memoryFruit.mp3": speak("Look carefully! Then colour the picture just as "
                                                        "you saw it.", "en", 135, 58),
    }


# ------------------------------------------------------------------ content check

def _kids(doc, sym):
    return doc["symbols"][sym].get("children", [])


def check(doc, r, sound_paths, named):
    errors = []
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    swf, cls = r["SwfName"], r["ClassName"]

    def need(names):
        for n in names:
            if n not in kids:
                errors.append("%s: mainAct lacks %s" % (swf, n))

    if cls in ("Colouring_New", "Colouring_NewP", "memoryColoring"):
        need(["_startPt", "_endPt"])
        swatches = [n for n in kids if n.startswith("x") and "target" not in n]
        regions = [n for n in kids if n.startswith("x") and "target" in n]
        if not regions:
            errors.append("%s: no region" % swf)
        for s in swatches:
            if not re.match(r"^x[0-9A-Fa-f]{6}$", s):
                errors.append("%s: swatch %s is not x + RRGGBB" % (swf, s))
            if cls != "Colouring_New" and s + "_target" not in kids:
                errors.append("%s: swatch %s has no region %s_target" % (swf, s, s))
        for g in regions:
            if g[:7] not in swatches:
                errors.append("%s: region %s begins with no swatch's name" % (swf, g))
        if cls == "memoryColoring":
            need(["real", "clock", "resetbtn"])
            if "clock" in kids and "inner" not in named(doc, kids["clock"]):
                errors.append("%s: clock lacks inner" % swf)
    if cls == "Colouring_Act":
        need(["_startPt", "_endPt", "real"])
        regions = [n for n in kids if n.startswith("c")]
        swatches = [n for n in kids if n.startswith("x")]
        crayons = [n for n in kids if "obj" in n]
        areas = [n for n in kids if "target" in n]
        if regions:
            if not swatches:
                errors.append("%s: regions but no swatch" % swf)
            elif "wrong" in swatches[-1] or "instance" in swatches[-1]:
                errors.append("%s: the last swatch %s is a decoy" % (swf, swatches[-1]))
            need(["color_%d" % k for k in range(1, r["ActivityNum"] + 1)])
            if "multiTapArrow" in kids:
                need(["tapArrow%d" % k for k in range(1, r["ActivityNum"] + 1)])
        if crayons:
            if not areas:
                errors.append("%s: crayons but no paint area" % swf)
            if "multiTapArrow" not in kids:
                need(["tapArrow"])
            for c in crayons:
                if "_end" not in named(doc, kids[c]):
                    errors.append("%s: crayon %s has no tip _end" % (swf, c))
                for a in areas:
                    if c not in (doc["symbols"][kids[a]].get("labels") or {}):
                        errors.append("%s: paint area %s has no frame labelled %s" % (swf, a, c))
    if cls == "BrushThrough_Act":
        need(["_startPt", "_endPt", "_source"])
        if "_source" in kids and "lather" not in named(doc, kids["_source"]):
            errors.append("%s: _source lacks lather" % swf)
        if not any("_target%d" % k in kids for k in range(1, r["ActivityNum"] + 1)):
            errors.append("%s: no mark _target1.._target%d" % (swf, r["ActivityNum"]))
    if cls == "TraceTheLine_Act":
        need(["_startPt", "_endPt", "path", "startPoint", "outline", "real"] +
             ["_chk%d" % k for k in range(1, r["ActivityNum"] + 1)])
        extra = [n for n in kids if "_chk" in n and n not in ["_chk%d" % k for k in range(1, r["ActivityNum"] + 1)]]
        if extra:
            errors.append("%s: names holding _chk beyond the checkpoints: %s" % (swf, ", ".join(sorted(extra))))
    if cls == "maze_Act":
        need(["_startPt", "_endPt", "tracebound"])
        if "tracebound" in kids:
            inner = named(doc, kids["tracebound"])
            for n in ("traces", "runChar"):
                if n not in inner:
                    errors.append("%s: tracebound lacks %s" % (swf, n))
            if "traces" in inner:
                segs = named(doc, inner["traces"])
                for n in ("startTrace", "lastObj"):
                    if n not in segs:
                        errors.append("%s: traces lacks %s" % (swf, n))
            if "runChar" in inner and "PlaySound" not in (doc["symbols"][inner["runChar"]].get("labels") or {}):
                errors.append("%s: runChar has no label PlaySound" % swf)
    if cls in ("DotToDot_Act", "JoinTheDots_Act"):
        n = r["ActivityNum"]
        if n < 2:
            errors.append("%s: a dot game needs two dots at least" % swf)
        need(["_startPt", "_endPt", "real" if cls == "DotToDot_Act" else "done"] +
             ["btn%d" % k for k in range(1, n + 1)])
        if cls == "JoinTheDots_Act":
            need(["tar%d" % k for k in range(1, n + 1)])
        for k in range(1, n + 1):
            sym = kids.get("btn%d" % k)
            for c in (_kids(doc, sym) if sym else []):
                if doc["symbols"][c["symbol"]]["type"] != "shape":
                    errors.append("%s: btn%d holds %s, not a drawing" % (swf, k, c["symbol"]))
    return errors
