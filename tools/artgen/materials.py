"""Surfaces of the level blocks: wood, glass, stone, ground, steel, gems, gold.

Each function takes a Doc, the outline path of the piece and its smaller side, and returns the
elements that draw it. The texture (grain, streaks, chips, pebbles, rivets) is what tells the
materials apart, not the colour alone."""

import math

from svgkit import (OUTLINE, PALETTE, Rand, circle, ellipse, f, group, outline, outline_width, path, poly_d,
                    shaded, stroke_path)


def rim_mask(doc, d, dx, dy):
    """A mask that keeps the part of the shape that a copy moved by (dx, dy) does not cover: a
    band along the rim facing away from the move."""
    mid = doc.uid("m")
    doc.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                    '<path d="%s" fill="#fff"/><path d="%s" fill="#000" transform="translate(%s %s)"/>'
                    '</mask>' % (mid, doc.w, doc.h, d, d, f(dx), f(dy)))
    return "url(#%s)" % mid


def wood(doc, d, box, dark=False, vertical=False, seed=1):
    """Planks: grain lines along the length, a knot or two, a nail at each end."""
    x, y, w, h = box
    pal = PALETTE["wood_dark" if dark else "wood_light"]
    size = min(w, h)
    r = Rand(seed)
    grain = []
    length, across = (h, w) if vertical else (w, h)
    lines = max(2, int(across / 14))
    gcol = "#6e4420" if dark else "#8e5e2c"
    for i in range(lines):
        t = (i + 0.5 + r.uniform(-0.2, 0.2)) / lines
        amp = across * r.uniform(0.02, 0.05)
        waves = r.uniform(1.5, 3.5)
        phase = r.uniform(0, 6.28)
        pts = []
        steps = 24
        start = r.uniform(0.0, 0.25)
        end = r.uniform(0.7, 1.0)
        for s in range(steps + 1):
            u = start + (end - start) * s / steps
            a = u * length
            b = t * across + amp * math.sin(phase + waves * u * 6.28)
            pts.append((x + b, y + a) if vertical else (x + a, y + b))
        grain.append(stroke_path(poly_d(pts, closed=False), gcol, max(1.2, size / 30), opacity=0.55))
    knots = 1 if length / across < 6 else 2
    for k in range(knots):
        a = length * r.uniform(0.2, 0.8)
        b = across * r.uniform(0.3, 0.7)
        kx, ky = (x + b, y + a) if vertical else (x + a, y + b)
        rx, ry = (across * 0.12, across * 0.2) if vertical else (across * 0.2, across * 0.12)
        grain.append(ellipse(kx, ky, rx, ry, fill=pal[1], stroke=gcol, stroke_width=max(1.0, size / 40)))
        grain.append(ellipse(kx, ky, rx * 0.45, ry * 0.45, fill=gcol, opacity=0.7))
    # nail heads near both ends
    for u in (0.06, 0.94) if length / across > 2.5 else ():
        for v in (0.5,):
            a, b = length * u, across * v
            nx, ny = (x + b, y + a) if vertical else (x + a, y + b)
            if vertical:
                ny = y + max(size * 0.35, min(h - size * 0.35, ny))
            else:
                nx = x + max(size * 0.35, min(w - size * 0.35, nx))
            grain.append(circle(nx, ny, size * 0.07, fill="#5b5550", stroke=OUTLINE, stroke_width=1.0))
            grain.append(circle(nx - size * 0.02, ny - size * 0.02, size * 0.025, fill="#b8b0a8"))
    return shaded(doc, d, pal, size, extra=grain)


def glass(doc, d, box, seed=1):
    """Translucent pane: light blue at about half opacity, a darker rim, white streaks."""
    x, y, w, h = box
    base, dark, hi = PALETTE["glass"]
    size = min(w, h)
    cid = doc.clip(d)
    r = Rand(seed)
    streaks = []
    diag = w + h
    n = 2 if diag / size < 4 else 3
    for i in range(n):
        t = (i + 0.6) / (n + 0.5) * 0.8 + r.uniform(-0.04, 0.04)
        cx = x + w * t
        sw = size * (0.16 if i == 0 else 0.08)
        streaks.append(stroke_path(poly_d([(cx - size * 0.5, y + h + size * 0.2),
                                            (cx + size * 0.9, y - size * 0.2)], closed=False),
                                   "#ffffff", sw, opacity=0.8, cap="butt"))
    band = max(3.0, size * 0.12)
    inner = [
        path(d, fill=base, opacity=0.55),
        path(d, fill=dark, opacity=0.75, mask=rim_mask(doc, d, -band * 0.7, -band)),
        path(d, fill="#ffffff", opacity=0.7, mask=rim_mask(doc, d, band * 0.5, band * 0.6)),
    ] + streaks
    return group(inner, clip_path="url(#%s)" % cid) + outline(d, outline_width(size, size))


def stone(doc, d, box, seed=1, outline_pts=None):
    """Grey stone: a speckled face, chips bitten out of the rim, a crack or two."""
    x, y, w, h = box
    pal = PALETTE["stone"]
    size = min(w, h)
    r = Rand(seed)
    extra = []
    # speckles of darker and lighter grit
    for i in range(int(w * h / (size * size) * 14) + 6):
        px, py = x + r.uniform(0.05, 0.95) * w, y + r.uniform(0.05, 0.95) * h
        extra.append(circle(px, py, size * r.uniform(0.012, 0.03), fill=pal[1] if i % 3 else pal[2], opacity=0.7))
    # chips: small wedges at the rim, dark inside with a lit lower lip
    rim = outline_pts or [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    n = len(rim)
    perim = [math.hypot(rim[(i + 1) % n][0] - rim[i][0], rim[(i + 1) % n][1] - rim[i][1]) for i in range(n)]
    total = sum(perim)
    nchips = max(3, int(total / size * 0.9))
    for i in range(nchips):
        u = r.uniform(0, total)
        k = 0
        while u > perim[k]:
            u -= perim[k]
            k += 1
        (x1, y1), (x2, y2) = rim[k], rim[(k + 1) % n]
        t = u / perim[k]
        px, py = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
        ex, ey = (x2 - x1) / perim[k], (y2 - y1) / perim[k]
        nx, ny = ey, -ex  # inward for clockwise-on-screen outlines
        cx, cy = sum(p[0] for p in rim) / n, sum(p[1] for p in rim) / n
        if (cx - px) * nx + (cy - py) * ny < 0:
            nx, ny = -nx, -ny
        s = size * r.uniform(0.1, 0.18)
        chip = [(px - ex * s, py - ey * s), (px + ex * s * 0.8, py + ey * s * 0.8),
                (px + nx * s * 0.7 + ex * s * 0.1, py + ny * s * 0.7 + ey * s * 0.1)]
        extra.append(path(poly_d(chip), fill="#5c636c", stroke=OUTLINE, stroke_width=max(1.0, size / 60),
                          stroke_linejoin="round"))
        extra.append(stroke_path(poly_d(chip[1:], closed=False), pal[2], max(1.5, size / 30)))
    ncracks = 1 if (w + h) / size < 4 else 2
    for i in range(ncracks):
        px = x + r.uniform(0.2, 0.8) * w
        py = y
        pts = [(px, py)]
        for s in range(4):
            px += r.uniform(-0.25, 0.25) * size
            py += h * r.uniform(0.12, 0.2)
            pts.append((px, py))
        extra.append(stroke_path(poly_d(pts, closed=False), "#4e555d", max(1.5, size / 28), opacity=0.9))
        extra.append(stroke_path(poly_d([(a + 1.2, b + 1.2) for a, b in pts], closed=False), pal[2],
                                 max(1.0, size / 45), opacity=0.6))
    return shaded(doc, d, pal, size, extra=extra)


def ground(doc, d, box, lip="grass", seed=1):
    """Earth with pebbles under a lip of grass (or snow, or sand) along its top-facing edges."""
    x, y, w, h = box
    size = min(w, h)
    r = Rand(seed)
    extra = []
    for i in range(max(4, int(w * h / (size * size) * 4))):
        px, py = x + r.uniform(0.05, 0.95) * w, y + r.uniform(0.25, 0.95) * h
        rr = size * r.uniform(0.03, 0.07)
        extra.append(ellipse(px, py, rr * 1.3, rr, fill="#6a4224", opacity=0.8))
        extra.append(ellipse(px - rr * 0.3, py - rr * 0.3, rr * 0.5, rr * 0.35, fill="#b07d52", opacity=0.7))
    lipc = PALETTE[lip]
    t = max(4.0, size * 0.16)
    extra.append(path(d, fill=lipc[1], mask=rim_mask(doc, d, 0, t)))
    extra.append(path(d, fill=lipc[0], mask=rim_mask(doc, d, 0, t * 0.75)))
    extra.append(path(d, fill=lipc[2], opacity=0.8, mask=rim_mask(doc, d, 0, t * 0.25)))
    return shaded(doc, d, PALETTE["earth"], size, extra=extra)


def steel(doc, d, box, rivets=(), seed=1):
    """Riveted steel plate: the look of pieces that are neither wood, glass, stone nor ground, and
    so neither break nor react to a tap."""
    x, y, w, h = box
    size = min(w, h)
    extra = []
    for i in range(3):
        extra.append(stroke_path(poly_d([(x, y + h * (0.3 + 0.2 * i)), (x + w, y + h * (0.3 + 0.2 * i) - size * 0.1)],
                                        closed=False), "#dfe6ef", max(1.0, size / 40), opacity=0.3))
    rr = max(2.5, size * 0.07)
    for cx, cy in rivets:
        extra.append(circle(cx, cy, rr, fill=PALETTE["steel"][1], stroke=OUTLINE, stroke_width=max(1.0, rr * 0.35)))
        extra.append(circle(cx - rr * 0.3, cy - rr * 0.3, rr * 0.35, fill="#eef3f8"))
    return shaded(doc, d, PALETTE["steel"], size, extra=extra)


def gem(doc, points, colors, size):
    """A cut gem: facets from the rim to a table in the middle, lit from the top left."""
    base, dark, hi = colors
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    table = [(cx + (px - cx) * 0.5, cy + (py - cy) * 0.5) for px, py in points]
    d = poly_d(points)
    out = [path(d, fill=base)]
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        ta, tb = table[i], table[(i + 1) % n]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        lit = -(mx + my) / (math.hypot(mx, my) + 1e-9)  # +1 facing top left
        col = hi if lit > 0.35 else (dark if lit < -0.35 else base)
        out.append(path(poly_d([a, b, tb, ta]), fill=col, stroke=dark, stroke_width=max(1.0, size / 60),
                        stroke_linejoin="round"))
    out.append(path(poly_d(table), fill=base, stroke=dark, stroke_width=max(1.0, size / 60)))
    out.append(path(poly_d([table[0], table[1 % n], (cx, cy)]), fill=hi, opacity=0.6))
    sx, sy = cx - size * 0.18, cy - size * 0.18
    out.append(path(poly_d([(sx, sy - size * 0.1), (sx + size * 0.03, sy - size * 0.03), (sx + size * 0.1, sy),
                            (sx + size * 0.03, sy + size * 0.03), (sx, sy + size * 0.1), (sx - size * 0.03, sy + size * 0.03),
                            (sx - size * 0.1, sy), (sx - size * 0.03, sy - size * 0.03)]), fill="#ffffff", opacity=0.9))
    out.append(outline(d, outline_width(size, size)))
    return "".join(out)
