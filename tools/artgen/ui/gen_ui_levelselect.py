#!/usr/bin/env python3
"""The sheet "levelselect": the chapter cards (a framed landscape picture the chapter's medallion
sits on, and the same card greyed for a locked chapter, with its padlock), the eggs of the level
pages (played: warm gold in a straw nest; open: bright and glowing; locked: grey with a padlock),
the star strips under a played egg, the small score and star icons, the plate of a level page and
its page dots.

Sizes are the design units the screens place them in: a card is 348 x 384 (its medallion stands
at (174, 134) from the top, its title near y 269 and its score line at y 344); an egg frame is
168 x 180 with its number at (84, 80) from the top, its stars at (84, 152) and its score just
below the frame."""

import math

import gen_themes
from svgkit import (OUTLINE, PALETTE, Doc, Output, ellipse_d, f, group, main_args, path, poly_d, rounded_poly_d,
                    rrect_d, seed_of, shaded, star_points, touch)
import uikit as U

CARD_W, CARD_H = 348, 384
WINDOW = (22, 22, CARD_W - 44, 180)  # the landscape inside the frame: x, y, w, h
EGG_W, EGG_H = 168, 180
GREY = ("#b9bec4", "#8d939a", "#e6e9ec")
STEEL = ("#8c9bb0", "#5f6d82", "#c2cede")


def greyed(doc, elements, darken=0.18):
    """The elements drawn without colour and a little darker: the locked look of a picture."""
    fid = doc.uid("grey")
    doc.defs.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" '
                    'values="0"/><feComponentTransfer><feFuncR type="linear" slope="%s"/>'
                    '<feFuncG type="linear" slope="%s"/><feFuncB type="linear" slope="%s"/>'
                    '</feComponentTransfer></filter>' % (fid, f(1 - darken), f(1 - darken), f(1 - darken)))
    return group(elements, filter="url(#%s)" % fid)


def landscape(doc, x, y, w, h):
    """A small sunny landscape: the sky, rays of a low sun, the far and near hills of the meadows."""
    sky = gen_themes.SKY["basic"]
    out = [path(rrect_d(x, y, w, h, 0), fill=doc.linear([(o, c, 1) for o, c in sky]))]
    cx, cy = x + w * 0.78, y + h * 0.3
    for i in range(10):
        a0 = 2 * math.pi * i / 10
        a1 = a0 + 0.2
        r = w
        out.append(path(poly_d([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                                (cx + r * math.cos(a1), cy + r * math.sin(a1))]), fill="#ffffff", opacity=0.16))
    for near, base, amps in ((False, 0.62, [(2, 9), (3, 6)]), (True, 0.78, [(3, 8), (5, 4)])):
        cols = gen_themes.HILLS["basic"][1 if near else 0]
        prof = gen_themes.periodic_profile(w, h * base, amps, seed_of("card" + str(near)))
        d = "M%s %s" % (f(x), f(y + h)) + "".join(" L%s %s" % (f(x + px), f(y + py)) for px, py in prof) + \
            " L%s %s Z" % (f(x + w), f(y + h))
        out.append(path(d, fill=cols[0]))
        out.append(path(poly_d([(x + px, y + py) for px, py in prof], closed=False), fill="none",
                        stroke=gen_themes.LINE["basic"], stroke_width=2.5, stroke_linejoin="round"))
    return out


def card(locked):
    """A chapter card: a golden picture frame round a landscape, over a cream plate for the
    chapter's name and score line."""
    doc = Doc(CARD_W, CARD_H)
    parts = []
    m = 4
    parts.append(path(rrect_d(m + 6, m + 10, CARD_W - 2 * m - 6, CARD_H - 2 * m - 10, 30), fill=OUTLINE,
                      opacity=0.3))
    body = rrect_d(m, m, CARD_W - 2 * m - 6, CARD_H - 2 * m - 10, 30)
    parts.append(shaded(doc, body, U.CREAM, CARD_W, shade=0.02, light=0.015, width=5))
    x, y, w, h = WINDOW
    frame = rrect_d(x - 10, y - 10, w + 20, h + 20, 22)
    parts.append(shaded(doc, frame, PALETTE["gold"], 60, shade=0.05, light=0.05, width=4.5))
    window = rrect_d(x, y, w, h, 14)
    cid = doc.clip(window)
    parts.append(group(landscape(doc, x, y, w, h), clip_path="url(#%s)" % cid))
    parts.append(path(window, fill="none", stroke=OUTLINE, stroke_width=3.5))
    # the score line's well (a locked card shows the stars it needs there instead)
    if not locked:
        parts.append(path(rrect_d(18, CARD_H - 66, CARD_W - 42, 48, 18), fill="#f1dfb8", stroke="#dcc290", stroke_width=2.5))
    if locked:
        doc.add(greyed(doc, parts))
        doc.add(path(body, fill="#2b1d14", opacity=0.12))
    else:
        doc.add(*parts)
    return doc


def padlock():
    """A steel padlock with a gold body and a keyhole."""
    w, h = 116, 136
    doc = Doc(w, h)
    cx = w / 2
    shackle = "M%s 66 L%s 38 C%s 6 %s 6 %s 38 L%s 66" % (f(cx - 30), f(cx - 30), f(cx - 30), f(cx + 30),
                                                          f(cx + 30), f(cx + 30))
    doc.add(path(shackle, fill="none", stroke=OUTLINE, stroke_width=19.0, stroke_linecap="round"))
    doc.add(path(shackle, fill="none", stroke=STEEL[0], stroke_width=12.0, stroke_linecap="round"))
    doc.add(path("M%s 60 L%s 38 C%s 16 %s 14 %s 24" % (f(cx - 30), f(cx - 30), f(cx - 30), f(cx - 12), f(cx)),
                 fill="none", stroke=STEEL[2], stroke_width=4.0, stroke_linecap="round"))
    body = rrect_d(10, 58, w - 20, h - 66, 16)
    doc.add(shaded(doc, body, PALETTE["gold"], h - 66, width=5))
    hole = "M%s 86 C%s 76 %s 76 %s 86 C%s 92 %s 95 %s 97 L%s 112 L%s 112 L%s 97 C%s 95 %s 92 %s 86 Z" % (
        f(cx - 9), f(cx - 9), f(cx + 9), f(cx + 9), f(cx + 9), f(cx + 6), f(cx + 5), f(cx + 6), f(cx - 6),
        f(cx - 5), f(cx - 6), f(cx - 9), f(cx - 9))
    doc.add(path(hole, fill=OUTLINE))
    return doc


def points_icon(size=40):
    """A small blue medal: the points a chapter has scored."""
    doc = Doc(size, size)
    c = size / 2
    pts = []
    for i in range(24):
        a = math.pi * i / 12
        r = (size / 2 - 2) if i % 2 == 0 else (size / 2 - 5)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    doc.add(shaded(doc, rounded_poly_d(pts, 1.5), PALETTE["blue"], size, width=2.5))
    doc.add(path(ellipse_d(c, c, size * 0.24, size * 0.24), fill="#ffffff", stroke=OUTLINE, stroke_width=2.0))
    doc.add(path(ellipse_d(c, c, size * 0.1, size * 0.1), fill=PALETTE["blue"][1]))
    return doc


def star(doc, cx, cy, r, on=True):
    colors = PALETTE["gold"] if on else ("#c9c2b4", "#a39a88", "#e4ded2")
    return shaded(doc, rounded_poly_d(star_points(cx, cy, r, r * 0.48, 5), r * 0.12), colors,
                  2 * r, width=max(2.0, r / 7))


def star_small(size=38):
    doc = Doc(size, size)
    doc.add(star(doc, size / 2, size / 2 + 1, size / 2 - 2))
    return doc


def stars_strip(n):
    """The stars under a played egg: three in a low arc, `n` of them lit."""
    w, h = 132, 52
    doc = Doc(w, h)
    for i, (x, y, r) in enumerate(((26, 30, 19), (66, 24, 22), (106, 30, 19))):
        doc.add(star(doc, x, y, r, on=i < n))
    return doc


def egg_d(cx, top, w, h):
    """An egg standing on its broad end, `w` wide and `h` high from `top`."""
    b = top + h
    m = top + h * 0.62
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(top), f(cx + w * 0.36), f(top), f(cx + w / 2), f(m - h * 0.32), f(cx + w / 2), f(m),
        f(cx + w / 2), f(b - h * 0.12), f(cx + w * 0.28), f(b), f(cx), f(b),
        f(cx - w * 0.28), f(b), f(cx - w / 2), f(b - h * 0.12), f(cx - w / 2), f(m),
        f(cx - w / 2), f(m - h * 0.32), f(cx - w * 0.36), f(top), f(cx), f(top)))


EGG_TOP, EGG_BODY_W, EGG_BODY_H = 14, 118, 152


def egg(kind):
    """One egg frame: "played", "open" or "locked"."""
    doc = Doc(EGG_W, EGG_H)
    cx = EGG_W / 2
    d = egg_d(cx, EGG_TOP, EGG_BODY_W, EGG_BODY_H)
    if kind == "open":
        doc.add(path(ellipse_d(cx, EGG_TOP + EGG_BODY_H * 0.55, 82, 88),
                     fill=doc.radial([(0, "#fff8c0", 0.95), (0.6, "#fff2a0", 0.45), (1, "#fff2a0", 0)])))
    doc.add(path(ellipse_d(cx + 4, EGG_TOP + EGG_BODY_H + 2, 50, 8), fill=OUTLINE, opacity=0.25))
    if kind == "played":
        colors = ("#ffd98a", "#e0a84a", "#fff1c4")
    elif kind == "open":
        colors = ("#fffaf0", "#e8d3b0", "#ffffff")
    else:
        colors = GREY
    speckles = []
    rr = [(0.3, 0.3, 5), (0.62, 0.22, 4), (0.72, 0.5, 6), (0.26, 0.62, 4), (0.56, 0.74, 5), (0.42, 0.46, 3)]
    spot = {"played": "#d0904a", "open": "#e8d3b0", "locked": "#9aa0a8"}[kind]
    for sx, sy, r in rr:
        speckles.append(path(ellipse_d(cx - EGG_BODY_W / 2 + sx * EGG_BODY_W, EGG_TOP + sy * EGG_BODY_H, r, r * 0.8),
                             fill=spot, opacity=0.7))
    doc.add(shaded(doc, d, colors, EGG_BODY_W, shade=0.1, light=0.08, width=5, extra=speckles))
    # a glossy streak on the lit side
    doc.add(path("M%s %s C%s %s %s %s %s %s" % (f(cx - 34), f(EGG_TOP + 62), f(cx - 34), f(EGG_TOP + 40),
                                                f(cx - 22), f(EGG_TOP + 24), f(cx - 8), f(EGG_TOP + 18)),
                 fill="none", stroke="#ffffff", stroke_width=7.0, stroke_linecap="round",
                 opacity=0.8 if kind != "locked" else 0.35))
    if kind == "played":
        # a straw nest round its foot: warm, and done
        nest = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx - 66), f(EGG_TOP + 128), f(cx - 56), f(EGG_TOP + 170), f(cx + 56), f(EGG_TOP + 170), f(cx + 66),
            f(EGG_TOP + 128), f(cx + 30), f(EGG_TOP + 146), f(cx - 30), f(EGG_TOP + 146), f(cx - 66),
            f(EGG_TOP + 128))
        straws = [path("M%s %s q%s %s %s %s" % (f(cx - 58 + i * 13), f(EGG_TOP + 138 + (i % 3) * 6), f(7), f(-6),
                                                  f(16), f(2)), fill="none", stroke="#f2c98c", stroke_width=2.5,
                       stroke_linecap="round") for i in range(9)]
        doc.add(shaded(doc, nest, PALETTE["wood_light"], 40, width=4, extra=straws))
    if kind == "open":
        for x, y, r in ((cx + 56, EGG_TOP + 18, 11), (cx - 60, EGG_TOP + 52, 8), (cx + 62, EGG_TOP + 96, 7)):
            doc.add(path(rounded_poly_d(star_points(x, y, r, r * 0.35, 4), 1.0), fill="#ffffff", stroke="#e8b84a",
                         stroke_width=1.5))
    if kind == "locked":
        lock = padlock()
        doc.defs.extend(lock.defs)
        doc.add(group(lock.body, transform="translate(%s %s) scale(0.34)" % (f(cx - 58 * 0.34), f(EGG_TOP + 108))))
    return doc


def sub_title_plate():
    """The plate of a level page under the chapter's name: an orange bulge with ribbon tails."""
    w, h = 440, 76
    doc = Doc(w, h)
    for sx in (-1, 1):
        x0 = 2 if sx < 0 else w - 2
        end = poly_d([(x0, 16), (x0 - sx * 60, 12), (x0 - sx * 60, 70), (x0, 70), (x0 - sx * 18, 43)])
        doc.add(shaded(doc, end, ("#d27408", "#a65a06", "#ff9a1f"), 50, width=4))
    body = rrect_d(36, 4, w - 72, 62, 20)
    doc.add(shaded(doc, body, U.ORANGE, 62, width=4.5))
    doc.add(path("M54 14 H%d" % (w - 54), stroke="#ffd08a", stroke_width=3.0, stroke_linecap="round", opacity=0.8))
    return doc


def dot(on, size=24):
    doc = Doc(size, size)
    c = size / 2
    colors = PALETTE["gold"] if on else ("#9aa3ad", "#6e7680", "#c3cad1")
    doc.add(shaded(doc, ellipse_d(c, c, c - 3, c - 3), colors, size, width=2.5))
    return doc


def main():
    args = main_args()
    out = Output(args.out, "ui-levelselect")
    sheet = "levelselect"
    out.sheet(sheet, "chapter-select-unlocked", card(False))
    out.sheet(sheet, "chapter-select-locked", card(True))
    out.sheet(sheet, "chapter-padlock", padlock())
    out.sheet(sheet, "points-icon", points_icon())
    out.sheet(sheet, "star-small", star_small())
    out.sheet(sheet, "level-egg-played", egg("played"))
    out.sheet(sheet, "level-egg-notplayed-AND-press", egg("open"))
    out.sheet(sheet, "level-egg-locked", egg("locked"))
    for n in (1, 2, 3):
        out.sheet(sheet, "level-%d-stars" % n, stars_strip(n))
    out.sheet(sheet, "chapter-sub-title", sub_title_plate())
    out.sheet(sheet, "swipe-dots-on", dot(True))
    out.sheet(sheet, "swipe-dots-off", dot(False))
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
