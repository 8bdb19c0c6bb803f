"""The main clip ("main"): the main timeline with one scene per screen, the
splash on its first frame, and the library symbols the host creates by name."""
import math
import random

import art
from art import BLUE, GREEN, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_writer import INK, WHITE, Lib, P, clip_to_rect, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

STAGE = {"width": 1280, "height": 800, "frameRate": 24}
SCENES = ["Splash", "Main", "LoadSWF", "LoadActivityHome", "setting", "introvideo"]

# Approximate advance widths of DejaVu Sans Bold, in ems, for laying out letters.
ADVANCE = {"L": 0.64, "e": 0.68, "t": 0.48, "'": 0.34, "s": 0.6, " ": 0.35, "P": 0.73, "l": 0.34, "a": 0.68,
           "y": 0.65, "!": 0.44}


def round_button(lib, name, color, icon_paths, centred, pressed=False):
    """A round button, 120 units across: centred on its origin, or with its
    registration point at the top left. With `pressed` it has a second frame,
    the pressed look (darker, pushed in), for buttons that show their press."""
    o = 0 if centred else 60

    def art_for(c, sink):
        paths = [P(Pen(o + 4, o + 7, 1).circle(0, 0, 56).d(), "#00000033")] if not sink else []
        paths += [P(Pen(o, o + (3 if sink else 0), 1).circle(0, 0, 56).d(),
                    radial(o - 18, o - 22, 80, (0, shade(c, 1.35)), (1, c)), stroke(6, INK)),
                  P(Pen(o, o, 1).arc(0, 0, 44, 44, 200, 250).d(), None, stroke(7, "#ffffff88"))]
        return paths + icon_paths(o, o + (3 if sink else 0))

    lib.shape(name + "Art", art_for(color, False))
    if not pressed:
        return lib.clip(name, children=[place(name + "Art")])
    lib.shape(name + "Down", art_for(shade(color, 0.78), True))
    return lib.clip(name, frames=2, stops="all", children=[place(name + "Art", to=1), place(name + "Down", frm=2)])


def house_icon(cx, cy):
    roof = Pen(cx, cy, 1).poly([(-36, -2), (0, -34), (36, -2)])
    body = Pen(cx, cy, 1).rrect(-25, -8, 50, 40, 5)
    door = Pen(cx, cy, 1).rrect(-8, 10, 16, 22, 6)
    chim = Pen(cx, cy, 1).rrect(14, -32, 10, 20, 2)
    return [P(chim.d(), WHITE, stroke(4, INK)), P(body.d(), WHITE, stroke(4, INK)),
            P(roof.d(), WHITE, stroke(5, INK)), P(door.d(), ORANGE, stroke(3, INK))]


def skip_icon(cx, cy):
    return art.skip_arrows(cx - 6, cy, 34)


def gear_icon(cx, cy):
    return art.gear(cx, cy, 38, WHITE, 8)


def bg_star(lib):
    W, H = 1920, 1080
    paths = [P(Pen(0, 0, 1).rrect(-W / 2, -H / 2, W, H, 0).d(),
               linear(0, -H / 2, 0, H / 2, (0, "#2b2d7a"), (0.6, "#5b3fa8"), (1, "#8a5cc2")))]
    rnd = random.Random(20)
    small = Pen(0, 0, 1)
    for _ in range(140):
        small.circle(rnd.uniform(-W / 2, W / 2), rnd.uniform(-H / 2, H / 2), rnd.uniform(1.5, 4))
    paths.append(P(small.d(), "#ffffffbb"))
    for i in range(34):
        x, y = rnd.uniform(-W / 2 + 40, W / 2 - 40), rnd.uniform(-H / 2 + 40, H / 2 - 40)
        r = rnd.uniform(10, 26)
        c = [YELLOW, WHITE, "#ffe9a8", PINK][i % 4]
        paths.append(P(round_star_d(x, y, r, r * 0.5, 5, rnd.uniform(-110, -70)), c))
    moon = Pen(-700, -330, 1).arc(0, 0, 70, 70, 70, 290).arc(22, -6, 58, 62, 290, 70, move=False).Z()
    paths.append(P(moon.d(), "#fff5c8"))
    paths.append(P(Pen(760, 330, 1).circle(0, 0, 50).d(), "#ff9ecb", stroke(5, "#ffffff55")))
    paths.append(P(Pen(760, 330, 1).ellipse(0, 0, 90, 18).d(), None, stroke(6, "#ffd6ea")))
    lib.shape("bgStarArt", paths)
    return lib.clip("BgStar", children=[place("bgStarArt")])


def splash(lib):
    """The logo: a star zooms in and spins, the title pops in letter by letter,
    sparkles twinkle; 60 frames, holding on the last."""
    F = 60
    # The host scales the splash to the screen height: a frame 1.85 times as
    # wide as it is high covers screens up to 16:9 and a little wider; the
    # mascot and the title keep to the middle 4:3 part.
    W, H = 1480, 800
    lib.shape("splashBack", [
        P(Pen(0, 0, 1).rrect(-W / 2, -H / 2, W, H, 0).d(),
          radial(0, -60, 760, (0, "#fff6c9"), (0.55, "#ffc46b"), (1, "#ff7eb6")))])
    # Rays from behind the mascot, cut to the logo's frame so that the
    # splash's size (which the host scales to the screen) is the backdrop's.
    rays = Pen(0, 0, 1)
    cx, cy = 0, -90
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 15)
        wedge = [(cx, cy), (cx + 1600 * math.cos(a0), cy + 1600 * math.sin(a0)),
                 (cx + 1600 * math.cos(a1), cy + 1600 * math.sin(a1))]
        rays.poly(clip_to_rect(wedge, -W / 2, -H / 2, W / 2, H / 2))
    lib.shape("splashRays", [P(rays.d(), "#ffffff40")])
    lib.clip("SplashRays", children=[place("splashRays")])
    lib.shape("mascot", art.shape_star(0, 0, 200, YELLOW) + [P(round_star_d(0, 12, 200, 100), None,
                                                                  stroke(12, ORANGE))])
    lib.shape("twinkle", [P(star_d(0, 0, 30, 10, 4), WHITE, stroke(4, YELLOW))])
    # A rounded mask of the backdrop keeps the rays inside the logo's frame.
    kids = [place("splashBack"),
            place("SplashRays", alpha=0, tween=True, keys=[key(12, alpha=1, tween=False)]),
            place("mascot", y=-90, scale=0.05, rot=-200, tween=True, ease="quadOut",
                  keys=[key(14, scale=1.15, rot=10, ease="quadInOut"), key(20, scale=0.95, rot=-4, ease="quadInOut"),
                        key(26, scale=1.0, rot=0, ease="quadInOut"), key(40, y=-100, ease="quadInOut"),
                        key(52, y=-90, tween=False)])]
    title = "Let's Play!"
    size = 120
    colors = [RED, ORANGE, GREEN, INK, BLUE, None, PURPLE, TEAL, RED, BLUE, ORANGE]
    widths = [ADVANCE[c] * size for c in title]
    x = -sum(widths) / 2
    for i, ch in enumerate(title):
        w = widths[i]
        if ch != " ":
            t = lib.text("splashLetter%d" % i, [-w / 2 - 10, -size * 0.62, w + 20, size * 1.3], ch, size=size,
                         color=colors[i] or INK)
            f0 = 16 + i * 2
            kids.append(place(t, x=x + w / 2, y=250, scale=0.1, alpha=0, frm=f0, tween=True, ease="quadOut",
                              keys=[key(f0 + 5, scale=1.25, alpha=1, y=235, ease="quadInOut"),
                                    key(f0 + 9, scale=1.0, y=250, tween=False)]))
        x += w
    rnd = random.Random(3)
    for i in range(8):
        a = math.radians(i * 45 + 20)
        tx, ty = 330 * math.cos(a), -90 + 250 * math.sin(a)
        f0 = 22 + (i * 5) % 24
        kids.append(place("twinkle", x=tx, y=ty, scale=0.1, frm=f0, tween=True, ease="quadOut",
                          keys=[key(min(F, f0 + 6), scale=1.1 + rnd.uniform(0, 0.4), rot=45, ease="quadIn"),
                                key(min(F, f0 + 14), scale=0.5, rot=90, tween=False)]))
    return lib.clip("SplashLogo", frames=F, stops=[F], children=kids)


def build_main(extra=None):
    """extra(lib, exports): adds the symbols of the host's other screens."""
    lib = Lib()
    exports = {
        "btnhome2": round_button(lib, "HomeButton2", ORANGE, house_icon, centred=False),
        "btnSkip2": round_button(lib, "SkipButton2", GREEN, skip_icon, centred=True),
        "SettingBtn1": round_button(lib, "SettingsButton", PURPLE, gear_icon, centred=True),
        "bgStar": bg_star(lib),
    }
    if extra:
        extra(lib, exports)
    sp = splash(lib)
    # Behind every screen: a plain backdrop, large enough for any window.
    lib.shape("stageBack", [P(Pen(0, 0, 1).rrect(0, 0, 3840, 2400, 0).d(), "#ffe9c7")])
    kids = [place("stageBack"), place(sp, name="splash_logo", x=640, y=400, frm=1, to=1)]
    lib.clip("MainTimeline", frames=len(SCENES), scenes=[(s, 1) for s in SCENES], stops="all", children=kids)
    return lib.document("MainTimeline", exports=exports, stage=STAGE)
