#!/usr/bin/env python3
"""A 1136 x 640 preview of one theme as the game lays it out: sky, two rows of hills (each laid
twice), the sun and the ground picture of a background number, placed from the generated SVG
sources. For looking at the art before (or besides) a headless screenshot.

    preview_landscape.py <gen dir> <theme> <bg number> out.png [--sun-index 3] [--level level.xml]

With --level, the items of a level file are put on top as the game shows them: item pictures
stretched to the item's size (with the long/small picture variants), chickens and bombs at clip
scale 0.5 above their bodies. Joints and chains are left out.
"""

import argparse
import base64
import os
import re
import subprocess

import xml.etree.ElementTree as ET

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
                 'xlink:href="%s"/>' % (x, y, w * sx, h * sy, data_uri(path)))
    return w, h


def data_uri(path):
    """Frames go in inline: librsvg loads no files from outside the sheet's own folder."""
    with open(path, "rb") as fh:
        return "data:image/svg+xml;base64," + base64.b64encode(fh.read()).decode()


def variant(kind, name, w, h):
    r, s = w / h, w + h
    digit = ""
    if kind in ("BOX_HORIZONTAL_WOOD", "BOX_VERTICAL_WOOD"):
        digit = "" if r < 7 else ("2" if r <= 12 else ("3" if r <= 17 else "4"))
    elif kind in ("BOX_HORIZONTAL_GLASS", "BOX_HORIZONTAL_STONE"):
        digit = "2" if r >= 8 else ""
    elif kind in ("CIRCLE_GLASS", "TRIANGLE_GLASS", "TRIANGLE_STONE", "TRAPEZE_GLASS", "TRAPEZE_STONE", "TRAPEZE_GROUND"):
        digit = "2" if s < 200 else ""
    elif kind == "TRIANGLE_GROUND":
        digit = "3" if s < 200 else ("2" if s < 400 else "")
    elif kind == "SQUARE_GROUND":
        digit = "2" if s < 400 else ""
    return name.replace(".png", digit + ".png")


CHICKEN = {"CHICKEN_RED": ("red", 1), "CHICKEN_BLUE": ("blue", -1), "CHICKEN_YELLOW": ("yellow", 4)}


def add_items(parts, art, level, lowered):
    root = ET.parse(level).getroot()
    for el in root.findall("item"):
        kind = el.get("type", "")
        num = lambda k: float(el.get(k, "0") or 0)
        x, y, w, h, rot = num("x"), -num("y"), num("width"), num("height"), num("rotation")
        wx, wy = (W - 960) / 2 + 1.5 * x, (40 if lowered else 0) - 1.5 * y
        if kind in CHICKEN:
            colour, off = CHICKEN[kind]
            f = os.path.join(art, "sheets", colour, "%s0001.svg" % colour)
            fw, fh = size_of(f)
            dw, dh, wy = fw * 0.75, fh * 0.75, wy - 1.5 * off
        elif kind == "BOMB":
            f = os.path.join(art, "sheets", "all-objects", "bomb0001.svg")
            fw, fh = size_of(f)
            dw, dh, wy = fw * 0.75, fh * 0.75, wy + 3
        else:
            name = variant(kind, "figures_%s.png" % kind.lower(), w, h)
            f = os.path.join(art, "sheets", "all-objects", name[:-4] + ".svg")
            if not os.path.exists(f):
                continue
            dw, dh = 1.5 * w, 1.5 * h
        if kind == "EGG":
            rot = 0
        parts.append('<g transform="translate(%.1f %.1f) rotate(%.1f)"><image x="%.1f" y="%.1f" width="%.1f" '
                     'height="%.1f" preserveAspectRatio="none" xlink:href="%s"/></g>'
                     % (wx, wy, rot, -dw / 2, -dh / 2, dw, dh, data_uri(f)))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("gen")
    p.add_argument("theme")
    p.add_argument("bg", type=int)
    p.add_argument("png")
    p.add_argument("--sun-index", type=int, default=3)
    p.add_argument("--level", default=None)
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
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="%s"/>'
                     % ((W - gw) / 2, top, gw, gh, data_uri(ground)))
    if a.level:
        add_items(parts, art, a.level, lowered=(a.bg != 5))
    parts.append("</svg>")
    tmp = a.png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", a.png, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main()
