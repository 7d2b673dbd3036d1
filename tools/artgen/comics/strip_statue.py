"""Comic 6, the giant statue by the sea: the three row out to the statue on its island and climb
its raised arm to the torch; the flame is only a warm glow, and by the end of the day the statue
holds up the red chicken asleep in its torch, with the other two on the rays of its crown."""

from comics import kit as K
from comics import props as P


def _bay(p, horizon=None, evening=False):
    horizon = p.h * 0.62 if horizon is None else horizon
    if evening:
        K.sky(p, "#f08a5a", "#ffd98a", horizon)
        P.sun(p, p.w * 0.82, horizon - 30, 50, "#ffb24a")
    else:
        K.sky(p, horizon=horizon)
        K.puff(p, p.w * 0.2, 80, 44, seed=21)
        K.puff(p, p.w * 0.7, 120, 34, seed=22)
    P.sea(p, horizon, "#2f7fc0" if evening else "#2f8fd0")
    return horizon


def page1():
    def arrival(p):
        hz = _bay(p, horizon=p.h * 0.7)
        P.island(p, p.w * 0.66, hz + 36, 360)
        P.statue(p, p.w * 0.66, hz + 24, 0.48)
        for x, y in ((0.3, 0.18), (0.4, 0.24), (0.9, 0.2)):
            P.seagull(p, p.w * x, p.h * y, 1.2)

        def riders(q):
            K.chicken(q, "red", -60, -40, 0.9, eyes="wide", beak=0.5, pupil=(0.6, -0.8))
            K.chicken(q, "blue", 10, -40, 0.9, eyes="wide", pupil=(0.6, -0.9), tilt=-10)
            K.chicken(q, "yellow", 70, -40, 0.9, eyes="wide", beak=0.7, pupil=(0.5, -0.9), wing_r=60)
        P.boat(p, p.w * 0.22, p.h * 0.86, 1.2, riders)
        K.sparkle(p, p.w * 0.66 + 40, hz - 380, 18)
        K.mark(p, p.w * 0.22 + 90, p.h * 0.86 - 170, "!")
    return K.page(K.splash(), [arrival])


def page2():
    def climb(p):
        hz = _bay(p, horizon=p.h * 0.9)
        P.statue(p, p.w * 0.42, p.h + 420, 1.25)
        # up the raised arm, one behind the other
        K.chicken(p, "red", p.w * 0.48, p.h * 0.56, 0.85, lean=-20, eyes="shut", brow=-0.6, fx=(("sweat",),))
        K.chicken(p, "blue", p.w * 0.52, p.h * 0.4, 0.85, lean=-20, wing_r=60, pupil=(0.4, -0.8))
        K.chicken(p, "yellow", p.w * 0.56, p.h * 0.24, 0.8, lean=-15, eyes="happy", wing_l=60, wing_r=60)
        P.seagull(p, p.w * 0.15, p.h * 0.2, 1.4)

    def torch(p):
        _bay(p, horizon=p.h * 0.95)
        s = 2.0
        base = p.h * 0.5 + 744 * s
        x = p.w * 0.5 - 83 * s

        def sitter(q, tx, ty):
            K.puff(q, tx + 10, ty - 70, 26, colour="#b9bec4", seed=31)
            K.chicken(q, "red", tx, ty + 6, 0.5, lid=1.0, cheek=0.6, sy=0.9)
        P.statue(p, x, base, s, torch_rider=sitter)
        K.chicken(p, "yellow", p.w * 0.3, p.h * 0.92, 0.9, pupil=(0.6, -0.8), tilt=-10)
        K.chicken(p, "blue", p.w * 0.12, p.h * 0.94, 0.9, pupil=(0.7, -0.8), tilt=-14)
        K.mark(p, p.w * 0.3, p.h * 0.66, "?", colour="#ffd23a")
        K.mark(p, p.w * 0.12, p.h * 0.6, "?", colour="#3fa9e8")
        for x2, y2 in ((0.64, 0.2), (0.7, 0.12)):
            K.heart(p, p.w * x2, p.h * y2, 0.8)
    return K.page(K.cols(2), [climb, torch])


def page3():
    def sunset(p):
        hz = _bay(p, horizon=p.h * 0.78, evening=True)

        def sleeper(q, tx, ty):
            K.chicken(q, "red", tx, ty + 6, 0.8, lid=1.0, cheek=0.6, sy=0.9)

        def crown(q, tips):
            K.chicken(q, "blue", tips[1][0], tips[1][1] + 8, 0.7, lid=1.0, tilt=-10)
            K.chicken(q, "yellow", tips[5][0], tips[5][1] + 8, 0.7, lid=1.0, tilt=10)
        P.statue(p, p.w * 0.42, p.h * 0.16 + 744 * 1.05, 1.05, torch_rider=sleeper, crown_riders=crown)
        for k in range(3):
            K.heart(p, p.w * 0.42 + 150 + k * 30, p.h * 0.14 - 40 + k * 10 + 60, 0.6 + 0.15 * k)
        for x, y in ((0.78, 0.2), (0.86, 0.28), (0.12, 0.16)):
            P.seagull(p, p.w * x, p.h * y, 1.4)
    return K.page(K.splash(), [sunset])


def pages():
    return [page1(), page2(), page3()]


def cover(p):
    """The statue holding up the red chicken in its torch."""
    _bay(p, horizon=p.h * 0.8, evening=True)

    def sleeper(q, tx, ty):
        K.chicken(q, "red", tx, ty + 6, 0.8, lid=1.0, cheek=0.6, sy=0.9)
    P.statue(p, p.w * 0.42, p.h * 0.1 + 744 * 0.2, 0.2, torch_rider=sleeper)
