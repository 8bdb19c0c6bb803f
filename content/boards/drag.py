"""The drag family's boards: a piece dragged onto its target
(`DragDrop_Act`, `Puzzle_Act`, `Ascending_Descending_Act`), shuffled pieces
into slots (`DragDrop_ActP`, `Sequences_Act`), collecting into containers
(`CollectObjects_Act`, `CollectObjects_Act_New`, `OneToOne_Act`),
collecting into one target and dressing up (`CollectAllObjectsInOne_Act`,
`Dressup_Act`), feeding a character (`FeedAnim_Act`) and sliding slides into
order (`Arrange_Act`).

Naming rules the target games rely on:
- drag and puzzle pieces are "o1".."oN"; any other child of mainAct must not
  be two characters long nor have "o" as its second character;
- the animated-object game takes every name that starts with "o" and holds
  no "target" for a piece, so other children never start with "o"
  (except `other`);
- targets: "o<k>Target" for the drag game, "o<k>target" for the other two.

Naming rules the other games rely on:
- shuffled pieces are "o1".."oN" with their slots "o<k>Target" (frame 1 the
  filled slot, frame 2 the empty one); both have their registration point in
  the middle of their box, where the hand and the star go. No other child is
  two characters long or has "o" as its second character;
- a container game's objects are "container<i>t<k>", in container
  "container<i>"; a fill-up container has one frame more than it has
  objects; in reveal mode (`logo`) each object's copy inside its container
  bears exactly the object's name;
- the one-to-one game's objects hold "obj" (decoys "objwrong"), its slots are
  "container_<k>"; the bottom-most child of the board is never an object;
- items dropped into `container` hold "obj" (decoys "wrong"), their copies
  inside it hold "Copy" and the item's name; no item's name is part of
  another's;
- foods hold "obj" (decoys "objwrong"); `_target` is the character;
- slides "slide_<k>" stand on the places "target_<k>", one slide width
  apart, out of number order.
"""
import math
import random

import art
from art import BLUE, BROWN, CREAM, GREEN, GREY, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from board_art import *  # noqa: F401,F403
from board_art import BH, BW, HOLE, SILHOUETTE, decor, marker, panel, sparkles, text_sym, touch_pad
from boards import row
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

# The drag family holds two ranges of ids: the target games' boards take
# ids below 100, every other board takes an id from ID_BASE up.
ID_BASE = 100
TARGET_CLASSES = ("DragDrop_Act", "Puzzle_Act", "Ascending_Descending_Act")
CLASSES = TARGET_CLASSES + ("DragDrop_ActP", "Sequences_Act", "CollectObjects_Act", "CollectObjects_Act_New",
                            "OneToOne_Act", "CollectAllObjectsInOne_Act", "Dressup_Act", "FeedAnim_Act",
                            "Arrange_Act")

ink = art.ink
lw = art.lw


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

def hole_board(lib, name, backing, arts, labels, box, hole_centres, sparkle_points, target, piece, done,
               hole=None):
    """A `Puzzle_Act` board of three pieces on a shelf at the left, each
    into its hole (`o<k>target`) on the `backing` art; the finished picture
    bounces the pieces in their holes among sparkles. `target` names the
    hole symbols ("...%d"), `piece(i)` the piece symbols, `done` the
    finished picture's clip."""
    piece_centres = [(-405, -190), (-405, 10), (-405, 210)]
    kids = [decor(panel(lib, "panel")), decor("shelf", name="other"), decor("deco"), decor(backing)]
    for i in range(3):
        extra = {"hole": hole} if hole else {}
        t = hole_target(lib, target % (i + 1), arts[i], box, box, **extra)
        x, y = tl(*hole_centres[i], box, box)
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    rk = []
    for i in range(3):
        cx, cy = hole_centres[i]
        rk.append(bounce(arts[i], cx, cy, 3 + i * 5, 50))
    rk += sparkles(lib, sparkle_points, 8, 14, 40)
    kids.append(decor(rest_clip(lib, done, rk, 40), name="real"))
    for i, label in enumerate(labels):
        p = held_piece(lib, piece(i), arts[i], box, box, label=label)
        x, y = tl(*piece_centres[i], box, box)
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], box))
    kids.append(place(marker(lib), name="_endPt", x=hole_centres[0][0], y=hole_centres[0][1]))
    return root_of(lib, lib.clip(name, children=kids))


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
    return hole_board(lib, "SorterBoard", "sorter", arts, [n for n, _, _ in shapes], box, hole_centres,
                      [(bx + 20, by - 120), (bx + 580, by - 110), (bx + 300, by - 150), (bx + 60, by + 300),
                       (bx + 540, by + 300)],
                      target="hole%d", piece=lambda i: shapes[i][0].lower() + "Piece", done="sorterDone")


# ----------------------------------------------------------- puzzle_numbers

def puzzle_numbers():
    """Numbers 1, 2 and 3 into their holes on a counting board; under each
    hole as many dots as it counts; each number says its name."""
    lib = Lib()
    S = 52
    box = 2 * S + 24
    names = ["One", "Two", "Three"]
    colors = [BLUE, GREEN, PURPLE]
    arts = [lib.shape("numeral%dArt" % k, art.numeral(0, 0, S, k, colors[k - 1])) for k in (1, 2, 3)]
    bx, by, bwid, bht = -90, -150, 600, 440
    board_paths = [
        P(Pen(0, 0, 1).rrect(bx + 20, by + bht - 10, bwid - 40, 30, 12).d(), "#00000022"),
        P(Pen(0, 0, 1).rrect(bx, by, bwid, bht, 40).d(), "#8a5a3c", art.ink(60)),
        P(Pen(0, 0, 1).rrect(bx + 24, by + 24, bwid - 48, bht - 48, 28).d(), "#3f7a5a"),
    ]
    hole_centres = [(bx + 100, by + 170), (bx + 300, by + 170), (bx + 500, by + 170)]
    for k, (cx, cy) in enumerate(hole_centres, 1):
        for i in range(k):
            board_paths.append(P(Pen(cx + (i - (k - 1) / 2) * 44, cy + 150, 1).circle(0, 0, 16).d(),
                                 colors[k - 1], stroke(4, WHITE)))
    lib.shape("countBoard", board_paths)
    lib.shape("shelf", [P(Pen(0, 0, 1).rrect(-525, -360, 240, 720, 40).d(), "#fff1d6", stroke(7, shade(BROWN, 1.1))),
                        P(Pen(0, 0, 1).rrect(-510, -345, 210, 690, 30).d(), None, stroke(4, "#ffffffaa"))])
    lib.shape("deco", art.cloud(-160, -300, 60) + art.cloud(420, -330, 50) + art.flower(-180, 320, 36, YELLOW))
    return hole_board(lib, "CountingBoard", "countBoard", arts, names, box, hole_centres,
                      [(bx + 20, by - 60), (bx + 580, by - 50), (bx + 300, by - 80), (bx + 60, by + 300),
                       (bx + 540, by + 300)],
                      target="numberHole%d", piece=lambda i: "numeral%dPiece" % (i + 1), done="countBoardDone",
                      hole="#16301f")


# ---------------------------------------------------------- puzzle_snowman

def snow_ball(s, face=False):
    # Shaded blue to the edge, so a ball shows on the white snow.
    out = [P(Pen(0, 0, s).circle(0, 0, 1).d(), radial(-0.3 * s, -0.35 * s, 1.3 * s, (0, "#f4f8ff"), (0.4, "#bcd2f3"),
                                                      (1, "#7199dd")),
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
        # The ghost is lilac, apart from the snowballs' own blue shading.
        t = hole_target(lib, nm + "Slot", arts[i], w, h, hole="#8c80c4", hole_scale=SNOW_GHOST)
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
    for i, x in enumerate([-60, 60, 160, 360, 440, 300, 0, 400]):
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
    """Stars from the smallest to the biggest onto the podium (ordered mode)."""
    lib = Lib()
    sizes = [42, 58, 76]
    colors = [PINK, ORANGE, YELLOW]
    boxes = [(int(2.1 * s), int(2.1 * s)) for s in sizes]
    arts = [lib.shape("starArt%d" % (i + 1), art.shape_star(0, 0, s, colors[i])) for i, s in enumerate(sizes)]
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
    # Faint guides showing where each star sits.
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
        t = landing_slot(lib, "starSlot%d" % (i + 1), arts[i], *boxes[i])
        x, y = tl(*slot_centres[i], *boxes[i])
        kids.append(place(t, name="o%dtarget" % (i + 1), x=x, y=y))
    piece_centres = [(-200, 280), (-440, 240), (-330, 20)]
    for i in range(3):
        p = wiggle_piece(lib, "star%d" % (i + 1), arts[i], *boxes[i], frames=16 + i * 2, hop=20)
        x, y = tl(*piece_centres[i], *boxes[i])
        kids.append(place(p, name="o%d" % (i + 1), x=x, y=y))
    kids.append(hand_start(lib, piece_centres[0], boxes[0][0]))
    kids.append(place(marker(lib), name="_endPt", x=slot_centres[0][0], y=slot_centres[0][1]))
    board = lib.clip("StarSizesBoard", children=kids)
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
    # Finished picture: a rainbow arches over the happy homes, narrow enough
    # to stay whole on a 4:3 screen.
    rb = []
    for i, c in enumerate([RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]):
        r = 360 - i * 22
        rb.append(P(Pen(140, 360, 1).arc(0, 0, r, r * 1.7, 195, 345).d(), None, stroke(22, c, cap="round")))
    lib.shape("rainbow", rb)
    rk = [place(lib.clip("RainbowGrow", children=[place("rainbow", x=-140, y=-360)]), x=140, y=360, scale=0.3,
                alpha=0, tween=True, ease="quadOut", keys=[key(16, scale=1, alpha=0.9, tween=False)])]
    rk += sparkles(lib, [(-100, -250), (420, -220), (200, -330), (-300, -120), (430, 40)], 10, 14, 40)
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



# ================================================================ drawings

def crab(cx, cy, s, color=RED):
    out = []
    for x in (-1, 1):
        legs = Pen(cx, cy, s)
        for y in (0.05, 0.25, 0.45):
            legs.M(x * 0.5, y).L(x * 0.9, y + 0.15).L(x * 0.98, y + 0.38)
        out.append(P(legs.d(), None, stroke(lw(s, 0.08), shade(color, 0.75))))
        out.append(P(Pen(cx, cy, s).M(x * 0.42, -0.15).Q(x * 0.75, -0.35, x * 0.68, -0.62).d(), None,
                     stroke(lw(s, 0.1), shade(color, 0.8))))
        claw = Pen(cx, cy, s).M(x * 0.68, -0.55).C(x * 1.05, -0.62, x * 1.02, -1.0, x * 0.78, -0.98)
        claw.L(x * 0.74, -0.82).L(x * 0.56, -0.92).C(x * 0.44, -0.78, x * 0.5, -0.58, x * 0.68, -0.55).Z()
        out.append(P(claw.d(), color, ink(s)))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.18, 0.68, 0.46).d(), color, ink(s)))
    for x in (-0.22, 0.22):
        out.append(P(Pen(cx, cy, s).M(x, -0.15).L(x, -0.4).d(), None, stroke(lw(s, 0.07), INK)))
        out.append(P(Pen(cx, cy, s).circle(x, -0.48, 0.13).d(), WHITE, ink(s, 0.05)))
        out.append(P(Pen(cx, cy, s).circle(x + 0.02, -0.46, 0.06).d(), INK))
    out.append(P(Pen(cx, cy, s).M(-0.2, 0.22).Q(0, 0.4, 0.2, 0.22).d(), None, stroke(lw(s, 0.06), INK)))
    for x in (-0.4, 0.4):
        out.append(P(Pen(cx, cy, s).ellipse(x, 0.25, 0.1, 0.06).d(), PINK + "bb"))
    return out


def shell(cx, cy, s, color="#ffb3c7"):
    p = Pen(cx, cy, s).M(0, 0.85).C(-0.7, 0.7, -1.0, -0.1, -0.55, -0.6).C(-0.3, -0.9, 0.3, -0.9, 0.55, -0.6)
    p.C(1.0, -0.1, 0.7, 0.7, 0, 0.85).Z()
    out = [P(p.d(), color, ink(s))]
    ribs = Pen(cx, cy, s)
    for a in (-0.55, -0.28, 0, 0.28, 0.55):
        ribs.M(0, 0.8).Q(a * 1.2, 0.0, a * 1.25, -0.62)
    out.append(P(ribs.d(), None, stroke(lw(s, 0.05), shade(color, 0.75))))
    out.append(P(Pen(cx, cy, s).rrect(-0.2, 0.72, 0.4, 0.2, 0.08).d(), shade(color, 0.85), ink(s, 0.05)))
    return out


def starfish(cx, cy, s, color=ORANGE):
    out = [P(round_star_d(cx, cy + 0.05 * s, s, s * 0.45), color, ink(s))]
    dots = Pen(cx, cy, s)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        dots.circle(0.6 * math.cos(a), 0.05 + 0.6 * math.sin(a), 0.06)
    out.append(P(dots.d(), shade(color, 1.4)))
    return out + art.face(cx, cy + 0.08 * s, s * 0.45)


def balloon(cx, cy, s, color, number=None):
    body = Pen(cx, cy, s).M(0, 0.62).C(-0.75, 0.45, -0.78, -0.8, 0, -0.82).C(0.78, -0.8, 0.75, 0.45, 0, 0.62).Z()
    knot = Pen(cx, cy, s).poly([(0, 0.6), (-0.1, 0.74), (0.1, 0.74)])
    string = Pen(cx, cy, s).M(0, 0.74).Q(-0.15, 0.85, 0, 0.98)
    return [P(string.d(), None, stroke(lw(s, 0.04), INK)), P(body.d(), color, ink(s)),
            P(knot.d(), shade(color, 0.8), ink(s, 0.04)), art.shine(cx, cy - 0.2 * s, s, -0.35, -0.3)]


def bee(cx, cy, s):
    out = []
    for x in (-0.2, 0.25):
        w = Pen(cx, cy, s).ellipse(x, -0.55, 0.3, 0.22)
        out.append(P(w.d(), "#e8f6ffdd", ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0, 0.7, 0.48).d(), YELLOW, ink(s)))
    stripes = Pen(cx, cy, s)
    for x in (-0.3, 0.05):
        stripes.M(x, -0.44).Q(x + 0.08, 0, x, 0.44).L(x + 0.15, 0.44).Q(x + 0.23, 0, x + 0.15, -0.44).Z()
    out.append(P(stripes.d(), INK))
    out.append(P(Pen(cx, cy, s).poly([(-0.7, 0), (-0.95, -0.07), (-0.95, 0.07)]).d(), INK))
    out += art.face(cx + 0.42 * s, cy - 0.02 * s, s * 0.4, ex=0.3, er=0.15)
    return out


def penguin(cx, cy, s):
    out = []
    body = Pen(cx, cy, s).smooth([(0, -0.95), (0.5, -0.6), (0.62, 0.3), (0.42, 0.85), (-0.42, 0.85),
                                  (-0.62, 0.3), (-0.5, -0.6)])
    out.append(P(body.d(), "#3d3a63", ink(s)))
    belly = Pen(cx, cy, s).smooth([(0, -0.55), (0.36, -0.2), (0.42, 0.45), (0, 0.78), (-0.42, 0.45),
                                   (-0.36, -0.2)])
    out.append(P(belly.d(), WHITE))
    for x in (-1, 1):
        wing = Pen(cx, cy, s).M(x * 0.55, -0.25).Q(x * 0.95, 0.2, x * 0.7, 0.55).Q(x * 0.55, 0.2, x * 0.55, -0.25)
        out.append(P(wing.Z().d(), "#3d3a63", ink(s, 0.05)))
        out.append(P(Pen(cx, cy, s).ellipse(x * 0.22, 0.9, 0.2, 0.08).d(), ORANGE, ink(s, 0.04)))
    out.append(P(Pen(cx, cy, s).poly([(-0.12, -0.42), (0.12, -0.42), (0, -0.28)]).d(), ORANGE, ink(s, 0.03)))
    out += art.face(cx, cy - 0.55 * s, s * 0.45, ex=0.38, ey=0, er=0.14, smile=False)
    return out


def chick(cx, cy, s):
    out = []
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.2, 0.72, 0.62).d(), YELLOW, ink(s)))
    out.append(P(Pen(cx, cy, s).circle(0.1, -0.45, 0.42).d(), YELLOW, ink(s)))
    wing = Pen(cx, cy, s).M(-0.45, 0.1).Q(-0.85, 0.35, -0.4, 0.55).Q(-0.2, 0.35, -0.45, 0.1).Z()
    out.append(P(wing.d(), shade(YELLOW, 0.85), ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).poly([(0.45, -0.5), (0.72, -0.4), (0.45, -0.3)]).d(), ORANGE, ink(s, 0.04)))
    out.append(P(Pen(cx, cy, s).circle(0.22, -0.55, 0.08).d(), INK))
    out.append(P(Pen(cx, cy, s).circle(0.2, -0.58, 0.03).d(), WHITE))
    out.append(P(Pen(cx, cy, s).ellipse(0.22, -0.35, 0.08, 0.05).d(), PINK + "bb"))
    feet = Pen(cx, cy, s)
    for x in (-0.2, 0.2):
        feet.M(x, 0.8).L(x, 0.95).M(x - 0.1, 0.98).L(x, 0.95).L(x + 0.1, 0.98)
    out.append(P(feet.d(), None, stroke(lw(s, 0.06), ORANGE)))
    return out


def egg(cx, cy, s, color=CREAM):
    p = Pen(cx, cy, s).M(0, -0.95).C(0.55, -0.95, 0.72, 0.1, 0.7, 0.35).C(0.66, 0.8, 0.35, 0.95, 0, 0.95)
    p.C(-0.35, 0.95, -0.66, 0.8, -0.7, 0.35).C(-0.72, 0.1, -0.55, -0.95, 0, -0.95).Z()
    return [P(p.d(), color, ink(s)), art.shine(cx, cy, s, -0.3, -0.45, 0.12, 0.2)]


def carrot(cx, cy, s):
    body = Pen(cx, cy, s).M(-0.32, -0.45).Q(0, -0.6, 0.32, -0.45).L(0.05, 0.95).Q(0, 1.0, -0.05, 0.95).Z()
    leaves = Pen(cx, cy, s)
    for a in (-0.35, 0, 0.35):
        leaves.M(0, -0.5).Q(a - 0.2, -0.8, a, -1.0).Q(a + 0.15, -0.75, 0, -0.5)
    lines = Pen(cx, cy, s).M(-0.2, -0.15).L(0.02, -0.1).M(0.18, 0.15).L(-0.02, 0.2).M(-0.1, 0.45).L(0.05, 0.48)
    return [P(leaves.d(), LEAF, ink(s, 0.05)), P(body.d(), ORANGE, ink(s)),
            P(lines.d(), None, stroke(lw(s, 0.05), shade(ORANGE, 0.7)))]


def lettuce(cx, cy, s):
    outer = Pen(cx, cy, s).smooth([(-0.9, 0.1), (-0.7, -0.55), (-0.2, -0.85), (0.3, -0.8), (0.8, -0.45),
                                   (0.9, 0.2), (0.5, 0.75), (-0.5, 0.75)])
    inner = Pen(cx, cy, s).smooth([(-0.5, 0.1), (-0.3, -0.45), (0.2, -0.5), (0.5, -0.05), (0.3, 0.5),
                                   (-0.3, 0.5)])
    veins = Pen(cx, cy, s).M(0, 0.7).L(0, -0.3).M(0, 0.3).L(-0.35, 0).M(0, 0.1).L(0.35, -0.15)
    return [P(outer.d(), GREEN, ink(s)), P(inner.d(), "#b6ec8a", ink(s, 0.04)),
            P(veins.d(), None, stroke(lw(s, 0.05), LEAF))]


def fly(cx, cy, s):
    out = []
    for x in (-0.35, 0.35):
        out.append(P(Pen(cx, cy, s, rot=x * 40).ellipse(x, -0.5, 0.35, 0.5).d(), "#e8f6ffdd", ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.15, 0.45, 0.6).d(), "#5b5a7a", ink(s)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.45, 0.3).d(), "#5b5a7a", ink(s)))
    for x in (-0.13, 0.13):
        out.append(P(Pen(cx, cy, s).circle(x, -0.5, 0.12).d(), RED, ink(s, 0.03)))
    return out


def shoe(cx, cy, s, color=BLUE):
    p = Pen(cx, cy, s).M(-0.8, -0.35).L(-0.3, -0.35).Q(-0.2, 0.0, 0.3, 0.05).Q(0.85, 0.1, 0.9, 0.45)
    p.L(0.9, 0.6).L(-0.8, 0.6).Z()
    sole = Pen(cx, cy, s).rrect(-0.85, 0.55, 1.8, 0.18, 0.08)
    lace = Pen(cx, cy, s).M(-0.25, -0.1).L(0.05, -0.05).M(-0.15, 0.05).L(0.15, 0.08)
    return [P(p.d(), color, ink(s)), P(sole.d(), WHITE, ink(s, 0.05)),
            P(lace.d(), None, stroke(lw(s, 0.06), WHITE))]


def rock(cx, cy, s, color="#a9a7c2"):
    p = Pen(cx, cy, s).smooth([(-0.9, 0.5), (-0.7, -0.3), (-0.1, -0.6), (0.6, -0.4), (0.9, 0.4), (0.2, 0.6)])
    return [P(p.d(), color, ink(s)), P(Pen(cx, cy, s).ellipse(-0.3, -0.15, 0.2, 0.1).d(), WHITE + "66")]


def hat(cx, cy, s, color=RED, band=WHITE):
    dome = Pen(cx, cy, s).M(-0.7, 0.3).C(-0.7, -0.8, 0.7, -0.8, 0.7, 0.3).Z()
    brim = Pen(cx, cy, s).rrect(-0.85, 0.2, 1.7, 0.32, 0.16)
    pom = Pen(cx, cy, s).circle(0, -0.55, 0.2)
    return [P(dome.d(), color, ink(s)), P(brim.d(), band, ink(s)), P(pom.d(), band, ink(s, 0.05))]


def scarf(cx, cy, s, color=BLUE):
    band = Pen(cx, cy, s).rrect(-0.9, -0.3, 1.8, 0.4, 0.2)
    tail = Pen(cx, cy, s).M(0.25, 0.0).L(0.6, 0.0).L(0.7, 0.9).L(0.35, 0.9).Z()
    stripes = Pen(cx, cy, s).M(-0.5, -0.3).L(-0.5, 0.1).M(-0.1, -0.3).L(-0.1, 0.1).M(0.38, 0.4).L(0.66, 0.4)
    fringe = Pen(cx, cy, s).M(0.4, 0.9).L(0.38, 1.0).M(0.52, 0.9).L(0.52, 1.0).M(0.64, 0.9).L(0.66, 1.0)
    return [P(tail.d(), color, ink(s)), P(band.d(), color, ink(s)),
            P(stripes.d(), None, stroke(lw(s, 0.09), WHITE)), P(fringe.d(), None, stroke(lw(s, 0.05), color))]


def mitten(cx, cy, s, color=PINK, flip=False):
    p = Pen(cx, cy, s, flip=flip).M(-0.5, 0.9).L(-0.55, -0.2).C(-0.55, -0.9, 0.45, -0.9, 0.45, -0.25)
    p.L(0.45, 0.0).C(0.75, -0.2, 0.85, 0.2, 0.5, 0.35).L(0.45, 0.9).Z()
    cuff = Pen(cx, cy, s, flip=flip).rrect(-0.6, 0.65, 1.1, 0.3, 0.1)
    return [P(p.d(), color, ink(s)), P(cuff.d(), WHITE, ink(s))]


def nose_carrot(cx, cy, s):
    p = Pen(cx, cy, s).M(-0.8, -0.25).Q(-0.9, 0, -0.8, 0.25).L(0.95, 0.02).Z()
    return [P(p.d(), ORANGE, ink(s)), P(Pen(cx, cy, s).M(-0.3, -0.15).L(-0.2, 0.1).M(0.2, -0.08).L(0.28, 0.06).d(),
                                        None, stroke(lw(s, 0.06), shade(ORANGE, 0.7)))]


def party_hat(cx, cy, s, color=PURPLE):
    cone = Pen(cx, cy, s).poly([(0, -0.95), (0.6, 0.7), (-0.6, 0.7)])
    dots = Pen(cx, cy, s).circle(-0.15, 0.3, 0.09).circle(0.2, 0.05, 0.08).circle(0, -0.35, 0.07)
    return [P(cone.d(), color, ink(s)), P(dots.d(), YELLOW),
            P(Pen(cx, cy, s).circle(0, -0.95, 0.16).d(), YELLOW, ink(s, 0.05)),
            P(Pen(cx, cy, s).rrect(-0.7, 0.62, 1.4, 0.2, 0.1).d(), PINK, ink(s, 0.05))]


def bow_tie(cx, cy, s, color=RED):
    p = Pen(cx, cy, s).M(0, 0).L(-0.9, -0.5).L(-0.9, 0.5).Z().M(0, 0).L(0.9, -0.5).L(0.9, 0.5).Z()
    return [P(p.d(), color, ink(s)), P(Pen(cx, cy, s).rrect(-0.18, -0.22, 0.36, 0.44, 0.1).d(), shade(color, 0.8),
                                       ink(s, 0.05))]


def glasses(cx, cy, s, color=BLUE):
    p = Pen(cx, cy, s).circle(-0.48, 0, 0.36).circle(0.48, 0, 0.36)
    bridge = Pen(cx, cy, s).M(-0.14, -0.05).Q(0, -0.18, 0.14, -0.05).M(-0.84, -0.05).L(-1.0, -0.15)
    bridge.M(0.84, -0.05).L(1.0, -0.15)
    return [P(p.d(), SKY + "88", stroke(lw(s, 0.12), color)), P(bridge.d(), None, stroke(lw(s, 0.1), color))]


def frog_body(cx, cy, s, mouth=0.0, cheeks=0.0):
    """The frog character: mouth from 0 (closed smile) to 1 (wide open)."""
    out = art.frog(cx, cy, s, happy=mouth == 0)
    if mouth > 0:
        m = Pen(cx, cy, s).M(-0.45, 0.02).Q(0, 0.02 + 0.6 * mouth, 0.45, 0.02).Q(0, 0.02 + 0.1 * mouth, -0.45,
                                                                               0.02).Z()
        out.append(P(m.d(), "#c2185b", ink(s, 0.05)))
    if cheeks > 0:
        for x in (-0.6, 0.6):
            out.append(P(Pen(cx, cy, s).circle(x, 0.15, 0.22 * cheeks).d(), "#9be36b", ink(s, 0.04)))
    return out


def bunny(cx, cy, s, mouth=0.0):
    out = []
    for x in (-0.3, 0.3):
        ear = Pen(cx, cy, s).ellipse(x, -0.95, 0.17, 0.45)
        out.append(P(ear.d(), WHITE, ink(s)))
        out.append(P(Pen(cx, cy, s).ellipse(x, -0.92, 0.08, 0.32).d(), PINK))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.55, 0.55, 0.45).d(), WHITE, ink(s)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.2, 0.5).d(), WHITE, ink(s)))
    out += art.face(cx, cy - 0.25 * s, s * 0.5, ex=0.38, ey=-0.05, er=0.13, smile=False)
    out.append(P(Pen(cx, cy, s).ellipse(0, -0.1, 0.07, 0.05).d(), PINK))
    if mouth > 0:
        out.append(P(Pen(cx, cy, s).ellipse(0, 0.05, 0.12, 0.06 + 0.08 * mouth).d(), "#c2185b", ink(s, 0.04)))
    else:
        out.append(P(Pen(cx, cy, s).M(-0.12, 0.0).Q(0, 0.1, 0.12, 0.0).d(), None, stroke(lw(s, 0.05), INK)))
    out.append(P(Pen(cx, cy, s).rrect(-0.07, 0.0, 0.14, 0.1, 0.02).d(), WHITE, ink(s, 0.03)))
    return out


def monster(cx, cy, s, mouth=0.0, color=TEAL):
    out = []
    for x in (-1, 1):
        out.append(P(Pen(cx, cy, s).poly([(x * 0.35, -0.75), (x * 0.55, -1.05), (x * 0.6, -0.7)]).d(), YELLOW,
                     ink(s, 0.05)))
    body = Pen(cx, cy, s).smooth([(-0.8, 0.85), (-0.85, -0.2), (-0.5, -0.8), (0.5, -0.8), (0.85, -0.2),
                                  (0.8, 0.85)])
    out.append(P(body.d(), color, ink(s)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.35, 0.26).d(), WHITE, ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).circle(0.03, -0.33, 0.12).d(), INK))
    out.append(P(Pen(cx, cy, s).circle(0, -0.38, 0.04).d(), WHITE))
    m = Pen(cx, cy, s).M(-0.45, 0.15).Q(0, 0.15 + 0.25 + 0.45 * mouth, 0.45, 0.15).Q(0, 0.15 + 0.08 * (1 - mouth),
                                                                                   -0.45, 0.15).Z()
    out.append(P(m.d(), "#7a1f4a", ink(s, 0.05)))
    teeth = Pen(cx, cy, s).poly([(-0.25, 0.17), (-0.15, 0.3), (-0.05, 0.17)]).poly([(0.05, 0.17), (0.15, 0.3),
                                                                                       (0.25, 0.17)])
    out.append(P(teeth.d(), WHITE))
    for x in (-0.55, 0.55):
        out.append(P(Pen(cx, cy, s).ellipse(x, 0.05, 0.12, 0.07).d(), PINK + "bb"))
    return out


# ================================================================ pieces

def pad_clip(lib, name, art_sym, w, h, frames=1, labels=None, stops="all"):
    """A clip of one look centred on its registration point, with an
    invisible pad over its box so a finger anywhere on it picks it up."""
    pad = lib.once(name + "Pad", lambda: lib.shape(name + "Pad", [
        P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, min(w, h) * 0.25).d(), "#ffffff00")]))
    return lib.clip(name, frames=frames, stops=stops, labels=labels, children=[place(pad), place(art_sym)])


def held_centre(lib, name, art_sym, w, h, labels=None):
    """A piece centred on its registration point: frame 1 at rest, frame 2
    held (a glow behind it, a little larger)."""
    pad = lib.shape(name + "Pad", [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, min(w, h) * 0.25).d(), "#ffffff00")])
    glow = lib.shape(name + "Glow", [P(Pen(0, 0, 1).ellipse(0, 0, w * 0.5, h * 0.5).d(),
                                       radial(0, 0, max(w, h) * 0.5, (0, "#fffbd0", 0.95), (0.75, "#fff3a0", 0.8),
                                              (1, "#ffe066", 0)))])
    return lib.clip(name, frames=2, stops="all", labels=labels, children=[
        place(pad), place(glow, frm=2), place(art_sym, to=1), place(art_sym, scale=1.04, frm=2)])


def card_shape(lib, name, w, h, fill=WHITE, line=INK, dashed=False):
    d = Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 26).d()
    if dashed:
        return lib.shape(name, [P(d, fill + "aa", stroke(6, line))])
    return lib.shape(name, [P(d, fill, stroke(7, line))])


def slot_clip(lib, name, art_sym, w, h, number=None, tint=SILHOUETTE):
    """A slot of the shuffled games, centred: frame 1 filled (the piece in
    place with a sparkle), frame 2 empty (the piece's shadow)."""
    sp = lib.once("slotSparkle", lambda: lib.shape("slotSparkle", [P(star_d(0, 0, 22, 9, 4), WHITE,
                                                                           stroke(3, YELLOW))]))
    kids = [place(art_sym, frm=2, color={"tint": tint}), place(art_sym, to=1),
            place(sp, x=w * 0.38, y=-h * 0.38, to=1)]
    if number is not None:
        kids.append(place(text_sym(lib, name + "Num", str(number), 40, "#8f7fc4", 40), x=0, y=h / 2 + 28, frm=2))
    return lib.clip(name, frames=2, stops="all", children=kids)


def root(lib, board_kids, name):
    lib.clip(name, children=board_kids)
    lib.clip("Root", children=[place(name, name="mainAct", x=640, y=400)])
    return lib.document("Root")


def hand_markers(lib, start, end):
    """The hand's markers: where it starts and where it goes."""
    m = marker(lib)
    return [decor(m, name="_startPt", x=start[0], y=start[1]), decor(m, name="_endPt", x=end[0], y=end[1])]


def art_clip(lib, name, paths):
    """A drawing as a symbol of its own (added once)."""
    return lib.once(name, lambda: lib.shape(name, paths))


def sign(lib, name, texts, colors, w=None):
    """A rounded sign with a row of words or digits (flag clips, hints)."""
    w = w or 70 + 56 * len(texts)
    lib.shape(name + "Board", [P(Pen(0, 0, 1).rrect(-w / 2, -44, w, 88, 34).d(), WHITE, art.ink(40, 0.15))])
    kids = [place(name + "Board")]
    for i, (t, c) in enumerate(zip(texts, colors)):
        kids.append(place(text_sym(lib, name + "T%d" % i, t, 40, c, 46), x=(i - (len(texts) - 1) / 2) * 56))
    return lib.clip(name, children=kids)


def picture_sign(lib, name, paths, w=170):
    """A rounded sign with little drawings on it, part of the scenery (a
    container game's reveal-mode switch that reads as the board's label)."""
    board = [P(Pen(0, 0, 1).rrect(-w / 2, -44, w, 88, 34).d(), WHITE, art.ink(40, 0.15))]
    return lib.clip(name, children=[place(lib.shape(name + "Art", board + paths))])


def tray(lib, name, x, y, w, h, fill="#fff4d6", line=None):
    """A soft rounded tray behind loose pieces."""
    line = line or shade(fill, 0.7)
    return lib.shape(name, [P(Pen(0, 0, 1).rrect(x, y, w, h, 40).d(), fill + "dd", stroke(7, line)),
                            P(Pen(0, 0, 1).rrect(x + 14, y + 14, w - 28, h - 28, 30).d(), None,
                              stroke(4, "#ffffffaa"))])


# ====================================================== shuffled into slots

def dragp_reef():
    """Sea friends home to their rocks; each says its name."""
    lib = Lib()
    S, w, h = 60, 150, 130
    friends = [("Fish", art.fish(0, 0, S, ORANGE)), ("Crab", crab(0, 0, S * 0.95)),
               ("Starfish", starfish(0, 0, S * 0.95, YELLOW))]
    arts = [art_clip(lib, n.lower() + "Art", paths) for n, paths in friends]
    pieces = [(-400, -165), (-400, 30), (-400, 225)]
    slots = [(-60, -10), (180, 60), (420, -10)]
    rocks = []
    for x, y in slots:
        rocks += rock(x, y + 95, 95, "#9e9cc4")
    weed = []
    for x in (-200, 300, 520):
        weed.append(P(Pen(x, 300, 1).M(0, 90).Q(-40, 30, 0, -30).Q(40, -90, 0, -150).d(), None,
                      stroke(16, LEAF, cap="round")))
    lib.shape("reefDeco", rocks + weed + art.bubble(60, -280, 22) + art.bubble(100, -230, 14) +
              art.bubble(300, -300, 18))
    kids = [decor(panel(lib, "panel")), decor(tray(lib, "shelf", -500, -270, 200, 600, "#d8f3ff"), name="other"),
            decor("reefDeco")]
    for k, (x, y) in enumerate(slots, 1):
        kids.append(place(slot_clip(lib, "home%d" % k, arts[k - 1], w, h, tint="#8f82c6"), name="o%dTarget" % k,
                          x=x, y=y))
    for k, (x, y) in enumerate(pieces, 1):
        label = {"PS_" + friends[k - 1][0]: 1}
        kids.append(place(pad_clip(lib, "friend%d" % k, arts[k - 1], w, h, labels=label), name="o%d" % k, x=x, y=y))
    kids += hand_markers(lib, pieces[0], slots[0])
    return root(lib, kids, "ReefBoard")


def number_balloon(lib, k, color):
    nm = "balloonArt%d" % k
    if lib.has(nm):
        return nm
    lib.shape(nm + "Body", balloon(0, 0, 62, color))
    lib.clip(nm, children=[place(nm + "Body"), place(text_sym(lib, nm + "Digit", str(k), 50, WHITE, 50), y=-14)])
    return nm


def dragp_balloons():
    """Balloons 1 to 4 onto the garland, in order (ordered mode)."""
    lib = Lib()
    w, h = 110, 150
    colors = [RED, YELLOW, GREEN, BLUE]
    arts = [number_balloon(lib, k, colors[k - 1]) for k in range(1, 5)]
    slots = [(-300 + 200 * i, -110) for i in range(4)]
    pieces = [(-330, 190), (-110, 190), (110, 190), (330, 190)]
    garland = Pen(0, 0, 1).M(-470, -210).Q(0, -130, 470, -210)
    flags = []
    for i in range(9):
        x = -420 + i * 105
        y = -200 + 60 * (1 - ((x / 470) ** 2)) * 0.5
        flags.append(P(Pen(x, y, 1).poly([(-18, 0), (18, 0), (0, 34)]).d(), [PINK, TEAL, ORANGE][i % 3],
                       art.ink(20, 0.15)))
    lib.shape("garland", [P(garland.d(), None, stroke(6, BROWN))] + flags)
    kids = [decor(panel(lib, "panel")), decor("garland")]
    kids.append(decor(sign(lib, "OrderSign", ["1", "2", "3", "4"], [RED, ORANGE, GREEN, BLUE]), name="logo",
                      x=0, y=-320))
    for k, (x, y) in enumerate(slots, 1):
        kids.append(place(slot_clip(lib, "hook%d" % k, arts[k - 1], w, h, number=k), name="o%dTarget" % k, x=x, y=y))
    kids.append(decor(tray(lib, "tray", -430, 95, 860, 190, "#fff0f6"), name="other"))
    for k, (x, y) in enumerate(pieces, 1):
        kids.append(place(pad_clip(lib, "balloon%d" % k, arts[k - 1], w, h), name="o%d" % k, x=x, y=y))
    kids += hand_markers(lib, pieces[0], slots[0])
    return root(lib, kids, "BalloonBoard")


def story_card(lib, name, paths, w=180, h=200, fill=WHITE):
    """A picture card of a story, centred."""
    lib.shape(name + "Card", [P(Pen(0, 0, 1).rrect(-w / 2 + 4, -h / 2 + 4, w - 8, h - 8, 26).d(), fill,
                                stroke(7, INK))])
    lib.shape(name + "Pic", paths)
    return lib.clip(name, children=[place(name + "Card"), place(name + "Pic")])


def sequence_board(lib, name, cards, char_clip, logo=None, deco=()):
    """Three story cards into their numbered slots, the character on top."""
    w, h = 180, 200
    slots = [(-220, -110), (70, -110), (360, -110)]
    pieces = [(-320, 200), (-40, 200), (240, 200)]
    kids = [decor(panel(lib, "panel"))] + list(deco)
    if logo:
        kids.append(decor(logo, name="logo", x=-340, y=-320))
    arrow = lib.shape("arrowNext", art.arrow_right(0, 0, 34, YELLOW))
    for x in (-75, 215):
        kids.append(decor(arrow, x=x, y=-110))
    for k, (x, y) in enumerate(slots, 1):
        # The empty slot: the card's shadow, dark enough to show on the panel.
        kids.append(place(slot_clip(lib, "slot%d" % k, cards[k - 1], w, h, number=k, tint="#a99cd8"),
                          name="o%dTarget" % k, x=x, y=y))
    kids.append(decor(tray(lib, "tray", -430, 90, 780, 220), name="other"))
    for k, (x, y) in enumerate(pieces, 1):
        kids.append(place(pad_clip(lib, "card%d" % k, cards[k - 1], w, h), name="o%d" % k, x=x, y=y))
    kids.append(decor(char_clip, name="char"))
    kids += hand_markers(lib, pieces[0], slots[0])
    return root(lib, kids, name)


def seq_tree():
    """A seed, a sapling, an apple tree: the story in order; then a bee comes by."""
    lib = Lib()
    soil = [P(Pen(0, 0, 1).rrect(-70, 40, 140, 40, 18).d(), "#b07a4f", art.ink(30, 0.12))]
    seed = soil + [P(Pen(0, 30, 1).ellipse(0, 0, 18, 12).d(), BROWN, art.ink(20, 0.12))] + \
        art.sun(45, -50, 26, happy=False)
    sprout = soil + [P(Pen(0, 0, 1).M(0, 45).Q(-5, 0, 0, -20).d(), None, stroke(8, LEAF)),
                     P(Pen(-22, -25, 1).ellipse(0, 0, 24, 12).d(), GREEN, art.ink(20, 0.12)),
                     P(Pen(22, -35, 1).ellipse(0, 0, 24, 12).d(), GREEN, art.ink(20, 0.12))]
    tree = soil[:] + art.tree(0, -15, 68)
    for (x, y) in [(-30, -40), (25, -55), (10, -10)]:
        tree += art.apple(x, y, 13, happy=False)
    cards = [story_card(lib, "treeCard%d" % (i + 1), p) for i, p in enumerate([seed, sprout, tree])]
    lib.shape("beeArt", bee(0, 0, 40))
    # The closing scene: the bee flies in over the cards, lands on the tree
    # (the moving sound stops there) and wiggles happily.
    char = lib.clip("BeeFlight", frames=40, stops=[40], labels={"PlaySound": 30}, children=[
        place("beeArt", x=-800, y=-300, frm=1, to=40, tween=True, ease="quadInOut",
              keys=[key(2, x=-800, y=-300, ease="quadInOut"), key(12, x=-200, y=-260, ease="quadInOut"),
                    key(20, x=100, y=-330, ease="quadInOut"), key(30, x=380, y=-200, rot=0),
                    key(33, rot=-12), key(36, rot=12), key(40, rot=0, tween=False)])])
    deco = [decor(lib.shape("meadowTufts", art.grass_strip(-590, 590, 340, 50)))]
    return sequence_board(lib, "TreeStoryBoard", cards, char, deco=deco)


def seq_snowman():
    """Build the snowman step by step (ordered mode); then a penguin slides by."""
    lib = Lib()
    ground_line = [P(Pen(0, 0, 1).rrect(-75, 50, 150, 30, 14).d(), "#e3f0ff", art.ink(30, 0.1))]
    def ball(x, y, r, face=False):
        out = [P(Pen(x, y, r).circle(0, 0, 1).d(), radial(x - 0.3 * r, y - 0.35 * r, 1.3 * r, (0, WHITE),
                                                          (1, "#d6e8ff")), art.ink(r, 0.08))]
        if face:
            out += art.face(x, y, r * 0.9, ex=0.33, ey=-0.15, er=0.13, mouth=0.3, my=0.3)
        return out
    one = ground_line + ball(0, 22, 32)
    two = ground_line + ball(0, 22, 32) + ball(0, -28, 24)
    three = ground_line + ball(0, 22, 32) + ball(0, -28, 24) + ball(0, -66, 18, face=True) + \
        [P(Pen(0, -82, 1).rrect(-14, -20, 28, 18, 3).d(), INK), P(Pen(0, -82, 1).rrect(-21, -3, 42, 6, 3).d(), INK)]
    cards = [story_card(lib, "snowCard%d" % (i + 1), p, fill="#f4f9ff") for i, p in enumerate([one, two, three])]
    lib.shape("penguinArt", penguin(0, 0, 60))
    char = lib.clip("PenguinSlide", frames=40, stops=[40], labels={"PlaySound": 26}, children=[
        place("penguinArt", x=-820, y=-280, rot=-70, tween=True, ease="quadOut",
              keys=[key(2, x=-820, y=-280, rot=-70, ease="quadOut"), key(26, x=420, y=-300, rot=-70),
                    key(30, rot=0, y=-310), key(34, y=-340), key(37, y=-310), key(40, tween=False)])])
    logo = sign(lib, "StepSign", ["1", "2", "3"], [BLUE, TEAL, PURPLE])
    deco = []
    return sequence_board(lib, "SnowmanStoryBoard", cards, char, logo=logo, deco=deco)


# ================================================= collecting into containers

def basket_parts(w, h, color="#d9954f", label_sym=None):
    """The back and the front of a basket whose box has its top-left corner on 0, 0."""
    back = [P(Pen(0, 0, 1).ellipse(w / 2, h * 0.28, w * 0.48, h * 0.16).d(), shade(color, 0.6), art.ink(40, 0.1))]
    body = Pen(0, 0, 1).M(w * 0.02, h * 0.28).L(w * 0.12, h * 0.96).Q(w * 0.5, h * 1.02, w * 0.88, h * 0.96)
    body.L(w * 0.98, h * 0.28).Q(w * 0.5, h * 0.5, w * 0.02, h * 0.28).Z()
    weave = Pen(0, 0, 1)
    for i in range(1, 6):
        x = w * (0.08 + 0.84 * i / 6)
        weave.M(x, h * 0.4).L(x + (w / 2 - x) * 0.1, h * 0.95)
    for y in (0.58, 0.76):
        weave.M(w * 0.08, h * y).Q(w * 0.5, h * (y + 0.12), w * 0.92, h * y)
    rim = Pen(0, 0, 1).M(w * 0.02, h * 0.28).Q(w * 0.5, h * 0.5, w * 0.98, h * 0.28)
    front = [P(body.d(), color, art.ink(40, 0.12)), P(weave.d(), None, stroke(4, shade(color, 0.75))),
             P(rim.d(), None, stroke(12, shade(color, 0.85), cap="round"))]
    return back, front


def fill_basket(lib, name, w, h, fruit_sym, spots, color="#d9954f", badge=None):
    """A fill-up container: frame 1 empty, frame k + 1 with k fruit in it; one
    frame more than it takes fruit, the last one full."""
    back, front = basket_parts(w, h, color)
    lib.shape(name + "Back", back)
    lib.shape(name + "Front", front)
    kids = [place(name + "Back")]
    for i, (x, y) in enumerate(spots):
        kids.append(place(fruit_sym, x=x, y=y, frm=i + 2))
    kids.append(place(name + "Front"))
    if badge:
        kids.append(place(badge, x=w / 2, y=h * 0.7, scale=0.55))
    return lib.clip(name, frames=len(spots) + 1, stops="all", children=kids)


def collect_fruit():
    """Apples into the red basket, pears into the green one."""
    lib = Lib()
    S = 48
    apple = art_clip(lib, "appleArt", art.apple(0, 0, S))
    pear = art_clip(lib, "pearArt", art.pear(0, 0, S))
    w, h = 280, 180
    spots = [(w * 0.3, h * 0.2), (w * 0.5, h * 0.12), (w * 0.7, h * 0.2)]
    kids = [decor(panel(lib, "panel"))]
    kids.append(place(fill_basket(lib, "appleBasket", w, h, apple, spots, "#e0894a", badge=apple),
                      name="container1", x=-330, y=110))
    kids.append(place(fill_basket(lib, "pearBasket", w, h, pear, spots, "#b9a04a", badge=pear),
                      name="container2", x=90, y=110))
    loose = [("container1t1", apple, (-420, -190), "PS_Apple.mp3"), ("container2t1", pear, (-230, -210), "PS_Pear.mp3"),
             ("container1t2", apple, (-40, -180), None), ("container2t2", pear, (150, -220), None),
             ("container1t3", apple, (330, -170), None), ("container2t3", pear, (440, 20), None)]
    for name, sym, (x, y), label in loose:
        clip = held_centre(lib, name + "Piece", sym, 120, 120, labels={label: 2} if label else None)
        kids.append(place(clip, name=name, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-450, y=-150))
    kids.append(decor(marker(lib), name="_endPt", x=-190, y=170))
    return root(lib, kids, "FruitBasketBoard")


def fish_bowl_parts(w, h):
    water = Pen(0, 0, 1).M(w * 0.2, h * 0.05).C(-w * 0.1, h * 0.3, -w * 0.02, h * 0.98, w * 0.3, h).L(w * 0.7, h)
    water.C(w * 1.02, h * 0.98, w * 1.1, h * 0.3, w * 0.8, h * 0.05).Z()
    back = [P(water.d(), "#d4f1ffdd")]   # pale, to show against the sea behind
    front = [P(water.d(), "#ffffff22", stroke(8, "#5a7fb0")),
             P(Pen(0, 0, 1).ellipse(w * 0.5, h * 0.05, w * 0.3, h * 0.04).d(), "#cfeeff", stroke(6, "#5a7fb0")),
             P(Pen(0, 0, 1).ellipse(w * 0.15, h * 0.45, w * 0.04, h * 0.16).d(), "#ffffffaa")]
    return back, front


def bucket_parts(w, h, color=TEAL):
    body = Pen(0, 0, 1).poly([(w * 0.05, h * 0.2), (w * 0.95, h * 0.2), (w * 0.82, h), (w * 0.18, h)])
    handle = Pen(0, 0, 1).M(w * 0.1, h * 0.22).Q(w * 0.5, -h * 0.45, w * 0.9, h * 0.22)
    back = [P(handle.d(), None, stroke(8, INK)),
            P(Pen(0, 0, 1).ellipse(w * 0.5, h * 0.2, w * 0.45, h * 0.08).d(), shade(color, 0.6))]
    front = [P(body.d(), color, art.ink(40, 0.12)),
             P(Pen(0, 0, 1).rrect(w * 0.1, h * 0.55, w * 0.8, h * 0.12, 8).d(), YELLOW)]
    return back, front


def reveal_container(lib, name, parts, copies):
    """A container of reveal mode: its back, the hidden copies (each bearing
    its object's instance name) and its front."""
    back, front = parts
    lib.shape(name + "Back", back)
    lib.shape(name + "Front", front)
    kids = [place(name + "Back")]
    for copy_name, sym, x, y, sc in copies:
        kids.append(place(sym, name=copy_name, x=x, y=y, scale=sc))
    kids.append(place(name + "Front"))
    return lib.clip(name, children=kids)


def collect_sea():
    """Fish into the bowl, shells into the bucket; each shows up inside."""
    lib = Lib()
    fish = [art_clip(lib, "fishArt%d" % i, art.fish(0, 0, 46, c)) for i, c in enumerate([ORANGE, PINK, YELLOW], 1)]
    shells = [art_clip(lib, "shellArt%d" % i, shell(0, 0, 44, c)) for i, c in enumerate(["#ffb3c7", "#ffd59e"], 1)]
    bw, bh = 300, 240
    bowl_copies = [("container1t%d" % k, fish[k - 1], x, y, 0.8)
                   for k, (x, y) in enumerate([(95, 100), (200, 150), (120, 190)], 1)]
    bucket_copies = [("container2t%d" % k, shells[k - 1], x, y, 0.8) for k, (x, y) in enumerate([(95, 18), (160, 24)], 1)]
    kids = [decor(panel(lib, "panel"))]
    # The sign over the bowl and the bucket: a fish and a shell, what they hold.
    kids.append(decor(picture_sign(lib, "SeaSign", art.fish(-35, 0, 28, ORANGE) + shell(38, 0, 28)),
                      name="logo", x=430, y=-320))
    kids.append(place(reveal_container(lib, "fishBowl", fish_bowl_parts(bw, bh), bowl_copies), name="container1",
                      x=-380, y=60))
    kids.append(place(reveal_container(lib, "shellBucket", bucket_parts(250, 180), bucket_copies),
                      name="container2", x=150, y=110))
    loose = [("container1t1", fish[0], (-380, -170)), ("container2t1", shells[0], (-170, -210)),
             ("container1t2", fish[1], (40, -170)), ("container2t2", shells[1], (240, -220)),
             ("container1t3", fish[2], (430, -60))]
    for name, sym, (x, y) in loose:
        kids.append(place(held_centre(lib, name + "Piece", sym, 120, 110), name=name, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-420, y=-130))
    kids.append(decor(marker(lib), name="_endPt", x=-230, y=180))
    return root(lib, kids, "SeaBoard")


def hopping(lib, name, art_sym, w, h, frames=14, label=None, spin=False):
    """An animated object: it hops (or spins) into view and comes to rest on
    its next-to-last frame, where the game stops it and where its label sits."""
    rest = frames - 1
    pad = lib.shape(name + "Pad", [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, min(w, h) * 0.25).d(), "#ffffff00")])
    if spin:
        ks = [key(4, rot=120, scale=1.1, ease="quadOut"), key(8, rot=300, scale=0.95, ease="quadOut"),
              key(rest, rot=360, scale=1, tween=False)]
        a = place(art_sym, scale=0.4, tween=True, ease="quadOut", keys=ks)
    else:
        ks = [key(4, y=-30, ease="quadIn"), key(7, y=0, sx=1.1, sy=0.9, ease="quadOut"), key(9, y=-12, sx=1, sy=1,
                                                                                          ease="quadIn"),
              key(rest, y=0, tween=False)]
        a = place(art_sym, tween=True, ease="quadOut", keys=ks)
    return lib.clip(name, frames=frames, labels={label: rest} if label else None, children=[place(pad), a])


def collectnew_farm():
    """Chicks into the henhouse, eggs into the basket; they hop in first."""
    lib = Lib()
    chick_sym = art_clip(lib, "chickArt", chick(0, 0, 42))
    egg_sym = art_clip(lib, "eggArt", egg(0, 0, 36))
    # The henhouse fills up with chicks on its perch.
    hw, hh = 280, 250
    house = Pen(0, 0, 1).M(hw * 0.05, hh * 0.35).L(hw * 0.5, 0).L(hw * 0.95, hh * 0.35).L(hw * 0.95, hh)
    house.L(hw * 0.05, hh).Z()
    door = Pen(0, 0, 1).rrect(hw * 0.2, hh * 0.42, hw * 0.6, hh * 0.46, 50)
    lib.shape("henhouseBack", [P(house.d(), "#e2574c", art.ink(40, 0.12)), P(door.d(), "#5a3b2e", art.ink(40, 0.1))])
    lib.shape("henhouseFront", [P(Pen(0, 0, 1).rrect(hw * 0.12, hh * 0.82, hw * 0.76, 14, 7).d(), BROWN,
                                  art.ink(30, 0.1))] + chick(hw * 0.5, hh * 0.24, 22))
    spots = [(hw * 0.3, hh * 0.66), (hw * 0.5, hh * 0.62), (hw * 0.7, hh * 0.66)]
    hk = [place("henhouseBack")] + [place(chick_sym, x=x, y=y, scale=0.8, frm=i + 2) for i, (x, y) in
                                     enumerate(spots)] + [place("henhouseFront")]
    henhouse = lib.clip("Henhouse", frames=4, stops="all", children=hk)
    eggs = fill_basket(lib, "eggBasket", 240, 150, egg_sym, [(240 * 0.38, 150 * 0.2), (240 * 0.62, 150 * 0.2)],
                       "#e0a75e", badge=egg_sym)
    kids = [decor(panel(lib, "panel"))]
    kids.append(place(henhouse, name="container1", x=-360, y=40))
    kids.append(place(eggs, name="container2", x=160, y=150))
    loose = [("container1t1", chick_sym, (-400, -170), "PS_Chick.mp3"), ("container2t1", egg_sym, (-160, -200), None),
             ("container1t2", chick_sym, (40, -150), None), ("container2t2", egg_sym, (250, -210), None),
             ("container1t3", chick_sym, (430, -70), None)]
    for i, (name, sym, (x, y), label) in enumerate(loose):
        clip = hopping(lib, name + "Hop", sym, 110, 110, frames=14 + 2 * i, label=label)
        kids.append(place(clip, name=name, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-435, y=-130))
    kids.append(decor(marker(lib), name="_endPt", x=-220, y=160))
    return root(lib, kids, "FarmBoard")


def shape_box_parts(w, h, color, icon_paths):
    back = [P(Pen(0, 0, 1).poly([(0, h * 0.25), (w * 0.15, 0), (w * 0.85, 0), (w, h * 0.25)]).d(), shade(color, 0.7),
              art.ink(40, 0.1))]
    front = [P(Pen(0, 0, 1).rrect(0, h * 0.25, w, h * 0.75, 22).d(), color, art.ink(40, 0.12))] + icon_paths
    return back, front


def collectnew_shapes():
    """Circles into the round box, stars into the star box; they spin in first."""
    lib = Lib()
    circles = [art_clip(lib, "circleArt%d" % i, art.shape_circle(0, 0, 44, c)) for i, c in enumerate([RED, BLUE], 1)]
    stars = [art_clip(lib, "starArt%d" % i, art.shape_star(0, 0, 46, c)) for i, c in enumerate([YELLOW, PINK], 1)]
    w, h = 300, 220
    c_icon = art.shape_circle(w / 2, h * 0.68, 34, WHITE, happy=False)
    s_icon = art.shape_star(w / 2, h * 0.68, 38, WHITE, happy=False)
    circle_box = reveal_container(lib, "circleBox", shape_box_parts(w, h, "#7f8cff", c_icon),
                                  [("container1t%d" % k, circles[k - 1], x, h * 0.16, 0.75)
                                   for k, x in enumerate([w * 0.33, w * 0.67], 1)])
    star_box = reveal_container(lib, "starBox", shape_box_parts(w, h, "#ff9a3c", s_icon),
                                [("container2t%d" % k, stars[k - 1], x, h * 0.16, 0.75)
                                 for k, x in enumerate([w * 0.33, w * 0.67], 1)])
    kids = [decor(panel(lib, "panel"))]
    # The toy shop's sign: the two shapes its boxes take.
    kids.append(decor(picture_sign(lib, "ShapeSign", art.shape_circle(-35, 0, 26, RED, happy=False) +
                                   art.shape_star(38, 0, 28, YELLOW, happy=False)), name="logo", x=430, y=-320))
    kids.append(place(circle_box, name="container1", x=-400, y=90))
    kids.append(place(star_box, name="container2", x=100, y=90))
    loose = [("container1t1", circles[0], (-380, -170)), ("container2t1", stars[0], (-150, -200)),
             ("container1t2", circles[1], (80, -160)), ("container2t2", stars[1], (320, -190))]
    for i, (name, sym, (x, y)) in enumerate(loose):
        kids.append(place(hopping(lib, name + "Spin", sym, 110, 110, frames=14 + 2 * i, spin=True), name=name, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-415, y=-130))
    kids.append(decor(marker(lib), name="_endPt", x=-250, y=200))
    return root(lib, kids, "ShapeBoxBoard")


# ======================================================= one to one

def two_look_slot(lib, name, w, h, empty_paths, filled_paths):
    """A one-to-one slot with its top-left corner on 0, 0: frame 1 empty, frame 2 filled."""
    lib.shape(name + "Empty", empty_paths)
    lib.shape(name + "Filled", filled_paths)
    pad = lib.shape(name + "Pad", [P(Pen(0, 0, 1).rrect(0, 0, w, h, 20).d(), "#ffffff00")])
    return lib.clip(name, frames=2, stops="all", children=[place(pad), place(name + "Empty"),
                                                           place(name + "Filled", frm=2)])


def onetoone_cars():
    """One car into each numbered parking space."""
    lib = Lib()
    w, h = 180, 210
    # Any car parks in any bay, and a bay shows its car once parked: so the
    # cars are all alike and the parked car is always the one the child brought.
    colors = [RED] * 3
    cars = [art_clip(lib, "carArt", art.car(0, 0, 58, RED))] * 3
    road = [P(Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d(), "#9fd8a0"),
            P(Pen(0, 0, 1).rrect(-592, -280, 1184, 300, 0).d(), "#6b6b80"),
            P(Pen(0, 0, 1).M(-592, -268).L(592, -268).M(-592, 8).L(592, 8).d(), None, stroke(8, WHITE))]
    road += art.tree(-520, 200, 70) + art.tree(520, 150, 60) + art.flower(480, 300, 30, PINK)
    # The backdrop is the bottom-most child: its name holds "obj" but the game never takes it.
    kids = [decor(lib.shape("parkingLot", road + [P(Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 44).d(), None,
                                                     stroke(10, INK))]), name="objParkingLot")]
    slots = [(-330, -262), (-90, -262), (150, -262)]
    lines = Pen(0, 0, 1).M(6, 0).L(6, h - 10).M(w - 6, 0).L(w - 6, h - 10)
    for k, (x, y) in enumerate(slots, 1):
        # Frame 1 the empty bay with its big number; frame 2 the bay with its
        # car parked in it, the number painted small on the kerb above.
        empty = [P(Pen(0, 0, 1).rrect(10, 10, w - 20, h - 30, 16).d(), "#7b7b92"),
                 P(lines.d(), None, stroke(8, WHITE))]
        filled = [P(lines.d(), None, stroke(8, WHITE))] + art.car(w / 2, h * 0.6, 62, colors[k - 1])
        pad = lib.shape("bay%dPad" % k, [P(Pen(0, 0, 1).rrect(0, 0, w, h, 20).d(), "#ffffff00")])
        bay = lib.clip("bayNumbered%d" % k, frames=2, stops="all", children=[
            place(pad), place(lib.shape("bay%dEmpty" % k, empty), to=1),
            place(text_sym(lib, "bay%dNum" % k, str(k), 64, WHITE, 60), x=w / 2, y=h * 0.45, to=1),
            place(lib.shape("bay%dFilled" % k, filled), frm=2),
            place(text_sym(lib, "bay%dNumSmall" % k, str(k), 40, WHITE, 40), x=w / 2, y=h * 0.14, frm=2)])
        kids.append(place(bay, name="container_%d" % k, x=x, y=y))
    loose = [("objCar1", cars[0], (-330, 200)), ("objCar2", cars[1], (0, 215)), ("objCar3", cars[2], (330, 190))]
    for name, sym, (x, y) in loose:
        kids.append(place(held_centre(lib, name + "Piece", sym, 140, 120), name=name, x=x, y=y))
    arrow = lib.shape("hintArrow", art.arrow_right(0, 0, 40, YELLOW))
    kids.append(decor(lib.clip("HintArrow", frames=12, children=[
        place(arrow, rot=-90, tween=True, ease="quadInOut", keys=[key(6, y=-16, ease="quadInOut"),
                                                                  key(12, y=0, tween=False)])]),
        name="feedArrow", x=-330, y=110))
    kids.append(decor(marker(lib), name="_startPt", x=-370, y=240))
    kids.append(decor(marker(lib), name="_endPt", x=-240, y=-150))
    return root(lib, kids, "ParkingBoard")


def snowman_figure(cx, cy, s, hat_color=None):
    out = [P(Pen(cx, cy, s).circle(0, 0.55, 0.45).d(), radial(cx - 0.15 * s, cy + 0.4 * s, 0.6 * s, (0, WHITE),
                                                              (1, "#d6e8ff")), art.ink(s, 0.05)),
           P(Pen(cx, cy, s).circle(0, -0.05, 0.33).d(), WHITE, art.ink(s, 0.05)),
           P(Pen(cx, cy, s).circle(0, -0.55, 0.26).d(), WHITE, art.ink(s, 0.05))]
    out += art.face(cx, cy - 0.57 * s, s * 0.24, ex=0.35, er=0.14, mouth=0.3, my=0.35)
    out.append(P(Pen(cx, cy, s).poly([(0, -0.53), (0.22, -0.5), (0, -0.46)]).d(), ORANGE))
    buttons = Pen(cx, cy, s).circle(0, -0.12, 0.04).circle(0, 0.02, 0.04)
    out.append(P(buttons.d(), INK))
    if hat_color:
        out += hat(cx, cy - 0.86 * s, 0.3 * s, hat_color)
    return out


def onetoone_hats():
    """A warm hat for each snowman; the sun and the beach ball stay out."""
    lib = Lib()
    w, h = 150, 250
    # Any hat goes on any snowman, which then shows it: the hats are alike,
    # so the hat a snowman shows is the one the child brought.
    colors = [RED] * 4
    hats = [art_clip(lib, "hatArt", hat(0, 0, 60, RED))] * 4
    # The backdrop is the bottom-most child: its name holds "obj" but the game never takes it.
    backing = Pen(0, 0, 1).rrect(-592, -392, 1184, 784, 48).d()
    snow = Pen(0, 0, 1).M(-592, 150).Q(0, 90, 592, 150).L(592, 348).Q(592, 392, 548, 392).L(-548, 392)
    snow.Q(-592, 392, -592, 348).Z()
    kids = [decor(lib.shape("snowField", [P(backing, "#ffffff80", stroke(8, "#ffffffcc")),
                                          P(snow.d(), WHITE, stroke(6, "#bcd5f7"))]), name="objSnowField")]
    for k in range(1, 5):
        x = -465 + (k - 1) * 255
        empty = snowman_figure(w / 2, h * 0.56, h * 0.44)
        filled = snowman_figure(w / 2, h * 0.56, h * 0.44, colors[k - 1])
        kids.append(place(two_look_slot(lib, "snowman%d" % k, w, h, empty, filled), name="container_%d" % k,
                          x=x, y=-215))
    ball = [P(Pen(0, 0, 44).circle(0, 0, 1).d(), WHITE, art.ink(44)),
            P(Pen(0, 0, 44).M(-1, 0).Q(0, -0.5, 1, 0).Q(0, 0.5, -1, 0).Z().d(), RED),
            P(Pen(0, 0, 44).M(0, -1).Q(-0.5, 0, 0, 1).Q(0.5, 0, 0, -1).Z().d(), YELLOW, art.ink(44, 0.05))]
    loose = [("objHat1", hats[0], -420), ("objwrongSun", art_clip(lib, "sunArt", art.sun(0, 0, 46)), -250),
             ("objHat2", hats[1], -85), ("objHat3", hats[2], 85), ("objwrongBall", art_clip(lib, "ballArt", ball), 250),
             ("objHat4", hats[3], 420)]
    for name, sym, x in loose:
        kids.append(place(held_centre(lib, name + "Piece", sym, 110, 100), name=name, x=x, y=210))
    kids.append(decor(marker(lib), name="_startPt", x=-450, y=250))
    kids.append(decor(marker(lib), name="_endPt", x=-390, y=-200))
    return root(lib, kids, "HatBoard")


# ============================================ collecting into one, dressing up

def pop_copy(lib, name, art_sym, frames=8):
    """A copy inside `container`: it pops into place and stops on its last frame."""
    return lib.clip(name, frames=frames, stops=[frames], children=[
        place(art_sym, scale=0.3, tween=True, ease="quadOut",
              keys=[key(frames // 2, scale=1.15, ease="quadInOut"), key(frames, scale=1, tween=False)])])


def progress_hearts(lib, name, n, spacing=52):
    """`CollectPlay`: a row of n hearts, frame k + 1 with k of them filled."""
    empty = art_clip(lib, "heartEmpty", art.shape_heart(0, 0, 22, "#ffd6e6", happy=False))
    full = art_clip(lib, "heartFull", art.shape_heart(0, 0, 22, RED, happy=False))
    kids = []
    for i in range(n):
        x = (i - (n - 1) / 2) * spacing
        kids.append(place(empty, x=x, to=i + 1))
        kids.append(place(full, x=x, frm=i + 2))
    return lib.clip(name, frames=n + 1, stops="all", children=kids)


def collectall_picnic():
    """Fruit into the picnic basket; the shoe and the stone stay out."""
    lib = Lib()
    fruit = [("objApple", art.apple, "PS_Apple"), ("objPear", art.pear, None), ("objBanana", art.banana, None),
             ("objOrange", art.orange_fruit, None)]
    syms = {n: art_clip(lib, n + "Art", fn(0, 0, 44)) for n, fn, _ in fruit}
    w, h = 380, 240
    back, front = basket_parts(w, h, "#d98c4a")
    lib.shape("picnicBack", back)
    lib.shape("picnicFront", front + [P(Pen(0, 0, 1).M(w * 0.12, h * 0.3).Q(w * 0.5, -h * 0.5, w * 0.88, h * 0.3)
                                        .d(), None, stroke(12, shade("#d98c4a", 0.8)))])
    spots = [(w * 0.27, h * 0.22), (w * 0.43, h * 0.16), (w * 0.59, h * 0.2), (w * 0.75, h * 0.24)]
    ck = [place("picnicBack", x=-w / 2, y=-h / 2)]
    for (n, _, _), (x, y) in zip(fruit, spots):
        ck.append(place(pop_copy(lib, "Copy" + n, syms[n]), name="Copy" + n, x=x - w / 2, y=y - h / 2))
    ck.append(place("picnicFront", x=-w / 2, y=-h / 2))
    ck.append(place(progress_hearts(lib, "picnicHearts", 4), name="CollectPlay", y=-h / 2 - 60))
    basket = lib.clip("PicnicBasket", children=ck)
    # The finished picture: the basket closed with a bow, and hearts rising.
    lid = Pen(0, 0, 1).M(-w / 2 + 10, -h / 2 + 70).Q(0, -h / 2 - 40, w / 2 - 10, -h / 2 + 70).Z()
    lib.shape("picnicLid", [P(lid.d(), "#e9a866", art.ink(40, 0.12))] +
              art.shape_heart(0, -h / 2 + 30, 26, RED, happy=False))
    heart = art_clip(lib, "heartFull", art.shape_heart(0, 0, 22, RED, happy=False))
    rk = [place("picnicBack", x=-w / 2, y=-h / 2)]
    for (n, _, _), (x, y) in zip(fruit, spots):
        rk.append(place(syms[n], x=x - w / 2, y=y - h / 2))
    rk += [place("picnicFront", x=-w / 2, y=-h / 2),
           place("picnicLid", y=-30, tween=True, ease="quadOut", keys=[key(10, y=0, tween=False)])]
    for i, x in enumerate([-120, 0, 120]):
        rk.append(place(heart, x=x, y=-h / 2, scale=0.3, frm=8 + i * 4, tween=True, ease="quadOut",
                        keys=[key(min(36, 24 + i * 4), y=-h / 2 - 160, scale=1.1, alpha=0, tween=False)]))
    rk += sparkles(lib, [(-200, -60), (200, -80), (0, -200)], 14, 14, 36)
    real = lib.clip("PicnicDone", frames=36, stops=[36], children=rk)
    kids = [decor(panel(lib, "panel")), decor(tray(lib, "picnicTray", -515, -270, 380, 600, "#fff4d6"))]
    kids.append(place(basket, name="container", x=170, y=90))
    kids.append(decor(real, name="real", x=170, y=90))
    loose = [("objApple", (-420, -170)), ("objwrongShoe", (-240, -170)), ("objPear", (-420, 20)),
             ("objBanana", (-240, 20)), ("objwrongStone", (-420, 210)), ("objOrange", (-240, 210))]
    extra = {"objwrongShoe": art_clip(lib, "shoeArt", shoe(0, 0, 46)),
             "objwrongStone": art_clip(lib, "stoneArt", rock(0, 0, 46))}
    labels = {n: l for n, _, l in fruit}
    for n, (x, y) in loose:
        sym = syms.get(n) or extra[n]
        label = labels.get(n)
        kids.append(place(held_centre(lib, n + "Piece", sym, 120, 120, labels={label: 2} if label else None),
                          name=n, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-450, y=-130))
    kids.append(decor(marker(lib), name="_endPt", x=170, y=-20))
    return root(lib, kids, "PicnicBoard")


def collectall_aquarium():
    """Fish into the aquarium; the boot and the bird stay out."""
    lib = Lib()
    fish = [("objFishRed", RED), ("objFishBlue", BLUE), ("objFishGreen", GREEN)]
    syms = {n: art_clip(lib, n + "Art", art.fish(0, 0, 44, c)) for n, c in fish}
    w, h = 420, 300
    tank = Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 30)
    lib.shape("tankBack", [P(tank.d(), linear(0, -h / 2, 0, h / 2, (0, "#bfe9ff"), (1, "#5ab8f0"))),
                           P(Pen(0, 0, 1).M(-w / 2 + 20, h / 2 - 30).Q(-60, h / 2 - 80, 40, h / 2 - 30)
                             .Q(120, h / 2 - 70, w / 2 - 20, h / 2 - 30).L(w / 2 - 20, h / 2 - 10)
                             .L(-w / 2 + 20, h / 2 - 10).Z().d(), "#ffe3a3")])
    weed = Pen(0, 0, 1).M(-140, h / 2 - 30).Q(-170, 40, -140, -20).M(150, h / 2 - 30).Q(180, 60, 150, 10)
    lib.shape("tankFront", [P(weed.d(), None, stroke(14, LEAF)), P(tank.d(), "#ffffff18", stroke(10, "#5a7fb0")),
                            P(Pen(0, 0, 1).rrect(-w / 2 - 10, -h / 2 - 16, w + 20, 24, 10).d(), "#5a7fb0",
                              art.ink(30, 0.1))])
    ck = [place("tankBack")]
    copies = [("CopyobjFishRed", "objFishRed", -90, -40, 1), ("CopyobjFishBlue", "objFishBlue", 90, 10, -1),
              ("CopyobjFishGreen", "objFishGreen", -20, 70, 1), ("CopyobjFishRedBaby", "objFishRed", 120, -70, -1)]
    for copy_name, n, x, y, flip in copies:
        sc = 0.55 if copy_name.endswith("Baby") else 0.85
        ck.append(place(pop_copy(lib, copy_name, syms[n]), name=copy_name, x=x, y=y, sx=sc * flip, sy=sc))
    ck.append(place("tankFront"))
    aquarium = lib.clip("Aquarium", children=ck)
    kids = [decor(panel(lib, "panel")), decor(tray(lib, "fishTray", -515, -270, 380, 600, "#d8f3ff"))]
    kids.append(place(aquarium, name="container", x=200, y=60))
    hint = lib.clip("HintBubble", children=[place(lib.shape("hintBubble", [
        P(Pen(0, 0, 1).rrect(-110, -50, 220, 100, 40).d(), WHITE, art.ink(40, 0.12)),
        P(Pen(0, 0, 1).poly([(-20, 48), (10, 48), (-30, 85)]).d(), WHITE)])),
        place(art_clip(lib, "hintFish", art.fish(0, 0, 30, ORANGE)), x=-40),
        place(text_sym(lib, "hintQ", "?", 54, BLUE, 50), x=50)])
    kids.append(decor(hint, name="other", x=330, y=-260))
    loose = [("objFishRed", (-420, -170)), ("objwrongBoot", (-240, -170)), ("objFishBlue", (-420, 20)),
             ("objwrongBird", (-240, 20)), ("objFishGreen", (-330, 210))]
    extra = {"objwrongBoot": art_clip(lib, "bootArt", shoe(0, 0, 46, BROWN)),
             "objwrongBird": art_clip(lib, "birdArt", art.bird(0, 0, 44, color=PURPLE))}
    for n, (x, y) in loose:
        sym = syms.get(n) or extra[n]
        kids.append(place(held_centre(lib, n + "Piece", sym, 120, 110), name=n, x=x, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=-450, y=-130))
    kids.append(decor(marker(lib), name="_endPt", x=200, y=-40))
    return root(lib, kids, "AquariumBoard")


def dress_board(lib, name, figure, copies, pages, progress=None, real=None, deco=()):
    """The figure `container` on the left, the panel with its pages on the right.

    copies: (copy name, symbol, x, y) on the figure; pages: lists of (item
    name, symbol, box size)."""
    pw, ph = 260, 600
    px, py = 230, -300
    ck = [place(figure)]
    for copy_name, sym, x, y in copies:
        ck.append(place(pop_copy(lib, copy_name, sym), name=copy_name, x=x, y=y))
    if progress:
        ck.append(place(progress, name="CollectPlay", y=-300))
    container = lib.clip(name + "Figure", children=ck)
    back = lib.shape(name + "PanelArt", [P(Pen(0, 0, 1).rrect(0, 0, pw, ph, 40).d(), "#fff4d6ee", stroke(8, "#e6c27a")),
                                         P(Pen(0, 0, 1).rrect(16, 16, pw - 32, ph - 32, 30).d(), None,
                                           stroke(4, "#ffffffaa"))])
    kids = [decor(panel(lib, "panel"))] + list(deco)
    kids.append(place(container, name="container", x=-190, y=40))
    if real:
        kids.append(decor(real, name="real", x=-190, y=40))
    kids.append(decor(lib.clip(name + "Panel", children=[place(back)]), name="back_panel", x=px, y=py))
    kids.append(decor(marker(lib), name="rightMark", x=520, y=0))
    for i, items in enumerate(pages, 1):
        n = len(items)
        pk = []
        for j, (item, sym, size) in enumerate(items):
            y = (j - (n - 1) / 2) * 190
            pk.append(place(held_centre(lib, item + "Piece", sym, size, size), name=item, y=y))
        kids.append(place(lib.clip("%sPage%d" % (name, i), children=pk), name="set_%d" % i, x=px + pw / 2, y=0))
    kids.append(decor(marker(lib), name="_startPt", x=px + 40, y=0))
    kids.append(decor(marker(lib), name="_endPt", x=-190, y=0))
    return root(lib, kids, name)


def dressup_snowman():
    """Dress the snowman for the cold: hat and scarf, then nose and mittens."""
    lib = Lib()
    s = 150
    fig = [P(Pen(0, 0, 1).M(-70, -30).L(-185, -95).M(-150, -75).L(-170, -120).M(70, -30).L(185, -95)
             .M(150, -75).L(175, -118).d(), None, stroke(11, BROWN))]
    fig += [P(Pen(0, 0, s).circle(0, 0.95, 0.75).d(), radial(-20, 110, 140, (0, WHITE), (1, "#d6e8ff")), art.ink(s, 0.04)),
            P(Pen(0, 0, s).circle(0, 0.0, 0.55).d(), WHITE, art.ink(s, 0.04)),
            P(Pen(0, 0, s).circle(0, -0.85, 0.42).d(), WHITE, art.ink(s, 0.04))]
    fig += art.face(0, -0.88 * s, s * 0.38, ex=0.38, er=0.13, mouth=0.35, my=0.38)
    fig.append(P(Pen(0, 0, s).circle(0, 0.0, 0.06).circle(0, 0.25, 0.06).d(), INK))
    figure = lib.shape("snowmanBody", fig)
    hat_sym = art_clip(lib, "dressHat", hat(0, 0, 66, RED))
    scarf_sym = art_clip(lib, "dressScarf", scarf(0, 0, 78, BLUE))
    nose_sym = art_clip(lib, "dressNose", nose_carrot(0, 0, 36))
    mit_sym = art_clip(lib, "dressMitten", mitten(0, 0, 30, PINK))
    mits = art_clip(lib, "dressMittens", mitten(-28, 0, 26, PINK, flip=True) + mitten(28, 0, 26, PINK))
    copies = [("CopyobjHat", hat_sym, 0, -212), ("CopyobjScarf", scarf_sym, 0, -52), ("CopyobjNose", nose_sym, 34, -118),
              ("CopyobjMittens1", mit_sym, -190, -112), ("CopyobjMittens2", mit_sym, 190, -112)]
    pages = [[("objHat", hat_sym, 150), ("objScarf", scarf_sym, 150)],
             [("objNose", nose_sym, 130), ("objMittens", mits, 140)]]
    rk = [place(figure, tween=True, ease="quadInOut", keys=[key(8, rot=-6, ease="quadInOut"),
                                                            key(16, rot=6, ease="quadInOut"),
                                                            key(24, rot=0, tween=False)])]
    for copy_name, sym, x, y in copies:
        rk.append(place(sym, x=x, y=y))
    rk += sparkles(lib, [(-150, -260), (150, -240), (0, -330), (-200, 60), (200, 80)], 4, 14, 30)
    real = lib.clip("SnowmanDressed", frames=30, stops=[30], children=rk)
    flakes = []
    for x, y in [(-520, -300), (-60, -340), (120, -300), (-480, 250)]:
        flakes += art.snowflake(x, y, 18)
    return dress_board(lib, "SnowmanDressBoard", figure, copies, pages, real=real,
                       deco=[decor(lib.shape("flakes", flakes))])


def dressup_bear():
    """Get the teddy ready for the party: five things on three pages."""
    lib = Lib()
    figure = lib.shape("teddyBody", art.bear(0, 20, 190))
    sym = {"objHat": art_clip(lib, "partyHat", party_hat(0, 0, 52)),
           "objBow": art_clip(lib, "partyBow", bow_tie(0, 0, 42)),
           "objGlasses": art_clip(lib, "partyGlasses", glasses(0, 0, 44)),
           "objShoes": art_clip(lib, "partyShoes", shoe(-30, 0, 28, RED) + shoe(30, 0, 28, RED)),
           "objBalloon": art_clip(lib, "partyBalloon", balloon(0, 0, 50, PINK))}
    copies = [("CopyobjHat", sym["objHat"], 0, -175), ("CopyobjBow", sym["objBow"], 0, 70),
              ("CopyobjGlasses", art_clip(lib, "partyGlassesOn", glasses(0, 0, 100)), 0, -44), ("CopyobjShoes", sym["objShoes"], 0, 200),
              ("CopyobjBalloon", sym["objBalloon"], 175, -60)]
    pages = [[("objHat", sym["objHat"], 140), ("objBow", sym["objBow"], 130)],
             [("objGlasses", sym["objGlasses"], 140), ("objShoes", sym["objShoes"], 140)],
             [("objBalloon", sym["objBalloon"], 140)]]
    progress = progress_hearts(lib, "partyStars", 5, spacing=46)
    confetti = decor(lib.shape("confetti", art.confetti_bits(7, 24, -560, -380, 560, -250)))
    return dress_board(lib, "TeddyPartyBoard", figure, copies, pages, progress=progress, deco=[confetti])


# ==================================================== feeding a character

def food_ring(lib, kids, foods, positions, size=120):
    for (name, sym), (x, y) in zip(foods, positions):
        kids.append(place(held_centre(lib, name + "Piece", sym, size, size), name=name, x=x, y=y))


def feed_frog():
    """Flies for the hungry frog, one at a time; frogs do not eat stones."""
    lib = Lib()
    s = 120
    closed = lib.shape("frogClosed", frog_body(0, 0, s))
    opened = lib.shape("frogOpen", frog_body(0, 0, s, mouth=1.0))
    chew = lib.shape("frogChew", frog_body(0, 0, s, mouth=0.0, cheeks=1.0))
    # Rest on frame 1; mouth open 2-5; chewing 6-10 (the munch sound on 6); a happy hop 11-16.
    frog = lib.clip("FrogEats", frames=16, labels={"PS_munch": 6}, children=[
        place(closed, to=1), place(opened, frm=2, to=5, scale=1.0, tween=True, keys=[key(5, scale=1.06, tween=False)]),
        place(chew, frm=6, to=10, tween=True, ease="quadInOut",
              keys=[key(8, sy=0.94, ease="quadInOut"), key(10, sy=1, tween=False)]),
        place(closed, frm=11, to=16, tween=True, ease="quadOut",
              keys=[key(13, y=-30, ease="quadIn"), key(16, y=0, tween=False)])])
    heart = art_clip(lib, "heartFull", art.shape_heart(0, 0, 22, RED, happy=False))
    done = lib.clip("FrogFull", frames=30, stops=[30], children=[
        place(lib.shape("frogFat", frog_body(0, 0, s * 1.12)), tween=True, ease="quadInOut",
              keys=[key(10, sy=1.05, ease="quadInOut"), key(20, sy=1, tween=False)])] +
        [place(heart, x=x, y=-120, scale=0.4, frm=f, tween=True, ease="quadOut",
               keys=[key(min(30, f + 14), y=-260, scale=1.1, alpha=0, tween=False)]) for x, f in ((-80, 2), (0, 8),
                                                                                                 (80, 14))])
    pad = [P(Pen(0, 215, 1).M(0, 0).L(210, -30).C(210, 60, -210, 60, -210, 0).C(-210, -60, 190, -70, 210, -30).Z()
             .d(), GREEN, art.ink(40, 0.12))]
    pond = [P(Pen(0, 230, 1).ellipse(0, 0, 420, 110).d(), "#5ab8f0", art.ink(40, 0.1))]
    kids = [decor(panel(lib, "panel")), decor(lib.shape("pond", pond + pad))]
    kids.append(place(frog, name="_target", x=0, y=110))
    kids.append(decor(done, name="_targetDone", x=0, y=110))
    fly_sym = art_clip(lib, "flyArt", fly(0, 0, 34))
    foods = [("objFly1", fly_sym), ("objFly2", fly_sym), ("objwrongStone", art_clip(lib, "stoneArt", rock(0, 0, 44))),
             ("objFly3", fly_sym), ("objFly4", fly_sym)]
    food_ring(lib, kids, foods, [(-420, -120), (-250, -240), (-420, 120), (260, -230), (420, -80)], size=110)
    kids.append(decor(marker(lib), name="_startPt", x=-450, y=-80))
    kids.append(decor(marker(lib), name="_endPt", x=0, y=90))
    return root(lib, kids, "FrogBoard")


def feed_bunny():
    """Carrot, apple and lettuce for the bunny: each has its own way of being eaten."""
    lib = Lib()
    s = 120
    closed = lib.shape("bunnyClosed", bunny(0, 0, s))
    opened = lib.shape("bunnyOpen", bunny(0, 0, s, mouth=1.0))
    foods = [("objCarrot", art_clip(lib, "carrotArt", carrot(0, 0, 48))),
             ("objApple", art_clip(lib, "appleArt", art.apple(0, 0, 44))),
             ("objLettuce", art_clip(lib, "lettuceArt", lettuce(0, 0, 46)))]
    kids_t = [place(closed, to=1)]
    labels = {"stop": []}
    start = 2
    for name, sym in foods:
        end = start + 7
        labels[name] = start
        labels["stop"].append(end)
        for f in range(start, end):
            kids_t.append(place(opened if (f - start) % 2 == 0 else closed, frm=f, to=f))
        kids_t.append(place(closed, frm=end, to=end))
        # The food by the mouth, nibbled smaller frame by frame.
        kids_t.append(place(sym, x=0, y=40, frm=start, to=end - 1, scale=0.9, tween=True,
                            keys=[key(end - 1, scale=0.25, tween=False)]))
        start = end + 1
    bunny_clip = lib.clip("BunnyEats", frames=start - 1, labels=labels, children=kids_t)
    kids = [decor(panel(lib, "panel")),
            decor(lib.shape("hill", [P(Pen(0, 0, 1).ellipse(0, 290, 330, 70).d(), "#8ddc6c", art.ink(40, 0.1))]))]
    kids.append(decor(sign(lib, "MenuSign", ["3"], [ORANGE], w=110), name="multiObj", x=420, y=-320))
    kids.append(place(bunny_clip, name="_target", x=0, y=110))
    shoe_sym = art_clip(lib, "shoeArt", shoe(0, 0, 44, PURPLE))
    food_ring(lib, kids, [foods[0], ("objwrongShoe", shoe_sym), foods[1], foods[2]],
              [(-400, -150), (-400, 120), (380, -170), (400, 110)])
    kids.append(decor(marker(lib), name="_startPt", x=-440, y=-110))
    kids.append(decor(marker(lib), name="_endPt", x=0, y=110))
    return root(lib, kids, "BunnyBoard")


MONSTER_FRUIT = [("apple", art.apple), ("banana", art.banana), ("pear", art.pear)]


def monster_fruit(lib, k):
    """The k-th fruit the monster asks for, centred, about 100 units across."""
    nm, fn = MONSTER_FRUIT[k - 1]
    return art_clip(lib, nm + "Food", fn(0, 0, 46))


def feed_monster():
    """The monster asks for an apple, then a banana, then a pear; socks are not for eating."""
    lib = Lib()
    s = 130
    closed = lib.shape("monsterClosed", monster(0, 0, s))
    opened = lib.shape("monsterOpen", monster(0, 0, s, mouth=1.0))
    # "idle" on 1, 10 and 19: the monster asks; after each an 8-frame munch; after
    # the last fruit a little dance to the last frame.
    kids_t = []
    idles = [1, 10, 19]
    for i, f0 in enumerate(idles):
        kids_t.append(place(closed, frm=f0, to=f0))
        for f in range(f0 + 1, f0 + 9):
            kids_t.append(place(opened if (f - f0) % 2 else closed, frm=f, to=f))
    kids_t.append(place(closed, frm=28, to=34, tween=True, ease="quadInOut",
                        keys=[key(30, rot=-8, ease="quadInOut"), key(32, rot=8, ease="quadInOut"),
                              key(34, rot=0, tween=False)]))
    monster_clip = lib.clip("MonsterEats", frames=34, labels={"idle": idles}, children=kids_t)
    bubble = lib.shape("thought", [P(Pen(0, 0, 1).ellipse(0, 0, 95, 80).d(), WHITE, art.ink(40, 0.12)),
                                   P(Pen(-90, 70, 1).circle(0, 0, 16).d(), WHITE, art.ink(20, 0.15)),
                                   P(Pen(-120, 100, 1).circle(0, 0, 9).d(), WHITE, art.ink(20, 0.15))])
    box = lib.clip("WantBubble", frames=3, stops="all", children=[place(bubble)] +
                   [place(monster_fruit(lib, k), frm=k, to=k, scale=0.9) for k in (1, 2, 3)])
    bang = lib.shape("bang", [P(round_star_d(0, 0, 70, 40, 8), YELLOW, stroke(6, ORANGE))])
    popup = lib.clip("AskPop", frames=8, stops=[8], children=[
        place(bang, scale=0.2, tween=True, ease="quadOut", keys=[key(5, scale=1.1, rot=20), key(8, scale=0.9, rot=0,
                                                                                              tween=False)]),
        place(text_sym(lib, "bangMark", "!", 60, RED, 40), frm=3)])
    done = lib.clip("MonsterFull", frames=24, stops=[24], children=[
        place(lib.shape("monsterFat", monster(0, 0, s * 1.1, color="#39d3c4")), tween=True, ease="quadInOut",
              keys=[key(8, y=-20, ease="quadInOut"), key(16, y=0, ease="quadInOut"), key(24, tween=False)])] +
        sparkles(lib, [(-140, -140), (140, -150), (0, -200)], 4, 14, 24))
    kids = [decor(panel(lib, "panel"))]
    kids.append(place(monster_clip, name="_target", x=-60, y=100))
    kids.append(decor(done, name="_targetDone", x=-60, y=100))
    kids.append(decor(box, name="box", x=200, y=-200))
    kids.append(decor(popup, name="popup", x=200, y=-200))
    sock = [P(Pen(0, 0, 40).M(-0.3, -0.9).L(0.3, -0.9).L(0.3, 0.3).Q(0.9, 0.4, 0.8, 0.8).L(-0.1, 0.9)
              .Q(-0.4, 0.85, -0.3, 0.4).Z().d(), PINK, art.ink(40)),
            P(Pen(0, 0, 40).rrect(-0.35, -0.95, 0.7, 0.25, 0.08).d(), WHITE, art.ink(40, 0.05))]
    foods = [("obj2", monster_fruit(lib, 2)), ("objwrongSock", art_clip(lib, "sockArt", sock)),
             ("obj1", monster_fruit(lib, 1)), ("obj3", monster_fruit(lib, 3))]
    food_ring(lib, kids, foods, [(-420, -130), (-420, 120), (420, 30), (300, 200)], size=120)
    kids.append(decor(marker(lib), name="_startPt", x=375, y=30))
    kids.append(decor(marker(lib), name="_endPt", x=-60, y=100))
    return root(lib, kids, "MonsterBoard")


# ================================================= sliding slides into order

def slide_card(lib, name, w, h, paths, fill=WHITE):
    """A slide, centred: a card exactly w wide (its box is its width on the rail)."""
    pad = lib.shape(name + "Pad", [P(Pen(0, 0, 1).rrect(-w / 2, -h / 2, w, h, 24).d(), "#ffffff00")])
    card = lib.shape(name + "Card", [P(Pen(0, 0, 1).rrect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 24).d(), fill,
                                       stroke(7, INK))])
    pic = lib.shape(name + "Pic", paths)
    return lib.clip(name, children=[place(pad), place(card), place(pic)])


def rail_board(lib, name, slides, order, w, h, y, real, deco=()):
    """Slides on places one width apart, standing in `order` (slide numbers by place)."""
    n = len(slides)
    x1 = -(n - 1) * w / 2
    place_art = lib.shape(name + "Place", [P(Pen(0, 0, 1).rrect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 24).d(),
                                             "#ffffff66", stroke(5, "#8f7fc4"))])
    rail = lib.shape(name + "Rail", [P(Pen(0, 0, 1).rrect(x1 - w / 2, y + h / 2 + 10, n * w, 18, 9).d(), BROWN,
                                       art.ink(30, 0.1))])
    kids = [decor(panel(lib, "panel"))] + list(deco) + [decor(rail)]
    for k in range(1, n + 1):
        kids.append(place(lib.clip(name + "Target%d" % k, children=[place(place_art)]), name="target_%d" % k,
                          x=x1 + (k - 1) * w, y=y))
    kids.append(decor(real, name="real", x=0, y=y))
    for p, k in enumerate(order):
        kids.append(place(slides[k - 1], name="slide_%d" % k, x=x1 + p * w, y=y))
    kids.append(decor(marker(lib), name="_startPt", x=x1 + order.index(1) * w - w * 0.3, y=y))
    kids.append(decor(marker(lib), name="_endPt", x=x1, y=y))
    return root(lib, kids, name)


def arrange_numbers():
    """Number cards 1 to 4 slid into order along the rail."""
    lib = Lib()
    w, h = 200, 230
    colors = [RED, ORANGE, GREEN, BLUE]
    slides = []
    for k in range(1, 5):
        dots = []
        for i in range(k):
            dots.append(P(Pen((i - (k - 1) / 2) * 38, 55, 1).circle(0, 0, 15).d(), colors[k - 1], art.ink(15, 0.15)))
        lib.shape("numCardDots%d" % k, dots)
        card = slide_card(lib, "numCard%d" % k, w, h, [], fill="#fffdf4")
        slides.append(lib.clip("numSlide%d" % k, children=[
            place(card), place(text_sym(lib, "numDigit%d" % k, str(k), 110, colors[k - 1], 100), y=-30),
            place("numCardDots%d" % k)]))
    rk = []
    for k in range(1, 5):
        x = -1.5 * w + (k - 1) * w
        rk.append(place(slides[k - 1], x=x, tween=True, ease="quadOut", frm=1,
                        keys=[key(2 + k * 3, y=-40, ease="quadIn"), key(8 + k * 3, y=0, tween=False)]))
    rk += sparkles(lib, [(-380, -160), (-130, -190), (130, -170), (380, -190)], 6, 14, 36)
    real = lib.clip("NumbersInOrder", frames=36, stops=[36], children=rk)
    return rail_board(lib, "NumberRailBoard", slides, [3, 1, 4, 2], w, h, 20, real)


def arrange_rocket():
    """The rocket's trip in three pictures: on the pad, lifting off, among the stars."""
    lib = Lib()
    w, h = 260, 300
    ground_p = [P(Pen(0, 0, 1).rrect(-110, 95, 220, 36, 14).d(), "#9be36b", art.ink(30, 0.1))]
    pad_p = [P(Pen(0, 0, 1).rrect(-50, 80, 100, 18, 6).d(), GREY, art.ink(20, 0.12))]
    one = ground_p + pad_p + art.rocket(0, 10, 75)
    smoke = art.puff(-55, 85, 48) + art.puff(55, 85, 48) + art.puff(0, 60, 40)
    two = ground_p + smoke + art.rocket(0, -55, 75)
    stars = []
    for x, y, r in [(-80, -90, 14), (70, -110, 10), (90, 40, 12), (-90, 60, 9), (0, 110, 8)]:
        stars.append(P(round_star_d(x, y, r, r * 0.5), YELLOW))
    three = stars + art.rocket(0, 0, 75)
    slides = [slide_card(lib, "tripCard1", w, h, one, fill="#dff4ff"),
              slide_card(lib, "tripCard2", w, h, two, fill="#c8e8ff"),
              slide_card(lib, "tripCard3", w, h, three, fill="#2f3a7a")]
    rocket_sym = lib.shape("flyingRocket", art.rocket(0, 0, 90))
    # It flies off to the upper right and stays whole on the screen.
    rk = [place(rocket_sym, x=-260, y=80, tween=True, ease="quadIn",
                keys=[key(24, x=250, y=-180, rot=40, tween=False)])]
    rk += sparkles(lib, [(-200, -100), (0, -200), (200, -60), (300, -250)], 4, 14, 30)
    real = lib.clip("RocketTrip", frames=30, stops=[30], children=rk)
    return rail_board(lib, "RocketRailBoard", slides, [2, 3, 1], w, h, 0, real)


# ================================================================ package

W_BG, H_BG = 1920, 1280


def bg_sea():
    """A full-screen sea: water from light to deep, rays of light, sand and bubbles (3:2)."""
    lib = Lib()
    paths = [P(Pen(0, 0, 1).rrect(-W_BG / 2, -H_BG / 2, W_BG, H_BG, 0).d(),
               linear(0, -H_BG / 2, 0, H_BG / 2, (0, "#7fe0ff"), (1, "#1f7fd6")))]
    for i, x in enumerate(range(-900, 900, 300)):
        ray = Pen(0, 0, 1).poly([(x, -H_BG / 2), (x + 120, -H_BG / 2), (x + 260 - i * 10, H_BG / 2),
                                 (x + 60 - i * 10, H_BG / 2)])
        paths.append(P(ray.d(), "#ffffff14"))
    sand = Pen(0, 0, 1).M(-W_BG / 2, 470).Q(-300, 400, 0, 450).Q(400, 500, W_BG / 2, 430).L(W_BG / 2, H_BG / 2)
    sand.L(-W_BG / 2, H_BG / 2).Z()
    paths.append(P(sand.d(), "#ffe3a3", stroke(6, "#e8c373")))
    rnd = random.Random(11)
    for _ in range(26):
        paths += art.bubble(rnd.uniform(-W_BG / 2, W_BG / 2), rnd.uniform(-H_BG / 2, 380), rnd.uniform(8, 26))
    lib.shape("seaArt", paths)
    lib.clip("Bg", children=[place("seaArt")])
    lib.clip("Root", children=[place("Bg", name="bg", x=W_BG / 2, y=H_BG / 2)])
    return lib.document("Root")


def clips():
    return {
        "drag_fruit": drag_fruit(),
        "drag_train": drag_train(),
        "puzzle_shapes": puzzle_shapes(),
        "puzzle_snowman": puzzle_snowman(),
        "puzzle_numbers": puzzle_numbers(),
        "ascend_sizes": ascend_sizes(),
        "ascend_homes": ascend_homes(),
        "bg_sea": bg_sea(),
        "dragp_reef": dragp_reef(),
        "dragp_balloons": dragp_balloons(),
        "seq_tree": seq_tree(),
        "seq_snowman": seq_snowman(),
        "collect_fruit": collect_fruit(),
        "collect_sea": collect_sea(),
        "collectnew_farm": collectnew_farm(),
        "collectnew_shapes": collectnew_shapes(),
        "onetoone_cars": onetoone_cars(),
        "onetoone_hats": onetoone_hats(),
        "collectall_picnic": collectall_picnic(),
        "collectall_aquarium": collectall_aquarium(),
        "dressup_snowman": dressup_snowman(),
        "dressup_bear": dressup_bear(),
        "feed_frog": feed_frog(),
        "feed_bunny": feed_bunny(),
        "feed_monster": feed_monster(),
        "arrange_numbers": arrange_numbers(),
        "arrange_rocket": arrange_rocket(),
    }


def rows():
    bell, tada = "CommonSounds/right_bell.mp3", "CommonSounds/final_tada.mp3"
    munch, click = "CommonSounds/munch.mp3", "CommonSounds/slide click.mp3"
    b = ID_BASE
    return [
        row(1, "drag_fruit", "DragDrop_Act", 3, [2], BgName="bg_meadow", Instruction="dragFruit"),
        row(2, "drag_train", "DragDrop_Act", 4, [4], VictoryNum="victory2", Instruction="dragTrain",
            RightSound=bell, FinalSound=tada),
        row(3, "puzzle_shapes", "Puzzle_Act", 3, [3], BgName="bg_sky", Instruction="puzzleShapes"),
        row(4, "puzzle_snowman", "Puzzle_Act", 4, [8], BgName="bg_winter", VictoryNum="victory2",
            Instruction="puzzleSnowman", RightSound=bell),
        row(5, "ascend_sizes", "Ascending_Descending_Act", 3, [3], FinalSound=tada),
        row(6, "ascend_homes", "Ascending_Descending_Act", 3, [1], BgName="bg_meadow",
            VictoryNum="victory2", Instruction="ascendHomes"),
        row(7, "puzzle_numbers", "Puzzle_Act", 3, [6], BgName="bg_sky", Instruction="puzzleNumbers"),
        row(b + 1, "dragp_reef", "DragDrop_ActP", 3, [5], BgName="bg_sea", Instruction="dragpReef"),
        row(b + 2, "dragp_balloons", "DragDrop_ActP", 4, [6], BgName="bg_sky", RightSound=bell, FinalSound=tada),
        row(b + 3, "seq_tree", "Sequences_Act", 3, [2], BgName="bg_meadow", Instruction="seqTree"),
        row(b + 4, "seq_snowman", "Sequences_Act", 3, [8], BgName="bg_winter", VictoryNum="victory2"),
        row(b + 5, "collect_fruit", "CollectObjects_Act", 2, [2], BgName="bg_meadow", Instruction="collectFruit"),
        row(b + 6, "collect_sea", "CollectObjects_Act", 2, [5], BgName="bg_sea", RightSound=bell),
        row(b + 7, "collectnew_farm", "CollectObjects_Act_New", 2, [7], BgName="bg_meadow", VictoryNum="victory2"),
        row(b + 8, "collectnew_shapes", "CollectObjects_Act_New", 2, [3], BgName="bg_sky"),
        row(b + 9, "onetoone_cars", "OneToOne_Act", 3, [4], Instruction="oneToOneCars"),
        row(b + 10, "onetoone_hats", "OneToOne_Act", 4, [8], BgName="bg_winter", RightSound=bell),
        row(b + 11, "collectall_picnic", "CollectAllObjectsInOne_Act", 4, [2], BgName="bg_meadow",
            Instruction="collectPicnic"),
        row(b + 12, "collectall_aquarium", "CollectAllObjectsInOne_Act", 3, [5], BgName="bg_sea",
            VictoryNum="victory2"),
        row(b + 13, "dressup_snowman", "Dressup_Act", 4, [8], BgName="bg_winter", Instruction="dressSnowman",
            FinalSound=tada),
        row(b + 14, "dressup_bear", "Dressup_Act", 5, [1], BgName="bg_sky", RightSound=bell),
        row(b + 15, "feed_frog", "FeedAnim_Act", 4, [1], BgName="bg_meadow", RightSound=munch,
            Instruction="feedFrog"),
        row(b + 16, "feed_bunny", "FeedAnim_Act", 3, [1], BgName="bg_meadow", RightSound=munch,
            VictoryNum="victory2"),
        row(b + 17, "feed_monster", "FeedAnim_Act", 3, [2], BgName="bg_sky", RightSound=munch,
            Instruction="feedMonster", FinalSound=tada),
        row(b + 18, "arrange_numbers", "Arrange_Act", 4, [6], BgName="bg_sky", RightSound=click,
            Instruction="arrangeNumbers"),
        row(b + 19, "arrange_rocket", "Arrange_Act", 3, [4], BgName="bg_sky", RightSound=click, FinalSound=tada),
    ]


LABEL_WORDS = {"Crab": "Crab! Snip snap!", "Starfish": "Starfish!", "Chick": "Chick! Cheep cheep!",
               "One": "One!", "Two": "Two!", "Three": "Three!"}

VOICE_OVERS = {
    "dragpReef": "Help the sea friends find their rocks!",
    "puzzleNumbers": "Put each number in its place. Count the dots!",
    "seqTree": "What comes first? Put the pictures in order.",
    "collectFruit": "Apples in the red basket, pears in the green basket.",
    "oneToOneCars": "Park one car in every space.",
    "collectPicnic": "Pack the fruit for the picnic!",
    "dressSnowman": "Dress the snowman for the cold.",
    "feedFrog": "The frog is hungry. Feed it the flies!",
    "feedMonster": "Give the monster the fruit it asks for.",
    "arrangeNumbers": "Slide the cards into order: one, two, three, four.",
}


def sounds():
    """The moving sound, the eat and slide sounds, and the words only these boards speak."""
    import sounds as snd
    out = {
        "CommonSounds/moving sound.mp3": snd.sweep([["0.35", "sine", "300-700"], ["0.35", "sine", "700-350"],
                                                    ["0.35", "sine", "350-750"], ["0.5", "sine", "750-300"]],
                                                   post=["tremolo", "30", "60", "vol", "0.5", "norm", "-4"]),
        "CommonSounds/munch.mp3": snd.sweep([["0.07", "brownnoise"], ["0.06", "sine", "0", "vol", "0"],
                                             ["0.07", "brownnoise"], ["0.06", "sine", "0", "vol", "0"],
                                             ["0.09", "brownnoise"]],
                                            post=["lowpass", "1800", "vol", "0.8", "norm", "-3"]),
        "CommonSounds/slide click.mp3": snd.tune([snd.voice([("G5", 0.06), ("C6", 0.12)], "pluck", 0.7, 0.9)],
                                                 post=["norm", "-3"]),
    }
    for name, text in LABEL_WORDS.items():
        out["CommonSounds/%s.mp3" % name] = snd.speak(text, "en", 140, 66)
    for name, text in VOICE_OVERS.items():
        out["CommonSounds/voiceOver/%s.mp3" % name] = snd.speak(text, "en", 135, 58)
    return out


def check_targets(doc, r, named):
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


def check_names(doc, r, named):
    """The names each game looks up on its board."""
    board = named(doc, doc["root"]).get("mainAct")
    kids = named(doc, board)
    n, cls = r["ActivityNum"], r["ClassName"]
    need = []
    if cls in ("DragDrop_ActP", "Sequences_Act"):
        need = ["_startPt", "_endPt"] + ["o%d" % k for k in range(1, n + 1)] + ["o%dTarget" % k for k in range(1, n + 1)]
        if cls == "Sequences_Act":
            need.append("char")
    elif cls in ("CollectObjects_Act", "CollectObjects_Act_New"):
        need = ["container%d" % i for i in range(1, n + 1)]
        for i in range(1, n + 1):
            if not any(("container%dt" % i) in k for k in kids):
                need.append("container%dt1" % i)
    elif cls == "OneToOne_Act":
        need = ["container_%d" % k for k in range(1, n + 1)]
    elif cls == "CollectAllObjectsInOne_Act":
        need = ["container", "_endPt"]
    elif cls == "Dressup_Act":
        need = ["container", "back_panel", "rightMark"]
        if not any("set_" in k for k in kids):
            need.append("set_1")
    elif cls == "FeedAnim_Act":
        need = ["_target"] + (["popup"] if "box" in kids else [])
    elif cls == "Arrange_Act":
        need = ["real"] + ["slide_%d" % k for k in range(1, n + 1)] + ["target_%d" % k for k in range(1, n + 1)]
    return ["%s: mainAct lacks %s" % (r["SwfName"], x) for x in need if x not in kids]


def check(doc, r, sound_paths, named):
    if r["ClassName"] in TARGET_CLASSES:
        return check_targets(doc, r, named)
    return check_names(doc, r, named)
