#!/usr/bin/env python3
"""How long a picture takes to draw in the web page in headless Chromium,
next to selvanto-render --threads 1 of the x87 build and of the integer
build, on the same pictures. Prints one table; asserts nothing.

The page's time is the drawing run in its worker as the page reports it
(data-milliseconds), the hand-overs of the growing picture to the page
included: for the first picture of a freshly loaded page, and the best of
several more in the same page. The renderer's is the whole process with no
file written, its start-up of some 15-25 ms (Qt's libraries) included; the
picture tool's (tests/portability), which draws the same picture with no Qt
and no file, is what one more picture costs a running tool: the drawing
alone, and its hash. Best of several runs.

Usage: web_drawing.py WEB_DIR BIN_DIR INTEGER_BIN_DIR [--runs N]: the
renderer and the picture tool of the x87 build in BIN_DIR, the renderer of
the integer build in INTEGER_BIN_DIR; the x87 build's picture_checksum_soft
is the integer picture tool."""

import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

# At the window's scale: without a scale, the page draws at the largest that
# fits its window.
PICTURES = [f"#seed={seed}{options}&scale=1" for options in ["", "&extra", "&intensify", "&extra&intensify"]
            for seed in (1000, 43200000, 5)]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def render_arguments(address):
    arguments = []
    for part in address.lstrip("#").split("&"):
        if part == "scale=1":
            continue
        name, _, value = part.partition("=")
        arguments += [f"--{name}"] + ([value] if value else [])
    return arguments


def native_milliseconds(command, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        best = min(best, (time.perf_counter() - start) * 1000)
    return best


def drawing_milliseconds(tool, options, seed, runs):
    """What one more picture costs the picture tool: a process drawing it
    five times against one drawing it once, so that the process's start
    drops out. The tool hashes each picture too, about 2 ms."""
    once = native_milliseconds([tool, *options, seed], runs)
    five_times = native_milliseconds([tool, *options, *[seed] * 5], runs)
    return max(0.0, (five_times - once) / 4)


def finished_count(driver):
    return int(driver.execute_script("return document.body.dataset.finished || '0'"))


def finished_at(driver, address, count):
    """The drawing time of the count-th picture the page finished, at address."""
    WebDriverWait(driver, 120, poll_frequency=0.02).until(
        lambda d: d.execute_script("return document.body.dataset.state === 'finished' && document.body.dataset.address")
        == address and finished_count(d) >= count)
    return float(driver.execute_script("return document.body.dataset.milliseconds"))


def page_milliseconds(driver, base, address, runs):
    """The picture in a freshly loaded page, whose worker's code is still
    cold, and the best of runs more in that page's worker, which the page
    draws again for the same address written in another order."""
    driver.get("about:blank")
    driver.get(base + address)
    first = finished_at(driver, address, 1)
    spellings = [address, "#scale=1&" + address[1:].replace("&scale=1", "")]
    later = float("inf")
    for run in range(runs):
        spelling = spellings[(run + 1) % 2]
        count = finished_count(driver) + 1
        driver.execute_script("location.hash = arguments[0]", spelling)
        later = min(later, finished_at(driver, spelling, count))
    return first, later


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("web_dir")
    parser.add_argument("bin_dir")
    parser.add_argument("integer_bin_dir")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=args.web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="selvanto-bench-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", f"--user-data-dir={profile}"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)
    try:
        print(f"milliseconds per picture, best of {args.runs} runs but the page's first")
        print(f"{'':<40}{'page':>14}{'':>8}{'renderer':>15}{'picture tool':>17}{'renderer':>12}")
        print(f"{'picture':<40}{'first':>8}{'later':>8}{'integer':>10}{'x87':>6}{'integer':>10}{'x87':>6}"
              f"{'all cores':>12}{'later/integer tool':>20}")
        ratios = []
        for address in PICTURES:
            first, later = page_milliseconds(driver, base, address, args.runs)
            arguments = render_arguments(address)
            render = [*arguments, "--threads", "1", "--params"]
            options = [argument for argument in arguments if argument.startswith("--") and argument != "--seed"]
            seed = arguments[arguments.index("--seed") + 1]
            every_core = [*arguments, "--threads", str(len(os.sched_getaffinity(0))), "--params"]
            figures = [
                native_milliseconds([os.path.join(args.integer_bin_dir, "selvanto-render"), *render], args.runs),
                native_milliseconds([os.path.join(args.bin_dir, "selvanto-render"), *render], args.runs),
                drawing_milliseconds(os.path.join(args.bin_dir, "picture_checksum_soft"), options, seed, args.runs),
                drawing_milliseconds(os.path.join(args.bin_dir, "picture_checksum"), options, seed, args.runs),
                native_milliseconds([os.path.join(args.integer_bin_dir, "selvanto-render"), *every_core], args.runs),
            ]
            ratios.append(later / figures[2])
            print(f"{address:<40}{first:>8.0f}{later:>8.0f}{figures[0]:>10.0f}{figures[1]:>6.0f}{figures[2]:>10.0f}"
                  f"{figures[3]:>6.0f}{figures[4]:>12.0f}{later / figures[2]:>20.2f}")
        print(f"page (later pictures) / integer picture tool: {min(ratios):.2f} to {max(ratios):.2f}")
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
