#!/usr/bin/env python3
"""The level objects of the "all-objects" sheet: blocks in every material and size variant,
gems, gift, coins, screws, chain links, TNT, the egg and the bomb with its burning fuse.

Item pictures are stretched to the item's size, so each is drawn at about 3 px per level unit of
a typical item; the long variants ("...2/3/4") keep long boards from looking smeared. Shapes follow
the bodies the game builds: triangles stand on their base with the apex at the top, trapezes have
their narrow side down, the gems are the body polygons."""

import math

import materials as M
from svgkit import (OUTLINE, PALETTE, SPARK, Doc, Output, circle, ellipse, f, group, main_args, outline,
                    outline_width, path, poly_d, rounded_poly_d, rrect_d, seed_of, shaded, star_points,
                    stroke_path, touch)

SHEET = "all-objects"


def inset(w, h):
    return outline_width(w, h) / 2 + 1


def box_piece(name, w, h, material, vertical=False):
    doc = Doc(w, h)
    m = inset(w, h)
    bx = (m, m, w - 2 * m, h - 2 * m)
    d = rrect_d(*bx, min(w, h) * 0.14)
    seed = seed_of(name)
    if material == "wood_light":
        doc.add(M.wood(doc, d, bx, dark=False, vertical=vertical, seed=seed))
    elif material == "wood_dark":
        doc.add(M.wood(doc, d, bx, dark=True, vertical=vertical, seed=seed))
    elif material == "glass":
        doc.add(M.glass(doc, d, bx, seed=seed))
    elif material == "stone":
        doc.add(M.stone(doc, d, bx, seed=seed))
    elif material == "ground":
        doc.add(M.ground(doc, d, bx, seed=seed))
    else:
        s = min(w, h)
        rv = [(m + s * 0.2, m + s * 0.2), (w - m - s * 0.2, m + s * 0.2), (m + s * 0.2, h - m - s * 0.2),
              (w - m - s * 0.2, h - m - s * 0.2)]
        doc.add(M.steel(doc, d, bx, rivets=rv, seed=seed))
    return doc


def shape_piece(name, w, h, material, pts_fn, radius_share=0.12):
    """Any polygon piece; pts_fn(x, y, w, h) gives the outline in the drawable box."""
    doc = Doc(w, h)
    m = inset(w, h) + 1
    bx = (m, m, w - 2 * m, h - 2 * m)
    pts = pts_fn(*bx)
    d = rounded_poly_d(pts, min(w, h) * radius_share)
    seed = seed_of(name)
    if material == "glass":
        doc.add(M.glass(doc, d, bx, seed=seed))
    elif material == "stone":
        doc.add(M.stone(doc, d, bx, seed=seed, outline_pts=pts))
    elif material == "ground":
        doc.add(M.ground(doc, d, bx, seed=seed))
    elif material == "wood_light":
        doc.add(M.wood(doc, d, bx, seed=seed))
    else:
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        rv = [(cx + (px - cx) * 0.62, cy + (py - cy) * 0.62) for px, py in pts]
        if len(rv) > 6:  # block shapes: a rivet at every other corner is enough
            rv = rv[::2]
        doc.add(M.steel(doc, d, bx, rivets=rv, seed=seed))
    return doc


def circle_piece(name, size, material):
    doc = Doc(size, size)
    m = inset(size, size)
    r = size / 2 - m
    c = size / 2
    from svgkit import ellipse_d
    d = ellipse_d(c, c, r, r)
    bx = (m, m, size - 2 * m, size - 2 * m)
    seed = seed_of(name)
    if material == "glass":
        doc.add(M.glass(doc, d, bx, seed=seed))
    elif material == "stone":
        doc.add(M.stone(doc, d, bx, seed=seed, outline_pts=[(c + r * math.cos(a * 0.2), c + r * math.sin(a * 0.2))
                                                              for a in range(32)]))
    else:
        rv = [(c + r * 0.6 * math.cos(a), c + r * 0.6 * math.sin(a)) for a in (0.4, 2.5, 4.6)]
        doc.add(M.steel(doc, d, bx, rivets=rv + [(c, c)], seed=seed))
    return doc


# polygon outlines in a box (x, y, w, h), y down
def tri(x, y, w, h):
    return [(x + w / 2, y), (x + w, y + h), (x, y + h)]


def trapeze(x, y, w, h):
    return [(x, y), (x + w, y), (x + w * 0.75, y + h), (x + w * 0.25, y + h)]


def penta(x, y, w, h):
    cx, cy, hw, hh = x + w / 2, y + h / 2, w / 2, h / 2
    return [(cx, cy - hh), (cx + hw, cy - 0.22 * hh), (cx + 0.31 * hw, cy + hh), (cx - 0.31 * hw, cy + hh),
            (cx - hw, cy - 0.22 * hh)]


def sexta(x, y, w, h):
    cx, cy, hw, hh = x + w / 2, y + h / 2, w / 2, h / 2
    return [(cx, cy - hh), (cx + hw, cy - 0.5 * hh), (cx + hw, cy + 0.5 * hh), (cx, cy + hh),
            (cx - hw, cy + 0.5 * hh), (cx - hw, cy - 0.5 * hh)]


def cells(cell_list, n):
    """Outline of a union of grid cells (n x n grid) as a polygon walk; cells are (col, row)."""
    def poly(x, y, w, h):
        cw, ch = w / n, h / n
        s = set(cell_list)
        edges = {}
        for (c, r) in s:
            for (a, b, nb) in (((c, r), (c + 1, r), (c, r - 1)), ((c + 1, r), (c + 1, r + 1), (c + 1, r)),
                               ((c + 1, r + 1), (c, r + 1), (c, r + 1)), ((c, r + 1), (c, r), (c - 1, r))):
                if nb not in s:
                    edges[a] = b
        start = next(iter(sorted(edges)))
        out, p = [start], edges[start]
        while p != start:
            out.append(p)
            p = edges[p]
        # drop collinear points
        clean = []
        for i, q in enumerate(out):
            a, b = out[i - 1], out[(i + 1) % len(out)]
            if (q[0] - a[0]) * (b[1] - q[1]) != (q[1] - a[1]) * (b[0] - q[0]):
                clean.append(q)
        return [(x + c * cw, y + r * ch) for c, r in clean]
    return poly


def concave(x, y, w, h):
    t = w * 0.28
    return [(x, y), (x + t, y), (x + t * 1.1, y + h * 0.55), (x + w - t * 1.1, y + h * 0.55), (x + w - t, y),
            (x + w, y), (x + w, y + h), (x, y + h)]


def corner_left(x, y, w, h):
    return [(x, y), (x + w, y + h), (x, y + h)]


def corner_right(x, y, w, h):
    return [(x + w, y), (x + w, y + h), (x, y + h)]


# ---------------------------------------------------------------------------------------------
# Special pieces


def tnt(size=108):
    doc = Doc(size, size)
    m = inset(size, size)
    bx = (m, m, size - 2 * m, size - 2 * m)
    d = rrect_d(*bx, size * 0.13)
    s = size
    extra = []
    # planks of the crate
    for t in (0.33, 0.66):
        extra.append(stroke_path("M%s %s H%s" % (f(m), f(s * t), f(s - m)), "#8e1b14", max(1.5, s / 45)))
    # cream label with a blast mark (no lettering)
    lw, lh = s * 0.62, s * 0.4
    lx, ly = (s - lw) / 2, (s - lh) / 2
    extra.append(path(rrect_d(lx, ly, lw, lh, s * 0.06), fill="#fff0d0", stroke=OUTLINE, stroke_width=max(1.5, s / 50)))
    blast = star_points(s / 2, s / 2, lh * 0.42, lh * 0.2, 9, 0.1)
    extra.append(path(poly_d(blast), fill="#ff9a1f", stroke=OUTLINE, stroke_width=max(1.0, s / 70)))
    extra.append(path(poly_d(star_points(s / 2, s / 2, lh * 0.22, lh * 0.11, 7, 0.3)), fill="#ffe06a"))
    # dynamite sticks at both sides of the label
    for sx in (lx - s * 0.02, lx + lw - s * 0.08):
        extra.append(path(rrect_d(sx, ly + lh * 0.12, s * 0.1, lh * 0.76, s * 0.03), fill="#c8281e",
                          stroke=OUTLINE, stroke_width=1.2))
    # reinforced corners
    for cx, cy in ((m + s * 0.09, m + s * 0.09), (s - m - s * 0.09, m + s * 0.09), (m + s * 0.09, s - m - s * 0.09),
                   (s - m - s * 0.09, s - m - s * 0.09)):
        extra.append(circle(cx, cy, s * 0.035, fill="#5b5550", stroke=OUTLINE, stroke_width=1.0))
    doc.add(shaded(doc, d, PALETTE["tnt"], s, extra=extra))
    return doc


def egg_doc(w=78, h=102, crack=0.0):
    doc = Doc(w, h)
    m = inset(w, h)
    cx = w / 2
    top, bot = m, h - m
    rx = w / 2 - m
    # an egg: wider at the bottom, pointed at the top
    ptsl = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        yy = math.cos(a)
        k = 0.86 + 0.14 * yy  # narrower at the top
        xx = math.sin(a) * rx * (k if yy < 0 else 1.0) * (1 - 0.12 * max(0, -yy))
        ptsl.append((cx + xx, (top + bot) / 2 + yy * (bot - top) / 2))
    from svgkit import smooth_closed_d
    d = smooth_closed_d(ptsl)
    extra = []
    from svgkit import Rand
    r = Rand(7)
    for i in range(9):
        extra.append(ellipse(cx + r.uniform(-0.6, 0.6) * rx, top + (bot - top) * r.uniform(0.2, 0.85),
                             w * 0.03, w * 0.022, fill="#c9a97c", opacity=0.8))
    doc.add(shaded(doc, d, PALETTE["egg"], w, extra=extra))
    return doc


def bomb_doc(k, w=72, h=88):
    """Frame k of the bomb: the fuse from the neck up to the top-right corner, burnt back
    a little more in every frame, the body warming up towards the end."""
    doc = Doc(w, h)
    cx, cy, r = w / 2 - 2, h / 2 + 2 + 2, 21.5
    fuse = [(cx + 1, cy - r - 2), (cx + 8, cy - r - 14), (cx + 22, cy - r - 14), (w - 6, 5)]
    frac = 1.0 - (k - 1) / 9.0
    # fuse as a cubic curve, cut to the remaining fraction
    def bez(t):
        p0, p1, p2, p3 = fuse
        u = 1 - t
        return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])
    seg = [bez(frac * i / 20) for i in range(21)]
    if frac > 0.02:
        fd = poly_d(seg, closed=False)
        doc.add(stroke_path(fd, OUTLINE, 6.5), stroke_path(fd, "#c8a878", 3.5))
        doc.add(stroke_path(fd, "#8e7450", 1.2, opacity=0.8))
        if k > 1:
            ex, ey = seg[-1]
            doc.add(circle(ex, ey, 3.2, fill="#3a2a20"), circle(ex, ey, 1.8, fill=SPARK[1]))
    # neck cap
    doc.add(path(rrect_d(cx - 7, cy - r - 5, 14, 9, 3), fill="#55556a", stroke=OUTLINE, stroke_width=2.5))
    from svgkit import ellipse_d
    d = ellipse_d(cx, cy, r, r)
    warm = max(0.0, (k - 6) / 4.0)
    extra = []
    if warm > 0:
        extra.append(path(d, fill="#ff4a1a", opacity=0.25 * warm))
    extra.append(ellipse(cx - r * 0.35, cy - r * 0.42, r * 0.26, r * 0.16, fill="#ffffff", opacity=0.55,
                         transform="rotate(-35 %s %s)" % (f(cx - r * 0.35), f(cy - r * 0.42))))
    doc.add(shaded(doc, d, PALETTE["bomb"], 2 * r, width=3.0, extra=extra))
    # foot
    doc.add(path(rrect_d(cx - 8, cy + r - 3, 16, 5, 2), fill="#55556a", stroke=OUTLINE, stroke_width=2.0))
    return doc


def bombfuse_doc(size=28):
    doc = Doc(size, size)
    c = size / 2
    doc.add(circle(c, c, c * 0.9, fill=doc.radial([(0, SPARK[0], 0.9), (0.5, SPARK[1], 0.5), (1, SPARK[1], 0)])))
    doc.add(path(poly_d(star_points(c, c, c * 0.92, c * 0.3, 8)), fill=SPARK[1], stroke=OUTLINE, stroke_width=1.2,
                 stroke_linejoin="round"))
    doc.add(path(poly_d(star_points(c, c, c * 0.6, c * 0.25, 8, 0.2)), fill=SPARK[0]))
    doc.add(circle(c, c, c * 0.18, fill="#fffbe0"))
    return doc


def coin_doc(size, pal, star=True):
    doc = Doc(size, size)
    m = inset(size, size)
    c = size / 2
    r = c - m
    from svgkit import ellipse_d
    d = ellipse_d(c, c, r, r)
    extra = [circle(c, c, r * 0.72, fill="none", stroke=pal[1], stroke_width=max(2, size / 24))]
    if star:
        sp = star_points(c, c, r * 0.5, r * 0.22, 5)
        extra.append(path(poly_d(sp), fill=pal[1], transform="translate(%s %s)" % (f(size * 0.02), f(size * 0.02))))
        extra.append(path(poly_d(sp), fill=pal[2]))
    doc.add(shaded(doc, d, pal, size, extra=extra))
    return doc


def gift_doc(opened, w=120, h=120):
    doc = Doc(w, h)
    s = min(w, h)
    m = inset(w, h)
    body_top = h * 0.42
    bx = (m + s * 0.04, body_top, w - 2 * m - s * 0.08, h - body_top - m)
    d = rrect_d(*bx, s * 0.08)
    gold = PALETTE["gold"]
    band = s * 0.14
    bandv = rrect_d(w / 2 - band / 2, body_top, band, h - body_top - m, 1)
    if opened:
        # glow and coins rising out of the open box
        doc.add(circle(w / 2, body_top, s * 0.42, fill=doc.radial([(0, "#fff7c0", 0.95), (0.6, "#ffd84a", 0.5),
                                                                     (1, "#ffd84a", 0)])))
        for (ox, oy, rr) in ((-0.16, -0.08, 0.1), (0.14, -0.16, 0.09), (0.0, -0.24, 0.08)):
            cx, cy = w / 2 + ox * s, body_top + oy * s
            cd = "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0" % (f(cx - rr * s), f(cy), f(rr * s), f(rr * s),
                                                                 f(2 * rr * s), f(rr * s), f(rr * s), f(-2 * rr * s))
            doc.add(shaded(doc, cd, gold, 2 * rr * s, width=2.0))
    doc.add(M.wood(doc, d, bx, seed=52))
    doc.add(path(bandv, fill=gold[0], stroke=OUTLINE, stroke_width=2.0))
    lid_h = s * 0.2
    if opened:
        # the lid hangs open at the back, tilted
        lx, ly = w * 0.06, body_top - lid_h * 1.25
        lid = rrect_d(lx, ly, w * 0.5, lid_h, s * 0.05)
        doc.add(group([M.wood(doc, lid, (lx, ly, w * 0.5, lid_h), seed=53),
                       path(rrect_d(lx + w * 0.18, ly, band, lid_h, 1), fill=gold[0], stroke=OUTLINE,
                            stroke_width=2.0)],
                      transform="rotate(-24 %s %s)" % (f(lx + w * 0.5), f(body_top))))
        # inside shadow of the open box
        doc.add(path(rrect_d(bx[0] + 4, body_top + 2, bx[2] - 8, s * 0.1, 3), fill="#5a3818", opacity=0.85))
    else:
        lid = rrect_d(m, body_top - lid_h * 0.8, w - 2 * m, lid_h, s * 0.06)
        doc.add(M.wood(doc, lid, (m, body_top - lid_h * 0.8, w - 2 * m, lid_h), seed=53))
        doc.add(path(rrect_d(w / 2 - band / 2, body_top - lid_h * 0.8, band, lid_h, 1), fill=gold[0],
                     stroke=OUTLINE, stroke_width=2.0))
        # bow
        by = body_top - lid_h * 0.8
        for sgn in (-1, 1):
            loop = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                f(w / 2), f(by), f(w / 2 + sgn * s * 0.1), f(by - s * 0.3), f(w / 2 + sgn * s * 0.34), f(by - s * 0.22),
                f(w / 2 + sgn * s * 0.3), f(by - s * 0.08), f(w / 2 + sgn * s * 0.26), f(by + s * 0.02),
                f(w / 2 + sgn * s * 0.08), f(by), f(w / 2), f(by))
            doc.add(shaded(doc, loop, gold, s * 0.25, width=2.5))
        doc.add(circle(w / 2, by - 2, s * 0.06, fill=gold[1], stroke=OUTLINE, stroke_width=2.0))
    return doc


def screw_doc(kind, size=60):
    """Joint pins, each showing what turns around what:
    - "cross" (the hinges that turn, the fixed and the static motor joints): a round axle bolt with
      a hex socket on a washer, small enough that the wheel or board it pins shows around it;
    - "straight" (pins fixed to the world, chain anchors): a ring on a riveted plate;
    - "motor": the driven wheel: tyre, rim and spokes that turn with it;
    - the other names keep a plain round bolt head."""
    doc = Doc(size, size)
    m = inset(size, size)
    c = size / 2
    r = c - m
    from svgkit import ellipse_d
    pal = PALETTE["steel"]
    lw = max(2.5, size / 22)
    if kind in ("cross", "dynamic"):
        # washer, then the domed bolt head with its hex socket
        doc.add(shaded(doc, ellipse_d(c, c, r * 0.62, r * 0.62), pal, size * 0.62, width=lw))
        doc.add(shaded(doc, ellipse_d(c, c, r * 0.42, r * 0.42), (pal[2], pal[0], "#eef3fa"), size * 0.42, width=lw))
        hexa = [(c + r * 0.17 * math.cos(a), c + r * 0.17 * math.sin(a)) for a in
                [i * math.pi / 3 for i in range(6)]]
        doc.add(path(poly_d(hexa), fill=OUTLINE))
        return doc
    if kind in ("straight", "static"):
        # a plate with four rivets, and on it the ring the chain or the piece hangs from
        plate = rrect_d(c - r * 0.9, c - r * 0.9, r * 1.8, r * 1.8, r * 0.35)
        doc.add(shaded(doc, plate, pal, size, width=lw))
        for dx in (-1, 1):
            for dy in (-1, 1):
                doc.add(circle(c + dx * r * 0.58, c + dy * r * 0.58, r * 0.11, fill=pal[1], stroke=OUTLINE,
                               stroke_width=1.5))
        ring = ellipse_d(c, c, r * 0.45, r * 0.45) + " " + ellipse_d(c, c, r * 0.24, r * 0.24)
        doc.add(path(ring, fill=pal[2], fill_rule="evenodd"))
        doc.add(path(ring, fill="none", stroke=OUTLINE, stroke_width=lw, fill_rule="evenodd"))
        return doc
    if kind == "motor":
        # the wheel the motor drives: spokes show it turning
        tyre = ellipse_d(c, c, r, r) + " " + ellipse_d(c, c, r * 0.74, r * 0.74)
        doc.add(path(ellipse_d(c, c, r * 0.74, r * 0.74), fill=pal[2]))
        for i in range(5):
            ang = 2 * math.pi * i / 5
            x2, y2 = c + math.cos(ang) * r * 0.74, c + math.sin(ang) * r * 0.74
            doc.add(stroke_path("M%s %s L%s %s" % (f(c), f(c), f(x2), f(y2)), OUTLINE, r * 0.2),
                    stroke_path("M%s %s L%s %s" % (f(c), f(c), f(x2), f(y2)), pal[0], r * 0.1))
        doc.add(path(ellipse_d(c, c, r * 0.74, r * 0.74), fill="none", stroke=OUTLINE, stroke_width=lw))
        doc.add(path(tyre, fill="#3a3a44", fill_rule="evenodd"))
        doc.add(path(ellipse_d(c - 1.5, c - 1.5, r * 0.87, r * 0.87), fill="none", stroke="#6a6a78",
                     stroke_width=r * 0.07, stroke_dasharray="%s %s" % (f(r * 1.2), f(r * 4.3))))
        doc.add(path(tyre, fill="none", stroke=OUTLINE, stroke_width=lw, fill_rule="evenodd"))
        doc.add(circle(c, c, r * 0.22, fill=pal[1], stroke=OUTLINE, stroke_width=lw))
        return doc
    if kind == "static_motor":
        teeth = []
        for i in range(16):
            a = 2 * math.pi * i / 16
            rr = r if i % 2 == 0 else r * 0.8
            teeth.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        d = rounded_poly_d(teeth, r * 0.08)
    elif kind == "fixed":
        d = rounded_poly_d([(c + r * math.cos(a), c + r * math.sin(a)) for a in
                            [math.pi / 6 + i * math.pi / 3 for i in range(6)]], r * 0.15)
    else:
        d = ellipse_d(c, c, r, r)
    doc.add(shaded(doc, d, pal, size))
    if kind == "fixed":
        doc.add(circle(c, c, r * 0.4, fill=pal[1], stroke=OUTLINE, stroke_width=2.5))
    else:
        doc.add(circle(c, c, r * 0.38, fill=pal[2], stroke=OUTLINE, stroke_width=2.5))
        doc.add(circle(c, c, r * 0.14, fill=OUTLINE if kind == "static_motor" else pal[1]))
    return doc


def ring_doc(w=45, h=54):
    doc = Doc(w, h)
    m = 3
    rx, ry = w / 2 - m, h / 2 - m
    tw = min(w, h) * 0.24
    from svgkit import ellipse_d
    d = ellipse_d(w / 2, h / 2, rx, ry) + " " + ellipse_d(w / 2, h / 2, rx - tw, ry - tw)
    pal = PALETTE["steel"]
    doc.add(path(d, fill=pal[0], fill_rule="evenodd"))
    doc.add(path(ellipse_d(w / 2 - 1, h / 2 - 1, rx - tw * 0.5, ry - tw * 0.5), fill="none", stroke=pal[2],
                 stroke_width=tw * 0.3, stroke_dasharray="%s %s" % (f(rx * 1.6), f(rx * 6)), stroke_linecap="round"))
    doc.add(path(ellipse_d(w / 2 + 1.5, h / 2 + 1.5, rx - tw * 0.4, ry - tw * 0.4), fill="none", stroke=pal[1],
                 stroke_width=tw * 0.25, stroke_dasharray="%s %s" % (f(rx * 2.2), f(rx * 8)),
                 stroke_dashoffset=f(-rx * 3.4), stroke_linecap="round"))
    doc.add(path(d, fill="none", stroke=OUTLINE, stroke_width=2.5, fill_rule="evenodd"))
    return doc


def stick_doc(w=18, h=54):
    doc = Doc(w, h)
    m = 2.5
    d = rrect_d(m, m, w - 2 * m, h - 2 * m, (w - 2 * m) / 2)
    doc.add(shaded(doc, d, PALETTE["steel"], w - 2 * m, width=2.5))
    return doc


def wheel_doc(size=150):
    """A wooden cart wheel with an iron tyre and spokes."""
    doc = Doc(size, size)
    m = inset(size, size)
    c = size / 2
    r = c - m
    from svgkit import ellipse_d
    tyre = ellipse_d(c, c, r, r) + " " + ellipse_d(c, c, r * 0.84, r * 0.84)
    rim = ellipse_d(c, c, r * 0.84, r * 0.84) + " " + ellipse_d(c, c, r * 0.7, r * 0.7)
    wood = PALETTE["wood_light"]
    for i in range(6):
        a = math.pi * i / 3 + 0.3
        x2, y2 = c + math.cos(a) * r * 0.75, c + math.sin(a) * r * 0.75
        doc.add(stroke_path("M%s %s L%s %s" % (f(c), f(c), f(x2), f(y2)), OUTLINE, r * 0.16),
                stroke_path("M%s %s L%s %s" % (f(c), f(c), f(x2), f(y2)), wood[0], r * 0.1))
    doc.add(path(rim, fill=wood[0], fill_rule="evenodd"),
            path(rim, fill="none", stroke=OUTLINE, stroke_width=2.5))
    doc.add(path(tyre, fill=PALETTE["steel"][1], fill_rule="evenodd"))
    doc.add(path(ellipse_d(c - 2, c - 2, r * 0.92, r * 0.92), fill="none", stroke=PALETTE["steel"][2],
                 stroke_width=r * 0.05, stroke_dasharray="%s %s" % (f(r * 1.5), f(r * 5)), stroke_dashoffset=f(r * 2.6)))
    doc.add(path(tyre, fill="none", stroke=OUTLINE, stroke_width=outline_width(size, size)))
    hub = ellipse_d(c, c, r * 0.22, r * 0.22)
    doc.add(shaded(doc, hub, PALETTE["wood_dark"], r * 0.44, width=2.5))
    doc.add(circle(c, c, r * 0.07, fill=PALETTE["steel"][1], stroke=OUTLINE, stroke_width=1.5))
    return doc


def gem_doc(points_fn, pal, size=90):
    doc = Doc(size, size)
    m = inset(size, size) + 1
    pts = points_fn(m, m, size - 2 * m, size - 2 * m)
    doc.add(M.gem(doc, pts, pal, size))
    return doc


# ---------------------------------------------------------------------------------------------


def catalogue():
    """(frame name, builder) for every picture of the sheet except the chickens (gen_chickens)."""
    out = []

    def add(name, fn):
        out.append((name, fn))

    steel = None
    # pieces without a material: riveted steel
    add("figures_box_horizontal", lambda: box_piece("bh", 300, 60, steel))
    add("figures_box_vertical", lambda: box_piece("bv", 60, 300, steel))
    add("figures_box", lambda: box_piece("box", 120, 120, steel))
    add("figures_square", lambda: box_piece("sq", 120, 120, steel))
    add("figures_circle", lambda: circle_piece("circle", 120, steel))
    add("figures_triangle", lambda: shape_piece("tri", 150, 120, steel, tri))
    add("figures_trapeze", lambda: shape_piece("trap", 180, 90, steel, trapeze))
    add("figures_concave", lambda: shape_piece("concave", 180, 120, steel, concave, 0.08))
    add("figures_cross", lambda: shape_piece("cross", 150, 150, steel,
                                             cells([(1, 0), (0, 1), (1, 1), (2, 1), (1, 2)], 3), 0.06))
    add("figures_brick_left", lambda: shape_piece("bl", 160, 120, steel, cells([(0, 0), (0, 1), (1, 1)], 2), 0.08))
    add("figures_brick_right", lambda: shape_piece("br", 160, 120, steel, cells([(1, 0), (0, 1), (1, 1)], 2), 0.08))
    add("figures_corner_left", lambda: shape_piece("cl", 120, 120, steel, corner_left))
    add("figures_corner_right", lambda: shape_piece("cr", 120, 120, steel, corner_right))
    add("figures_tetra", lambda: shape_piece("tetra", 180, 120, steel, cells([(0, 0), (1, 0), (1, 1), (2, 1)], 3), 0.06))
    add("figures_tpiece", lambda: shape_piece("tp", 180, 120, steel, cells([(0, 0), (1, 0), (2, 0), (1, 1)], 3), 0.06))
    # ground
    add("figures_box_ground", lambda: box_piece("bg", 240, 120, "ground"))
    add("figures_box_horizontal_ground", lambda: box_piece("bhg", 300, 60, "ground"))
    add("figures_square_ground", lambda: box_piece("sqg", 300, 300, "ground"))
    add("figures_square_ground2", lambda: box_piece("sqg2", 150, 150, "ground"))
    add("figures_triangle_ground", lambda: shape_piece("trg", 300, 240, "ground", tri))
    add("figures_triangle_ground2", lambda: shape_piece("trg2", 180, 150, "ground", tri))
    add("figures_triangle_ground3", lambda: shape_piece("trg3", 100, 84, "ground", tri))
    add("figures_trapeze_ground", lambda: shape_piece("tpg", 300, 150, "ground", trapeze))
    add("figures_trapeze_ground2", lambda: shape_piece("tpg2", 150, 75, "ground", trapeze))
    # wood: light when lying, dark when standing
    add("figures_box_horizontal_wood", lambda: box_piece("bhw", 300, 60, "wood_light"))
    for v, (w, h) in ((2, (480, 48)), (3, (690, 46)), (4, (880, 44))):
        add("figures_box_horizontal_wood%d" % v, lambda w=w, h=h, v=v: box_piece("bhw%d" % v, w, h, "wood_light"))
    add("figures_box_vertical_wood", lambda: box_piece("bvw", 60, 300, "wood_dark", vertical=True))
    for v, (w, h) in ((2, (48, 480)), (3, (46, 690)), (4, (44, 880))):
        add("figures_box_vertical_wood%d" % v, lambda w=w, h=h, v=v: box_piece("bvw%d" % v, w, h, "wood_dark", True))
    add("figures_square_wood", lambda: box_piece("sqw", 120, 120, "wood_light"))
    # glass and stone
    for mat in ("glass", "stone"):
        add("figures_box_horizontal_%s" % mat, lambda mat=mat: box_piece("bh" + mat, 300, 60, mat))
        add("figures_box_horizontal_%s2" % mat, lambda mat=mat: box_piece("bh2" + mat, 480, 48, mat))
        add("figures_box_vertical_%s" % mat, lambda mat=mat: box_piece("bv" + mat, 60, 300, mat, True))
        add("figures_square_%s" % mat, lambda mat=mat: box_piece("sq" + mat, 120, 120, mat))
        add("figures_circle_%s" % mat, lambda mat=mat: circle_piece("c" + mat, 150, mat))
        add("figures_triangle_%s" % mat, lambda mat=mat: shape_piece("t" + mat, 150, 150, mat, tri))
        add("figures_triangle_%s2" % mat, lambda mat=mat: shape_piece("t2" + mat, 90, 90, mat, tri))
        add("figures_trapeze_%s" % mat, lambda mat=mat: shape_piece("tp" + mat, 180, 90, mat, trapeze))
        add("figures_trapeze_%s2" % mat, lambda mat=mat: shape_piece("tp2" + mat, 120, 60, mat, trapeze))
    add("figures_circle_glass2", lambda: circle_piece("cglass2", 90, "glass"))
    add("figures_circle_wheel", wheel_doc)
    # bonus and special pieces
    add("figures_penta", lambda: gem_doc(penta, PALETTE["penta"]))
    add("figures_sexta", lambda: gem_doc(sexta, PALETTE["sexta"]))
    add("figures_box_gift", lambda: gift_doc(False))
    add("figures_box_gift-open", lambda: gift_doc(True))
    add("figures_coin", lambda: coin_doc(120, PALETTE["gold"]))
    add("figures_coin_gold", lambda: coin_doc(120, PALETTE["gold"]))
    add("figures_coin_silver", lambda: coin_doc(120, PALETTE["silver"]))
    add("figures_box_tnt", tnt)
    add("figures_egg", egg_doc)
    add("figures_bomb", lambda: bomb_doc(1))
    for k in range(1, 11):
        add("bomb%04d" % k, lambda k=k: bomb_doc(k))
    add("bombfuse", bombfuse_doc)
    # joints and chains
    add("figures_screw-straight", lambda: screw_doc("straight"))
    add("figures_screw-cross", lambda: screw_doc("cross"))
    add("figures_static_revolute_joint", lambda: screw_doc("static"))
    add("figures_dynamic_revolute_joint", lambda: screw_doc("dynamic"))
    add("figures_fixed_joint", lambda: screw_doc("fixed"))
    add("figures_motor_joint", lambda: screw_doc("motor"))
    add("figures_static_motor_joint", lambda: screw_doc("static_motor"))
    add("figures_chain", ring_doc)
    add("figures_chain_links", ring_doc)
    add("figures_chain-stick", stick_doc)
    return out


def main():
    a = main_args()
    out = Output(a.out, "objects")
    for name, fn in catalogue():
        out.sheet(SHEET, name, fn())
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
