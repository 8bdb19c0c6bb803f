"""Drag-to-target boards: `DragDrop_Act`, `Puzzle_Act` and
`Ascending_Descending_Act`.

- drag and puzzle pieces are "o1".."oN"; any other child of mainAct must not
  be two characters long nor have "o" as its second character;
- the animated-object game takes every name that starts with "o" and holds
  no "target" for a piece, so other children never start with "o"
  (except `other`);
- targets: "o<k>Target" for the drag game, "o<k>target" for the other two.
"""
import math

import art
from art import BLUE, BROWN, CREAM, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import *  # noqa: F401,F403
from board_art import BH, BW, HOLE, SILHOUETTE
from boards import row
from clipkit import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

ID_BASE = 1
CLASSES = ("DragDrop_Act", "Puzzle_Act", "Ascending_Descending_Act")

# --------------------------------------------------------------- drag_fruit

def drag_fruit():
    """Fruit onto their shadows above a bowl; each fruit says its name."""
    lib = Lib()
    S = 68
    box = 2 * S + 10
    fruits = [("Apple", art.apple), ("Banana", art.banana), ("Pear", art.pear)]
    arts = []
    for nm, fn in fruits:
        arts.append(lib.shape(nm.lower() + "Art", fn(0, 0, S)))

    bx = 210   # the bowl's middle
    bowl_front = Pen(bx, 130, 1).M(-300, -10).C(-290, 150, 290, 150, 300, -10).Z()
    bowl_rim = Pen(bx, 120, 1).ellipse(0, 0, 310, 36)
    lib.shape("bowl", [P(Pen(bx, 260, 1).ellipse(0, 0, 120, 22).d(), shade(BLUE, 0.7), art.ink(60)),
                       P(bowl_rim.d(), shade(SKY, 0.8), art.ink(60)),
                       P(bowl_front.d(), BLUE, art.ink(60)),
                       P(Pen(bx, 180, 1).ellipse(0, 0, 200, 18).d(), WHITE + "55")])
    lib.shape("tray", [P(Pen(0, 0, 1).rrect(-525, -360, 250, 720, 40).d(), "#ffe2a8", stroke(7, shade(BROWN, 1.1))),
                       P(Pen(0, 0, 1).rrect(-510, -345, 220, 690, 30).d(), None, stroke(4, "#ffffffaa"))])
    lib.shape("deco", art.flower(-200, 320, 40, PINK) + art.flower(480, -300, 34, YELLOW) +
              art.flower(-150, -300, 30, PURPLE))

    # Shadows far enough apart that a fruit touching its own shadow never
    # lies mostly on another one.
    piece_centres = [(-400, -190), (-400, 10), (-400, 210)]
    target_centres = [(-20, 20), (210, -30), (440, 20)]
    kids = [decor(panel(lib, "panel")), decor("tray", name="other"), decor("deco"), decor("bowl")]
    for i, (nm, _) in enumerate(fruits):
        k = i + 1
        tsym = silhouette(lib, "shadow%d" % k, arts[i], box, box)
        x, y = tl(*target_centres[i], box, box)
        kids.append(place(tsym, name="o%dTarget" % k, x=x, y=y))
    # The finished picture: the fruit hop happily in the bowl among sparkles.
    real_kids = []
    for i in range(3):
        cx, cy = target_centres[i]
        real_kids.append(bounce(arts[i], cx, cy, 4 + i * 5, 45))
    real_kids += sparkles(lib, [(-80, -120), (470, -110), (210, -200), (100, 170), (360, 180)], 6, 14, 40)
    real = rest_clip(lib, "fruitBowlDone", real_kids, 40)
    kids.append(decor(real, name="real"))
    for i, (nm, _) in enumerate(fruits):
        k = i + 1
        psym = held_piece(lib, "fruit%d" % k, arts[i], box, box, label=nm)
        x, y = tl(*piece_centres[i], box, box)
        kids.append(place(psym, name="o%d" % k, x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], box))
    kids.append(place(marker(lib), name="_endPt", x=target_centres[0][0], y=target_centres[0][1]))
    board = lib.clip("FruitBoard", children=kids)
    return root_of(lib, board)


# --------------------------------------------------------------- drag_train

WAGON_COLORS = [YELLOW, GREEN, PINK, TEAL]
WAGON_S = 70


def wagon_art(lib, k, tinted=False):
    nm = "wagonArt%d" % k
    if lib.has(nm):
        return nm
    s = WAGON_S
    paths = art.wagon(0, 0, s, WAGON_COLORS[k - 1])
    paths.append(P(Pen(0, -0.14 * s, 1).circle(0, 0, 0.39 * s).d(), WHITE, art.ink(40, 0.12)))
    lib.shape(nm + "Body", paths)
    digit = text_sym(lib, "digit%d" % k, str(k), 0.6 * s, INK, 0.7 * s)
    lib.clip(nm, children=[place(nm + "Body"), place(digit, y=-0.14 * s)])
    return nm


def drag_train():
    """Wagons 1 to 4 hooked to the engine, in order (ordered mode)."""
    lib = Lib()
    bw, bh = 150, 120       # box of a wagon: body -1.0 s..1.0 s, wheels down to +0.76 s
    sky = [linear(0, -400, 0, 400, (0, "#8fdcff"), (1, "#e9f9ff"))]
    extra = art.sun(460, -280, 70) + art.cloud(-380, -300, 70) + art.cloud(80, -330, 55) + \
        [ground(212, "#7ed957")]
    rails = Pen(0, 0, 1).rrect(-560, 176, 1120, 14, 7)
    sleepers = Pen(0, 0, 1)
    for x in range(-550, 560, 46):
        sleepers.rrect(x, 170, 22, 30, 4)
    extra += [P(sleepers.d(), BROWN), P(rails.d(), "#6b6b80", art.ink(20, 0.1))]
    back = panel(lib, "panel", ["#bfeaff", P(Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d(), sky[0])] + extra)

    lib.shape("engineArt", art.engine(0, 0, 80, RED))
    engine_pos = (-440, 104)
    # Wagons spaced so that one touching its own place never lies mostly on the next.
    target_centres = [(-250 + i * 228, 118) for i in range(4)]
    piece_centres = {3: (-420, 300), 1: (-190, 300), 4: (40, 300), 2: (270, 300)}

    lib.shape("smoke", art.puff(0, 0, 46))
    kids = [decor(back), decor("engineArt", name="other", x=engine_pos[0], y=engine_pos[1])]
    # The ordered-mode flag: a little "1 2 3 4" sign.
    lib.shape("signBoard", [P(Pen(0, 0, 1).rrect(-120, -42, 240, 84, 30).d(), WHITE, art.ink(40, 0.15))])
    sign_kids = [place("signBoard")]
    for k in range(1, 5):
        dk = text_sym(lib, "signDigit%d" % k, str(k), 40, [RED, GREEN, BLUE, ORANGE][k - 1], 44)
        sign_kids.append(place(dk, x=-84 + (k - 1) * 56))
    logo = lib.clip("OrderSign", children=sign_kids)
    kids.append(decor(logo, name="logo", x=-60, y=-320))

    for k in range(1, 5):
        wa = wagon_art(lib, k)
        t = lib.clip("wagonShadow%d" % k, children=[
            place(wa + "Body", x=bw / 2, y=bh / 2, color={"tint": SILHOUETTE}),
            place(text_sym(lib, "shadowDigit%d" % k, str(k), 0.6 * WAGON_S, "#8f7fc4", 0.7 * WAGON_S), x=bw / 2,
                  y=bh / 2 - 0.14 * WAGON_S)])
        x, y = tl(*target_centres[k - 1], bw, bh)
        kids.append(place(t, name="o%dTarget" % k, x=x, y=y))
    # Finished picture: the whole train chugs with puffs of smoke.
    rk = [place("engineArt", x=engine_pos[0], y=engine_pos[1], tween=True, ease="quadInOut",
                keys=[key(6, y=engine_pos[1] - 6, ease="quadInOut"), key(12, y=engine_pos[1], ease="quadInOut"),
                      key(18, y=engine_pos[1] - 6, ease="quadInOut"), key(24, y=engine_pos[1], tween=False)])]
    for k in range(1, 5):
        cx, cy = target_centres[k - 1]
        rk.append(bounce(wagon_art(lib, k), cx, cy, 3 + k * 4, 22, squash=False))
    for i in range(4):
        f0 = 1 + i * 8
        sx, sy = engine_pos[0] - 40, engine_pos[1] - 80
        rk.append(place("smoke", x=sx, y=sy, scale=0.4, frm=f0, to=min(48, f0 + 20), tween=True, ease="quadOut",
                        keys=[key(min(48, f0 + 20), x=sx + 40 + i * 10, y=sy - 150, scale=1.3, alpha=0,
                                  tween=False)]))
    rk += sparkles(lib, [(-150, -40), (150, -60), (420, 0), (-400, -160)], 14, 14, 48)
    kids.append(decor(rest_clip(lib, "trainDone", rk, 48), name="real"))

    for k in (3, 1, 4, 2):
        p = held_piece(lib, "wagon%d" % k, wagon_art(lib, k), bw, bh)
        x, y = tl(*piece_centres[k], bw, bh)
        kids.append(place(p, name="o%d" % k, x=x, y=y))
    kids.append(hand_start(lib, piece_centres[1], bw))
    kids.append(place(marker(lib), name="_endPt", x=target_centres[0][0], y=target_centres[0][1]))
    board = lib.clip("TrainBoard", children=kids)
    return root_of(lib, board)


# ------------------------------------------------------------ puzzle_shapes

def puzzle_shapes():
    """Shapes into the holes of a sorter box; each shape says its name."""
    lib = Lib()
    S = 62
    box = 2 * S + 12
    shapes = [("Circle", art.shape_circle, RED), ("Square", art.shape_square, BLUE),
              ("Triangle", art.shape_triangle, YELLOW)]
    arts = [lib.shape(n.lower() + "Art", fn(0, 0, S, color=c)) for n, fn, c in shapes]
    # The sorter box, with a lid and three holes drawn by the targets.
    bx, by, bwid, bht = -90, -130, 600, 420
    lib.shape("sorter", [
        P(Pen(0, 0, 1).rrect(bx + 20, by + bht - 10, bwid - 40, 30, 12).d(), "#00000022"),
        P(Pen(0, 0, 1).rrect(bx, by, bwid, bht, 40).d(), ORANGE, art.ink(60)),
        P(Pen(0, 0, 1).rrect(bx + 24, by + 24, bwid - 48, bht - 48, 28).d(), shade(ORANGE, 1.25)),
        P(Pen(0, 0, 1).rrect(bx - 20, by - 50, bwid + 40, 70, 30).d(), RED, art.ink(60)),
        P(Pen(0, 0, 1).rrect(bx + 230, by - 90, 160, 50, 22).d(), YELLOW, art.ink(60)),
    ] + art.face(bx + bwid / 2, by + bht - 90, 90, ex=0.9, ey=0, er=0.2, mouth=0.5, my=0.15))
    lib.shape("shelf", [P(Pen(0, 0, 1).rrect(-525, -360, 240, 720, 40).d(), "#d8f3ff", stroke(7, shade(BLUE, 0.8))),
                        P(Pen(0, 0, 1).rrect(-510, -345, 210, 690, 30).d(), None, stroke(4, "#ffffffaa"))])
    lib.shape("deco", art.cloud(-160, -300, 60) + art.cloud(420, -330, 50) + art.flower(-180, 320, 36, PINK))
    # Holes far enough apart that a shape touching its own hole never lies mostly on the next.
    hole_centres = [(bx + 100, by + 150), (bx + 305, by + 150), (bx + 510, by + 150)]
    piece_centres = [(-405, -190), (-405, 10), (-405, 210)]
    kids = [decor(panel(lib, "panel")), decor("shelf", name="other"), decor("deco"), decor("sorter")]
    for i in range(3):
        t = hole_target(lib, "hole%d" % (i + 1), arts[i], box, box)
        x, y = tl(*hole_centres[i], box, box)
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    rk = []
    for i in range(3):
        cx, cy = hole_centres[i]
        rk.append(bounce(arts[i], cx, cy, 3 + i * 5, 50))
    rk += sparkles(lib, [(bx + 20, by - 120), (bx + 580, by - 110), (bx + 300, by - 150), (bx + 60, by + 300),
                         (bx + 540, by + 300)], 8, 14, 40)
    kids.append(decor(rest_clip(lib, "sorterDone", rk, 40), name="real"))
    for i, (n, _, _) in enumerate(shapes):
        p = held_piece(lib, n.lower() + "Piece", arts[i], box, box, label=n)
        x, y = tl(*piece_centres[i], box, box)
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], box))
    kids.append(place(marker(lib), name="_endPt", x=hole_centres[0][0], y=hole_centres[0][1]))
    board = lib.clip("SorterBoard", children=kids)
    return root_of(lib, board)


# ---------------------------------------------------------- puzzle_snowman

def snow_ball(s, face=False):
    out = [P(Pen(0, 0, s).circle(0, 0, 1).d(), radial(-0.3 * s, -0.35 * s, 1.3 * s, (0, WHITE), (1, "#d6e8ff")),
             art.ink(s, 0.06))]
    if face:
        out += art.face(0, 0, s * 0.9, ex=0.33, ey=-0.15, er=0.13, mouth=0.3, my=0.3, cheeks=True)
        out.append(P(Pen(0, 0, s).poly([(-0.05, 0.02), (0.55, 0.12), (-0.05, 0.2)]).d(), ORANGE, art.ink(s, 0.03)))
    else:
        bt = Pen(0, 0, s)
        for y in (-0.4, 0.0, 0.4):
            bt.circle(0, y, 0.09)
        out.append(P(bt.d(), INK))
    return out


def hat_paths(s):
    top = Pen(0, 0, s).rrect(-0.55, -0.95, 1.1, 0.9, 0.1)
    band = Pen(0, 0, s).rrect(-0.55, -0.3, 1.1, 0.2, 0.02)
    brim = Pen(0, 0, s).rrect(-0.95, -0.1, 1.9, 0.22, 0.1)
    return [P(top.d(), "#3d3a63", art.ink(s, 0.05)), P(band.d(), RED), P(brim.d(), "#3d3a63", art.ink(s, 0.05))]


SNOW_GHOST = 0.55


def puzzle_snowman():
    """Build the snowman from the bottom up (ordered mode)."""
    lib = Lib()
    parts = [("ballBig", snow_ball(125), 260, 260), ("ballMid", snow_ball(95), 200, 200),
             ("ballHead", snow_ball(72, face=True), 160, 160), ("hat", hat_paths(80), 170, 120)]
    arts = []
    for nm, paths, w, h in parts:
        arts.append(lib.shape(nm + "Art", paths))
    sx = 260
    target_centres = [(sx, 230), (sx, 30), (sx, -120), (sx, -210)]
    piece_centres = [(-385, 200), (-110, 220), (-170, -160), (-400, -120)]
    lib.shape("snowGround", [ground(300, WHITE, 14, "#b9d6ff")] +
              art.snowflake(-40, -300, 24) + art.snowflake(500, -40, 20) + art.snowflake(-560, 20, 18))
    kids = [decor(panel(lib, "panel")), decor("snowGround")]
    # Sign for ordered mode: three balls, big to small, with 1 2 3.
    lib.shape("orderArt", [P(Pen(0, 0, 1).rrect(-120, -46, 240, 92, 36).d(), WHITE, art.ink(40, 0.15))])
    lk = [place("orderArt")]
    for k in range(1, 5):
        lk.append(place(text_sym(lib, "orderDigit%d" % k, str(k), 40, [BLUE, TEAL, PURPLE, RED][k - 1], 44),
                        x=-84 + (k - 1) * 56))
    kids.append(decor(lib.clip("OrderBadge", children=lk), name="logo", x=390, y=-330))
    # The snowman's parts touch, so each empty slot shows a smaller ghost of
    # its part: a part touching its own ghost never lies mostly on another.
    for i, (nm, _, w, h) in enumerate(parts):
        t = hole_target(lib, nm + "Slot", arts[i], w, h, hole="#a3bfee", hole_scale=SNOW_GHOST)
        x, y = tl(*target_centres[i], w, h)
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    # Finished picture: the snowman waves his twig arms while snow falls.
    arm = lib.shape("arm", [P(Pen(0, 0, 1).M(0, 0).L(120, -40).M(80, -27).L(105, -65).d(), None,
                                  stroke(10, BROWN))])
    rk = [place(arm, x=sx + 80, y=20, rot=0, tween=True, ease="quadInOut",
                keys=[key(8, rot=-25, ease="quadInOut"), key(16, rot=5, ease="quadInOut"),
                      key(24, rot=-25, ease="quadInOut"), key(32, rot=0, tween=False)]),
          place(arm, x=sx - 80, y=20, sx=-1, sy=1, tween=True, ease="quadInOut",
                keys=[key(12, rot=20, ease="quadInOut"), key(24, rot=-5, ease="quadInOut"),
                      key(32, rot=0, tween=False)])]
    for i in range(4):
        cx, cy = target_centres[i]
        rk.append(place(arts[i], x=cx, y=cy))
    flake = lib.shape("flake", art.snowflake(0, 0, 14))
    for i, x in enumerate([-60, 60, 160, 360, 460, 520, 0, 420]):
        y0 = -380 + (i % 3) * 40
        f0 = 1 + (i * 5) % 20
        rk.append(place(flake, x=x, y=y0, frm=f0, tween=True, keys=[key(48, x=x + 30, y=y0 + 420, rot=180,
                                                                        tween=False)]))
    kids.append(decor(rest_clip(lib, "snowmanDone", rk, 48), name="real"))
    for i, (nm, _, w, h) in enumerate(parts):
        p = held_piece(lib, nm + "Piece", arts[i], w, h)
        x, y = tl(*piece_centres[i], w, h)
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], parts[0][2]))
    kids.append(place(marker(lib), name="_endPt", x=target_centres[0][0], y=target_centres[0][1]))
    board = lib.clip("SnowmanBoard", children=kids)
    return root_of(lib, board)


# --------------------------------------------------------- ascend_sizes

def wiggle_piece(lib, name, art_sym, w, h, frames=16, label=None, hop=0):
    """An animated piece: it wobbles into place and settles on frame frames-1,
    where the game stops it (the label sound, if any, sits on that frame)."""
    rest = frames - 1
    ks = [key(3, rot=-10, y=h / 2 - hop, ease="quadInOut"), key(7, rot=8, y=h / 2, ease="quadInOut"),
          key(11, rot=-4, ease="quadInOut"), key(rest, rot=0, tween=False)]
    kids = [place(touch_pad(lib, name + "Pad", w, h)),
            place(art_sym, x=w / 2, y=h / 2, tween=True, ease="quadInOut", keys=ks)]
    labels = {"PS_" + label: rest} if label else None
    return lib.clip(name, frames=frames, stops=[rest], labels=labels, children=kids)


def landing_slot(lib, name, art_sym, w, h, frames=16, extra=()):
    """A slot of the animated-object game: shown when filled, it plays the
    object landing with a squash and a sparkle, and stops on frame frames-1."""
    rest = frames - 1
    sp = lib.once("slotSpark", lambda: lib.shape("slotSpark", [P(star_d(0, 0, 26, 10, 4), WHITE,
                                                                     stroke(4, YELLOW))]))
    kids = [place(art_sym, x=w / 2, y=h / 2, scale=1.0, tween=True, ease="quadOut",
                  keys=[key(4, y=h / 2 - 30, sx=0.92, sy=1.1, ease="quadIn"),
                        key(8, y=h / 2, sx=1.12, sy=0.88, ease="quadOut"),
                        key(12, sx=1, sy=1, tween=False)]),
            place(sp, x=w * 0.9, y=h * 0.1, scale=0.2, frm=4, to=rest - 1, tween=True, ease="quadOut",
                  keys=[key(9, scale=1.0, rot=60), key(rest - 1, scale=0.3, rot=90, alpha=0, tween=False)]),
            place(sp, x=w * 0.08, y=h * 0.25, scale=0.2, frm=6, to=rest - 1, tween=True, ease="quadOut",
                  keys=[key(11, scale=0.8, rot=-60), key(rest - 1, scale=0.2, rot=-90, alpha=0, tween=False)])]
    kids += list(extra)
    return lib.clip(name, frames=frames, stops=[rest], children=kids)


def ascend_sizes():
    """Bears from the smallest to the biggest onto the podium (ordered mode)."""
    lib = Lib()
    sizes = [52, 72, 96]
    colors = [ORANGE, BROWN, "#c27a4a"]
    boxes = [(int(1.6 * s), int(1.95 * s)) for s in sizes]
    arts = [lib.shape("bearArt%d" % (i + 1), art.bear(0, 0, s, colors[i])) for i, s in enumerate(sizes)]
    wall = [linear(0, -400, 0, 400, (0, "#ffe9c7"), (1, "#ffd1dc"))]
    floor = P(Pen(0, 0, 1).rrect(-592, 200, 1184, 192, 40).d(), "#f6c28b")
    boards = Pen(0, 0, 1)
    for x in range(-560, 560, 140):
        boards.M(x, 210).L(x - 30, 390)
    extra = [floor, P(boards.d(), None, stroke(4, "#e0a96d"))]
    extra += art.sun(-300, -290, 60)
    back = panel(lib, "panel", ["#ffe9c7", P(Pen(0, 0, 1).rrect(-592, -392, 1184, 600, 44).d(), wall[0])] + extra)
    # Podium steps 1, 2, 3 rising to the right, clear of the skip button's corner.
    steps = [(-80, 90), (130, 30), (345, -30)]   # left edge and top of each step
    sw, base = 165, 280
    pod = []
    pod_kids = []
    for i, (x, ty) in enumerate(steps):
        pod.append(P(Pen(0, 0, 1).rrect(x, ty, sw, base - ty, 18).d(), [YELLOW, TEAL, PINK][i], art.ink(50)))
        pod_kids.append(place(text_sym(lib, "stepDigit%d" % (i + 1), str(i + 1), 64, WHITE, 70), x=x + sw / 2,
                              y=ty + 70))
    lib.shape("podiumArt", pod)
    podium = lib.clip("Podium", children=[place("podiumArt")] + pod_kids)
    kids = [decor(back), decor(podium, name="podium")]
    slot_centres = []
    for i, (x, ty) in enumerate(steps):
        w, h = boxes[i]
        slot_centres.append((x + sw / 2, ty - h / 2 + 6))
    # Faint guides showing where each bear sits.
    for i in range(3):
        g = silhouette(lib, "guide%d" % (i + 1), arts[i], *boxes[i], tint="#f2d6c0")
        x, y = tl(*slot_centres[i], *boxes[i])
        kids.append(decor(g, name="guide%d" % (i + 1), x=x, y=y))
    lib.shape("badgeArt", [P(Pen(0, 0, 1).rrect(-120, -50, 240, 100, 36).d(), WHITE, art.ink(40, 0.15))] +
              [P(Pen(-70 + i * 70, 12 - (i * 10), 1).rrect(-14 - i * 4, -10 - i * 10, 28 + i * 8, 30 + i * 12,
                                                           6).d(), [YELLOW, TEAL, PINK][i], art.ink(20, 0.2))
               for i in range(3)])
    kids.append(decor(lib.clip("SizeBadge", children=[place("badgeArt")]), name="logo", x=390, y=-320))
    for i in range(3):
        t = landing_slot(lib, "bearSlot%d" % (i + 1), arts[i], *boxes[i])
        x, y = tl(*slot_centres[i], *boxes[i])
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    piece_centres = [(-200, 280), (-440, 240), (-330, 20)]
    for i in range(3):
        p = wiggle_piece(lib, "bear%d" % (i + 1), arts[i], *boxes[i], frames=16 + i * 2, hop=20)
        x, y = tl(*piece_centres[i], *boxes[i])
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], boxes[0][0]))
    kids.append(place(marker(lib), name="_endPt", x=slot_centres[0][0], y=slot_centres[0][1]))
    board = lib.clip("BearBoard", children=kids)
    return root_of(lib, board)


# --------------------------------------------------------- ascend_homes

def ascend_homes():
    """Frog to the pond, bird to the nest, fish to the bowl; each says hello."""
    lib = Lib()
    frog_a = lib.shape("frogArt", art.frog(0, 0, 70))
    bird_a = lib.shape("birdArt", art.bird(0, 0, 68))
    fish_a = lib.shape("fishArt", art.fish(0, 0, 74, ORANGE))
    boxes = [(150, 140), (150, 150), (170, 130)]
    arts = [frog_a, bird_a, fish_a]
    names = ["Frog", "Bird", "Fish"]

    # Homes: a fish bowl, a tree with a nest, a pond with a lily pad.
    bowl_c = (-150, 130)
    tree_x = 170
    pond_c = (390, 230)
    homes = []
    homes += [P(Pen(tree_x, 0, 1).M(-30, 390).L(-22, -40).L(22, -40).L(30, 390).Z().d(), BROWN, art.ink(40)),
              P(Pen(tree_x, 0, 1).M(0, 40).L(-70, -10).d(), None, stroke(16, BROWN))]
    crown = Pen(tree_x, -190, 1).smooth([(-190, 40), (-200, -60), (-120, -150), (0, -180), (120, -150),
                                        (200, -60), (190, 40), (90, 95), (-90, 95)])
    homes.append(P(crown.d(), LEAF, art.ink(40)))
    for (x, y) in [(-110, -260), (90, -300), (140, -180), (-150, -150)]:
        homes.append(P(Pen(tree_x + x, y + 30, 1).circle(0, 0, 14).d(), RED, art.ink(14, 0.2)))
    nest = Pen(tree_x, -60, 1).M(-95, -20).C(-90, 50, 90, 50, 95, -20).Z()
    homes.append(P(nest.d(), "#c98b4f", art.ink(40)))
    homes.append(P(Pen(tree_x, -60, 1).M(-80, 0).Q(0, 30, 80, 0).M(-70, 15).Q(0, 40, 70, 15).d(), None,
                   stroke(4, shade(BROWN, 0.8))))
    pond = Pen(*pond_c, 1).ellipse(0, 0, 130, 56)
    homes.append(P(pond.d(), "#5ab8f0", art.ink(40)))
    homes.append(P(Pen(pond_c[0], pond_c[1] - 12, 1).M(-85, 0).L(85, 0).d(), None, stroke(4, "#ffffff88")))
    pad = Pen(pond_c[0], pond_c[1] - 8, 1).M(0, 0).L(80, -12).C(80, 36, -80, 36, -80, 0).C(-80, -36, 70, -45,
                                                                                           80, -12).Z()
    homes.append(P(pad.d(), GREEN, art.ink(30)))
    table = Pen(bowl_c[0], 0, 1).rrect(-140, 270, 280, 26, 10)
    homes.append(P(table.d(), BROWN, art.ink(30)))
    homes.append(P(Pen(bowl_c[0], 0, 1).M(-100, 296).L(-110, 380).M(100, 296).L(110, 380).d(), None,
                   stroke(12, BROWN)))
    glass = Pen(*bowl_c, 1).M(-80, -125).C(-200, -40, -170, 130, -60, 140).L(60, 140).C(170, 130, 200, -40, 80,
                                                                                        -125).Z()
    water = Pen(*bowl_c, 1).M(-150, -50).C(-170, 60, -130, 135, -60, 140).L(60, 140).C(130, 135, 170, 60, 150,
                                                                                       -50).Z()
    homes.append(P(water.d(), "#8fd3ffcc"))
    homes.append(P(glass.d(), "#ffffff40", stroke(7, "#5a7fb0")))
    homes.append(P(Pen(*bowl_c, 1).ellipse(-90, 10, 14, 40).d(), "#ffffff99"))
    lib.shape("homes", homes)
    lib.shape("mat", [P(Pen(0, 0, 1).rrect(-525, -360, 230, 720, 40).d(), "#fff4d6", stroke(7, "#e6c27a"))] +
              art.flower(-410, 345, 26, PINK))
    slot_centres = [(pond_c[0], pond_c[1] - 70), (tree_x, -95), (bowl_c[0], bowl_c[1] + 20)]
    piece_centres = [(-410, -185), (-410, 15), (-410, 215)]
    kids = [decor(panel(lib, "panel")), decor("mat", name="other"), decor("homes", name="homes")]
    # Slot animations: each animal settles in its home with a little extra.
    heart = lib.shape("heart", art.shape_heart(0, 0, 18, RED, happy=False))
    bubble = lib.shape("bubble", art.bubble(0, 0, 12))
    extras = [
        [place(heart, x=boxes[0][0] * 0.8, y=0, scale=0.3, frm=8, tween=True,
               keys=[key(15, y=-40, scale=1.0, alpha=0.6, tween=False)])],
        [place(heart, x=boxes[1][0] * 0.2, y=0, scale=0.3, frm=8, tween=True,
               keys=[key(15, y=-45, scale=1.0, alpha=0.6, tween=False)])],
        [place(bubble, x=boxes[2][0] * 0.92, y=boxes[2][1] * 0.3, scale=0.4, frm=5, tween=True,
               keys=[key(15, y=-30, scale=1.0, tween=False)]),
         place(bubble, x=boxes[2][0] * 0.8, y=boxes[2][1] * 0.5, scale=0.3, frm=9, tween=True,
               keys=[key(15, y=0, scale=0.8, tween=False)])],
    ]
    for i in range(3):
        t = landing_slot(lib, "home%d" % (i + 1), arts[i], *boxes[i], frames=16, extra=extras[i])
        x, y = tl(*slot_centres[i], *boxes[i])
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    # Finished picture: a rainbow arches over the happy homes.
    rb = []
    for i, c in enumerate([RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]):
        r = 420 - i * 22
        rb.append(P(Pen(160, 360, 1).arc(0, 0, r, r * 1.55, 195, 345).d(), None, stroke(22, c, cap="round")))
    lib.shape("rainbow", rb)
    rk = [place(lib.clip("RainbowGrow", children=[place("rainbow", x=-160, y=-360)]), x=160, y=360, scale=0.3,
                alpha=0, tween=True, ease="quadOut", keys=[key(16, scale=1, alpha=0.9, tween=False)])]
    rk += sparkles(lib, [(-100, -250), (420, -220), (200, -330), (-300, -120), (520, 40)], 10, 14, 40)
    for i, x in enumerate([-260, -40, 180, 400]):
        rk.append(place(heart, x=x, y=120, scale=0.6, frm=4 + i * 4, tween=True, ease="quadOut",
                        keys=[key(min(40, 20 + i * 4), y=-200, scale=1.2, alpha=0, tween=False)]))
    # Beneath the slots, so the rainbow never covers an animal at home.
    kids.insert(3, decor(rest_clip(lib, "homesDone", rk, 40), name="real"))
    for i in range(3):
        p = wiggle_piece(lib, names[i].lower() + "Piece", arts[i], *boxes[i], frames=14, label=names[i],
                         hop=[30, 18, 0][i])
        x, y = tl(*piece_centres[i], *boxes[i])
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], boxes[0][0]))
    kids.append(place(marker(lib), name="_endPt", x=slot_centres[0][0], y=slot_centres[0][1]))
    board = lib.clip("HomesBoard", children=kids)
    return root_of(lib, board)


def clips():
    return {
        "drag_fruit": drag_fruit(),
        "drag_train": drag_train(),
        "puzzle_shapes": puzzle_shapes(),
        "puzzle_snowman": puzzle_snowman(),
        "ascend_sizes": ascend_sizes(),
        "ascend_homes": ascend_homes(),
    }


def rows():
    bell, tada = "CommonSounds/right_bell.mp3", "CommonSounds/final_tada.mp3"
    return [
        row(1, "drag_fruit", "DragDrop_Act", 3, [1, 2, 5, 7], BgName="bg_meadow", Instruction="dragFruit"),
        row(2, "drag_train", "DragDrop_Act", 4, [3, 4, 6, 8], VictoryNum="victory2", Instruction="dragTrain",
            RightSound=bell, FinalSound=tada),
        row(3, "puzzle_shapes", "Puzzle_Act", 3, [2, 3, 4], BgName="bg_sky", Instruction="puzzleShapes"),
        row(4, "puzzle_snowman", "Puzzle_Act", 4, [6, 8], BgName="bg_winter", VictoryNum="victory2",
            Instruction="puzzleSnowman", RightSound=bell),
        row(5, "ascend_sizes", "Ascending_Descending_Act", 3, [1, 3, 6, 7], FinalSound=tada),
        row(6, "ascend_homes", "Ascending_Descending_Act", 3, [1, 5, 7], BgName="bg_meadow",
            VictoryNum="victory2", Instruction="ascendHomes"),
    ]


def check(doc, r, sound_paths, named):
    """Pieces o1..oN with their targets, and the hand markers."""
    errors = []
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    suffix = "Target" if r["ClassName"] == "DragDrop_Act" else "target"
    n = r["ActivityNum"]
    for need in ["_startPt", "_endPt"] + ["o%d" % k for k in range(1, n + 1)] + \
            ["o%d%s" % (k, suffix) for k in range(1, n + 1)]:
        if need not in kids:
            errors.append("%s: mainAct lacks %s" % (r["SwfName"], need))
    return errors
