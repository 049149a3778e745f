#!/usr/bin/env python3
"""Cross-checks selvanto-render against the reference drawing run.

For every case (options plus a scripted list of random draws) the renderer
draws the picture to a PNG and reports its counters, the reference
implementation in draw_picture_oracle.py draws the same run, and the two must
agree on every pixel and on the counters: set-pixel calls ("points"), those
that landed on the surface ("inside") and repaints.

Usage:
    compare_with_renderer.py path/to/selvanto-render
        [--random N] [--random-intensified M] [--seed S] [--jobs J]
        [--no-fixed]

By default the fixed table of cases runs, followed by a few pseudo-random draw
lists from a fixed seed. The exit status is 0 only if every case agrees.
"""

import argparse
import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_picture_oracle as oracle  # noqa: E402

# (name, draws, extra, intensify, scale: N or "M/120"). The draws are in the run's order:
# PaletteOffset, [K1..K4 with extra], d1, d2, Random(200), Random(200).
FIXED_CASES = [
    ("horizontal, left to right", [1234, 1, 1, 57, 120], False, False, 1),
    ("horizontal, right to left", [1234, 1, 0, 57, 120], False, False, 1),
    ("horizontal, flat at cy = 1", [0, 1, 1, 0, 0], False, False, 1),
    ("horizontal along the real axis, cycles", [4000, 1, 1, 100, 100], False, False, 1),
    ("vertical, upward, through c = 0", [77, 0, 1, 50, 50], False, False, 1),
    ("vertical, downward, starts outside", [4321, 0, 0, 199, 3], False, False, 1),
    ("vertical, downward, cx = 0.5", [9999, 0, 0, 0, 0], False, False, 1),
    ("extra, horizontal", [9999, 3, 24, 0, 12, 1, 1, 20, 180], True, False, 1),
    ("extra, smallest coefficients", [0, 0, 0, 0, 0, 0, 0, 0, 199], True, False, 1),
    ("extra, largest coefficients", [5000, 24, 24, 24, 24, 1, 0, 199, 0], True, False, 1),
    ("extra, all ones", [2500, 12, 12, 12, 12, 0, 1, 120, 60], True, False, 1),
    ("intensified, extra", [5, 7, 7, 7, 7, 0, 1, 80, 10], True, True, 1),
    ("twice the size", [1234, 1, 1, 57, 120], False, False, 2),
    ("extra, three times the size", [9999, 3, 24, 0, 12, 1, 1, 20, 180], True, False, 3),
    ("through c = 0, eight times the size", [77, 0, 1, 50, 50], False, False, 8),
    ("at 235/120, a 1920 x 1080 screen's", [1234, 1, 1, 57, 120], False, False, "235/120"),
    ("extra at 121/120", [9999, 3, 24, 0, 12, 1, 1, 20, 180], True, False, "121/120"),
    ("through c = 0 at 959/120", [77, 0, 1, 50, 50], False, False, "959/120"),
]

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def random_case(rng, index, intensify):
    extra = rng.random() < 0.5
    draws = [rng.randrange(10000)]
    if extra:
        draws += [rng.randrange(25) for _ in range(4)]
    draws += [rng.randrange(2), rng.randrange(2), rng.randrange(200), rng.randrange(200)]
    kind = "intensified random" if intensify else "random"
    return ("%s #%d" % (kind, index), draws, extra, intensify, 1)


def read_png_rgb(path):
    """Reads an 8-bit RGB, non-interlaced PNG into a (height, width, 3) array."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("%s is not a PNG file" % path)
    position = len(PNG_SIGNATURE)
    header = None
    compressed = bytearray()
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("%s has no IHDR chunk" % path)
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 2, 0):
        raise ValueError("%s: bit depth %d, colour type %d, interlace %d; expected "
                         "8-bit RGB (type 2), not interlaced"
                         % (path, depth, colour_type, interlace))
    raw = zlib.decompress(bytes(compressed))
    stride = width * 3
    if len(raw) != height * (stride + 1):
        raise ValueError("%s: image data has %d bytes, expected %d"
                         % (path, len(raw), height * (stride + 1)))
    return unfilter(raw, width, height).reshape(height, width, 3)


def unfilter(raw, width, height):
    """Undoes the PNG row filters (3 bytes per pixel)."""
    stride = width * 3
    out = np.zeros((height, stride), dtype=np.uint8)
    previous = np.zeros(stride, dtype=np.uint8)
    for row in range(height):
        start = row * (stride + 1)
        kind = raw[start]
        line = np.frombuffer(raw, dtype=np.uint8, count=stride, offset=start + 1)
        if kind == 0:                      # None
            current = line.copy()
        elif kind == 1:                    # Sub: running sum per channel
            current = (np.cumsum(line.reshape(-1, 3).astype(np.int64), axis=0)
                       % 256).astype(np.uint8).reshape(-1)
        elif kind == 2:                    # Up
            current = line + previous
        elif kind in (3, 4):               # Average, Paeth: left to right
            current = bytearray(line.tobytes())
            up = previous.tolist()
            for i in range(stride):
                a = current[i - 3] if i >= 3 else 0
                b = up[i]
                if kind == 3:
                    predictor = (a + b) >> 1
                else:
                    c = up[i - 3] if i >= 3 else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    if pa <= pb and pa <= pc:
                        predictor = a
                    elif pb <= pc:
                        predictor = b
                    else:
                        predictor = c
                current[i] = (current[i] + predictor) & 0xFF
            current = np.frombuffer(bytes(current), dtype=np.uint8)
        else:
            raise ValueError("unknown PNG filter type %d in row %d" % (kind, row))
        out[row] = current
        previous = out[row]
    return out


def run_renderer(renderer, case, directory, index):
    """Runs the renderer for one case; returns (rgb array, params dict)."""
    name, draws, extra, intensify, scale = case
    output = os.path.join(directory, "case%d.png" % index)
    command = [renderer, "--draws", ",".join(str(d) for d in draws), "--scale", str(scale), "--params", "-o", output]
    if extra:
        command.append("--extra")
    if intensify:
        command.append("--intensify")
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("renderer failed (exit %d): %s\n%s"
                           % (result.returncode, " ".join(command), result.stderr.strip()))
    params = None
    for line in result.stdout.splitlines():
        line = line.strip()
        if line.startswith("{"):
            params = json.loads(line)
    if params is None:
        raise RuntimeError("renderer printed no JSON line: %s\n%s"
                           % (" ".join(command), result.stdout.strip()))
    return read_png_rgb(output), params


def frames_of_colour(rgb, run):
    """The frames whose colour is rgb, to help read a mismatch."""
    palette = oracle.build_palette()
    colour = int(rgb[0]) | (int(rgb[1]) << 8) | (int(rgb[2]) << 16)
    frames = [f for f in range(run.last_frame + 1)
              if palette[3 * f + run.palette_offset] == colour]
    if not frames:
        return "no frame" if colour else "background"
    shown = ", ".join(str(f) for f in frames[:4])
    return "frame %s%s" % (shown, ", ..." if len(frames) > 4 else "")


def compare(case, rendered, params):
    """Returns a list of problems (empty when the two agree)."""
    name, draws, extra, intensify, scale = case
    problems = []
    surface, counts = oracle.draw_picture(draws, extra, intensify, scale)
    expected = oracle.to_rgb(surface)

    for key in ("points", "inside", "repaints"):
        if params.get(key) != counts[key]:
            problems.append("%s: renderer %s, reference %s" % (key, params.get(key), counts[key]))
    if params.get("scale") != scale:
        problems.append("scale echoed as %s" % (params.get("scale"),))
    if params.get("extra") not in (extra, None) or params.get("intensify") not in (intensify, None):
        problems.append("options echoed as extra=%s intensify=%s"
                        % (params.get("extra"), params.get("intensify")))
    echoed = params.get("draws")
    if echoed is not None and list(echoed) != list(draws):
        problems.append("draws echoed as %s" % (echoed,))

    if rendered.shape != expected.shape:
        problems.append("picture is %dx%d, expected %dx%d" % (
            rendered.shape[1], rendered.shape[0], expected.shape[1], expected.shape[0]))
        return problems
    differ = np.any(rendered != expected, axis=2)
    count = int(np.count_nonzero(differ))
    if count:
        run = oracle.RunParameters(draws, extra, intensify)
        problems.append("%d pixels differ; first ones (x, y): renderer vs reference" % count)
        ys, xs = np.nonzero(differ)
        for y, x in list(zip(ys.tolist(), xs.tolist()))[:10]:
            got = tuple(int(v) for v in rendered[y, x])
            want = tuple(int(v) for v in expected[y, x])
            problems.append("  (%d, %d): %s [%s] vs %s [%s]" % (
                x, y, got, frames_of_colour(got, run), want, frames_of_colour(want, run)))
    return problems


def describe(case):
    name, draws, extra, intensify, scale = case
    options = "".join((" --extra" if extra else "", " --intensify" if intensify else "",
                       " --scale %s" % scale if scale != 1 else ""))
    return "%s (--draws %s%s)" % (name, ",".join(str(d) for d in draws), options)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("renderer", help="path to selvanto-render")
    parser.add_argument("--random", type=int, default=6,
                        help="pseudo-random draw lists without --intensify (default 6)")
    parser.add_argument("--random-intensified", type=int, default=0,
                        help="pseudo-random draw lists with --intensify (default 0)")
    parser.add_argument("--seed", type=int, default=1501,
                        help="seed of the pseudo-random draw lists")
    parser.add_argument("--jobs", type=int, default=2,
                        help="renderer runs at a time (default 2)")
    parser.add_argument("--no-fixed", action="store_true",
                        help="skip the fixed table of cases")
    args = parser.parse_args(argv)

    oracle.check_extended()
    if not os.access(args.renderer, os.X_OK):
        sys.exit("compare_with_renderer: %s is not an executable" % args.renderer)

    cases = [] if args.no_fixed else list(FIXED_CASES)
    rng = random.Random(args.seed)
    cases += [random_case(rng, i + 1, False) for i in range(args.random)]
    cases += [random_case(rng, i + 1, True) for i in range(args.random_intensified)]

    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="selvanto-oracle-") as directory, \
            ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_renderer, args.renderer, case, directory, i)
                   for i, case in enumerate(cases)]
        for case, future in zip(cases, futures):
            try:
                rendered, params = future.result()
                problems = compare(case, rendered, params)
            except (RuntimeError, ValueError, OSError, json.JSONDecodeError) as error:
                problems = [str(error)]
            if problems:
                failed += 1
                print("FAIL %s" % describe(case))
                for problem in problems:
                    print("     %s" % problem)
            else:
                passed += 1
                print("ok   %s" % describe(case))
            sys.stdout.flush()

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
