"""Comic 1, the water dispenser: on a hot day the three queue at the office water dispenser; the
red one, too thirsty to wait, drinks the whole bottle and swells up; a hiccup sprays it all over
the other two, and the little yellow one fills its cup from its own dripping feathers."""

from comics import kit as K
from comics import props as P


def _office(p, window=True):
    fy = K.room(p, wall="#f6e3b4", floor="#b8875a")
    if window:
        K.box(p, p.w * 0.62, 40, 150, 120, ("#bfe8ff", "#7cc4ec", "#ffffff"), r=6)
        P.sun(p, p.w * 0.62 + 110, 80, 26)
        p.add(P.path("M%s 100 L%s 100 M%s 40 L%s 160" % (p.w * 0.62, p.w * 0.62 + 150, p.w * 0.62 + 75,
                                                        p.w * 0.62 + 75), stroke=P.OUTLINE, stroke_width=4))
    return fy


def page1():
    def hot(p):
        fy = _office(p)
        for k in range(3):
            p.add(P.stroke_path("M%s %s q10 -12 0 -24 q-10 -12 0 -24" % (60 + k * 150, fy - 40), "#ff9a1f", 4.0, 0.6))
        K.chicken(p, "red", p.w * 0.3, fy - 10, 1.7, eyes="open", lid=0.6, beak=0.6, wing_r=50, brow=-0.5,
                  fx=(("sweat",),))
        K.chicken(p, "yellow", p.w * 0.62, fy - 4, 1.7, lid=0.5, beak=1.0, brow=-0.6, sy=0.92, fx=(("sweat",),))
        K.bubble(p, p.w * 0.8, 110, 60, 50, (p.w * 0.68, fy - 140),
                 lambda q, x, y: (P.cup(q, x, y - 22, 1.4, full=0.9), K.drop(q, x + 30, y - 30, 0.8)))

    def queue(p):
        fy = _office(p, window=False)
        P.dispenser(p, p.w * 0.2, fy, 1.2, level=0.8)
        P.cup(p, p.w * 0.2, fy - 98, 1.1, full=0.3)
        p.add(P.stroke_path("M%s %s L%s %s" % (p.w * 0.2, fy - 126, p.w * 0.2, fy - 104), P.WATER[0], 3.0))
        K.chicken(p, "yellow", p.w * 0.36, fy, 1.6, eyes="happy", beak=0.3)
        K.chicken(p, "blue", p.w * 0.6, fy, 1.6, pupil=(-0.8, 0))
        K.chicken(p, "red", p.w * 0.84, fy, 1.6, brow=0.8, teeth=True, beak=0.1, pupil=(-0.8, 0),
                  fx=(("shake",),))
        for k in range(3):
            K.drop(p, p.w * 0.2 + 4, fy - 112 + k * 2, 0.5)
    return K.page(K.cols(2), [hot, queue])


def page2():
    def shove(p):
        fy = _office(p, window=False)
        P.dispenser(p, p.w * 0.22, fy, 1.0, level=0.8)
        K.chicken(p, "yellow", p.w * 0.3, fy - 150, 1.1, eyes="wide", beak=0.6, lean=-35, fx=(("stars", 0.5),))
        K.motion(p, p.w * 0.38, fy - 190, -1, -0.6, n=3, length=50)
        K.chicken(p, "blue", p.w * 0.52, fy, 1.1, eyes="wide", wing_l=60, wing_r=60, lean=-18)
        K.chicken(p, "red", p.w * 0.8, fy, 1.2, brow=1.0, teeth=True, beak=0.2, lean=-20)
        K.motion(p, p.w * 0.9, fy - 60, -1, 0, n=3, length=60)

    def gulp(p):
        fy = _office(p, window=False)
        P.dispenser(p, p.w * 0.38, fy, 1.25, level=0.35, bubbles=8)
        p.add(P.stroke_path("M%s %s Q%s %s %s %s" % (p.w * 0.38, fy - 128, p.w * 0.45, fy - 110, p.w * 0.5,
                                                    fy - 100), P.WATER[0], 8.0))
        K.chicken(p, "red", p.w * 0.6, fy, 1.25, eyes="shut", beak=1.0, cheek=0.6, tilt=-25, lean=-12, wing_l=70)
        K.chicken(p, "blue", p.w * 0.84, fy, 1.0, eyes="wide", beak=0.8, pupil=(-0.8, 0))
        K.mark(p, p.w * 0.84, fy - 170, "!")

    def balloon(p):
        fy = _office(p, window=False)
        P.dispenser(p, p.w * 0.24, fy, 1.1, level=0.0)
        K.chicken(p, "red", p.w * 0.6, fy, 1.25, sx=1.75, sy=1.5, cheek=1.0, eyes="x", beak=0.3,
                  fx=(("stars", 1.0),))
        K.mark(p, p.w * 0.86, fy - 300, "?", colour="#3fa9e8")
        K.chicken(p, "yellow", p.w * 0.86, fy, 0.95, pupil=(-0.7, -0.6), tilt=-12)
    return K.page(K.cols(3), [shove, gulp, balloon])


def page3():
    def hiccup(p):
        fy = _office(p, window=False)
        P.dispenser(p, p.w * 0.12, fy, 1.0, level=0.0)
        K.chicken(p, "red", p.w * 0.38, fy, 1.5, sx=1.35, sy=1.2, beak=1.0, eyes="shut", lean=6,
                  fx=(("shake",),))
        P.water_arc(p, p.w * 0.40, fy - 150, p.w * 0.72, fy - 120, lift=120, width=22)
        P.water_arc(p, p.w * 0.40, fy - 150, p.w * 0.9, fy - 100, lift=90, width=14)
        K.chicken(p, "blue", p.w * 0.72, fy, 1.4, eyes="shut", beak=0.5, lean=-10, wing_l=40, wing_r=40,
                  flip=True)
        K.chicken(p, "yellow", p.w * 0.9, fy, 1.35, eyes="shut", beak=0.5, sy=0.9, flip=True)
        for k in range(12):
            K.drop(p, p.w * (0.6 + (k * 0.037) % 0.38), fy - 230 + (k * 37) % 150, 0.8)

    def refill(p):
        fy = _office(p, window=False)
        K.chicken(p, "yellow", p.w * 0.5, fy, 2.0, eyes="happy", beak=0.4, lid=0.0, wing_front="r")
        P.cup(p, p.w * 0.5 + 56, fy - 92, 1.6, full=0.95)
        for k in range(3):
            K.drop(p, p.w * 0.5 + 56, fy - 180 + k * 28, 0.7)
        for k in range(6):
            K.drop(p, p.w * 0.5 - 80 + (k * 37) % 130, fy - 10 - (k % 2) * 4, 0.6)
        K.heart(p, p.w * 0.5 - 80, fy - 250, 1.2)
    return K.page(K.wide_narrow(0.64), [hiccup, refill])


def pages():
    return [page1(), page2(), page3()]


def cover(p):
    """The bookshelf's picture of this strip: the red one, swollen, beside the emptied dispenser."""
    fy = K.room(p, wall="#f6e3b4", floor="#b8875a", floor_y=p.h * 0.84)
    P.dispenser(p, p.w * 0.28, fy, 0.55, level=0.0, bubbles=2)
    K.chicken(p, "red", p.w * 0.7, fy, 0.55, sx=1.6, sy=1.4, cheek=1.0, eyes="x", beak=0.3)
