#!/usr/bin/env python3
"""Contact sheet of one generated sheet: every frame in a grid with its name underneath, as a PNG
for looking at the art.

    contact_sheet.py <gen>/art/sheets/red out.png [--cell 140] [--cols 8] [--bg "#9fc6e0"]
    contact_sheet.py <gen>/art/images out.png --match 'bgbasic*'

Frames are shown scaled to fit the cell (the scale is printed under large ones). Needs
rsvg-convert (package librsvg2-bin).
"""

import argparse
import base64
import fnmatch
import html
import os
import re
import subprocess
import sys


def svg_size(path):
    with open(path, encoding="utf-8") as fh:
        head = fh.read(400)
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def data_uri(path):
    """Frames go in inline: librsvg loads no files from outside the sheet's own folder."""
    with open(path, "rb") as fh:
        return "data:image/svg+xml;base64," + base64.b64encode(fh.read()).decode()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("png")
    p.add_argument("--cell", type=int, default=140)
    p.add_argument("--cols", type=int, default=8)
    p.add_argument("--bg", default="#9fc6e0")
    p.add_argument("--match", default="*")
    a = p.parse_args()

    files = sorted(x for x in os.listdir(a.folder) if x.endswith(".svg") and fnmatch.fnmatch(x, a.match))
    if not files:
        sys.exit("no frames in %s" % a.folder)
    cell, label = a.cell, 16
    cols = min(a.cols, len(files))
    rows = (len(files) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + label)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d"><rect width="100%%" height="100%%" fill="%s"/>' % (W, H, a.bg)]
    for i, name in enumerate(files):
        full = os.path.abspath(os.path.join(a.folder, name))
        w, h = svg_size(full)
        s = min(1.0, (cell - 8) / w, (cell - 8) / h)
        x0 = (i % cols) * cell
        y0 = (i // cols) * (cell + label)
        dw, dh = w * s, h * s
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#00000030"/>'
                     % (x0 + 1, y0 + 1, cell - 2, cell + label - 2))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="%s"/>'
                     % (x0 + (cell - dw) / 2, y0 + (cell - dh) / 2, dw, dh, data_uri(full)))
        text = name[:-4] + (" (%.2fx)" % s if s < 1 else "")
        parts.append('<text x="%d" y="%d" font-family="sans-serif" font-size="10" text-anchor="middle" '
                     'fill="#102030">%s</text>' % (x0 + cell // 2, y0 + cell + 11, html.escape(text)))
    parts.append("</svg>")
    tmp = a.png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", a.png, tmp], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main()
