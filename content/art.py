"""Flat drawings used across the package: fruit, animals, shapes, vehicles,
icons and scenery. Each function returns a list of paths for a drawing
centred on (cx, cy) whose half-size is s (about the radius), drawn in a
-1..1 unit space through a Pen. Outlines scale with the size.
"""
import math
import random

from clip_writer import INK, WHITE, P, linear, radial, shade, stroke
from pen import Pen

# Palette: bright, saturated, friendly.
RED = "#ff4f5e"
ORANGE = "#ff9a3c"
YELLOW = "#ffd23f"
GREEN = "#5cc95c"
LEAF = "#3fae4a"
TEAL = "#2ec4b6"
BLUE = "#3a86ff"
SKY = "#8fd3ff"
PURPLE = "#9b5de5"
PINK = "#ff7eb6"
BROWN = "#a0643c"
CREAM = "#fff4d6"
GREY = "#c9cbd9"


def lw(s, k=0.075):
    return max(2.5, s * k)


def ink(s, k=0.075, color=INK):
    return stroke(lw(s, k), color)


def fill_only(d, color):
    return P(d, color)


def shine(cx, cy, s, x=-0.45, y=-0.4, rx=0.16, ry=0.24, rot=-30, alpha="99"):
    """A soft white highlight near the top left of a round drawing."""
    p = Pen(cx + x * s, cy + y * s, s, rot=rot)
    return P(p.ellipse(0, 0, rx, ry).d(), WHITE + alpha)


def face(cx, cy, s, ex=0.32, ey=-0.1, er=0.13, mouth=0.28, my=0.22, cheeks=True, smile=True):
    """Two shiny eyes, rosy cheeks and a smile, in the unit space of a drawing."""
    out = []
    for sx in (-1, 1):
        p = Pen(cx, cy, s)
        out.append(P(p.circle(sx * ex, ey, er).d(), INK))
        q = Pen(cx, cy, s)
        out.append(P(q.circle(sx * ex - er * 0.35, ey - er * 0.35, er * 0.38).d(), WHITE))
        if cheeks:
            c = Pen(cx, cy, s)
            out.append(P(c.ellipse(sx * (ex + 0.14), ey + 0.26, 0.12, 0.07).d(), PINK + "aa"))
    if smile:
        m = Pen(cx, cy, s)
        m.M(-mouth, my).Q(0, my + mouth * 0.9, mouth, my)
        out.append(P(m.d(), None, stroke(lw(s, 0.07), INK)))
    return out


# ------------------------------------------------------------------ fruit

def apple(cx, cy, s, color=RED, happy=True):
    p = Pen(cx, cy, s)
    p.M(0, -0.62)
    p.C(0.35, -0.95, 1.0, -0.88, 0.98, -0.18)
    p.C(0.96, 0.52, 0.58, 0.98, 0.26, 0.92)
    p.C(0.1, 0.88, -0.1, 0.88, -0.26, 0.92)
    p.C(-0.58, 0.98, -0.96, 0.52, -0.98, -0.18)
    p.C(-1.0, -0.88, -0.35, -0.95, 0, -0.62).Z()
    stem = Pen(cx, cy, s).M(0, -0.6).Q(0.02, -0.85, 0.16, -1.0)
    leaf = Pen(cx, cy, s).M(0.12, -0.82).Q(0.42, -1.18, 0.76, -0.98).Q(0.44, -0.66, 0.12, -0.82).Z()
    out = [P(stem.d(), None, stroke(lw(s, 0.11), BROWN)),
           P(leaf.d(), GREEN, ink(s)),
           P(p.d(), color, ink(s)),
           shine(cx, cy, s, -0.5, -0.3)]
    if happy:
        out += face(cx, cy + s * 0.1, s * 0.85)
    return out


def banana(cx, cy, s, happy=True):
    p = Pen(cx, cy, s)
    p.M(-0.92, -0.5)
    p.C(-0.8, 0.35, 0.0, 0.95, 0.9, 0.3)
    p.C(0.98, 0.22, 0.95, 0.1, 0.82, 0.12)
    p.C(0.1, 0.45, -0.52, 0.1, -0.66, -0.55)
    p.C(-0.7, -0.7, -0.9, -0.72, -0.92, -0.5).Z()
    tip = Pen(cx, cy, s).M(-0.9, -0.56).L(-0.86, -0.86).L(-0.7, -0.82).L(-0.7, -0.6).Z()
    out = [P(tip.d(), BROWN, ink(s)), P(p.d(), YELLOW, ink(s))]
    line = Pen(cx, cy, s).M(-0.6, -0.3).C(-0.4, 0.3, 0.2, 0.55, 0.7, 0.28)
    out.append(P(line.d(), None, stroke(lw(s, 0.05), shade(YELLOW, 0.75))))
    if happy:
        out += face(cx - s * 0.05, cy + s * 0.12, s * 0.55, ey=-0.05, er=0.16, mouth=0.25, my=0.2)
    return out


def pear(cx, cy, s, happy=True):
    p = Pen(cx, cy, s)
    p.M(0, -0.78)
    p.C(0.3, -0.8, 0.36, -0.45, 0.42, -0.25)
    p.C(0.5, 0.0, 0.85, 0.2, 0.82, 0.52)
    p.C(0.8, 0.9, 0.4, 1.0, 0, 1.0)
    p.C(-0.4, 1.0, -0.8, 0.9, -0.82, 0.52)
    p.C(-0.85, 0.2, -0.5, 0.0, -0.42, -0.25)
    p.C(-0.36, -0.45, -0.3, -0.8, 0, -0.78).Z()
    stem = Pen(cx, cy, s).M(0, -0.76).Q(0.0, -0.92, 0.12, -1.02)
    leaf = Pen(cx, cy, s).M(0.06, -0.9).Q(-0.3, -1.15, -0.55, -0.92).Q(-0.25, -0.72, 0.06, -0.9).Z()
    out = [P(stem.d(), None, stroke(lw(s, 0.1), BROWN)), P(leaf.d(), GREEN, ink(s)),
           P(p.d(), "#c6e05a", ink(s)), shine(cx, cy, s, -0.4, 0.25)]
    if happy:
        out += face(cx, cy + s * 0.45, s * 0.6)
    return out


def orange_fruit(cx, cy, s, happy=True):
    p = Pen(cx, cy, s).circle(0, 0.05, 0.92)
    leaf = Pen(cx, cy, s).M(0.0, -0.82).Q(0.35, -1.15, 0.65, -0.9).Q(0.3, -0.65, 0.0, -0.82).Z()
    out = [P(p.d(), ORANGE, ink(s)), P(leaf.d(), GREEN, ink(s)), shine(cx, cy, s, -0.45, -0.35)]
    if happy:
        out += face(cx, cy + s * 0.1, s * 0.8)
    return out


def strawberry(cx, cy, s, happy=True):
    p = Pen(cx, cy, s)
    p.M(0, 1.0).C(-0.6, 0.7, -0.95, 0.1, -0.85, -0.35)
    p.C(-0.75, -0.75, 0.75, -0.75, 0.85, -0.35)
    p.C(0.95, 0.1, 0.6, 0.7, 0, 1.0).Z()
    top = Pen(cx, cy, s).poly([(-0.6, -0.5), (-0.35, -0.8), (-0.15, -0.6), (0, -0.9), (0.15, -0.6),
                               (0.35, -0.8), (0.6, -0.5), (0, -0.4)])
    out = [P(p.d(), RED, ink(s))]
    seeds = Pen(cx, cy, s)
    for (x, y) in [(-0.45, -0.1), (0.45, -0.1), (-0.25, 0.35), (0.25, 0.35), (0, 0.7), (-0.6, 0.25),
                   (0.6, 0.25)]:
        seeds.ellipse(x, y, 0.04, 0.07)
    out.append(P(seeds.d(), YELLOW))
    out.append(P(top.d(), GREEN, ink(s)))
    if happy:
        out += face(cx, cy + s * 0.05, s * 0.6)
    return out


def grapes(cx, cy, s):
    out = []
    stem = Pen(cx, cy, s).M(0, -0.75).Q(0.05, -0.95, 0.2, -1.0)
    out.append(P(stem.d(), None, stroke(lw(s, 0.1), BROWN)))
    for (x, y) in [(-0.45, -0.45), (0, -0.5), (0.45, -0.45), (-0.25, -0.05), (0.25, -0.05),
                   (-0.55, -0.05), (0.55, -0.05), (0, 0.35), (-0.3, 0.35), (0.3, 0.35), (0, 0.72)]:
        if abs(x) > 0.5 and y > -0.1:
            continue
        out.append(P(Pen(cx, cy, s).circle(x, y, 0.3).d(), PURPLE, ink(s, 0.06)))
        out.append(P(Pen(cx, cy, s).circle(x - 0.1, y - 0.1, 0.07).d(), WHITE + "99"))
    leaf = Pen(cx, cy, s).M(0.1, -0.8).Q(0.5, -1.1, 0.8, -0.8).Q(0.45, -0.6, 0.1, -0.8).Z()
    out.append(P(leaf.d(), GREEN, ink(s)))
    return out


# ---------------------------------------------------------------- animals

def lion(cx, cy, s):
    out = []
    mane = Pen(cx, cy, s).smooth([((0.95 if a % 2 == 0 else 0.78) * math.cos(a * math.pi / 6),
                                   (0.95 if a % 2 == 0 else 0.78) * math.sin(a * math.pi / 6))
                                  for a in range(12)])
    out.append(P(mane.d(), ORANGE, ink(s)))
    for x in (-0.45, 0.45):
        out.append(P(Pen(cx, cy, s).circle(x, -0.42, 0.16).d(), YELLOW, ink(s)))
    out.append(P(Pen(cx, cy, s).circle(0, 0.02, 0.62).d(), YELLOW, ink(s)))
    out += face(cx, cy, s, ex=0.24, ey=-0.12, er=0.09, mouth=0.0, cheeks=True, smile=False)
    muzzle = Pen(cx, cy, s).ellipse(0, 0.25, 0.3, 0.2)
    out.append(P(muzzle.d(), CREAM, ink(s, 0.05)))
    nose = Pen(cx, cy, s).M(-0.1, 0.12).L(0.1, 0.12).L(0, 0.22).Z()
    out.append(P(nose.d(), BROWN, ink(s, 0.04)))
    m = Pen(cx, cy, s).M(-0.15, 0.3).Q(-0.07, 0.38, 0, 0.3).Q(0.07, 0.38, 0.15, 0.3)
    out.append(P(m.d(), None, stroke(lw(s, 0.05), INK)))
    return out


def frog(cx, cy, s, happy=True):
    out = []
    body = Pen(cx, cy, s).smooth([(-0.9, 0.6), (-0.85, 0.0), (-0.55, -0.35), (0, -0.42), (0.55, -0.35),
                                  (0.85, 0.0), (0.9, 0.6), (0.4, 0.82), (-0.4, 0.82)])
    for x in (-0.42, 0.42):
        out.append(P(Pen(cx, cy, s).circle(x, -0.45, 0.3).d(), GREEN, ink(s)))
    out.append(P(body.d(), GREEN, ink(s)))
    belly = Pen(cx, cy, s).ellipse(0, 0.5, 0.5, 0.28)
    out.append(P(belly.d(), "#c8f08c"))
    for x in (-0.42, 0.42):
        out.append(P(Pen(cx, cy, s).circle(x, -0.47, 0.18).d(), WHITE, ink(s, 0.04)))
        out.append(P(Pen(cx, cy, s).circle(x + 0.03, -0.45, 0.1).d(), INK))
        out.append(P(Pen(cx, cy, s).circle(x - 0.01, -0.5, 0.04).d(), WHITE))
    if happy:
        m = Pen(cx, cy, s).M(-0.45, 0.02).Q(0, 0.35, 0.45, 0.02)
        out.append(P(m.d(), None, stroke(lw(s, 0.07), INK)))
        for x in (-0.62, 0.62):
            out.append(P(Pen(cx, cy, s).ellipse(x, 0.05, 0.1, 0.06).d(), PINK + "bb"))
    for x in (-0.55, 0.55):
        foot = Pen(cx, cy, s).ellipse(x, 0.86, 0.26, 0.1)
        out.append(P(foot.d(), shade(GREEN, 0.85), ink(s, 0.05)))
    return out


def bird(cx, cy, s, wing=0.0, color=BLUE):
    out = []
    tail = Pen(cx, cy, s).poly([(-0.7, 0.05), (-1.0, -0.25), (-0.98, 0.3)])
    out.append(P(tail.d(), shade(color, 0.8), ink(s)))
    body = Pen(cx, cy, s).smooth([(-0.75, 0.1), (-0.5, -0.45), (0.1, -0.72), (0.6, -0.45), (0.72, 0.1),
                                  (0.4, 0.62), (-0.3, 0.62)])
    out.append(P(body.d(), color, ink(s)))
    belly = Pen(cx, cy, s).ellipse(0.1, 0.3, 0.45, 0.28)
    out.append(P(belly.d(), shade(color, 1.6)))
    beak = Pen(cx, cy, s).poly([(0.62, -0.2), (0.98, -0.05), (0.62, 0.08)])
    out.append(P(beak.d(), ORANGE, ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).circle(0.35, -0.25, 0.11).d(), INK))
    out.append(P(Pen(cx, cy, s).circle(0.31, -0.29, 0.04).d(), WHITE))
    out.append(P(Pen(cx, cy, s).ellipse(0.35, 0.02, 0.09, 0.05).d(), PINK + "bb"))
    w = Pen(cx, cy, s, rot=wing)
    w.M(-0.15, -0.05).C(-0.55, -0.35, -0.75, 0.15, -0.55, 0.3).C(-0.35, 0.4, -0.05, 0.25, -0.15, -0.05).Z()
    out.append(P(w.d(), shade(color, 0.8), ink(s, 0.06)))
    for x in (-0.1, 0.15):
        leg = Pen(cx, cy, s).M(x, 0.6).L(x, 0.85).M(x - 0.08, 0.9).L(x, 0.85).L(x + 0.08, 0.9)
        out.append(P(leg.d(), None, stroke(lw(s, 0.06), ORANGE)))
    return out


def fish(cx, cy, s, color=ORANGE, tail=0.0):
    out = []
    t = Pen(cx, cy, s, rot=tail)
    t.M(-0.55, 0).L(-1.0, -0.45).Q(-0.85, 0, -1.0, 0.45).Z()
    out.append(P(t.d(), shade(color, 0.85), ink(s)))
    fin = Pen(cx, cy, s).M(-0.1, -0.5).Q(0.1, -0.85, 0.35, -0.48).Z()
    out.append(P(fin.d(), shade(color, 0.85), ink(s)))
    body = Pen(cx, cy, s).ellipse(0.05, 0, 0.72, 0.52)
    out.append(P(body.d(), color, ink(s)))
    stripes = Pen(cx, cy, s).M(-0.25, -0.45).Q(-0.1, 0, -0.25, 0.45)
    out.append(P(stripes.d(), None, stroke(lw(s, 0.08), WHITE + "cc")))
    out.append(P(Pen(cx, cy, s).circle(0.4, -0.12, 0.12).d(), INK))
    out.append(P(Pen(cx, cy, s).circle(0.36, -0.16, 0.045).d(), WHITE))
    m = Pen(cx, cy, s).M(0.5, 0.15).Q(0.6, 0.25, 0.7, 0.13)
    out.append(P(m.d(), None, stroke(lw(s, 0.05), INK)))
    return out


def bear(cx, cy, s, color=BROWN):
    out = []
    for x in (-0.55, 0.55):
        out.append(P(Pen(cx, cy, s).circle(x, -0.62, 0.24).d(), color, ink(s)))
        out.append(P(Pen(cx, cy, s).circle(x, -0.62, 0.12).d(), shade(color, 1.45)))
    body = Pen(cx, cy, s).smooth([(-0.62, 0.95), (-0.7, 0.45), (-0.45, 0.25), (0.45, 0.25), (0.7, 0.45),
                                  (0.62, 0.95)])
    out.append(P(body.d(), color, ink(s)))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.66, 0.33, 0.25).d(), shade(color, 1.45)))
    head = Pen(cx, cy, s).ellipse(0, -0.22, 0.68, 0.58)
    out.append(P(head.d(), color, ink(s)))
    out.append(P(Pen(cx, cy, s).ellipse(0, -0.02, 0.3, 0.22).d(), shade(color, 1.5), ink(s, 0.04)))
    out.append(P(Pen(cx, cy, s).ellipse(0, -0.1, 0.1, 0.07).d(), INK))
    m = Pen(cx, cy, s).M(-0.12, 0.05).Q(0, 0.16, 0.12, 0.05)
    out.append(P(m.d(), None, stroke(lw(s, 0.05), INK)))
    out += face(cx, cy - s * 0.3, s, ex=0.28, ey=0.0, er=0.09, smile=False)
    return out


def cow(cx, cy, s):
    out = []
    for x in (-1, 1):
        horn = Pen(cx, cy, s).M(x * 0.35, -0.6).Q(x * 0.5, -1.0, x * 0.7, -0.95).Q(x * 0.55, -0.7, x * 0.5,
                                                                                     -0.5).Z()
        out.append(P(horn.d(), CREAM, ink(s, 0.05)))
        ear = Pen(cx, cy, s).ellipse(x * 0.78, -0.4, 0.25, 0.13)
        out.append(P(ear.d(), WHITE, ink(s)))
    head = Pen(cx, cy, s).smooth([(-0.6, -0.55), (0.6, -0.55), (0.7, 0.1), (0.5, 0.55), (-0.5, 0.55),
                                  (-0.7, 0.1)])
    out.append(P(head.d(), WHITE, ink(s)))
    spot = Pen(cx, cy, s).smooth([(0.15, -0.55), (0.55, -0.5), (0.62, -0.1), (0.3, -0.2)])
    out.append(P(spot.d(), INK))
    out.append(P(Pen(cx, cy, s).ellipse(0, 0.42, 0.55, 0.32).d(), PINK, ink(s)))
    for x in (-0.2, 0.2):
        out.append(P(Pen(cx, cy, s).ellipse(x, 0.4, 0.07, 0.1).d(), shade(PINK, 0.6)))
    out += face(cx, cy - s * 0.2, s, ex=0.3, er=0.1, smile=False, cheeks=False)
    return out


# ----------------------------------------------------------------- shapes

def shape_circle(cx, cy, s, color=RED, happy=True):
    out = [P(Pen(cx, cy, s).circle(0, 0, 0.92).d(), color, ink(s)), shine(cx, cy, s, -0.45, -0.45)]
    if happy:
        out += face(cx, cy, s * 0.8)
    return out


def shape_square(cx, cy, s, color=BLUE, happy=True):
    out = [P(Pen(cx, cy, s).rrect(-0.88, -0.88, 1.76, 1.76, 0.22).d(), color, ink(s)),
           shine(cx, cy, s, -0.5, -0.5)]
    if happy:
        out += face(cx, cy, s * 0.8)
    return out


def shape_triangle(cx, cy, s, color=YELLOW, happy=True):
    p = Pen(cx, cy, s)
    p.M(-0.1, -0.82).Q(0, -0.98, 0.1, -0.82).L(0.95, 0.72).Q(1.0, 0.88, 0.82, 0.88)
    p.L(-0.82, 0.88).Q(-1.0, 0.88, -0.95, 0.72).Z()
    out = [P(p.d(), color, ink(s))]
    if happy:
        out += face(cx, cy + s * 0.3, s * 0.65)
    return out


def shape_star(cx, cy, s, color=YELLOW, happy=True):
    from clip_writer import round_star_d
    out = [P(round_star_d(cx, cy + s * 0.06, s * 1.0, s * 0.5), color, ink(s))]
    if happy:
        out += face(cx, cy + s * 0.08, s * 0.5)
    return out


def shape_heart(cx, cy, s, color=PINK, happy=True):
    p = Pen(cx, cy, s)
    p.M(0, -0.45).C(0.2, -1.0, 1.05, -0.85, 0.95, -0.15).C(0.9, 0.3, 0.3, 0.65, 0, 0.92)
    p.C(-0.3, 0.65, -0.9, 0.3, -0.95, -0.15).C(-1.05, -0.85, -0.2, -1.0, 0, -0.45).Z()
    out = [P(p.d(), color, ink(s)), shine(cx, cy, s, -0.5, -0.35)]
    if happy:
        out += face(cx, cy, s * 0.6)
    return out


# ----------------------------------------------------------------- things

def house(cx, cy, s, wall=CREAM, roof=RED, door=BROWN, line=True):
    k = ink(s) if line else None
    roofp = Pen(cx, cy, s).M(-0.9, -0.05).L(0, -0.85).L(0.9, -0.05).Z()
    chim = Pen(cx, cy, s).rrect(0.38, -0.75, 0.2, 0.4, 0.03)
    body = Pen(cx, cy, s).rrect(-0.65, -0.2, 1.3, 1.0, 0.08)
    doorp = Pen(cx, cy, s).rrect(-0.18, 0.25, 0.36, 0.55, 0.16)
    win = Pen(cx, cy, s).rrect(0.28, 0.05, 0.26, 0.26, 0.05)
    return [P(chim.d(), shade(roof, 0.8), k), P(body.d(), wall, k), P(roofp.d(), roof, k),
            P(doorp.d(), door, k), P(win.d(), SKY, k)]


def gear(cx, cy, s, color=GREY, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90)
        r = 0.95 if (i % 4) in (1, 2) else 0.72
        pts.append((r * math.cos(a), r * math.sin(a)))
    p = Pen(cx, cy, s).poly(pts)
    hole = Pen(cx, cy, s).circle(0, 0, 0.3)
    return [P(p.d() + " " + hole.d(), color, ink(s), rule="evenodd")]


def arrow_right(cx, cy, s, color=WHITE):
    p = Pen(cx, cy, s).poly([(-0.7, -0.28), (0.05, -0.28), (0.05, -0.62), (0.75, 0), (0.05, 0.62),
                             (0.05, 0.28), (-0.7, 0.28)])
    return [P(p.d(), color, ink(s, 0.08))]


def skip_arrows(cx, cy, s, color=WHITE):
    out = []
    for dx in (-0.38, 0.22):
        p = Pen(cx + dx * s, cy, s).poly([(-0.35, -0.55), (0.35, 0), (-0.35, 0.55)])
        out.append(P(p.d(), color, ink(s, 0.07)))
    bar = Pen(cx, cy, s).rrect(0.6, -0.55, 0.16, 1.1, 0.05)
    out.append(P(bar.d(), color, ink(s, 0.07)))
    return out


def cloud(cx, cy, s, color=WHITE, line=True):
    p = Pen(cx, cy, s)
    p.M(-0.85, 0.35).C(-1.1, 0.35, -1.1, -0.1, -0.8, -0.1).C(-0.8, -0.5, -0.3, -0.55, -0.2, -0.3)
    p.C(-0.05, -0.75, 0.55, -0.7, 0.55, -0.25).C(0.95, -0.35, 1.1, 0.3, 0.8, 0.35).Z()
    return [P(p.d(), color, ink(s, 0.06) if line else None)]


def sun(cx, cy, s, happy=True):
    out = []
    rays = Pen(cx, cy, s)
    for i in range(12):
        a = math.radians(i * 30)
        b1 = math.radians(i * 30 - 8)
        b2 = math.radians(i * 30 + 8)
        rays.poly([(0.68 * math.cos(b1), 0.68 * math.sin(b1)), (0.98 * math.cos(a), 0.98 * math.sin(a)),
                   (0.68 * math.cos(b2), 0.68 * math.sin(b2))])
    out.append(P(rays.d(), ORANGE, ink(s, 0.04)))
    out.append(P(Pen(cx, cy, s).circle(0, 0, 0.62).d(), YELLOW, ink(s, 0.06)))
    if happy:
        out += face(cx, cy, s * 0.55)
    return out


def tree(cx, cy, s):
    trunk = Pen(cx, cy, s).M(-0.12, 1.0).L(-0.09, 0.2).L(0.09, 0.2).L(0.12, 1.0).Z()
    top = Pen(cx, cy, s).smooth([(-0.75, 0.25), (-0.8, -0.25), (-0.45, -0.7), (0, -0.95), (0.45, -0.7),
                                 (0.8, -0.25), (0.75, 0.25), (0.3, 0.42), (-0.3, 0.42)])
    out = [P(trunk.d(), BROWN, ink(s, 0.05)), P(top.d(), LEAF, ink(s, 0.05))]
    for (x, y) in [(-0.35, -0.2), (0.3, -0.45), (0.4, 0.05), (-0.1, -0.55)]:
        out.append(P(Pen(cx, cy, s).circle(x, y, 0.07).d(), RED))
    return out


def flower(cx, cy, s, color=PINK):
    out = []
    stem = Pen(cx, cy, s).M(0, 0.2).Q(0.1, 0.6, 0, 1.0)
    out.append(P(stem.d(), None, stroke(lw(s, 0.1), LEAF)))
    pet = Pen(cx, cy, s)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        pet.circle(0.42 * math.cos(a), 0.42 * math.sin(a) - 0.2, 0.3)
    out.append(P(pet.d(), color, ink(s, 0.06)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.2, 0.25).d(), YELLOW, ink(s, 0.06)))
    return out


def car(cx, cy, s, color=RED):
    body = Pen(cx, cy, s).smooth([(-0.95, 0.35), (-0.95, -0.05), (-0.55, -0.15), (-0.35, -0.55),
                                  (0.35, -0.55), (0.6, -0.12), (0.95, -0.02), (0.95, 0.35)], tension=0.25)
    win = Pen(cx, cy, s).poly([(-0.28, -0.45), (0.0, -0.45), (0.0, -0.15), (-0.48, -0.15)])
    win2 = Pen(cx, cy, s).poly([(0.08, -0.45), (0.3, -0.45), (0.48, -0.15), (0.08, -0.15)])
    out = [P(body.d(), color, ink(s)), P(win.d(), SKY, ink(s, 0.05)), P(win2.d(), SKY, ink(s, 0.05))]
    for x in (-0.5, 0.5):
        out.append(P(Pen(cx, cy, s).circle(x, 0.38, 0.24).d(), INK))
        out.append(P(Pen(cx, cy, s).circle(x, 0.38, 0.1).d(), GREY))
    out.append(P(Pen(cx, cy, s).circle(0.85, 0.08, 0.08).d(), YELLOW, ink(s, 0.03)))
    return out


def rocket(cx, cy, s):
    body = Pen(cx, cy, s).M(0, -0.98).C(0.45, -0.6, 0.42, 0.2, 0.3, 0.55).L(-0.3, 0.55)
    body.C(-0.42, 0.2, -0.45, -0.6, 0, -0.98).Z()
    out = []
    for x in (-1, 1):
        fin = Pen(cx, cy, s).poly([(x * 0.3, 0.1), (x * 0.62, 0.6), (x * 0.3, 0.55)])
        out.append(P(fin.d(), RED, ink(s, 0.06)))
    flame = Pen(cx, cy, s).M(-0.2, 0.55).Q(0, 1.15, 0.2, 0.55).Z()
    out.append(P(flame.d(), ORANGE, ink(s, 0.05)))
    out.append(P(body.d(), WHITE, ink(s, 0.06)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.2, 0.17).d(), SKY, ink(s, 0.05)))
    return out


def snowflake(cx, cy, s, color=WHITE):
    p = Pen(cx, cy, s)
    for i in range(3):
        a = math.radians(i * 60)
        p.M(-math.cos(a), -math.sin(a)).L(math.cos(a), math.sin(a))
    return [P(p.d(), None, stroke(lw(s, 0.16), color))]


def snowman(cx, cy, s):
    """Whole snowman in the space of the winter board (used for icons)."""
    out = []
    out.append(P(Pen(cx, cy, s).circle(0, 0.55, 0.45).d(), WHITE, ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.05, 0.33).d(), WHITE, ink(s, 0.05)))
    out.append(P(Pen(cx, cy, s).circle(0, -0.55, 0.25).d(), WHITE, ink(s, 0.05)))
    hat = Pen(cx, cy, s).rrect(-0.2, -1.0, 0.4, 0.3, 0.04)
    brim = Pen(cx, cy, s).rrect(-0.32, -0.74, 0.64, 0.08, 0.04)
    out += [P(hat.d(), INK), P(brim.d(), INK)]
    nose = Pen(cx, cy, s).poly([(0, -0.55), (0.25, -0.5), (0, -0.47)])
    out.append(P(nose.d(), ORANGE))
    out += face(cx, cy - s * 0.6, s * 0.3, smile=True, cheeks=False)
    return out


def wagon(cx, cy, s, color):
    out = []
    body = Pen(cx, cy, s).rrect(-0.95, -0.6, 1.9, 1.0, 0.14)
    top = Pen(cx, cy, s).rrect(-1.0, -0.7, 2.0, 0.22, 0.08)
    out.append(P(body.d(), color, ink(s, 0.06)))
    out.append(P(top.d(), shade(color, 0.75), ink(s, 0.06)))
    for x in (-0.55, 0.55):
        out.append(P(Pen(cx, cy, s).circle(x, 0.48, 0.28).d(), INK))
        out.append(P(Pen(cx, cy, s).circle(x, 0.48, 0.11).d(), GREY))
    return out


def engine(cx, cy, s, color=RED):
    out = []
    chimney = Pen(cx, cy, s).M(-0.62, -0.35).L(-0.7, -0.9).L(-0.3, -0.9).L(-0.38, -0.35).Z()
    out.append(P(chimney.d(), INK))
    boiler = Pen(cx, cy, s).rrect(-0.95, -0.38, 1.2, 0.75, 0.3)
    out.append(P(boiler.d(), color, ink(s, 0.06)))
    cab = Pen(cx, cy, s).rrect(0.15, -0.85, 0.8, 1.2, 0.1)
    out.append(P(cab.d(), BLUE, ink(s, 0.06)))
    roof = Pen(cx, cy, s).rrect(0.05, -0.95, 1.0, 0.18, 0.06)
    out.append(P(roof.d(), INK))
    win = Pen(cx, cy, s).rrect(0.35, -0.65, 0.42, 0.35, 0.06)
    out.append(P(win.d(), SKY, ink(s, 0.04)))
    front = Pen(cx, cy, s).poly([(-0.95, 0.1), (-1.1, 0.55), (-0.8, 0.55)])
    out.append(P(front.d(), YELLOW, ink(s, 0.05)))
    for x, r in ((-0.6, 0.25), (-0.05, 0.25), (0.6, 0.32)):
        out.append(P(Pen(cx, cy, s).circle(x, 0.55, r).d(), INK))
        out.append(P(Pen(cx, cy, s).circle(x, 0.55, r * 0.4).d(), GREY))
    out.append(P(Pen(cx, cy, s).circle(-0.8, -0.05, 0.09).d(), YELLOW, ink(s, 0.03)))
    return out


def puff(cx, cy, s, color=WHITE):
    p = Pen(cx, cy, s)
    p.circle(-0.35, 0.1, 0.45).circle(0.3, 0.05, 0.5).circle(0, -0.3, 0.45)
    return [P(p.d(), color + "ee", ink(s, 0.05, GREY))]


def bubble(cx, cy, s):
    return [P(Pen(cx, cy, s).circle(0, 0, 0.9).d(), SKY + "66", ink(s, 0.08, WHITE)),
            P(Pen(cx, cy, s).ellipse(-0.35, -0.4, 0.18, 0.12).d(), WHITE + "cc")]


def confetti_bits(seed, n, x0, y0, x1, y1, size=14):
    rnd = random.Random(seed)
    out = []
    colors = [RED, YELLOW, BLUE, GREEN, PINK, PURPLE, ORANGE, TEAL]
    for i in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = colors[i % len(colors)]
        p = Pen(x, y, size, rot=rnd.uniform(0, 180))
        if i % 3 == 0:
            p.circle(0, 0, 0.6)
        else:
            p.rrect(-0.8, -0.35, 1.6, 0.7, 0.2)
        out.append(P(p.d(), c))
    return out


def grass_strip(x0, x1, y, h, color=GREEN):
    """A bumpy band of grass from x0 to x1 whose top lies near y."""
    pts = [(x0, y + h)]
    n = max(4, int((x1 - x0) / 60))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y - (10 if i % 2 else 0)))
    pts.append((x1, y + h))
    p = Pen(0, 0, 1).M(*pts[0])
    for i in range(1, len(pts) - 1):
        a, b = pts[i], pts[i + 1] if i + 1 < len(pts) - 1 else pts[i]
        p.Q(a[0], a[1], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    p.L(x1, y + h).Z()
    return [P(p.d(), color, stroke(5, shade(color, 0.7)))]


def sky_gradient(x, y, w, h, top="#7fd4ff", bottom="#dff6ff"):
    return linear(x, y, x, y + h, (0, top), (1, bottom))


NUMERAL_STROKES = {
    1: lambda p: p.M(-0.35, -0.55).L(0.1, -0.95).L(0.1, 0.95),
    2: lambda p: p.M(-0.55, -0.5).C(-0.5, -1.05, 0.6, -1.05, 0.55, -0.4).C(0.5, 0.05, -0.2, 0.35, -0.55, 0.95)
    .L(0.6, 0.95),
    3: lambda p: p.M(-0.5, -0.72).C(-0.2, -1.05, 0.55, -1.0, 0.5, -0.5).C(0.45, -0.12, 0.1, -0.06, -0.05, -0.06)
    .M(-0.05, -0.06).C(0.3, -0.06, 0.62, 0.15, 0.56, 0.5).C(0.5, 1.05, -0.3, 1.05, -0.58, 0.7),
    4: lambda p: p.M(0.3, 0.95).L(0.3, -0.95).L(-0.6, 0.4).L(0.65, 0.4),
    5: lambda p: p.M(0.5, -0.95).L(-0.4, -0.95).L(-0.5, -0.1).C(-0.1, -0.35, 0.6, -0.25, 0.58, 0.35)
    .C(0.55, 1.0, -0.3, 1.05, -0.58, 0.65),
    # 6 and 9 carry a bar beneath, so that neither reads as the other turned.
    6: lambda p: p.M(0.45, -0.85).C(0.1, -1.05, -0.55, -0.9, -0.58, 0.2).C(-0.6, 0.85, 0.58, 0.9, 0.58, 0.3)
    .C(0.58, -0.25, -0.4, -0.3, -0.56, 0.15).M(-0.45, 1.25).L(0.45, 1.25),
    7: lambda p: p.M(-0.55, -0.95).L(0.6, -0.95).L(-0.1, 0.95),
    8: lambda p: p.M(0, -0.05).C(-0.6, -0.1, -0.55, -0.95, 0, -0.95).C(0.55, -0.95, 0.6, -0.1, 0, -0.05)
    .C(-0.7, 0, -0.65, 0.95, 0, 0.95).C(0.65, 0.95, 0.7, 0, 0, -0.05),
    9: lambda p: p.M(0.55, -0.25).C(0.4, 0.2, -0.58, 0.2, -0.55, -0.38).C(-0.55, -1.0, 0.58, -1.05, 0.55, -0.3)
    .C(0.5, 0.6, 0.1, 0.9, -0.45, 0.85).M(-0.45, 1.25).L(0.45, 1.25),
}


def numeral(cx, cy, s, number, color=RED):
    """A chubby numeral 1 to 9 drawn as a thick round stroke with an ink
    edge, about 1.3 s wide and 2.3 s high around (cx, cy)."""
    d = NUMERAL_STROKES[number](Pen(cx, cy, s)).d()
    return [P(d, None, stroke(s * 0.5 + 2 * lw(s), INK)), P(d, None, stroke(s * 0.5, color))]


__all__ = [n for n in dir() if not n.startswith("_")]
