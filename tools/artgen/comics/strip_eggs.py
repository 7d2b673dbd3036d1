"""Comic 3, the eggs: the red hen leaves her nest for a snack and asks the other two to sit on the
eggs; the tall blue one and the tiny yellow one make a poor job of it, the eggs hatch under them,
and when the red hen comes back the chicks run after the blue one, whom they take for their mother."""

from comics import kit as K
from comics import props as P


def _yard(p):
    K.sky(p, horizon=p.h * 0.78)
    P.sun(p, p.w * 0.82, 80, 34)
    K.puff(p, p.w * 0.25, 90, 46, seed=11)
    K.grass(p, p.h * 0.78)
    return p.h * 0.78 + 14


def page1():
    def brooding(p):
        fy = _yard(p)
        P.nest(p, p.w * 0.5, fy, 1.6, eggs=3)
        K.chicken(p, "red", p.w * 0.5, fy - 16, 1.8, lid=1.0, eyes="open", beak=0.0, cheek=0.3, sy=0.9)
        P.nest(p, p.w * 0.5, fy + 6, 1.6, eggs=0)
        for k, (x, y) in enumerate(((0.3, 0.3), (0.7, 0.25), (0.62, 0.12))):
            K.heart(p, p.w * x, p.h * y, 0.9 + 0.2 * k)

    def leaving(p):
        fy = _yard(p)
        P.nest(p, p.w * 0.3, fy, 1.4, eggs=3)
        K.chicken(p, "red", p.w * 0.8, fy, 1.4, eyes="happy", wing_r=70, pupil=(0.8, 0))
        K.bubble(p, p.w * 0.8, 100, 56, 46, (p.w * 0.78, fy - 160), lambda q, x, y: P.worm(q, x + 14, y, 1.3))
        K.chicken(p, "blue", p.w * 0.16, fy, 1.3, tilt=12, pupil=(0.6, 0.6))
        K.chicken(p, "yellow", p.w * 0.5, fy, 1.3, pupil=(-0.7, 0.7), eyes="wide")
    return K.page(K.cols(2), [brooding, leaving])


def page2():
    def wobble(p):
        fy = _yard(p)
        P.nest(p, p.w * 0.5, fy - 4, 1.05, eggs=3, wobble=14)
        for sx in (-1, 1):
            for k in range(3):
                p.add(P.stroke_path("M%s %s l%s %s" % (p.w * 0.5 + sx * (70 + k * 6), fy - 50 - k * 18, sx * 22,
                                                       -6 + k * 6), P.OUTLINE, 4.0))
        K.chicken(p, "blue", p.w * 0.18, fy + 60, 0.95, eyes="wide", beak=0.8, wing_l=60, wing_r=60)
        K.chicken(p, "yellow", p.w * 0.82, fy + 60, 0.95, eyes="wide", beak=0.8, wing_l=60, wing_r=60)
        K.mark(p, p.w * 0.18, fy - 160, "!")
        K.mark(p, p.w * 0.82, fy - 130, "!")

    def sitting(p):
        fy = _yard(p)
        P.nest(p, p.w * 0.5, fy, 1.3, eggs=3, cracks=3)
        K.chicken(p, "blue", p.w * 0.4, fy - 26, 1.2, lid=0.5, brow=-0.6, lean=8, fx=(("sweat",),))
        K.chicken(p, "yellow", p.w * 0.66, fy - 22, 0.95, lid=0.4, brow=-0.5, lean=-6)
        P.nest(p, p.w * 0.5, fy + 6, 1.3, eggs=0)
        K.mark(p, p.w * 0.5, 120, "!", s=1.3)

    def cracking(p):
        fy = _yard(p)
        K.speed_burst(p, p.w * 0.5, fy - 70)
        P.nest(p, p.w * 0.5, fy, 1.3, eggs=0)
        for k, x in enumerate((0.3, 0.5, 0.7)):
            P.shell_half(p, p.w * x, fy - 40 - 26, 1.0, top=True)
            K.chicken(p, "yellow", p.w * x, fy - 10, 0.62, eyes="happy", beak=0.6)
            P.shell_half(p, p.w * x, fy - 10, 1.0)
        K.chicken(p, "blue", p.w * 0.2, fy - 190, 0.9, eyes="wide", beak=0.6, lean=-14)
        K.chicken(p, "yellow", p.w * 0.8, fy - 170, 0.8, eyes="wide", beak=0.6, lean=14)
    return K.page(K.cols(3), [wobble, sitting, cracking])


def page3():
    def followers(p):
        fy = _yard(p)
        P.nest(p, p.w * 0.12, fy, 1.1, eggs=0)
        K.chicken(p, "blue", p.w * 0.72, fy, 1.5, eyes="wide", pupil=(-0.8, 0.3), brow=-0.6, lean=-6,
                  fx=(("sweat",),))
        for k, x in enumerate((0.5, 0.38, 0.26)):
            K.chicken(p, "yellow", p.w * x, fy, 0.6, eyes="happy", beak=0.3, foot_l=4 if k % 2 else 0,
                      foot_r=0 if k % 2 else 4)
            K.heart(p, p.w * x + 10, fy - 90, 0.7)
        K.chicken(p, "yellow", p.w * 0.92, fy, 1.0, eyes="happy", beak=0.9, fx=(("note",),))

    def mother(p):
        fy = _yard(p)
        K.chicken(p, "red", p.w * 0.5, fy, 1.7, eyes="wide", beak=1.0, brow_lift=0.6, wing_l=50, wing_r=50)
        P.worm(p, p.w * 0.3, fy - 10, 1.1)
        P.worm(p, p.w * 0.72, fy - 4, 1.0)
        K.mark(p, p.w * 0.5, fy - 240, "!", s=1.5)
    return K.page(K.wide_narrow(0.62), [followers, mother])


def pages():
    return [page1(), page2(), page3()]


def cover(p):
    """The nest of eggs with a chick breaking out."""
    fy = _yard(p)
    P.nest(p, p.w * 0.5, fy - 6, 0.62, eggs=3, cracks=1)
    K.chicken(p, "yellow", p.w * 0.5, fy - 24, 0.4, eyes="happy", beak=0.6)
    P.shell_half(p, p.w * 0.5, fy - 48, 0.5, top=True)
    K.heart(p, p.w * 0.3, p.h * 0.3, 0.7)
