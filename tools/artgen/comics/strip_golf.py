"""Comic 4, the golf cart: on a golf course the red hen finds a golf ball and takes it for an egg;
the three take a parked golf cart for a wild ride over a hill, into a bunker and across a pond
and stop, dizzy, by the flag, where the red one lays her "egg" in the hole. Then golf balls rain
from the sky, and they flee in the cart with the red hen brooding a whole nest of them."""

from comics import kit as K
from comics import props as P


def _course(p, **kw):
    return P.golf_course(p, **kw)


def page1():
    def arrive(p):
        hz = _course(p, horizon=p.h * 0.45, flag_x=p.w * 0.8)
        P.sun(p, p.w * 0.12, 70, 34)
        K.puff(p, p.w * 0.45, 80, 40, seed=51)
        P.golf_cart(p, p.w * 0.62, p.h * 0.82, 1.0)
        K.chicken(p, "red", p.w * 0.14, p.h * 0.9, 1.2, eyes="happy", wing_r=40, foot_l=6)
        K.chicken(p, "blue", p.w * 0.25, p.h * 0.9, 1.2, pupil=(0.7, 0), foot_r=6)
        K.chicken(p, "yellow", p.w * 0.35, p.h * 0.91, 1.1, eyes="happy", beak=0.5, foot_l=6)
    return K.page(K.splash(), [arrive])


def page2():
    def ball(p):
        _course(p, horizon=p.h * 0.4)
        K.chicken(p, "red", p.w * 0.45, p.h * 0.9, 1.9, eyes="wide", beak=0.3, pupil=(0.6, 0.8), wing_r=30)
        P.golf_ball(p, p.w * 0.72, p.h * 0.86, 18)
        K.sparkle(p, p.w * 0.76, p.h * 0.72, 14)

    def hug(p):
        _course(p, horizon=p.h * 0.4)
        K.chicken(p, "red", p.w * 0.5, p.h * 0.9, 1.9, lid=1.0, cheek=0.8, wing_front="r")
        P.golf_ball(p, p.w * 0.5 + 40, p.h * 0.9 - 90, 18)
        for k, x in enumerate((0.25, 0.72, 0.62)):
            K.heart(p, p.w * x, p.h * (0.3 + 0.08 * k), 1.0)
    return K.page(K.cols(2), [ball, hug])


def page3():
    def keys(p):
        _course(p, horizon=p.h * 0.4)
        P.golf_cart(p, p.w * 0.45, p.h * 0.86, 1.3)
        K.chicken(p, "blue", p.w * 0.86, p.h * 0.9, 1.3, eyes="happy", wing_l=90, pupil=(-0.8, 0))
        K.sparkle(p, p.w * 0.55, p.h * 0.44, 18)
        K.sparkle(p, p.w * 0.3, p.h * 0.38, 12)

    def aboard(p):
        _course(p, horizon=p.h * 0.4)

        def riders(q):
            K.chicken(q, "blue", -92, -74, 0.95, eyes="wide", pupil=(0.6, 0))
            K.chicken(q, "red", -30, -74, 0.95, eyes="happy", lid=0.3)
            P.golf_ball(q, 0, -110, 12)
            K.chicken(q, "yellow", 48, -70, 0.95, brow=1.0, eyes="open", beak=0.2, lid=0.3, wing_r=60)
        P.golf_cart(p, p.w * 0.5, p.h * 0.86, 1.4, riders=riders)
    return K.page(K.cols(2), [keys, aboard])


def _riders(scared=True, dizzy=False):
    eyes = "x" if dizzy else ("wide" if scared else "happy")
    beak = 0.3 if dizzy else 1.0

    def riders(q):
        fx = (("stars", 0.4),) if dizzy else ()
        K.chicken(q, "blue", -92, -74, 0.95, eyes=eyes, beak=beak, wing_l=80, lean=-8, fx=fx)
        K.chicken(q, "red", -30, -74, 0.95, eyes=eyes, beak=beak, wing_r=60, lean=-8, fx=fx)
        K.chicken(q, "yellow", 48, -70, 0.95, eyes=eyes, beak=beak, lean=-8, fx=fx)
    return riders


def page4():
    def zoom(p):
        _course(p, horizon=p.h * 0.4)
        P.golf_cart(p, p.w * 0.55, p.h * 0.86, 1.4, riders=_riders(False), wheel_turn=30)
        K.motion(p, p.w * 0.32, p.h * 0.7, 1, 0, n=4, length=120, spread=24)
        P.dust(p, p.w * 0.28, p.h * 0.84, 30, n=3)

    def jump(p):
        _course(p, horizon=p.h * 0.5)
        # the hump the cart has just taken off from
        p.add(P.path("M-60 %s Q%s %s %s %s Z" % (p.h + 10, p.w * 0.25, p.h * 0.18, p.w * 0.62, p.h + 10),
                     fill="#5aa836", stroke=P.OUTLINE, stroke_width=3.0))
        p.add('<g transform="rotate(-12 %s %s)">' % (p.w * 0.62, p.h * 0.45))
        P.golf_cart(p, p.w * 0.62, p.h * 0.45, 1.2, riders=_riders(True), wheel_turn=50)
        p.add("</g>")
        K.motion(p, p.w * 0.4, p.h * 0.4, 1, -0.3, n=4, length=120, spread=26)
        K.mark(p, p.w * 0.86, p.h * 0.2, "!", s=1.2)
    return K.page(K.cols(2), [zoom, jump])


def page5():
    def bunker(p):
        _course(p, horizon=p.h * 0.35, bunker=(p.w * 0.5, p.h * 0.8, 260))
        P.golf_cart(p, p.w * 0.5, p.h * 0.86, 1.2, riders=_riders(True))
        for k in range(7):
            K.puff(p, p.w * (0.2 + k * 0.1), p.h * (0.62 + (k % 2) * 0.08), 34, colour=P.SAND[0], seed=70 + k)
        K.mark(p, p.w * 0.5, p.h * 0.18, "!", s=1.4)

    def stuck(p):
        _course(p, horizon=p.h * 0.35, bunker=(p.w * 0.5, p.h * 0.86, 300))
        P.golf_cart(p, p.w * 0.5, p.h * 0.92, 1.2, riders=None, wheel_turn=70)
        for x in (0.33, 0.66):
            K.motion(p, p.w * x, p.h * 0.92, -1, 0.3, n=3, length=40, spread=10)
        K.chicken(p, "red", p.w * 0.15, p.h * 0.92, 1.0, eyes="shut", brow=-0.8, lean=-20, wing_l=60, wing_r=60,
                  fx=(("sweat",),))
        K.chicken(p, "blue", p.w * 0.86, p.h * 0.86, 1.0, lid=0.5, brow=-0.6, pupil=(-0.6, 0.5))
        K.chicken(p, "yellow", p.w * 0.56, p.h * 0.72, 0.8, brow=1.0, teeth=True, beak=0.1, fx=(("shake",),))
    return K.page(K.cols(2), [bunker, stuck])


def page6():
    def push(p):
        _course(p, horizon=p.h * 0.35, bunker=(p.w * 0.45, p.h * 0.86, 240))
        P.golf_cart(p, p.w * 0.5, p.h * 0.9, 1.1)
        K.chicken(p, "red", p.w * 0.12, p.h * 0.9, 1.0, eyes="shut", brow=-1.0, teeth=True, lean=-30,
                  wing_l=70, wing_r=70, fx=(("sweat",),))
        K.chicken(p, "blue", p.w * 0.24, p.h * 0.92, 1.0, eyes="shut", brow=-1.0, lean=-30, wing_l=70,
                  wing_r=70, fx=(("sweat",),))

    def out(p):
        _course(p, horizon=p.h * 0.35, bunker=(p.w * 0.2, p.h * 0.86, 200))
        K.speed_burst(p, p.w * 0.7, p.h * 0.6, "#fff2a8")
        P.golf_cart(p, p.w * 0.66, p.h * 0.84, 1.1, wheel_turn=20)
        K.chicken(p, "yellow", p.w * 0.66 + 48 * 1.1, p.h * 0.84 - 70 * 1.1, 1.0, eyes="happy", beak=0.8,
                  lean=-6)
        P.dust(p, p.w * 0.3, p.h * 0.8, 36, n=3, colour=P.SAND[0])
        K.chicken(p, "red", p.w * 0.12, p.h * 0.96, 0.9, eyes="x", sy=0.7, lean=-80)
        K.chicken(p, "blue", p.w * 0.3, p.h * 0.96, 0.9, eyes="x", sy=0.7, lean=80)
        K.motion(p, p.w * 0.5, p.h * 0.72, 1, 0, n=3, length=90)

    def wait(p):
        _course(p, horizon=p.h * 0.35)

        def driver(q):
            K.chicken(q, "yellow", 48, -70, 0.95, eyes="happy", beak=0.4, wing_r=70)
        P.golf_cart(p, p.w * 0.55, p.h * 0.86, 1.0, riders=driver)
        K.chicken(p, "red", p.w * 0.16, p.h * 0.92, 0.9, brow=1.0, teeth=True, beak=0.1, wing_l=60,
                  fx=(("shake",),))
        K.chicken(p, "blue", p.w * 0.34, p.h * 0.95, 0.9, brow=1.0, lid=0.4, beak=0.0, wing_r=60)
        K.mark(p, p.w * 0.25, p.h * 0.4, "!", s=1.2)
    return K.page(K.cols(3), [push, out, wait])


def page7():
    def pond(p):
        _course(p, horizon=p.h * 0.35, pond=(p.w * 0.5, p.h * 0.78, 340))
        P.golf_cart(p, p.w * 0.5, p.h * 0.76, 1.2, riders=_riders(True), wheel_turn=40)
        for k in range(9):
            K.drop(p, p.w * (0.25 + k * 0.06), p.h * (0.58 + (k % 3) * 0.05), 1.0)
        K.motion(p, p.w * 0.22, p.h * 0.62, 1, 0, n=3, length=100)

    def wet(p):
        _course(p, horizon=p.h * 0.35, pond=(p.w * 0.3, p.h * 0.84, 200))
        P.golf_cart(p, p.w * 0.62, p.h * 0.86, 1.2, riders=_riders(True))
        for k in range(12):
            K.drop(p, p.w * (0.38 + (k * 0.047) % 0.5), p.h * (0.3 + (k * 0.07) % 0.3), 0.8)
    return K.page(K.cols(2), [pond, wet])


def page8():
    def green(p):
        _course(p, horizon=p.h * 0.4)
        P.flag(p, p.w * 0.75, p.h * 0.8, 1.4)
        P.golf_cart(p, p.w * 0.36, p.h * 0.88, 1.3, riders=_riders(dizzy=True))
        P.dust(p, p.w * 0.12, p.h * 0.86, 30, n=2)
    return K.page(K.splash(), [green])


def page9():
    def lay(p):
        _course(p, horizon=p.h * 0.4)
        P.flag(p, p.w * 0.6, p.h * 0.82, 1.6)
        K.chicken(p, "red", p.w * 0.4, p.h * 0.88, 1.6, eyes="happy", wing_front="r", lean=12)
        P.golf_ball(p, p.w * 0.52, p.h * 0.8, 14)
        K.heart(p, p.w * 0.3, p.h * 0.32, 1.1)

    def brood(p):
        _course(p, horizon=p.h * 0.4)
        P.flag(p, p.w * 0.75, p.h * 0.84, 1.6)
        K.chicken(p, "red", p.w * 0.5, p.h * 0.86, 1.6, lid=1.0, cheek=0.5, sy=0.86)
        K.chicken(p, "blue", p.w * 0.16, p.h * 0.9, 1.1, eyes="open", lid=0.4, brow=-0.4, pupil=(0.6, 0))
        K.chicken(p, "yellow", p.w * 0.9, p.h * 0.9, 1.0, pupil=(-0.6, 0), tilt=12)
        K.mark(p, p.w * 0.9, p.h * 0.5, "?", colour="#ffd23a")
    return K.page(K.cols(2), [lay, brood])


def page10():
    def rain(p):
        _course(p, horizon=p.h * 0.4)
        for k in range(11):
            x = p.w * (0.08 + (k * 0.083) % 0.9)
            y = p.h * (0.08 + (k * 0.13) % 0.6)
            P.golf_ball(p, x, y, 14)
            K.motion(p, x, y, 0.3, 1, n=2, length=40, spread=12)
        K.chicken(p, "blue", p.w * 0.2, p.h * 0.92, 1.2, eyes="wide", beak=1.0, pupil=(0, -0.9), wing_l=70,
                  wing_r=70)
        K.chicken(p, "yellow", p.w * 0.8, p.h * 0.92, 1.1, eyes="wide", beak=1.0, pupil=(0, -0.9), wing_l=70,
                  wing_r=70)

    def bonk(p):
        _course(p, horizon=p.h * 0.4)
        K.chicken(p, "red", p.w * 0.5, p.h * 0.9, 1.8, eyes="x", beak=0.5, fx=(("stars", 0.8),))
        P.golf_ball(p, p.w * 0.62, p.h * 0.28, 16)
        K.motion(p, p.w * 0.62, p.h * 0.28, -0.3, -1, n=2, length=40)
        for k in range(4):
            P.golf_ball(p, p.w * (0.2 + k * 0.2), p.h * 0.93, 12)
    return K.page(K.cols(2), [rain, bonk])


def page11():
    def flee(p):
        _course(p, horizon=p.h * 0.42)
        P.sun(p, p.w * 0.88, 70, 34)
        for k in range(6):
            x, y = p.w * (0.08 + k * 0.08), p.h * (0.1 + (k % 3) * 0.1)
            P.golf_ball(p, x, y, 12)
            K.motion(p, x, y, 0.4, 1, n=2, length=30, spread=10)

        def riders(q):
            K.chicken(q, "yellow", 48, -70, 0.95, eyes="wide", beak=1.0, fx=(("stars", 0.3),))
            K.chicken(q, "blue", -96, -74, 0.9, eyes="wide", beak=1.0, wing_l=80, fx=(("stars", 1.0),))
            for k in range(8):
                P.golf_ball(q, -66 + (k % 4) * 22, -84 - (k // 4) * 16, 11)
            K.chicken(q, "red", -34, -100, 0.9, lid=1.0, cheek=0.6, sy=0.9)
        P.golf_cart(p, p.w * 0.6, p.h * 0.88, 1.4, riders=riders, wheel_turn=30)
        K.heart(p, p.w * 0.53, p.h * 0.4, 1.0)
        K.heart(p, p.w * 0.58, p.h * 0.32, 0.8)
        K.motion(p, p.w * 0.36, p.h * 0.74, 1, 0, n=4, length=130, spread=24)
        P.dust(p, p.w * 0.3, p.h * 0.86, 32, n=3)
    return K.page(K.splash(), [flee])


def pages():
    return [page1(), page2(), page3(), page4(), page5(), page6(), page7(), page8(), page9(), page10(), page11()]


def cover(p):
    """The golf cart racing with the three aboard."""
    _course(p, horizon=p.h * 0.45)
    P.golf_cart(p, p.w * 0.52, p.h * 0.86, 0.45, riders=_riders(True), wheel_turn=30)
    K.motion(p, p.w * 0.18, p.h * 0.7, 1, 0, n=3, length=30, spread=10, width=3.0)
    P.golf_ball(p, p.w * 0.8, p.h * 0.22, 8)
