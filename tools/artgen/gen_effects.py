#!/usr/bin/env python3
"""Short effects and weapons: the seven-frame bursts of wood, glass, egg, gems and bomb, the
looping flame on chicken remains, the weapons' smoke puffs, flash, bodies and flame trail, and the
nuke's glow and dust ring.

Effects are shown at 1.125 screen px per frame px (0.75 x level scale); the glass burst is scaled
by the glass piece's size / 400, so it is drawn 384 px across. Weapon bodies are at clip scale 0.5
(2 px per level unit of their body: missile 117 x 30, nuke 116 x 61), the meteor at 1.0."""

import math

from svgkit import (OUTLINE, PALETTE, SPARK, Doc, Output, Rand, circle, cloud, ellipse_d, f, group, main_args,
                    path, poly_d, rounded_poly_d, rrect_d, seed_of, shaded, star_points, stroke_path, touch)


def ease_out(t):
    return 1 - (1 - t) ** 2


def burst_of(colour_fn, name, size, seed_key, pieces, frame, flash_col="#fff6c8", dust=None, spin=360):
    """Common motion of the seven-frame bursts: a flash in frame 1, pieces flying out and
    falling, a dust cloud that swells and fades."""
    doc = Doc(size, size)
    c = size / 2
    t = (frame - 1) / 6.0
    parts = []
    if frame <= 2:
        parts.append(circle(c, c, size * (0.18 + 0.12 * t * 6), fill=doc.radial([(0, "#ffffff"), (0.5, flash_col, 0.9),
                                                                                (1, flash_col, 0)])))
    if dust:
        if t > 0:
            cloud(parts, c, c + size * 0.04, size * (0.16 + 0.22 * ease_out(t)), dust, line=None, seed=seed_of(name),
                  opacity=0.85 * (1 - t) + 0.05)
    rr = Rand(seed_of(seed_key))
    for i in range(pieces):
        a = 2 * math.pi * i / pieces + rr.uniform(-0.35, 0.35)
        speed = rr.uniform(0.55, 1.0)
        dist = size * 0.42 * speed * ease_out(min(1.0, t * 1.1))
        fall = size * 0.12 * t * t
        x = c + math.cos(a) * dist
        y = c + math.sin(a) * dist + fall
        rot = math.degrees(a) + spin * t * rr.uniform(0.4, 1.0) * (1 if i % 2 else -1)
        op = 1.0 if t < 0.6 else max(0.0, 1 - (t - 0.6) / 0.5)
        sc = rr.uniform(0.7, 1.2) * (1 - 0.25 * t)
        parts.append(group([colour_fn(doc, i, rr)], transform="translate(%s %s) rotate(%s) scale(%s)" % (
            f(x), f(y), f(rot), f(sc)), opacity=f(op)))
    doc.add(*parts)
    return doc


def splinter(dark):
    pal = PALETTE["wood_dark" if dark else "wood_light"]

    def draw(doc, i, rr):
        ln, w = rr.uniform(16, 26), rr.uniform(5, 8)
        pts = [(-ln / 2, -w / 2), (ln * 0.2, -w / 2 - 1), (ln / 2, 0), (ln * 0.25, w / 2), (-ln / 2, w / 2 - 1)]
        return (path(poly_d(pts), fill=pal[0], stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round") +
                stroke_path("M%s 0 L%s %s" % (f(-ln * 0.4), f(ln * 0.3), f(w * 0.15)), pal[1], 1.3))
    return draw


def shard(doc, i, rr):
    base, dark, hi = PALETTE["glass"]
    s = rr.uniform(40, 80)
    pts = [(0, -s * 0.6), (s * rr.uniform(0.3, 0.6), s * 0.4), (-s * rr.uniform(0.3, 0.6), s * rr.uniform(0.2, 0.5))]
    return (path(poly_d(pts), fill=base, fill_opacity="0.7", stroke=dark, stroke_width=2.4, stroke_linejoin="round") +
            stroke_path("M%s %s L%s %s" % (f(pts[0][0] - 2), f(pts[0][1] + 6), f(pts[2][0] * 0.5), f(pts[2][1] * 0.5)),
                        "#ffffff", 3.0, opacity=0.8))


def shell(doc, i, rr):
    base, dark, hi = PALETTE["egg"]
    if i % 4 == 3:  # a drop of yolk
        r = rr.uniform(4, 6)
        return circle(0, 0, r, fill="#ffc21a", stroke=OUTLINE, stroke_width=1.6)
    s = rr.uniform(12, 18)
    pts = [(-s / 2, -s * 0.3), (-s * 0.1, -s / 2), (s * 0.15, -s * 0.2), (s / 2, -s * 0.4), (s * 0.4, s * 0.35),
           (-s * 0.4, s * 0.3)]
    return (path(poly_d(pts), fill=base, stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round") +
            circle(s * 0.1, s * 0.05, 1.3, fill="#c9a97c"))


def gem_bit(key):
    base, dark, hi = PALETTE[key]

    def draw(doc, i, rr):
        if i % 3 == 2:  # a sparkle
            return path(poly_d(star_points(0, 0, 9, 2.5, 4)), fill="#ffffff", stroke=dark, stroke_width=1.0)
        s = rr.uniform(10, 16)
        n = 5 if key == "penta" else 6
        pts = [(math.cos(2 * math.pi * k / n) * s * (0.5 if k % 2 else 0.8), math.sin(2 * math.pi * k / n) * s * 0.7)
               for k in range(n)][:3 + i % 2]
        return (path(poly_d(pts), fill=base, stroke=OUTLINE, stroke_width=1.8, stroke_linejoin="round") +
                path(poly_d([pts[0], pts[1], (0, 0)]), fill=hi, opacity=0.8))
    return draw


def gem_burst(key, frame, size=128):
    doc = burst_of(gem_bit(key), "exp" + key, size, key + "burst", 14, frame, flash_col=PALETTE[key][2])
    t = (frame - 1) / 6.0
    c = size / 2
    if t > 0:
        r = size * (0.12 + 0.3 * ease_out(t))
        doc.add(circle(c, c, r, fill="none", stroke=PALETTE[key][2], stroke_width=f(6 * (1 - t) + 1), opacity=f(1 - t)))
    return doc


def fireball(doc, c, r, t, seed):
    """An exploding fireball: a spiky orange burst with a yellow core, outlined."""
    rr = Rand(seed)
    n = 12
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n
        k = 1.0 if i % 2 == 0 else rr.uniform(0.62, 0.75)
        pts.append((c + math.cos(a) * r * k, c + math.sin(a) * r * k))
    doc.add(path(rounded_poly_d(pts, r * 0.08), fill="#ff6a1a", stroke=OUTLINE, stroke_width=3.0))
    inner = [(c + (x - c) * 0.72, c + (y - c) * 0.72) for x, y in pts]
    doc.add(path(rounded_poly_d(inner, r * 0.06), fill="#ffb23a"))
    doc.add(circle(c, c, r * 0.42, fill=doc.radial([(0, "#fffbe0"), (0.7, "#ffe04a"), (1, "#ffcf3a", 0)])))


def bomb_burst(frame, size=192):
    """Fireball that swells and collapses into a cloud of smoke rising from where it was."""
    doc = Doc(size, size)
    c = size / 2
    t = (frame - 1) / 6.0
    fire = [0.22, 0.34, 0.42, 0.36, 0.22, 0.1, 0.0][frame - 1]
    if frame >= 3:
        tt = (frame - 3) / 4.0
        parts = []
        cloud(parts, c, c - size * 0.08 * tt, size * (0.3 + 0.14 * tt), "#5e555c", seed=seed_of("bombsmoke"),
              opacity=1.0 - 0.65 * tt, n=8)
        doc.add(*parts)
    if fire > 0:
        fireball(doc, c, size * fire, t, seed_of("bombfire") + frame)
    rr = Rand(seed_of("embers"))
    for i in range(12):
        a = 2 * math.pi * i / 12 + rr.uniform(-0.2, 0.2)
        d = size * 0.46 * ease_out(t) * rr.uniform(0.6, 1.0)
        if t > 0:
            doc.add(circle(c + math.cos(a) * d, c + math.sin(a) * d + 10 * t * t, 3.2 * (1 - t * 0.6), fill=SPARK[0],
                           stroke=SPARK[1], stroke_width=1.2, opacity=f(1 - t * 0.8)))
    return doc


def flame(frame, w=56, h=88):
    """A looping flame: three tongues that sway with phases spread over the ten frames."""
    doc = Doc(w, h)
    ph = 2 * math.pi * (frame - 1) / 10.0
    base_y = h - 6
    cx = w / 2

    def tongue(scale, sway, col, line):
        top = (cx + sway, base_y - (h - 14) * scale)
        lft = (cx - w * 0.34 * scale, base_y - 8 * scale)
        rgt = (cx + w * 0.34 * scale, base_y - 8 * scale)
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
            f(lft[0]), f(lft[1]), f(lft[0] - 2), f(base_y - (h * 0.45) * scale), f(top[0] - 8 * scale),
            f(top[1] + 18 * scale), f(top[0]), f(top[1]), f(top[0] + 6 * scale), f(top[1] + 20 * scale),
            f(rgt[0] + 3), f(base_y - (h * 0.4) * scale), f(rgt[0]), f(rgt[1]), f(cx), f(base_y + 6 * scale),
            f(lft[0]), f(lft[1]))
        return path(d, fill=col, stroke=line, stroke_width=2.6 if line else None, stroke_linejoin="round")

    doc.add(tongue(0.95 + 0.05 * math.sin(ph), 5 * math.sin(ph), "#ff6a1a", OUTLINE))
    doc.add(tongue(0.7 + 0.06 * math.sin(ph * 2 + 1), 4 * math.sin(ph + 1.2), "#ffb23a", None))
    doc.add(tongue(0.42 + 0.05 * math.sin(ph * 3 + 2), 3 * math.sin(ph + 2.4), "#fff0a0", None))
    # a spark leaving the tip
    sy = base_y - (h - 10) * ((frame - 1) / 10.0) - 10
    doc.add(circle(cx + 6 * math.sin(ph * 2), sy, 2.2, fill=SPARK[0], opacity=f(1 - (frame - 1) / 10.0)))
    return doc


def smoke_puff(dark, frame, size=192):
    doc = Doc(size, size)
    c = size / 2
    t = (frame - 1) / 6.0
    parts = []
    fill = "#4a4550" if dark else "#f4f4f6"
    line = OUTLINE if dark else "#8a8f9a"
    if dark and frame <= 2:
        fireball(doc, c, size * (0.2 + 0.08 * frame), t, seed_of("puffcore") + frame)
    for j in range(3):
        a = j * 2.1 + 0.5
        d = size * 0.16 * ease_out(t)
        cloud(parts, c + math.cos(a) * d, c + math.sin(a) * d * 0.7 - size * 0.05 * t, size * (0.16 + 0.16 * ease_out(t)),
              fill, line=line, lw=3.0, seed=seed_of("puff") + j * 7 + (1 if dark else 0), n=6,
              opacity=1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) / 0.6))
    doc.add(*parts)
    return doc


def explosion_flash(size=200):
    doc = Doc(size, size)
    c = size / 2
    doc.add(circle(c, c, size * 0.48, fill=doc.radial([(0, "#ffffff", 0.9), (0.5, "#ffe04a", 0.5), (1, "#ff9a1f", 0)])))
    fireball(doc, c, size * 0.4, 0, seed_of("flash"))
    return doc


def missile(w=234, h=60):
    """The air strike missile, nose to the left (it flies towards negative x), fins at the right
    where the flame trail sits."""
    doc = Doc(w, h)
    cy = h / 2
    bh = h * 0.54
    body = "M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        f(6), f(cy), f(20), f(cy - bh / 2), f(46), f(cy - bh / 2), f(w - 30), f(cy - bh / 2), f(w - 30),
        f(cy + bh / 2), f(46), f(cy + bh / 2), f(20), f(cy + bh / 2), f(6), f(cy))
    for sgn in (-1, 1):
        fin = poly_d([(w - 76, cy + sgn * bh / 2), (w - 24, cy + sgn * (h / 2 - 2.5)), (w - 6, cy + sgn * (h / 2 - 2.5)),
                      (w - 24, cy + sgn * bh * 0.3)])
        doc.add(shaded(doc, fin, PALETTE["tnt"], 16, width=2.8))
    doc.add(shaded(doc, body, PALETTE["steel"], bh, width=3.2))
    doc.add(path(rrect_d(w - 34, cy - bh / 2 - 2, 12, bh + 4, 3), fill=PALETTE["steel"][1], stroke=OUTLINE, stroke_width=2.5))
    nose = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (f(6), f(cy), f(14), f(cy - bh / 2), f(40), f(cy - bh / 2),
                                                        f(40), f(cy + bh / 2), f(14), f(cy + bh / 2), f(6), f(cy))
    doc.add(shaded(doc, nose, PALETTE["tnt"], bh, width=3.0))
    # a red band behind the nose and a row of rivets along the seam
    doc.add(path(rrect_d(58, cy - bh / 2, 14, bh, 1), fill=PALETTE["tnt"][0], stroke=OUTLINE, stroke_width=2.2))
    doc.add(stroke_path("M%s %s H%s" % (f(80), f(cy + bh * 0.12), f(w - 42)), PALETTE["steel"][1], 2.0))
    for x in range(92, w - 50, 24):
        doc.add(circle(x, cy + bh * 0.12, 1.8, fill=PALETTE["steel"][2]))
    return doc


def meteor(size=82):
    doc = Doc(size, size)
    c = size / 2
    rr = Rand(seed_of("meteor"))
    pts = []
    for i in range(11):
        a = 2 * math.pi * i / 11
        r = size * 0.42 * rr.uniform(0.85, 1.0)
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
    d = rounded_poly_d(pts, size * 0.08)
    extra = []
    for i in range(4):
        x, y = c + rr.uniform(-0.22, 0.22) * size, c + rr.uniform(-0.22, 0.22) * size
        r = size * rr.uniform(0.06, 0.1)
        extra.append(circle(x, y, r, fill="#4a3a34", stroke="#2b1d14", stroke_width=1.2))
        extra.append(circle(x + r * 0.3, y + r * 0.3, r * 0.5, fill="#ff8a1a", opacity=0.8))
    extra.append(path(d, fill="#ff6a1a", opacity=0.25))
    # glowing rim on the side facing the flight (it burns as it falls)
    from materials import rim_mask
    extra.append(path(d, fill="#ffb23a", opacity=0.85, mask=rim_mask(doc, d, -size * 0.08, size * 0.08)))
    doc.add(circle(c, c, size * 0.5, fill=doc.radial([(0.6, "#ff9a1f", 0.6), (1, "#ff6a1a", 0)])))
    doc.add(shaded(doc, d, ("#7a5a4a", "#4e362c", "#a8806a"), size * 0.84, extra=extra))
    return doc


def nukebomb(w=232, h=122):
    doc = Doc(w, h)
    cy = h / 2
    bh = h * 0.66
    tail_x = w - 40
    for sgn in (-1, 1):
        fin = poly_d([(tail_x - 30, cy + sgn * bh * 0.3), (w - 8, cy + sgn * (h / 2 - 4)), (w - 6, cy + sgn * 6),
                      (tail_x, cy + sgn * 4)])
        doc.add(shaded(doc, fin, ("#5d6a4a", "#3d4830", "#7e8c68"), 24, width=3.0))
    body = ellipse_d(w * 0.42, cy, w * 0.38, bh / 2)
    stripes = []
    for x0 in range(30, 160, 34):
        stripes.append(path(poly_d([(x0, cy - bh), (x0 + 14, cy - bh), (x0 + 14 - bh * 0.6, cy + bh), (x0 - bh * 0.6, cy + bh)]),
                            fill="#2f2f3a", opacity=0.85))
    band = rrect_d(w * 0.42 - 40, cy - bh / 2 - 2, 80, bh + 4, 0)
    doc.add(shaded(doc, body, ("#6e7c58", "#4a5638", "#95a47a"), bh, width=4.0,
                   extra=[group([path(band, fill="#ffcc33")] + stripes, clip_path="url(#%s)" % doc.clip(band))]))
    doc.add(path(rrect_d(tail_x - 8, cy - 12, 34, 24, 6), fill="#4a5638", stroke=OUTLINE, stroke_width=3.0))
    # hazard mark (three blades round a hub), no lettering
    hx, hy, hr = w * 0.42, cy, bh * 0.3
    doc.add(circle(hx, hy, hr, fill="#ffcc33", stroke=OUTLINE, stroke_width=2.5))
    for k in range(3):
        a0 = math.radians(-90 + k * 120 - 30)
        a1 = math.radians(-90 + k * 120 + 30)
        r0, r1 = hr * 0.25, hr * 0.85
        doc.add(path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
            f(hx + math.cos(a0) * r0), f(hy + math.sin(a0) * r0), f(hx + math.cos(a0) * r1), f(hy + math.sin(a0) * r1),
            f(r1), f(r1), f(hx + math.cos(a1) * r1), f(hy + math.sin(a1) * r1), f(hx + math.cos(a1) * r0),
            f(hy + math.sin(a1) * r0), f(r0), f(r0), f(hx + math.cos(a0) * r0), f(hy + math.sin(a0) * r0)),
            fill="#2f2f3a"))
    doc.add(circle(hx, hy, hr * 0.16, fill="#2f2f3a"))
    return doc


def flametrail(w=300, h=120):
    """Exhaust flame: hot end at x = 68 (the meteor's top edge when turned upright; the missile
    and nuke hide the first part under their bodies), cooling and thinning to the right."""
    doc = Doc(w, h)
    cy = h / 2
    x0 = 68

    def tongue(x_end, half, col, op):
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
            f(x0), f(cy - half * 0.6), f(x0 + 30), f(cy - half * 1.1), f(x_end - 80), f(cy - half * 0.5), f(x_end), f(cy),
            f(x_end - 80), f(cy + half * 0.5), f(x0 + 30), f(cy + half * 1.1), f(x0), f(cy + half * 0.6),
            f(x0 - half * 0.5), f(cy), f(x0), f(cy - half * 0.6))
        return path(d, fill=col, opacity=f(op), stroke_linejoin="round")

    doc.add(tongue(w - 4, h * 0.42, "#ff6a1a", 0.85))
    doc.add(tongue(w * 0.78, h * 0.3, "#ffb23a", 0.95))
    doc.add(tongue(w * 0.55, h * 0.17, "#fff6c8", 1.0))
    return doc


def glow(size=256):
    doc = Doc(size, size)
    c = size / 2
    doc.add(circle(c, c, c, fill=doc.radial([(0, "#ffffff", 1.0), (0.25, "#fff4b0", 0.9), (0.6, "#ffb23a", 0.4),
                                             (1, "#ff7a1a", 0)])))
    return doc


def dust_ring(w=512, h=256):
    doc = Doc(w, h)
    parts = []
    rr = Rand(seed_of("dustring"))
    n = 22
    for i in range(n):
        a = 2 * math.pi * i / n
        x = w / 2 + math.cos(a) * w * 0.36
        y = h / 2 + math.sin(a) * h * 0.3
        cloud(parts, x, y, rr.uniform(36, 52), "#c9a27a" if math.sin(a) > 0 else "#b08a64", line="#7a5a3a", lw=2.5,
              seed=i * 13 + 5, n=5, squash=0.7)
    doc.add(*parts)
    return doc


def main():
    a = main_args()
    out = Output(a.out, "effects")
    for k in range(1, 8):
        out.sheet("effects", "expwooddark%04d" % k, burst_of(splinter(True), "expwooddark", 128, "wd", 12, k,
                                                              dust="#c9a070"))
        out.sheet("effects", "expwoodlight%04d" % k, burst_of(splinter(False), "expwoodlight", 128, "wl", 12, k,
                                                               dust="#e8c89a"))
        out.sheet("effects", "expglass%04d" % k, burst_of(shard, "expglass", 384, "glass", 22, k, flash_col="#dff4ff",
                                                           spin=260))
        out.sheet("effects", "expegg%04d" % k, burst_of(shell, "expegg", 128, "egg", 14, k, dust="#fff6e6"))
        out.sheet("effects", "exppenta%04d" % k, gem_burst("penta", k))
        out.sheet("effects", "expsexta%04d" % k, gem_burst("sexta", k))
        out.sheet("effects", "expbomb%04d" % k, bomb_burst(k))
        out.sheet("weapon-explosion", "puff-of-smoke-black%04d" % k, smoke_puff(True, k))
        out.sheet("weapon-explosion", "puff-of-smoke-white%04d" % k, smoke_puff(False, k))
    for k in range(1, 11):
        out.sheet("effects", "flame%04d" % k, flame(k))
    out.sheet("weapon-explosion", "explosion", explosion_flash())
    out.sheet("weapon-explosion", "weapon-missile", missile())
    out.sheet("weapon-explosion", "weapon-meteor", meteor())
    out.sheet("weapon-explosion", "weapon-nukebomb", nukebomb())
    out.sheet("weapon-explosion", "weapon-flametrail", flametrail())
    out.sheet("title", "title-screen-glow", glow())
    out.image("title-screen-dust-ring.pvr.ccz", dust_ring())
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
