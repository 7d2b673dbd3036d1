"""The chicken rig: one parameterised character that draws all three colours.

A `Build` says what a colour looks like (its body polygon in the physics body's own frame, the
size of eyes and beak, crest and tail); a pose (a dict, see POSE) says what it is doing in one
frame. `draw(doc, build, pose, cx, cy)` paints the chicken with its body centre at (cx, cy) of the
frame, in frame pixels (2 px per level unit), y down.

Parts and their pivots: the body squashes and stretches about the middle of its feet; the face
(eyes, lids, brows, beak, cheeks) and the crest turn together about the body centre when the head
tilts and slide when it shifts; each wing turns about its shoulder; each foot lifts on its own; the
tail turns about its root behind the body.

The UI pictures (title birds) can use the same rig: import rig, make a Doc, call draw().
"""

import math

from svgkit import (OUTLINE, PALETTE, circle, ellipse, ellipse_d, f, group, outline, path, poly_d,
                    rounded_poly_d, shaded, smooth_closed_d, stroke_path)

POSE = dict(
    lid=0.0,          # 0 open .. 1 closed (upper lid)
    eyes="open",      # open | happy (^ ^) | shut (squeezed) | x (dazed) | wide (shock) | sad
    pupil=(0.0, 0.0),  # pupil offset, share of the eye's radius
    pupil_size=1.0,
    brow=0.0,         # + angry (inner ends down), - worried (inner ends up)
    brow_lift=0.0,    # share of eye radius the brows move up
    beak=0.0,         # 0 closed .. 1 wide open
    teeth=False,      # a clenched row of teeth between the mandibles
    beak_dx=0.0,      # lower mandible slides sideways (chewing, grinding), px
    beak_scale=1.0,   # a bigger mouth for close-ups of the beak (grinding teeth)
    cheek=0.0,        # 0 .. 1 puffed cheeks
    tilt=0.0,         # head tilt, degrees clockwise
    face_dx=0.0, face_dy=0.0,
    sx=1.0, sy=1.0,   # body squash/stretch about the feet
    lean=0.0,         # degrees, whole body about the feet
    dy=0.0,           # whole figure up (-) or down (+), px
    dx=0.0,
    wing_l=0.0, wing_r=0.0,  # degrees raised outwards
    wing_front=None,  # "l" or "r": that wing is brought across the body (wiping, holding belly)
    tail=0.0,         # degrees the tail lifts
    foot_l=0.0, foot_r=0.0,  # px a foot is lifted
    fx=(),            # effects: tuples, see _effects
)


# What makes each colour a chicken of its own: the comb on its head (lobes, height, width in px),
# the wattle under its beak (length in px) and how far its tail feathers arch. Red is the heavy
# cock with a big comb and long wattles; blue is lanky with a small comb behind its crest and long
# arching tail feathers; yellow is the chick: a nub of a comb and a wisp of a wattle.
LOOKS = {
    "red": dict(comb=(4, 19, 38), wattle=13.0, tail_curve=0.30, tail_tilt=60),
    "blue": dict(comb=(3, 12, 21), wattle=8.0, tail_curve=0.65, tail_tilt=34),
    "yellow": dict(comb=(2, 8, 13), wattle=7.0, tail_curve=0.15, tail_tilt=62),
}
COMB = ("#d4162a", "#9e0e1c", "#ff6b78")
COMB_CHARRED = ("#4a2a24", "#301a16", "#6a4038")


class Build:
    def __init__(self, name, poly, foot_h, bulge, eye_r, eye_gap, eye_y, beak_w, beak_y, crest, tail_side=-1,
                 belly=0.55, tail_len=1.0, comb=None, wattle=None, tail_curve=None):
        self.name = name
        self.colors = PALETTE[name]
        self.poly = poly          # body polygon, px, body frame, y down, counter-clockwise on screen
        self.foot_h = foot_h
        self.bulge = bulge
        self.eye_r = eye_r
        self.eye_gap = eye_gap
        self.eye_y = eye_y
        self.beak_w = beak_w
        self.beak_y = beak_y
        self.crest = crest
        self.tail_side = tail_side
        self.belly = belly
        self.tail_len = tail_len
        looks = LOOKS.get(name, LOOKS["yellow"])
        self.comb = comb if comb is not None else looks["comb"]            # (lobes, height px, width px)
        self.wattle = wattle if wattle is not None else looks["wattle"]    # length px under the beak
        self.tail_curve = tail_curve if tail_curve is not None else looks["tail_curve"]
        self.tail_tilt = looks["tail_tilt"]  # degrees from upright the tail's middle feather leans back
        ys = [p[1] for p in poly]
        xs = [p[0] for p in poly]
        self.top, self.bottom = min(ys), max(ys)
        self.half_w = max(abs(x) for x in xs)


def chicken_polygon(colour, w, h):
    """The body polygon of each colour's physics body, in frame pixels with y down: w and h are
    the half width and half height (px) and the blue one's side corners sit at a fixed 0.2 m
    (6.4 level units, 12.8 px) below the centre."""
    if colour == "red":
        pts = [(0, 0.7 * h), (-0.7 * w, 0.2 * h), (-0.61 * w, -h), (0.61 * w, -h), (0.7 * w, 0.2 * h)]
    elif colour == "blue":
        side = -0.2 * 32 * 2
        pts = [(0.425 * w, -0.95 * h), (0.85 * w, side), (0.425 * w, 0.7 * h), (-0.425 * w, 0.7 * h),
               (-0.85 * w, side), (-0.425 * w, -0.95 * h)]
    else:
        pts = [(0, h), (-w, -h), (w, -h)]
    return [(x, -y) for x, y in pts]


# Nominal physics sizes (level units, full width x height) the frames are drawn for.
NOMINAL = {"red": (44, 44), "blue": (40, 52), "yellow": (36, 36)}
# The frame of each colour and where the body centre sits in it: the sprite stands spriteOffsetY
# level units above the body, i.e. 2 * offset px higher in the frame.
FRAME = {"red": (128, 128), "blue": (120, 144), "yellow": (112, 144)}
SPRITE_OFFSET_Y = {"red": 1, "blue": -1, "yellow": 4}


def body_centre(colour):
    fw, fh = FRAME[colour]
    return fw / 2.0, fh / 2.0 + 2 * SPRITE_OFFSET_Y[colour]


def build(colour):
    w, h = NOMINAL[colour]
    poly = chicken_polygon(colour, w, h)  # w, h are full sizes in units = half sizes in px at 2 px/unit
    if colour == "red":
        return Build("red", poly, foot_h=9, bulge=0.10, eye_r=9.5, eye_gap=11, eye_y=-6, beak_w=15, beak_y=8,
                     crest="comb", tail_side=-1, belly=0.6)
    if colour == "blue":
        return Build("blue", poly, foot_h=9, bulge=0.05, eye_r=9.5, eye_gap=12.5, eye_y=-14, beak_w=11, beak_y=1,
                     crest="curl", tail_side=1, belly=0.5, tail_len=1.15)
    return Build("yellow", poly, foot_h=8, bulge=0.035, eye_r=8, eye_gap=10, eye_y=4, beak_w=10, beak_y=16,
                 crest="spikes", tail_side=-1, belly=0.45, tail_len=0.55)


# ---------------------------------------------------------------------------------------------


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def silhouette(b):
    """The drawn body outline: the polygon with round corners and gently bulging sides; the bottom
    edge is lifted by the height of the feet, which reach the polygon's bottom."""
    poly = [(x, min(y, b.bottom - b.foot_h)) for x, y in b.poly]
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    pts = []
    n = len(poly)
    for i in range(n):
        a, c = poly[i], poly[(i + 1) % n]
        ln = math.hypot(c[0] - a[0], c[1] - a[1])
        flat = abs(a[1] - c[1]) < 1e-6 and a[1] >= b.bottom - b.foot_h - 1e-6
        nx, ny = (c[1] - a[1]) / ln, -(c[0] - a[0]) / ln
        # outward normal: away from the centre
        m = _lerp(a, c, 0.5)
        if (m[0] - cx) * nx + (m[1] - cy) * ny < 0:
            nx, ny = -nx, -ny
        k = 0.0 if flat else b.bulge * ln
        for t, bump in ((0.16, 0.55), (0.5, 1.0), (0.84, 0.55)):
            p = _lerp(a, c, t)
            pts.append((p[0] + nx * k * bump, p[1] + ny * k * bump))
    return pts


def _tf(pts, pose, b):
    """Body squash/stretch and lean about the feet, then the figure's move."""
    fy = b.bottom
    a = math.radians(pose["lean"])
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for x, y in pts:
        x0, y0 = x * pose["sx"], (y - fy) * pose["sy"]
        out.append((x0 * ca - y0 * sa + pose["dx"], fy + x0 * sa + y0 * ca + pose["dy"]))
    return out


def _face_point(b, pose, x, y):
    """Where a point of the face lands after the head tilt and shift and the body's squash."""
    (p,) = _tf([(x, y)], pose, b)
    fx, fy = p
    pivot = _tf([(0.0, 0.0)], pose, b)[0]
    a = math.radians(pose["tilt"])
    dx, dy = fx - pivot[0], fy - pivot[1]
    return (pivot[0] + dx * math.cos(a) - dy * math.sin(a) + pose["face_dx"],
            pivot[1] + dx * math.sin(a) + dy * math.cos(a) + pose["face_dy"])


def draw(doc, b, pose_in, cx, cy, palette=None, charred=0.0):
    """Paint one chicken. `palette` overrides the colour triple (for the charred remains);
    `charred` (0..1) darkens beak, feet and eyes' surroundings to soot."""
    pose = dict(POSE)
    pose.update(pose_in)
    cols = palette or b.colors
    out = []
    T = "translate(%s %s)" % (f(cx), f(cy))
    size = 2 * b.half_w
    lw = 3.2
    beak_col = PALETTE["beak"] if charred < 0.5 else ("#6a5040", "#4a3428", "#8a6a58")

    # tail, behind the body
    sil = silhouette(b)
    side = b.tail_side
    root = _tf([(side * b.half_w * 0.7, b.bottom - b.foot_h - (b.bottom - b.top) * 0.3)], pose, b)[0]
    feathers = []
    for i, ang in enumerate((-20, 0, 20)):
        # a lifted tail turns up a little and fans out wider, so it stays clear of the body
        a = math.radians(-90 + side * (b.tail_tilt + ang * (1 + pose["tail"] / 60.0)) - side * pose["tail"] * 0.4)
        ln = size * b.tail_len * (0.42 + 0.06 * (i == 1)) * (1 + pose["tail"] / 150.0)
        tip = (root[0] + math.cos(a) * ln, root[1] + math.sin(a) * ln)
        nx, ny = -math.sin(a) * ln * 0.22, math.cos(a) * ln * 0.22
        # the feathers arch outwards and over, like a rooster's sickle feathers
        bend = b.tail_curve * ln * 0.35 * side
        mid = (root[0] + math.cos(a) * ln * 0.55 - math.sin(a) * bend,
               root[1] + math.sin(a) * ln * 0.55 + math.cos(a) * bend)
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(root[0]), f(root[1]), f(mid[0] + nx), f(mid[1] + ny),
                                                    f(tip[0]), f(tip[1]), f(mid[0] - nx), f(mid[1] - ny),
                                                    f(root[0]), f(root[1]))
        feathers.append(path(d, fill=cols[1] if i != 1 else cols[0], stroke=OUTLINE, stroke_width=f(lw * 0.8),
                             stroke_linejoin="round"))
    out.append(group(feathers))

    # feet
    for sgn, lift in ((-1, pose["foot_l"]), (1, pose["foot_r"])):
        fx0 = sgn * b.half_w * 0.3
        top = _tf([(fx0, b.bottom - b.foot_h - 2)], pose, b)[0]
        base = _tf([(fx0, b.bottom - lift)], pose, b)[0]
        leg = "M%s %s L%s %s" % (f(top[0]), f(top[1]), f(base[0]), f(base[1] - 2))
        out.append(stroke_path(leg, OUTLINE, 6.0))
        out.append(stroke_path(leg, beak_col[1], 3.0))
        toes = []
        for t in (-1, 0, 1):
            tx = base[0] + t * 6 + sgn * 1.5
            ty = base[1] - (0 if t == 0 else 0.8)
            toes.append("M%s %s L%s %s" % (f(base[0]), f(base[1] - 2), f(tx), f(ty)))
        toe = " ".join(toes)
        out.append(stroke_path(toe, OUTLINE, 5.5))
        out.append(stroke_path(toe, beak_col[0], 2.6))

    # body
    body_pts = _tf(sil, pose, b)
    bd = smooth_closed_d(body_pts)
    extra = []
    # belly patch: a lighter oval low on the body
    bcx, bcy = _tf([(0, b.bottom - b.foot_h - (b.bottom - b.top) * 0.26)], pose, b)[0]
    brx = b.half_w * b.belly * pose["sx"]
    bry = (b.bottom - b.top) * 0.24 * pose["sy"]
    extra.append(ellipse(bcx, bcy, brx, bry, fill=cols[2], opacity=0.45))
    if charred > 0:
        extra.append(path(bd, fill="#1a1410", opacity=0.35 * charred))
    out.append(shaded(doc, bd, cols, size, width=lw + 0.6, extra=extra))

    # wings: teardrops hanging at the sides, turning up about the shoulder
    for sgn, raise_ in ((-1, pose["wing_l"]), (1, pose["wing_r"])):
        shoulder_local = (sgn * b.half_w * 0.86, b.top + (b.bottom - b.top) * 0.47)
        sh = _tf([shoulder_local], pose, b)[0]
        ln = size * 0.36
        front = pose["wing_front"] == ("l" if sgn < 0 else "r")
        if front:
            a = math.radians(90 + sgn * 70)
        else:
            a = math.radians(90 + sgn * 16 - sgn * raise_)
        tip = (sh[0] + math.cos(a) * ln, sh[1] + math.sin(a) * ln)
        nx, ny = -math.sin(a) * ln * 0.36, math.cos(a) * ln * 0.36
        m1 = (sh[0] + math.cos(a) * ln * 0.45, sh[1] + math.sin(a) * ln * 0.45)
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(sh[0]), f(sh[1]), f(m1[0] + nx), f(m1[1] + ny), f(tip[0] + nx * 0.4), f(tip[1] + ny * 0.4),
            f(tip[0]), f(tip[1]), f(tip[0] - nx * 0.4), f(tip[1] - ny * 0.4), f(m1[0] - nx), f(m1[1] - ny),
            f(sh[0]), f(sh[1]))
        out.append(shaded(doc, d, (cols[1], _darker(cols[1]), cols[0]), ln * 0.6, width=lw * 0.85))
        # two feather tips
        for k in (0.55, 0.8):
            q = (sh[0] + math.cos(a) * ln * k, sh[1] + math.sin(a) * ln * k)
            out.append(stroke_path("M%s %s L%s %s" % (f(q[0] - nx * 0.45), f(q[1] - ny * 0.45), f(q[0] + nx * 0.2),
                                                     f(q[1] + ny * 0.2)), OUTLINE, 1.4, opacity=0.55))

    # crest and comb, move with the face
    out.append(_crest(doc, b, pose, cols, lw))
    out.append(_comb(doc, b, pose, lw, charred))

    # face
    out.append(_face(doc, b, pose, cols, beak_col, lw, charred))

    out.append(_effects(doc, b, pose, cols))
    return group(out, transform=T)


def _darker(hexc, k=0.82):
    r, g, bb = int(hexc[1:3], 16), int(hexc[3:5], 16), int(hexc[5:7], 16)
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(bb * k))


def _crest(doc, b, pose, cols, lw):
    top = b.top + 2
    parts = []
    if b.crest == "comb":
        return ""  # the comb alone crowns it
    if b.crest == "tuft3":
        for i, (dx, ln, ang) in enumerate(((-7, 15, -28), (0, 19, 0), (7, 14, 30))):
            base = (dx * 0.6, top + 4)
            a = math.radians(-90 + ang)
            tip = (base[0] + math.cos(a) * ln, base[1] + math.sin(a) * ln)
            parts.append((base, tip, 5.5 if i == 1 else 4.5))
    elif b.crest == "curl":
        parts.append(((0, top + 3), (-4, top - 14), 5.0))
        parts.append(((3, top + 3), (9, top - 9), 4.0))
    else:
        parts.append(((-2, top + 6), (-5, top - 8), 3.6))
        parts.append(((2, top + 6), (6, top - 6), 3.2))
    out = []
    for base, tip, wid in parts:
        p0 = _face_point(b, pose, *base)
        p1 = _face_point(b, pose, *tip)
        dxn, dyn = p1[0] - p0[0], p1[1] - p0[1]
        ln = math.hypot(dxn, dyn) or 1
        nx, ny = -dyn / ln * wid, dxn / ln * wid
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(p0[0] + nx), f(p0[1] + ny), f(p1[0] + nx * 1.2), f(p1[1] + ny * 1.2), f(p1[0]), f(p1[1]),
            f(p1[0] - nx * 0.4), f(p1[1] - ny * 0.4), f(p0[0] - nx), f(p0[1] - ny))
        out.append(path(d, fill=cols[1], stroke=OUTLINE, stroke_width=f(lw * 0.85), stroke_linejoin="round"))
    return "".join(out)


def _comb(doc, b, pose, lw, charred):
    """The comb: round lobes in a row over the head, the middle ones tallest."""
    n, height, width = b.comb
    if n <= 0 or height <= 0:
        return ""
    cols = COMB_CHARRED if charred >= 0.5 else COMB
    base_y = b.top + 5
    # blue's comb sits a little forward of its swept-back crest
    shift = -3.0 if b.crest == "curl" else 0.0
    lobe = width / n
    valley = base_y - height * 0.3
    left = shift - width * 0.5
    # each lobe is half an ellipse standing on the valley line; the path is built in face space and
    # then carried by the head's tilt and the body's squash, point by point along each lobe
    pts = [(left + lobe * 0.3, base_y + 4), (left, valley)]
    for i in range(n):
        t = (i + 0.5) / n
        tall = height * (0.7 + 0.3 * math.sin(math.pi * t)) - height * 0.3
        cx = left + lobe * (i + 0.5)
        for k in range(1, 12):
            ang = math.pi - math.pi * k / 12
            pts.append((cx + math.cos(ang) * lobe * 0.5, valley - math.sin(ang) * tall))
        pts.append((left + lobe * (i + 1), valley))
    pts.append((left + width - lobe * 0.3, base_y + 4))
    pts = [_face_point(b, pose, x, y) for x, y in pts]
    return shaded(doc, poly_d(pts), cols, max(width, height), width=lw * 0.85)


def _wattle(doc, b, pose, lw, charred):
    """Two red drops hanging under the beak; they drop with an opening lower mandible."""
    ln = b.wattle
    if ln <= 0:
        return ""
    cols = COMB_CHARRED if charred >= 0.5 else COMB
    bw = b.beak_w * pose["beak_scale"]
    gap = pose["beak"] * bw * 0.9 + (bw * 0.45 if pose["teeth"] else 0.0)
    y0 = b.beak_y + gap + bw * 0.28
    out = []
    for sgn, k in ((-1, 1.0), (1, 0.82)):
        x0 = sgn * bw * 0.16 + pose["beak_dx"]
        wide = ln * 0.38 * k
        pts = [(x0 - wide * 0.7, y0), (x0 - wide, y0 + ln * k * 0.55), (x0, y0 + ln * k),
               (x0 + wide, y0 + ln * k * 0.55), (x0 + wide * 0.7, y0)]
        pts = [_face_point(b, pose, x, y) for x, y in pts]
        out.append(shaded(doc, smooth_closed_d(pts), cols, ln, width=lw * 0.7))
    return "".join(out)


def _face(doc, b, pose, cols, beak_col, lw, charred):
    out = []
    er = b.eye_r
    # cheeks
    if pose["cheek"] > 0:
        for sgn in (-1, 1):
            c = _face_point(b, pose, sgn * (b.eye_gap + er * 0.9), b.beak_y + 2)
            r = er * (0.55 + 0.45 * pose["cheek"])
            out.append(ellipse(c[0], c[1], r * 1.1, r, fill=cols[2], stroke=cols[1], stroke_width=1.6, opacity=0.95))
    for sgn in (-1, 1):
        c = _face_point(b, pose, sgn * b.eye_gap, b.eye_y)
        out.append(_eye(doc, b, pose, c, er, sgn, cols, lw, charred))
    # brows
    for sgn in (-1, 1):
        inner = _face_point(b, pose, sgn * (b.eye_gap - er * 0.75),
                            b.eye_y - er * (1.2 + pose["brow_lift"]) + pose["brow"] * er * 0.35)
        outer = _face_point(b, pose, sgn * (b.eye_gap + er * 0.95),
                            b.eye_y - er * (1.25 + pose["brow_lift"]) - pose["brow"] * er * 0.3)
        out.append(stroke_path("M%s %s L%s %s" % (f(inner[0]), f(inner[1]), f(outer[0]), f(outer[1])),
                               OUTLINE, 4.2 if b.name == "red" else 3.2))
    out.append(_wattle(doc, b, pose, lw, charred))
    out.append(_beak(doc, b, pose, beak_col, lw))
    return "".join(out)


def _eye(doc, b, pose, c, er, sgn, cols, lw, charred):
    x, y = c
    style = pose["eyes"]
    lid = pose["lid"]
    if style == "happy":
        return stroke_path("M%s %s Q%s %s %s %s" % (f(x - er * 0.8), f(y + er * 0.3), f(x), f(y - er * 0.9),
                                                    f(x + er * 0.8), f(y + er * 0.3)), OUTLINE, 3.2)
    if style == "shut":
        return stroke_path("M%s %s L%s %s L%s %s" % (f(x - sgn * er * 0.8), f(y - er * 0.5), f(x + sgn * er * 0.5),
                                                     f(y), f(x - sgn * er * 0.8), f(y + er * 0.5)), OUTLINE, 3.0)
    if style == "x":
        d = "M%s %s L%s %s M%s %s L%s %s" % (f(x - er * 0.6), f(y - er * 0.6), f(x + er * 0.6), f(y + er * 0.6),
                                             f(x - er * 0.6), f(y + er * 0.6), f(x + er * 0.6), f(y - er * 0.6))
        return circle(x, y, er, fill="#ffffff", stroke=OUTLINE, stroke_width=2.4) + stroke_path(d, OUTLINE, 2.6)
    rx, ry = er * 0.92, er * (1.12 if style == "wide" else 1.0)
    if lid >= 0.98:
        # a shut eye: the lid's lower rim as a curve with two lashes
        d = "M%s %s Q%s %s %s %s" % (f(x - rx), f(y - ry * 0.1), f(x), f(y + ry * 0.75), f(x + rx), f(y - ry * 0.1))
        lash = "M%s %s l%s %s M%s %s l%s %s" % (f(x + sgn * rx * 0.55), f(y + ry * 0.32), f(sgn * 2), f(4),
                                                f(x + sgn * rx * 0.95), f(y), f(sgn * 4), f(2.5))
        return stroke_path(d, OUTLINE, 3.2) + stroke_path(lash, OUTLINE, 2.0)
    out = [ellipse(x, y, rx, ry, fill="#ffffff", stroke=OUTLINE, stroke_width=2.4)]
    if lid < 0.98:
        px = x + pose["pupil"][0] * er * 0.45
        py = y + pose["pupil"][1] * er * 0.45 + er * 0.1
        pr = er * 0.45 * pose["pupil_size"] * (0.7 if style == "wide" else 1.0)
        cid = doc.clip(ellipse_d(x, y, rx, ry))
        out.append(group([circle(px, py, pr, fill="#1d1410"),
                          circle(px - pr * 0.35, py - pr * 0.4, pr * 0.32, fill="#ffffff")],
                         clip_path="url(#%s)" % cid))
    if lid > 0.02 or style == "sad":
        l = max(lid, 0.35 if style == "sad" else 0.0)
        cid = doc.clip(ellipse_d(x, y, rx + 1, ry + 1))
        ly = y - ry + 2 * ry * l
        tilt = (-1 if style == "sad" else 0) * sgn * er * 0.35
        lidd = "M%s %s L%s %s L%s %s L%s %s Z" % (f(x - rx - 2), f(y - ry - 2), f(x + rx + 2), f(y - ry - 2),
                                                  f(x + rx + 2), f(ly + tilt), f(x - rx - 2), f(ly - tilt))
        out.append(group([path(lidd, fill=cols[1]),
                          stroke_path("M%s %s L%s %s" % (f(x - rx - 2), f(ly - tilt), f(x + rx + 2), f(ly + tilt)),
                                      OUTLINE, 2.4)], clip_path="url(#%s)" % cid))
        out.append(ellipse(x, y, rx, ry, fill="none", stroke=OUTLINE, stroke_width=2.4))
    return "".join(out)


def _beak(doc, b, pose, beak_col, lw):
    """Upper and lower mandible. Opening drops the lower one and shortens the upper one's hook,
    so the mouth shows; clenched teeth sit in a narrow gap between the two."""
    bw = b.beak_w * pose["beak_scale"]
    open_ = pose["beak"]
    teeth = pose["teeth"]
    k = 1.0 if teeth else min(1.0, open_ * 2)
    top = _face_point(b, pose, 0, b.beak_y - bw * 0.35)
    left = _face_point(b, pose, -bw * 0.55, b.beak_y)
    right = _face_point(b, pose, bw * 0.55, b.beak_y)
    tip = _face_point(b, pose, 0, b.beak_y + bw * 0.45 * (1 - 0.65 * k))
    gap = open_ * bw * 0.9 + (bw * 0.45 if teeth else 0.0)
    mouth_y = b.beak_y + gap
    dx = pose["beak_dx"]
    l_left = _face_point(b, pose, -bw * 0.45 + dx, mouth_y)
    l_right = _face_point(b, pose, bw * 0.45 + dx, mouth_y)
    l_tip = _face_point(b, pose, dx, mouth_y + bw * 0.42)
    out = []
    if gap > bw * 0.04:
        inside = poly_d([left, right, l_right, l_tip, l_left])
        out.append(path(inside, fill="#7a1d1a", stroke=OUTLINE, stroke_width=2.0, stroke_linejoin="round"))
        if teeth:
            n = 6
            upper_row, zig = [], []
            for i in range(n + 1):
                t = i / n
                p = _lerp(left, right, t)
                q = _lerp(l_left, l_right, t)
                zig.append(_lerp(p, q, 0.75 if i % 2 else 0.35))
                upper_row.append(p)
            out.append(path(poly_d(upper_row + list(reversed(zig))), fill="#ffffff", stroke=OUTLINE, stroke_width=1.3,
                            stroke_linejoin="round"))
            lower_row = [_lerp(l_left, l_right, i / n) for i in range(n + 1)]
            zig2 = [_lerp(_lerp(left, right, i / n), lower_row[i], 0.5 if i % 2 else 0.85) for i in range(n + 1)]
            out.append(path(poly_d(lower_row + list(reversed(zig2))), fill="#f4f0e6", stroke=OUTLINE, stroke_width=1.3,
                            stroke_linejoin="round"))
        elif open_ > 0.3:
            tongue = _face_point(b, pose, dx * 0.5, mouth_y - bw * 0.05)
            out.append(ellipse(tongue[0], tongue[1], bw * 0.28, bw * 0.14, fill="#e85a6a"))
        lower = poly_d([l_left, l_right, l_tip])
        out.append(path(lower, fill=beak_col[1], stroke=OUTLINE, stroke_width=2.4, stroke_linejoin="round"))
    upper = rounded_poly_d([top, right, tip, left], bw * 0.12)
    out.append(path(upper, fill=beak_col[0], stroke=OUTLINE, stroke_width=2.4, stroke_linejoin="round"))
    hl = _lerp(top, left, 0.5)
    out.append(circle(hl[0] + 2, hl[1] + 1, bw * 0.08, fill=beak_col[2]))
    return "".join(out)


def _effects(doc, b, pose, cols):
    out = []
    hw = b.half_w
    for fx in pose["fx"]:
        kind = fx[0]
        if kind == "cloud":  # fart cloud behind and below
            _, x, y, s, op = fx
            for dx, dy, r in ((0, 0, 1.0), (-0.8, 0.3, 0.75), (0.7, 0.35, 0.7), (0.1, -0.6, 0.65)):
                out.append(circle(x + dx * s, y + dy * s, r * s, fill="#c8d89a", stroke="#7d8a4a", stroke_width=1.6,
                                  opacity=op))
        elif kind == "rings":  # burp: rings out of the beak
            _, n = fx
            c = _face_point(b, pose, 0, b.beak_y + b.beak_w * 0.8)
            for i in range(n):
                r = 5 + i * 6
                out.append(path("M%s %s A%s %s 0 0 0 %s %s" % (f(c[0] - r), f(c[1] + r * 0.3), f(r), f(r * 0.7),
                                                               f(c[0] + r), f(c[1] + r * 0.3)),
                                fill="none", stroke="#ffffff", stroke_width=2.6, opacity=0.9 - i * 0.2))
        elif kind == "growl":  # stomach rumble lines at the belly
            _, ph = fx
            for i, sgn in enumerate((-1, 1)):
                x0 = sgn * (hw * 0.95 + 4)
                y0 = b.bottom - b.foot_h - (b.bottom - b.top) * 0.25
                d = "M%s %s" % (f(x0), f(y0 - 9))
                for k in range(4):
                    d += " q%s %s 0 %s" % (f(sgn * (4 if (k + ph) % 2 else -4)), f(3), f(6))
                out.append(stroke_path(d, OUTLINE, 2.2))
        elif kind == "tear":
            _, drop = fx
            for sgn in (-1, 1):
                c = _face_point(b, pose, sgn * (b.eye_gap + b.eye_r * 0.3), b.eye_y + b.eye_r * 0.9 + drop)
                d = "M%s %s Q%s %s %s %s A3.4 3.4 0 1 1 %s %s Q%s %s %s %s Z" % (
                    f(c[0]), f(c[1] - 6), f(c[0] + 3), f(c[1] - 1), f(c[0] + 3.4), f(c[1] + 1), f(c[0] - 3.4),
                    f(c[1] + 1), f(c[0] - 3), f(c[1] - 1), f(c[0]), f(c[1] - 6))
                out.append(path(d, fill="#7fd0ff", stroke="#2b6d9a", stroke_width=1.2))
        elif kind == "stream":  # sobbing: tear streams
            for sgn in (-1, 1):
                c = _face_point(b, pose, sgn * b.eye_gap, b.eye_y + b.eye_r * 0.7)
                d = "M%s %s q%s %s %s %s" % (f(c[0]), f(c[1]), f(sgn * 3), f(8), f(sgn * 1), f(18))
                out.append(stroke_path(d, "#2b6d9a", 5.0, opacity=0.8))
                out.append(stroke_path(d, "#9fe0ff", 3.0))
        elif kind == "stars":  # dazed
            _, ph = fx
            c = _face_point(b, pose, 0, b.top - 8)
            for i in range(3):
                a = ph + i * 2.094
                sx, sy = c[0] + math.cos(a) * hw * 0.7, c[1] + math.sin(a) * 5
                pts = []
                for k in range(10):
                    r = 5 if k % 2 == 0 else 2.2
                    aa = math.pi * k / 5 - math.pi / 2
                    pts.append((sx + r * math.cos(aa), sy + r * math.sin(aa)))
                out.append(path(poly_d(pts), fill="#ffe04a", stroke=OUTLINE, stroke_width=1.2, stroke_linejoin="round"))
        elif kind == "motion":  # speed lines below (rising) or above (falling)
            _, where = fx
            base = _tf([(0, b.bottom)], pose, b)[0]
            for dx in (-10, 0, 10):
                y0 = base[1] + (4 if where == "up" else -(b.bottom - b.top) - 6)
                out.append(stroke_path("M%s %s l0 %s" % (f(base[0] + dx), f(y0), f(8 if where == "up" else -8)),
                                       "#ffffff", 2.4, opacity=0.9))
        elif kind == "shake":  # little strokes at both sides
            for sgn in (-1, 1):
                x0 = sgn * (hw + 8)
                for k, y0 in enumerate((-8, 2)):
                    out.append(stroke_path("M%s %s l%s %s" % (f(x0), f(y0), f(sgn * 6), f(-3 + k * 6)), OUTLINE, 2.2))
        elif kind == "sweat":
            c = _face_point(b, pose, hw * 0.55, b.top + (b.bottom - b.top) * 0.25)
            out.append(path("M%s %s q4 7 0 9 q-4 -2 0 -9 Z" % (f(c[0]), f(c[1])), fill="#9fe0ff", stroke="#2b6d9a",
                            stroke_width=1.2))
        elif kind == "note":  # a cackle burst: short rays from the beak
            c = _face_point(b, pose, 0, b.beak_y + b.beak_w * 0.4)
            for a in (-40, -15, 15, 40):
                aa = math.radians(a - 90 + 180)
                out.append(stroke_path("M%s %s l%s %s" % (f(c[0] + math.cos(aa) * -16), f(c[1] + 8 + math.sin(aa) * -8),
                                                         f(math.cos(aa) * -5), f(math.sin(aa) * -4)), OUTLINE, 2.0))
    return "".join(out)
