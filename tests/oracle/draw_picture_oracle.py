#!/usr/bin/env python3
"""Reference implementation of one drawing run, for cross-checking the renderer.

This is a second, deliberately separate implementation of DrawPicture: the
colour palette, the choice of the sweep from the random draws, the orbit
tracing with its escape and repeat tests, and the plotting. The tests render
the same draws with it and with the C++ renderer and compare every pixel and
the run's counters.

Arithmetic is 80-bit x87 extended throughout (numpy.longdouble on x86-64),
and every operation is done one at a time in the run's own order so that each
intermediate result is rounded to extended exactly as in the program. Python
floats never enter the calculation: constants are built from strings or exact
integer quotients at extended precision, and integers are converted exactly.

Frames are independent of one another, so the orbits of all frames are
advanced together, one step at a time, as arrays. The plotted points are
recorded with their (frame, step) and painted at the end so that, for every
pixel, the last writer in drawing order (frames 0..F, steps in order) wins.

Usage:
    draw_picture_oracle.py --draws 1234,1,0,57,120 [--extra] [--intensify]
                           [--scale N] [-o picture.ppm] [--counts]

The draws are the random source's results in the order the run asks for them:
PaletteOffset = Random(10000); then, with --extra only, K1..K4 = Random(25)
each; then d1 = Random(2), d2 = Random(2); then the two Random(200).
At --scale S (N, 1 to 8, or M/120, M 120 to 960; default 1) the surface is
floor(780 S) x floor(550 S) and a point's pixel is
round(x * (480 S)) + floor(500 S), round(y * (360 S)) + floor(275 S), where
480 S and 360 S are exact integers and the product is rounded once to
extended.
The picture is written as a binary PPM (P6, 8-bit RGB). --counts
prints {"points", "inside", "repaints"} as one JSON line on stdout:
set-pixel calls, those of them that landed on the surface, and repaints.
"""

import argparse
import json
import math
import sys
from fractions import Fraction

import numpy as np

WIDTH = 780
HEIGHT = 550

RING = 1280          # colours in one turn of the hue ring
RING_COPIES = 101    # the palette holds the ring this many times in a row
PALETTE_SIZE = RING * RING_COPIES

LD = np.longdouble


def check_extended():
    """Fail loudly unless numpy.longdouble is the 80-bit x87 format."""
    if np.finfo(LD).nmant != 63:
        sys.exit("draw_picture_oracle: numpy.longdouble has a %d-bit fraction, "
                 "not the 63 of x87 extended; this machine cannot run the "
                 "reference implementation" % np.finfo(LD).nmant)
    # Arithmetic, on scalars and on arrays, must keep all 64 significand bits
    # (an FPU set to double precision would lose the last 11).
    tiny = LD(2) ** LD(-63)
    one = np.array([1, 1], dtype=LD)
    if (LD(1) + tiny) - LD(1) != tiny or not np.all((one + tiny) - one == tiny):
        sys.exit("draw_picture_oracle: longdouble arithmetic is not carried out "
                 "at 64-bit significand precision")
    # The decimal constants must be the extended values nearest to them.
    # Parsing the string and dividing exact integers are both correctly
    # rounded, so they have to agree.
    if LD("0.4") != LD(4) / LD(10) or LD("-1.3") != -(LD(13) / LD(10)):
        sys.exit("draw_picture_oracle: numpy does not parse decimal strings "
                 "at extended precision")


# Constants of the run, each the extended value nearest to the decimal.
K_BASE = LD("0.4")
CX_LEFT = LD("-1.3")
CX_RIGHT = LD("0.5")
ONE = LD(1)
HALF = LD("0.5")
TWO = LD(2)
THREE = LD(3)
TWENTY = LD(20)
HUNDRED = LD(100)
SCALE_X = 480
SCALE_Y = 360
ORIGIN_X = 500
ORIGIN_Y = 275


def build_palette():
    """The 129280-entry TColor table: 101 copies of the 1280-colour ring.

    Five segments of 256 entries, each computed from its own formula
    (TColor is 0x00BBGGRR).
    """
    j = np.arange(256, dtype=np.uint32)
    ring = np.concatenate([
        j * 256 + 255,                 # red -> yellow
        0xFFFF - j,                    # yellow -> green
        j * 65536 + 0xFF00,            # green -> cyan
        0xFFFF00 - j * 256,            # cyan -> blue
        (255 - j) * 65536 + j,         # blue -> red
    ]).astype(np.uint32)
    return np.tile(ring, RING_COPIES)


class DrawSource:
    """Hands out the scripted random draws in order, checking each bound."""

    def __init__(self, values):
        self._values = list(values)
        self._next = 0

    def random(self, bound):
        if self._next >= len(self._values):
            raise ValueError("too few draws: draw %d (Random(%d)) is missing"
                             % (self._next + 1, bound))
        value = self._values[self._next]
        if not 0 <= value < bound:
            raise ValueError("draw %d is %d, outside Random(%d)'s 0..%d"
                             % (self._next + 1, value, bound, bound - 1))
        self._next += 1
        return value

    def check_all_used(self):
        if self._next != len(self._values):
            raise ValueError("too many draws: %d given, the run uses %d"
                             % (len(self._values), self._next))


class RunParameters:
    """Everything the random draws and the options decide for one run."""

    def __init__(self, draws, extra=False, intensify=False, scale=1):
        scale = parse_scale(str(scale))
        self.width = math.floor(WIDTH * scale)
        self.height = math.floor(HEIGHT * scale)
        # Whole numbers at every scale in 120ths, exact in extended.
        assert (SCALE_X * scale).denominator == 1 and (SCALE_Y * scale).denominator == 1
        self.pixels_per_unit_x = LD(int(SCALE_X * scale))
        self.pixels_per_unit_y = LD(int(SCALE_Y * scale))
        self.origin_x = math.floor(ORIGIN_X * scale)
        self.origin_y = math.floor(ORIGIN_Y * scale)
        source = DrawSource(draws)
        self.palette_offset = source.random(10000)

        self.k1 = self.k2 = self.k3 = self.k4 = ONE
        if extra:
            # Random(25) / 20 + 0.4, in that order, for K1, K2, K3, K4.
            self.k1, self.k2, self.k3, self.k4 = (
                LD(source.random(25)) / TWENTY + K_BASE for _ in range(4))

        self.last_frame, self.last_step = (3000, 1800) if intensify else (1500, 400)

        d1 = source.random(2)
        d2 = source.random(2)
        if d1 == 1:
            # Horizontal sweep.
            self.cx_start, self.cx_end = (
                (CX_LEFT, CX_RIGHT) if d2 == 1 else (CX_RIGHT, CX_LEFT))
            self.cy_start = ONE - LD(source.random(200)) / HUNDRED
            self.cy_end = ONE - LD(source.random(200)) / HUNDRED
        else:
            # Vertical sweep.
            self.cy_start, self.cy_end = (-ONE, ONE) if d2 == 1 else (ONE, -ONE)
            self.cx_start = HALF - LD(source.random(200)) / HUNDRED
            self.cx_end = HALF - LD(source.random(200)) / HUNDRED
        source.check_all_used()

    def frame_c(self, frames):
        """c of the given frames: ((End - Start) * f) / F + Start."""
        f_ext = np.asarray(frames).astype(LD)
        f_last = LD(self.last_frame)
        cx = ((self.cx_end - self.cx_start) * f_ext) / f_last + self.cx_start
        cy = ((self.cy_end - self.cy_start) * f_ext) / f_last + self.cy_start
        return cx, cy


def trace_orbits(run):
    """Traces every frame's orbit and returns the set-pixel calls.

    The result is three int64 arrays (frame, px, py), one entry per set-pixel
    call, in drawing order: frame by frame, and within a frame step by step.
    Points off the surface are included.
    """
    frames = np.arange(run.last_frame + 1)
    cx, cy = run.frame_c(frames)
    k1, k3, k4 = run.k1, run.k3, run.k4
    k2_twice = run.k2 * TWO

    # State of the frames whose orbits are still running, one entry each.
    alive = frames.copy()                 # frame numbers
    x = cx.copy()
    y = cy.copy()
    hist_x = np.tile(cx, (11, 1))         # 11 history slots, all at c
    hist_y = np.tile(cy, (11, 1))
    hits = np.zeros(alive.size, dtype=np.int64)

    plotted_frame = []
    plotted_px = []
    plotted_py = []

    def drop_finished(keep, *arrays):
        return tuple(a[..., keep] for a in arrays)

    for step in range(run.last_step + 1):
        # Escape test on the current point, before the step.
        keep = ~(x * x + y * y >= THREE)
        if not keep.all():
            alive, cx, cy, x, y, hits, hist_x, hist_y = drop_finished(
                keep, alive, cx, cy, x, y, hits, hist_x, hist_y)
        if alive.size == 0:
            break

        # One step of the map, in the program's operand order.
        x_new = (k4 * x - k1 * y) * (k3 * x + y) + cx
        y_new = ((k2_twice * x) * y) + cy

        # History write: the current point goes to slot w mod 10, where the
        # counter w starts at 11 and grows by one per completed step, so on
        # this step it is 11 + step for every frame still running.
        slot = (11 + step) % 10
        hist_x[slot] = x
        hist_y[slot] = y

        # Repeat test: an exact zero squared distance to any of the 11 slots
        # is a hit; hits pile up over the frame.
        dx = hist_x - x_new
        dy = hist_y - y_new
        hits += np.count_nonzero(dx * dx + dy * dy == 0, axis=0)

        keep = ~(hits > 3)
        if not keep.all():
            alive, cx, cy, x_new, y_new, hits, hist_x, hist_y = drop_finished(
                keep, alive, cx, cy, x_new, y_new, hits, hist_x, hist_y)
        if alive.size == 0:
            break

        x = x_new
        y = y_new

        # Plot the new point.
        plotted_frame.append(alive)
        plotted_px.append(np.rint(x * run.pixels_per_unit_x).astype(np.int64) + run.origin_x)
        plotted_py.append(np.rint(y * run.pixels_per_unit_y).astype(np.int64) + run.origin_y)

    if not plotted_frame:
        empty = np.zeros(0, dtype=np.int64)
        return empty, empty, empty
    frame = np.concatenate(plotted_frame)
    px = np.concatenate(plotted_px)
    py = np.concatenate(plotted_py)
    # The lists are step-major; a stable sort by frame keeps each frame's
    # steps in order and so gives the drawing order.
    order = np.argsort(frame, kind="stable")
    return frame[order], px[order], py[order]


def paint(run, frame, px, py):
    """Applies the set-pixel calls, in order, to a black surface.

    Calls off the surface are ignored; of several calls on one pixel the
    last one stays.
    """
    surface = np.zeros((run.height, run.width), dtype=np.uint32)
    on_surface = (px >= 0) & (px < run.width) & (py >= 0) & (py < run.height)
    pixel = (py * run.width + px)[on_surface]
    colour = build_palette()[3 * frame[on_surface] + run.palette_offset]
    # np.unique on the reversed calls finds each pixel's last writer.
    reversed_pixel = pixel[::-1]
    unique_pixel, first_in_reversed = np.unique(reversed_pixel, return_index=True)
    surface.reshape(-1)[unique_pixel] = colour[::-1][first_in_reversed]
    return surface, int(pixel.size)


def draw_picture(draws, extra=False, intensify=False, scale=1):
    """Runs one drawing and returns (surface, counts).

    surface is a (HEIGHT * scale) x (WIDTH * scale) uint32 array of TColor values, starting from
    all black (the black fill with its black outline); counts is a dict with
    the set-pixel calls ("points"), those on the surface ("inside") and the
    repaints ("repaints").
    """
    run = RunParameters(draws, extra, intensify, scale)
    frame, px, py = trace_orbits(run)
    surface, inside = paint(run, frame, px, py)
    # A repaint follows every even-numbered frame, however its loop ended.
    repaints = sum(1 for f in range(run.last_frame + 1) if f % 2 == 0)
    counts = {"points": int(frame.size), "inside": inside, "repaints": repaints}
    return surface, counts


def to_rgb(surface):
    """TColor (0x00BBGGRR) values to an HEIGHT x WIDTH x 3 array of bytes."""
    rgb = np.empty(surface.shape + (3,), dtype=np.uint8)
    rgb[..., 0] = surface & 0xFF
    rgb[..., 1] = (surface >> 8) & 0xFF
    rgb[..., 2] = (surface >> 16) & 0xFF
    return rgb


def write_ppm(path, surface):
    rgb = to_rgb(surface)
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (surface.shape[1], surface.shape[0]))
        out.write(rgb.tobytes())


def parse_scale(text):
    """N, 1 to 8, or M/120, M 120 to 960, as an exact fraction."""
    whole, over, denominator = text.partition("/")
    if not whole.isdigit() or (over and denominator != "120"):
        raise ValueError("the scale is N, 1-8, or M/120, M 120-960, not %r" % text)
    scale = Fraction(int(whole), 120 if over else 1)
    if not 1 <= scale <= 8:
        raise ValueError("the scale is N, 1-8, or M/120, M 120-960, not %r" % text)
    return scale


def parse_draws(text):
    try:
        return [int(item) for item in text.split(",") if item.strip() != ""]
    except ValueError:
        raise argparse.ArgumentTypeError("draws must be comma-separated integers")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--draws", required=True, type=parse_draws,
                        help="the random draws in order, comma-separated")
    parser.add_argument("--extra", action="store_true",
                        help="extra formula: four random shape coefficients")
    parser.add_argument("--intensify", action="store_true",
                        help="3001 frames of up to 1801 steps")
    parser.add_argument("--scale", default="1",
                        help="the surface this many times larger each way: N, 1-8, or M/120")
    parser.add_argument("-o", "--output", help="write the picture here (PPM)")
    parser.add_argument("--counts", action="store_true",
                        help="print the run's counters as JSON")
    args = parser.parse_args(argv)

    check_extended()
    try:
        surface, counts = draw_picture(args.draws, args.extra, args.intensify, args.scale)
    except ValueError as error:
        parser.error(str(error))
    if args.output:
        write_ppm(args.output, surface)
    if args.counts:
        print(json.dumps(counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
