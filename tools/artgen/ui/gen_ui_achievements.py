#!/usr/bin/env python3
"""The 26 achievement icons: round medallions of one size, each with one object or scene that
tells its feat, as the images "<name>.png" (the achievement's name in lower case), and the same
pictures in grey as "<name>-locked.png" for achievements not earned yet.

The banner shows an icon at (50, 44) on its 96 px high plate and the achievements list beside a
title 30 px to its right, so an icon is 64 x 64. Each scene is drawn on a 100-unit square and
scaled into the medallion; the outline widths are chosen for that scale."""

import math

import rig
from svgkit import (OUTLINE, PALETTE, Doc, Output, ellipse_d, f, group, main_args, path, poly_d, rrect_d,
                    shaded, star_points, touch)

S = 64
LW = 4.0  # outline width in scene units (100 units across), about 2.5 px on the icon


def shape(doc, d, colors, size=60, width=LW):
    return shaded(doc, d, colors, size, width=width)


def line(d, color=OUTLINE, width=LW):
    return path(d, fill="none", stroke=color, stroke_width=float(width), stroke_linecap="round",
                stroke_linejoin="round")


def burst(doc, cx, cy, r, n=10, colors=("#ffcf3a", "#ff6a1a", "#fff2a8")):
    return shape(doc, poly_d(star_points(cx, cy, r, r * 0.55, n)), colors, r * 2)


def egg(doc, cx, cy, w, h):
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy - h), f(cx + w), f(cy - h), f(cx + w * 1.1), f(cy + h * 0.9), f(cx), f(cy + h * 0.95),
        f(cx - w * 1.1), f(cy + h * 0.9), f(cx - w), f(cy - h), f(cx), f(cy - h))
    return shape(doc, d, PALETTE["egg"], 2 * w)


def chicken(doc, colour, cx, cy, scale, **pose):
    return group([rig.draw(doc, rig.build(colour), pose, 0, 0)],
                 transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(scale)))


def coin(doc, cx, cy, r):
    out = [shape(doc, ellipse_d(cx, cy, r, r), PALETTE["gold"], 2 * r, width=3)]
    out.append(path(poly_d(star_points(cx, cy, r * 0.45, r * 0.2, 5)), fill="#fff2a8", stroke="#d99a00",
                    stroke_width=1.5))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# One scene per achievement, on a 100 x 100 square (the medallion's inside is a circle of r 40).


def scrambled_eggs(doc):
    white = "M22 58 C18 40 36 30 50 36 C64 26 84 38 78 56 C86 70 66 80 52 74 C36 82 16 74 22 58 Z"
    return [shape(doc, "M14 62 C14 80 86 80 86 62 Z", PALETTE["steel"]), shape(doc, white, ("#ffffff", "#e6e0d4", "#ffffff")),
            shape(doc, ellipse_d(44, 54, 10, 9), PALETTE["yellow"], 20), shape(doc, ellipse_d(62, 58, 8, 7), PALETTE["yellow"], 16)]


def meteor_blast(doc):
    tail = "M40 56 C50 34 66 20 90 10 C80 26 78 34 70 44 C84 40 88 42 90 46 C74 56 62 66 48 72 Z"
    rock = poly_d([(16, 62), (22, 46), (38, 40), (54, 50), (56, 68), (44, 82), (24, 82)])
    return [shape(doc, tail, ("#ff9a1f", "#ff6a1a", "#ffcf3a")), shape(doc, rock, ("#8a6a58", "#5a4438", "#b08e78"), 40)]


def air_strike(doc):
    body = "M20 70 L64 26 C70 20 80 18 82 18 C82 20 80 30 74 36 L30 80 Z"
    fins = [poly_d([(22, 60), (12, 62), (26, 70)]), poly_d([(30, 78), (28, 88), (40, 74)])]
    return [line("M12 88 C18 84 20 80 24 76", "#d5dbe3", 9), shape(doc, body, PALETTE["steel"], 20)] + \
        [shape(doc, d, PALETTE["red"], 12) for d in fins] + [shape(doc, ellipse_d(76, 24, 5, 5), PALETTE["red"], 10)]


def nuke_bomb(doc):
    out = [shape(doc, ellipse_d(50, 54, 30, 30), PALETTE["bomb"], 60)]
    out.append(path(ellipse_d(50, 54, 7, 7), fill="#ffcf3a"))
    for k in range(3):
        a = math.radians(90 + k * 120)
        a0, a1 = a - 0.5, a + 0.5
        out.append(path("M%s %s L%s %s A20 20 0 0 1 %s %s Z" % (
            f(50 + 10 * math.cos(a0)), f(54 - 10 * math.sin(a0)), f(50 + 22 * math.cos(a0)), f(54 - 22 * math.sin(a0)),
            f(50 + 22 * math.cos(a1)), f(54 - 22 * math.sin(a1))), fill="#ffcf3a"))
    out.append(shape(doc, rrect_d(44, 14, 12, 12, 3), PALETTE["steel"], 12))
    return out


def war_chest(doc):
    out = [coin(doc, 34, 36, 9), coin(doc, 52, 30, 9), coin(doc, 68, 38, 9)]
    out.append(shape(doc, rrect_d(18, 44, 64, 38, 6), PALETTE["wood_light"], 38))
    out.append(path(rrect_d(18, 52, 64, 8, 0), fill="#ffcc33", stroke=OUTLINE, stroke_width=3.0))
    out.append(shape(doc, rrect_d(45, 50, 10, 14, 2), PALETTE["gold"], 10, width=3))
    return out


def lucky_punch(doc):
    fist = rrect_d(30, 40, 40, 34, 12)
    return [burst(doc, 50, 38, 30, 12), shape(doc, rrect_d(38, 70, 24, 20, 4), PALETTE["blue"], 20),
            shape(doc, fist, ("#ffd9b0", "#e8b184", "#fff0dc"), 34)] + \
        [line("M%d 44 V58" % x, "#c8946a", 2.5) for x in (40, 50, 60)]


def coin_collector(doc):
    out = []
    for i, y in enumerate((78, 68, 58, 48)):
        out.append(shape(doc, ellipse_d(50, y, 24, 8), PALETTE["gold"], 16, width=3))
    out.append(coin(doc, 50, 32, 14))
    return out


def shopping_spree(doc):
    cart = "M14 30 H26 L34 66 H76 L82 40 H30"
    return [coin(doc, 46, 34, 8), coin(doc, 62, 30, 8), shape(doc, poly_d([(30, 40), (82, 40), (76, 66), (34, 66)]), ("#ff9a1f", "#d27408", "#ffc56a"), 26),
            line(cart), shape(doc, ellipse_d(40, 78, 6, 6), PALETTE["bomb"], 12), shape(doc, ellipse_d(70, 78, 6, 6), PALETTE["bomb"], 12)]


def supporter(doc):
    heart = "M50 82 C20 62 14 46 20 34 C28 20 46 22 50 36 C54 22 72 20 80 34 C86 46 80 62 50 82 Z"
    return [shape(doc, heart, ("#ff5fa2", "#c9307a", "#ffb3d3"), 60), path(ellipse_d(34, 38, 6, 4), fill="#ffffff", opacity=0.7)]


def fan_boy(doc):
    left = poly_d([(14, 30), (48, 36), (48, 80), (14, 74)])
    right = poly_d([(52, 36), (86, 30), (86, 74), (52, 80)])
    out = [shape(doc, left, PALETTE["cream"], 34), shape(doc, right, PALETTE["cream"], 34)]
    for x0, x1 in ((18, 44), (56, 82)):
        out.append(path(rrect_d(x0, 44, x1 - x0, 12, 2), fill="#8fd3ff", stroke=OUTLINE, stroke_width=2.0))
        out.append(path(rrect_d(x0, 60, x1 - x0, 10, 2), fill="#ffd23a", stroke=OUTLINE, stroke_width=2.0))
    return out


def explosive(doc):
    return [burst(doc, 50, 50, 40, 14), shape(doc, rrect_d(32, 40, 36, 30, 4), PALETTE["tnt"], 30),
            path(rrect_d(36, 50, 28, 10, 2), fill="#fff4dc", stroke=OUTLINE, stroke_width=2.0)]


def smasher(doc):
    pane = rrect_d(22, 20, 56, 62, 4)
    out = [shaded(doc, pane, PALETTE["glass"], 56, opacity=0.8, width=LW)]
    for d in ("M50 50 L30 24", "M50 50 L74 30", "M50 50 L24 62", "M50 50 L70 80", "M50 50 L46 82",
              "M38 40 L60 38 L64 60 L40 64 Z"):
        out.append(line(d, "#2377b0", 2.5))
    out.append(burst(doc, 50, 50, 10, 8, ("#ffffff", "#bfe8ff", "#ffffff")))
    return out


def fried_chicken(doc):
    meat = "M30 72 C16 58 24 28 46 24 C66 20 78 36 72 54 C66 70 46 78 36 74 Z"
    return [shape(doc, rrect_d(58, 64, 24, 8, 4), PALETTE["egg"], 8, width=3),
            shape(doc, ellipse_d(84, 62, 6, 6), PALETTE["egg"], 12, width=3), shape(doc, ellipse_d(84, 74, 6, 6), PALETTE["egg"], 12, width=3),
            shape(doc, meat, ("#d98a3a", "#a85a1a", "#f2b060"), 50)]


def beat_the_best(doc):
    cup = "M30 22 H70 C70 52 60 62 50 62 C40 62 30 52 30 22 Z"
    return [line("M30 30 C14 30 16 48 34 50", "#d99a00", 5), line("M70 30 C86 30 84 48 66 50", "#d99a00", 5),
            shape(doc, cup, PALETTE["gold"], 40), shape(doc, rrect_d(44, 60, 12, 12, 2), PALETTE["gold"], 12),
            shape(doc, rrect_d(32, 72, 36, 10, 3), PALETTE["wood_dark"], 10),
            path(poly_d(star_points(50, 38, 9, 4, 5)), fill="#fff2a8", stroke="#d99a00", stroke_width=1.5)]


def girls_best_friend(doc):
    gem = poly_d([(28, 36), (40, 22), (60, 22), (72, 36), (50, 80)])
    return [shape(doc, gem, PALETTE["penta"], 50), line("M28 36 H72 M40 22 L46 36 L50 80 M60 22 L54 36 L50 80", "#c9307a", 2.5),
            path(poly_d([(40, 26), (46, 26), (42, 34)]), fill="#ffffff", opacity=0.8)]


def alarm_light(doc, cx, cy, colors):
    return [shape(doc, "M%s %s C%s %s %s %s %s %s Z" % (f(cx - 12), f(cy), f(cx - 12), f(cy - 18), f(cx + 12), f(cy - 18), f(cx + 12), f(cy)),
                  colors, 24, width=3), path(rrect_d(cx - 15, cy, 30, 6, 2), fill="#5f6d82", stroke=OUTLINE, stroke_width=2.0)]


def red_alert(doc):
    return [chicken(doc, "red", 50, 58, 0.62, eyes="wide", beak=0.6)] + alarm_light(doc, 50, 26, PALETTE["red"])


def condition_yellow(doc):
    return [chicken(doc, "yellow", 50, 56, 0.7, eyes="happy", beak=0.3)]


def code_blue(doc):
    return [chicken(doc, "blue", 50, 56, 0.6, eyes="shut", brow=-0.4)]


def summertime(doc):
    rays = [line("M%s %s L%s %s" % (f(50 + 30 * math.cos(a)), f(42 + 30 * math.sin(a)), f(50 + 40 * math.cos(a)),
                                    f(42 + 40 * math.sin(a))), "#ff9a1f", 5)
            for a in (math.radians(k * 45) for k in range(8))]
    return rays + [shape(doc, ellipse_d(50, 42, 22, 22), PALETTE["yellow"], 44),
                   path(rrect_d(34, 36, 14, 9, 4), fill="#2f2f3a", stroke=OUTLINE, stroke_width=2.0),
                   path(rrect_d(52, 36, 14, 9, 4), fill="#2f2f3a", stroke=OUTLINE, stroke_width=2.0),
                   line("M48 40 H52", OUTLINE, 2.5), line("M40 52 C46 58 54 58 60 52", OUTLINE, 3),
                   shape(doc, rrect_d(8, 76, 84, 20, 6), PALETTE["sand"], 20)]


def frozen_solid(doc):
    cube = rrect_d(24, 26, 52, 52, 8)
    out = [shaded(doc, cube, ("#cfeeff", "#8fc8ec", "#ffffff"), 52, width=LW)]
    out.append(path(poly_d(star_points(50, 52, 16, 6, 6)), fill="#ffffff", stroke="#7cb4dc", stroke_width=2.0))
    out.append(path(rrect_d(30, 30, 16, 6, 3), fill="#ffffff", opacity=0.8))
    return out


def ascorcher(doc):
    flame = "M50 88 C26 86 20 64 32 48 C34 60 40 62 42 60 C36 44 44 24 58 14 C56 30 70 38 72 52 C76 46 76 40 74 36 C86 50 84 84 50 88 Z"
    inner = "M50 84 C38 82 36 70 42 62 C44 68 48 70 50 68 C48 58 54 50 60 46 C60 56 68 62 66 72 C64 80 58 84 50 84 Z"
    return [shape(doc, flame, ("#ff6a1a", "#d8342a", "#ffcf3a"), 50), path(inner, fill="#ffcf3a")]


def apprentice(doc):
    shell_bottom = "M26 56 L34 50 L42 58 L50 50 L58 58 L66 50 L74 56 C76 80 24 80 26 56 Z"
    return [chicken(doc, "yellow", 50, 46, 0.5, eyes="happy", beak=0.4),
            shape(doc, shell_bottom, PALETTE["egg"], 40),
            shape(doc, poly_d([(30, 22), (50, 12), (70, 22), (50, 30)]), PALETTE["bomb"], 16, width=3),
            line("M66 22 V32", "#ffcc33", 3)]


def chicken_master(doc):
    crown = poly_d([(24, 44), (30, 22), (40, 36), (50, 16), (60, 36), (70, 22), (76, 44)])
    out = [shape(doc, crown, PALETTE["gold"], 30), shape(doc, rrect_d(24, 42, 52, 10, 3), PALETTE["gold"], 10, width=3)]
    for x in (30, 50, 70):
        out.append(shape(doc, poly_d(star_points(x, 68, 11, 5, 5)), PALETTE["gold"], 22, width=3))
    return out


def tap_dancer(doc):
    out = []
    for r in (30, 22, 14):
        out.append(path(ellipse_d(50, 30, r, r * 0.45), fill="none", stroke="#ffffff", stroke_width=3.0, opacity=0.9))
    out.append(shape(doc, rrect_d(42, 26, 16, 46, 8), ("#ffd9b0", "#e8b184", "#fff0dc"), 16))
    out.append(shape(doc, rrect_d(34, 58, 32, 30, 10), ("#ffd9b0", "#e8b184", "#fff0dc"), 30))
    for x in (24, 76):
        out.append(line("M%d 62 L%d 56" % (x, x + (6 if x < 50 else -6)), "#ffffff", 3))
    return out


def lumberjack(doc):
    log = rrect_d(14, 58, 72, 24, 10)
    return [shape(doc, log, PALETTE["wood_light"], 24), shape(doc, ellipse_d(80, 70, 8, 12), ("#f2c98c", "#d9a35f", "#fff0d0"), 16, width=3),
            shape(doc, rrect_d(46, 22, 8, 44, 3), PALETTE["wood_dark"], 8, width=3),
            shape(doc, "M40 20 C46 12 60 12 66 18 L62 34 C56 30 48 30 42 34 Z", PALETTE["steel"], 20)]


def five_hundred_k(doc):
    bag = "M30 40 C16 56 20 84 50 84 C80 84 84 56 70 40 Z"
    return [shape(doc, bag, ("#c9a06a", "#9a7440", "#e8c894"), 44), shape(doc, rrect_d(38, 28, 24, 12, 5), ("#c9a06a", "#9a7440", "#e8c894"), 12, width=3),
            line("M38 36 H62", "#7a4a22", 3), coin(doc, 50, 62, 12), coin(doc, 76, 76, 9), coin(doc, 24, 78, 8)]


ICONS = [
    ("ScrambledEggs", scrambled_eggs, ("#ffe9b8", "#f0c787", "#fff6e0")),
    ("MeteorBlast", meteor_blast, ("#8fd3ff", "#5fb0e6", "#c8ecff")),
    ("AirStrike", air_strike, ("#8fd3ff", "#5fb0e6", "#c8ecff")),
    ("NukeBomb", nuke_bomb, ("#c8f08a", "#9ccc5a", "#e6ffc0")),
    ("WarChest", war_chest, ("#c4abff", "#8a5cff", "#e2d6ff")),
    ("LuckyPunch", lucky_punch, ("#8fd3ff", "#5fb0e6", "#c8ecff")),
    ("CoinCollector", coin_collector, ("#c4abff", "#8a5cff", "#e2d6ff")),
    ("ShoppingSpree", shopping_spree, ("#ffd0e4", "#ff9ac4", "#ffeaf3")),
    ("Supporter", supporter, ("#8fd3ff", "#5fb0e6", "#c8ecff")),
    ("FanBoy", fan_boy, ("#ffe9b8", "#f0c787", "#fff6e0")),
    ("Explosive", explosive, ("#5c5c70", "#2f2f3a", "#8a8aa0")),
    ("Smasher", smasher, ("#e4f2ff", "#b8d4ee", "#ffffff")),
    ("FriedChicken", fried_chicken, ("#ffcf7a", "#f0a040", "#ffe9b8")),
    ("BeatTheBest", beat_the_best, ("#ff9ac4", "#e8609a", "#ffd0e4")),
    ("AGirlsBestFriend", girls_best_friend, ("#e2d6ff", "#c4abff", "#f4efff")),
    ("RedAlert", red_alert, ("#ffd0c4", "#ff9a84", "#ffeae4")),
    ("ConditionYellow", condition_yellow, ("#fff6c0", "#f0dc7a", "#fffbe0")),
    ("CodeBlue", code_blue, ("#c8ecff", "#8fd3ff", "#e8f8ff")),
    ("Summertime", summertime, ("#8fd3ff", "#5fb0e6", "#c8ecff")),
    ("FrozenSolid", frozen_solid, ("#3fa9e8", "#2377b0", "#8fd3ff")),
    ("Ascorcher", ascorcher, ("#ffe9b8", "#f0c787", "#fff6e0")),
    ("Apprentice", apprentice, ("#c8f08a", "#9ccc5a", "#e6ffc0")),
    ("ChickenMaster", chicken_master, ("#e8402e", "#b02a1f", "#ff7a5c")),
    ("TapDancer", tap_dancer, ("#ff9a1f", "#d27408", "#ffc56a")),
    ("Lumberjack", lumberjack, ("#c8f08a", "#9ccc5a", "#e6ffc0")),
    ("500K", five_hundred_k, ("#5cc43b", "#3e9424", "#9be66f")),
]


def medallion(draw, backdrop, locked):
    """A gold ring round a backdrop disc, the scene clipped to the disc; in grey when locked."""
    doc = Doc(S, S)
    k = S / 100.0
    parts = [path(ellipse_d(52, 54, 46, 46), fill=OUTLINE, opacity=0.3),
             shaded(doc, ellipse_d(50, 50, 46, 46), PALETTE["gold"], 92, width=LW)]
    inner = ellipse_d(50, 50, 38, 38)
    parts.append(shaded(doc, inner, backdrop, 76, shade=0.05, light=0.04, width=3.0))
    parts.append(group(draw(doc), clip_path="url(#%s)" % doc.clip(inner)))
    scene = group(parts, transform="scale(%s)" % f(k))
    if locked:
        fid = doc.uid("g")
        doc.defs.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" '
                        'values="0"/><feComponentTransfer><feFuncR type="linear" slope="0.8" intercept="0.12"/>'
                        '<feFuncG type="linear" slope="0.8" intercept="0.12"/><feFuncB type="linear" '
                        'slope="0.8" intercept="0.12"/></feComponentTransfer></filter>' % fid)
        scene = group([scene], filter="url(#%s)" % fid)
    doc.add(scene)
    return doc


def main():
    args = main_args()
    out = Output(args.out, "ui-achievements")
    for name, draw, backdrop in ICONS:
        out.image("%s.png" % name.lower(), medallion(draw, backdrop, False))
        out.image("%s-locked.png" % name.lower(), medallion(draw, backdrop, True))
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
