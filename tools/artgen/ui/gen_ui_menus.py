#!/usr/bin/env python3
"""The menu pictures: sheets "common", "levelcomplete", "gamescenemenu" and "gamemenu", and the
images "panel-large.pvr.ccz", "panel-arsenal.pvr.ccz", "gray_blocker.png" and the title plate.

Sizes follow where the game puts them, at 1 frame px per design unit: HUD buttons stand 90 apart,
so they are 84 wide; the level-end buttons are larger; the weapon row button carries the weapon's
picture at 40, its name centred at 220, the skulls at 450 and the stock display at 580 from its
left edge; the offers carry a picture, a coin and two counts over about 260 px and must fit the clip beside the row. Buttons that get a
caption from the game (weapon row, offers) are plain plates; every other button shows an icon."""

import math

import uikit as U
from svgkit import (OUTLINE, PALETTE, Doc, Output, ellipse_d, f, group, main_args, path, poly_d,
                    rounded_poly_d, rrect_d, shaded, star_points, touch)

HUD = 84

# (sheet, name, shadow, w, h, colours)
BUTTONS = [
    ("common", "BACK", "shadowlight", HUD, HUD, U.ORANGE),
    ("common", "NEXT", "shadowlight", 124, 108, U.GREEN),
    ("common", "CANCEL", "noshadow", 124, 80, U.RED),
    ("levelcomplete", "RELOAD", "shadowlight", 124, 108, U.ORANGE),
    ("levelcomplete", "LEVELS", "shadowlight", 124, 108, U.ORANGE),
    ("gamescenemenu", "PAUSE", "shadowlight", HUD, HUD, U.ORANGE),
    ("gamescenemenu", "ARSENAL", "shadowlight", HUD, HUD, U.ORANGE),
    ("gamemenu", "BUY", "noshadow", 124, 80, U.GREEN),
]
DARK = ["RELOAD", "RESUME", "ARSENAL", "LEVELS", "COMICS", "PLAY", "SOUNDON", "SOUNDOFF", "MUSICON",
        "MUSICOFF", "GAMECENTER", "GCLEADERBOARDS", "FACEBOOK", "TWITTER", "INFO", "SETTINGS"]
GREEN_DARK = {"RESUME", "PLAY"}

WEAPON_W, WEAPON_H = 600, 80
PURCHASE_W, PURCHASE_H = 280, 80


def pair(out, sheet, name, shadow, docs):
    for state, doc in zip(("up", "down"), docs):
        out.sheet(sheet, "button-%s-%s-%s" % (name, shadow, state), doc)


def plate_pair(w, h, left_pad=0):
    """A cream plate button for the captions the game writes on it; its body starts `left_pad`
    px into the frame so that the row's clip edge never cuts its rounded end."""
    return U.button_pair(w, h, U.PLATE, "noshadow", radius=h * 0.32, left=left_pad)


# The offers and the confirmation's CANCEL and BUY are pressed on their own, so they stand up
# from the panel like every other button: a warmer, deeper plate on a dark drop shadow.
RAISED_PLATE = ("#ffe3a0", "#d4a24e", "#fff6dc")


def raised_plate_pair(w, h):
    return U.button_pair(w, h, RAISED_PLATE, "shadowdark", radius=h * 0.32)


def star_picture(on):
    w, h = 112, 108
    doc = Doc(w, h)
    pts = star_points(w / 2, h / 2 + 4, 52, 25, 5)
    d = rounded_poly_d(pts, 5)
    if on:
        doc.add(shaded(doc, d, PALETTE["gold"], 100, width=4.5))
        doc.add(path(ellipse_d(w * 0.4, h * 0.4, 9, 6), fill="#ffffff", opacity=0.7,
                     transform="rotate(-30 %s %s)" % (f(w * 0.4), f(h * 0.4))))
    else:
        doc.add(shaded(doc, d, ("#d8c7a4", "#b9a47c", "#ebdcbc"), 100, width=4.5))
        doc.add(path(rounded_poly_d(star_points(w / 2, h / 2 + 6, 34, 16, 5), 4), fill="#c6b28b", opacity=0.8))
    return doc


def badge():
    """The new-best rosette: scalloped gold disc, two red tails, a crown in the middle."""
    w, h = 150, 160
    doc = Doc(w, h)
    cx, cy, r = w / 2, 66, 56
    for sx in (-1, 1):
        tail = poly_d([(cx + sx * 10, cy + 20), (cx + sx * 46, cy + 86), (cx + sx * 28, cy + 80),
                       (cx + sx * 22, cy + 92), (cx + sx * -6, cy + 30)])
        doc.add(shaded(doc, tail, U.RED, 30, width=4))
    scallop = []
    n = 16
    for i in range(n * 2):
        a = math.pi * i / n
        rr = r if i % 2 == 0 else r - 7
        scallop.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    doc.add(shaded(doc, rounded_poly_d(scallop, 3), PALETTE["gold"], 2 * r, width=5))
    doc.add(path(ellipse_d(cx, cy, r - 16, r - 16), fill="#ffe27a", stroke="#d99a00", stroke_width=3.0))
    crown = poly_d([(cx - 26, cy + 16), (cx - 30, cy - 16), (cx - 14, cy - 2), (cx, cy - 24), (cx + 14, cy - 2),
                    (cx + 30, cy - 16), (cx + 26, cy + 16)])
    doc.add(shaded(doc, crown, U.RED, 40, width=4))
    for x, y in ((cx - 30, cy - 16), (cx, cy - 24), (cx + 30, cy - 16)):
        doc.add(path(ellipse_d(x, y, 5, 5), fill="#fff2a8", stroke=OUTLINE, stroke_width=2.5))
    # drawn at 150 x 160, shown smaller so that it stays clear of the coins caption below it
    small = Doc(128, 136)
    small.defs = doc.defs
    small.add(group(doc.body, transform="scale(%s)" % f(128 / 150.0)))
    return small


def comic_strip():
    """The ribbon that slides in over the panel when a comic book is unlocked."""
    w, h = 760, 104
    doc = Doc(w, h)
    for sx in (-1, 1):
        x0 = 0 if sx < 0 else w
        end = poly_d([(x0 - sx * 2 + 0, 26), (x0 - sx * 70, 22), (x0 - sx * 70, 98), (x0 - sx * 2, 96),
                      (x0 - sx * 24, 61)])
        doc.add(shaded(doc, end, ("#2377b0", "#1a5a87", "#3fa9e8"), 60, width=4))
    body = rrect_d(40, 6, w - 80, 80, 14)
    doc.add(shaded(doc, body, PALETTE["blue"], 80, width=4.5))
    doc.add(path("M56 20 H%d M56 72 H%d" % (w - 56, w - 56), stroke="#8fd3ff", stroke_width=3.0,
                 stroke_dasharray="12 8", stroke_linecap="round", fill="none"))
    return doc


def title_plate():
    """The plate under screen titles: a blue ribbon the gold title font reads well on."""
    w, h = 560, 96
    doc = Doc(w, h)
    for sx in (-1, 1):
        x0 = 2 if sx < 0 else w - 2
        end = poly_d([(x0, 22), (x0 + sx * -74, 18), (x0 + sx * -74, 90), (x0, 90), (x0 + sx * -22, 56)])
        doc.add(shaded(doc, end, ("#2377b0", "#1a5a87", "#3fa9e8"), 60, width=4))
    body = rrect_d(44, 4, w - 88, 78, 16)
    doc.add(shaded(doc, body, PALETTE["blue"], 78, width=4.5))
    doc.add(path("M60 16 H%d" % (w - 60), stroke="#8fd3ff", stroke_width=3.0, stroke_linecap="round",
                 opacity=0.7))
    return doc


def coin_frame(size=44):
    doc = Doc(size, size)
    doc.add(U.coin(doc, size / 2, size / 2, size / 2 - 2.5))
    return doc


def coin_pile():
    w, h = 160, 116
    doc = Doc(w, h)
    # stacks of coins seen from the side, then a few lying in front
    for sx, n in ((40, 4), (78, 6), (116, 3)):
        for i in range(n):
            y = h - 14 - i * 9
            d = ellipse_d(sx, y, 24, 9)
            doc.add(path(rrect_d(sx - 24, y, 48, 8, 3), fill="#d99a00", stroke=OUTLINE, stroke_width=3.0))
            doc.add(shaded(doc, d, PALETTE["gold"], 18, width=3))
    doc.add(U.coin(doc, 130, h - 30, 18))
    return doc


def coins_dropdown():
    """Hangs from the top edge: flat top, rounded bottom, room for three coins and the count."""
    w, h = 300, 88
    doc = Doc(w, h)
    doc.add(path(rrect_d(6, -30, w - 12, h - 6 + 30 - 2, 26), fill=OUTLINE, opacity=0.3,
                 transform="translate(2 4)"))
    d = rrect_d(4, -30, w - 12, h - 10 + 30, 26)
    doc.add(shaded(doc, d, U.CREAM, 80, shade=0.05, light=0.04, width=5))
    doc.add(path(rrect_d(140, 8, 140, 56, 18), fill="#ead8b0", opacity=0.8))
    return doc


def loader_dots(k):
    """A round HUD disc with eight dots; the bright one goes round frame by frame, two fading
    dots trail behind it."""
    doc = Doc(HUD, HUD)
    c = HUD / 2
    doc.add(path(ellipse_d(c + 1, c + 3, 37, 37), fill=OUTLINE, opacity=0.25))
    doc.add(shaded(doc, ellipse_d(c, c, 37, 37), U.CREAM, 74, shade=0.06, light=0.05, width=4))
    lead = (k - 1) % 8
    for i in range(8):
        a = 2 * math.pi * i / 8 - math.pi / 2
        age = (lead - i) % 8
        col, r = {0: ("#ff9a1f", 8.5), 1: ("#ffb65c", 7.5), 2: ("#ffd39c", 6.5)}.get(age, ("#d8c7a4", 6))
        doc.add(path(ellipse_d(c + 22 * math.cos(a), c + 22 * math.sin(a), r, r), fill=col, stroke=OUTLINE,
                     stroke_width=2.5))
    return doc


def arrow():
    """Points left at a buy button."""
    w, h = 84, 60
    doc = Doc(w, h)
    d = rounded_poly_d([(6, 30), (38, 4), (38, 18), (78, 18), (78, 42), (38, 42), (38, 56)], 3)
    doc.add(shaded(doc, d, U.RED, 40, width=4))
    return doc


def weapon_icon(n):
    s = 64
    doc = Doc(s, s)
    c = s / 2
    if n == 1:  # meteor: a rock with a flame tail from the top right
        tail = "M22 36 C30 18 44 8 62 2 C54 14 52 22 46 30 C56 26 60 28 62 30 C50 38 40 46 30 50 Z"
        doc.add(shaded(doc, tail, ("#ff9a1f", "#ff6a1a", "#ffcf3a"), 30, width=3))
        rock = rounded_poly_d([(6, 40), (12, 26), (26, 22), (38, 30), (40, 46), (30, 58), (14, 58)], 5)
        doc.add(shaded(doc, rock, ("#8a6a58", "#5a4438", "#b08e78"), 34, width=3.2))
        doc.add(path(ellipse_d(18, 44, 4, 3), fill="#5a4438"))
        doc.add(path(ellipse_d(28, 36, 3, 2.5), fill="#5a4438"))
    elif n == 2:  # air strike: a missile diving to the lower left
        g = []
        body = rrect_d(-26, -8, 44, 16, 8)
        nose = "M18 -8 C28 -8 32 0 32 0 C32 0 28 8 18 8 Z"
        fins = poly_d([(-26, -8), (-32, -18), (-20, -8)]) + " " + poly_d([(-26, 8), (-32, 18), (-20, 8)])
        g.append(shaded(doc, fins, U.RED, 12, width=3))
        g.append(shaded(doc, body, PALETTE["steel"], 16, width=3))
        g.append(shaded(doc, nose, U.RED, 16, width=3))
        g.append(path("M-6 -8 V8", stroke=OUTLINE, stroke_width=2.5))
        doc.add(path("M50 10 C44 16 40 18 36 22", stroke="#ffffff", stroke_width=5.0, stroke_linecap="round",
                     opacity=0.8, fill="none"))
        doc.add(group(g, transform="translate(%s %s) rotate(135)" % (f(c), f(c))))
    else:  # nuke bomb: fat bomb with a radiation sign and tail fins
        doc.add(shaded(doc, poly_d([(44, 10), (58, 4), (56, 20)]) + " " + poly_d([(48, 18), (62, 16), (54, 28)]),
                       ("#ffd23a", "#d9a514", "#fff08a"), 12, width=3))
        body = ellipse_d(30, 36, 24, 20)
        doc.add(group([shaded(doc, body, ("#5a6b3a", "#3e4a26", "#7f9356"), 40, width=3.2)],
                      transform="rotate(-35 30 36)"))
        doc.add(path(ellipse_d(30, 36, 9, 9), fill="#ffd23a", stroke=OUTLINE, stroke_width=2.5))
        for a in (90, 210, 330):
            ra = math.radians(a)
            doc.add(path(poly_d([(30, 36), (30 + 9 * math.cos(ra - 0.5), 36 - 9 * math.sin(ra - 0.5)),
                                 (30 + 9 * math.cos(ra + 0.5), 36 - 9 * math.sin(ra + 0.5))]), fill=OUTLINE))
    return doc


def skull(cx, cy, s):
    head = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s L%s %s Z" % (
        f(cx - 0.5 * s), f(cy + 0.1 * s), f(cx - 0.6 * s), f(cy - 0.75 * s), f(cx + 0.6 * s), f(cy - 0.75 * s),
        f(cx + 0.5 * s), f(cy + 0.1 * s), f(cx + 0.45 * s), f(cy + 0.3 * s), f(cx + 0.3 * s), f(cy + 0.3 * s),
        f(cx + 0.28 * s), f(cy + 0.5 * s), f(cx - 0.28 * s), f(cy + 0.5 * s), f(cx - 0.3 * s), f(cy + 0.3 * s)))
    out = [path(head, fill="#fff6e6", stroke=OUTLINE, stroke_width=3.0, stroke_linejoin="round")]
    for sx in (-1, 1):
        out.append(path(ellipse_d(cx + sx * 0.2 * s, cy - 0.05 * s, 0.13 * s, 0.14 * s), fill=OUTLINE))
    out.append(path(poly_d([(cx, cy + 0.1 * s), (cx - 0.06 * s, cy + 0.22 * s), (cx + 0.06 * s, cy + 0.22 * s)]),
                    fill=OUTLINE))
    for x in (-0.12, 0.0, 0.12):
        out.append(path("M%s %s V%s" % (f(cx + x * s), f(cy + 0.34 * s), f(cy + 0.5 * s)), stroke=OUTLINE,
                        stroke_width=2.0))
    return "".join(out)


def skull_level(n):
    """Danger of a weapon: one to three skulls, the unused places shown as pale sockets."""
    w, h = 100, 44
    doc = Doc(w, h)
    for i in range(3):
        cx = 18 + i * 32
        if i < n:
            doc.add(skull(cx, 24, 32))
        else:
            doc.add(path(ellipse_d(cx, 24, 10, 10), fill="#000000", opacity=0.12))
    return doc


def number_display(w, h):
    """A dark inset slot for the white counts."""
    doc = Doc(w, h)
    doc.add(path(rrect_d(3, 3, w - 6, h - 6, min(w, h) * 0.32), fill="#3a2c22", stroke=OUTLINE,
                 stroke_width=4.0))
    doc.add(path(rrect_d(8, 8, w - 16, (h - 16) * 0.45, min(w, h) * 0.2), fill="#ffffff", opacity=0.08))
    doc.add(path("M%s %s H%s" % (f(12), f(h - 7), f(w - 12)), stroke="#6a5646", stroke_width=2.0,
                 stroke_linecap="round"))
    return doc


def blocker():
    """Stretched over the whole screen behind popups: an even warm grey veil."""
    doc = Doc(32, 32)
    doc.add(path(rrect_d(0, 0, 32, 32, 0), fill="#20160f", opacity=0.55))
    return doc


def main():
    args = main_args()
    out = Output(args.out, "ui-menus")
    for sheet, name, shadow, w, h, cols in BUTTONS:
        pair(out, sheet, name, shadow, U.button_pair(w, h, cols, shadow, icon=name))
    for name in DARK:
        cols = U.GREEN if name in GREEN_DARK else U.ORANGE
        pair(out, "gamemenu", name, "shadowdark", U.button_pair(HUD, HUD, cols, "shadowdark", icon=name))
    out.sheet("gamemenu", "button-ARSENAL-shadowdark-TAB", U.tab_picture(HUD, HUD, 36, U.ORANGE, "ARSENAL"))
    out.sheet("gamemenu", "button-SETTINGS-shadowdark-TAB", U.tab_picture(HUD, HUD, 34, U.ORANGE, "SETTINGS"))
    pair(out, "gamemenu", "WEAPON", "noshadow", plate_pair(WEAPON_W, WEAPON_H, left_pad=10))
    pair(out, "gamemenu", "PURCHASE", "noshadow", raised_plate_pair(PURCHASE_W, PURCHASE_H))
    # The purchase confirmation's answers bulge like every other button; BUY turns grey when the
    # coins are too few.
    for name, cols in (("CONFIRMCANCEL", U.ORANGE), ("CONFIRMBUY", U.GREEN), ("CONFIRMOFF", U.GREY)):
        pair(out, "gamemenu", name, "noshadow", U.button_pair(PURCHASE_W, PURCHASE_H, cols, "noshadow"))
    out.sheet("gamemenu", "arrow", arrow())
    for n in (1, 2, 3):
        out.sheet("gamemenu", "weapon-%d" % n, weapon_icon(n))
        out.sheet("gamemenu", "skull-level-%d" % n, skull_level(n))
    out.sheet("gamemenu", "number-display-small", number_display(68, 54))
    out.sheet("gamemenu", "number-display-big", number_display(240, 80))

    out.sheet("common", "star-large-on", star_picture(True))
    out.sheet("common", "coin-pile", coin_pile())
    out.sheet("common", "chapter-level-title", title_plate())
    out.sheet("levelcomplete", "star-large-off", star_picture(False))
    out.sheet("levelcomplete", "new-best-score", badge())
    out.sheet("levelcomplete", "newcomicunlocked-strip", comic_strip())
    out.sheet("gamescenemenu", "coins-dropdown", coins_dropdown())
    out.sheet("gamescenemenu", "coin", coin_frame())
    for k in range(1, 9):
        out.sheet("gamescenemenu", "loaderdotsbutton%d" % k, loader_dots(k))

    out.image("panel-large.pvr.ccz", U.panel(800, 520))
    out.image("panel-arsenal.pvr.ccz", U.panel(940, 560))
    out.image("gray_blocker.png", blocker())
    out.image("chapter-level-title.png", title_plate())
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
