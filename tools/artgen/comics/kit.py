"""Page building for the comic strips: a 1136 x 640 page of panels with cream gutters, each panel a
clipped picture in its own coordinates, the chickens drawn with the game's rig, and the wordless
signs a strip speaks with (marks, motion lines, sparkles, notes, drops, thought bubbles).

The reader covers any window with the page at one scale, so on a 3:2 window about 88 px of each
side are cut: panels keep what matters inside x 100..1036."""

import math

import rig
from svgkit import OUTLINE, PALETTE, Doc, circle, ellipse, f, group, path, poly_d, rrect_d, shaded, star_points, \
    stroke_path

W, H = 1136, 640
GUTTER = 18
CREAM = "#fff4dc"
LINE = 5.0

# The panel layouts the strips use: rectangles (x, y, w, h) on the page.
_L, _T, _R, _B = 40, 26, W - 40, H - 26


def cols(n, top=_T, bottom=_B):
    """n panels side by side."""
    w = (_R - _L - GUTTER * (n - 1)) / n
    return [(_L + i * (w + GUTTER), top, w, bottom - top) for i in range(n)]


def rows_2_1(split=0.5):
    """Two panels on top, one wide below."""
    mid = _T + (_B - _T) * split
    return cols(2, _T, mid - GUTTER / 2) + [(_L, mid + GUTTER / 2, _R - _L, _B - mid - GUTTER / 2)]


def rows_1_2(split=0.5):
    """One wide panel on top, two below."""
    mid = _T + (_B - _T) * split
    return [(_L, _T, _R - _L, mid - GUTTER / 2 - _T)] + cols(2, mid + GUTTER / 2, _B)


def wide_narrow(share=0.62):
    """A wide panel and a narrow one."""
    w = (_R - _L - GUTTER) * share
    return [(_L, _T, w, _B - _T), (_L + w + GUTTER, _T, _R - _L - GUTTER - w, _B - _T)]


def narrow_wide(share=0.38):
    w = (_R - _L - GUTTER) * share
    return [(_L, _T, w, _B - _T), (_L + w + GUTTER, _T, _R - _L - GUTTER - w, _B - _T)]


def splash():
    return [(_L, _T, _R - _L, _B - _T)]


class Panel:
    """One panel: draw into it with add() in its own coordinates (0..w, 0..h, y down)."""

    def __init__(self, doc, x, y, w, h):
        self.doc, self.x, self.y, self.w, self.h = doc, x, y, w, h
        self.parts = []

    def add(self, *elements):
        self.parts.extend(e for e in elements if e)
        return self

    def render(self):
        r = 16
        d = rrect_d(0, 0, self.w, self.h, r)
        cid = self.doc.clip(d)
        inner = group(self.parts, clip_path="url(#%s)" % cid)
        return group([inner, path(d, fill="none", stroke=OUTLINE, stroke_width=LINE)],
                     transform="translate(%s %s)" % (f(self.x), f(self.y)))


class PageDoc(Doc):
    """A page document whose highlight masks reach every coordinate: props and chickens are drawn
    in their own turned and scaled spaces, where the page's rectangle would cut their highlights."""

    def text(self):
        region = 'x="0" y="0" width="%d" height="%d"' % (self.w, self.h)
        return Doc.text(self).replace(region, 'x="-4000" y="-4000" width="8000" height="8000"')


def page(layout, scenes):
    """A page: the layout's rectangles filled by the scene functions, one per panel, in order.
    Each scene gets its Panel and draws into it."""
    doc = PageDoc(W, H)
    doc.add(path(rrect_d(0, 0, W, H, 0), fill=CREAM))
    for rect, scene in zip(layout, scenes):
        p = Panel(doc, *rect)
        scene(p)
        doc.add(p.render())
    return doc


# ---------------------------------------------------------------------------------------------
# Backdrops


def fill(p, colour, y0=0, y1=None):
    y1 = p.h if y1 is None else y1
    p.add(path(rrect_d(-10, y0, p.w + 20, y1 - y0, 0), fill=colour))


def sky(p, top="#7cc8f0", bottom="#d8f0ff", horizon=None):
    horizon = p.h if horizon is None else horizon
    g = p.doc.linear([(0, top), (1, bottom)])
    p.add(path(rrect_d(-10, -10, p.w + 20, horizon + 10, 0), fill=g))


def grass(p, y, colour="#6fbf3f"):
    fill(p, PALETTE["earth"][0], y + 24)
    p.add(path(rrect_d(-10, y, p.w + 20, 30, 12), fill=colour, stroke=OUTLINE, stroke_width=4.0))


def room(p, wall="#f3d9a8", floor_y=None, floor="#c98d50", skirting=True):
    floor_y = p.h * 0.78 if floor_y is None else floor_y
    fill(p, wall, 0, floor_y)
    # soft vertical wall stripes
    for i in range(-1, int(p.w / 60) + 2):
        p.add(path(rrect_d(i * 60 + 20, 0, 24, floor_y, 0), fill="#ffffff", opacity=0.12))
    fill(p, floor, floor_y)
    for i in range(-1, int(p.w / 90) + 2):
        p.add(stroke_path("M%s %s L%s %s" % (f(i * 90), f(floor_y), f(i * 90 - 40), f(p.h)), OUTLINE, 2.0, 0.25))
    if skirting:
        p.add(path(rrect_d(-10, floor_y - 10, p.w + 20, 12, 0), fill="#fff4dc", stroke=OUTLINE, stroke_width=3.0))
    return floor_y


def dark(p, opacity=0.86):
    p.add(path(rrect_d(-10, -10, p.w + 20, p.h + 20, 0), fill="#120c08", opacity=opacity))


def speed_burst(p, cx, cy, colour="#fff2a8", n=18, r0=60):
    """Rays from a point behind the action: the moment something big happens."""
    rays = []
    R = max(p.w, p.h) * 1.2
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        rays.append(poly_d([(cx + math.cos(a0) * r0, cy + math.sin(a0) * r0), (cx + math.cos(a0) * R, cy + math.sin(a0) * R),
                            (cx + math.cos(a1) * R, cy + math.sin(a1) * R), (cx + math.cos(a1) * r0, cy + math.sin(a1) * r0)]))
    p.add(path(" ".join(rays), fill=colour, opacity=0.7))


# ---------------------------------------------------------------------------------------------
# Chickens


_BUILDS = {}
_PAD = 300  # the rig draws about its body centre; this keeps its coordinates positive


def chicken(p, colour, x, feet_y, s=1.6, flip=False, **pose):
    """A chicken of the game's rig standing with its feet at (x, feet_y), scaled s; `pose` as the
    rig's POSE (eyes, beak, wings, lean, fx...). `flip` mirrors it."""
    b = _BUILDS.get(colour) or _BUILDS.setdefault(colour, rig.build(colour))
    body = rig.draw(p.doc, b, pose, _PAD, _PAD)
    sx = -s if flip else s
    t = "translate(%s %s) scale(%s %s) translate(%s %s)" % (f(x), f(feet_y), f(sx), f(s), f(-_PAD),
                                                           f(-_PAD - b.bottom))
    p.add(group([body], transform=t))


def height(colour, s=1.6):
    """About how tall a chicken of that colour stands at scale s (feet to crest)."""
    b = _BUILDS.get(colour) or _BUILDS.setdefault(colour, rig.build(colour))
    return (b.bottom - b.top + 20) * s


# ---------------------------------------------------------------------------------------------
# Signs


def mark(p, x, y, kind="!", s=1.0, colour="#ff5a3a"):
    """An exclamation or question mark drawn as shapes (no lettering)."""
    if kind == "!":
        d = poly_d([(x - 9 * s, y - 40 * s), (x + 9 * s, y - 40 * s), (x + 5 * s, y - 4 * s), (x - 5 * s, y - 4 * s)])
        p.add(path(d, fill=colour, stroke=OUTLINE, stroke_width=3.0, stroke_linejoin="round"),
              circle(x, y + 8 * s, 7 * s, fill=colour, stroke=OUTLINE, stroke_width=3.0))
    else:
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
            f(x - 14 * s), f(y - 26 * s), f(x - 14 * s), f(y - 46 * s), f(x + 16 * s), f(y - 46 * s), f(x + 15 * s),
            f(y - 28 * s), f(x + 14 * s), f(y - 16 * s), f(x), f(y - 16 * s), f(x), f(y - 2 * s))
        p.add(stroke_path(d, OUTLINE, 14 * s), stroke_path(d, colour, 7 * s),
              circle(x, y + 9 * s, 6.5 * s, fill=colour, stroke=OUTLINE, stroke_width=3.0))


def motion(p, x, y, dx, dy, n=3, spread=18, length=60, colour=OUTLINE, width=4.0):
    """Speed lines trailing behind something moving towards (dx, dy)."""
    ln = math.hypot(dx, dy) or 1
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux
    for i in range(n):
        o = (i - (n - 1) / 2) * spread
        sx, sy = x + nx * o - ux * 10, y + ny * o - uy * 10
        p.add(stroke_path("M%s %s L%s %s" % (f(sx), f(sy), f(sx - ux * length * (0.7 + 0.3 * (i % 2))),
                                             f(sy - uy * length * (0.7 + 0.3 * (i % 2)))), colour, width, 0.8))


def sparkle(p, x, y, r=14, colour="#fff2a8"):
    p.add(path(poly_d(star_points(x, y, r, r * 0.32, 4)), fill=colour, stroke=OUTLINE, stroke_width=2.4,
               stroke_linejoin="round"))


def star(p, x, y, r=16, colour="#ffcc33"):
    p.add(path(poly_d(star_points(x, y, r, r * 0.45, 5, rot=-90)), fill=colour, stroke=OUTLINE, stroke_width=2.6,
               stroke_linejoin="round"))


def heart(p, x, y, s=1.0, colour="#ff5f8a"):
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(x), f(y + 14 * s), f(x - 22 * s), f(y), f(x - 12 * s), f(y - 18 * s), f(x), f(y - 8 * s),
        f(x + 12 * s), f(y - 18 * s), f(x + 22 * s), f(y), f(x), f(y + 14 * s))
    p.add(path(d, fill=colour, stroke=OUTLINE, stroke_width=2.8, stroke_linejoin="round"))


def note(p, x, y, s=1.0, colour=OUTLINE):
    p.add(ellipse(x, y, 8 * s, 6 * s, fill=colour, transform="rotate(-20 %s %s)" % (f(x), f(y))),
          stroke_path("M%s %s l0 %s l%s %s" % (f(x + 7 * s), f(y - 2 * s), f(-30 * s), f(12 * s), f(6 * s)), colour,
                      3.2 * s))


def drop(p, x, y, s=1.0, colour="#7fd0ff"):
    d = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        f(x), f(y - 14 * s), f(x + 7 * s), f(y - 3 * s), f(x + 8 * s), f(y + 2 * s), f(8 * s), f(8 * s),
        f(x - 8 * s), f(y + 2 * s), f(x - 7 * s), f(y - 3 * s), f(x), f(y - 14 * s))
    p.add(path(d, fill=colour, stroke="#2b6d9a", stroke_width=2.2))


def puff(p, x, y, r, colour="#ffffff", seed=3, opacity=1.0, line=OUTLINE):
    from svgkit import cloud
    parts = []
    cloud(parts, x, y, r, colour, line=line, lw=4.0, seed=seed, opacity=opacity)
    p.add(*parts)


def bubble(p, x, y, rx, ry, tail_to, inner=None):
    """A thought bubble with small circles trailing to `tail_to`; `inner(p, x, y)` draws the
    thought in its middle."""
    tx, ty = tail_to
    for k, r in ((0.25, 6), (0.5, 10)):
        p.add(circle(tx + (x - tx) * k, ty + (y - ty) * k, r, fill="#ffffff", stroke=OUTLINE, stroke_width=3.0))
    puff(p, x, y, max(rx, ry) * 1.25, seed=int(x + y))
    if inner:
        inner(p, x, y)


def shadow(p, x, y, rx, ry=None):
    p.add(ellipse(x, y, rx, ry or rx * 0.22, fill=OUTLINE, opacity=0.18))


def box(p, x, y, w, h, colours, r=8, width=4.0):
    p.add(shaded(p.doc, rrect_d(x, y, w, h, r), colours, min(w, h), width=width))


def shape(p, d, colours, size, width=4.0):
    p.add(shaded(p.doc, d, colours, size, width=width))
