"""The history and favourites files against damage, hostile content, a full
disk and processes racing one another, each case in processes of its own:
every valid entry survives, the time and peak memory stay small, and what
went wrong is said in one line.

    hostile_files_test.py HISTORY_PROBE"""

import binascii
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

PROBE = sys.argv.pop(1) if len(sys.argv) > 1 else None

# Loose enough for the sanitizer build on a busy machine, tight enough to
# catch a file read whole or a line split into millions of strings (seconds
# and hundreds of MB).
MOST_SECONDS = 5.0
MOST_EXTRA_KB = 16 * 1024
STOP_WAITING = 60


def reversed_bits(value, width):
    return int(f"{value:0{width}b}"[::-1], 2)


BYTES_REVERSED = bytes(reversed_bits(byte, 8) for byte in range(256))


def checksum(*pieces):
    """The CRC-16 every entry line ends with (CRC-16/X-25, as qChecksum) of
    the pieces one after the other: the unreflected CCITT CRC of binascii
    over bit-reversed bytes, reversed, which is fast enough for a line of
    100 MB."""
    crc = 0xFFFF
    for piece in pieces:
        crc = binascii.crc_hqx(piece.translate(BYTES_REVERSED), crc)
    return f"{reversed_bits(crc, 16) ^ 0xFFFF:04x}".encode()


def entry(seed):
    text = f"{seed} - {seed}".encode()
    return text + b" " + checksum(text) + b"\n"


def entries(seeds):
    return b"".join(entry(seed) for seed in seeds)


class Run:
    """A finished probe: its output, time and peak memory. The probe starts
    itself and measures its child with wait4, which counts into a child's
    peak the memory of the process that started it: this interpreter's
    would hide the probe's."""

    def __init__(self, args):
        start = time.monotonic()
        figures = tempfile.NamedTemporaryFile()
        process = subprocess.Popen([PROBE, "measured", figures.name, *args], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
        deadline = start + STOP_WAITING
        while True:
            pid, status, _ = os.wait4(process.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                process.kill()
                raise AssertionError(f"{args} still running after {STOP_WAITING} s")
            time.sleep(0.005)
        process.returncode = os.waitstatus_to_exitcode(status)
        self.seconds = time.monotonic() - start
        self.peak_kb = int(Path(figures.name).read_text() or 0)
        figures.close()
        self.status = process.returncode
        self.out = process.stdout.read()
        self.err = process.stderr.read().decode()
        process.stdout.close()
        process.stderr.close()

    def seeds(self):
        return [int(line) for line in self.out.split()]


def seeds_in(path):
    return [int(line.split()[0]) for line in Path(path).read_bytes().splitlines() if line.strip()]


def long_draws_line():
    """A draws line of 100 MB with a valid checksum, in pieces."""
    draws = b",".join([b"1234"] * 1_000_000)
    text = [b"d", draws, *[b"," + draws] * 19, b" - 5"]
    return [*text, b" " + checksum(*text) + b"\n"]


JUNK = [b"43200000 - 17660\n", b"not an entry at all\n", b"5 - 5 0000\n"]

# Each file as the pieces it is written in, with the seeds that loading it
# keeps, the lines it says and the bytes it sets aside.
FILES = {
    "damaged": (lambda: [entries(range(0, 25)), *JUNK, entries(range(25, 50))], range(50), 1, sum(map(len, JUNK))),
    "crlf": (lambda: [entries(range(50)).replace(b"\n", b"\r\n")], range(50), 0, 0),
    "blank": (lambda: [b"\n" * 50_000, entries(range(5)), b"\n \n" * 50_000], range(5), 0, 0),
    "long": (lambda: [entries(range(20)), *long_draws_line(), entries(range(20, 40))], range(40), 1,
             sum(map(len, long_draws_line()))),
    "torn": (lambda: [entries(range(20)), *[b"7" * 10_000_000] * 10], range(20), 1, 100_000_001),
    "cr": (lambda: [entries(range(50)).replace(b"\n", b"\r")], range(50), 0, 0),
    "mixed ends": (lambda: [entries(range(10)), entries(range(10, 20)).replace(b"\n", b"\r"),
                            entries(range(20, 30)).replace(b"\n", b"\r\n")], range(30), 0, 0),
}


def write_file(name, path):
    with open(path, "wb") as file:
        for piece in FILES[name][0]():
            file.write(piece)


class HostileFile(unittest.TestCase):
    """A table of files a crash, an editor, a disk or an attacker might leave;
    loading each keeps every valid entry, quickly, in little memory, with at
    most one line said."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        (self.folder / "empty").write_bytes(b"")
        self.baseline_kb = Run(["load-history", str(self.folder / "empty")]).peak_kb

    def test_every_valid_entry_is_kept_and_the_rest_set_aside(self):
        for name, (_, kept, lines_said, damaged) in FILES.items():
            for kind in ("history", "favourites"):
                with self.subTest(case=name, file=kind):
                    self.check_load(self.folder / f"{name}-{kind}", name, kind, list(kept), lines_said, damaged)

    def check_load(self, path, name, kind, kept, lines_said, damaged):
        subprocess.run([sys.executable, __file__, "--write", name, str(path)], check=True)
        run = Run([f"load-{kind}", str(path)])
        self.assertEqual(run.status, 0, run.err)
        self.assertEqual(run.seeds(), kept)
        self.assertEqual(Run([f"load-{kind}", str(path)]).seeds(), kept, "not kept on disk")
        self.assertEqual(path.read_bytes(), entries(kept), "the file is not tidied")
        self.assertEqual(run.err.count("\n"), lines_said, run.err)
        aside = Path(f"{path}.damaged")
        self.assertEqual(aside.stat().st_size if aside.exists() else 0, damaged)
        self.assertLess(run.seconds, MOST_SECONDS)
        self.assertLess(run.peak_kb - self.baseline_kb, MOST_EXTRA_KB)

    def test_a_fifo_is_refused_without_blocking(self):
        for kind in ("history", "favourites"):
            path = self.folder / f"fifo-{kind}"
            os.mkfifo(path)
            for args in ([f"load-{kind}", str(path)], ["add" if kind == "history" else "keep", str(path), "1", "2"]):
                with self.subTest(args=args[0], file=kind):
                    run = Run(args)
                    self.assertEqual(run.err.count("\n"), 1, run.err)
                    self.assertIn("FIFO", run.err)
                    self.assertIn(str(path), run.err)
                    self.assertTrue(path.is_fifo())


def make_node(path):
    """A node of the test's own that is not a regular file: a character
    device where this process may make one, a FIFO otherwise."""
    try:
        os.mknod(path, 0o600 | stat.S_IFCHR, os.makedev(1, 5))
    except PermissionError:
        os.mkfifo(path)


class SpecialNeighbours(unittest.TestCase):
    """What stands beside the file: copies of killed rewrites, a set-aside
    file that is a link to a device."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)

    def test_copies_of_killed_rewrites_are_removed_and_nothing_is_lost(self):
        path = self.folder / "history"
        path.write_bytes(entries(range(3_000)))
        left_behind = 0
        for _ in range(20):
            process = subprocess.Popen([PROBE, "tidy", str(path), "1000000"], stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + STOP_WAITING
            while not any(name.startswith("history.new-") for name in os.listdir(self.folder)):
                self.assertLess(time.monotonic(), deadline, "no rewrite began")
            process.kill()
            process.wait()
            left_behind += sum(name.startswith("history.new-") for name in os.listdir(self.folder))
            if left_behind >= 3:
                break
        run = Run(["load-history", str(path)])
        self.assertEqual(run.status, 0, run.err)
        self.assertEqual(run.seeds(), list(range(3_000)))
        self.assertEqual(sorted(os.listdir(self.folder)), ["history"])
        if not left_behind:
            self.skipTest("no kill landed while a copy was being written")

    def test_a_set_aside_file_linked_to_a_device_is_left_alone(self):
        node = self.folder / "node"
        make_node(node)
        kind = os.lstat(node).st_mode
        path = self.folder / "history"
        content = entries(range(5)) + b"a damaged line\n"
        path.write_bytes(content)
        (self.folder / "history.damaged").symlink_to(node)
        for _ in range(2):
            run = Run(["load-history", str(path)])
            self.assertEqual(run.seeds(), list(range(5)))
            self.assertEqual(run.err.count("\n"), 1, run.err)
            self.assertIn("history.damaged", run.err)
            self.assertNotIn("cut back", run.err)
        self.assertEqual(os.lstat(node).st_mode, kind)
        self.assertEqual(path.read_bytes(), content)


class Racing(unittest.TestCase):
    """Windows and renderers at once: whatever they do in turn, no entry that
    any of them wrote is lost."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)

    def race(self, *commands):
        processes = [subprocess.Popen([PROBE, *command], stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
                     for command in commands]
        for process in processes:
            _, err = process.communicate(timeout=STOP_WAITING)
            self.assertEqual(process.returncode, 0, err.decode())
            self.assertEqual(err, b"")

    def test_two_windows_keeping_in_turn_lose_no_favourite(self):
        path = str(self.folder / "favourites")
        self.race(["keep", path, "0", "300"], ["keep", path, "1000", "300"], ["keep", path, "2000", "300"])
        self.assertEqual(sorted(seeds_in(path)), [*range(300), *range(1000, 1300), *range(2000, 2300)])

    def test_appends_survive_another_window_rewriting_the_history(self):
        path = str(self.folder / "history")
        self.race(["add", path, "0", "400"], ["add", path, "1000", "400"], ["tidy", path, "300"])
        self.assertEqual(sorted(seeds_in(path)), [*range(400), *range(1000, 1400)])

    def test_two_windows_removing_at_once_lose_nothing_else(self):
        path = str(self.folder / "history")
        self.race(["add", path, "0", "600"])
        self.race(["remove", path, "0", "150"], ["remove", path, "1", "150"], ["add", path, "1000", "300"])
        self.assertEqual(sorted(seeds_in(path)), [*range(300, 600), *range(1000, 1300)])


def in_small_filesystem(script, *args):
    """Runs a shell script in a private mount namespace whose $0 is the
    folder; the script mounts what it needs there."""
    return subprocess.run(["unshare", "--mount", "--map-root-user", "sh", "-c", script, *args],
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=STOP_WAITING, text=True)


FULL_DISK = """
set -u
folder=$0 probe=$1 out=$2
mount -t tmpfs -o size=256k none "$folder" || exit 99
cp "$out/history" "$out/favourites" "$folder/"
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
"$probe" load-history "$folder/history" >/dev/null 2>"$out/load-said"
"$probe" add "$folder/history" 500 3 2>"$out/add-said"
"$probe" keep "$folder/favourites" 500 1 2>"$out/keep-said"
cp "$folder/history" "$out/history-after"
cp "$folder/favourites" "$out/favourites-after"
"""

# The folder cannot be written, so no rewrite can be put in place, while
# the set-aside file beside it, a mount of its own, can.
SET_ASIDE_BUT_NOT_REWRITTEN = """
set -u
folder=$0 probe=$1 out=$2
mount -t tmpfs -o size=1m none "$folder" || exit 99
cp "$out/history" "$folder/"
touch "$folder/history.damaged" "$out/damaged"
mount --bind "$out/damaged" "$folder/history.damaged" || exit 99
mount -o remount,ro "$folder" || exit 99
"$probe" load-history "$folder/history" >/dev/null 2>"$out/first-said"
"$probe" load-history "$folder/history" >/dev/null 2>"$out/second-said"
cp "$folder/history" "$out/history-after"
"""

# A disk that is full from the start: the set-aside file cannot be made.
FULL_FROM_THE_START = """
set -u
folder=$0 probe=$1 out=$2
mount -t tmpfs -o size=64k none "$folder" || exit 99
cp "$out/history" "$folder/"
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
"$probe" load-history "$folder/history" >/dev/null 2>"$out/said"
ls "$folder" > "$out/listed"
"""

READ_ONLY = """
set -u
folder=$0 probe=$1 out=$2
mount -t tmpfs -o size=64k none "$folder" || exit 99
mount -o remount,ro "$folder" || exit 99
"$probe" window "$folder" 1 3 2>"$out/said"
"""


class FailingDisk(unittest.TestCase):
    """Writes that fail leave every file as it was and say so once."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        (self.folder / "mount").mkdir()

    def test_a_full_disk_leaves_the_history_and_the_favourites_as_they_were(self):
        history = entries(range(50)) + b"a damaged line\n"
        favourites = entries(range(100, 120))
        (self.folder / "history").write_bytes(history)
        (self.folder / "favourites").write_bytes(favourites)
        done = in_small_filesystem(FULL_DISK, str(self.folder / "mount"), PROBE, str(self.folder))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual((self.folder / "favourites-after").read_bytes(), favourites)
        # An append may still fit in the last page the file has, and then it
        # is whole and nothing is said.
        after = (self.folder / "history-after").read_bytes()
        self.assertIn(after, (history, history + entries(range(500, 503))))
        said_by_add = (self.folder / "add-said").read_text()
        self.assertLessEqual(said_by_add.count("\n"), 1, said_by_add)
        for said, file in (("load-said", "history"), ("keep-said", "favourites")):
            with self.subTest(said=said):
                text = (self.folder / said).read_text()
                self.assertEqual(text.count("\n"), 1, text)
                self.assertIn(f"/{file}", text)
                self.assertIn("No space left on device", text)

    def test_damage_is_not_set_aside_again_when_the_rewrite_fails(self):
        history = entries(range(20)) + b"a damaged line\n"
        (self.folder / "history").write_bytes(history)
        done = in_small_filesystem(SET_ASIDE_BUT_NOT_REWRITTEN, str(self.folder / "mount"), PROBE, str(self.folder))
        if done.returncode == 99:
            self.skipTest("no private mounts here")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual((self.folder / "history-after").read_bytes(), history)
        self.assertEqual((self.folder / "damaged").read_bytes(), b"")
        for said in ("first-said", "second-said"):
            text = (self.folder / said).read_text()
            self.assertEqual(text.count("\n"), 1, text)
            self.assertIn("Read-only file system", text)

    def test_a_full_disk_leaves_no_empty_set_aside_file(self):
        history = entries(range(20)) + b"a damaged line\n"
        (self.folder / "history").write_bytes(history)
        done = in_small_filesystem(FULL_FROM_THE_START, str(self.folder / "mount"), PROBE, str(self.folder))
        if done.returncode == 99:
            self.skipTest("no private mounts here")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual((self.folder / "listed").read_text().split(), ["filler", "history"])
        said = (self.folder / "said").read_text()
        self.assertEqual(said.count("\n"), 1, said)
        self.assertIn("No space left on device", said)

    def test_a_read_only_folder_is_said_once(self):
        done = in_small_filesystem(READ_ONLY, str(self.folder / "mount"), PROBE, str(self.folder))
        self.assertEqual(done.returncode, 0, done.stderr)
        said = (self.folder / "said").read_text()
        self.assertEqual(said.count("\n"), 1, said)
        self.assertIn("Read-only file system", said)

    def test_a_data_folder_that_is_a_plain_file_is_said_once(self):
        blocker = self.folder / "selvanto"
        blocker.write_bytes(b"")
        run = Run(["window", str(blocker), "1", "3"])
        self.assertEqual(run.err.count("\n"), 1, run.err)
        self.assertIn("Not a directory", run.err)
        self.assertIn(str(blocker), run.err)


class LineFormat(unittest.TestCase):
    def test_the_checksum_is_the_programs(self):
        self.assertEqual(entry(43200000), b"43200000 - 43200000 b3a2\n")

    def test_the_lines_written_here_are_those_the_program_writes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "history"
            Run(["add", str(path), "86399990", "3"])
            self.assertEqual(path.read_bytes(), entries(range(86399990, 86399993)))


if __name__ == "__main__":
    if PROBE == "--write":
        write_file(*sys.argv[1:3])
        sys.exit(0)
    if not PROBE:
        sys.exit(__doc__)
    unittest.main()
