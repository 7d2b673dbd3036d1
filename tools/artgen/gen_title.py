#!/usr/bin/env python3
"""The title screen and the pictures around it: the "title" sheet (sky, ground, the three proud
chickens, the blast, the drifting cloud band, the two halves of the logo), the splash "intro.png",
"black.png", the iris "hole.pvr.ccz" and the opening's "title-screen-flash.pvr.ccz".

Sizes follow where the main menu puts them, at 1 frame px per design unit (960 x 640): the sky is
stretched over the window's width and stands behind everything from y 64 up; the ground's grass
lip runs at about design y 170, where the red and yellow chickens (centred at y 260) put their
feet; the blue one (centred at y 220) stands in front of them, lower on the meadow. The blast is
centred at y 340 and keeps its lower rays short, since it is drawn over the ground. The logo's
first half stands at y 558 and its ribbon at y 440, above the chickens' crests.
The chickens are drawn by the game's rig (rig.py), scaled up, in proud poses.
"""

import math

import rig
from svgkit import (OUTLINE, PALETTE, Doc, Output, Rand, circle, cloud, ellipse, f, group, main_args, path,
                    poly_d, rrect_d, seed_of, shaded, smooth_closed_d, star_points, stroke_path, touch)

SKY_W, SKY_H = 1136, 560
GROUND_W, GROUND_H = 1136, 280
GOLD = PALETTE["gold"]


def sky():
    doc = Doc(SKY_W, SKY_H)
    doc.add(path(rrect_d(0, 0, SKY_W, SKY_H, 0),
                 fill=doc.linear([(0, "#2f7fd0"), (0.45, "#6cbcf0"), (0.8, "#bfe6ff"), (1, "#fff1c9")])))
    # the light of the blast spreads over the lower sky
    doc.add(ellipse(SKY_W / 2, SKY_H * 0.86, SKY_W * 0.42, SKY_H * 0.34,
                    fill=doc.radial([(0, "#fff6d0", 0.9), (0.6, "#ffe7a0", 0.35), (1, "#ffe7a0", 0)])))
    # soft rays from the blast
    cx, cy = SKY_W / 2, SKY_H * 0.9
    rays = []
    for i in range(14):
        a0 = math.pi + math.pi * (i + 0.25) / 14
        a1 = a0 + math.pi / 14 * 0.45
        r = SKY_W
        rays.append(poly_d([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                            (cx + math.cos(a1) * r, cy + math.sin(a1) * r)]))
    doc.add(path(" ".join(rays), fill="#ffffff", opacity=0.09))
    parts = []
    for i, (x, y, r) in enumerate(((150, 150, 70), (420, 90, 52), (760, 130, 64), (1010, 200, 74), (300, 300, 46),
                                   (880, 330, 40))):
        cloud(parts, x, y, r, "#ffffff", lw=4.0, seed=seed_of("titlesky") + i * 7, n=7, opacity=0.95)
    doc.add(*parts)
    return doc


def ground():
    doc = Doc(GROUND_W, GROUND_H)
    rr = Rand(seed_of("titleground"))
    # the meadow's crest: high in the middle (design y ~170), falling away to both sides
    top = []
    n = 24
    for i in range(n + 1):
        x = GROUND_W * i / n
        u = (x - GROUND_W / 2) / (GROUND_W / 2)
        y = 92 + 34 * u * u + 6 * math.sin(i * 1.7)
        top.append((x, y))
    earth = poly_d([(x, y + 26) for x, y in top] + [(GROUND_W + 20, GROUND_H + 20), (-20, GROUND_H + 20)])
    doc.add(shaded(doc, earth, PALETTE["earth"], 200, width=5.0))
    # pebbles in the earth
    for _ in range(26):
        x = rr.uniform(20, GROUND_W - 20)
        y = rr.uniform(150, GROUND_H - 12)
        r = rr.uniform(5, 11)
        doc.add(ellipse(x, y, r * 1.3, r, fill="#6a4224", opacity=0.7))
    # grass lip
    lip = []
    for x, y in top:
        lip.append((x, y))
    for x, y in reversed(top):
        lip.append((x, y + 40 + 6 * math.sin(x * 0.05)))
    doc.add(shaded(doc, smooth_closed_d(lip, 0.5), PALETTE["grass"], 40, width=5.0))
    # tufts along the crest
    tufts = []
    for i in range(40):
        x = rr.uniform(10, GROUND_W - 10)
        u = (x - GROUND_W / 2) / (GROUND_W / 2)
        y = 92 + 34 * u * u + 4
        h = rr.uniform(12, 22)
        tufts.append("M%s %s l%s %s M%s %s l%s %s" % (f(x), f(y), f(-4), f(-h), f(x + 4), f(y), f(5), f(-h * 0.8)))
    doc.add(stroke_path(" ".join(tufts), "#4e9a2a", 4.0))
    # flowers
    for i in range(12):
        x = rr.uniform(30, GROUND_W - 30)
        u = (x - GROUND_W / 2) / (GROUND_W / 2)
        y = 92 + 34 * u * u + rr.uniform(14, 30)
        col = rr.choice(["#ffffff", "#ffd23a", "#ff7a5c"])
        for k in range(5):
            a = 2 * math.pi * k / 5
            doc.add(circle(x + math.cos(a) * 4, y + math.sin(a) * 4, 3.2, fill=col, stroke=OUTLINE, stroke_width=1.2))
        doc.add(circle(x, y, 2.4, fill="#ffa02e"))
    return doc


# (colour, doc size, scale, body centre offset below the frame's centre in frame px, pose)
BIRDS = {
    "red": ((300, 300), 2.1, 0, dict(sx=1.04, sy=1.04, brow=0.55, lid=0.3, pupil=(0.5, -0.1), wing_l=28, wing_r=28,
                                      tail=22, lean=-2)),
    "yellow": ((260, 300), 2.1, 18, dict(sx=1.03, sy=1.05, brow=0.45, lid=0.25, pupil=(-0.5, -0.1), wing_l=40,
                                          wing_r=40, tail=25, lean=2)),
    "blue": ((280, 330), 2.1, 0, dict(sy=1.05, brow=0.5, lid=0.3, pupil=(0, 0.1), wing_l=24, wing_r=24, tail=20,
                                       tilt=-3)),
}


def bird(colour):
    (w, h), k, drop, pose = BIRDS[colour]
    doc = Doc(w, h)
    b = rig.build(colour)
    # a soft shadow where the feet meet the grass
    feet = h / 2 + drop + b.bottom * k
    doc.add(ellipse(w / 2, feet - 2, b.half_w * k * 0.9, 9, fill="#2b1d14", opacity=0.25))
    doc.add(group([rig.draw(doc, b, pose, w / 2 / k, (h / 2 + drop) / k)], transform="scale(%s)" % f(k)))
    return doc


def blast(w=660, h=520):
    doc = Doc(w, h)
    cx, cy = w / 2, h / 2
    rr = Rand(seed_of("titleblast"))

    def burst(r_out, r_in, n, rot, squash_low):
        pts = []
        for i in range(2 * n):
            a = rot + math.pi * i / n
            r = (r_out * rr.uniform(0.82, 1.08)) if i % 2 == 0 else r_in
            # rays pointing down are short: the blast sits on the horizon
            if math.sin(a) > 0:
                r *= 1 - squash_low * math.sin(a)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        return pts

    layers = [(0.97, 0.55, "#ff6a1a", "#d9480f"), (0.78, 0.46, "#ffa02e", "#ff6a1a"),
              (0.58, 0.36, "#ffd23a", "#ffa02e"), (0.38, 0.25, "#fff2a8", "#ffd23a")]
    for i, (ro, ri, base, dark) in enumerate(layers):
        pts = burst(w * 0.5 * ro, w * 0.5 * ri, 13 + i * 2, i * 0.21, 0.42)
        d = smooth_closed_d(pts, 0.35) if i == 3 else poly_d(pts)
        doc.add(path(d, fill=base, stroke=OUTLINE if i == 0 else dark, stroke_width=5.0 if i == 0 else 3.0,
                     stroke_linejoin="round"))
    doc.add(circle(cx, cy, w * 0.11, fill=doc.radial([(0, "#ffffff", 1), (0.7, "#fffbe0", 0.9), (1, "#fff2a8", 0)])))
    # sparks
    for _ in range(18):
        a = rr.uniform(math.pi * 1.05, math.pi * 1.95)
        r = rr.uniform(w * 0.3, w * 0.47)
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
        doc.add(path(poly_d(star_points(x, y, 9, 3.5, 4, rr.uniform(0, 1))), fill="#fff6c8", stroke=OUTLINE,
                     stroke_width=1.5, stroke_linejoin="round"))
    return doc


def cloud_band(w=900, h=240):
    doc = Doc(w, h)
    parts = []
    for i, (x, y, r) in enumerate(((110, 130, 80), (300, 110, 95), (500, 135, 78), (690, 115, 90), (830, 130, 60))):
        cloud(parts, x, y, r, "#ffffff", lw=4.0, seed=seed_of("titleclouds") + i * 11, n=8)
    doc.add(*parts)
    return doc


LETTERS = "VANTORRA"


def logo_word(w=760, h=190):
    """The game's name in chunky gold capitals on a gentle arc, each letter in its own slot so the
    word keeps its shape whatever the font's widths."""
    doc = Doc(w, h)
    n = len(LETTERS)
    slot = (w - 70) / n
    fill = doc.linear([(0, GOLD[2]), (0.45, GOLD[0]), (1, GOLD[1])])
    font = 'font-family="Comfortaa" font-weight="bold" text-anchor="middle" font-size="124"'
    under, over, shine = [], [], []
    for i, ch in enumerate(LETTERS):
        u = (i - (n - 1) / 2) / ((n - 1) / 2)
        x = 35 + slot * (i + 0.5)
        y = 150 + 18 * u * u
        rot = 7 * u
        t = 'transform="rotate(%s %s %s)"' % (f(rot), f(x), f(y - 45))
        pos = 'x="%s" y="%s"' % (f(x), f(y))
        under.append('<text %s %s %s fill="%s" stroke="%s" stroke-width="26" stroke-linejoin="round">%s</text>'
                     % (pos, font, t, OUTLINE, OUTLINE, ch))
        over.append('<text %s %s %s fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round">%s</text>'
                    % (pos, font, t, fill, GOLD[0], ch))
        shine.append('<text x="%s" y="%s" %s %s fill="#ffffff" opacity="0.35">%s</text>'
                     % (f(x - 3), f(y - 4), font, t, ch))
    # a drop shadow under the whole word
    doc.add(group(under, transform="translate(4 8)", opacity=0.35))
    doc.add(*under)
    doc.add(*over)
    doc.add(*shine)
    return doc


def logo_ribbon(w=440, h=110):
    """The logo's second line: a red ribbon under the name carrying the game's three stars."""
    doc = Doc(w, h)
    red = PALETTE["red"]
    cy = h / 2
    # the folded ends behind
    for sgn in (-1, 1):
        x0 = w / 2 + sgn * (w / 2 - 8)
        x1 = w / 2 + sgn * (w / 2 - 80)
        end = poly_d([(x1, cy - 22), (x0, cy - 22), (x0 - sgn * 22, cy + 6), (x0, cy + 34), (x1, cy + 34)])
        doc.add(path(end, fill=red[1], stroke=OUTLINE, stroke_width=4.0, stroke_linejoin="round"))
    band = ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(60), f(cy - 30), f(w / 2), f(cy - 46), f(w - 60), f(cy - 30), f(w - 60), f(cy + 26), f(w / 2), f(cy + 10),
        f(60), f(cy + 26)))
    doc.add(shaded(doc, band, red, 56, width=4.5))
    for i, (dx, r) in enumerate(((-92, 22), (0, 30), (92, 22))):
        x = w / 2 + dx
        y = cy - 10 - (8 if dx == 0 else 0)
        doc.add(shaded(doc, poly_d(star_points(x, y, r, r * 0.48, 5)), GOLD, r * 2, width=3.5))
    return doc


def splash(w=640, h=440):
    """The maker's mark: the yellow chick hatching from an egg in a warm glow. No words."""
    doc = Doc(w, h)
    cx, cy = w / 2, h / 2 + 10
    doc.add(circle(cx, cy - 10, 200, fill=doc.radial([(0, "#fff2a8", 0.85), (0.55, "#ffcc33", 0.35),
                                                     (1, "#ffcc33", 0)])))
    k = 2.3
    b = rig.build("yellow")
    doc.add(group([rig.draw(doc, b, dict(eyes="happy", beak=0.6, wing_l=70, wing_r=70, sy=1.04),
                            cx / k, (cy - 40) / k)], transform="scale(%s)" % f(k)))
    egg = PALETTE["egg"]
    # the lower shell with its zigzag rim, in front of the chick
    rim = []
    for i in range(9):
        x = cx - 96 + 192 * i / 8
        rim.append((x, cy + 10 + (0 if i % 2 == 0 else 22)))
    shell = poly_d(rim + [(cx + 100, cy + 60), (cx + 70, cy + 128), (cx, cy + 148), (cx - 70, cy + 128),
                          (cx - 100, cy + 60)])
    doc.add(shaded(doc, shell, egg, 190, width=5.0))
    for x, y in ((cx - 40, cy + 80), (cx + 30, cy + 110), (cx + 55, cy + 60)):
        doc.add(ellipse(x, y, 7, 5, fill="#e8d3b0"))
    # the cap of the shell, tipped off
    cap = poly_d([(cx + 110, cy - 120), (cx + 190, cy - 150), (cx + 215, cy - 95), (cx + 185, cy - 105),
                  (cx + 165, cy - 82), (cx + 140, cy - 100)])
    doc.add(shaded(doc, cap, egg, 80, width=4.5))
    # motion marks of the hatching
    for a in (-150, -120, -60, -30):
        r0, r1 = 175, 200
        aa = math.radians(a)
        doc.add(stroke_path("M%s %s L%s %s" % (f(cx + math.cos(aa) * r0), f(cy - 40 + math.sin(aa) * r0),
                                               f(cx + math.cos(aa) * r1), f(cy - 40 + math.sin(aa) * r1)),
                            OUTLINE, 5.0))
    return doc


def black():
    doc = Doc(16, 16)
    doc.add(path(rrect_d(0, 0, 16, 16, 0), fill="#000000"))
    return doc


def hole(size=1024):
    """Black all over but for a round hole filling the picture, with a thin warm rim."""
    doc = Doc(size, size)
    c = size / 2
    r = size * 0.49
    d = ("M0 0 H%d V%d H0 Z M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z"
         % (size, size, f(c - r), f(c), f(r), f(r), f(c + r), f(c), f(r), f(r), f(c - r), f(c)))
    doc.add(path(d, fill="#000000", fill_rule="evenodd"))
    doc.add(circle(c, c, r, fill="none", stroke=OUTLINE, stroke_width=6.0))
    return doc


def flash(size=512):
    doc = Doc(size, size)
    c = size / 2
    rays = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        a1 = a + 0.06
        rays.append(poly_d([(c, c), (c + math.cos(a) * c, c + math.sin(a) * c),
                            (c + math.cos(a1) * c * 0.9, c + math.sin(a1) * c * 0.9)]))
    doc.add(path(" ".join(rays), fill="#fff6c8", opacity=0.5))
    doc.add(circle(c, c, c, fill=doc.radial([(0, "#ffffff", 1.0), (0.3, "#ffffff", 0.95), (0.55, "#fff2a8", 0.55),
                                             (1, "#ffcc33", 0)])))
    return doc


def main():
    a = main_args()
    out = Output(a.out, "title")
    out.sheet("title", "title-sky", sky())
    out.sheet("title", "title-ground", ground())
    for colour in ("red", "yellow", "blue"):
        out.sheet("title", "title-screen-bird-%s" % colour, bird(colour))
    out.sheet("title", "title-explosion", blast())
    out.sheet("title", "title-screen-clouds", cloud_band())
    out.sheet("title", "title-logo-vantor", logo_word())
    out.sheet("title", "title-logo-ossik", logo_ribbon())
    out.image("intro.png", splash())
    out.image("black.png", black())
    out.image("hole.pvr.ccz", hole())
    out.image("title-screen-flash.pvr.ccz", flash())
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
