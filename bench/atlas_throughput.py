"""The atlas's throughput on this machine: pictures measured per second by
selvanto-render --params on one core and on all of them, for each option
set, and what cutting a run into shards costs, selvanto-atlas build against
one long --count of the same seeds.

    atlas_throughput.py BIN-FOLDER"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BIN = Path(sys.argv[1])
RENDERER, ATLAS = str(BIN / "selvanto-render"), str(BIN / "selvanto-atlas")
FIRST_SEED = 43_200_000
OPTION_SETS = {"-": [], "x": ["--extra"], "i": ["--intensify"], "xi": ["--extra", "--intensify"]}


def seconds(command):
    started = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - started


def render(count, flags, threads=None):
    return seconds([RENDERER, "--seed", str(FIRST_SEED), "--count", str(count), "--params", *flags]
                   + (["--threads", str(threads)] if threads else []))


def main():
    cores = len(os.sched_getaffinity(0))
    print(f"Pictures measured per second by selvanto-render --params, seeds from {FIRST_SEED}:")
    print(f"| option set | one core | all {cores} cores | ms a picture on one core |")
    print("|---|---|---|---|")
    totals = [0.0, 0.0]
    for name, flags in OPTION_SETS.items():
        one_count, all_count = 200, 200 * cores
        one = one_count / render(one_count, flags, threads=1)
        every = all_count / render(all_count, flags)
        totals[0] += 1000 / one
        totals[1] += 1000 / every
        print(f"| `{name}` | {one:.0f} | {every:.0f} | {1000 / one:.1f} |")
    print(f"| all four, mean | {4000 / totals[0]:.0f} | {4000 / totals[1]:.0f} | {totals[0] / 4:.1f} |")

    count, shard_size = 4000, 250
    single = render(count, [])
    with tempfile.TemporaryDirectory() as folder:
        sharded = seconds([ATLAS, "build", Path(folder) / "atlas", "--seeds", f"{FIRST_SEED}-{FIRST_SEED + count - 1}",
                           "--options", "-", "--shard-size", str(shard_size), "--renderer", RENDERER])
    shards = count // shard_size
    overhead = (sharded - single) / shards
    print(f"\n{count} pictures (option set -) on all cores: one --count {single:.2f} s, "
          f"{shards} shards of {shard_size} through selvanto-atlas build {sharded:.2f} s: "
          f"{overhead * 1000:.0f} ms a shard, {100 * (sharded - single) / single:.0f} % at this shard size")
    print(f"A default shard (400,000 seeds, about {400_000 * (totals[1] / 4) / 1000:.0f} s on all {cores} cores "
          f"in the mean option set) pays it once: {100 * overhead / (400_000 * totals[1] / 4 / 1000):.3f} %")


if __name__ == "__main__":
    main()
