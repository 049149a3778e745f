#!/usr/bin/env python3
"""Times whole renderer processes that draw seed 4242 intensified and write
it to PNG, on every core and on one, next to the literal drawing run's time
for the same picture alone (from selvanto-bench).

Usage: bench/render_process.py [BIN_FOLDER] [RUNS]"""

import json
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def median_seconds(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def literal_drawing_seconds(bench):
    output = subprocess.run([bench, "--benchmark_filter=Literal_Seed4242_Intensified", "--benchmark_format=json"],
                            check=True, capture_output=True, text=True).stdout
    result = json.loads(output)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[result["time_unit"]]
    return result["real_time"] * scale


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    renderer = str(folder / "selvanto-render")
    with tempfile.TemporaryDirectory() as scratch:
        picture = str(Path(scratch) / "picture.png")
        rows = [
            ("selvanto-render --seed 4242 --intensify -o picture.png",
             median_seconds([renderer, "--seed", "4242", "--intensify", "-o", picture], runs)),
            ("  the same with --threads 1",
             median_seconds([renderer, "--seed", "4242", "--intensify", "-o", picture, "--threads", "1"], runs)),
            ("selvanto-render --version (start-up alone)", median_seconds([renderer, "--version"], runs)),
            ("literal drawing of that picture, one core", literal_drawing_seconds(str(folder / "selvanto-bench"))),
        ]
    for name, seconds in rows:
        print(f"{name:50s} {seconds * 1000:8.1f} ms")


if __name__ == "__main__":
    main()
