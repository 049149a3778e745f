#!/usr/bin/env python3
"""How long a second `make run` takes to open the window: from the command's
start until the window is mapped on a private Xvfb display, with nothing
changed since the run before. The first run, which may build, is not
counted.

    bench/make_run_start.py [ROUNDS] [MAKE ARGUMENTS...]

Run from the source folder; extra arguments go to make (e.g. BUILD_DIR=...)."""

import os
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "window"))

from xsession import TITLE, Display  # noqa: E402


def time_to_window(display, make_arguments):
    """Seconds from starting `make run` until the window is mapped."""
    started = time.monotonic()
    # A session of its own, so that the window make starts ends with it.
    run = subprocess.Popen(["make", "run", *make_arguments], env=display.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, start_new_session=True)
    try:
        while True:
            found = display.output(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"]).split()
            if found:
                return time.monotonic() - started
            if run.poll() is not None:
                raise RuntimeError("make run ended without a window: " + run.stderr.read().decode(errors="replace"))
            if time.monotonic() - started > 600:
                raise RuntimeError("no window within 10 minutes")
    finally:
        os.killpg(run.pid, signal.SIGTERM)
        run.wait()


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    make_arguments = sys.argv[2:]
    with Display() as display:
        first = time_to_window(display, make_arguments)
        print(f"first make run: window after {first:.2f} s")
        times = [time_to_window(display, make_arguments) for _ in range(rounds)]
    print(f"second make run, {rounds} rounds: window after {statistics.median(times):.2f} s median, "
          f"{min(times):.2f}-{max(times):.2f} s")


if __name__ == "__main__":
    main()
