#!/usr/bin/env python3
"""Runs two builds of picture_checksum on the same pictures and fails on any
line that differs: the native build against its aarch64 build under
qemu-user, against a native build that draws with the integer extended
arithmetic, against a Clang build on libc++, or against a WebAssembly build
under Node.

On aarch64 and in WebAssembly long double is not the x87 format, so those
builds draw with the generator's integer extended arithmetic; equal lines mean
equal pixels, equal orbit counts and equal draws."""

import argparse
import concurrent.futures
import os
import subprocess
import sys

EM_AARCH64 = 183

# The ends and the middle of the day, and more seeds spread over it by steps
# of the golden ratio. Under qemu a picture costs about 0.1 s, an intensified
# one about 0.5 s: 72 seeds in four option sets take some 80 s of one core.
def seeds(count):
    return [0, 1000, 43200000, 86399999] + [k * 2654435761 % 86400000 for k in range(1, count - 3)]

# Each draw at its lowest and at its highest, both directions of both sweeps,
# and sweeps along the real and the imaginary axis, where most orbits stay
# bounded and run to their last step.
PLAIN_DRAWS = [
    "0,0,0,0,0",
    "9999,1,1,199,199",
    "4321,0,1,57,142",
    "777,1,0,123,3",
    "0,1,1,100,100",
    "5555,0,0,50,50",
]
EXTRA_DRAWS = [
    "0,0,0,0,0,0,0,0,0",
    "9999,24,24,24,24,1,1,199,199",
    "5000,7,19,1,12,1,0,88,160",
    "123,24,0,12,3,0,1,199,0",
    "42,12,12,12,12,1,1,100,100",
    "8000,3,21,17,9,0,0,50,50",
]

OPTION_SETS = [[], ["--extra"], ["--intensify"], ["--extra", "--intensify"]]

# Larger pictures round every point afresh; they are checked on the draws
# lists alone, since hashing a surface of up to 27 million pixels under qemu
# costs more than drawing it.
SCALED_OPTION_SETS = [["--scale", "2"], ["--extra", "--intensify", "--scale", "3"], ["--scale", "8"]]

# Scales between the whole ones, where the origin falls between pixels; two
# draws lists each keep the run short.
FINE_OPTION_SETS = [["--scale", "121/120"], ["--extra", "--scale", "235/120"], ["--intensify", "--scale", "471/120"],
                    ["--extra", "--scale", "959/120"]]
FINE_PICTURES = 2

# Under qemu an intensified picture costs several times a plain one; smaller
# groups of it keep the workers evenly busy.
GROUP_SIZE = {False: 8, True: 3}


def elf_machine(path):
    with open(path, "rb") as binary:
        header = binary.read(20)
    if len(header) < 20 or header[:4] != b"\x7fELF":
        return None
    byte_order = "little" if header[5] == 1 else "big"
    return int.from_bytes(header[18:20], byte_order)


def listed_pictures(options):
    draws = EXTRA_DRAWS if "--extra" in options else PLAIN_DRAWS
    return [["--draws", listed] for listed in draws]


def pictures_for(options, seed_count):
    return [[str(seed)] for seed in seeds(seed_count)] + listed_pictures(options)


def run(command):
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited with {result.returncode}:\n{result.stderr}")
    return result.stdout.splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--native", required=True)
    parser.add_argument("--aarch64", help="the aarch64 build, run under --qemu")
    parser.add_argument("--qemu")
    parser.add_argument("--soft", help="a native build drawing with integer extended arithmetic")
    parser.add_argument("--libcxx", help="a native build by Clang on libc++")
    parser.add_argument("--wasm", help="a WebAssembly build, run under --node")
    parser.add_argument("--node")
    parser.add_argument("--seeds", type=int, default=72, help="how many seeds in each option set")
    parser.add_argument("--seed-scales", type=int, nargs="*", default=[],
                        help="scales besides 1 at which every option set draws seeds too")
    parser.add_argument("--scaled-seeds", type=int, default=24, help="how many seeds at each of --seed-scales")
    parser.add_argument("--missing", action="append", default=[],
                        help="a Debian package whose absence makes the comparison impossible")
    # ctest reserves as many processors as the test declares; more would
    # starve the real-window tests beside it, whose clicks are timed.
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    args = parser.parse_args()

    if args.missing:
        print("this comparison needs the Debian package(s) " + " ".join(args.missing)
              + "; scripts/install-deps installs them", file=sys.stderr)
        return 1
    if args.soft:
        other, other_name, other_command = args.soft, "soft", [args.soft]
    elif args.libcxx:
        other, other_name, other_command = args.libcxx, "Clang libc++", [args.libcxx]
    elif args.wasm and args.node:
        other, other_name, other_command = args.wasm, "WebAssembly", [args.node, args.wasm]
    elif args.aarch64 and args.qemu:
        other, other_name, other_command = args.aarch64, "aarch64", [args.qemu, args.aarch64]
    else:
        parser.error("give --soft, --libcxx, --wasm with --node, or --aarch64 with --qemu")
    if not os.path.isfile(other):
        print(f"no {other_name} build of picture_checksum at {other}", file=sys.stderr)
        return 1
    if args.aarch64:
        machine = elf_machine(args.aarch64)
        if machine != EM_AARCH64:
            print(f"{args.aarch64} is not an aarch64 ELF executable (e_machine {machine}, "
                  f"expected {EM_AARCH64})", file=sys.stderr)
            return 1

    # The same argument groups for both builds, so the lines pair up in order.
    groups = []
    option_pictures = [(options, pictures_for(options, args.seeds)) for options in OPTION_SETS]
    option_pictures += [(options, listed_pictures(options)) for options in SCALED_OPTION_SETS]
    option_pictures += [(options + ["--scale", str(scale)], pictures_for(options, args.scaled_seeds))
                        for scale in args.seed_scales for options in OPTION_SETS]
    # The web page's module draws whole scales only.
    if not args.wasm:
        option_pictures += [(options, listed_pictures(options)[:FINE_PICTURES]) for options in FINE_OPTION_SETS]
    for options, pictures in option_pictures:
        # Node starts and compiles the module once a process: larger groups.
        size = GROUP_SIZE["--intensify" in options] * (4 if args.wasm else 1)
        for start in range(0, len(pictures), size):
            group = [argument for picture in pictures[start:start + size] for argument in picture]
            groups.append(options + group)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        native = [pool.submit(run, [args.native] + group) for group in groups]
        # The longest runs go first so that none is left alone at the end.
        order = sorted(range(len(groups)), key=lambda i: "--intensify" not in groups[i])
        others = {i: pool.submit(run, other_command + groups[i]) for i in order}
        differences = 0
        lines = 0
        for i, group in enumerate(groups):
            native_lines = native[i].result()
            other_lines = others[i].result()
            if len(native_lines) != len(other_lines) or not native_lines:
                print(f"picture_checksum {' '.join(group)}: {len(native_lines)} lines natively, "
                      f"{len(other_lines)} from the {other_name} build")
                differences += 1
                continue
            for native_line, other_line in zip(native_lines, other_lines):
                lines += 1
                if native_line != other_line:
                    differences += 1
                    print(f"differs: picture_checksum {' '.join(group)}\n"
                          f"  native: {native_line}\n  {other_name}: {other_line}")

    if differences:
        print(f"{differences} of {lines} pictures differ between the native and the {other_name} build")
        return 1
    print(f"{lines} pictures identical in the native and the {other_name} build")
    return 0


if __name__ == "__main__":
    sys.exit(main())
