#!/usr/bin/env python3
"""How long a picture takes to draw in the web page in headless Chromium,
next to selvanto-render --threads 1 of the x87 build and of the integer
build, on the same pictures. Prints one table; asserts nothing.

The page's time is the drawing run in its worker as the page reports it
(data-milliseconds), the hand-overs of the growing picture to the page
included; the renderer's is the whole process with no file written. Each
figure is the best of several runs.

Usage: web_drawing.py WEB_DIR X87_RENDER INTEGER_RENDER [--runs N]"""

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

PICTURES = [f"#seed={seed}{options}" for options in ["", "&extra", "&intensify", "&extra&intensify"]
            for seed in (1000, 43200000, 5)]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def render_arguments(address):
    arguments = []
    for part in address.lstrip("#").split("&"):
        name, _, value = part.partition("=")
        arguments += [f"--{name}"] + ([value] if value else [])
    return arguments


def native_milliseconds(render, address, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([render, *render_arguments(address), "--threads", "1", "--params"], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        best = min(best, (time.perf_counter() - start) * 1000)
    return best


def page_milliseconds(driver, base, address, runs):
    best = float("inf")
    for _ in range(runs):
        driver.get("about:blank")
        driver.get(base + address)
        WebDriverWait(driver, 120, poll_frequency=0.02).until(
            lambda d: d.execute_script("return document.body.dataset.state === 'finished' && document.body.dataset.address")
            == address)
        best = min(best, float(driver.execute_script("return document.body.dataset.milliseconds")))
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("web_dir")
    parser.add_argument("x87_render")
    parser.add_argument("integer_render")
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
        print(f"best of {args.runs} runs, milliseconds per picture")
        print(f"{'picture':<34}{'Chromium':>10}{'integer':>10}{'x87':>10}{'Chromium/integer':>18}")
        ratios = []
        for address in PICTURES:
            page = page_milliseconds(driver, base, address, args.runs)
            integer = native_milliseconds(args.integer_render, address, args.runs)
            x87 = native_milliseconds(args.x87_render, address, args.runs)
            ratios.append(page / integer)
            print(f"{address:<34}{page:>10.0f}{integer:>10.0f}{x87:>10.0f}{page / integer:>18.2f}")
        print(f"Chromium / integer: {min(ratios):.2f} to {max(ratios):.2f}")
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
