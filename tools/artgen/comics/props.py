"""The things the strips are about, drawn in the game's look: the water dispenser and its cup, a
gold frame with the famous portrait, the nest and its eggs, the golf cart, the course, the
mountain and its snow, and the giant statue by the sea. Every function draws into a Panel at a
given place and scale."""

import math

from svgkit import OUTLINE, PALETTE, circle, ellipse, f, group, path, poly_d, rounded_poly_d, rrect_d, shaded, \
    smooth_closed_d, stroke_path

from comics.kit import box, puff, shape

WATER = ("#7fd0ff", "#3fa9e8", "#d4f1ff")
WHITE = ("#f4f7fa", "#c9d2dc", "#ffffff")
GOLD = PALETTE["gold"]
SKIN = ("#f0c890", "#c99a62", "#ffe2b8")
VERDIGRIS = ("#6fb8a0", "#4a8c78", "#a6e0cc")
SAND = PALETTE["sand"]
SNOW = PALETTE["snow"]


def _t(x, y, s, flip=False):
    return "translate(%s %s) scale(%s %s)" % (f(x), f(y), f(-s if flip else s), f(s))


# ---------------------------------------------------------------------------------------------
# Water dispenser


def dispenser(p, x, floor_y, s=1.0, level=0.75, bubbles=0, bottle=True):
    """A white cabinet with a blue tap and, on top, the big upside-down bottle filled to `level`."""
    g = []
    sub = _Sub(p)
    box(sub, -50, -170, 100, 170, WHITE, r=12)
    box(sub, -38, -120, 76, 44, ("#dde4ea", "#b5c0cb", "#ffffff"), r=8)
    box(sub, -10, -112, 20, 14, ("#3fa9e8", "#2377b0", "#8fd3ff"), r=4)
    box(sub, -30, -40, 60, 10, ("#b5c0cb", "#8c98a5", "#dde4ea"), r=4)
    if bottle:
        d = "M-40 -172 L-40 -270 Q-40 -300 -10 -300 L10 -300 Q40 -300 40 -270 L40 -172 Z"
        neck = rrect_d(-14, -184, 28, 18, 5)
        sub.add(shaded(p.doc, neck, WATER, 20, width=3.5))
        clip = p.doc.clip(d)
        inner = [path(d, fill="#e8f7ff", opacity=0.6)]
        top = -172 - 128 * level
        inner.append(path(rrect_d(-45, top, 90, 140, 0), fill=WATER[0], opacity=0.85))
        for i in range(bubbles):
            bx = -18 + (i * 17) % 36
            by = -190 - i * 22
            inner.append(circle(bx, by, 5 + (i % 3) * 3, fill="#ffffff", stroke="#2377b0", stroke_width=2.0))
        inner.append(path(rrect_d(-30, -290, 8, 100, 4), fill="#ffffff", opacity=0.7))
        sub.add(group(inner, clip_path="url(#%s)" % clip))
        sub.add(path(d, fill="none", stroke=OUTLINE, stroke_width=4.0))
        for yy in (-230, -260):
            sub.add(stroke_path("M-40 %d L40 %d" % (yy, yy), "#2377b0", 2.5, 0.6))
    p.add(group(sub.parts, transform=_t(x, floor_y, s)))


def cup(p, x, y, s=1.0, full=0.0, tilt=0):
    """A paper cup, its rim at (x, y), filled to `full`."""
    sub = _Sub(p)
    d = poly_d([(-14, 0), (14, 0), (9, 30), (-9, 30)])
    sub.add(shaded(p.doc, d, ("#ffffff", "#d5dde6", "#ffffff"), 18, width=3.0))
    if full > 0:
        sub.add(path(poly_d([(-13 + 4 * (1 - full), 30 - 30 * full), (13 - 4 * (1 - full), 30 - 30 * full),
                             (9, 29), (-9, 29)]), fill=WATER[0], opacity=0.9))
        sub.add(ellipse(0, 30 - 30 * full, 13 - 4 * (1 - full), 3, fill=WATER[2]))
    p.add(group(sub.parts, transform=_t(x, y, s) + " rotate(%s)" % f(tilt)))


def water_arc(p, x0, y0, x1, y1, lift=80, width=16):
    """A jet of water from (x0, y0) to (x1, y1)."""
    mx, my = (x0 + x1) / 2, min(y0, y1) - lift
    d = "M%s %s Q%s %s %s %s" % (f(x0), f(y0), f(mx), f(my), f(x1), f(y1))
    p.add(stroke_path(d, "#2377b0", width + 6), stroke_path(d, WATER[0], width), stroke_path(d, "#ffffff", width * 0.25, 0.8))


class _Sub:
    """Collects parts for a group drawn in the panel (same document, own transform)."""

    def __init__(self, p):
        self.doc = p.doc
        self.parts = []
        self.w, self.h = p.w, p.h

    def add(self, *e):
        self.parts.extend(x for x in e if x)
        return self


# ---------------------------------------------------------------------------------------------
# Museum


def museum_wall(p, floor_y=None):
    floor_y = p.h * 0.8 if floor_y is None else floor_y
    p.add(path(rrect_d(-10, -10, p.w + 20, floor_y + 10, 0), fill="#9c2f3a"))
    for i in range(-1, int(p.w / 48) + 2):
        p.add(path(rrect_d(i * 48, -10, 22, floor_y + 10, 0), fill="#000000", opacity=0.06))
    p.add(path(rrect_d(-10, floor_y - 16, p.w + 20, 16, 0), fill="#5e1820", stroke=OUTLINE, stroke_width=3.0))
    p.add(path(rrect_d(-10, floor_y, p.w + 20, p.h - floor_y + 10, 0), fill="#c9a46a"))
    for i in range(-1, int(p.w / 70) + 2):
        p.add(stroke_path("M%s %s L%s %s" % (f(i * 70), f(floor_y), f(i * 70 - 30), f(p.h)), OUTLINE, 2.0, 0.25))
    return floor_y


def frame(p, x, y, w, h, inner, s=1.0, lit=False):
    """A gold frame centred at (x, y), `inner(sub, w, h)` painting the picture in 0..w, 0..h."""
    sub = _Sub(p)
    if lit:
        sub.add(path(poly_d([(-w * 0.2, -h * 0.5 - 200), (w * 0.2, -h * 0.5 - 200), (w * 0.9, h * 0.7),
                             (-w * 0.9, h * 0.7)]), fill="#fff6c8", opacity=0.25))
    m = 18
    box(sub, -w / 2 - m, -h / 2 - m, w + 2 * m, h + 2 * m, GOLD, r=6, width=4.0)
    sub.add(path(rrect_d(-w / 2 - m + 6, -h / 2 - m + 6, w + 2 * m - 12, h + 2 * m - 12, 4), fill="none",
                 stroke="#d99a00", stroke_width=3.0))
    pic = _Sub(p)
    inner(pic, w, h)
    cid = p.doc.clip(rrect_d(0, 0, w, h, 0))
    sub.add(group([group(pic.parts, clip_path="url(#%s)" % cid)], transform="translate(%s %s)" % (f(-w / 2), f(-h / 2))))
    sub.add(path(rrect_d(-w / 2, -h / 2, w, h, 0), fill="none", stroke=OUTLINE, stroke_width=3.0))
    p.add(group(sub.parts, transform=_t(x, y, s)))


def portrait(moustache=False, comb=False):
    """The famous portrait: a calm lady with long dark hair and folded hands before a hazy valley,
    smiling faintly. With the strip's doodles: a curly moustache and a chicken's comb."""

    def inner(q, w, h):
        g = q.doc.linear([(0, "#9fb08a"), (0.55, "#c8b983"), (1, "#6e5a3a")])
        q.add(path(rrect_d(0, 0, w, h, 0), fill=g))
        q.add(path("M0 %s Q%s %s %s %s L%s %s Z" % (f(h * 0.45), f(w * 0.3), f(h * 0.3), f(w), f(h * 0.42), f(w),
                                                   f(h * 0.6)), fill="#7f8e6a", opacity=0.7))
        cx = w / 2
        # dress and shoulders
        q.add(shaded(q.doc, "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(cx - w * 0.42), f(h + 4), f(cx - w * 0.4), f(h * 0.58), f(cx), f(h * 0.55), f(cx), f(h * 0.55),
            f(cx + w * 0.4), f(h * 0.58), f(cx + w * 0.42), f(h + 4)), ("#4a3a2a", "#2e2418", "#6a5640"), w * 0.5,
            width=2.5))
        # hair behind
        q.add(path(smooth_closed_d([(cx - w * 0.2, h * 0.2), (cx, h * 0.1), (cx + w * 0.2, h * 0.2),
                                    (cx + w * 0.22, h * 0.62), (cx - w * 0.22, h * 0.62)]), fill="#2e2014",
                   stroke=OUTLINE, stroke_width=2.5))
        # face
        q.add(shaded(q.doc, "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
            f(cx - w * 0.13), f(h * 0.33), f(w * 0.13), f(h * 0.16), f(cx + w * 0.13), f(h * 0.33), f(w * 0.13),
            f(h * 0.16), f(cx - w * 0.13), f(h * 0.33)), SKIN, w * 0.26, width=2.5))
        for sx in (-1, 1):
            q.add(ellipse(cx + sx * w * 0.05, h * 0.31, 3, 2, fill=OUTLINE))
        q.add(stroke_path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.045), f(h * 0.41), f(cx), f(h * 0.425),
                                                   f(cx + w * 0.05), f(h * 0.405)), OUTLINE, 2.0))
        # folded hands
        q.add(shaded(q.doc, rrect_d(cx - w * 0.16, h * 0.8, w * 0.3, h * 0.08, 10), SKIN, 20, width=2.5))
        if moustache:
            for sx in (-1, 1):
                q.add(stroke_path("M%s %s q%s %s %s %s q%s %s %s %s" % (
                    f(cx), f(h * 0.385), f(sx * w * 0.06), f(-h * 0.03), f(sx * w * 0.11), f(h * 0.0),
                    f(sx * w * 0.03), f(-h * 0.04), f(sx * w * 0.0), f(-h * 0.05)), "#111111", 4.5))
        if comb:
            for i, dx in enumerate((-0.07, 0, 0.07)):
                q.add(circle(cx + dx * w, h * 0.13 - (6 if i == 1 else 0), w * 0.05, fill="none", stroke="#111111",
                             stroke_width=3.5))
    return inner


def landscape_picture(colour):
    def inner(q, w, h):
        q.add(path(rrect_d(0, 0, w, h, 0), fill="#bfe3f2"))
        q.add(path("M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (f(h * 0.6), f(w * 0.5), f(h * 0.3), f(w), f(h * 0.65), f(w),
                                                          f(h), f(h)), fill=colour))
        q.add(circle(w * 0.75, h * 0.25, h * 0.1, fill="#ffe27a"))
    return inner


def doodle_picture():
    """A child's drawing of a yellow chick: what the yellow chicken hung on the wall."""
    def inner(q, w, h):
        q.add(path(rrect_d(0, 0, w, h, 0), fill="#ffffff"))
        q.add(stroke_path("M%s %s L%s %s L%s %s Z" % (f(w * 0.5), f(h * 0.72), f(w * 0.28), f(h * 0.34), f(w * 0.72),
                                                      f(h * 0.34)), "#e0a800", 5))
        q.add(circle(w * 0.42, h * 0.42, 4, fill=OUTLINE), circle(w * 0.58, h * 0.42, 4, fill=OUTLINE))
        q.add(stroke_path("M%s %s l%s %s l%s %s" % (f(w * 0.46), f(h * 0.5), f(w * 0.04), f(h * 0.06), f(w * 0.04),
                                                    f(-h * 0.06)), "#ff8a1a", 4))
        q.add(stroke_path("M%s %s l0 %s M%s %s l0 %s" % (f(w * 0.44), f(h * 0.72), f(h * 0.12), f(w * 0.56),
                                                         f(h * 0.72), f(h * 0.12)), "#ff8a1a", 4))
        q.add(circle(w * 0.82, h * 0.16, h * 0.08, fill="none", stroke="#ffb800", stroke_width=4))
    return inner


def rope_barrier(p, x0, x1, floor_y, s=1.0):
    for x in (x0, x1):
        box(p, x - 6 * s, floor_y - 90 * s, 12 * s, 90 * s, GOLD, r=4, width=3.0)
        p.add(circle(x, floor_y - 94 * s, 10 * s, fill=GOLD[0], stroke=OUTLINE, stroke_width=3.0))
        p.add(ellipse(x, floor_y, 22 * s, 6 * s, fill=GOLD[1], stroke=OUTLINE, stroke_width=3.0))
    d = "M%s %s Q%s %s %s %s" % (f(x0), f(floor_y - 80 * s), f((x0 + x1) / 2), f(floor_y - 40 * s), f(x1),
                                 f(floor_y - 80 * s))
    p.add(stroke_path(d, OUTLINE, 12 * s), stroke_path(d, "#c0303c", 8 * s))


def siren(p, x, y, s=1.0, on=True):
    if on:
        for a in range(0, 360, 30):
            r = math.radians(a)
            p.add(stroke_path("M%s %s L%s %s" % (f(x + math.cos(r) * 40 * s), f(y + math.sin(r) * 40 * s),
                                                 f(x + math.cos(r) * 90 * s), f(y + math.sin(r) * 90 * s)),
                              "#ff3a2a", 8 * s, 0.7))
    box(p, x - 26 * s, y + 10 * s, 52 * s, 14 * s, ("#8c98a5", "#5f6d82", "#c2cede"), r=4)
    p.add(shaded(p.doc, "M%s %s A%s %s 0 0 1 %s %s Z" % (f(x - 22 * s), f(y + 10 * s), f(22 * s), f(26 * s),
                                                        f(x + 22 * s), f(y + 10 * s)),
                 ("#ff3a2a", "#b02a1f", "#ffb0a0") if on else ("#a04038", "#702a22", "#c06058"), 30 * s, width=3.0))


def marker(p, x, y, s=1.0, angle=-30):
    sub = _Sub(p)
    box(sub, -5, -34, 10, 44, ("#2f2f3a", "#1b1b22", "#5c5c70"), r=3, width=2.5)
    sub.add(path(poly_d([(-4, 10), (4, 10), (0, 20)]), fill="#111111", stroke=OUTLINE, stroke_width=2.0))
    p.add(group(sub.parts, transform=_t(x, y, s) + " rotate(%s)" % f(angle)))


# ---------------------------------------------------------------------------------------------
# Eggs


def nest(p, x, y, s=1.0, eggs=3, cracks=0, wobble=0):
    """A straw nest centred at (x, y) (its rim) with eggs in it; `cracks` eggs show cracks."""
    sub = _Sub(p)
    for i in range(eggs):
        ex = (i - (eggs - 1) / 2) * 38
        a = (wobble * (1 if i % 2 else -1))
        egg(sub, ex, -14, 1.0, crack=i < cracks, angle=a)
    d = "M-95 -10 Q-90 40 0 44 Q90 40 95 -10 Q0 10 -95 -10 Z"
    sub.add(shaded(p.doc, d, ("#c98d50", "#8a5a32", "#e8b878"), 50, width=4.0))
    for k in range(9):
        xx = -85 + k * 21
        sub.add(stroke_path("M%s %s q10 12 24 4" % (f(xx), f(-2 + (k % 3) * 10)), "#7a4a22", 3.0))
    p.add(group(sub.parts, transform=_t(x, y, s)))


def egg(q, x, y, s=1.0, crack=False, angle=0):
    d = "M0 -34 C20 -34 28 -6 28 8 C28 26 16 34 0 34 C-16 34 -28 26 -28 8 C-28 -6 -20 -34 0 -34 Z"
    parts = [shaded(q.doc, d, PALETTE["egg"], 56, width=3.5)]
    for sx, sy in ((-8, -6), (10, 4), (-2, 16)):
        parts.append(circle(sx, sy, 2.6, fill="#d8c29a"))
    if crack:
        parts.append(stroke_path("M-26 0 L-14 -8 L-6 2 L4 -8 L12 2 L26 -4", OUTLINE, 3.0))
    q.add(group(parts, transform="translate(%s %s) scale(%s) rotate(%s)" % (f(x), f(y), f(s), f(angle))))


def shell_half(q, x, y, s=1.0, top=False):
    d = ("M-28 0 C-28 -22 -16 -34 0 -34 C16 -34 28 -22 28 0 L18 -8 L8 2 L-2 -8 L-12 2 L-20 -6 Z" if top else
         "M-28 0 L-18 -8 L-8 2 L2 -8 L12 2 L20 -6 L28 0 C28 20 16 30 0 30 C-16 30 -28 20 -28 0 Z")
    q.add(group([shaded(q.doc, d, PALETTE["egg"], 50, width=3.5)], transform=_t(x, y, s)))


def worm(p, x, y, s=1.0):
    d = "M%s %s q10 -14 20 0 t20 0 t20 0" % (f(x - 30 * s), f(y))
    p.add(stroke_path(d, OUTLINE, 12 * s), stroke_path(d, "#ff8a9a", 8 * s))


# ---------------------------------------------------------------------------------------------
# Golf


def golf_course(p, horizon=None, flag_x=None, pond=None, bunker=None):
    horizon = p.h * 0.42 if horizon is None else horizon
    g = p.doc.linear([(0, "#7cc8f0"), (1, "#d8f0ff")])
    p.add(path(rrect_d(-10, -10, p.w + 20, horizon + 20, 0), fill=g))
    p.add(path("M-10 %s Q%s %s %s %s L%s %s L-10 %s Z" % (f(horizon + 10), f(p.w * 0.3), f(horizon - 40),
                                                          f(p.w + 10), f(horizon), f(p.w + 10), f(p.h + 10),
                                                          f(p.h + 10)), fill="#5aa836", stroke=OUTLINE,
               stroke_width=3.0))
    p.add(path("M-10 %s Q%s %s %s %s L%s %s L-10 %s Z" % (f(horizon + 60), f(p.w * 0.6), f(horizon + 20),
                                                          f(p.w + 10), f(horizon + 70), f(p.w + 10), f(p.h + 10),
                                                          f(p.h + 10)), fill="#7fd04f"))
    for i in range(int(p.w / 80) + 1):
        p.add(path(rrect_d(i * 80, horizon + 60, 40, p.h, 0), fill="#ffffff", opacity=0.06))
    if pond:
        px, py, pr = pond
        p.add(ellipse(px, py, pr, pr * 0.28, fill="#3fa9e8", stroke=OUTLINE, stroke_width=4.0))
        p.add(ellipse(px - pr * 0.3, py - pr * 0.06, pr * 0.3, pr * 0.05, fill="#ffffff", opacity=0.5))
    if bunker:
        bx, by, br = bunker
        p.add(ellipse(bx, by, br, br * 0.3, fill=SAND[0], stroke=OUTLINE, stroke_width=4.0))
        p.add(ellipse(bx + br * 0.1, by + br * 0.06, br * 0.7, br * 0.15, fill=SAND[2], opacity=0.6))
    if flag_x is not None:
        flag(p, flag_x, horizon + 40, 0.7)
    return horizon


def flag(p, x, y, s=1.0, hole=True):
    if hole:
        p.add(ellipse(x, y, 22 * s, 7 * s, fill="#1e3a12", stroke=OUTLINE, stroke_width=2.5))
    p.add(stroke_path("M%s %s L%s %s" % (f(x), f(y), f(x), f(y - 150 * s)), OUTLINE, 6 * s),
          stroke_path("M%s %s L%s %s" % (f(x), f(y), f(x), f(y - 150 * s)), "#ffffff", 3 * s))
    p.add(path(poly_d([(x, y - 150 * s), (x + 60 * s, y - 132 * s), (x, y - 112 * s)]), fill="#e8402e",
               stroke=OUTLINE, stroke_width=3.0, stroke_linejoin="round"))


def golf_ball(p, x, y, r=10):
    p.add(circle(x, y, r, fill="#ffffff", stroke=OUTLINE, stroke_width=max(2.0, r / 5)))
    for dx, dy in ((-0.3, -0.2), (0.25, -0.3), (0.0, 0.2), (0.35, 0.25), (-0.35, 0.3)):
        p.add(circle(x + dx * r, y + dy * r, r * 0.1, fill="#c9d2dc"))


def golf_cart(p, x, ground_y, s=1.0, flip=False, wheel_turn=0, riders=None):
    """The golf cart standing on ground_y, centred at x; `riders(sub)` draws whoever sits in it
    (in the cart's coordinates: seat at about (-20, -70), driver at (40, -70))."""
    sub = _Sub(p)
    # roof on two posts
    for px in (-80, 70):
        sub.add(stroke_path("M%s -70 L%s -200" % (px, px), OUTLINE, 9), stroke_path("M%s -70 L%s -200" % (px, px),
                                                                                    "#c9d2dc", 5))
    box(sub, -100, -214, 196, 22, ("#5cc43b", "#3e9424", "#9be66f"), r=10)
    if riders:
        riders(sub)
    # body
    body = "M-120 -30 L-120 -80 Q-120 -92 -108 -92 L-40 -92 L-30 -60 L60 -60 L100 -100 Q110 -108 118 -100 " \
           "L130 -40 Q132 -24 118 -24 L-110 -24 Q-120 -24 -120 -30 Z"
    sub.add(shaded(p.doc, body, WHITE, 60, width=4.5))
    box(sub, -110, -52, 230, 12, ("#5cc43b", "#3e9424", "#9be66f"), r=5, width=3.0)
    # golf bag at the back
    box(sub, -132, -128, 26, 70, ("#e8402e", "#b02a1f", "#ff7a5c"), r=8, width=3.0)
    for k, dx in enumerate((-126, -118, -110)):
        sub.add(stroke_path("M%d -128 L%d -150" % (dx, dx - 4 + k * 4), OUTLINE, 4))
    for wx in (-80, 80):
        wheel(sub, wx, -22, 24, wheel_turn)
    p.add(group(sub.parts, transform=_t(x, ground_y, s, flip)))


def wheel(q, x, y, r, turn=0):
    q.add(circle(x, y, r, fill="#2f2f3a", stroke=OUTLINE, stroke_width=4.0))
    q.add(circle(x, y, r * 0.55, fill="#c9d2dc", stroke=OUTLINE, stroke_width=3.0))
    for k in range(3):
        a = math.radians(turn + k * 60)
        q.add(stroke_path("M%s %s L%s %s" % (f(x - math.cos(a) * r * 0.5), f(y - math.sin(a) * r * 0.5),
                                             f(x + math.cos(a) * r * 0.5), f(y + math.sin(a) * r * 0.5)), OUTLINE, 2.5))
    q.add(circle(x, y, r * 0.14, fill=OUTLINE))


def dust(p, x, y, r=26, n=3, dx=-1, colour="#f0e2c0", seed=5):
    for i in range(n):
        puff(p, x + dx * i * r * 1.1, y - i * 4, r * (1 - i * 0.18), colour, seed=seed + i, opacity=0.95)


# ---------------------------------------------------------------------------------------------
# Snow


def mountains(p, peak_x=None, peak_y=None, snowline=0.5):
    """Sky and a big snowy peak with smaller ones behind."""
    g = p.doc.linear([(0, "#6fb6e8"), (1, "#e4f4ff")])
    p.add(path(rrect_d(-10, -10, p.w + 20, p.h + 20, 0), fill=g))
    for bx, by, bw in ((p.w * 0.15, p.h * 0.35, p.w * 0.5), (p.w * 0.85, p.h * 0.3, p.w * 0.55)):
        p.add(path(poly_d([(bx - bw / 2, p.h), (bx, by), (bx + bw / 2, p.h)]), fill="#b8cde0", stroke=OUTLINE,
                   stroke_width=3.0, stroke_linejoin="round"))
    px = p.w * 0.5 if peak_x is None else peak_x
    py = p.h * 0.12 if peak_y is None else peak_y
    rock = poly_d([(px - p.w * 0.8, p.h + 10), (px, py), (px + p.w * 0.8, p.h + 10)])
    p.add(shaded(p.doc, rock, ("#8a9aac", "#66778a", "#b4c2d0"), p.h, width=4.0))
    cap = rounded_poly_d([(px - p.w * 0.8 * snowline, py + (p.h - py) * snowline),
                          (px - p.w * 0.25 * snowline, py + (p.h - py) * snowline * 0.85), (px, py),
                          (px + p.w * 0.3 * snowline, py + (p.h - py) * snowline * 0.9),
                          (px + p.w * 0.8 * snowline, py + (p.h - py) * snowline)], 8)
    p.add(shaded(p.doc, cap, SNOW, p.h * 0.3, width=4.0))


def snow_slope(p, y0, y1):
    """Snow from the left edge at y0 down to the right edge at y1."""
    d = poly_d([(-10, y0), (p.w + 10, y1), (p.w + 10, p.h + 10), (-10, p.h + 10)])
    p.add(shaded(p.doc, d, SNOW, p.h * 0.5, width=4.0))


def snowball(p, x, y, r):
    p.add(shaded(p.doc, "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
        f(x - r), f(y), f(r), f(r), f(x + r), f(y), f(r), f(r), f(x - r), f(y)), SNOW, r * 2, width=4.0))
    for k in range(5):
        a = k * 1.3
        p.add(stroke_path("M%s %s q%s %s %s %s" % (f(x + math.cos(a) * r * 0.5), f(y + math.sin(a) * r * 0.5),
                                                   f(r * 0.1), f(r * 0.1), f(r * 0.2), f(0)), "#c4d6ea", 3.0))


def sled(p, x, y, s=1.0):
    sub = _Sub(p)
    box(sub, -70, -30, 140, 18, PALETTE["wood_light"], r=6)
    sub.add(stroke_path("M-80 0 L60 0 Q84 0 84 -22", OUTLINE, 9), stroke_path("M-80 0 L60 0 Q84 0 84 -22", "#e8402e", 5))
    for sx in (-40, 40):
        sub.add(stroke_path("M%d -12 L%d 0" % (sx, sx), OUTLINE, 5))
    p.add(group(sub.parts, transform=_t(x, y, s)))


def snowflakes(p, n=30, seed=7):
    from svgkit import Rand
    r = Rand(seed)
    for _ in range(n):
        p.add(circle(r.uniform(0, p.w), r.uniform(0, p.h), r.uniform(2, 5), fill="#ffffff", opacity=0.9))


# ---------------------------------------------------------------------------------------------
# The statue by the sea


def sea(p, horizon, colour="#2f8fd0"):
    p.add(path(rrect_d(-10, horizon, p.w + 20, p.h - horizon + 10, 0), fill=colour))
    for k in range(int((p.h - horizon) / 26) + 1):
        y = horizon + 14 + k * 26
        for i in range(int(p.w / 90) + 1):
            x = i * 90 + (k % 2) * 45
            p.add(stroke_path("M%s %s q12 -8 24 0" % (f(x), f(y)), "#8fd3ff", 3.0, 0.8))


def statue(p, x, base_y, s=1.0, torch=True, torch_rider=None, crown_riders=None):
    """A giant robed statue on a stone pedestal, raising a torch in its right hand and holding a
    tablet in its left; `torch_rider(sub, tx, ty)` draws whoever sits in the torch's cup;
    `crown_riders(sub, points)` those on the crown's rays."""
    sub = _Sub(p)
    # pedestal
    box(sub, -120, -170, 240, 170, PALETTE["stone"], r=6)
    box(sub, -150, -30, 300, 30, PALETTE["stone"], r=6)
    box(sub, -100, -200, 200, 34, PALETTE["stone"], r=6)
    for yy in (-120, -70):
        sub.add(stroke_path("M-110 %d L110 %d" % (yy, yy), "#6e7680", 3.0))
    # robe
    robe = "M-70 -200 Q-80 -380 -50 -520 L50 -520 Q80 -380 74 -200 Z"
    sub.add(shaded(p.doc, robe, VERDIGRIS, 140, width=4.5))
    for k in range(5):
        xx = -50 + k * 25
        sub.add(stroke_path("M%d -500 Q%d -360 %d -210" % (xx, xx - 8, xx + 4), VERDIGRIS[1], 3.5))
    # left arm with tablet
    box(sub, -92, -470, 40, 90, VERDIGRIS, r=14)
    box(sub, -108, -450, 44, 70, ("#8fc8b4", "#5e9a86", "#b8e6d6"), r=4, width=3.5)
    # raised right arm and torch
    arm = "M30 -500 L70 -510 L96 -700 L66 -706 Z"
    sub.add(shaded(p.doc, arm, VERDIGRIS, 30, width=4.0))
    sub.add(path(poly_d([(66, -700), (100, -700), (92, -740), (74, -740)]), fill=GOLD[1], stroke=OUTLINE,
                 stroke_width=3.5, stroke_linejoin="round"))
    tx, ty = 83, -744
    box(sub, tx - 26, ty - 14, 52, 16, GOLD, r=5, width=3.5)
    if torch_rider:
        torch_rider(sub, tx, ty - 14)
    elif torch:
        flame = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(tx - 22), f(ty - 14), f(tx - 30), f(ty - 50), f(tx - 4), f(ty - 80), f(tx), f(ty - 50), f(tx + 14),
            f(ty - 66), f(tx + 30), f(ty - 40), f(tx + 22), f(ty - 14))
        sub.add(shaded(p.doc, flame, ("#ffcf3a", "#ff6a1a", "#fff2a8"), 40, width=3.5))
    # head and crown
    sub.add(shaded(p.doc, "M-40 -560 A40 44 0 1 1 40 -560 A40 44 0 1 1 -40 -560 Z", VERDIGRIS, 80, width=4.0))
    sub.add(path("M-20 -566 L-8 -566 M8 -566 L20 -566", stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round"))
    sub.add(stroke_path("M-12 -540 Q0 -534 12 -540", OUTLINE, 3.0))
    tips = []
    for k in range(7):
        a = math.radians(-90 + (k - 3) * 24)
        bx, by = math.cos(a) * 36, -590 + math.sin(a) * 14
        tip = (math.cos(a) * 92, -600 + math.sin(a) * 66)
        tips.append(tip)
        sub.add(path(poly_d([(bx - 8, by), tip, (bx + 8, by)]), fill=VERDIGRIS[0], stroke=OUTLINE,
                     stroke_width=3.5, stroke_linejoin="round"))
    box(sub, -46, -604, 92, 22, VERDIGRIS, r=8, width=3.5)
    if crown_riders:
        crown_riders(sub, tips)
    p.add(group(sub.parts, transform=_t(x, base_y, s)))


def island(p, x, y, w):
    p.add(path("M%s %s Q%s %s %s %s Z" % (f(x - w / 2), f(y + 10), f(x), f(y - 40), f(x + w / 2), f(y + 10)),
               fill="#7fd04f", stroke=OUTLINE, stroke_width=4.0))


def boat(p, x, y, s=1.0, riders=None):
    sub = _Sub(p)
    if riders:
        riders(sub)
    hull = "M-110 -40 L110 -40 Q100 0 60 6 L-70 6 Q-100 0 -110 -40 Z"
    sub.add(shaded(p.doc, hull, ("#e8402e", "#b02a1f", "#ff7a5c"), 40, width=4.0))
    sub.add(path(rrect_d(-104, -44, 208, 10, 4), fill="#fff4dc", stroke=OUTLINE, stroke_width=3.0))
    p.add(group(sub.parts, transform=_t(x, y, s)))


def sun(p, x, y, r, colour="#ffe27a"):
    p.add(circle(x, y, r * 1.5, fill=colour, opacity=0.3), circle(x, y, r, fill=colour, stroke=OUTLINE,
                                                                    stroke_width=3.0))


def seagull(p, x, y, s=1.0):
    p.add(stroke_path("M%s %s q%s %s %s %s q%s %s %s %s" % (f(x - 20 * s), f(y), f(10 * s), f(-12 * s), f(20 * s),
                                                          f(0), f(10 * s), f(-12 * s), f(20 * s), f(0)), OUTLINE,
                      3.5 * s))
