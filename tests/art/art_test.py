#!/usr/bin/env python3
"""Checks of the picture generators' output: every frame the manifest names for the gameplay
sheets exists with a sane size, animation frames line up, the chickens' drawn bodies lie on their
physics polygons, the ground pictures' hill edges land on the relief bodies, hill strips tile.

The generators run into a temporary folder, with the fixture relief tests/fixtures/art/relief1.xml
standing in for the level reliefs. Pixel checks render with rsvg-convert and are skipped when it
is not installed."""

import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

ROOT = os.environ.get("VANTORRA_SOURCE_DIR") or os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ARTGEN = os.path.join(ROOT, "tools", "artgen")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "art")
sys.path.insert(0, ARTGEN)

GEN = None
RSVG = shutil.which("rsvg-convert")

# The sheets this generator set fills completely, and the single names it adds elsewhere.
OWN_SHEETS = {"all-objects", "red", "blue", "yellow", "effects", "weapon-explosion", "basic", "snow", "wildwest"}
OWN_FRAMES = {("title", "title-screen-glow.png")}
OWN_IMAGES = re.compile(r"^(basic|snow|wildwest)-sky\.pvr\.ccz$|^snowflake\.png$|^title-screen-dust-ring\.pvr\.ccz$|^bg")


def setUpModule():
    global GEN
    GEN = tempfile.mkdtemp(prefix="artgen-test-")
    env = dict(os.environ, PYTHONPATH=ARTGEN, PYTHONDONTWRITEBYTECODE="1")
    for script in sorted(os.listdir(ARTGEN)):
        if script.startswith("gen_") and script.endswith(".py"):
            subprocess.run([sys.executable, os.path.join(ARTGEN, script), "--out", GEN, "--levels", FIXTURES],
                           check=True, env=env, stdout=subprocess.DEVNULL)


def tearDownModule():
    shutil.rmtree(GEN, ignore_errors=True)


# ---------------------------------------------------------------------------------------------
# helpers


def expand(line):
    """Names of one manifest line ("pattern | list ; list")."""
    pattern, _, lists = line.partition(" | ")
    pattern = pattern.strip()
    if not lists:
        return [pattern]
    values = []
    for lst in lists.split(" ; "):
        vals = []
        for part in lst.strip().split(","):
            m = re.fullmatch(r"(\d+)-(\d+)", part)
            if m:
                vals.extend(range(int(m.group(1)), int(m.group(2)) + 1))
            else:
                vals.append(int(part) if part.isdigit() else part)
        values.append(vals)
    out = [()]
    for vals in values:
        out = [o + (v,) for o in out for v in vals]
    return [pattern % o for o in out]


def manifest():
    """(section, sheet or None) -> names."""
    sections = {}
    key = None
    with open(os.path.join(ROOT, "assets", "MANIFEST"), encoding="utf-8") as fh:
        for raw in fh:
            line = raw.split("#", 1)[0].rstrip() if not raw.lstrip().startswith("#") else ""
            if not line.strip():
                continue
            m = re.fullmatch(r"\[(\w+)(?: (.+))?\]", line.strip())
            if m:
                key = (m.group(1), m.group(2))
                sections.setdefault(key, [])
                continue
            sections[key].extend(expand(line.strip()))
    return sections


def svg_size(path):
    root = ET.parse(path).getroot()
    return float(root.get("width")), float(root.get("height"))


def frame_path(sheet, frame):
    return os.path.join(GEN, "art", "sheets", sheet, frame[:-4] + ".svg")


def image_path(name):
    return os.path.join(GEN, "art", "images", name + ".svg")


def render(svg):
    """RGBA rows of an SVG rendered at its own size."""
    png = subprocess.run([RSVG, svg], check=True, stdout=subprocess.PIPE).stdout
    return decode_png(png)


def decode_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        ln, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + ln]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype == 6 and interlace == 0, "expects 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(line)
        prev = line
    return Image(w, h, rows)


class Image:
    def __init__(self, w, h, rows):
        self.w, self.h, self.rows = w, h, rows

    def alpha(self, x, y):
        x, y = int(x), int(y)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return 0
        return self.rows[y][x * 4 + 3]

    def rgba(self, x, y):
        r = self.rows[int(y)]
        return tuple(r[int(x) * 4:int(x) * 4 + 4])


def point_in(poly, x, y):
    inside = False
    for i in range(len(poly)):
        x1, y1 = poly[i - 1]
        x2, y2 = poly[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def dist_to_poly(poly, x, y):
    best = 1e9
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


# ---------------------------------------------------------------------------------------------


class FramesTest(unittest.TestCase):
    def test_every_manifest_name_of_the_gameplay_sheets_exists_with_a_sane_size(self):
        sections = manifest()
        checked = 0
        for (kind, sheet), names in sections.items():
            for name in names:
                if kind == "sheet" and (sheet in OWN_SHEETS or (sheet, name) in OWN_FRAMES):
                    p = frame_path(sheet, name)
                elif kind == "image" and OWN_IMAGES.match(name):
                    if name.startswith("bg") and not re.fullmatch(r"bg[a-z]+0001\.png\.pvr\.ccz", name):
                        continue  # only background 1 has a fixture relief
                    p = image_path(name)
                else:
                    continue
                self.assertTrue(os.path.exists(p), "%s (%s) was not generated" % (name, sheet))
                w, h = svg_size(p)
                self.assertTrue(8 <= w <= 2048 and 8 <= h <= 2048, "%s is %gx%g" % (name, w, h))
                checked += 1
        self.assertGreater(checked, 350)

    def test_frames_of_one_animation_share_one_size(self):
        groups = {}
        for sheet in ("red", "blue", "yellow", "effects", "weapon-explosion"):
            folder = os.path.join(GEN, "art", "sheets", sheet)
            for fn in os.listdir(folder):
                m = re.fullmatch(r"(.+?)(\d{4})\.svg", fn)
                if m:
                    groups.setdefault((sheet, m.group(1)), set()).add(svg_size(os.path.join(folder, fn)))
        groups[("all-objects", "bomb")] = {svg_size(frame_path("all-objects", "bomb%04d.png" % k)) for k in range(1, 11)}
        for key, sizes in groups.items():
            self.assertEqual(len(sizes), 1, "%s has frames of sizes %s" % (key, sizes))

    def test_variants_keep_the_long_pieces_long(self):
        # the size variants exist so that long boards are not stretched: ~10:1, 15:1, 20:1
        for base in ("figures_box_horizontal_wood", "figures_box_vertical_wood"):
            ratios = []
            for v in ("", "2", "3", "4"):
                w, h = svg_size(frame_path("all-objects", base + v + ".png"))
                ratios.append(max(w, h) / min(w, h))
            self.assertLess(ratios[0], 7)
            for r, want in zip(ratios[1:], (10, 15, 20)):
                self.assertAlmostEqual(r, want, delta=want * 0.15)

    def test_generators_are_repeatable_and_remove_what_they_no_longer_make(self):
        other = tempfile.mkdtemp(prefix="artgen-again-")
        try:
            env = dict(os.environ, PYTHONPATH=ARTGEN, PYTHONDONTWRITEBYTECODE="1")
            run = lambda levels: subprocess.run([sys.executable, os.path.join(ARTGEN, "gen_ground.py"), "--out", other,
                                                 "--levels", levels], check=True, env=env, stdout=subprocess.DEVNULL)
            run(FIXTURES)
            name = "bgsnow0001.png.pvr.ccz.svg"
            with open(os.path.join(other, "art", "images", name)) as a, open(image_path("bgsnow0001.png.pvr.ccz")) as b:
                self.assertEqual(a.read(), b.read())
            empty = os.path.join(other, "no-reliefs")
            os.makedirs(empty)
            run(empty)
            self.assertFalse(os.path.exists(os.path.join(other, "art", "images", name)))
        finally:
            shutil.rmtree(other, ignore_errors=True)


    def test_a_broken_relief_file_is_named_and_the_others_are_still_drawn(self):
        work = tempfile.mkdtemp(prefix="artgen-broken-")
        try:
            levels = os.path.join(work, "levels")
            os.makedirs(levels)
            shutil.copy(os.path.join(FIXTURES, "relief1.xml"), os.path.join(levels, "relief2.xml"))
            with open(os.path.join(levels, "relief3.xml"), "w") as fh:
                fh.write("<relief><item type=\"BOX_GROUND\" x=\"1\"")
            env = dict(os.environ, PYTHONPATH=ARTGEN, PYTHONDONTWRITEBYTECODE="1")
            res = subprocess.run([sys.executable, os.path.join(ARTGEN, "gen_ground.py"), "--out", work, "--levels", levels],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            self.assertEqual(res.returncode, 0)
            self.assertIn("relief3.xml", res.stderr)
            images = os.path.join(work, "art", "images")
            self.assertTrue(os.path.exists(os.path.join(images, "bgwildwest0002.png.pvr.ccz.svg")))
            self.assertFalse(any(n.startswith("bgbasic0003") for n in os.listdir(images)))
        finally:
            shutil.rmtree(work, ignore_errors=True)


@unittest.skipIf(RSVG is None, "rsvg-convert is not installed")
class PixelsTest(unittest.TestCase):
    def opaque_share(self, img):
        n = sum(1 for y in range(img.h) for x in range(img.w) if img.alpha(x, y) > 128)
        return n / float(img.w * img.h)

    def test_every_animation_frame_shows_something_and_differs_from_the_rest_pose(self):
        for colour, count in (("red", 24), ("blue", 22), ("yellow", 21)):
            with open(frame_path(colour, "%s0001.png" % colour)) as fh:
                rest = fh.read()
            for k in range(2, count + 1):
                with open(frame_path(colour, "%s%04d.png" % (colour, k))) as fh:
                    self.assertNotEqual(fh.read(), rest, "%s frame %d is the rest pose" % (colour, k))
        for sheet, name in (("red", "red0002.png"), ("effects", "expbomb0003.png"), ("effects", "flame0005.png"),
                            ("blue", "blue_feathers0010.png"), ("yellow", "yellow_exploded0013.png"),
                            ("weapon-explosion", "weapon-missile.png"), ("all-objects", "figures_box_tnt.png")):
            share = self.opaque_share(render(frame_path(sheet, name)))
            self.assertGreater(share, 0.04, "%s looks empty" % name)

    def test_chicken_bodies_lie_on_their_physics_polygons(self):
        import rig
        for colour in ("red", "blue", "yellow"):
            uw, uh = rig.NOMINAL[colour]
            w, h = uw, uh  # half extents in frame px at 2 px per level unit
            # the body polygon the rig draws around; tests/game (ChickenOutline) proves it is the
            # physics body's
            cx, cy = rig.body_centre(colour)
            poly = [(cx + x, cy + y) for x, y in rig.chicken_polygon(colour, w, h)]
            img = render(frame_path(colour, "%s0001.png" % colour))
            inside = covered = 0
            feet_top = max(p[1] for p in poly) - 10  # between the legs the body is open
            for y in range(int(feet_top)):
                for x in range(img.w):
                    if point_in(poly, x + .5, y + .5) and dist_to_poly(poly, x + .5, y + .5) > 4:
                        inside += 1
                        covered += img.alpha(x, y) > 200
            self.assertGreater(covered / inside, 0.95, "%s: the polygon is not filled by the drawing" % colour)
            # the outline follows the polygon's sides: probes just outside each side are clear,
            # except where wings, tail and crest stand out
            lowest = max(y for y in range(img.h) for x in range(img.w) if img.alpha(x, y) > 128)
            self.assertAlmostEqual(lowest, max(p[1] for p in poly), delta=3, msg="%s: feet off the bottom" % colour)
            near = far = 0
            for y in range(img.h):
                for x in range(img.w):
                    if img.alpha(x, y) > 128:
                        d = 0 if point_in(poly, x + .5, y + .5) else dist_to_poly(poly, x + .5, y + .5)
                        near += d <= 7
                        far += d > 7
            self.assertGreater(near / float(near + far), 0.85, "%s: the drawing strays from its body" % colour)

    def test_every_chicken_wears_a_comb_and_wattle_sized_to_its_character(self):
        import rig
        # comb-red pixels above the body polygon's top (the comb) and below the beak (the wattle),
        # in the rest pose: each colour has both, and the heavy red has the biggest comb, the chick
        # the smallest
        def comb_red(px):
            r, g, b, a = px
            return a > 200 and r > 130 and g < 32 and b < 60  # the body's reds are all greener
        combs = {}
        for colour in ("red", "blue", "yellow"):
            w, h = rig.NOMINAL[colour]
            cx, cy = rig.body_centre(colour)
            poly = [(cx + x, cy + y) for x, y in rig.chicken_polygon(colour, w, h)]
            top = min(p[1] for p in poly)
            build = rig.build(colour)
            beak_y = cy + build.beak_y
            img = render(frame_path(colour, "%s0001.png" % colour))
            comb = sum(comb_red(img.rgba(x, y)) for y in range(0, int(top) + 6) for x in range(img.w))
            wattle = sum(comb_red(img.rgba(x, y)) for y in range(int(beak_y), int(beak_y + 3 * build.beak_w))
                         for x in range(int(cx - build.beak_w), int(cx + build.beak_w)))
            self.assertGreater(comb, 15, "%s has no comb" % colour)
            self.assertGreater(wattle, 5, "%s has no wattle" % colour)
            combs[colour] = comb
        self.assertGreater(combs["red"], combs["blue"])
        self.assertGreater(combs["blue"], combs["yellow"])

    def test_ground_picture_edges_land_on_the_relief_bodies(self):
        # points on open top edges of the fixture relief (level units, y up) with the outward
        # normal there
        s20, c20 = math.sin(math.radians(20)), math.cos(math.radians(20))
        r2 = math.sqrt(0.5)
        edges = [
            (20, -330, 0, 1), (300, -330, 0, 1),          # the floor, left of and between the hills
            (70, -280, -r2, r2), (120, -230, 0, 1),       # the hill's left flank and its top
            (380, -270, 0, 1),                            # the boulder's top
            (250, -188, 0, 1),                            # the floating ledge
            (640, -270, 0, 1),                            # the trapeze, wide side up
            (500 + 20 * s20, -320 + 20 * c20, s20, c20),  # the slab tilted by 20 degrees
        ]
        for theme, g in (("basic", -3), ("snow", -5), ("wildwest", -10)):
            img = render(image_path("bg%s0001.png.pvr.ccz" % theme))
            self.assertEqual((img.w, img.h), (1136, 640))
            for x, y, nx, ny in edges:
                px = 568 + 1.5 * (x - 320)
                py = 320 + (g - 320) - 1.5 * y
                inner = img.alpha(px - nx * 4, py + ny * 4)
                outer = img.alpha(px + nx * 6, py - ny * 6)
                self.assertEqual(inner, 255, "%s: no ground just below %s" % (theme, (x, y)))
                self.assertLess(outer, 26, "%s: ground drawn above the body at %s" % (theme, (x, y)))
            # well above every body the picture is clear, so the sky shows through; the chicken
            # and the hidden ball of the fixture are no ground
            for x, y in ((320, 0), (300, -150), (560, -100)):
                px, py = 568 + 1.5 * (x - 320), 320 + (g - 320) - 1.5 * y
                self.assertEqual(img.alpha(px, py), 0, "%s: something drawn at %s" % (theme, (x, y)))

    def test_stacked_bodies_meet_without_a_seam(self):
        # the fixture's trapeze stands on the floor (their edges meet at y -330): where two bodies
        # touch inside the ground, the earth goes on as if they were one, without a light or dark
        # line along the join (the wild-west canyons stack their mesas on a floor like this)
        for theme, g in (("basic", -3), ("snow", -5), ("wildwest", -10)):
            img = render(image_path("bg%s0001.png.pvr.ccz" % theme))
            seam = 320 + (g - 320) + 1.5 * 330
            for x in (625, 640, 655):
                px = 568 + 1.5 * (x - 320)
                shade = lambda py: sum(img.rgba(px, py)[:3])
                around = (shade(seam - 3) + shade(seam + 3)) / 2.0
                for py in (math.floor(seam) - 1, math.floor(seam), math.ceil(seam)):
                    self.assertLess(abs(shade(py) - around), 12,
                                    "%s: a seam at level (%s, -330), picture row %d" % (theme, x, py))

    def test_the_lip_of_open_ground_ends_at_the_wall_rising_from_it(self):
        # the fixture's post stands on the floor with its right wall at x 250: the floor's lip
        # starts there and does not reach in under the post (its scallops used to poke out)
        for theme, g in (("basic", -3), ("snow", -5), ("wildwest", -10)):
            img = render(image_path("bg%s0001.png.pvr.ccz" % theme))
            top = 320 + (g - 320) + 1.5 * 330
            wall = 568 + 1.5 * (250 - 320)
            shade = lambda px, py: img.rgba(px, py)[:3]
            for py in range(int(top) + 2, int(top) + 18, 2):
                under, deeper = shade(wall - 2, py), shade(wall - 12, py)
                self.assertLess(sum(abs(a - b) for a, b in zip(under, deeper)), 30,
                                "%s: the lip reaches under the post at picture row %d" % (theme, py))
            self.assertGreater(sum(abs(a - b) for a, b in zip(shade(wall + 6, top + 6), shade(wall - 12, top + 6))),
                               60, "%s: no lip right of the post" % theme)

    def test_hill_strips_join_without_a_step(self):
        for theme in ("basic", "snow", "wildwest"):
            for strip in ("hills-background", "hills-foreground"):
                img = render(frame_path(theme, "%s-%s.png" % (theme, strip)))

                def crest(x):
                    return next(y for y in range(img.h) if img.alpha(x, y) > 128)
                self.assertLessEqual(abs(crest(0) - crest(img.w - 1)), 2, "%s-%s" % (theme, strip))

    def test_the_bomb_fuse_burns_down(self):
        lengths = []
        for k in range(1, 11):
            img = render(frame_path("all-objects", "bomb%04d.png" % k))
            lengths.append(sum(1 for y in range(0, 22) for x in range(img.w) if img.alpha(x, y) > 128))
        self.assertTrue(all(a > b for a, b in zip(lengths, lengths[1:])), lengths)


if __name__ == "__main__":
    unittest.main()
