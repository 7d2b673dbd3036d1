#!/usr/bin/env python3
"""A 1136 x 640 preview of one theme as the game lays it out: sky, two rows of hills (each laid
twice), the sun and the ground picture of a background number, placed from the generated SVG
sources. For looking at the art before (or besides) a headless screenshot.

    preview_landscape.py <gen dir> <theme> <bg number> out.png [--sun-index 3]
"""

import argparse
import os
import re
import subprocess

import relief as R

SKY_Y = {"basic": 70, "snow": 170, "wildwest": 120}
FG_Y = {"basic": -185, "snow": -215, "wildwest": -75}
W, H = 1136, 640


def size_of(path):
    with open(path, encoding="utf-8") as fh:
        m = re.search(r'width="([\d.]+)" height="([\d.]+)"', fh.read(400))
    return float(m.group(1)), float(m.group(2))


def place(parts, path, cx, cy, sx=1.0, sy=1.0):
    """Put a picture with its centre at (cx, cy) relative to the window centre, y up."""
    w, h = size_of(path)
    x = W / 2 + cx - w * sx / 2
    y = H / 2 - cy - h * sy / 2
    parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" preserveAspectRatio="none" '
                 'xlink:href="file://%s"/>' % (x, y, w * sx, h * sy, os.path.abspath(path)))
    return w, h


def main():
    p = argparse.ArgumentParser()
    p.add_argument("gen")
    p.add_argument("theme")
    p.add_argument("bg", type=int)
    p.add_argument("png")
    p.add_argument("--sun-index", type=int, default=3)
    a = p.parse_args()
    art = os.path.join(a.gen, "art")
    sheet = os.path.join(art, "sheets", a.theme)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
             'height="%d">' % (W, H)]
    sky = os.path.join(art, "images", "%s-sky.pvr.ccz.svg" % a.theme)
    sw, sh = size_of(sky)
    place(parts, sky, 0, SKY_Y[a.theme], W / sw, W / sw + 0.3)
    i = a.sun_index
    sun = os.path.join(sheet, "%s-sun.svg" % a.theme)
    place(parts, sun, 480 - (i * 76.8 + 192), 160)
    for name, x, y in (("hills-background", -360, -30), ("hills-foreground", -120, FG_Y[a.theme])):
        f = os.path.join(sheet, "%s-%s.svg" % (a.theme, name))
        w, _ = place(parts, f, x, y)
        place(parts, f, x + w - 1, y)
    ground = os.path.join(art, "images", "bg%s%04d.png.pvr.ccz.svg" % (a.theme, a.bg))
    if os.path.exists(ground):
        # picture pixel (px, py) shows level point x = 320 + (px - PW/2)/1.5; the play field stands
        # 40 px lower for every background but 5, and is centred on the wider window
        gw, gh = size_of(ground)
        lowered = 0 if a.bg == 5 else -40
        top = -R.THEME_OFFSET[a.theme] - lowered - (gh - 640) / 2
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="file://%s"/>'
                     % ((W - gw) / 2, top, gw, gh, os.path.abspath(ground)))
    parts.append("</svg>")
    tmp = a.png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", a.png, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main()
