"""Clips every activity loads beside its board: the tutorial hand, the star
burst, the victory animations and the full-screen backgrounds."""
import math
import random

import art
from art import BLUE, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

SKIN = "#ffd2a8"


# ------------------------------------------------------------------- hand

def hand_paths(s=100):
    """A hand pointing right; the tip of the index finger lies on (0, 0)
    (the hand clip turns it)."""
    ox = -s * 1.0
    out = []
    sleeve = Pen(ox, 0, s).rrect(-1.45, -0.42, 0.5, 0.95, 0.12)
    out.append(P(sleeve.d(), BLUE, art.ink(s, 0.07)))
    fist = Pen(ox, 0, s).smooth([(-1.0, -0.3), (-0.55, -0.42), (0.0, -0.2), (0.1, 0.15), (-0.05, 0.5),
                                  (-0.5, 0.55), (-1.0, 0.4)], tension=0.45)
    out.append(P(fist.d(), SKIN, art.ink(s, 0.07)))
    finger = Pen(ox, 0, s).rrect(-0.35, -0.27, 1.35, 0.27 * 2 - 0.02, 0.13)
    out.append(P(finger.d(), SKIN, art.ink(s, 0.07)))
    for y in (0.12, 0.3):
        f = Pen(ox, 0, s).M(-0.3, y + 0.06).Q(0.05, y, 0.02, y + 0.16)
        out.append(P(f.d(), None, stroke(art.lw(s, 0.05), INK)))
    thumb = Pen(ox, 0, s).smooth([(-0.75, -0.3), (-0.45, -0.55), (-0.15, -0.42), (-0.3, -0.22)])
    out.append(P(thumb.d(), SKIN, art.ink(s, 0.06)))
    nail = Pen(ox, 0, s).rrect(0.72, -0.2, 0.2, 0.16, 0.06)
    out.append(P(nail.d(), "#ffe9d6"))
    return out


# The hand is turned so that its finger points up and a little to the left:
# the fingertip stays on the registration point (the point the hand shows)
# and the hand lies below and to the right of it, clear of what it points
# at. A game that glides the hand turns it by the way it goes, so a glide to
# the right or upward keeps the hand beside its path, not over its end.
HAND_TURN = -110
HAND_BACK = (math.cos(math.radians(HAND_TURN + 180)), math.sin(math.radians(HAND_TURN + 180)))


def build_hand():
    lib = Lib()
    lib.shape("handShape", hand_paths(100))
    # A gentle tap: the hand nudges toward its fingertip and back, looping.
    bx, by = HAND_BACK

    def back(d):
        return {"x": bx * d, "y": by * d, "rot": HAND_TURN}
    # The drawing takes no touches, so a touch on the hand reaches what lies
    # beneath it (a game that glides the hand leaves it over a piece at times).
    lib.clip("handTap", frames=20, children=[
        place("handShape", mouse=False, tween=True, ease="quadInOut", **back(14),
              keys=[key(8, ease="quadInOut", **back(0)), key(12, **back(4)), key(20, tween=False, **back(14))])])
    lib.clip("handExp", children=[place("handTap", name="handArt")])
    lib.clip("Root", children=[place("handExp", name="hand_exp", x=300, y=300)])
    return lib.document("Root")


# ------------------------------------------------------------------- star

def build_star():
    lib = Lib()
    lib.shape("bigStar", [P(round_star_d(0, 0, 100, 50), YELLOW, stroke(8, ORANGE)),
                          P(round_star_d(0, 0, 58, 30), "#fff3a0")])
    lib.shape("ring", [P(Pen(0, 0, 100).circle(0, 0, 1).d(), None, stroke(10, "#fff7b0"))])
    lib.shape("sparkle", [P(star_d(0, 0, 24, 10, 4, -90), WHITE, stroke(4, YELLOW))])
    lib.shape("dot", [P(Pen(0, 0, 1).circle(0, 0, 9).d(), PINK)])
    kids = [place("ring", scale=0.4, alpha=1, tween=True, ease="quadOut",
                  keys=[key(9, scale=1.05, alpha=0, tween=False)], to=9),
            place("bigStar", name="flash", tween=True, ease="quadIn",
                  keys=[key(4, scale=1.15, rot=20, ease="quadIn"), key(12, scale=0.05, rot=90, alpha=0.2,
                                                                     tween=False)])]
    for i in range(8):
        a = math.radians(i * 45 - 90)
        sym = "sparkle" if i % 2 == 0 else "dot"
        kids.append(place(sym, x=18 * math.cos(a), y=18 * math.sin(a), scale=0.6, tween=True, ease="quadOut",
                          frm=2, keys=[key(8, x=80 * math.cos(a), y=80 * math.sin(a), scale=1.1, rot=80),
                                       key(12, x=98 * math.cos(a), y=98 * math.sin(a), scale=0.7, alpha=0,
                                           rot=120, tween=False)]))
    lib.clip("Burst", frames=12, stops=[12], children=kids)
    lib.clip("Root", children=[place("Burst", name="tapAnim", x=200, y=200)])
    return lib.document("Root")


# ---------------------------------------------------------------- victory

def sunburst(lib, name, r=500, rays=16, c1="#ffe066", c2="#ffb347"):
    p1, p2 = Pen(0, 0, 1), Pen(0, 0, 1)
    for i in range(rays):
        a0 = i * 360.0 / rays
        pen = p1 if i % 2 == 0 else p2
        pen.M(0, 0).arc(0, 0, r, r, a0, a0 + 360.0 / rays, move=False).Z()
    soft = lambda c: radial(0, 0, r, (0, c, 1), (0.72, c, 0.9), (1, c, 0))
    glow = radial(0, 0, r, (0, "#fffbe6", 1), (0.5, "#fffbe6", 0.3), (1, "#fffbe6", 0))
    return lib.shape(name, [P(p1.d(), soft(c1)), P(p2.d(), soft(c2)), P(Pen(0, 0, r).circle(0, 0, 1).d(), glow)])


def confetti_fall(lib, seed, n=26, frames=48):
    rnd = random.Random(seed)
    colors = [RED, YELLOW, BLUE, GREEN, PINK, PURPLE, ORANGE, TEAL]
    kids = []
    for i in range(n):
        nm = "conf%d_%d" % (seed, i)
        c = colors[i % len(colors)]
        if i % 3 == 0:
            d = Pen(0, 0, 14).circle(0, 0, 0.7).d()
        else:
            d = Pen(0, 0, 14).rrect(-0.9, -0.4, 1.8, 0.8, 0.25).d()
        lib.shape(nm, [P(d, c)])
        x = rnd.uniform(-470, 470)
        start = rnd.randint(1, 14)
        y0 = rnd.uniform(-470, -300)
        kids.append(place(nm, x=x, y=y0, rot=rnd.uniform(0, 180), frm=start, tween=True,
                          keys=[key(frames, x=x + rnd.uniform(-80, 80), y=y0 + rnd.uniform(650, 850),
                                    rot=rnd.uniform(300, 720), tween=False)]))
    return kids


def build_victory(style):
    lib = Lib()
    F = 48
    sunburst(lib, "rays")
    kids = [place("rays", tween=True, keys=[key(F, rot=60, tween=False)])]
    if style == 1:
        # A big happy star that zooms in, bounces and winks, in a shower of confetti.
        lib.shape("heroStar", art.shape_star(0, 0, 260, color=YELLOW) +
                  [P(round_star_d(0, 16, 260, 130), None, stroke(16, ORANGE))])
        lib.shape("miniStar", [P(round_star_d(0, 0, 40, 20), WHITE, stroke(6, ORANGE))])
        kids.append(place("heroStar", y=20, scale=0.1, rot=-90, tween=True, ease="quadOut",
                          keys=[key(12, scale=1.12, rot=8, ease="quadInOut"), key(18, scale=0.95, rot=-4,
                                                                                 ease="quadInOut"),
                                key(24, scale=1.0, rot=0, ease="quadInOut"), key(36, y=0, scale=1.04),
                                key(F, y=20, scale=1.0, tween=False)]))
        for i, (x, y) in enumerate([(-330, -250), (330, -230), (-360, 230), (350, 250), (0, -380)]):
            kids.append(place("miniStar", x=x * 0.5, y=y * 0.5, scale=0.1, alpha=0, frm=8 + i * 2, tween=True,
                              ease="quadOut", keys=[key(20 + i * 2, x=x, y=y, scale=1.0, alpha=1, rot=40,
                                                        ease="quadInOut"),
                                                    key(F, x=x, y=y, scale=0.8, rot=90, tween=False)]))
        kids += confetti_fall(lib, 7)
    else:
        # Balloons float up around a beaming trophy.
        lib.shape("trophy", trophy_paths(230))
        kids.append(place("trophy", y=40, scale=0.1, tween=True, ease="quadOut",
                          keys=[key(12, scale=1.1, ease="quadInOut"), key(18, scale=1.0, ease="quadInOut"),
                                key(30, rot=-5, ease="quadInOut"), key(40, rot=5, ease="quadInOut"),
                                key(F, rot=0, tween=False)]))
        colors = [RED, BLUE, YELLOW, GREEN, PINK, PURPLE]
        for i, c in enumerate(colors):
            nm = "balloon%d" % i
            lib.shape(nm, balloon_paths(60, c))
            x = -420 + i * 168
            kids.append(place(nm, x=x, y=460, frm=1 + (i % 3) * 3, tween=True, ease="quadOut",
                              keys=[key(F, x=x + (25 if i % 2 else -25), y=-260 + (i % 3) * 60, tween=False)]))
        kids += confetti_fall(lib, 11, 18)
    lib.clip("Victory", frames=F, stops=[F], children=kids)
    lib.clip("Root", children=[place("Victory", name="bgameover", x=640, y=400)])
    return lib.document("Root")


def trophy_paths(s):
    out = []
    for x in (-1, 1):
        h = Pen(0, 0, s).M(x * 0.55, -0.6).C(x * 1.05, -0.65, x * 1.05, 0.05, x * 0.4, 0.1)
        out.append(P(h.d(), None, stroke(s * 0.12, INK)))
        out.append(P(h.d(), None, stroke(s * 0.06, YELLOW)))
    cup = Pen(0, 0, s).M(-0.62, -0.75).L(0.62, -0.75).C(0.62, 0.1, 0.3, 0.35, 0, 0.38)
    cup.C(-0.3, 0.35, -0.62, 0.1, -0.62, -0.75).Z()
    out.append(P(cup.d(), YELLOW, art.ink(s, 0.06)))
    stem = Pen(0, 0, s).rrect(-0.12, 0.35, 0.24, 0.35, 0.05)
    base = Pen(0, 0, s).rrect(-0.5, 0.68, 1.0, 0.26, 0.08)
    out += [P(stem.d(), ORANGE, art.ink(s, 0.05)), P(base.d(), RED, art.ink(s, 0.05))]
    out.append(P(round_star_d(0, -0.25 * s, 0.3 * s), WHITE, art.ink(s, 0.04)))
    return out


def balloon_paths(s, color):
    body = Pen(0, 0, s).M(0, 0.95).C(-0.2, 0.9, -0.85, 0.45, -0.8, -0.2).C(-0.75, -0.95, 0.75, -0.95, 0.8, -0.2)
    body.C(0.85, 0.45, 0.2, 0.9, 0, 0.95).Z()
    knot = Pen(0, 0, s).poly([(0, 0.92), (-0.1, 1.08), (0.1, 1.08)])
    string = Pen(0, 0, s).M(0, 1.08).Q(-0.25, 1.5, 0.05, 1.9).Q(0.25, 2.2, 0, 2.6)
    return [P(string.d(), None, stroke(3, INK)), P(knot.d(), color, art.ink(s, 0.05)),
            P(body.d(), color, art.ink(s, 0.07)),
            P(Pen(-0.35 * s, -0.35 * s, s, rot=-30).ellipse(0, 0, 0.12, 0.22).d(), WHITE + "99")]


# ------------------------------------------------------------ backgrounds

W, H = 1920, 1280     # 3:2, so that either of the host's two fits covers the screen


def hills(y, color, amp=60, n=5, seed=1, x0=-W / 2, x1=W / 2, bottom=H / 2):
    rnd = random.Random(seed)
    pts = []
    for i in range(n + 1):
        pts.append((x0 + (x1 - x0) * i / n, y - rnd.uniform(0, amp)))
    p = Pen(0, 0, 1).M(x0, bottom).L(*pts[0])
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        mx = (a[0] + b[0]) / 2
        p.C(mx, a[1], mx, b[1], b[0], b[1])
    p.L(x1, bottom).Z()
    return P(p.d(), color, stroke(6, shade(color, 0.8)))


def build_bg(kind):
    lib = Lib()
    paths = []
    if kind == "meadow":
        paths.append(P(art.Pen(0, 0, 1).rrect(-W / 2, -H / 2, W, H, 0).d(),
                       linear(0, -H / 2, 0, H / 2, (0, "#6cc8ff"), (0.7, "#d4f1ff"))))
        paths += art.sun(-700, -360, 120)
        for (x, y, s) in [(-250, -380, 110), (350, -300, 90), (750, -400, 80)]:
            paths += art.cloud(x, y, s)
        paths.append(hills(120, "#8ddc6c", 90, 4, 3))
        paths.append(hills(260, "#5cc95c", 70, 6, 5))
        for i, x in enumerate(range(-880, 900, 160)):
            paths += art.flower(x + (i % 2) * 40, 420 - (i % 3) * 25, 32, [PINK, YELLOW, RED, PURPLE][i % 4])
    elif kind == "sky":
        paths.append(P(art.Pen(0, 0, 1).rrect(-W / 2, -H / 2, W, H, 0).d(),
                       linear(0, -H / 2, 0, H / 2, (0, "#7ec8ff"), (1, "#ffe3f1"))))
        rb = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
        for i, c in enumerate(rb):
            r = 760 - i * 34
            arc = Pen(0, 0, 1).arc(0, 420, r, r * 0.8, 180, 360)
            paths.append(P(arc.d(), None, stroke(34, c + "88", cap="butt")))
        for (x, y, s) in [(-720, -330, 120), (-380, -120, 80), (420, -360, 100), (760, -100, 120),
                          (0, 330, 150), (-650, 380, 130), (700, 400, 140)]:
            paths += art.cloud(x, y, s)
    elif kind == "winter":
        paths.append(P(art.Pen(0, 0, 1).rrect(-W / 2, -H / 2, W, H, 0).d(),
                       linear(0, -H / 2, 0, H / 2, (0, "#5b8def"), (1, "#cfe6ff"))))
        paths.append(P(Pen(0, 0, 1).circle(650, -330, 90).d(), "#fffbe0"))
        paths.append(hills(60, "#e9f4ff", 120, 4, 8))
        for x in (-820, -640, 560, 800):
            tp = Pen(x, 60, 120).poly([(0, -1.2), (0.55, -0.2), (0.3, -0.2), (0.7, 0.5), (-0.7, 0.5),
                                       (-0.3, -0.2), (-0.55, -0.2)])
            paths.append(P(tp.d(), "#2f9e6e", art.ink(60, 0.06)))
            paths.append(P(Pen(x, 60, 120).rrect(-0.1, 0.5, 0.2, 0.3, 0.03).d(), art.BROWN))
        paths.append(hills(300, WHITE, 60, 6, 9))
        rnd = random.Random(4)
        snow = Pen(0, 0, 1)
        for _ in range(90):
            snow.circle(rnd.uniform(-W / 2, W / 2), rnd.uniform(-H / 2, H / 2), rnd.uniform(4, 10))
        paths.append(P(snow.d(), "#ffffffcc"))
    lib.shape("bgArt", paths)
    lib.clip("Bg", children=[place("bgArt")])
    lib.clip("Root", children=[place("Bg", name="bg", x=W / 2, y=H / 2)])
    return lib.document("Root")


def clips():
    """File name under NewActivities_Purchase/SWF/ (without extension) -> document."""
    return {
        "hand": build_hand(),
        "star": build_star(),
        "victory1": build_victory(1),
        "victory2": build_victory(2),
        "bg_meadow": build_bg("meadow"),
        "bg_sky": build_bg("sky"),
        "bg_winter": build_bg("winter"),
    }
