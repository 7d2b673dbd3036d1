#!/usr/bin/env python3
"""Checks of the menu pictures: every name the manifest gives the menu sheets and panels is
generated with a size that fits where the game puts it, and every "-down" picture is its "-up"
picture pressed: the same frame size, darker, and lower."""

import os
import subprocess
import sys
import tempfile
import shutil
import unittest

ROOT = os.environ.get("VANTORRA_SOURCE_DIR") or os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "art"))
import art_test as A  # noqa: E402  (manifest reading, SVG sizes and rendering)

UI = os.path.join(A.ARTGEN, "ui")
SHEETS = ("common", "levelcomplete", "gamescenemenu", "gamemenu")
IMAGES = ("panel-large.pvr.ccz", "panel-arsenal.pvr.ccz", "gray_blocker.png", "chapter-level-title.png")


def setUpModule():
    A.GEN = tempfile.mkdtemp(prefix="uiart-test-")
    env = dict(os.environ, PYTHONPATH=A.ARTGEN, PYTHONDONTWRITEBYTECODE="1")
    for script in sorted(os.listdir(UI)):
        if script.startswith("gen_") and script.endswith(".py"):
            subprocess.run([sys.executable, os.path.join(UI, script), "--out", A.GEN], check=True, env=env,
                           stdout=subprocess.DEVNULL)


def tearDownModule():
    shutil.rmtree(A.GEN, ignore_errors=True)


def sheet_names():
    sections = A.manifest()
    return [(sheet, name) for sheet in SHEETS for name in sections[("sheet", sheet)]]


def pairs():
    return [(sheet, name, name.replace("-up.png", "-down.png")) for sheet, name in sheet_names()
            if name.endswith("-up.png")]


class FramesTest(unittest.TestCase):
    def test_every_menu_name_exists_and_fits_its_place(self):
        names = sheet_names()
        self.assertGreater(len(names), 70)
        for sheet, name in names:
            p = A.frame_path(sheet, name)
            self.assertTrue(os.path.exists(p), "%s (%s) was not generated" % (name, sheet))
            w, h = A.svg_size(p)
            self.assertTrue(16 <= w <= 800 and 16 <= h <= 200, "%s is %gx%g" % (name, w, h))
            # HUD and pause-row buttons stand 90 apart
            hud = sheet == "gamescenemenu" or "-shadowdark-" in name
            if hud and name.startswith("button-"):
                self.assertLessEqual(w, 85, name)

    def test_panels_and_images(self):
        sizes = {
            "panel-large.pvr.ccz": ((760, 840), (480, 560)),
            "panel-arsenal.pvr.ccz": ((880, 960), (520, 600)),
            "gray_blocker.png": ((2, 64), (2, 64)),
            "chapter-level-title.png": ((400, 640), (60, 120)),
        }
        for name in IMAGES:
            p = A.image_path(name)
            self.assertTrue(os.path.exists(p), name)
            w, h = A.svg_size(p)
            (w0, w1), (h0, h1) = sizes[name]
            self.assertTrue(w0 <= w <= w1 and h0 <= h <= h1, "%s is %gx%g" % (name, w, h))

    def test_every_down_picture_has_its_up_size(self):
        self.assertGreater(len(pairs()), 20)
        for sheet, up, down in pairs():
            self.assertTrue(os.path.exists(A.frame_path(sheet, down)), down)
            self.assertEqual(A.svg_size(A.frame_path(sheet, up)), A.svg_size(A.frame_path(sheet, down)), up)


def stats(img):
    """Top opaque row and the mean brightness of the opaque pixels."""
    top, total, n = None, 0, 0
    for y in range(img.h):
        for x in range(img.w):
            r, g, b, a = img.rgba(x, y)
            if a > 200:
                top = y if top is None else top
                total += r + g + b
                n += 1
    return top, total / max(1, n), n / float(img.w * img.h)


@unittest.skipIf(A.RSVG is None, "rsvg-convert is not installed")
class PressedTest(unittest.TestCase):
    def test_down_pictures_are_pressed_darker_and_lower(self):
        for sheet, up, down in pairs():
            with self.subTest(button=up):
                tu, lu, share = stats(A.render(A.frame_path(sheet, up)))
                td, ld, _ = stats(A.render(A.frame_path(sheet, down)))
                self.assertGreater(share, 0.3, "the button fills its frame")
                self.assertEqual(td - tu, 2)
                self.assertLess(ld, lu * 0.98)
                self.assertGreater(ld, lu * 0.85)

    def test_no_frame_is_blank(self):
        for sheet, name in sheet_names():
            with self.subTest(frame=name):
                _, _, share = stats(A.render(A.frame_path(sheet, name)))
                self.assertGreater(share, 0.05)


if __name__ == "__main__":
    unittest.main()
