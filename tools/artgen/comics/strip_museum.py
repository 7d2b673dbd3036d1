"""Comic 2, the famous painting: the three visit a museum whose star is a portrait behind a rope;
the little yellow one cannot see, climbs on the others, and in a moment of darkness after the
alarm the portrait gets a moustache. The punchline: the museum hangs the yellow one's own drawing
beside it, under the spotlight."""

from comics import kit as K
from comics import props as P


def _hall(p, floor=0.8):
    return P.museum_wall(p, p.h * floor)


def page1():
    def hall(p):
        fy = _hall(p, 0.82)
        P.frame(p, p.w * 0.14, p.h * 0.36, 150, 110, P.landscape_picture("#6fbf3f"), s=0.9)
        P.frame(p, p.w * 0.86, p.h * 0.36, 150, 110, P.landscape_picture("#d8a460"), s=0.9)
        P.frame(p, p.w * 0.5, p.h * 0.38, 170, 240, P.portrait(), s=1.0, lit=True)
        for x, y in ((0.38, 0.16), (0.62, 0.14), (0.6, 0.55), (0.4, 0.58)):
            K.sparkle(p, p.w * x, p.h * y, 14)
        P.rope_barrier(p, p.w * 0.36, p.w * 0.64, fy, 0.9)
        K.chicken(p, "red", p.w * 0.24, fy + 8, 1.25, eyes="wide", pupil=(0.6, -0.6), beak=0.4)
        K.chicken(p, "blue", p.w * 0.72, fy + 8, 1.25, eyes="wide", pupil=(-0.6, -0.7), beak=0.4)
        K.chicken(p, "yellow", p.w * 0.84, fy + 10, 1.15, eyes="happy", wing_l=60, wing_r=60)
    return K.page(K.splash(), [hall])


def page2():
    def blue(p):
        _hall(p, 0.86)
        K.chicken(p, "blue", p.w * 0.5, p.h * 0.9, 2.2, tilt=18, pupil=(0.4, -0.6), brow=-0.5, lean=4)
        K.mark(p, p.w * 0.78, p.h * 0.22, "?", s=1.3, colour="#3fa9e8")

    def red(p):
        _hall(p, 0.86)
        K.chicken(p, "red", p.w * 0.5, p.h * 0.9, 2.1, lid=0.55, brow=0.6, pupil=(0, -0.5), wing_front="r")
        K.mark(p, p.w * 0.8, p.h * 0.22, "?", s=1.3, colour="#e8402e")

    def yellow(p):
        fy = _hall(p, 0.86)
        P.rope_barrier(p, p.w * 0.1, p.w * 0.9, fy, 1.4)
        K.chicken(p, "yellow", p.w * 0.5, fy - 60, 1.9, eyes="shut", brow=-0.6, wing_l=80, wing_r=80, dy=0)
        K.motion(p, p.w * 0.5, fy - 70, 0, -1, n=3, length=50, spread=30)
    return K.page(K.cols(3), [blue, red, yellow])


def page3():
    def tower(p):
        fy = _hall(p, 0.88)
        P.rope_barrier(p, p.w * 0.1, p.w * 0.35, fy, 0.9)
        K.chicken(p, "blue", p.w * 0.55, fy + 6, 1.25, eyes="shut", brow=-0.8, sy=0.9, fx=(("sweat",),))
        K.chicken(p, "red", p.w * 0.55, fy - 104, 1.1, eyes="shut", brow=-0.6, sy=0.92, lean=-4)
        K.chicken(p, "yellow", p.w * 0.56, fy - 196, 1.0, eyes="happy", wing_l=70, wing_r=70, lean=6)
        for sgn in (-1, 1):
            p.add(P.stroke_path("M%s %s q%s 20 0 40" % (p.w * 0.55 + sgn * 110, fy - 220, sgn * 14), P.OUTLINE, 4.0))

    def idea(p):
        _hall(p, 0.9)
        P.frame(p, p.w * 0.3, p.h * 0.42, 170, 240, P.portrait(), s=1.1)
        # still on top of the tower: the red one's head shows below
        K.chicken(p, "red", p.w * 0.78, p.h * 0.8 + 185, 1.9, eyes="shut", brow=-0.6)
        K.chicken(p, "yellow", p.w * 0.78, p.h * 0.8, 1.9, eyes="happy", brow=1.0, beak=0.2, wing_r=70)
        P.marker(p, p.w * 0.9, p.h * 0.4, 1.6, angle=20)
        K.sparkle(p, p.w * 0.92, p.h * 0.22, 16)
    return K.page(K.cols(2), [tower, idea])


def page4():
    def scribble(p):
        _hall(p, 0.95)
        P.frame(p, p.w * 0.5, p.h * 0.5, 170, 240, P.portrait(moustache=True), s=1.9)
        P.marker(p, p.w * 0.62, p.h * 0.48, 2.0, angle=-40)
        K.motion(p, p.w * 0.7, p.h * 0.4, 1, -0.4, n=3, length=60)

    def alarm(p):
        fy = _hall(p, 0.86)
        K.dark(p, 0.35)
        P.siren(p, p.w * 0.5, p.h * 0.18, 1.6)
        K.chicken(p, "red", p.w * 0.22, fy + 8, 1.2, eyes="wide", beak=1.0, wing_l=70, wing_r=70)
        K.chicken(p, "blue", p.w * 0.5, fy + 8, 1.2, eyes="wide", beak=1.0, wing_l=70, wing_r=70)
        K.chicken(p, "yellow", p.w * 0.78, fy + 8, 1.1, eyes="wide", beak=1.0, wing_l=70, wing_r=70)
        K.mark(p, p.w * 0.14, p.h * 0.45, "!", s=1.3)
        K.mark(p, p.w * 0.86, p.h * 0.45, "!", s=1.3)
    return K.page(K.cols(2), [scribble, alarm])


def page5():
    def blackout(p):
        K.dark(p, 1.0)
        for k, (x, y) in enumerate(((0.3, 0.55), (0.5, 0.45), (0.7, 0.58))):
            for sgn in (-1, 1):
                p.add(P.ellipse(p.w * x + sgn * 16, p.h * y, 11, 13, fill="#ffffff", stroke=P.OUTLINE,
                                stroke_width=2.0))
                p.add(P.circle(p.w * x + sgn * 16 + 4 * (k - 1), p.h * y + 2, 5, fill="#1d1410"))
        K.motion(p, p.w * 0.2, p.h * 0.8, 1, 0, n=3, length=120, colour="#fff4dc")
        K.motion(p, p.w * 0.85, p.h * 0.3, -1, 0, n=3, length=120, colour="#fff4dc")
        K.mark(p, p.w * 0.5, p.h * 0.25, "?", s=1.4, colour="#fff4dc")
    return K.page(K.splash(), [blackout])


def page6():
    def innocent(p):
        fy = _hall(p, 0.86)
        K.chicken(p, "red", p.w * 0.22, fy + 8, 1.3, lid=0.5, pupil=(-0.8, -0.6), beak=0.1, wing_front="l",
                  tilt=-8)
        K.chicken(p, "blue", p.w * 0.5, fy + 8, 1.3, lid=0.5, pupil=(0.8, -0.6), tilt=8, wing_front="r")
        K.chicken(p, "yellow", p.w * 0.78, fy + 8, 1.2, eyes="happy", beak=0.3, fx=(("note",),))
        for k in range(3):
            K.note(p, p.w * (0.78 + 0.05 * k), p.h * (0.4 - 0.07 * k), 1.2)
        P.marker(p, p.w * 0.9, fy - 40, 1.0, angle=60)

    def portrait(p):
        fy = _hall(p, 0.86)
        P.frame(p, p.w * 0.5, p.h * 0.45, 170, 240, P.portrait(moustache=True, comb=True), s=1.4, lit=True)
        P.rope_barrier(p, p.w * 0.15, p.w * 0.85, fy, 1.0)
    return K.page(K.cols(2), [innocent, portrait])


def page7():
    def famous(p):
        fy = _hall(p, 0.84)
        P.frame(p, p.w * 0.3, p.h * 0.38, 170, 240, P.portrait(moustache=True, comb=True), s=1.0)
        P.frame(p, p.w * 0.66, p.h * 0.36, 150, 150, P.doodle_picture(), s=1.1, lit=True)
        for x, y in ((0.56, 0.1), (0.78, 0.12), (0.8, 0.5), (0.54, 0.55)):
            K.star(p, p.w * x, p.h * y, 16)
        P.rope_barrier(p, p.w * 0.53, p.w * 0.79, fy, 0.9)
        K.chicken(p, "yellow", p.w * 0.66, fy + 8, 1.25, eyes="happy", beak=0.5, wing_l=80, wing_r=80,
                  fx=(("note",),))
        K.chicken(p, "red", p.w * 0.12, fy + 8, 1.2, eyes="shut", brow=-0.6, wing_front="r", tilt=-6)
        K.chicken(p, "blue", p.w * 0.9, fy + 8, 1.2, eyes="shut", brow=-0.6, wing_front="l", tilt=6)
        K.heart(p, p.w * 0.6, p.h * 0.68, 0.8)
        K.heart(p, p.w * 0.73, p.h * 0.66, 1.0)
    return K.page(K.splash(), [famous])


def pages():
    return [page1(), page2(), page3(), page4(), page5(), page6(), page7()]


def cover(p):
    """The portrait with its moustache, the yellow culprit below it."""
    fy = _hall(p, 0.86)
    P.frame(p, p.w * 0.5, p.h * 0.34, 170, 240, P.portrait(moustache=True, comb=True), s=0.38, lit=True)
    K.chicken(p, "yellow", p.w * 0.5, fy + 6, 0.7, eyes="happy", beak=0.4)
    P.marker(p, p.w * 0.78, fy - 30, 0.8, angle=30)
