#!/usr/bin/env python3
"""The three chickens: the idle frames of each colour from the rig, the burst of feathers, the
charred remains, and the level pictures "figures_chicken_*.png" of the object sheet.

The idle frames are numbered as the game's animation lists use them:
  red:    1 rest, 2 blink, 3-4 fart, 5-6 burp, 7-8 stomach growl, 9-12 chewing,
          13-20 mourning (shock, sorrow, head down, sobbing, wiping, sniffing), 21-24 spare looks
  blue:   1 rest, 2 blink, 3-5 tilt head, 6-9 shift head, 10-11 stretch, 12-14 grind teeth,
          15-16 weeping, 17-18 sorrow, 19-20 knocked, 21-22 spare looks
  yellow: 1 rest, 2 blink, 3-4 impatient, 5-6 cackle, 7-15 jump, 16-17 look around,
          18-19 weeping, 20-21 spare looks
"""

import math

import rig
from svgkit import (OUTLINE, PALETTE, Doc, Output, Rand, circle, ellipse, f, group, main_args, path, poly_d,
                    seed_of, stroke_path, touch)

# ---------------------------------------------------------------------------------------------
# Poses, frame 1 first

REST = {}

RED = [
    REST,
    dict(lid=1.0),                                                                          # 2 blink
    dict(tail=55, sy=0.94, sx=1.04, eyes="shut", brow=0.6, lean=-4),                         # 3 fart: strain
    dict(tail=30, lid=0.5, brow=-0.3, lean=2, fx=(("cloud", -36, 32, 12, 0.9),)),           # 4 fart: relief
    dict(cheek=1.0, sx=1.05, sy=1.03, lid=0.3, brow=-0.2),                                   # 5 burp: hold
    dict(beak=1.0, lid=0.6, sy=1.02, tilt=-4, fx=(("rings", 3),)),                           # 6 burp: out
    dict(brow=-0.8, pupil=(0, 0.6), wing_front="r", sx=1.02, fx=(("growl", 0),)),            # 7 growl
    dict(brow=-0.9, pupil=(0.2, 0.7), wing_front="r", sx=0.98, sy=1.02, lean=2,
         fx=(("growl", 1),)),                                                                 # 8 growl
    dict(beak=0.35, cheek=0.7, beak_dx=-2, lid=0.25),                                        # 9 chew open
    dict(beak=0.0, cheek=1.0, beak_dx=2, lid=0.3, sy=0.98),                                  # 10 chew shut
    dict(beak=0.3, cheek=0.7, beak_dx=2, lid=0.25),                                          # 11
    dict(beak=0.0, cheek=0.9, beak_dx=-2, lid=0.35, sy=0.98),                                # 12
    dict(eyes="wide", pupil_size=0.6, brow=-0.6, brow_lift=0.5, beak=0.5, sy=1.04),           # 13 shock
    dict(eyes="sad", pupil=(0, 0.6), brow=-1.0, tilt=-6, sy=0.98),                           # 14 sorrow
    dict(lid=1.0, brow=-1.0, tilt=-3, face_dy=4, sy=0.95, wing_l=-5, wing_r=-5),             # 15 head down
    dict(eyes="shut", brow=-1.0, beak=0.4, sy=0.96, fx=(("stream",), ("shake",))),           # 16 sob
    dict(eyes="shut", brow=-1.0, beak=0.6, sy=1.0, dy=-2, fx=(("stream",),)),                # 17 sob
    dict(lid=0.7, brow=-0.8, wing_front="r", tilt=4, fx=(("tear", 2),)),                     # 18 wipe
    dict(lid=0.5, brow=-0.8, face_dx=-3, tilt=-3, fx=(("tear", 4),)),                        # 19 sniff
    dict(lid=0.55, brow=-0.8, face_dx=3, tilt=3),                                             # 20 sniff
    dict(pupil=(-0.8, 0), face_dx=-2),                                                        # 21 look left
    dict(pupil=(0.8, 0), face_dx=2),                                                          # 22 look right
    dict(brow=1.0, lid=0.35, beak=0.1, teeth=True, beak_scale=1.3),                           # 23 angry
    dict(eyes="wide", brow_lift=0.6, pupil_size=0.7, beak=0.7, wing_l=40, wing_r=40),        # 24 startled
]

BLUE = [
    REST,
    dict(lid=1.0),                                                                            # 2 blink
    dict(tilt=12, pupil=(0.3, -0.2), brow=-0.2),                                              # 3 tilt
    dict(tilt=22, pupil=(0.4, -0.4), brow=-0.4, brow_lift=0.3, lean=3),                       # 4 tilt more
    dict(tilt=-12, pupil=(-0.4, -0.3), brow=-0.3, lean=-2),                                   # 5 tilt back
    dict(face_dx=-6, pupil=(-0.5, 0)),                                                        # 6 shift
    dict(face_dx=0, face_dy=-2, pupil=(0, -0.2), sy=1.02),                                    # 7 passing
    dict(face_dx=6, pupil=(0.5, 0)),                                                          # 8
    dict(face_dx=10, pupil=(0.8, 0), lean=3),                                                 # 9 extreme
    dict(sy=1.08, sx=0.95, wing_l=110, wing_r=110, beak=0.8, eyes="shut", foot_l=0, dy=-2),   # 10 stretch
    dict(sy=1.12, sx=0.93, wing_l=140, wing_r=140, beak=1.0, eyes="shut", dy=-3,
         fx=(("note",),)),                                                                    # 11 squawk
    dict(teeth=True, beak=0.1, beak_scale=1.6, brow=1.0, lid=0.3, beak_dx=-3),                # 12 grind
    dict(teeth=True, beak=0.05, beak_scale=1.6, brow=1.0, lid=0.35, beak_dx=3, sx=1.02),      # 13
    dict(teeth=True, beak=0.0, beak_scale=1.6, brow=1.0, lid=0.4, beak_dx=0, sy=0.98,
         fx=(("shake",),)),                                                                   # 14
    dict(eyes="shut", brow=-1.0, beak=0.5, fx=(("stream",),), sy=0.97),                       # 15 weep
    dict(eyes="shut", brow=-1.0, beak=0.7, fx=(("stream",), ("shake",)), dy=-2),              # 16
    dict(eyes="sad", pupil=(0, 0.7), brow=-1.0, tilt=-8, face_dy=4, sy=0.97),                 # 17 sorrow
    dict(lid=1.0, brow=-1.0, tilt=-10, face_dy=5, sy=0.95, fx=(("tear", 3),)),                # 18 sigh
    dict(eyes="x", sy=0.86, sx=1.1, brow=-0.5, beak=0.4, fx=(("stars", 0.0),)),               # 19 knocked
    dict(eyes="x", sy=0.95, sx=1.04, tilt=-8, fx=(("stars", 1.6),)),                          # 20 dizzy
    dict(pupil=(0, -0.8), tilt=-5, brow_lift=0.3),                                            # 21 look up
    dict(eyes="wide", pupil_size=0.6, brow_lift=0.5, beak=0.5, wing_l=30, wing_r=30),         # 22 startled
]

YELLOW = [
    REST,
    dict(lid=1.0),                                                                            # 2 blink
    dict(foot_r=7, brow=0.8, lid=0.3, pupil=(0.5, 0.2), lean=-2),                             # 3 tap up
    dict(foot_r=0, brow=0.9, lid=0.35, pupil=(0.5, 0.2), sy=0.98),                            # 4 tap down
    dict(eyes="happy", beak=1.0, sy=1.04, lean=-4, fx=(("note",),)),                          # 5 cackle
    dict(eyes="happy", beak=0.6, sy=0.97, lean=4, wing_l=25, wing_r=25),                      # 6 cackle
    dict(sy=0.82, sx=1.12, lid=0.3, brow=0.5),                                                # 7 crouch
    dict(sy=1.1, sx=0.92, dy=-6, wing_l=30, wing_r=30, fx=(("motion", "up"),)),               # 8 take off
    dict(sy=1.08, sx=0.94, dy=-16, wing_l=60, wing_r=60, fx=(("motion", "up"),)),             # 9
    dict(sy=1.03, dy=-24, wing_l=90, wing_r=90, eyes="happy", beak=0.5),                      # 10
    dict(dy=-27, wing_l=110, wing_r=110, eyes="happy", beak=0.6, foot_l=3, foot_r=3),         # 11 top
    dict(sy=1.02, dy=-23, wing_l=80, wing_r=80, eyes="wide", pupil_size=0.8),                 # 12
    dict(sy=1.06, sx=0.95, dy=-13, wing_l=50, wing_r=50, fx=(("motion", "down"),)),           # 13
    dict(sy=0.8, sx=1.14, wing_l=20, wing_r=20, lid=0.4),                                     # 14 land
    dict(sy=0.95, sx=1.04),                                                                   # 15 settle
    dict(pupil=(-0.9, 0), face_dx=-4, tilt=-5),                                               # 16 look left
    dict(pupil=(0.9, 0), face_dx=4, tilt=5),                                                  # 17 look right
    dict(eyes="shut", brow=-1.0, beak=0.5, fx=(("stream",),), sy=0.97),                       # 18 weep
    dict(eyes="shut", brow=-1.0, beak=0.8, fx=(("stream",), ("shake",)), dy=-2),              # 19
    dict(eyes="wide", pupil_size=0.6, brow=-0.7, brow_lift=0.4, fx=(("sweat",),)),            # 20 scared
    dict(brow=1.0, lid=0.4, teeth=True, beak=0.1, beak_scale=1.4),                            # 21 cross
]

POSES = {"red": RED, "blue": BLUE, "yellow": YELLOW}
COUNTS = {"red": 24, "blue": 22, "yellow": 21}


def idle_frame(colour, k):
    fw, fh = rig.FRAME[colour]
    doc = Doc(fw, fh)
    b = rig.build(colour)
    cx, cy = rig.body_centre(colour)
    doc.add(rig.draw(doc, b, POSES[colour][k - 1], cx, cy))
    return doc


def figure(colour, bored=False):
    """Level picture of a chicken item: the resting chicken framed to its body (the game swaps it
    for the animated sprite at once, but the sheet must hold it)."""
    fw, fh = rig.FRAME[colour]
    doc = Doc(fw, fh)
    b = rig.build(colour)
    cx, cy = rig.body_centre(colour)
    pose = dict(lid=0.55, pupil=(0.6, 0.4), brow=-0.2, tilt=-6) if bored else {}
    doc.add(rig.draw(doc, b, pose, cx, cy))
    return doc


# ---------------------------------------------------------------------------------------------
# Feathers: a puff and a ring of feathers that fly out, slow down, flutter and sink


def feather(x, y, ln, angle, cols, op):
    a = math.radians(angle)
    dx, dy = math.cos(a) * ln / 2, math.sin(a) * ln / 2
    nx, ny = -math.sin(a) * ln * 0.34, math.cos(a) * ln * 0.34
    p0, p1 = (x - dx, y - dy), (x + dx, y + dy)
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(p0[0]), f(p0[1]), f(x + nx), f(y + ny), f(p1[0]), f(p1[1]),
                                                f(x - nx), f(y - ny), f(p0[0]), f(p0[1]))
    return group([path(d, fill=cols[0], stroke=OUTLINE, stroke_width=1.3, stroke_linejoin="round"),
                  stroke_path("M%s %s L%s %s" % (f(p0[0] - dx * 0.3), f(p0[1] - dy * 0.3), f(x + dx * 0.6),
                                                 f(y + dy * 0.6)), cols[1], 1.4)], opacity=f(op))


def feathers_frame(colour, k, size=192):
    doc = Doc(size, size)
    cols = PALETTE[colour]
    c = size / 2
    t = (k - 1) / 19.0
    r = Rand(seed_of(colour + "feathers"))
    # the puff: white cloud that swells and thins out during the first half
    if t < 0.55:
        pr = 18 + 60 * math.sqrt(t / 0.55)
        op = 0.95 * (1 - t / 0.55)
        for i in range(7):
            a = i * 0.9
            doc.add(circle(c + math.cos(a) * pr * 0.45, c + math.sin(a) * pr * 0.35, pr * 0.5, fill="#ffffff",
                           opacity=f(op)))
    n = 14
    for i in range(n):
        ang = 2 * math.pi * i / n + r.uniform(-0.2, 0.2)
        speed = r.uniform(0.55, 1.0)
        dist = 70 * speed * (1 - (1 - min(1, t * 1.6)) ** 2)
        fall = 38 * max(0.0, t - 0.3) ** 1.5
        sway = 6 * math.sin(t * 14 + i) * min(1, t * 3)
        x = c + math.cos(ang) * dist + sway
        y = c + math.sin(ang) * dist * 0.8 + fall
        rot = math.degrees(ang) + 40 * math.sin(t * 10 + i * 1.3)
        ln = r.uniform(22, 32)
        op = 1.0 if t < 0.6 else max(0.2, 1 - (t - 0.6) / 0.45)
        pal = cols if i % 3 else (cols[2], cols[0], cols[1])
        if op > 0.02:
            doc.add(feather(x, y, ln, rot, pal, op))
    return doc


# ---------------------------------------------------------------------------------------------
# Remains: charred, swelling, bursting in a cloud of soot, a plucked and dazed chicken left
# over, which crumbles into ash


CHAR = ("#3d3330", "#221a18", "#5e504a")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(ca, cb))


def charred_palette(colour):
    """Soot with enough of the chicken's own colour left to tell the remains apart."""
    return tuple(mix(c, o, 0.38) for c, o in zip(CHAR, PALETTE[colour]))


def exploded_frame(colour, k, size=128):
    doc = Doc(size, size)
    b = rig.build(colour)
    c = size / 2
    cols = PALETTE[colour]
    # the remains are a 40 x 40 body: scale the chicken so that its body fills about 80 px
    scale = 74.0 / max(2 * b.half_w, b.bottom - b.top)
    yoff = c - (b.top + b.bottom) / 2 * scale
    r = Rand(seed_of(colour + "exploded"))

    def chicken(pose, sc=1.0, opacity=1.0, charred=1.0):
        inner = rig.draw(doc, b, pose, 0, 0, palette=charred_palette(colour), charred=charred)
        return group([inner], transform="translate(%s %s) scale(%s)" % (f(c), f(yoff), f(scale * sc)),
                     opacity=f(opacity))

    def soot(n, rad, op, seed):
        rr = Rand(seed)
        for i in range(n):
            a = rr.uniform(0, 6.28)
            d = rr.uniform(0.2, 1.0) * rad
            doc.add(circle(c + math.cos(a) * d, c + math.sin(a) * d * 0.8, rr.uniform(8, 16) * (rad / 50 + 0.3),
                           fill="#2a2422", opacity=f(op * rr.uniform(0.5, 0.9))))

    def bits(t):
        rr = Rand(seed_of(colour + "bits"))
        for i in range(10):
            a = 2 * math.pi * i / 10 + rr.uniform(-0.3, 0.3)
            d = 10 + 50 * t
            x, y = c + math.cos(a) * d, c + math.sin(a) * d * 0.9 + 20 * t * t
            col = cols[0] if i % 2 else "#3d3330"
            doc.add(feather(x, y, 12, math.degrees(a) + 200 * t, (col, "#221a18", col), max(0, 1 - t * 0.9)))

    dazed = dict(eyes="x", beak=0.4, brow=-0.4, sy=0.92, sx=1.04)
    if k == 1:
        doc.add(chicken(dict(eyes="wide", pupil_size=0.5, beak=0.6, brow_lift=0.5)))
    elif k <= 4:  # swelling, glowing cracks
        s = 1 + 0.06 * (k - 1)
        doc.add(chicken(dict(eyes="wide", pupil_size=0.4, beak=0.8, sx=s, sy=s), sc=1.0))
        for i in range(3 + k):
            a = r.uniform(0, 6.28)
            x0, y0 = c + math.cos(a) * 10, c + math.sin(a) * 12
            doc.add(stroke_path("M%s %s l%s %s l%s %s" % (f(x0), f(y0), f(math.cos(a) * 12), f(math.sin(a) * 10),
                                                          f(math.cos(a + 0.6) * 8), f(math.sin(a + 0.6) * 8)),
                                "#ff8a1a", 2.4))
    elif k <= 9:  # the burst: soot cloud, flying bits, the plucked chicken showing through
        t = (k - 5) / 4.0
        if k >= 7:
            doc.add(chicken(dazed, sc=0.9, opacity=min(1.0, (k - 6) / 2.0)))
        soot(9, 30 + 30 * t, 0.95 - 0.55 * t, seed_of(colour) + k)
        bits(t)
        if k <= 6:
            rad = 44 if k == 5 else 54
            ring = [(c + rad * math.cos(a) * (1 if j % 2 else 0.55), c + rad * math.sin(a) * (1 if j % 2 else 0.55))
                    for j, a in enumerate([i * math.pi / 9 + 0.2 for i in range(18)])]
            doc.add(path(poly_d(ring), fill="#ff9a1f", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round",
                         opacity=1.0 if k == 5 else 0.5))
            doc.add(circle(c, c, rad * 0.42, fill=doc.radial([(0, "#fffbe0"), (0.6, "#ffe04a"), (1, "#ffb23a", 0)]),
                           opacity=1.0 if k == 5 else 0.5))
    elif k <= 13:  # the smoke clears; 13 is held for a moment
        t = (k - 10) / 3.0
        doc.add(chicken(dazed, sc=0.9))
        if t < 1:
            soot(5, 50 + 10 * t, 0.4 * (1 - t), seed_of(colour) + k)
        # a smoke wisp rising from the head
        wy = c - 34 - 4 * (k - 10)
        doc.add(stroke_path("M%s %s q6 -6 0 -12 q-6 -6 0 -12" % (f(c + 6), f(wy + 10)), "#7a7270", 3.0, opacity=0.6))
    else:  # crumbling into ash, top first
        t = (k - 13) / 12.0
        cut = c - 45 + 95 * t  # everything above this line has crumbled
        cid = doc.clip("M0 %s H%d V%d H0 Z" % (f(cut), size, size))
        doc.add(group([chicken(dazed, sc=0.9, opacity=max(0.0, 1 - t * 0.9))], clip_path="url(#%s)" % cid))
        rr = Rand(seed_of(colour + "ash") + k)
        for i in range(int(18 * (1 - t * 0.6))):
            x = c + rr.uniform(-34, 34)
            y = cut + rr.uniform(-6, 4) + 30 * t * rr.next()
            doc.add(circle(x, y, rr.uniform(1.5, 3.5), fill="#3d3330" if i % 3 else cols[1], opacity=f(1 - t * 0.8)))
        # the ash heap at the bottom grows, then fades
        hy = c + 36
        doc.add(ellipse(c, hy, 30 * min(1, t * 2 + 0.3), 6, fill="#4a4240", opacity=f(max(0.0, 0.9 - t * 0.85))))
    return doc


def main():
    a = main_args()
    out = Output(a.out, "chickens")
    for colour in ("red", "blue", "yellow"):
        assert len(POSES[colour]) == COUNTS[colour]
        for k in range(1, COUNTS[colour] + 1):
            out.sheet(colour, "%s%04d" % (colour, k), idle_frame(colour, k))
        for k in range(1, 21):
            out.sheet(colour, "%s_feathers%04d" % (colour, k), feathers_frame(colour, k))
        for k in range(1, 26):
            out.sheet(colour, "%s_exploded%04d" % (colour, k), exploded_frame(colour, k))
        out.sheet("all-objects", "figures_chicken_%s" % colour, figure(colour))
    out.sheet("all-objects", "figures_chicken_bored", figure("yellow", bored=True))
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
