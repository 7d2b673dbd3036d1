#!/usr/bin/env python3
"""Lays the menu pictures out at their places on a 960 x 640 screen, to look at them together
before the screens exist in the game: the level-end popup with three stars and a new best, the
pause screen, and the pause screen with the arsenal open (row 1 slid to its offers).

    python3 tools/artgen/ui/preview_menus.py build/gen /tmp/menus   # writes /tmp/menus-<screen>.png

Captions the game writes are set in Comfortaa Bold at the bitmap fonts' sizes. Needs rsvg-convert."""

import base64
import os
import subprocess
import sys

W, H = 960, 640


class Screen:
    def __init__(self, gen):
        self.gen = gen
        self.items = []
        self.sizes = {}

    def _png(self, svg):
        data = subprocess.run(["rsvg-convert", svg], check=True, stdout=subprocess.PIPE).stdout
        w = int.from_bytes(data[16:20], "big")
        h = int.from_bytes(data[20:24], "big")
        return base64.b64encode(data).decode(), w, h

    def put(self, rel, x, y, sx=1.0, sy=None, clip=None):
        """Draws a picture centred at (x, y) in game coordinates (origin bottom left)."""
        b64, w, h = self._png(os.path.join(self.gen, "art", rel))
        sy = sx if sy is None else sy
        el = ('<image href="data:image/png;base64,%s" width="%d" height="%d" transform="translate(%f %f) '
              'scale(%f %f) translate(%f %f)"/>' % (b64, w, h, x, H - y, sx, sy, -w / 2, -h / 2))
        if clip:
            cx, cy, cw, ch = clip
            el = ('<svg x="%f" y="%f" width="%f" height="%f" overflow="hidden"><g transform="translate(%f %f)">%s'
                  '</g></svg>' % (cx, H - cy - ch, cw, ch, -cx, -(H - cy - ch), el))
        self.items.append(el)
        return w, h

    def frame(self, sheet, name, x, y, **kw):
        return self.put(os.path.join("sheets", sheet, name + ".svg"), x, y, **kw)

    def image(self, name, x, y, **kw):
        return self.put(os.path.join("images", name + ".svg"), x, y, **kw)

    def text(self, s, x, y, size, colour="#ffcc33", anchor="middle"):
        self.items.append('<text x="%f" y="%f" font-family="Comfortaa" font-weight="bold" font-size="%f" fill="%s" '
                          'stroke="#2b1d14" stroke-width="%f" paint-order="stroke" text-anchor="%s" '
                          'dominant-baseline="middle">%s</text>' % (x, H - y, size, colour, size / 10, anchor, s))

    def write(self, out):
        svg = out + ".svg"
        with open(svg, "w") as fh:
            fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H))
            fh.write('<rect width="%d" height="%d" fill="#9fd6f5"/>' % (W, H))
            fh.write('<rect y="520" width="%d" height="120" fill="#8a5a32"/><rect y="510" width="%d" height="14" '
                     'fill="#6fbf3f"/>' % (W, W))
            fh.write("".join(self.items) + "</svg>")
        subprocess.run(["rsvg-convert", svg, "-o", out + ".png"], check=True)
        os.remove(svg)


def level_end(gen, out):
    s = Screen(gen)
    s.image("gray_blocker.png", 480, 320, sx=W / 32.0, sy=H / 32.0)
    cx, cy = 480, 320
    s.image("panel-large.pvr.ccz", cx, cy)
    s.image("red-glasses.pvr.ccz", cx - 290, cy - 140, sx=0.8)
    s.text("LEVEL CLEARED!", cx, cy - 260 + 0.9 * 520, 51)
    s.text("1-7", cx - 400 + 0.91 * 800, cy - 260 + 0.91 * 520, 44, "#3fa9e8")
    for i, x in enumerate((-140, -20, 100)):
        s.frame("levelcomplete", "star-large-off", cx + x, cy + 120)
        s.frame("common", "star-large-on", cx + x, cy + 120)
    rows = (("BASIC SCORE:", "12500", 30, "#8a8a8a"), ("TAPS BONUS: TWO", "1000", 30, "#8a8a8a"),
            ("TOTAL SCORE:", "13500", 44, "#3fa9e8"))
    for i, (cap, val, size, col) in enumerate(rows):
        s.text(cap, cx - 210, cy - 40 * i - size / 2, size, col, "start")
        s.text(val, cx + 215, cy - 40 * i - size / 2, size, col, "end")
    s.frame("levelcomplete", "new-best-score", cx + 300, cy - 60)
    s.text("COINS WON:", cx + 292, cy - 170, 30, "#8a8a8a")
    for x in (296, 268, 240):
        s.frame("gamescenemenu", "coin", cx + x, cy - 212)
    s.text("x3", cx + 340, cy - 206, 44, "#3fa9e8")
    for x, (sheet, name) in zip((-129, 0, 129), (("levelcomplete", "RELOAD"), ("levelcomplete", "LEVELS"),
                                                 ("common", "NEXT"))):
        s.frame(sheet, "button-%s-shadowlight-up" % name, cx + x, cy - 190)
    s.write(out + "-levelend")


def pause(gen, out, arsenal):
    s = Screen(gen)
    s.image("gray_blocker.png", 480, 320, sx=W / 32.0, sy=H / 32.0)
    if not arsenal:
        s.text("\"CHICKEN VALLEY\"", 480, 350, 64)
        s.text("LEVEL 7", 480, 280, 64)
    else:
        ax, ay = 480, 300
        s.image("panel-arsenal.pvr.ccz", ax, ay)
        s.text("ARSENAL", ax, ay + 224, 64)
        clip = (480 - 0.49 * 940, 0, 720, 600)
        names = ("METEOR", "AIR STRIKE", "NUKE BOMB")
        for n in (1, 2, 3):
            slide = -740 if n == 1 else 0
            wx, wy = ax - 170 + slide, ay + 201 - 90 * n
            ww, wh = s.frame("gamemenu", "button-WEAPON-noshadow-up", wx, wy, clip=clip)
            left, bottom = wx - ww / 2, wy - wh / 2
            s.frame("gamemenu", "weapon-%d" % n, left + 40, bottom + 36, clip=clip)
            s.items.append('<svg x="%f" y="0" width="720" height="640" overflow="hidden"><g transform="translate(%f 0)">'
                           % (clip[0], -clip[0]))
            s.text(names[n - 1], left + 220, bottom + 36, 36, "#e8402e")
            s.items.append("</g></svg>")
            y = wh // 4 + 20
            s.frame("gamemenu", "skull-level-%d" % n, left + 450, bottom + y, clip=clip)
            s.frame("gamemenu", "number-display-small", left + 580, bottom + y, clip=clip)
            s.text(str(n % 3), left + 580, bottom + y, 44, "#ffffff")
            if n == 1:
                for ox, count, price in ((0, "x1", "x3"), (360, "x10", "x30")):
                    px = ax + 510 + slide + ox
                    pw, ph = s.frame("gamemenu", "button-PURCHASE-noshadow-up", px, wy, clip=clip)
                    pl, pb = px - pw / 2, wy - ph / 2
                    s.frame("gamemenu", "weapon-1", pl + 40, pb + 36)
                    s.frame("gamescenemenu", "coin", pl + 160, pb + 36)
                    s.text(count, pl + 95, pb + 36, 36, "#3fa9e8")
                    s.text(price, pl + 225, pb + 36, 36, "#3fa9e8")
            s.frame(*(("common", "button-CANCEL-noshadow-up") if n == 1 else ("gamemenu", "button-BUY-noshadow-up")),
                    ax + 350, ay + 200 - 90 * n)
        s.frame("gamemenu", "arrow", ax + 400, ay + 180 - 90 * 3)
        bw, bh = s.frame("gamemenu", "number-display-big", ax + 195, ay - 162)
        bl, bb = ax + 195 - bw / 2, ay - 162 - bh / 2
        s.frame("gamescenemenu", "coin", bl + 40, bb + 40)
        s.text("COINS IN YOUR ACCOUNT", bl - 240, bb + 40, 30, "#3fa9e8")
        s.text("0029", bl + 120, bb + 40, 44, "#ffffff")
    row = ["RESUME", "ARSENAL", "RELOAD", "LEVELS", "COMICS"]
    for i, name in enumerate(row):
        if name == "ARSENAL" and arsenal:
            s.frame("gamemenu", "button-ARSENAL-shadowdark-TAB", 45 + 90 * i, 585 - 18)
        else:
            s.frame("gamemenu", "button-%s-shadowdark-up" % name, 45 + 90 * i, 585)
    s.frame("gamemenu", "button-SOUNDON-shadowdark-up", 495, 585)
    s.frame("gamemenu", "button-MUSICOFF-shadowdark-up", 585, 585)
    s.write(out + ("-arsenal" if arsenal else "-pause"))


def hud(gen, out):
    s = Screen(gen)
    s.frame("gamescenemenu", "button-PAUSE-shadowlight-up", 45, 585)
    s.frame("gamescenemenu", "button-ARSENAL-shadowlight-up", 135, 585)
    s.frame("gamemenu", "button-RELOAD-shadowdark-up", 225, 585)
    s.text("0350", 800, 610, 44, "#ffffff")
    dw, dh = s.frame("gamescenemenu", "coins-dropdown", 480, 640 - 44)
    for x in (106, 78, 50):
        s.frame("gamescenemenu", "coin", 480 - dw / 2 + x, 640 - 44 - dh / 2 + 44)
    s.text("x12", 480 - dw / 2 + 200, 640 - 44 - dh / 2 + dh / 2 + 10, 44, "#ffffff")
    s.frame("gamescenemenu", "loaderdotsbutton3", 55, 480)
    s.write(out + "-hud")


def main():
    gen, out = sys.argv[1], sys.argv[2]
    level_end(gen, out)
    pause(gen, out, False)
    pause(gen, out, True)
    hud(gen, out)


if __name__ == "__main__":
    main()
