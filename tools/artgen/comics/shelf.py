"""The bookshelf: the "comics" sheet (the shelf's crown and its repeating tile, the shadow every
book stands in, the locked book, the comic numbers, the "new" badge and the reader's buttons) and
the six covers, each a small picture of its strip's story.

Sizes follow the shelf's layout at 1 px per design unit: books stand at scale 0.8 in two rows
288 units apart, so a book's shadow is 220 x 290 and the tile's board lies 192 px below its top,
right under the books of its row."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "ui"))
import uikit as U  # noqa: E402  (the buttons' look, shared with the menus)
from svgkit import (OUTLINE, PALETTE, Doc, circle, f, group, path, poly_d, rrect_d, shaded,  # noqa: E402
                    star_points, stroke_path)

from comics import kit as K  # noqa: E402

TOP_W, TOP_H = 960, 96
TILE_W, TILE_H = 960, 288
BOARD_Y = 192
SHADOW_W, SHADOW_H = 220, 290
BOOK_W, BOOK_H = 190, 256
WOOD = PALETTE["wood_dark"]
BACK = ("#6a4224", "#4e2f18", "#84552f")


def top():
    doc = Doc(TOP_W, TOP_H)
    doc.add(shaded(doc, rrect_d(2, 40, TOP_W - 4, 52, 6), WOOD, 52, width=4.0))
    doc.add(shaded(doc, rrect_d(-10, 6, TOP_W + 20, 40, 10), ("#c98d50", "#a86b35", "#e8b878"), 40, width=4.0))
    for x in range(30, TOP_W, 60):
        doc.add(circle(x, 66, 5, fill=WOOD[1]))
    return doc


def tile():
    """The back wall with vertical boards and, across it, the shelf board a row of books stands on.
    The top and bottom edges match, so tiles stack without a seam."""
    doc = Doc(TILE_W, TILE_H)
    doc.add(path(rrect_d(0, 0, TILE_W, TILE_H, 0), fill=BACK[0]))
    for i, x in enumerate(range(0, TILE_W, 80)):
        doc.add(path(rrect_d(x, 0, 80, TILE_H, 0), fill=BACK[1] if i % 2 else BACK[2], opacity=0.35))
        doc.add(stroke_path("M%d 0 L%d %d" % (x, x, TILE_H), OUTLINE, 2.0, 0.5))
        for k in range(3):
            y = 30 + ((i * 53 + k * 97) % (TILE_H - 60))
            doc.add(stroke_path("M%d %d q6 14 0 28" % (x + 26 + k * 14, y), BACK[1], 2.0, 0.6))
    # shadow the board throws on the wall, then the board
    doc.add(path(rrect_d(0, BOARD_Y + 24, TILE_W, 18, 0), fill="#000000", opacity=0.25))
    doc.add(shaded(doc, rrect_d(-10, BOARD_Y, TILE_W + 20, 28, 4), ("#c98d50", "#a86b35", "#e8b878"), 28,
                   width=4.0))
    doc.add(path(rrect_d(-10, BOARD_Y + 4, TILE_W + 20, 4, 0), fill="#ffffff", opacity=0.25))
    return doc


def book_shadow():
    doc = Doc(SHADOW_W, SHADOW_H)
    doc.add(path(rrect_d(8, 14, SHADOW_W - 16, SHADOW_H - 18, 22), fill="#1a0f08", opacity=0.45))
    doc.add(path(rrect_d(20, SHADOW_H - 14, SHADOW_W - 40, 10, 5), fill="#1a0f08", opacity=0.35))
    return doc


def _book(doc, colours, x=0, y=0):
    """A hardback comic book seen from the front: cover, spine band, page edges."""
    w, h = BOOK_W, BOOK_H
    doc.add(path(rrect_d(x + 6, y + 6, w - 6, h - 6, 10), fill="#f4ead4", stroke=OUTLINE, stroke_width=3.5))
    d = rrect_d(x + 2, y + 2, w - 10, h - 10, 10)
    doc.add(shaded(doc, d, colours, w * 0.6, width=4.0))
    doc.add(path(rrect_d(x + 2, y + 2, 22, h - 10, 8), fill=colours[1], stroke=OUTLINE, stroke_width=3.0))
    for yy in (30, h - 40):
        doc.add(stroke_path("M%s %s L%s %s" % (f(x + 6), f(y + yy), f(x + 20), f(y + yy)), colours[2], 3.0))
    return d


def book_locked():
    doc = Doc(BOOK_W, BOOK_H)
    _book(doc, ("#8c98a5", "#5f6d82", "#c2cede"))
    cx = BOOK_W / 2 + 8
    # padlock, high on the cover (the stars needed are written below it by the game)
    doc.add(path("M%s 78 L%s 52 A22 22 0 0 1 %s 52 L%s 78" % (f(cx - 22), f(cx - 22), f(cx + 22), f(cx + 22)),
                 fill="none", stroke=OUTLINE, stroke_width=14, stroke_linecap="round"))
    doc.add(path("M%s 78 L%s 52 A22 22 0 0 1 %s 52 L%s 78" % (f(cx - 22), f(cx - 22), f(cx + 22), f(cx + 22)),
                 fill="none", stroke="#c2cede", stroke_width=7, stroke_linecap="round"))
    doc.add(shaded(doc, rrect_d(cx - 36, 72, 72, 54, 10), PALETTE["gold"], 54, width=4.0))
    doc.add(circle(cx, 94, 7, fill=OUTLINE), path(poly_d([(cx - 4, 96), (cx + 4, 96), (cx + 3, 112), (cx - 3, 112)]),
                                                  fill=OUTLINE))
    return doc


# Digits as strokes on a 20 x 32 box (no lettering in pictures: numbers are drawn as shapes).
_DIGITS = {
    1: "M6 8 L12 2 L12 30 M6 30 L18 30",
    2: "M3 9 Q3 2 10 2 Q17 2 17 9 Q17 15 3 30 L17 30",
    3: "M3 5 Q10 -1 16 5 Q19 12 10 15 Q19 17 17 25 Q12 33 3 28",
    4: "M14 30 L14 2 L2 21 L19 21",
    5: "M17 2 L4 2 L3 14 Q10 10 16 15 Q19 22 15 28 Q9 33 3 28",
    6: "M16 4 Q10 0 6 5 Q2 11 3 21 Q4 30 11 30 Q18 30 18 22 Q18 14 11 14 Q5 14 3 20",
}


def number(n):
    """The comic's number on a round plate: "0" and the digit."""
    doc = Doc(76, 52)
    doc.add(shaded(doc, rrect_d(3, 3, 70, 46, 20), ("#fff4dc", "#e8d6b0", "#ffffff"), 46, width=3.5))
    zero = "M10 2 Q2 2 2 16 Q2 30 10 30 Q18 30 18 16 Q18 2 10 2 Z"
    for dx, d in ((16, zero), (40, _DIGITS[n])):
        t = "translate(%d 10)" % dx
        doc.add(group([stroke_path(d, OUTLINE, 7.5), stroke_path(d, "#3fa9e8", 4.0)], transform=t))
    return doc


def new_banner():
    """The unread badge: a red burst with a gold star, in the book's upper right corner."""
    doc = Doc(84, 84)
    doc.add(path(poly_d(star_points(42, 42, 40, 31, 14)), fill="#e8402e", stroke=OUTLINE, stroke_width=3.5,
                 stroke_linejoin="round"))
    doc.add(circle(42, 42, 24, fill="#ff7a5c", opacity=0.5))
    doc.add(path(poly_d(star_points(42, 43, 20, 9, 5, rot=-90)), fill="#ffcc33", stroke=OUTLINE, stroke_width=3.0,
                 stroke_linejoin="round"))
    doc.add(circle(30, 28, 4, fill="#ffffff", opacity=0.8))
    return doc


NAV = {"next": "NEXT", "previous": "BACK", "close": "CANCEL"}


def nav_buttons():
    """The reader's buttons: round-cornered bulges with the arrow and the cross, "-norm" and "-tap"."""
    out = []
    for name, icon in NAV.items():
        colours = U.RED if name == "close" else U.GREEN
        up, down = U.button_pair(88, 88, colours, "shadowdark", icon=icon)
        out.append(("comics-nav-%s-norm" % name, up))
        out.append(("comics-nav-%s-tap" % name, down))
    return out


COVERS = [
    ("#3fa9e8", "#2377b0", "#8fd3ff"),
    ("#9c2f3a", "#6e1c26", "#c85a66"),
    ("#6fbf3f", "#4e9a2a", "#9be06a"),
    ("#ff9a1f", "#d27408", "#ffc56a"),
    ("#8fb8e0", "#5f88b0", "#c4dcf2"),
    ("#4a8c78", "#2f6a58", "#6fb8a0"),
]


def cover(n, scene):
    """Book n: the cover in its colour, a blank title band and the strip's own cover picture."""
    doc = K.PageDoc(BOOK_W, BOOK_H)
    colours = COVERS[n - 1]
    _book(doc, colours)
    doc.add(shaded(doc, rrect_d(34, 16, BOOK_W - 56, 30, 10), PALETTE["gold"], 30, width=3.0))
    for k in range(5):
        doc.add(path(poly_d(star_points(52 + k * 22, 31, 7, 3, 5, rot=-90)), fill="#fff2a8", stroke=OUTLINE,
                     stroke_width=1.6))
    p = K.Panel(doc, 34, 56, BOOK_W - 56, BOOK_H - 80)
    scene(p)
    doc.add(p.render())
    return doc
