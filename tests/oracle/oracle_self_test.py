#!/usr/bin/env python3
"""Checks of the reference drawing run on its own, before it judges the renderer.

The reference traces all frames at once as arrays. Here a plain step-by-step
version, one frame at a time with scalar extended reals, must produce the same
set-pixel calls, and the painting must match a plain loop over those calls.
The known edge cases of a run (fixed point at c = (0, 0), c already outside
the escape circle, palette values, counters) are checked as well.
"""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_picture_oracle as oracle  # noqa: E402

LD = np.longdouble


def literal_frame(run, f):
    """One frame traced the plain way; returns its list of (px, py)."""
    cx = ((run.cx_end - run.cx_start) * LD(f)) / LD(run.last_frame) + run.cx_start
    cy = ((run.cy_end - run.cy_start) * LD(f)) / LD(run.last_frame) + run.cy_start
    x, y = cx, cy
    slots = [(x, y)] * 11
    w = 11
    h = 0
    points = []
    for _ in range(run.last_step + 1):
        if x * x + y * y >= LD(3):
            break
        x_next = (run.k4 * x - run.k1 * y) * (run.k3 * x + y) + cx
        y_next = ((run.k2 * LD(2)) * x) * y + cy
        slots[w % 10] = (x, y)
        for slot_x, slot_y in slots:
            if (slot_x - x_next) * (slot_x - x_next) + (slot_y - y_next) * (slot_y - y_next) == LD(0):
                h += 1
        if h > 3:
            break
        w += 1
        x, y = x_next, y_next
        points.append((int(np.rint(x * LD(480))) + 500, int(np.rint(y * LD(360))) + 275))
    return points


def calls_of_frame(frame, px, py, f):
    selected = frame == f
    return list(zip(px[selected].tolist(), py[selected].tolist()))


class PaletteTest(unittest.TestCase):
    def test_ring_values(self):
        palette = oracle.build_palette()
        self.assertEqual(palette.size, 129280)
        self.assertEqual(palette[0], 0x0000FF)
        self.assertEqual(palette[255], 0x00FFFF)
        self.assertEqual(palette[256], 0x00FFFF)
        self.assertEqual(palette[511], 0x00FF00)
        self.assertEqual(palette[767], 0xFFFF00)
        self.assertEqual(palette[1023], 0xFF0000)
        self.assertEqual(palette[1024], 0xFF0000)
        self.assertEqual(palette[1279], 0x0000FF)
        self.assertEqual(palette[1280], 0x0000FF)
        self.assertEqual(palette[18999], 0xC80037)
        self.assertTrue(np.array_equal(palette[:128000], palette[1280:129280]))


class ParametersTest(unittest.TestCase):
    def test_coefficients_are_one_without_extra(self):
        run = oracle.RunParameters([0, 1, 1, 0, 0])
        for k in (run.k1, run.k2, run.k3, run.k4):
            self.assertEqual(k, LD(1))

    def test_extra_coefficients(self):
        run = oracle.RunParameters([0, 0, 24, 8, 12, 1, 1, 0, 0], extra=True)
        self.assertEqual(run.k1, LD("0.4"))
        self.assertEqual(run.k2, LD(24) / LD(20) + LD("0.4"))
        self.assertTrue(abs(float(run.k2) - 1.6) < 1e-15)
        self.assertTrue(abs(float(run.k3) - 0.8) < 1e-15)
        self.assertTrue(abs(float(run.k4) - 1.0) < 1e-15)

    def test_sweeps(self):
        run = oracle.RunParameters([0, 1, 1, 0, 199])
        self.assertEqual((run.cx_start, run.cx_end), (LD("-1.3"), LD("0.5")))
        self.assertEqual(run.cy_start, LD(1))
        self.assertEqual(run.cy_end, LD(1) - LD(199) / LD(100))
        run = oracle.RunParameters([0, 1, 0, 5, 6])
        self.assertEqual((run.cx_start, run.cx_end), (LD("0.5"), LD("-1.3")))
        run = oracle.RunParameters([0, 0, 1, 199, 0])
        self.assertEqual((run.cy_start, run.cy_end), (LD(-1), LD(1)))
        self.assertEqual(run.cx_start, LD("0.5") - LD(199) / LD(100))
        self.assertEqual(run.cx_end, LD("0.5"))
        run = oracle.RunParameters([0, 0, 0, 0, 0])
        self.assertEqual((run.cy_start, run.cy_end), (LD(1), LD(-1)))
        cx, cy = run.frame_c([0, 1500])
        self.assertEqual((cx[0], cy[0]), (LD("0.5"), LD(1)))
        self.assertEqual((cx[1], cy[1]), (LD("0.5"), LD(-1)))

    def test_draws_are_checked(self):
        with self.assertRaises(ValueError):
            oracle.RunParameters([10000, 1, 1, 0, 0])
        with self.assertRaises(ValueError):
            oracle.RunParameters([0, 1, 1, 0])
        with self.assertRaises(ValueError):
            oracle.RunParameters([0, 1, 1, 0, 0, 0])
        with self.assertRaises(ValueError):
            oracle.RunParameters([0, 25, 0, 0, 0, 1, 1, 0, 0], extra=True)


class TracingTest(unittest.TestCase):
    # Frames that cover escaping, repeating, full-length and empty orbits.
    CASES = [
        ([1234, 1, 0, 57, 120], False, False),
        ([77, 0, 1, 50, 50], False, False),
        ([4321, 0, 0, 199, 3], False, False),
        ([9999, 3, 24, 0, 12, 1, 1, 20, 180], True, False),
        ([5, 7, 7, 7, 7, 0, 1, 80, 10], True, True),
    ]

    def test_arrays_match_plain_tracing(self):
        for draws, extra, intensify in self.CASES:
            run = oracle.RunParameters(draws, extra, intensify)
            frame, px, py = oracle.trace_orbits(run)
            last = run.last_frame
            for f in sorted({0, 1, 2, last // 3, last // 2, last // 2 + 1, last - 1, last,
                             *range(7, last, last // 9)}):
                with self.subTest(draws=draws, frame=f):
                    self.assertEqual(calls_of_frame(frame, px, py, f), literal_frame(run, f))
            self.assertTrue(np.all(np.diff(frame) >= 0))

    def test_painting_matches_plain_loop(self):
        run = oracle.RunParameters([1234, 0, 1, 50, 120])
        frame, px, py = oracle.trace_orbits(run)
        surface, inside = oracle.paint(run, frame, px, py)
        palette = oracle.build_palette()
        expected = np.zeros((oracle.HEIGHT, oracle.WIDTH), dtype=np.uint32)
        count = 0
        for f, x, y in zip(frame.tolist(), px.tolist(), py.tolist()):
            if 0 <= x < oracle.WIDTH and 0 <= y < oracle.HEIGHT:
                expected[y, x] = palette[3 * f + run.palette_offset]
                count += 1
        self.assertEqual(inside, count)
        self.assertTrue(np.array_equal(surface, expected))

    def test_fixed_point_frame_plots_nothing(self):
        # Vertical sweep at cx = 0.5 - 50/100 = 0 from cy = -1 to 1: frame 750
        # sits at c = (0, 0), which the map leaves in place.
        run = oracle.RunParameters([0, 0, 1, 50, 50])
        cx, cy = run.frame_c([750])
        self.assertEqual((cx[0], cy[0]), (LD(0), LD(0)))
        frame, _, _ = oracle.trace_orbits(run)
        self.assertEqual(np.count_nonzero(frame == 750), 0)
        self.assertGreater(np.count_nonzero(frame == 749), 0)

    def test_frame_outside_escape_circle_plots_nothing(self):
        # c = (-1.49, -1.0) at frame 0: x*x + y*y = 3.2201 >= 3.
        run = oracle.RunParameters([0, 0, 1, 199, 199])
        frame, _, _ = oracle.trace_orbits(run)
        self.assertEqual(np.count_nonzero(frame == 0), 0)

    def test_counters(self):
        _, counts = oracle.draw_picture([1234, 1, 0, 57, 120])
        self.assertEqual(counts["repaints"], 751)
        self.assertLessEqual(counts["points"], 1501 * 401)
        self.assertLessEqual(counts["inside"], counts["points"])
        _, counts = oracle.draw_picture([5, 7, 7, 7, 7, 0, 1, 80, 10], True, True)
        self.assertEqual(counts["repaints"], 1501)
        self.assertLessEqual(counts["points"], 3001 * 1801)

    def test_colour_of_frame(self):
        run = oracle.RunParameters([100, 1, 1, 100, 100])
        frame, px, py = oracle.trace_orbits(run)
        surface, _ = oracle.paint(run, frame, px, py)
        palette = oracle.build_palette()
        colours = set(np.unique(surface).tolist()) - {0}
        allowed = {int(palette[3 * f + 100]) for f in range(1501)}
        self.assertTrue(colours <= allowed)
        # The last frame's last call on the surface keeps its colour.
        on = (px >= 0) & (px < oracle.WIDTH) & (py >= 0) & (py < oracle.HEIGHT)
        last = np.flatnonzero(on)[-1]
        self.assertEqual(surface[py[last], px[last]], palette[3 * frame[last] + 100])


if __name__ == "__main__":
    oracle.check_extended()
    unittest.main()
