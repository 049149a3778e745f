#!/usr/bin/env python3
"""Peak memory and wall time of whole renderer processes that draw seed 4242
intensified at every whole scale from 1 to 8, and at the scales that fit
1920 x 1080 and 3840 x 2160 screens, alone and as wallpapers of the screen's
size, and write it to PNG, beside the size of the picture's surface and of
the file. The peak is the process's maximum
resident set as getrusage reports it for the waited-for child.

Usage: bench/scale_memory.py [BIN_FOLDER] [RUNS] [THREADS]"""

import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BYTES_PER_PIXEL = 4  # the surface keeps one 32-bit colour word a pixel


def measured_run(command):
    start = time.perf_counter()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(command))
    return seconds, usage.ru_maxrss * 1024


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    threads = sys.argv[3] if len(sys.argv) > 3 else str(os.cpu_count() or 1)
    renderer = str(folder / "selvanto-render")
    print(f"selvanto-render --seed 4242 --intensify SCALE -o picture.png --threads {threads}, "
          f"median of {runs} runs")
    print(f"{'scale':>16} {'surface':>12} {'its size':>9} {'peak RSS':>9} {'peak/surface':>12} {'time':>8} {'PNG':>9}")
    # The option, and the size of the surface it draws on: 780 x 550 times
    # the scale, rounded down.
    scales = [(["--scale", str(n)], 780 * n, 550 * n) for n in range(1, 9)]
    for screen, numerator in (("1920x1080", 235), ("3840x2160", 471)):
        for option in ("--fit", "--size"):
            scales.append(([option, screen], 780 * numerator // 120, 550 * numerator // 120))
    with tempfile.TemporaryDirectory() as scratch:
        picture = Path(scratch) / "picture.png"
        for scale, width, height in scales:
            command = [renderer, "--seed", "4242", "--intensify", *scale, "-o", str(picture), "--threads", threads]
            results = [measured_run(command) for _ in range(runs)]
            seconds = statistics.median(r[0] for r in results)
            peak = statistics.median(r[1] for r in results)
            surface = width * height * BYTES_PER_PIXEL
            print(f"{' '.join(scale):>16} {f'{width} x {height}':>12} {surface / 2**20:7.1f} MB {peak / 2**20:6.1f} MB "
                  f"{peak / surface:12.2f} {seconds * 1000:6.0f} ms {picture.stat().st_size / 1024:6.0f} KB")

if __name__ == "__main__":
    main()
