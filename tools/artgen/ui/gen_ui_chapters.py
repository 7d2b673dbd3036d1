#!/usr/bin/env python3
"""The chapter pictures: one round medallion per chapter with that chapter's chicken in its mood
(sunglasses in the sun, shivering in the cold, sweating in the heat), a "coming soon" medallion
and the "more games" picture. The level-end popup shows them at 0.8 in its lower-left corner, so
they are drawn at 200 x 200."""


import rig
from svgkit import (OUTLINE, PALETTE, Doc, Output, ellipse_d, f, group, main_args, path, poly_d, rrect_d,
                    shaded, star_points, touch)

S = 200

# name -> (chicken, backdrop base/shade/highlight, mood)
CHAPTERS = [
    ("yellow-glasses.pvr.ccz", "yellow", ("#8fd3ff", "#5fb0e6", "#c8ecff"), "glasses"),
    ("red-glasses.pvr.ccz", "red", ("#8fd3ff", "#5fb0e6", "#c8ecff"), "glasses"),
    ("blue-cold.pvr.ccz", "blue", ("#e4f2ff", "#b8d4ee", "#ffffff"), "cold"),
    ("yellow-hot.pvr.ccz", "yellow", ("#ffcf7a", "#f0a040", "#ffe9b8"), "hot"),
    ("red-hot.pvr.ccz", "red", ("#ffcf7a", "#f0a040", "#ffe9b8"), "hot"),
]


def medallion(doc, colors):
    """Gold ring round a backdrop disc; returns the clip id of the disc."""
    c = S / 2
    doc.add(path(ellipse_d(c + 2, c + 5, 92, 92), fill=OUTLINE, opacity=0.3))
    doc.add(shaded(doc, ellipse_d(c, c, 92, 92), PALETTE["gold"], 184, width=5))
    inner = ellipse_d(c, c, 78, 78)
    doc.add(shaded(doc, inner, colors, 156, shade=0.05, light=0.04, width=4))
    return doc.clip(inner)


def glasses(b, cx, cy):
    out = []
    ey = cy + b.eye_y
    r = b.eye_r * 1.35
    out.append(path("M%s %s H%s" % (f(cx - b.eye_gap), f(ey - r * 0.3), f(cx + b.eye_gap)), stroke=OUTLINE,
                    stroke_width=4.0))
    for sx in (-1, 1):
        ex = cx + sx * b.eye_gap
        out.append(path(rrect_d(ex - r, ey - r * 0.8, 2 * r, r * 1.6, r * 0.6), fill="#2f2f3a", stroke=OUTLINE,
                        stroke_width=3.0))
        out.append(path("M%s %s L%s %s" % (f(ex - r * 0.5), f(ey - r * 0.3), f(ex - r * 0.1), f(ey - r * 0.6)),
                        stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.8))
    return "".join(out)


def chapter_picture(colour, colors, mood):
    doc = Doc(S, S)
    cid = medallion(doc, colors)
    c = S / 2
    scene = []
    if mood == "glasses":
        scene.append(path(ellipse_d(150, 56, 22, 22), fill="#ffd23a", stroke=OUTLINE, stroke_width=3.0))
        scene.append(path(rrect_d(20, 150, 160, 60, 10), fill="#f0c787", stroke=OUTLINE, stroke_width=3.0))
    elif mood == "cold":
        scene.append(path(rrect_d(20, 150, 160, 60, 10), fill="#ffffff", stroke=OUTLINE, stroke_width=3.0))
        for x, y in ((50, 50), (150, 70), (40, 110), (160, 120), (100, 36)):
            scene.append(path(poly_d(star_points(x, y, 7, 3, 6)), fill="#ffffff", stroke="#7cb4dc",
                              stroke_width=1.5))
    else:
        for i in range(3):
            x = 40 + i * 60
            scene.append(path("M%s 60 C%s 48 %s 40 %s 28" % (f(x), f(x + 10), f(x - 10), f(x)), stroke="#ff9a1f",
                              stroke_width=4.0, fill="none", stroke_linecap="round", opacity=0.8))
        scene.append(path(rrect_d(20, 150, 160, 60, 10), fill="#d8a460", stroke=OUTLINE, stroke_width=3.0))
    b = rig.build(colour)
    cy = c + 14
    pose = {"glasses": dict(eyes="happy", beak=0.3, wing_r=30),
            "cold": dict(eyes="shut", brow=-0.4, sx=0.94, sy=1.0, wing_l=-10, wing_r=-10),
            "hot": dict(lid=0.5, beak=0.6, brow=-0.3, sy=0.96)}[mood]
    scene.append(rig.draw(doc, b, pose, c, cy))
    if mood == "glasses":
        scene.append(glasses(b, c, cy))
    elif mood == "cold":
        scene.append(path("M%s %s C%s %s %s %s %s %s" % (f(c - 44), f(cy - 50), f(c - 30), f(cy - 66), f(c + 30),
                                                         f(cy - 66), f(c + 44), f(cy - 50)),
                          stroke="#ffffff", stroke_width=8.0, fill="none", stroke_linecap="round"))
        scene.append(path(rrect_d(c - 50, cy + 8, 100, 16, 8), fill="#e8402e", stroke=OUTLINE, stroke_width=3.0))
    else:
        for x, y in ((c + 30, cy - 30), (c - 34, cy - 22)):
            scene.append(path("M%s %s C%s %s %s %s %s %s Z" % (f(x), f(y), f(x + 7), f(y + 10), f(x + 5), f(y + 16),
                                                               f(x), f(y + 16)), fill="#8fd3ff", stroke=OUTLINE,
                              stroke_width=2.0))
    doc.add(group(scene, clip_path="url(#%s)" % cid))
    return doc


def coming_soon():
    """A closed egg under a question mark: the chapters still to come."""
    doc = Doc(S, S)
    cid = medallion(doc, ("#d8c7a4", "#b9a47c", "#ebdcbc"))
    c = S / 2
    egg = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(c), f(c - 54), f(c + 44), f(c - 54), f(c + 50), f(c + 50), f(c), f(c + 56),
        f(c - 50), f(c + 50), f(c - 44), f(c - 54), f(c), f(c - 54))
    scene = [shaded(doc, egg, PALETTE["egg"], 100, width=4)]
    scene.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        f(c - 18), f(c - 10), f(c - 18), f(c - 34), f(c + 20), f(c - 34), f(c + 18), f(c - 12), f(c + 16), f(c + 2),
        f(c), f(c + 4), f(c), f(c + 16)), stroke=OUTLINE, stroke_width=9.0, fill="none", stroke_linecap="round"))
    scene.append(path(ellipse_d(c, c + 32, 6, 6), fill=OUTLINE))
    doc.add(group(scene, clip_path="url(#%s)" % cid))
    return doc


def more_games():
    """Three chickens peeking over a gift box."""
    doc = Doc(S, S)
    cid = medallion(doc, ("#c4abff", "#8a5cff", "#e2d6ff"))
    scene = []
    for colour, x, y in (("blue", 58, 96), ("yellow", 142, 102), ("red", 100, 92)):
        scene.append(rig.draw(doc, rig.build(colour), dict(eyes="happy", beak=0.4), x, y))
    scene.append(shaded(doc, rrect_d(40, 120, 120, 70, 10), PALETTE["wood_light"], 70, width=4))
    scene.append(path(rrect_d(92, 120, 16, 70, 0), fill="#ffcc33", stroke=OUTLINE, stroke_width=3.0))
    scene.append(path(rrect_d(40, 145, 120, 14, 0), fill="#ffcc33", stroke=OUTLINE, stroke_width=3.0))
    doc.add(group(scene, clip_path="url(#%s)" % cid))
    return doc


def main():
    args = main_args()
    out = Output(args.out, "ui-chapters")
    for name, colour, colors, mood in CHAPTERS:
        out.image(name, chapter_picture(colour, colors, mood))
    out.image("coming_soon.pvr.ccz", coming_soon())
    out.image("moregames.png", more_games())
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
