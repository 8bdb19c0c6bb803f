"""Small helpers for authoring clip files (docs/clip-format.md) from Python.

A `Lib` collects the symbols of one clip file. Art functions take a Lib and
return the name of the symbol they added, adding it only once, so the same
drawing can be used many times within a file.
"""
import json
import math

INK = "#2d2a4a"          # the dark outline used by every drawing
WHITE = "#ffffff"


def num(v):
    """Rounds coordinates to hundredths and drops a useless ".0"."""
    r = round(float(v), 2)
    if r == int(r):
        return int(r)
    return r


def fmt_pts(*vals):
    return " ".join(str(num(v)) for v in vals)


# ---------------------------------------------------------------- path data

def circle_d(cx, cy, r):
    return "M%s A%s 0 1 1 %s A%s 0 1 1 %s Z" % (
        fmt_pts(cx - r, cy), fmt_pts(r, r), fmt_pts(cx + r, cy), fmt_pts(r, r), fmt_pts(cx - r, cy))


def ellipse_d(cx, cy, rx, ry):
    return "M%s A%s 0 1 1 %s A%s 0 1 1 %s Z" % (
        fmt_pts(cx - rx, cy), fmt_pts(rx, ry), fmt_pts(cx + rx, cy), fmt_pts(rx, ry), fmt_pts(cx - rx, cy))


def rect_d(x, y, w, h):
    return "M%s H%s V%s H%s Z" % (fmt_pts(x, y), fmt_pts(x + w), fmt_pts(y + h), fmt_pts(x))


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s H%s A%s 0 0 1 %s V%s A%s 0 0 1 %s H%s A%s 0 0 1 %s V%s A%s 0 0 1 %s Z" % (
        fmt_pts(x + r, y), fmt_pts(x + w - r), fmt_pts(r, r), fmt_pts(x + w, y + r),
        fmt_pts(y + h - r), fmt_pts(r, r), fmt_pts(x + w - r, y + h),
        fmt_pts(x + r), fmt_pts(r, r), fmt_pts(x, y + h - r),
        fmt_pts(y + r), fmt_pts(r, r), fmt_pts(x + r, y)))


def poly_d(points, closed=True):
    s = "M" + fmt_pts(*points[0])
    for p in points[1:]:
        s += " L" + fmt_pts(*p)
    return s + (" Z" if closed else "")


def clip_to_rect(points, x0, y0, x1, y1):
    """The part of a convex or concave polygon inside a rectangle
    (Sutherland-Hodgman), so art can be kept within a frame."""
    def clip(pts, inside, cut):
        out = []
        for i, cur in enumerate(pts):
            prev = pts[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    pts = list(points)
    for inside, cut in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                        (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not pts:
            break
        pts = clip(pts, inside, cut)
    return pts


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_d(cx, cy, r_out, r_in=None, n=5, rot=-90):
    if r_in is None:
        r_in = r_out * 0.48
    return poly_d(star_points(cx, cy, r_out, r_in, n, rot))


def round_star_d(cx, cy, r_out, r_in=None, n=5, rot=-90):
    """A star with softly rounded points (friendlier than sharp spikes)."""
    if r_in is None:
        r_in = r_out * 0.5
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    return smooth_d(pts, tension=0.18)


def smooth_d(points, closed=True, tension=0.5):
    """A smooth curve through the points (Catmull-Rom turned into cubics)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    t = tension / 3.0 * 2.0
    s = "M" + fmt_pts(*points[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2)
        s += " C" + fmt_pts(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    return s + (" Z" if closed else "")


def arc_pts(cx, cy, rx, ry, a0, a1, steps=12):
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# ------------------------------------------------------------------ paints

def stroke(width=6, color=INK, alpha=None, cap="round", join="round"):
    s = {"color": color, "width": num(width), "cap": cap, "join": join}
    if alpha is not None:
        s["alpha"] = num(alpha)
    return s


def linear(x1, y1, x2, y2, *stops):
    return {"linear": [num(x1), num(y1), num(x2), num(y2)], "stops": [list(st) for st in stops]}


def radial(cx, cy, r, *stops, focal=None):
    g = {"radial": [num(cx), num(cy), num(r)], "stops": [list(st) for st in stops]}
    if focal:
        g["focal"] = [num(focal[0]), num(focal[1])]
    return g


def P(d, fill=None, line=None, rule=None):
    """One path: SVG data, optional fill and stroke (use line=stroke(...))."""
    p = {"d": d}
    if fill is not None:
        p["fill"] = fill
    if line is not None:
        p["stroke"] = line
    if rule:
        p["fillRule"] = rule
    return p


def outlined(d, fill, width=6, color=INK):
    return P(d, fill, stroke(width, color))


def shade(hex_color, f):
    """Darkens (f < 1) or lightens (f > 1) a colour."""
    h = hex_color.lstrip("#")
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if f <= 1:
        r, g, b = r * f, g * f, b * f
    else:
        k = f - 1
        r, g, b = r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k
    return "#%02x%02x%02x" % (max(0, min(255, int(round(r)))), max(0, min(255, int(round(g)))),
                              max(0, min(255, int(round(b)))))


# --------------------------------------------------------------- placements

def place(symbol, name=None, x=0, y=0, scale=None, sx=None, sy=None, rot=None, alpha=None,
          visible=None, frm=None, to=None, keys=None, tween=None, ease=None, color=None,
          mouse=None, mask=None, is_mask=None):
    p = {"symbol": symbol}
    if name:
        p["name"] = name
    if frm is not None:
        p["from"] = frm
    if to is not None:
        p["to"] = to
    if x:
        p["x"] = num(x)
    if y:
        p["y"] = num(y)
    if scale is not None and scale != 1:
        p["scale"] = num(scale)
    if sx is not None:
        p["scaleX"] = num(sx)
    if sy is not None:
        p["scaleY"] = num(sy)
    if rot:
        p["rotation"] = num(rot)
    if alpha is not None:
        p["alpha"] = num(alpha)
    if visible is not None:
        p["visible"] = visible
    if color is not None:
        p["color"] = color
    if tween:
        p["tween"] = True
        if ease:
            p["ease"] = ease
    if keys:
        p["keys"] = keys
    if mouse is not None:
        p["mouseEnabled"] = mouse
    if mask:
        p["mask"] = mask
    if is_mask:
        p["isMask"] = True
    return p


def key(frame, tween=True, ease=None, **f):
    """A later keyframe: key(12, x=10, scale=1.2, alpha=0.5, ease="quadOut")."""
    k = {"frame": frame}
    names = {"sx": "scaleX", "sy": "scaleY", "rot": "rotation"}
    for n, v in f.items():
        n = names.get(n, n)
        k[n] = num(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
    if tween:
        k["tween"] = True
        if ease:
            k["ease"] = ease
    return k


# --------------------------------------------------------------------- Lib

class Lib:
    def __init__(self):
        self.symbols = {}

    def has(self, name):
        return name in self.symbols

    def _add(self, name, sym):
        if name in self.symbols:
            raise ValueError("symbol %s defined twice" % name)
        self.symbols[name] = sym
        return name

    def shape(self, name, paths):
        return self._add(name, {"type": "shape", "paths": list(paths)})

    def clip(self, name, children=(), frames=None, labels=None, stops=None, graphics=None,
             cls=None, scenes=None):
        s = {"type": "movieclip"}
        if cls:
            s["class"] = cls
        if frames is not None:
            s["frames"] = frames
        if labels:
            s["labels"] = dict(labels)
        if scenes:
            s["scenes"] = [{"name": n, "frames": f} for n, f in scenes]
        if stops is not None:
            s["stops"] = stops
        if graphics:
            s["graphics"] = list(graphics)
        s["children"] = list(children)
        return self._add(name, s)

    def text(self, name, box, text, size=32, color=INK, bold=True, align="center",
             font="DejaVu Sans", html=False, multiline=False, wrap=False, auto=None):
        s = {"type": "text", "box": [num(v) for v in box], "font": font, "size": num(size),
             "color": color, "bold": bold, "align": align}
        s["html" if html else "text"] = text
        if multiline:
            s["multiline"] = True
        if wrap:
            s["wordWrap"] = True
        if auto:
            s["autoSize"] = auto
        return self._add(name, s)

    def once(self, name, build):
        """Adds the symbol `name` by calling build() the first time it is asked for."""
        if name not in self.symbols:
            build()
            if name not in self.symbols:
                raise ValueError("builder did not add %s" % name)
        return name

    def document(self, root, exports=None, stage=None):
        doc = {"format": "clip", "version": 1, "root": root}
        if exports:
            doc["exports"] = dict(sorted(exports.items()))
        if stage:
            doc["stage"] = stage
        doc["symbols"] = self.symbols
        self._check(doc)
        return doc

    def _check(self, doc):
        """Catches authoring slips early: unknown symbols, labels beyond the frames."""
        syms = doc["symbols"]
        for req in [doc["root"]] + list((doc.get("exports") or {}).values()):
            if req not in syms:
                raise ValueError("unknown symbol %s" % req)
        for name, s in syms.items():
            if s["type"] != "movieclip":
                continue
            frames = s.get("frames", 1)
            for lbl, frs in (s.get("labels") or {}).items():
                for fr in (frs if isinstance(frs, list) else [frs]):
                    if not 1 <= fr <= frames:
                        raise ValueError("%s: label %s on frame %d of %d" % (name, lbl, fr, frames))
            for c in s["children"]:
                if c["symbol"] not in syms:
                    raise ValueError("%s: unknown child symbol %s" % (name, c["symbol"]))
                if c.get("to", frames) > frames or c.get("from", 1) < 1:
                    raise ValueError("%s: child %s outside the frames" % (name, c.get("name")))
                for k in c.get("keys", []):
                    if not c.get("from", 1) <= k["frame"] <= c.get("to", frames):
                        raise ValueError("%s: key of %s at frame %d outside [from, to]"
                                         % (name, c.get("name", c["symbol"]), k["frame"]))
            if isinstance(s.get("stops"), list):
                for f in s["stops"]:
                    if not 1 <= f <= frames:
                        raise ValueError("%s: stop on frame %d of %d" % (name, f, frames))


def dumps(doc):
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":")) + "\n"
