#!/usr/bin/env python3
"""Export time, peak memory and file size of GIF and WebP animations of
seed 1000: the default picture at every scale from 1 to 8, then the
intensified and the shape-coefficient pictures at scale 1. A run still going
after the time cap is stopped with SIGTERM and shown as such, so the bench
ends whatever the exports cost. The peak is the process's maximum resident
set as wait4 reports it.

Usage: bench/animation_export.py [RENDERER] [CAP_SECONDS] [SCALES]
(SCALES: a comma-separated list, default 1,2,3,4,5,6,7,8)"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SEED = "1000"


def capped_run(command, cap):
    """(seconds, peak bytes, exit code, stopped) of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    stopped = False
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid == child.pid:
            break
        if not stopped and time.perf_counter() - start > cap:
            child.send_signal(signal.SIGTERM)
            stopped = True
        time.sleep(0.05)
    seconds = time.perf_counter() - start
    error = child.stderr.read().decode(errors="replace").strip()
    child.stderr.close()
    return seconds, usage.ru_maxrss * 1024, os.waitstatus_to_exitcode(status), stopped, error


def report(renderer, options, scale, cap, scratch):
    name = " ".join(["seed", SEED] + options)
    for format_ in ("gif", "webp"):
        file = Path(scratch) / f"growth.{format_}"
        command = [renderer, "--seed", SEED, *options, "--scale", str(scale), "--animate", str(file)]
        seconds, peak, code, stopped, error = capped_run(command, cap)
        if stopped:
            outcome = f"stopped after {cap:.0f} s"
        elif code != 0:
            outcome = f"exit {code}: {error}"
        else:
            outcome = f"{file.stat().st_size:12d}"
        print(f"{name:<28} {scale:>5} {format_:<6} {seconds:8.1f} {peak / 2**20:8.0f} {outcome}", flush=True)
        file.unlink(missing_ok=True)


def main():
    renderer = sys.argv[1] if len(sys.argv) > 1 else "build/bin/selvanto-render"
    cap = float(sys.argv[2]) if len(sys.argv) > 2 else 600
    scales = [int(s) for s in sys.argv[3].split(",")] if len(sys.argv) > 3 else range(1, 9)
    print(f"{'picture':<28} {'scale':>5} {'format':<6} {'seconds':>8} {'peak MB':>8} {'bytes':>12}")
    with tempfile.TemporaryDirectory() as scratch:
        for scale in scales:
            report(renderer, [], scale, cap, scratch)
        for options in (["--intensify"], ["--extra", "--intensify"]):
            report(renderer, options, 1, cap, scratch)


if __name__ == "__main__":
    main()
