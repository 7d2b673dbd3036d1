#!/usr/bin/env python3
"""Ground pictures: for every relief file relief<n>.xml and every theme, the image
"bg<theme><nnnn>.png.pvr.ccz", drawn from the relief bodies themselves so that the painted hills
and the invisible ground bodies can never drift apart.

The bodies are filled with earth, outlined as one shape, and every upward-facing edge with open
air above it gets the theme's lip (grass, snow or sand). Everything outside the bodies stays
transparent, so the sky and the hills of the theme show through."""

import math
import os
import re
import sys

import relief as R
from svgkit import (OUTLINE, PALETTE, Doc, Output, Rand, circle, ellipse, f, group, main_args, path, poly_d, seed_of,
                    stroke_path, touch)

THEMES = ("basic", "snow", "wildwest")
EARTH = {
    "basic": ("#8a5a32", "#6a4224", "#a8744a"),
    "snow": ("#7d5a40", "#5e412c", "#9c7658"),
    "wildwest": ("#b0643a", "#8a4a28", "#cf8856"),
}
LIP = {"basic": PALETTE["grass"], "snow": PALETTE["snow"], "wildwest": PALETTE["sand"]}
LIP_PX = {"basic": 13.0, "snow": 16.0, "wildwest": 10.0}


def ground_picture(bodies, theme, n):
    W, H = R.PICTURE_W, R.PICTURE_H
    doc = Doc(W, H)
    to_px = lambda p: R.level_to_picture(p[0], p[1], theme)
    # drawn as placed: the game's slightly smaller boxes left a hairline gap between stacked ones
    bodies = [R.as_placed(b) for b in bodies]
    shapes = [poly_d([to_px(p) for p in b.points]) for b in bodies]
    if not shapes:
        return doc
    # All bodies as one path (their outlines all turn the same way, so the nonzero rule fills the
    # union): drawn or clipped body by body, the edges where bodies touch were smoothed twice and
    # showed as a light or dark line through the earth.
    all_bodies = " ".join(shapes)
    union = doc.uid("u")
    doc.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (union, all_bodies))
    clip = "url(#%s)" % union
    earth = EARTH[theme]
    lw = 6.0
    # outline of the whole relief: thick strokes under the fill leave only the outer rim
    doc.add(group([path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=f(lw), stroke_linejoin="round") for d in shapes]))
    # the earth itself
    doc.add(path(all_bodies, fill=earth[0]))
    inner = []
    # strata: soft darker bands that follow the depth below the picture's top
    rr = Rand(seed_of(theme) + n)
    for i in range(6):
        y0 = 120 + i * 95 + rr.uniform(-20, 20)
        d = "M0 %s" % f(y0)
        for k in range(1, 9):
            d += " Q%s %s %s %s" % (f(k * W / 8 - W / 16), f(y0 + rr.uniform(-18, 18)), f(k * W / 8), f(y0 + rr.uniform(-6, 6)))
        d += " V%s H0 Z" % f(y0 + 40)
        inner.append(path(d, fill=earth[1], opacity=0.35))
    # pebbles and roots
    for i in range(140):
        x, y = rr.uniform(0, W), rr.uniform(0, H)
        if not R.inside_any(bodies, *R.picture_to_level(x, y, theme)):
            continue
        r = rr.uniform(3, 8)
        inner.append(ellipse(x, y, r * 1.4, r, fill=earth[1], opacity=0.85))
        inner.append(ellipse(x - r * 0.35, y - r * 0.3, r * 0.55, r * 0.35, fill=earth[2], opacity=0.8))
    # deeper earth is darker
    inner.append(path("M0 0 H%d V%d H0 Z" % (W, H), fill=doc.linear([(0, earth[1], 0), (0.55, earth[1], 0.15),
                                                                     (1, earth[1], 0.7)])))
    # the lip on open top edges
    lip = LIP[theme]
    t = LIP_PX[theme]
    body_clip = {}
    for body, run in R.exposed_top_runs(bodies):
        if id(body) not in body_clip:
            body_clip[id(body)] = doc.clip(poly_d([to_px(p) for p in body.points]))
        pts = [to_px(p) for p in run]
        d = poly_d(pts, closed=False)
        band = [stroke_path(d, lip[1], 2 * t + 8, cap="butt"), stroke_path(d, lip[0], 2 * t, cap="butt"),
                stroke_path(d, lip[2], t * 0.6, opacity=0.8, cap="butt")]
        # a scalloped lower edge of the lip; every scallop lies within its run, so none pokes out
        # past the wall of a body the run ends against
        step, r = 14.0, 5.5
        length = sum(math.hypot(x2 - x1, y2 - y1) for (x1, y1), (x2, y2) in zip(pts, pts[1:]))
        at, walked = r, 0.0  # the next scallop's distance along the run; the run walked so far
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            seg = math.hypot(x2 - x1, y2 - y1)
            while at <= min(walked + seg, length - r):
                u = (at - walked) / seg if seg else 0
                band.append(circle(x1 + (x2 - x1) * u, y1 + (y2 - y1) * u + t * 0.95, r, fill=lip[0]))
                at += step
            walked += seg
        band.extend(lip_details(theme, pts, t, lip, rr))
        inner.append(group(band, clip_path="url(#%s)" % body_clip[id(body)]))
    doc.add(group(inner, clip_path=clip))
    return doc


def lip_details(theme, pts, t, lip, rr):
    """Small marks along the lip, inside the body: grass blades, icicles under the snow, grit in
    the sand."""
    out = []
    step, acc = 34.0, rr.uniform(0, 34)
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        seg = math.hypot(x2 - x1, y2 - y1)
        while acc <= seg and seg > 0:
            u = acc / seg
            x, y = x1 + (x2 - x1) * u, y1 + (y2 - y1) * u
            if theme == "basic":
                for dx in (-3, 0, 3):
                    out.append(stroke_path("M%s %s l%s %s" % (f(x + dx), f(y + t * 0.9), f(dx * 0.4), f(-t * 0.55)),
                                           lip[1], 1.6))
            elif theme == "snow":
                ln = rr.uniform(6, 13)
                out.append(path(poly_d([(x - 3.5, y + t * 0.9), (x + 3.5, y + t * 0.9), (x, y + t * 0.9 + ln)]),
                                fill=lip[0], stroke=lip[1], stroke_width=1.2, stroke_linejoin="round"))
            else:
                out.append(circle(x + rr.uniform(-6, 6), y + t * rr.uniform(0.2, 0.7), rr.uniform(1.2, 2.2),
                                  fill=lip[1]))
            acc += step * rr.uniform(0.7, 1.3)
        acc -= seg
    return out


def relief_files(folder):
    out = []
    if folder and os.path.isdir(folder):
        for name in os.listdir(folder):
            m = re.fullmatch(r"relief(\d+)\.xml", name)
            if m:
                out.append((int(m.group(1)), os.path.join(folder, name)))
    return sorted(out)


def main():
    a = main_args()
    out = Output(a.out, "ground")
    for n, fn in relief_files(a.levels):
        try:
            bodies = R.read(fn)
        except Exception as e:  # a broken relief file must not stop the other pictures
            print("gen_ground: skipping %s: %s" % (fn, e), file=sys.stderr)
            continue
        for theme in THEMES:
            out.image("bg%s%04d.png.pvr.ccz" % (theme, n), ground_picture(bodies, theme, n))
    out.finish()
    touch(a.stamp)


if __name__ == "__main__":
    main()
