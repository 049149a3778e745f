#!/usr/bin/env python3
"""How long a whole drawing run takes in the real window under Xvfb, next to
the headless renderer's time for the same pictures (its process start-up
left out), and what one repaint of the picture area costs: the difference,
spread over the run's repaints.

    bench/window_run_time.py BIN_DIR [ROUNDS]

BIN_DIR holds selvanto and selvanto-render (e.g. build/bin). The screen is
read straight from Xvfb's memory. The first picture, for a given seed, is
timed from its wipe to black until it equals the renderer's. Later runs are
seeded by the clock; a check box click queued behind the click that starts
one is handled only once the run is over, and its box then changes."""

import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "window"))

from xsession import CHECK_BOX_1, CHECK_BOX_2, Display, Window, render, wait_until  # noqa: E402

SEED = 43_210_987
IN_PICTURE = (300, 200)
ON_CHECK_BOX_1 = (670, 8)
ON_CHECK_BOX_2 = (670, 25)
REPAINTS = {"default": 751, "intensified": 1501}


def until_changed(read, before, deadline=120.0):
    """Polls read() without sleeping until it differs from before; returns
    the monotonic time it was first seen changed."""
    end = time.monotonic() + deadline
    while read() == before:
        if time.monotonic() > end:
            raise RuntimeError("the screen did not change")
    return time.monotonic()


def toggle(window, box, point):
    before = window.check_box_pixels(box)
    window.click(*point)
    until_changed(lambda: window.check_box_pixels(box), before)


def first_run_seconds(display, program, expected):
    """The first picture for SEED, from the wipe to black until the screen
    shows it finished."""
    window = Window(display, display.start([program, "--seed", str(SEED)]))
    x, y = window.geometry()[:2]
    # Neither the screen's background nor the form colour behind the picture
    # is black all over a corner of the picture: only the wipe makes it so.
    corner = (x + 2, y + 2, 32, 32)
    wait_until(lambda: not any(byte for i, byte in enumerate(display.screen.region(*corner)) if i % 4 != 3),
               "the picture is wiped", interval=0)
    start = time.monotonic()
    wait_until(lambda: display.screen.picture(x, y).same_as(expected), "the picture is finished", interval=0)
    return window, time.monotonic() - start


def click_run_seconds(window):
    """One run started by a click, seeded from the clock."""
    box = window.check_box_pixels(CHECK_BOX_1)
    start = time.monotonic()
    display = window.display
    display.xdotool("mousemove", "--window", window.id, *map(str, IN_PICTURE), "click", "1",
                    "mousemove", "--window", window.id, *map(str, ON_CHECK_BOX_1), "click", "1")
    end = until_changed(lambda: window.check_box_pixels(CHECK_BOX_1), box)
    toggle(window, CHECK_BOX_1, ON_CHECK_BOX_1)
    return end - start


def process_seconds(command):
    """The best of three runs of a command, in seconds."""
    times = []
    for _ in range(3):
        start = time.monotonic()
        subprocess.run(command, check=True, capture_output=True)
        times.append(time.monotonic() - start)
    return min(times)


def render_seconds(renderer, seed, *options):
    """The renderer's drawing of one picture, without its process start-up
    (which --version alone measures)."""
    drawing = process_seconds([renderer, "--seed", str(seed), "--threads", "1", "--params", *options])
    return max(0.0, drawing - process_seconds([renderer, "--version"]))


def main():
    bin_dir = Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    program, renderer = str(bin_dir / "selvanto"), str(bin_dir / "selvanto-render")

    with Display() as display:
        with tempfile.TemporaryDirectory() as folder:
            expected = render(renderer, SEED, Path(folder) / "expected.png")
        window, first = first_run_seconds(display, program, expected)
        seed_render = render_seconds(renderer, SEED)
        print(f"seed {SEED}, default: window {first * 1000:.0f} ms, renderer {seed_render * 1000:.0f} ms, "
              f"so {(first - seed_render) / REPAINTS['default'] * 1000:.3f} ms a repaint")

        results = {}
        for kind, options in (("default", []), ("intensified", ["--intensify"])):
            if kind == "intensified":
                toggle(window, CHECK_BOX_2, ON_CHECK_BOX_2)
            runs = [click_run_seconds(window) for _ in range(rounds)]
            renders = [render_seconds(renderer, SEED + i, *options) for i in range(rounds)]
            results[kind] = (statistics.median(runs), statistics.median(renders))

    print(f"median of {rounds} pictures (window: clock seeds; renderer: seeds {SEED} ...):")
    for kind, (window_time, render_time) in results.items():
        repaint = (window_time - render_time) / REPAINTS[kind] * 1000
        print(f"  {kind:11}  window {window_time * 1000:6.0f} ms   renderer {render_time * 1000:6.0f} ms   "
              f"about {repaint:.3f} ms a repaint ({REPAINTS[kind]} repaints)")


if __name__ == "__main__":
    main()
