"""Shared building blocks of the activity boards. Each activity clip's root
holds `mainAct`, a board authored around its registration point (1200 x 800
units centred on 0, 0), which the host scales to the screen height and
centres. Each family's naming rules are told in its module under boards/.
"""
import math

import art
from art import BLUE, BROWN, CREAM, GREEN, LEAF, ORANGE, PINK, PURPLE, RED, SKY, TEAL, YELLOW
from clip_writer import INK, WHITE, Lib, P, key, linear, place, radial, round_star_d, shade, star_d, stroke
from pen import Pen

BW, BH = 1200, 800
SILHOUETTE = "#cbbfe9"
HOLE = "#4b3f6e"

# Where what takes touches may lie on every landscape screen, in board
# units (the content test measures the real thing): |x| <= 525, the middle
# 4:3 area with a little room, less the corners that the home button (top
# left) and the skip button (bottom right) cover at 4:3 and 16:10.
# Decoration, placed with `decor`, may reach the whole board.
SAFE_X = 525
HOME_CORNER = (-410, -275)    # nothing touchable left of x and above y at once
SKIP_CORNER = (410, 285)      # nothing touchable right of x and below y at once


# ------------------------------------------------------------- building blocks

def decor(symbol, **kw):
    """A placement of board art that takes no touches (backing, ground,
    scenery, the finished picture, flag clips): it may be cut at the edges of
    a 4:3 screen or lie under the home and skip buttons."""
    return place(symbol, mouse=False, **kw)


def marker(lib):
    def build():
        lib.shape("markerDot", [P(Pen(0, 0, 1).circle(0, 0, 6).d(), "#ffffff00")])
        lib.clip("Marker", children=[place("markerDot")])
    return lib.once("Marker", build)


def panel(lib, name, opaque=None):
    """The board's backing: a frosted panel over the background clip, or an
    opaque playmat (given as extra paths) when the activity has no background."""
    d = Pen(0, 0, 1).rrect(-BW / 2 + 8, -BH / 2 + 8, BW - 16, BH - 16, 48).d()
    if opaque is None:
        paths = [P(d, "#ffffff80", stroke(8, "#ffffffcc"))]
    else:
        paths = [P(d, opaque[0])] + opaque[1:] + [P(d, None, stroke(10, INK))]
    return lib.shape(name, paths)


def ground(top, color, bump=12, line=None):
    """A band of ground from `top` down to the bottom of the panel, following
    the panel's rounded corners."""
    x0, x1, bottom, r = -592, 592, 392, 44
    p = Pen(0, 0, 1).M(x0, top)
    n = 8
    for i in range(n):
        a = x0 + (x1 - x0) * i / n
        b = x0 + (x1 - x0) * (i + 1) / n
        p.Q((a + b) / 2, top - bump if i % 2 == 0 else top + bump * 0.4, b, top)
    p.L(x1, bottom - r)
    p.arc(x1 - r, bottom - r, r, r, 0, 90, move=False)
    p.L(x0 + r, bottom)
    p.arc(x0 + r, bottom - r, r, r, 90, 180, move=False)
    p.Z()
    return P(p.d(), color, stroke(6, line or shade(color, 0.75)))


def halo(lib, name, w, h):
    """A glow behind a held piece, inside the piece's box, so that holding a
    piece does not make its box (which the drop test reads) larger."""
    d = Pen(w / 2, h / 2, 1).ellipse(0, 0, w * 0.5, h * 0.5).d()
    return lib.shape(name, [P(d, radial(w / 2, h / 2, max(w, h) * 0.5, (0, "#fffbd0", 0.95), (0.75, "#fff3a0", 0.8),
                                        (1, "#ffe066", 0)))])


def touch_pad(lib, name, w, h):
    """An invisible pad over a piece's whole box, so that a finger anywhere on
    the piece (also in the hollow of a banana) picks it up."""
    return lib.shape(name, [P(Pen(0, 0, 1).rrect(0, 0, w, h, min(w, h) * 0.25).d(), "#ffffff00")])


def held_piece(lib, name, art_sym, w, h, label=None, grow=1.04):
    """A drag or puzzle piece: frame 1 at rest, frame 2 held (glowing, a bit larger)."""
    hs = halo(lib, name + "Halo", w, h)
    kids = [place(touch_pad(lib, name + "Pad", w, h)),
            place(art_sym, x=w / 2, y=h / 2, to=1),
            place(hs, frm=2),
            place(art_sym, x=w / 2, y=h / 2, scale=grow, frm=2)]
    return lib.clip(name, frames=2, stops="all", labels={"PS_" + label: 2} if label else None, children=kids)


def silhouette(lib, name, art_sym, w, h, tint=SILHOUETTE):
    """A drag target: the piece's shadow."""
    return lib.clip(name, children=[place(art_sym, x=w / 2, y=h / 2, color={"tint": tint})])


def hole_target(lib, name, art_sym, w, h, hole=HOLE, hole_scale=1.0):
    """A puzzle target: frame 1 an empty hole, frame 2 filled with the piece."""
    sp = lib.shape(name + "Spark", [P(star_d(0, 0, 22, 9, 4), WHITE, stroke(3, YELLOW))])
    kids = [place(art_sym, x=w / 2, y=h / 2, scale=hole_scale, color={"tint": hole}, to=1),
            place(art_sym, x=w / 2, y=h / 2, frm=2),
            place(sp, x=w * 0.85, y=h * 0.12, frm=2)]
    return lib.clip(name, frames=2, stops="all", children=kids)


def sparkles(lib, points, start=6, life=14, frames=None):
    """Little stars that pop up and vanish one after another."""
    sym = lib.once("popStar", lambda: lib.shape("popStar", [P(round_star_d(0, 0, 30, 14), YELLOW,
                                                                  stroke(5, ORANGE))]))
    kids = []
    for i, (x, y) in enumerate(points):
        f0 = start + i * 3
        f1 = f0 + life // 2
        f2 = f0 + life
        if frames:
            f2 = min(f2, frames)
            f1 = min(f1, f2 - 1)
        kids.append(place(sym, x=x, y=y, scale=0.1, frm=f0, to=f2, tween=True, ease="quadOut",
                          keys=[key(f1, scale=1.1, rot=45, ease="quadIn"),
                                key(f2, scale=0.2, rot=90, alpha=0, tween=False)]))
    return kids


def bounce(sym, x, y, f0, height=40, squash=True):
    """A placement that hops once starting at frame f0 and lands again."""
    ks = [key(f0, y=y - height, ease="quadIn"), key(f0 + 6, y=y, sx=1.1 if squash else 1,
                                                    sy=0.9 if squash else 1, ease="quadOut"),
          key(f0 + 10, sx=1, sy=1, tween=False)]
    return place(sym, x=x, y=y, tween=True, ease="quadOut", keys=ks, frm=1)


def rest_clip(lib, name, children, frames, labels=None):
    """A clip that plays once and stops on its last frame."""
    return lib.clip(name, frames=frames, stops=[frames], labels=labels, children=children)


def text_sym(lib, name, text, size, color=INK, w=None):
    w = w or size * 1.2 * max(1, len(text))
    return lib.text(name, [-w / 2, -size * 0.62, w, size * 1.3], text, size=size, color=color)


def root_of(lib, board):
    lib.clip("Root", children=[place(board, name="mainAct", x=640, y=400)])
    return lib.document("Root")


def hand_start(lib, centre, w):
    """The hand's start marker: at the lower left of the first piece, so the
    hand (fingertip on the marker, the hand below and to the right of it)
    shows the piece without covering it."""
    return place(marker(lib), name="_startPt", x=centre[0] - w * 0.3, y=centre[1] + w * 0.3)


def tl(cx, cy, w, h):
    """Top-left corner of a box of w x h centred on (cx, cy)."""
    return cx - w / 2, cy - h / 2
