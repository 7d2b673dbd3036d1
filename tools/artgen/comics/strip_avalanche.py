"""Comic 5, the avalanche: on top of a snowy mountain the little yellow one sneezes; a snowball
starts to roll, grows into an avalanche, the three race it down on a sled and are caught, and
they come out at the bottom stacked as a snowman, just as the yellow one sneezes again."""

from comics import kit as K
from comics import props as P


def _summit(p):
    P.mountains(p, peak_x=p.w * 0.5, peak_y=p.h * 0.42, snowline=0.9)
    return p.h * 0.42


def page1():
    def top(p):
        P.mountains(p, peak_x=p.w * 0.45, peak_y=p.h * 0.3, snowline=0.7)
        P.snow_slope(p, p.h * 0.78, p.h * 0.9)
        P.sled(p, p.w * 0.8, p.h * 0.86, 1.3)
        K.chicken(p, "red", p.w * 0.2, p.h * 0.8, 1.4, eyes="happy", wing_l=70, wing_r=70)
        K.chicken(p, "blue", p.w * 0.4, p.h * 0.82, 1.4, eyes="open", lid=0.3, wing_r=40, pupil=(0.6, 0))
        K.chicken(p, "yellow", p.w * 0.6, p.h * 0.84, 1.3, lid=0.5, beak=0.2, brow=-0.6, fx=(("shake",),))
        P.snowflakes(p, 40)
    return K.page(K.splash(), [top])


def page2():
    def itch(p):
        P.mountains(p, peak_y=p.h * 0.2, snowline=0.8)
        P.snow_slope(p, p.h * 0.82, p.h * 0.82)
        K.chicken(p, "yellow", p.w * 0.5, p.h * 0.86, 2.4, eyes="shut", beak=0.3, cheek=0.4, brow=-0.8,
                  tilt=-14, sy=1.05)
        P.snowflakes(p, 30, seed=9)

    def sneeze(p):
        P.mountains(p, peak_y=p.h * 0.2, snowline=0.8)
        P.snow_slope(p, p.h * 0.82, p.h * 0.82)
        K.speed_burst(p, p.w * 0.5, p.h * 0.55, "#ffffff")
        K.chicken(p, "yellow", p.w * 0.5, p.h * 0.86, 2.4, eyes="shut", beak=1.0, tilt=10, lean=8, dy=-20,
                  fx=(("shake",),))
        for k in range(8):
            K.drop(p, p.w * (0.2 + k * 0.08), p.h * (0.3 + (k % 3) * 0.08), 0.7, "#e4f4ff")
    return K.page(K.cols(2), [itch, sneeze])


def page3():
    def roll(p):
        P.mountains(p, peak_x=p.w * 0.1, peak_y=p.h * 0.1, snowline=1.0)
        P.snow_slope(p, p.h * 0.3, p.h * 1.0)
        for k, (x, y, r) in enumerate(((0.25, 0.42, 14), (0.5, 0.62, 30), (0.8, 0.82, 60))):
            P.snowball(p, p.w * x, p.h * y - r, r)
            K.motion(p, p.w * x - r, p.h * y - r, 1, 0.7, n=3, length=30 + r, spread=r * 0.6)

    def look(p):
        P.mountains(p, peak_y=p.h * 0.2, snowline=0.8)
        P.snow_slope(p, p.h * 0.82, p.h * 0.82)
        K.chicken(p, "red", p.w * 0.25, p.h * 0.86, 1.4, eyes="wide", beak=0.8, pupil=(0.3, 0.8))
        K.chicken(p, "blue", p.w * 0.52, p.h * 0.86, 1.4, eyes="wide", beak=0.6, pupil=(0.2, 0.8),
                  wing_l=50, wing_r=50)
        K.chicken(p, "yellow", p.w * 0.77, p.h * 0.86, 1.3, eyes="wide", beak=0.3, pupil=(-0.2, 0.8),
                  fx=(("sweat",),))
        K.mark(p, p.w * 0.52, p.h * 0.3, "!", s=1.4)
    return K.page(K.wide_narrow(0.56), [roll, look])


def page4():
    def race(p):
        K.sky(p, "#6fb6e8", "#e4f4ff")
        P.snow_slope(p, p.h * 0.35, p.h * 0.95)
        # the avalanche: a wall of snow behind them
        for k in range(7):
            K.puff(p, p.w * 0.0 + k * 60, p.h * (0.15 + k * 0.11), 170 - k * 10, colour="#ffffff", seed=40 + k)
        K.puff(p, p.w * 0.08, p.h * 0.85, 200, colour="#ffffff", seed=48)
        for k in range(5):
            K.motion(p, p.w * 0.3, p.h * (0.3 + k * 0.1), 1, 0.5, n=1, length=120)

        def riders(x, y):
            K.chicken(p, "blue", x - 60, y - 26, 1.4, eyes="wide", beak=1.0, wing_l=80, wing_r=80, lean=-10)
            K.chicken(p, "red", x + 20, y - 26, 1.45, eyes="wide", beak=1.0, lean=-10, fx=(("sweat",),))
            K.chicken(p, "yellow", x + 100, y - 26, 1.3, eyes="shut", beak=1.0, lean=-10)
        x, y = p.w * 0.62, p.h * 0.73
        riders(x, y)
        P.sled(p, x + 20, y + 6, 1.9)
        K.motion(p, x - 100, y - 20, 1, 0.5, n=4, length=100, spread=22)
        P.dust(p, x - 110, y + 10, 24, n=3, colour="#ffffff")
    return K.page(K.splash(), [race])


def page5():
    def caught(p):
        K.sky(p, "#6fb6e8", "#e4f4ff")
        P.snow_slope(p, p.h * 0.5, p.h * 0.9)
        for k in range(9):
            K.puff(p, p.w * (0.1 + (k % 3) * 0.4), p.h * (0.25 + (k // 3) * 0.25), 110, colour="#ffffff",
                   seed=60 + k)
        K.chicken(p, "yellow", p.w * 0.55, p.h * 0.55, 0.9, eyes="wide", beak=1.0, wing_l=90, wing_r=90)
        K.mark(p, p.w * 0.55 + 60, p.h * 0.3, "!", s=1.2)

    def rolling(p):
        K.sky(p, "#6fb6e8", "#e4f4ff")
        P.snow_slope(p, p.h * 0.4, p.h * 0.95)
        x, y, r = p.w * 0.55, p.h * 0.62, 150
        P.snowball(p, x, y, r)
        # heads, wings and feet sticking out of the ball
        K.chicken(p, "red", x - 80, y - r + 40, 0.8, eyes="x", beak=0.4, lean=-30)
        K.chicken(p, "blue", x + 100, y - 40, 0.8, eyes="x", beak=0.4, lean=70)
        K.chicken(p, "yellow", x - 10, y + r - 20, 0.7, eyes="x", beak=0.4, lean=170)
        P.snowball(p, x, y + 20, r * 0.8)
        K.motion(p, x - r, y - 40, 1, 0.4, n=4, length=120, spread=40)
    return K.page(K.cols(2), [caught, rolling])


def page6():
    def bottom(p):
        K.sky(p, "#6fb6e8", "#e4f4ff")
        P.snow_slope(p, p.h * 0.75, p.h * 0.8)
        fy = p.h * 0.82
        # stacked as a snowman: red at the bottom, blue in the middle, yellow on top
        P.snowball(p, p.w * 0.5, fy - 70, 90)
        K.chicken(p, "red", p.w * 0.5, fy - 60, 1.0, eyes="x", beak=0.3, fx=(("shake",),))
        P.snowball(p, p.w * 0.5, fy - 210, 66)
        K.chicken(p, "blue", p.w * 0.5, fy - 180, 0.8, eyes="x", beak=0.3)
        K.chicken(p, "yellow", p.w * 0.5, fy - 280, 0.9, lid=0.4, brow=-0.3, beak=0.0, cheek=0.6,
                  fx=(("shake",),))
        for k in range(3):
            P.snowball(p, p.w * 0.5, fy - 110 - k * 32, 6)
        P.snowflakes(p, 30, seed=12)

    def again(p):
        K.sky(p, "#6fb6e8", "#e4f4ff")
        P.snow_slope(p, p.h * 0.82, p.h * 0.82)
        K.speed_burst(p, p.w * 0.5, p.h * 0.4, "#ffffff")
        K.chicken(p, "yellow", p.w * 0.5, p.h * 0.86, 2.2, eyes="shut", beak=1.0, tilt=10, dy=-10,
                  fx=(("shake",),))
        K.mark(p, p.w * 0.3, p.h * 0.2, "!", s=1.3)
        K.mark(p, p.w * 0.72, p.h * 0.2, "!", s=1.3)
    return K.page(K.wide_narrow(0.6), [bottom, again])


def pages():
    return [page1(), page2(), page3(), page4(), page5(), page6()]


def cover(p):
    """The three rolled up in the big snowball."""
    K.sky(p, "#6fb6e8", "#e4f4ff")
    P.snow_slope(p, p.h * 0.45, p.h * 0.95)
    x, y, r = p.w * 0.5, p.h * 0.6, 48
    P.snowball(p, x, y, r)
    K.chicken(p, "red", x - 26, y - r + 14, 0.3, eyes="x", lean=-30)
    K.chicken(p, "blue", x + 34, y - 14, 0.3, eyes="x", lean=70)
    K.chicken(p, "yellow", x - 4, y + r - 8, 0.26, eyes="x", lean=170)
    P.snowball(p, x, y + 6, r * 0.8)
    P.snowflakes(p, 12, seed=3)
