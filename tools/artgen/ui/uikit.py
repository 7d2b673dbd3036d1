"""The UI look: bulge buttons in "-up"/"-down" pairs, their icons, cream panels with a dark rim.

A button is a rounded body in one of the bulge colours with a white icon on it. "shadowlight" and
"shadowdark" buttons cast a soft or a strong shadow below them, "noshadow" buttons sit flat on a
panel. The pressed picture is the same button 6 % darker and 2 px lower, in a frame of the same
size, so that swapping the two pictures never moves anything else.

Icons are drawn in a unit box (-1..1, y down) and placed by `icon_group`; they are cream shapes
with the warm outline painted behind the fill, so their outline is as wide outside as it looks."""

import math

from svgkit import (OUTLINE, PALETTE, Doc, ellipse_d, f, group, outline_width, path, poly_d, rrect_d, shaded,
                    star_points)

_ell = ellipse_d

GREEN = ("#5cc43b", "#3e9424", "#9be66f")
ORANGE = ("#ff9a1f", "#d27408", "#ffc56a")
RED = ("#e8402e", "#b02a1f", "#ff7a5c")
GREY = ("#b9b3a8", "#8d877c", "#dcd7ce")
CREAM = PALETTE["cream"]
PLATE = ("#f7e6c0", "#dcc290", "#fffaf0")
ICON = "#fffaf0"

SHADOWS = {"shadowlight": (0.22, 3.0), "shadowdark": (0.45, 4.0), "noshadow": None}


# ---------------------------------------------------------------------------------------------
# Icons (unit box, y down). Each returns SVG elements; `lw` is the outline width in unit space.


def _shape(d, lw, fill=ICON):
    return path(d, fill=fill, stroke=OUTLINE, stroke_width=float(lw), stroke_linejoin="round",
                paint_order="stroke")


def _line(d, lw, width, color=ICON):
    """A stroked icon line with its outline: the dark stroke under a narrower cream one."""
    return (path(d, fill="none", stroke=OUTLINE, stroke_width=float(width + lw), stroke_linecap="round",
                 stroke_linejoin="round")
            + path(d, fill="none", stroke=color, stroke_width=float(width), stroke_linecap="round",
                   stroke_linejoin="round"))


def icon_pause(lw):
    return _shape(rrect_d(-0.55, -0.6, 0.38, 1.2, 0.1), lw) + _shape(rrect_d(0.17, -0.6, 0.38, 1.2, 0.1), lw)


def icon_play(lw):
    return _shape(poly_d([(-0.45, -0.7), (0.7, 0.0), (-0.45, 0.7)]), lw)


def icon_arrow(lw, direction=1):
    s = direction
    pts = [(-0.7 * s, -0.22), (0.05 * s, -0.22), (0.05 * s, -0.62), (0.75 * s, 0.0), (0.05 * s, 0.62),
           (0.05 * s, 0.22), (-0.7 * s, 0.22)]
    return _shape(poly_d(pts), lw)


def icon_reload(lw):
    r = 0.52
    a0, a1 = math.radians(-60), math.radians(215)
    d = "M%s %s A%s %s 0 1 1 %s %s" % (f(r * math.cos(a0)), f(r * math.sin(a0)), f(r), f(r),
                                        f(r * math.cos(a1)), f(r * math.sin(a1)))
    tip = (r * math.cos(a0), r * math.sin(a0))
    t = (math.sin(a0), -math.cos(a0))  # along the arc, away from its body
    n = (math.cos(a0), math.sin(a0))
    head = poly_d([(tip[0] + t[0] * 0.34, tip[1] + t[1] * 0.34),
                   (tip[0] - t[0] * 0.08 + n[0] * 0.3, tip[1] - t[1] * 0.08 + n[1] * 0.3),
                   (tip[0] - t[0] * 0.08 - n[0] * 0.3, tip[1] - t[1] * 0.08 - n[1] * 0.3)])
    return _line(d, lw, 0.26) + _shape(head, lw)


def icon_levels(lw):
    out = []
    for gx in (-1, 0, 1):
        for gy in (-1, 0, 1):
            out.append(_shape(rrect_d(gx * 0.46 - 0.17, gy * 0.46 - 0.17, 0.34, 0.34, 0.08), lw * 0.8))
    return "".join(out)


def icon_book(lw):
    left = "M0 -0.42 C-0.25 -0.6 -0.55 -0.6 -0.78 -0.48 L-0.78 0.55 C-0.55 0.43 -0.25 0.43 0 0.6 Z"
    right = "M0 -0.42 C0.25 -0.6 0.55 -0.6 0.78 -0.48 L0.78 0.55 C0.55 0.43 0.25 0.43 0 0.6 Z"
    lines = "".join(path("M%s %s L%s %s" % (f(x0), f(y), f(x1), f(y - 0.04)), stroke="#d6c4a0",
                         stroke_width=0.06, stroke_linecap="round")
                    for y in (-0.2, 0.0, 0.2) for x0, x1 in ((-0.62, -0.14), (0.14, 0.62)))
    return _shape(left, lw) + _shape(right, lw) + lines


def icon_speaker(lw):
    return _shape(poly_d([(-0.75, -0.22), (-0.4, -0.22), (0.0, -0.6), (0.0, 0.6), (-0.4, 0.22),
                          (-0.75, 0.22)]), lw)


def icon_waves(lw):
    out = []
    for r in (0.3, 0.58):
        a = math.radians(40)
        d = "M%s %s A%s %s 0 0 1 %s %s" % (f(0.12 + r * math.cos(-a)), f(r * math.sin(-a)), f(r), f(r),
                                            f(0.12 + r * math.cos(a)), f(r * math.sin(a)))
        out.append(_line(d, lw, 0.14))
    return "".join(out)


def icon_cross(lw, cx=0.0, cy=0.0, s=1.0, color=ICON):
    d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - 0.45 * s), f(cy - 0.45 * s), f(cx + 0.45 * s), f(cy + 0.45 * s),
                                          f(cx + 0.45 * s), f(cy - 0.45 * s), f(cx - 0.45 * s), f(cy + 0.45 * s))
    return _line(d, lw, 0.26 * s, color)


def icon_slash(lw):
    return _line("M-0.7 -0.7 L0.7 0.7", lw, 0.18, "#ff7a5c")


def icon_note(lw):
    stems = "M-0.28 0.42 L-0.28 -0.55 L0.52 -0.7 L0.52 0.28"
    return (_line(stems, lw, 0.14) + _shape("M-0.28 -0.55 L0.52 -0.7 L0.52 -0.42 L-0.28 -0.27 Z", lw)
            + _shape(_ell(-0.45, 0.45, 0.22, 0.17), lw) + _shape(_ell(0.35, 0.3, 0.22, 0.17), lw))



def icon_trophy(lw):
    cup = "M-0.5 -0.62 L0.5 -0.62 L0.46 -0.2 C0.4 0.1 0.2 0.2 0.1 0.22 L0.1 0.42 L0.32 0.42 L0.32 0.62 " \
          "L-0.32 0.62 L-0.32 0.42 L-0.1 0.42 L-0.1 0.22 C-0.2 0.2 -0.4 0.1 -0.46 -0.2 Z"
    handles = _line("M-0.5 -0.5 C-0.85 -0.5 -0.8 -0.05 -0.44 -0.05", lw, 0.1) + \
        _line("M0.5 -0.5 C0.85 -0.5 0.8 -0.05 0.44 -0.05", lw, 0.1)
    return handles + _shape(cup, lw, "#ffe07a")


def icon_podium(lw):
    return (_shape(rrect_d(-0.75, -0.05, 0.46, 0.65, 0.06), lw) + _shape(rrect_d(-0.23, -0.6, 0.46, 1.2, 0.06), lw)
            + _shape(rrect_d(0.29, 0.2, 0.46, 0.4, 0.06), lw))


def icon_facebook(lw):
    d = ("M0.12 0.72 L0.12 0.02 L0.4 0.02 L0.44 -0.24 L0.12 -0.24 L0.12 -0.4 C0.12 -0.5 0.18 -0.54 0.28 -0.54 "
         "L0.46 -0.54 L0.46 -0.76 C0.38 -0.78 0.28 -0.78 0.2 -0.78 C-0.04 -0.78 -0.16 -0.64 -0.16 -0.42 "
         "L-0.16 -0.24 L-0.4 -0.24 L-0.4 0.02 L-0.16 0.02 L-0.16 0.72 Z")
    return _shape(d, lw)


def icon_bird(lw):
    body = ("M-0.72 0.38 C-0.3 0.52 0.2 0.42 0.42 0.0 C0.52 -0.18 0.56 -0.34 0.56 -0.44 L0.74 -0.58 "
            "L0.54 -0.56 C0.44 -0.7 0.22 -0.72 0.1 -0.58 C0.02 -0.5 0.0 -0.38 0.02 -0.3 C-0.22 -0.3 -0.46 -0.42 "
            "-0.62 -0.6 C-0.7 -0.44 -0.64 -0.26 -0.52 -0.18 C-0.6 -0.18 -0.64 -0.2 -0.68 -0.22 "
            "C-0.66 -0.06 -0.54 0.04 -0.42 0.08 C-0.5 0.1 -0.56 0.1 -0.6 0.08 C-0.54 0.22 -0.42 0.28 -0.3 0.3 "
            "C-0.42 0.36 -0.56 0.4 -0.72 0.38 Z")
    return _shape(body, lw)


def icon_info(lw):
    return _shape(_ell(0.0, -0.52, 0.17, 0.17), lw) + _shape(rrect_d(-0.15, -0.22, 0.3, 0.9, 0.1), lw)


def icon_gear(lw):
    pts = []
    n = 8
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4)
        r = 0.72 if (i % 4) in (0, 1) else 0.5
        pts.append((r * math.cos(a + 0.2), r * math.sin(a + 0.2)))
    d = poly_d(pts) + " " + _ell(0, 0, 0.2, 0.2)
    return path(d, fill=ICON, fill_rule="evenodd", stroke=OUTLINE, stroke_width=float(lw),
                stroke_linejoin="round", paint_order="stroke")


def icon_cart(lw):
    basket = "M-0.7 -0.45 L0.72 -0.45 L0.5 0.22 L-0.48 0.22 Z"
    handle = _line("M-0.9 -0.7 L-0.72 -0.7 L-0.48 0.22 L-0.52 0.36 L0.5 0.36", lw, 0.1)
    wheels = _shape(_ell(-0.38, 0.6, 0.13, 0.13), lw) + _shape(_ell(0.38, 0.6, 0.13, 0.13), lw)
    return handle + _shape(basket, lw) + wheels


def icon_bomb(lw):
    body = _shape(_ell(-0.08, 0.14, 0.56, 0.56), lw, "#4a4a5a")
    neck = _shape(rrect_d(0.12, -0.56, 0.3, 0.24, 0.05), lw, "#4a4a5a")
    fuse = _line("M0.3 -0.56 C0.36 -0.78 0.56 -0.8 0.66 -0.72", lw, 0.08, "#d9a35f")
    spark = _shape(poly_d(star_points(0.7, -0.74, 0.24, 0.1, 6)), lw * 0.6, "#ffcf3a")
    shine = path(_ell(-0.3, -0.08, 0.14, 0.09), fill="#8a8aa0")
    return neck + body + shine + fuse + spark


ICONS = {
    "PAUSE": icon_pause, "PLAY": icon_play, "RESUME": icon_play, "RELOAD": icon_reload,
    "LEVELS": icon_levels, "COMICS": icon_book, "NEXT": lambda lw: icon_arrow(lw, 1),
    "BACK": lambda lw: icon_arrow(lw, -1), "ARSENAL": icon_bomb, "CANCEL": icon_cross,
    "SOUNDON": lambda lw: icon_speaker(lw) + icon_waves(lw),
    "SOUNDOFF": lambda lw: icon_speaker(lw) + icon_cross(lw, 0.45, 0.0, 0.6),
    "MUSICON": icon_note, "MUSICOFF": lambda lw: icon_note(lw) + icon_slash(lw),
    "GAMECENTER": icon_trophy, "GCLEADERBOARDS": icon_podium, "FACEBOOK": icon_facebook,
    "TWITTER": icon_bird, "INFO": icon_info, "SETTINGS": icon_gear, "BUY": icon_cart,
}


def icon_group(elements, cx, cy, scale):
    return group([elements], transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(scale)))


# ---------------------------------------------------------------------------------------------
# Buttons


def button_body(doc, x, y, w, h, colors, radius=None, content=""):
    """The bulge: shaded rounded body with a glossy top band, then `content` (icon) on it."""
    r = min(w, h) * 0.3 if radius is None else radius
    d = rrect_d(x, y, w, h, r)
    ow = outline_width(w, h)
    cid = doc.clip(d)
    gloss = path(rrect_d(x + w * 0.1, y + h * 0.07, w * 0.8, h * 0.3, h * 0.15), fill="#ffffff", opacity=0.28)
    return shaded(doc, d, colors, min(w, h), shade=0.1, light=0.07, width=ow, extra=[gloss]), d, cid


def button_pair(w, h, colors, shadow, icon=None, icon_scale=None, radius=None, extra=None, left=0):
    """Up and down pictures of one button in a w x h frame. `extra(doc, x, y, bw, bh)` adds
    elements drawn on the body (used for plates without an icon)."""
    docs = []
    sh = SHADOWS[shadow]
    ow = outline_width(w, h)
    m = ow / 2 + 1
    bottom = (sh[1] if sh else 0) + 2 + m
    bx, by, bw, bh = m + left, m, w - 2 * m - left, h - m - bottom
    for pressed in (False, True):
        doc = Doc(w, h)
        dy = 2 if pressed else 0
        if sh:
            op, off = sh
            doc.add(path(rrect_d(bx + 1, by + off + (1 if pressed else 0), bw - 2, bh, min(bw, bh) * 0.3),
                         fill=OUTLINE, opacity=op * (0.7 if pressed else 1.0)))
        parts = []
        body, d, _ = button_body(doc, bx, by, bw, bh, colors, radius)
        parts.append(body)
        if icon:
            s = icon_scale or min(bw, bh) * 0.34
            parts.append(icon_group(ICONS[icon](0.22), bx + bw / 2, by + bh / 2, s))
        if extra:
            parts.append(extra(doc, bx, by, bw, bh))
        if pressed:
            parts.append(path(d, fill="#000000", opacity=0.06))
        doc.add(group(parts, transform="translate(0 %d)" % dy))
        docs.append(doc)
    return docs


def tab_picture(w, h, tab_h, colors, icon):
    """The "open" look of a row button: pressed in, with a tab hanging down to the panel below."""
    doc = Doc(w, h + tab_h)
    ow = outline_width(w, h)
    m = ow / 2 + 1
    bw, bh = w - 2 * m, h - 2 * m - 6
    d = rrect_d(m, m, bw, bh + tab_h + 40, min(bw, bh) * 0.3)
    # Outlined down to the button's foot only: below it the tab lies on the panel, so it is plain
    # cream there (covering the panel's rim and stitches), with no side lines running into it.
    foot = m + bh - 2 * ow
    cid = doc.clip(rrect_d(0, 0, w, foot, 0))
    body = shaded(doc, d, CREAM, min(bw, bh), shade=0.08, light=0.05, width=ow)
    doc.add(group([body], clip_path="url(#%s)" % cid))
    doc.add(path(rrect_d(m + ow / 2, foot - 1, bw - ow, h + tab_h - foot + 1, 0), fill=CREAM[0]))
    inner, _, _ = button_body(doc, m + 6, m + 5, bw - 12, bh - 8, colors)
    doc.add(inner)
    doc.add(path(rrect_d(m + 6, m + 5, bw - 12, bh - 8, (bh - 8) * 0.3), fill="#000000", opacity=0.08))
    doc.add(icon_group(ICONS[icon](0.22), w / 2, m + 5 + (bh - 8) / 2, min(bw, bh) * 0.3))
    return doc


# ---------------------------------------------------------------------------------------------
# Panels


def panel(w, h, colors=CREAM, radius=None, inner=True):
    """A cream panel with a dark rim and a soft drop shadow, filling a w x h picture."""
    doc = Doc(w, h)
    ow = 6.0
    m = ow / 2 + 1
    sh = 10
    r = min(w, h) * 0.07 if radius is None else radius
    bw, bh = w - 2 * m - 4, h - 2 * m - sh
    doc.add(path(rrect_d(m + 4, m + sh, bw, bh, r), fill=OUTLINE, opacity=0.3))
    d = rrect_d(m, m, bw, bh, r)
    extra = []
    if inner:
        extra.append(path(rrect_d(m + 16, m + 16, bw - 32, bh - 32, r * 0.7), fill="none", stroke="#e3cc9c",
                          stroke_width=3.0, stroke_dasharray="14 9", stroke_linecap="round"))
    doc.add(shaded(doc, d, colors, min(bw, bh), shade=0.025, light=0.02, width=ow, extra=extra))
    return doc


def coin(doc, cx, cy, r):
    """A gold coin seen from the front, with its rim ring and a star stamp."""
    d = _ell(cx, cy, r, r)
    lw = max(2.0, min(4.0, r / 6))
    out = [shaded(doc, d, PALETTE["gold"], 2 * r, width=lw)]
    out.append(path(_ell(cx, cy, r * 0.7, r * 0.7), fill="none", stroke="#d99a00", stroke_width=float(lw * 0.7)))
    out.append(path(poly_d(star_points(cx, cy, r * 0.42, r * 0.2, 5)), fill="#fff2a8", stroke="#d99a00",
                    stroke_width=float(lw * 0.4)))
    return "".join(out)

