"""A pen that writes SVG path data through a transform.

Drawings are described in their own unit space (usually -1..1 around a
centre) and the pen scales, rotates and moves them into place, so one drawing
function serves every size and position.
"""
import math

from clip_writer import fmt_pts

KAPPA = 0.5522847498


class Pen:
    def __init__(self, cx=0.0, cy=0.0, s=1.0, sy=None, rot=0.0, flip=False):
        self.cx, self.cy = cx, cy
        self.sx = -s if flip else s
        self.sy = s if sy is None else sy
        self.cos = math.cos(math.radians(rot))
        self.sin = math.sin(math.radians(rot))
        self.parts = []

    def t(self, x, y):
        x, y = x * self.sx, y * self.sy
        return (self.cx + x * self.cos - y * self.sin, self.cy + x * self.sin + y * self.cos)

    def M(self, x, y):
        self.parts.append("M" + fmt_pts(*self.t(x, y)))
        return self

    def L(self, x, y):
        self.parts.append("L" + fmt_pts(*self.t(x, y)))
        return self

    def Q(self, x1, y1, x, y):
        self.parts.append("Q" + fmt_pts(*self.t(x1, y1), *self.t(x, y)))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.parts.append("C" + fmt_pts(*self.t(x1, y1), *self.t(x2, y2), *self.t(x, y)))
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def poly(self, pts, closed=True):
        self.M(*pts[0])
        for p in pts[1:]:
            self.L(*p)
        if closed:
            self.Z()
        return self

    def ellipse(self, x, y, rx, ry):
        k = KAPPA
        self.M(x + rx, y)
        self.C(x + rx, y + ry * k, x + rx * k, y + ry, x, y + ry)
        self.C(x - rx * k, y + ry, x - rx, y + ry * k, x - rx, y)
        self.C(x - rx, y - ry * k, x - rx * k, y - ry, x, y - ry)
        self.C(x + rx * k, y - ry, x + rx, y - ry * k, x + rx, y)
        return self.Z()

    def circle(self, x, y, r):
        return self.ellipse(x, y, r, r)

    def rect(self, x, y, w, h):
        return self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])

    def rrect(self, x, y, w, h, r):
        r = min(r, w / 2, h / 2)
        k = KAPPA
        self.M(x + r, y).L(x + w - r, y)
        self.C(x + w - r + r * k, y, x + w, y + r - r * k, x + w, y + r)
        self.L(x + w, y + h - r)
        self.C(x + w, y + h - r + r * k, x + w - r + r * k, y + h, x + w - r, y + h)
        self.L(x + r, y + h)
        self.C(x + r - r * k, y + h, x, y + h - r + r * k, x, y + h - r)
        self.L(x, y + r)
        self.C(x, y + r - r * k, x + r - r * k, y, x + r, y)
        return self.Z()

    def smooth(self, pts, closed=True, tension=0.5):
        n = len(pts)
        t = tension / 3.0
        self.M(*pts[0])
        last = n if closed else n - 1
        for i in range(last):
            p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
            p1, p2 = pts[i], pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
            self.C(p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t,
                   p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t, p2[0], p2[1])
        if closed:
            self.Z()
        return self

    def arc(self, x, y, rx, ry, a0, a1, steps=None, move=True):
        """An open arc from angle a0 to a1 (degrees, clockwise on screen)."""
        if steps is None:
            steps = max(2, int(abs(a1 - a0) / 30) + 1)
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((x + rx * math.cos(a), y + ry * math.sin(a)))
        if move:
            self.M(*pts[0])
        else:
            self.L(*pts[0])
        # cubic approximation per segment
        da = math.radians((a1 - a0) / steps)
        h = 4.0 / 3.0 * math.tan(da / 4)
        for i in range(steps):
            a = math.radians(a0) + da * i
            b = a + da
            p0 = (x + rx * math.cos(a), y + ry * math.sin(a))
            p3 = (x + rx * math.cos(b), y + ry * math.sin(b))
            c1 = (p0[0] - h * rx * math.sin(a), p0[1] + h * ry * math.cos(a))
            c2 = (p3[0] + h * rx * math.sin(b), p3[1] - h * ry * math.cos(b))
            self.C(c1[0], c1[1], c2[0], c2[1], p3[0], p3[1])
        return self

    def d(self):
        return " ".join(self.parts)


def pen(cx=0, cy=0, s=1, **kw):
    return Pen(cx, cy, s, **kw)
