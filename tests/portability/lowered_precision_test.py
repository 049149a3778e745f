#!/usr/bin/env python3
"""Programs started with the FPU already lowered to 53-bit precision and
rounding upward, by a preloaded library, draw the same pictures."""

import argparse
import os
import subprocess
import sys

LOWERED_CONTROL_WORD = "0a7f"

PICTURES = [
    ["--extra", "--intensify", "1000"],
    ["0", "43200000", "86399999"],
    ["--extra", "123456", "--draws", "9999,24,24,24,24,1,1,199,199"],
    ["--intensify", "--draws", "0,1,1,100,100"],
]


def run(command, preload=None):
    environment = dict(os.environ)
    if preload:
        environment["LD_PRELOAD"] = preload
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            env=environment, timeout=120)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {result.returncode}:\n{result.stderr}")
    return result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--preload", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--checksum", required=True)
    parser.add_argument("--render", required=True)
    args = parser.parse_args()

    word = run([args.probe], args.preload).strip()
    if word != LOWERED_CONTROL_WORD:
        print(f"the preloaded library left control word {word}, not {LOWERED_CONTROL_WORD}")
        return 1

    failures = 0
    for pictures in PICTURES:
        command = [args.checksum] + pictures
        expected = run(command)
        lowered = run(command, args.preload)
        if lowered != expected:
            failures += 1
            print(f"differs under lowered precision: {' '.join(command)}\n"
                  f"  as started:  {expected}  lowered: {lowered}")
    # The renderer as its users start it: seed 1000 plots 726192 points.
    render = [args.render, "--seed", "1000", "--extra", "--intensify", "--params"]
    expected = run(render)
    lowered = run(render, args.preload)
    if lowered != expected or '"points":726192' not in expected.replace(" ", ""):
        failures += 1
        print(f"selvanto-render differs under lowered precision:\n  as started: {expected}  lowered: {lowered}")
    if failures:
        return 1
    print(f"{len(PICTURES) + 1} runs draw the same under lowered precision")
    return 0


if __name__ == "__main__":
    sys.exit(main())
