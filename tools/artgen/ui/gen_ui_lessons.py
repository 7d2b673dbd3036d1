#!/usr/bin/env python3
"""The lessons and the chapter end: sheet "tutorial" (the three lesson panels, the window picture
the mimes play in, the tapping finger, the tick and the cross), sheet "chaptercomplete" (the egg
in nine stages of cracking, its two halves, the continue button) and the image
"level-complete-egg-glow.pvr.ccz" that turns behind the egg.

Where the game puts them (1 frame px per design unit): a panel stands at the screen centre; the
windows of a two-window panel stand 100 units either side of the centre and 55 units below it
(one window: 30 below; the two-window panel serves drops of 30 and 55, so its holes are cut
between the two and the window picture is taller than a hole); the next button sits at (620, 70) from the
panel's bottom-left corner; the finger presses at (191, 19) and (396, 19), so its tip is drawn
86 px above the middle of its frame, where the planks in the windows lie."""

import math

import uikit as U
from svgkit import (OUTLINE, PALETTE, Doc, Output, ellipse_d, f, group, main_args, path, poly_d, rrect_d,
                    shaded, star_points, touch)

PANEL_W, PANEL_H = 590, 360
SHORT_W, SHORT_H = 720, 170
WINDOW_W, WINDOW_H = 190, 240
HOLE = 182
FINGER_W, FINGER_H = 110, 172
EGG_W, EGG_H = 280, 340
SKIN = ("#ffd9b0", "#e8b184", "#fff0dc")


def panel_with_holes(holes):
    """A lesson panel with round-cornered holes (centres in panel px, y down) that show the windows
    beneath it."""
    doc = U.panel(PANEL_W, PANEL_H)
    mid = doc.uid("m")
    cut = "".join('<path d="%s" fill="#000"/>' % rrect_d(x - HOLE / 2, y - HOLE / 2, HOLE, HOLE, 16)
                  for x, y in holes)
    doc.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                    '<rect width="%d" height="%d" fill="#fff"/>%s</mask>' % (mid, doc.w, doc.h, doc.w, doc.h, cut))
    doc.body = [group(doc.body, mask="url(#%s)" % mid)]
    for x, y in holes:
        d = rrect_d(x - HOLE / 2, y - HOLE / 2, HOLE, HOLE, 16)
        # A dark frame round each hole, lit from the top left like everything else.
        doc.add(path(d, fill="none", stroke="#e8d6b0", stroke_width=12.0))
        doc.add(path(d, fill="none", stroke=OUTLINE, stroke_width=5.0))
    return doc


def window_picture():
    """What the mimes play in: a little sky over a strip of grass."""
    doc = Doc(WINDOW_W, WINDOW_H)
    sky = doc.linear([(0, "#8fd3ff"), (1, "#d8f1ff")])
    doc.add(path(rrect_d(0, 0, WINDOW_W, WINDOW_H, 0), fill=sky))
    for cx, cy, r in ((46, 74, 16), (66, 68, 20), (88, 76, 14), (150, 100, 12), (166, 96, 15)):
        doc.add(path(ellipse_d(cx, cy, r, r * 0.8), fill="#ffffff", opacity=0.85))
    doc.add(shaded(doc, rrect_d(-10, WINDOW_H - 34, WINDOW_W + 20, 50, 10), PALETTE["grass"], 34, width=3))
    return doc


def finger(pressed):
    """A hand pointing up with its index finger; pressed, the finger bends a little and a ring
    shows where it taps."""
    doc = Doc(FINGER_W, FINGER_H)
    cx = FINGER_W / 2
    tip = 6 if not pressed else 14
    parts = []
    if pressed:
        parts.append(path(ellipse_d(cx, tip, 22, 9), fill="none", stroke="#ffffff", stroke_width=4.0, opacity=0.9))
    index = rrect_d(cx - 12, tip, 24, 92 - tip, 12)
    palm = rrect_d(cx - 34, 70, 68, 70, 22)
    knuckles = "".join(rrect_d(cx - 34 + i * 17, 64, 18, 30, 9) for i in range(1, 4))
    cuff = rrect_d(cx - 30, 132, 60, 34, 8)
    parts.append(shaded(doc, cuff, ("#3fa9e8", "#2377b0", "#8fd3ff"), 34, width=3.5))
    parts.append(shaded(doc, palm, SKIN, 68, width=3.5))
    for i in range(1, 4):
        parts.append(shaded(doc, rrect_d(cx - 34 + i * 17, 64, 18, 30, 9), SKIN, 18, width=3.0))
    parts.append(shaded(doc, rrect_d(cx - 46, 86, 22, 40, 11), SKIN, 22, width=3.0))  # thumb
    parts.append(shaded(doc, index, SKIN, 24, width=3.5))
    parts.append(path(rrect_d(cx - 7, tip + 5, 14, 14, 6), fill="#fff6ee", stroke="#e8b184", stroke_width=1.5))
    del knuckles
    doc.add(*parts)
    return doc


def tick():
    doc = Doc(84, 84)
    d = poly_d([(10, 44), (24, 30), (36, 44), (64, 12), (78, 26), (36, 72)])
    doc.add(shaded(doc, d, ("#5cc43b", "#3e9424", "#9be66f"), 40, width=4))
    return doc


def cross():
    doc = Doc(84, 84)
    d = poly_d([(14, 26), (26, 14), (42, 30), (58, 14), (70, 26), (54, 42), (70, 58), (58, 70), (42, 54),
                (26, 70), (14, 58), (30, 42)])
    doc.add(shaded(doc, d, PALETTE["red"], 40, width=4))
    return doc


# ---------------------------------------------------------------------------------------------
# The chapter end


def egg_d():
    """The egg's outline: round at the bottom, narrower towards the top."""
    cx, cy = EGG_W / 2, EGG_H / 2 + 8
    pts = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        up = math.sin(a) < 0
        rx = 118 * (1 - 0.16 * max(0.0, -math.sin(a)))
        pts.append((cx + rx * math.cos(a), cy + (150 if up else 140) * math.sin(a)))
    return poly_d(pts)


# The zig-zag the egg cracks along, left to right.
CRACK = [(10, 168), (46, 146), (78, 180), (110, 144), (140, 182), (172, 146), (204, 180), (236, 150), (270, 170)]
SPECKLES = [(90, 90), (170, 70), (200, 140), (80, 220), (150, 262), (214, 236), (120, 118)]


def egg_body(doc):
    speckles = [path(ellipse_d(x, y, 6, 5), fill="#e8d3b0") for x, y in SPECKLES]
    return shaded(doc, egg_d(), PALETTE["egg"], 240, width=5, extra=speckles)


def crack_line(points, width=5.0):
    return path(poly_d(points, closed=False), fill="none", stroke=OUTLINE, stroke_width=width,
                stroke_linejoin="round", stroke_linecap="round")


def egg_frame(stage):
    """Stage 1 is the whole egg; each later stage shows more of the crack, running out from the
    middle, and the last one the top lifted a little off the bottom."""
    doc = Doc(EGG_W, EGG_H)
    doc.add(path(ellipse_d(EGG_W / 2, EGG_H - 12, 100, 10), fill=OUTLINE, opacity=0.25))
    if stage < 9:
        doc.add(egg_body(doc))
        if stage >= 2:
            half = min(len(CRACK) // 2, stage // 2 + (stage >= 8) * 2)
            mid = len(CRACK) // 2
            lines = [crack_line(CRACK[max(0, mid - half):mid + half + 1])]
            for x, y in CRACK[max(1, mid - half):mid + half:2]:
                lines.append(crack_line([(x, y), (x + 8, y - 24)], 3.0))
            doc.add(group(lines, clip_path="url(#%s)" % doc.clip(egg_d())))
        return doc
    doc.add(egg_half_body(doc, False))
    doc.add(group([egg_half_body(doc, True)], transform="translate(0 -10)"))
    return doc


def egg_half_body(doc, top):
    """The part of the egg above (top) or below the crack, with the crack's edge outlined."""
    if top:
        region = poly_d(CRACK + [(EGG_W, 0), (0, 0)])
    else:
        region = poly_d(CRACK + [(EGG_W, EGG_H), (0, EGG_H)])
    cid = doc.clip(region)
    parts = [group([egg_body(doc)], clip_path="url(#%s)" % cid)]
    inside = doc.clip(egg_d())
    parts.append(group([crack_line(CRACK)], clip_path="url(#%s)" % inside))
    if not top:  # the inside of the shell shows over the crack
        hollow = poly_d([(x, y + 12) for x, y in CRACK[1:-1]] + [(236, 196), (46, 196)])
        parts.insert(1, group([path(hollow, fill="#e8d3b0", opacity=0.7)], clip_path="url(#%s)" % cid))
    return group(parts)


def egg_half(top):
    doc = Doc(EGG_W, EGG_H)
    doc.add(egg_half_body(doc, top))
    return doc


def glow():
    """Soft golden rays round a bright centre; it turns slowly, so the rays are even."""
    s = 640
    doc = Doc(s, s)
    c = s / 2
    g = doc.radial([(0, "#fff2a8", 0.95), (0.35, "#ffcc33", 0.55), (1, "#ffcc33", 0.0)])
    doc.add(path(ellipse_d(c, c, c, c), fill=g))
    rays = []
    for i in range(16):
        a0 = 2 * math.pi * i / 16
        a1 = a0 + math.pi / 22
        rays.append(poly_d([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                            (c + c * math.cos(a1), c + c * math.sin(a1))]))
    ray_fill = doc.radial([(0, "#fff6c8", 0.8), (0.7, "#ffd84a", 0.35), (1, "#ffd84a", 0.0)],
                          units="userSpaceOnUse", cx=c, cy=c, r=c)
    doc.add(path(" ".join(rays), fill=ray_fill))
    return doc


def main():
    args = main_args()
    out = Output(args.out, "ui-lessons")
    drop2, drop1 = 30, 42.5
    cx, cy = PANEL_W / 2, PANEL_H / 2
    out.sheet("tutorial", "panel-two-holes", panel_with_holes([(cx - 100, cy + drop1), (cx + 100, cy + drop1)]))
    out.sheet("tutorial", "panel-one-hole", panel_with_holes([(cx, cy + drop2)]))
    out.sheet("tutorial", "panel-short", U.panel(SHORT_W, SHORT_H))
    out.sheet("tutorial", "bg", window_picture())
    out.sheet("tutorial", "tutorial-finger-up", finger(False))
    out.sheet("tutorial", "tutorial-finger-down", finger(True))
    out.sheet("tutorial", "tutorial-tick", tick())
    out.sheet("tutorial", "tutorial-cross", cross())

    for stage in range(1, 10):
        out.sheet("chaptercomplete", "egg-crack%02d" % stage, egg_frame(stage))
    out.sheet("chaptercomplete", "level-complete-egg-top-half", egg_half(True))
    out.sheet("chaptercomplete", "level-complete-egg-bottom-half", egg_half(False))
    for state, doc in zip(("up", "down"), U.button_pair(200, 108, U.GREEN, "shadowlight", icon="NEXT")):
        out.sheet("chaptercomplete", "button-CONTINUE-shadowlight-%s" % state, doc)
    out.image("level-complete-egg-glow.pvr.ccz", glow())
    out.finish()
    touch(args.stamp)


if __name__ == "__main__":
    main()
