"""The home strip ("activities") and the category icon clip.

The strip's root holds `nr1`, which holds `buttons`: one card per category,
named "All<Name>_<id>", with its label in English, Spanish, Portuguese and
French on frames 1 to 4, and a decoration that carries no "All" in its name.
`nr1` spans 0..STRIP_W x 0..STRIP_H from its origin; the host scales it to
the screen height, so the strip is far wider than any screen and scrolls.
"""
import math

import art
from art import BLUE, GREEN, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_writer import INK, WHITE, Lib, P, key, linear, place, round_star_d, shade, stroke
from pen import Pen

# id, key name, card colour, labels (en, es, pt, fr), picture
CATEGORIES = [
    (1, "Animals", ORANGE, ("Animals", "Animales", "Animais", "Animaux"), "lion"),
    (2, "Fruits", RED, ("Fruits", "Frutas", "Frutas", "Fruits"), "apple"),
    (3, "Shapes", PURPLE, ("Shapes", "Formas", "Formas", "Formes"), "shapes"),
    (4, "Vehicles", BLUE, ("Vehicles", "Vehículos", "Veículos", "Véhicules"), "car"),
    (5, "Ocean", TEAL, ("Ocean", "Océano", "Oceano", "Océan"), "fish"),
    (6, "Numbers", GREEN, ("Numbers", "Números", "Números", "Nombres"), "numbers"),
    (7, "Farm", YELLOW, ("Farm", "Granja", "Fazenda", "Ferme"), "cow"),
    (8, "Winter", SKY, ("Winter", "Invierno", "Inverno", "Hiver"), "snowman"),
]

CARD_W, CARD_H = 340, 460
GAP = 60
MARGIN = 50
STRIP_H = 800
STRIP_W = MARGIN * 2 + len(CATEGORIES) * CARD_W + (len(CATEGORIES) - 1) * GAP


def button_name(cid, name):
    return "All%s_%d" % (name, cid)


def picture(kind, s):
    if kind == "lion":
        return art.lion(0, 0, s)
    if kind == "apple":
        return art.apple(-0.05 * s, 0.08 * s, s * 0.9)
    if kind == "shapes":
        return (art.shape_square(-0.42 * s, 0.35 * s, s * 0.45, BLUE, False) +
                art.shape_triangle(0.45 * s, 0.35 * s, s * 0.45, YELLOW, False) +
                art.shape_circle(0, -0.4 * s, s * 0.5, RED, True))
    if kind == "car":
        return art.car(0, 0.05 * s, s * 0.95)
    if kind == "fish":
        return art.fish(0, 0, s * 0.9, ORANGE) + art.bubble(0.75 * s, -0.6 * s, s * 0.14) + \
            art.bubble(0.9 * s, -0.9 * s, s * 0.09)
    if kind == "numbers":
        return []
    if kind == "cow":
        return art.cow(0, 0.05 * s, s * 0.95)
    if kind == "snowman":
        # Hat to base within the card's circle (radius 138 for s = 112).
        return art.snowman(0, 0, s * 1.02)
    raise ValueError(kind)


def card(lib, cid, name, color, labels, pic):
    sym = "Card" + name
    s = 112
    cx, cy = CARD_W / 2, 185
    shadow = Pen(0, 0, 1).rrect(10, 16, CARD_W, CARD_H, 44)
    body = Pen(0, 0, 1).rrect(0, 0, CARD_W, CARD_H, 44)
    paths = [P(shadow.d(), "#00000030"),
             P(body.d(), linear(0, 0, 0, CARD_H, (0, shade(color, 1.35)), (1, color)), stroke(8, INK)),
             P(Pen(cx, cy, 1).circle(0, 0, 138).d(), WHITE, stroke(6, shade(color, 0.75))),
             P(Pen(0, 0, 1).rrect(26, 348, CARD_W - 52, 86, 40).d(), WHITE, stroke(6, INK))]
    lib.shape(sym + "Base", paths)
    kids = [place(sym + "Base")]
    if pic == "numbers":
        for i, (d, c) in enumerate([("1", RED), ("2", BLUE), ("3", ORANGE)]):
            t = lib.text(sym + "Num%d" % i, [-50, -60, 100, 120], d, size=96, color=c)
            kids.append(place(t, x=cx - 80 + i * 80, y=cy - 10 + (i % 2) * 30 - 15, rot=(i - 1) * 10))
    else:
        lib.shape(sym + "Pic", picture(pic, s))
        kids.append(place(sym + "Pic", x=cx, y=cy))
    for f, text in enumerate(labels, start=1):
        size = 44 if len(text) <= 8 else 38
        t = lib.text("%sLabel%d" % (sym, f), [36, 391 - size * 0.62, CARD_W - 72, size * 1.3], text, size=size,
                     color=INK)
        kids.append(place(t, frm=f, to=f))
    return lib.clip(sym, frames=4, stops="all", children=kids)


def decoration(lib):
    """Rolling hills along the bottom, a dotted trail and twinkles along the top.
    The ground spans the strip's whole box (the invisible frame and the hills'
    outline reach EDGE units past 0 and STRIP_W), so that at either end of the
    scroll it meets the side of the screen."""
    w = STRIP_W
    edge = 4     # half the outline's width, and a little more
    # An invisible frame: the strip's size is STRIP_W + 2 edge x STRIP_H.
    paths = [P(Pen(0, 0, 1).rect(-edge, 0, w + 2 * edge, STRIP_H).d(), "#ffffff00")]

    def hill_line(pen, x0, x1, y, dip):
        step = 260
        x = x0
        while x < x1:
            nx = min(x1, x + step)
            pen.C(x + (nx - x) * 0.3, y - dip, x + (nx - x) * 0.7, y - dip, nx, y)
            x = nx
        return pen

    # The hills: a fill without outline down to the bottom, and their top line.
    hills = hill_line(Pen(0, 0, 1).M(-edge, STRIP_H).L(-edge, 700), -edge, w + edge, 700, 50)
    paths.append(P(hills.L(w + edge, STRIP_H).Z().d(), "#5cc95c"))
    top = hill_line(Pen(0, 0, 1).M(-edge + 3, 700), -edge + 3, w + edge - 3, 700, 50)
    paths.append(P(top.d(), None, stroke(6, "#3f9e45")))
    front = hill_line(Pen(0, 0, 1).M(-edge, STRIP_H).L(-edge, 752), -edge, w + edge, 752, 32)
    paths.append(P(front.L(w + edge, STRIP_H).Z().d(), "#7ed957"))
    dots = Pen(0, 0, 1)
    for i in range(int(w / 40)):
        x = 20 + i * 40
        y = 110 + 16 * math.sin(i * 0.45)
        dots.circle(x, y, 5)
    paths.append(P(dots.d(), "#ffffffaa"))
    for i in range(int(w / 300)):
        paths.append(P(round_star_d(150 + i * 300, 40 + (i % 2) * 30, 16, 8), YELLOW, stroke(3, ORANGE)))
    for i in range(len(CATEGORIES) + 1):
        x = min(max(MARGIN - GAP / 2 + i * (CARD_W + GAP), 40), w - 40)   # inside the ground's ends
        paths += art.flower(x, 690, 26, [PINK, YELLOW, RED, PURPLE][i % 4])
    return lib.shape("stripDeco", paths)


def build_strip():
    lib = Lib()
    kids = [place(decoration(lib), name="decoration")]
    for i, (cid, name, color, labels, pic) in enumerate(CATEGORIES):
        c = card(lib, cid, name, color, labels, pic)
        x = MARGIN + i * (CARD_W + GAP)
        y = 190 + (30 if i % 2 else 0)
        kids.append(place(c, name=button_name(cid, name), x=x, y=y))
    lib.clip("Buttons", children=kids)
    lib.clip("Strip", children=[place("Buttons", name="buttons")])
    lib.clip("Root", children=[place("Strip", name="nr1")])
    return lib.document("Root")


def build_icons():
    """Small category icons: loaded with every category, never shown."""
    lib = Lib()
    kids = []
    for i, (cid, name, color, labels, pic) in enumerate(CATEGORIES):
        paths = [P(Pen(0, 0, 1).circle(0, 0, 40).d(), color, stroke(4, INK))]
        if pic != "numbers":
            paths += picture(pic, 28)
        lib.shape("icon%d" % cid, paths)
        kids.append(place("icon%d" % cid, name="icon_%s" % name, x=50 + i * 90, y=50))
    lib.clip("Root", children=kids)
    return lib.document("Root")


def clips():
    return {"activities": build_strip(), "AllButtons/Activity_DATA/activity_icons": build_icons()}
