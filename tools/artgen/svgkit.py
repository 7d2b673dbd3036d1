"""Shared SVG building blocks for every picture generator of the game.

Everything here speaks in frame pixels with the origin at the top left and y running down, as SVG
does. A generator builds `Doc`s, fills them with the helpers below and hands them to `Output`,
which writes them where the asset compiler looks:

    <gen>/art/sheets/<sheet>/<frame>.svg   -> frame "<frame>.png" of "<sheet>.plist"
    <gen>/art/images/<output>.svg          -> standalone image "<output>"

The look (outline colour and width, the one-step shading from the top left, rounded corners) lives
here so that all generators share it.
"""

import math
import os
import sys

OUTLINE = "#2b1d14"

# base / shade / highlight, per material or character
PALETTE = {
    "wood_light": ("#d9a35f", "#a8743a", "#f2c98c"),
    "wood_dark": ("#a86b35", "#7a4a22", "#c98d50"),
    "glass": ("#bfe8ff", "#7cc4ec", "#ffffff"),
    "stone": ("#9aa3ad", "#6e7680", "#c3cad1"),
    "earth": ("#8a5a32", "#6a4224", "#a8744a"),
    "grass": ("#6fbf3f", "#4e9a2a", "#9be06a"),
    "snow": ("#eef6ff", "#c4d6ea", "#ffffff"),
    "sand": ("#d8a460", "#b5823f", "#f0c787"),
    "steel": ("#8c9bb0", "#5f6d82", "#c2cede"),
    "red": ("#e8402e", "#b02a1f", "#ff7a5c"),
    "blue": ("#3fa9e8", "#2377b0", "#8fd3ff"),
    "yellow": ("#ffd23a", "#d9a514", "#fff08a"),
    "egg": ("#fff6e6", "#e8d3b0", "#ffffff"),
    "tnt": ("#d8342a", "#a02218", "#f0685c"),
    "bomb": ("#2f2f3a", "#1b1b22", "#5c5c70"),
    "gold": ("#ffcc33", "#d99a00", "#fff2a8"),
    "silver": ("#d5dbe3", "#9aa4b1", "#ffffff"),
    "penta": ("#ff5fa2", "#c9307a", "#ffb3d3"),
    "sexta": ("#8a5cff", "#5a34c4", "#c4abff"),
    "beak": ("#ffa02e", "#d9731a", "#ffd08a"),
    "char": ("#3a3030", "#231c1c", "#5a4a48"),
    "cream": ("#fff4dc", "#e8d6b0", "#ffffff"),
}

SPARK = ("#ffcf3a", "#ff6a1a")


def outline_width(w, h):
    """About 1/25 of the smaller side, never a hairline and never heavier than 6 px."""
    return max(2.0, min(6.0, min(w, h) / 25.0))


def corner_radius(w, h, share=0.12):
    return min(w, h) * share


def f(v):
    """Compact number for SVG text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


# ---------------------------------------------------------------------------------------------
# Path data


def poly_d(points, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def rounded_poly_d(points, radius):
    """A closed polygon whose corners are rounded: each corner becomes a quadratic curve that
    starts and ends `radius` away from the vertex (less on short edges)."""
    n = len(points)
    if n < 3 or radius <= 0:
        return poly_d(points)
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        l1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        l2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        r1 = min(radius, l1 * 0.45)
        r2 = min(radius, l2 * 0.45)
        a = (p1[0] + (p0[0] - p1[0]) * r1 / l1, p1[1] + (p0[1] - p1[1]) * r1 / l1)
        b = (p1[0] + (p2[0] - p1[0]) * r2 / l2, p1[1] + (p2[1] - p1[1]) * r2 / l2)
        out.append((a, p1, b))
    d = "M%s %s" % (f(out[0][0][0]), f(out[0][0][1]))
    for i, (a, c, b) in enumerate(out):
        if i > 0:
            d += " L%s %s" % (f(a[0]), f(a[1]))
        d += " Q%s %s %s %s" % (f(c[0]), f(c[1]), f(b[0]), f(b[1]))
    return d + " Z"


def rrect_d(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s "
            "A%s %s 0 0 1 %s %s Z") % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def ellipse_d(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))


def smooth_closed_d(points, tension=1.0):
    """A closed Catmull-Rom curve through the points, as cubic Bezier segments."""
    n = len(points)
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def star_points(cx, cy, r_out, r_in, n, rot=0.0):
    out = []
    for i in range(2 * n):
        a = rot + math.pi * i / n - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_points(cx, cy, rx, ry, n, rot=0.0):
    return [(cx + rx * math.cos(rot + 2 * math.pi * i / n), cy + ry * math.sin(rot + 2 * math.pi * i / n))
            for i in range(n)]


def transform_points(points, dx=0.0, dy=0.0, angle_deg=0.0, cx=0.0, cy=0.0, sx=1.0, sy=1.0):
    """Scale about (cx, cy), rotate about it by angle_deg (clockwise on screen), then move."""
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for x, y in points:
        x0, y0 = (x - cx) * sx, (y - cy) * sy
        out.append((cx + x0 * ca - y0 * sa + dx, cy + x0 * sa + y0 * ca + dy))
    return out


# ---------------------------------------------------------------------------------------------
# Documents


class Doc:
    """One SVG picture of a fixed pixel size."""

    def __init__(self, width, height):
        self.w = int(round(width))
        self.h = int(round(height))
        self.defs = []
        self.body = []
        self._next = 0

    def uid(self, prefix="i"):
        self._next += 1
        return "%s%d" % (prefix, self._next)

    def add(self, *elements):
        for e in elements:
            if e:
                self.body.append(e)
        return self

    def clip(self, d, transform=None):
        cid = self.uid("c")
        t = ' transform="%s"' % transform if transform else ""
        self.defs.append('<clipPath id="%s"><path d="%s"%s/></clipPath>' % (cid, d, t))
        return cid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                    for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, units, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                    for o, c, a in _stops(stops))
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append('<radialGradient id="%s" gradientUnits="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">'
                         '%s</radialGradient>' % (gid, units, f(cx), f(cy), f(r), f(fx), f(fy), s))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return "url(#%s)" % fid

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n') % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                              "".join(self.body))


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


# ---------------------------------------------------------------------------------------------
# Elements


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, float) else v))
    return " ".join(out)


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def group(children, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(c for c in children if c))


def stroke_path(d, color=OUTLINE, width=3.0, opacity=None, cap="round"):
    return path(d, fill="none", stroke=color, stroke_width=float(width), stroke_linecap=cap,
                stroke_linejoin="round", stroke_opacity=opacity)


def outline(d, width):
    return path(d, fill="none", stroke=OUTLINE, stroke_width=float(width), stroke_linejoin="round")


def shaded(doc, d, colors, size, opacity=None, shade=0.12, light=0.09, width=None, line=True,
           extra=()):
    """A surface in the one look: base colour, a darker crescent on the side away from the light
    (bottom right), a highlight crescent towards it (top left), then the outline. `size` is the
    smaller side of the shape; `extra` are elements drawn inside the surface before the outline
    (grain, chips, facets), clipped to it."""
    base, dark, hi = colors
    cid = doc.clip(d)
    so = size * shade
    ho = size * light
    inner = [
        path(d, fill=dark),
        path(d, fill=base, transform="translate(%s %s)" % (f(-so * 0.7), f(-so))),
    ]
    # The highlight is the part of the surface that a copy moved towards the light does not
    # cover: a crescent along the top-left rim.
    mid = doc.uid("m")
    doc.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                    '<path d="%s" fill="#fff"/><path d="%s" fill="#000" transform="translate(%s %s)"/>'
                    '</mask>' % (mid, doc.w, doc.h, d, d, f(ho * 0.8), f(ho)))
    inner.append(path(d, fill=hi, mask="url(#%s)" % mid, opacity=0.9))
    inner.extend(extra)
    g = group(inner, clip_path="url(#%s)" % cid, opacity=opacity)
    if not line:
        return g
    w = outline_width(size, size) if width is None else width
    return g + outline(d, w)


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


# ---------------------------------------------------------------------------------------------
# Deterministic noise, so that regenerating gives the same pictures


class Rand:
    """A tiny linear congruential generator: the same seed always draws the same art."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def seed_of(text):
    h = 2166136261
    for ch in text.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


def cloud(parts, cx, cy, r, fill, line=OUTLINE, lw=3.0, seed=1, n=7, opacity=1.0, squash=0.8, layers=None):
    """A puffy cloud of overlapping circles with one outline around the whole (outline layer
    under the fill layer). With `layers` = (under, over) lists, several clouds share one outline."""
    rr = Rand(seed)
    circles = [(cx, cy, r * 0.62)]
    for i in range(n):
        a = 2 * math.pi * i / n + rr.uniform(-0.3, 0.3)
        d = r * rr.uniform(0.35, 0.5)
        circles.append((cx + math.cos(a) * d, cy + math.sin(a) * d * squash, r * rr.uniform(0.38, 0.52)))
    under = "".join(circle(x, y, rad + lw / 2, fill=line) for x, y, rad in circles) if line else ""
    over = "".join(circle(x, y, rad, fill=fill) for x, y, rad in circles)
    hi = "".join(circle(x - rad * 0.25, y - rad * 0.3, rad * 0.45, fill="#ffffff", opacity=0.25)
                 for x, y, rad in circles[1:4])
    if layers is not None:
        layers[0].append(under)
        layers[1].append(over + hi)
        return
    parts.append(group([under, over, hi], opacity=f(opacity)))


# ---------------------------------------------------------------------------------------------
# Output


class Output:
    """Writes the SVG sources of one generator under <gen>/art and removes, at `finish`, the files
    this generator wrote last time but no longer makes (so a renamed frame leaves no stale copy).
    Files are rewritten only when their text changed, so the asset compiler sees stable times."""

    def __init__(self, gen_dir, owner):
        self.root = os.path.join(gen_dir, "art")
        self.owner = owner
        self.written = []
        self.count = 0

    def _write(self, rel, text):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as fh:
                old = fh.read()
        if old != text:
            tmp = full + ".tmp"
            with open(tmp, "w", encoding="utf-8") as fh:
                fh.write(text)
            os.replace(tmp, full)
        self.written.append(rel)
        self.count += 1

    def sheet(self, sheet, frame, doc):
        """Frame "<frame>.png" of sheet <sheet>; `frame` is given without extension."""
        if frame.endswith(".png"):
            frame = frame[:-4]
        self._write(os.path.join("sheets", sheet, frame + ".svg"), doc.text())

    def image(self, name, doc):
        """Standalone image; `name` is the final asset name, e.g. "basic-sky.pvr.ccz"."""
        self._write(os.path.join("images", name + ".svg"), doc.text())

    def finish(self):
        record_dir = os.path.join(self.root, ".owners")
        os.makedirs(record_dir, exist_ok=True)
        record = os.path.join(record_dir, self.owner + ".txt")
        keep = set(self.written)
        if os.path.exists(record):
            with open(record, encoding="utf-8") as fh:
                for line in fh:
                    rel = line.strip()
                    if rel and rel not in keep:
                        full = os.path.join(self.root, rel)
                        if os.path.exists(full):
                            os.remove(full)
        with open(record, "w", encoding="utf-8") as fh:
            fh.write("\n".join(sorted(keep)) + "\n")
        print("%s: %d pictures" % (self.owner, self.count))


def main_args(argv=None):
    """The command line every generator accepts: --out <gen dir> [--levels <dir>]."""
    import argparse
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True, help="generated-source root (VANTORRA_GEN_DIR)")
    p.add_argument("--levels", default=None, help="folder with relief%%d.xml files")
    p.add_argument("--stamp", default=None, help="file to touch when done")
    a = p.parse_args(argv if argv is not None else sys.argv[1:])
    return a


def touch(stamp):
    if stamp:
        os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
        with open(stamp, "w") as fh:
            fh.write("done\n")
