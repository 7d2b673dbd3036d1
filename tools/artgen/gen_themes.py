#!/usr/bin/env python3
"""The three landscapes behind play and menus: per theme the sky image "%s-sky.pvr.ccz", and the
theme sheet with the far and near hills, the sun and (basic) two clouds; plus "snowflake.png".

The hill strips are laid twice side by side with one unit of overlap, so each is drawn with the
same height at its left and right edge (its outline is a sum of whole sine periods)."""

import math

from svgkit import (OUTLINE, PALETTE, Doc, cloud, Output, Rand, circle, ellipse, f, group, main_args, path,
                    poly_d, rrect_d, seed_of, star_points, stroke_path, touch)

SKY = {
    "basic": [(0, "#5fb8f0"), (0.6, "#a9dcfa"), (1, "#e4f6ff")],
    "snow": [(0, "#7d9fc8"), (0.55, "#b9d0ea"), (1, "#eef5ff")],
    "wildwest": [(0, "#f08a4a"), (0.5, "#f8b868"), (1, "#ffe3a0")],
}
HILLS = {
    # far (base, shade, highlight), near
    "basic": (("#8fcf72", "#74b35a", "#b2e29a"), ("#5cb338", "#47922a", "#86d062")),
    "snow": (("#dce8f6", "#b4c8e0", "#ffffff"), ("#f2f7ff", "#c8d8ec", "#ffffff")),
    "wildwest": (("#e09a5a", "#c27a40", "#f2bb80"), ("#c8703a", "#a4562a", "#e49060")),
}
LINE = {"basic": "#3f6a30", "snow": "#6a7f9a", "wildwest": "#7a3f20"}


def periodic_profile(width, base, amps, seed):
    """Heights along the strip: whole numbers of sine periods, so both ends match."""
    rr = Rand(seed)
    waves = [(k, a, rr.uniform(0, 6.28)) for k, a in amps]
    pts = []
    for i in range(0, 129):
        x = width * i / 128
        y = base + sum(a * math.sin(2 * math.pi * k * x / width + p) for k, a, p in waves)
        pts.append((x, y))
    return pts


# The far hills reach this far below their 320 px strip; BackgroundView anchors them so the
# strip's centre stays where a 320 px picture's centre would be.
FAR_HILLS_BELOW = 96


def hills(theme, near, w=1024, h=320, below=0):
    """A seamless strip of hills; `below` px more of plain hillside under the h px strip, so a
    taller window never shows the sky under the far hills (the crest stays where it is in the
    top h px)."""
    H = h + below
    doc = Doc(w, H)
    cols = HILLS[theme][1 if near else 0]
    line = LINE[theme]
    if theme == "wildwest" and not near:
        # mesas: flat-topped buttes
        rr = Rand(seed_of("mesa"))
        # flat ground at both ends, so that two strips side by side meet at the same height
        x = 30.0
        pts = [(0, h * 0.62), (x, h * 0.62)]
        while True:
            top = h * rr.uniform(0.18, 0.45)
            wid = rr.uniform(90, 190)
            if x + wid > w - 20:
                break
            x1 = min(w, x + wid * 0.2)
            x2 = min(w, x + wid * 0.8)
            x3 = min(w, x + wid)
            pts += [(x1, top), (x2, top), (x3, h * 0.62)]
            x = x3 + rr.uniform(0, 40)
            pts.append((x, h * 0.62))
        pts.append((w, h * 0.62))
        prof = pts
        d = poly_d(pts + [(w, H), (0, H)])
    else:
        amps = [(2, 22), (3, 14), (5, 8)] if not near else [(3, 18), (4, 12), (7, 5)]
        base = h * (0.42 if not near else 0.38)
        if theme == "snow" and not near:
            amps = [(2, 40), (5, 26), (9, 10)]
        prof = periodic_profile(w, base, amps, seed_of(theme + str(near)))
        d = "M0 %s" % f(H) + "".join(" L%s %s" % (f(x), f(y)) for x, y in prof) + " L%s %s Z" % (f(w), f(H))
    extra = []
    if theme == "snow" and not near:
        extra.append(path(d, fill="#a8bcd8", opacity=0.35, transform="translate(0 24)"))
    def crest(x):
        for (x1, y1), (x2, y2) in zip(prof, prof[1:]):
            if x1 <= x <= x2:
                return y1 + (y2 - y1) * (x - x1) / ((x2 - x1) or 1)
        return prof[-1][1]

    # details on the near hills, standing a little below the crest
    details = []
    rr = Rand(seed_of(theme + "details"))
    if near:
        for i in range(9):
            x = (i + 0.5) * w / 9 + rr.uniform(-30, 30)
            if theme == "basic":
                details.append(_tree(x, crest(x) + rr.uniform(14, 40), rr.uniform(0.8, 1.2)))
            elif theme == "snow":
                details.append(_pine(x, crest(x) + rr.uniform(14, 40), rr.uniform(0.8, 1.2)))
            else:
                details.append(_cactus(x, crest(x) + rr.uniform(14, 40), rr.uniform(0.7, 1.1)))
    # shading that repeats with the strip: a lit rim along the crest, darker towards the bottom
    from materials import rim_mask
    cid = doc.clip(d)
    doc.add(group([path(d, fill=cols[0]),
                   path(d, fill=cols[2], opacity=0.8, mask=rim_mask(doc, d, 0, 9)),
                   path("M0 0 H%d V%d H0 Z" % (w, H), fill=doc.linear([(0, cols[1], 0), (0.5, cols[1], 0.1),
                                                                      (1, cols[1], 0.8)]))] + extra,
                  clip_path="url(#%s)" % cid))
    # the crest line only: the strip's ends must not show a seam where two copies meet
    doc.add(path(poly_d(prof, closed=False), fill="none", stroke=line, stroke_width=3.0 if near else 2.5,
                 stroke_linejoin="round"))
    doc.add(*details)
    return doc


def _tree(x, y, s):
    g = PALETTE["grass"]
    return (path(rrect_d(x - 4 * s, y - 6 * s, 8 * s, 26 * s, 3), fill="#8a5a32", stroke=OUTLINE, stroke_width=2) +
            circle(x, y - 18 * s, 20 * s, fill=g[1], stroke=OUTLINE, stroke_width=2.5) +
            circle(x - 6 * s, y - 24 * s, 9 * s, fill=g[2], opacity=0.7))


def _pine(x, y, s):
    pts = [(x, y - 60 * s), (x + 22 * s, y - 8 * s), (x - 22 * s, y - 8 * s)]
    return (path(rrect_d(x - 4 * s, y - 12 * s, 8 * s, 20 * s, 2), fill="#7a4a22", stroke=OUTLINE, stroke_width=2) +
            path(poly_d(pts), fill="#3f8a5a", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round") +
            path(poly_d([(x, y - 60 * s), (x + 10 * s, y - 36 * s), (x - 10 * s, y - 36 * s)]), fill="#ffffff"))


def _cactus(x, y, s):
    c = "#5a9a4a"
    parts = [path(rrect_d(x - 7 * s, y - 50 * s, 14 * s, 56 * s, 7 * s), fill=c, stroke=OUTLINE, stroke_width=2.5)]
    for sgn, hy in ((-1, 28), (1, 36)):
        parts.append(path("M%s %s h%s v%s" % (f(x + sgn * 6 * s), f(y - hy * s + 10 * s), f(sgn * 10 * s), f(-16 * s)),
                          fill="none", stroke=OUTLINE, stroke_width=f(11 * s), stroke_linecap="round",
                          stroke_linejoin="round"))
        parts.append(path("M%s %s h%s v%s" % (f(x + sgn * 6 * s), f(y - hy * s + 10 * s), f(sgn * 10 * s), f(-16 * s)),
                          fill="none", stroke=c, stroke_width=f(6.5 * s), stroke_linecap="round",
                          stroke_linejoin="round"))
    return "".join(parts)


def sky(theme, w=1136, h=640):
    doc = Doc(w, h)
    doc.add(path("M0 0 H%d V%d H0 Z" % (w, h), fill=doc.linear(SKY[theme])))
    rr = Rand(seed_of(theme + "sky"))
    if theme == "wildwest":
        for i in range(4):
            y = h * (0.2 + 0.12 * i)
            doc.add(ellipse(rr.uniform(0, w), y, rr.uniform(160, 300), 10, fill="#ffe0b0", opacity=0.35))
    elif theme == "snow":
        for i in range(40):
            doc.add(circle(rr.uniform(0, w), rr.uniform(0, h), rr.uniform(1.5, 3), fill="#ffffff", opacity=0.5))
    else:
        for i in range(3):
            doc.add(ellipse(rr.uniform(0, w), h * rr.uniform(0.3, 0.6), rr.uniform(120, 220), 18, fill="#ffffff",
                            opacity=0.35))
    return doc


def sun(theme, size=160):
    doc = Doc(size, size)
    c = size / 2
    if theme == "wildwest":
        doc.add(circle(c, c, c, fill=doc.radial([(0.5, "#ffd86a", 0.8), (1, "#ffb23a", 0)])))
        doc.add(circle(c, c, c * 0.55, fill="#ffcf4a", stroke="#c8642a", stroke_width=3))
        doc.add(circle(c - c * 0.15, c - c * 0.15, c * 0.3, fill="#ffe89a", opacity=0.8))
        return doc
    body = "#ffe04a" if theme == "basic" else "#fff6d0"
    ray = "#ffcf3a" if theme == "basic" else "#fff0b8"
    line = "#d98a1a" if theme == "basic" else "#c8b48a"
    doc.add(path(poly_d(star_points(c, c, c * 0.98, c * 0.62, 12)), fill=ray, stroke=line, stroke_width=3,
                 stroke_linejoin="round"))
    doc.add(circle(c, c, c * 0.55, fill=body, stroke=line, stroke_width=3))
    doc.add(circle(c - c * 0.18, c - c * 0.18, c * 0.25, fill="#ffffff", opacity=0.5))
    return doc


def cloud_doc(w, h, seed):
    doc = Doc(w, h)
    layers = ([], [])
    for x, y, r, s, n, sq in ((0.5, 0.58, 0.55, 0, 7, 0.55), (0.3, 0.62, 0.36, 1, 5, 0.6), (0.72, 0.64, 0.34, 2, 5, 0.6)):
        cloud(None, w * x, h * y, h * r, "#ffffff", line="#8fb4d4", lw=3.5, seed=seed + s, n=n, squash=sq,
              layers=layers)
    # one outline round the whole cloud: all rims first, all white on top
    doc.add(*layers[0])
    doc.add(*layers[1])
    return doc


def snowflake(size=32):
    doc = Doc(size, size)
    c = size / 2
    arms = []
    for k in range(6):
        a = math.pi * k / 3
        x, y = c + math.cos(a) * c * 0.85, c + math.sin(a) * c * 0.85
        arms.append("M%s %s L%s %s" % (f(c), f(c), f(x), f(y)))
        for s in (-1, 1):
            bx, by = c + math.cos(a) * c * 0.5, c + math.sin(a) * c * 0.5
            arms.append("M%s %s L%s %s" % (f(bx), f(by), f(bx + math.cos(a + s * 0.8) * c * 0.25),
                                           f(by + math.sin(a + s * 0.8) * c * 0.25)))
    d = " ".join(arms)
    doc.add(stroke_path(d, "#b8d0ea", 4.0), stroke_path(d, "#ffffff", 2.2), circle(c, c, 2.5, fill="#ffffff"))
    return doc


def main():
    a = main_args()
    out = Output(a.out, "themes")
    for theme in ("basic", "snow", "wildwest"):
        out.image("%s-sky.pvr.ccz" % theme, sky(theme))
        out.sheet(theme, "%s-hills-background" % theme, hills(theme, False, below=FAR_HILLS_BELOW))
        out.sheet(theme, "%s-hills-foreground" % theme, hills(theme, True, h=256))
        out.sheet(theme, "%s-sun" % theme, sun(theme))
    out.sheet("basic", "basic-cloud-1", cloud_doc(256, 120, 11))
    out.sheet("basic", "basic-cloud-2", cloud_doc(192, 96, 23))
    out.image("snowflake.png", snowflake())
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
