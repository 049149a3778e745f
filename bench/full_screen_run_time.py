#!/usr/bin/env python3
"""How long the window takes to draw a picture in full screen, at the
screen's own resolution, next to the same picture at the window's 780 x 550:
the same orbit points, only the surface and its repaints are larger.

    bench/full_screen_run_time.py BIN_DIR

BIN_DIR holds selvanto and selvanto-render (e.g. build/bin). Each size runs
under Xvfb with a window manager; F11 draws the picture again at the
screen's scale and Esc at the window's, each timed from the key until the
screen shows the renderer's picture of that size."""

import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "window"))

from xsession import Display, Window, full_screen_planes, render, wait_until, without_check_boxes  # noqa: E402

SEED = 43_210_987
SCREENS = [(1920, 1080), (3840, 2160)]


def screen_planes(display, size):
    width, height = size
    data = display.screen.region(0, 0, width, height)
    return without_check_boxes([data[2::4], data[1::4], data[0::4]], size)


def seconds_until(condition, deadline=300.0):
    start = time.monotonic()
    wait_until(condition, "the picture is drawn", deadline=deadline, interval=0.002)
    return time.monotonic() - start


def measure(bin_dir, size):
    renderer = str(bin_dir / "selvanto-render")
    expected_full = full_screen_planes(renderer, SEED, size)
    with tempfile.TemporaryDirectory() as folder:
        expected_window = render(renderer, SEED, Path(folder) / "window.png")
    with Display(window_manager=True, screen_size=size) as display:
        window = Window(display, display.start([str(bin_dir / "selvanto"), "--seed", str(SEED)]))
        wait_until(lambda: window.picture().same_as(expected_window), "the first picture")
        wait_until(lambda: display.output(["xdotool", "getactivewindow"]).strip() == window.id, "the window is active")
        display.xdotool("key", "F11")
        full = seconds_until(lambda: screen_planes(display, size) == expected_full)
        display.xdotool("key", "Escape")
        back = seconds_until(lambda: window.geometry()[2] < size[0] and window.picture().same_as(expected_window))
    return full, back


def main():
    bin_dir = Path(sys.argv[1])
    print(f"{'screen':>11}  {'full screen':>12}  {'780 x 550':>10}  ratio")
    for size in SCREENS:
        full, back = measure(bin_dir, size)
        print(f"{size[0]:>5} x {size[1]:<4}  {full:>10.2f} s  {back:>8.2f} s  {full / back:4.1f}")


if __name__ == "__main__":
    main()
