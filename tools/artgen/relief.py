"""Relief files and where their bodies land in a ground picture.

A relief file lists `item` elements like a level file; the game reads them with y negated and then
raised by 50, and builds each one's body by the class of its type. This module turns a relief file
into the outlines of those bodies, in level units (y up), and maps level points onto the pixels of
the ground picture "bg<theme><n>.png.pvr.ccz", which the game centres in the play field at
(0, g) with one picture pixel per screen pixel (1.5 per level unit):

    x = 320 + (px - PW/2) / 1.5        y = (g - 320) / 1.5 - (py - PH/2) / 1.5
"""

import math
import xml.etree.ElementTree as ET

PICTURE_W, PICTURE_H = 1136, 640
THEME_OFFSET = {"basic": -3.0, "snow": -5.0, "wildwest": -10.0}
SCALE = 1.5

BOX = {"BOX_HORIZONTAL", "BOX_VERTICAL", "SQUARE", "BOX_HORIZONTAL_WOOD", "BOX_HORIZONTAL_GLASS",
       "BOX_HORIZONTAL_STONE", "BOX_VERTICAL_WOOD", "BOX_VERTICAL_GLASS", "BOX_VERTICAL_STONE", "SQUARE_WOOD",
       "SQUARE_GLASS", "SQUARE_STONE", "BOX_TNT", "BOX_GIFT", "BOX_GROUND", "BOX_HORIZONTAL_GROUND", "SQUARE_GROUND"}
BALL = {"CIRCLE", "CIRCLE_GLASS", "CIRCLE_WHEEL", "CIRCLE_STONE", "COIN_SILVER", "COIN_GOLD"}
TRIANGLE = {"TRIANGLE", "TRIANGLE_GLASS", "TRIANGLE_STONE", "TRIANGLE_GROUND"}
TRAPEZE = {"TRAPEZE", "TRAPEZE_GLASS", "TRAPEZE_STONE", "TRAPEZE_GROUND"}


def level_to_picture(x, y, theme, pw=PICTURE_W, ph=PICTURE_H):
    g = THEME_OFFSET[theme]
    return pw / 2 + SCALE * (x - 320.0), ph / 2 + (g - 320.0) - SCALE * y


def picture_to_level(px, py, theme, pw=PICTURE_W, ph=PICTURE_H):
    g = THEME_OFFSET[theme]
    return 320.0 + (px - pw / 2) / SCALE, (g - 320.0) / SCALE - (py - ph / 2) / SCALE


def _num(el, name):
    v = el.get(name)
    try:
        return float(v) if v is not None else 0.0
    except ValueError:
        return 0.0


# The game builds a box's body a hundredth smaller than its item (Classes/objects/blocks.cpp).
BOX_SHRINK = 0.99


def body_outline(kind, w, h):
    """The body's outline in its own frame (level units, y up), as the game's classes make it."""
    if kind in BOX:
        a, b = BOX_SHRINK * w, BOX_SHRINK * h
        return [(-a, -b), (a, -b), (a, b), (-a, b)]
    if kind in BALL:
        return [(h * math.cos(2 * math.pi * i / 64), h * math.sin(2 * math.pi * i / 64)) for i in range(64)]
    if kind in TRIANGLE:
        return [(0, h), (-w, -h), (w, -h)]
    if kind in TRAPEZE:
        return [(-0.5 * w, -h), (0.5 * w, -h), (w, h), (-w, h)]
    if kind == "PENTA":
        return [(0, h), (-w, 0.22 * h), (-0.31 * w, -h), (0.31 * w, -h), (w, 0.22 * h)]
    if kind == "SEXTA":
        return [(0, -h), (w, -0.5 * h), (w, 0.5 * h), (0, h), (-w, 0.5 * h), (-w, -0.5 * h)]
    return None


def as_placed(body):
    """The body at the size its item gives, as the relief file places it: a box grown back by the
    game's hundredth, so that boxes the file stacks edge to edge touch again."""
    if body.kind not in BOX:
        return body
    cx = sum(x for x, _ in body.points) / len(body.points)
    cy = sum(y for _, y in body.points) / len(body.points)
    k = 1.0 / BOX_SHRINK
    return Body(body.kind, [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in body.points])


class Body:
    def __init__(self, kind, points):
        self.kind = kind
        self.points = points  # level units, y up, counter-clockwise

    def contains(self, x, y):
        inside = False
        n = len(self.points)
        for i in range(n):
            x1, y1 = self.points[i]
            x2, y2 = self.points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                if xc > x:
                    inside = not inside
        return inside


def read(path):
    """The relief bodies of one file; items whose type builds no solid body are left out (types
    without a class, and the shapes no ground is made of: eggs, bombs, chickens)."""
    root = ET.parse(path).getroot()
    bodies = []
    for el in root.findall("item"):
        kind = el.get("type", "")
        w, h = _num(el, "width") / 2, _num(el, "height") / 2
        outline = body_outline(kind, w, h)
        if outline is None or w <= 0 or h <= 0:
            continue
        # a hidden ball is only a sensor: nothing stands on it, so nothing is drawn
        if kind in BALL and el.get("visible") is not None and el.get("visible") != "true":
            continue
        x = _num(el, "x")
        y = -_num(el, "y") + 50.0
        ang = -math.radians(_num(el, "rotation"))
        ca, sa = math.cos(ang), math.sin(ang)
        pts = [(x + vx * ca - vy * sa, y + vx * sa + vy * ca) for vx, vy in outline]
        bodies.append(Body(kind, pts))
    return bodies


def inside_any(bodies, x, y, skip=None):
    return any(b is not skip and b.contains(x, y) for b in bodies)


def exposed_top_runs(bodies, step=2.0, min_up=0.3, probe=2.5):
    """Stretches of body edges that face upwards and have open air above them: the surface a lip
    of grass or snow lies on. Each run is (body, list of level points)."""
    runs = []
    for b in bodies:
        for run in _body_runs(bodies, b, step, min_up, probe):
            runs.append((b, run))
    return runs


def _body_runs(bodies, b, step, min_up, probe):
    """The open top runs of one body, with runs of neighbouring edges joined into one line."""
    runs = []
    if True:
        n = len(b.points)
        for i in range(n):
            (x1, y1), (x2, y2) = b.points[i], b.points[(i + 1) % n]
            ln = math.hypot(x2 - x1, y2 - y1)
            if ln < 1e-6:
                continue
            nx, ny = (y2 - y1) / ln, -(x2 - x1) / ln  # outward for counter-clockwise outlines
            if ny < min_up:
                continue
            steps = max(1, int(ln / step))
            run = []
            for s in range(steps + 1):
                t = s / steps
                px, py = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
                if inside_any(bodies, px + nx * probe, py + ny * probe):
                    if len(run) > 1:
                        runs.append(run)
                    run = []
                else:
                    run.append((px, py))
            if len(run) > 1:
                runs.append(run)
    joined = []
    for run in runs:
        if joined and math.hypot(joined[-1][-1][0] - run[0][0], joined[-1][-1][1] - run[0][1]) < 1e-6:
            joined[-1].extend(run[1:])
        else:
            joined.append(list(run))
    # the outline is closed: the last run may continue into the first
    if len(joined) > 1 and math.hypot(joined[-1][-1][0] - joined[0][0][0], joined[-1][-1][1] - joined[0][0][1]) < 1e-6:
        joined[0] = joined.pop() + joined[0][1:]
    return joined
