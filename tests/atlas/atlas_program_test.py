"""selvanto-atlas as its users run it on one machine: a build whose merged
rows equal the renderer's --params, a rerun that runs only what is not
complete, a build stopped midway that leaves no shard half written, and
one-line refusals with the renderer's exit statuses.

    atlas_program_test.py ATLAS RENDERER"""

import json
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

ATLAS, RENDERER = (sys.argv[1:3] if len(sys.argv) > 2 else ("selvanto-atlas", "selvanto-render"))
RECIPE = {"seed", "extra", "intensify", "scale", "draws", "output"}


def atlas(*arguments, **options):
    return subprocess.run([ATLAS, *map(str, arguments), "--renderer", RENDERER] if arguments[0] == "build"
                          else [ATLAS, *map(str, arguments)], capture_output=True, text=True, timeout=600, **options)


def rows(database):
    with sqlite3.connect(database) as connection:
        connection.row_factory = sqlite3.Row
        return [dict(row) for row in connection.execute("SELECT * FROM pictures ORDER BY options, seed")]


def rendered_rows(first, last, option_sets):
    """The rows an atlas of these pictures must hold, from the renderer."""
    expected = []
    for options in option_sets:
        flags = (["--extra"] if "x" in options else []) + (["--intensify"] if "i" in options else [])
        lines = subprocess.run([RENDERER, "--seed", str(first), "--count", str(last - first + 1), "--params", *flags],
                               capture_output=True, text=True, check=True).stdout.splitlines()
        for line in lines:
            fields = json.loads(line)
            row = {"options": options, "seed": fields["seed"]}
            row.update({name: (int(value) if isinstance(value, bool) else value) for name, value in fields.items()
                        if name not in RECIPE and isinstance(value, (int, float))})
            expected.append(row)
    return sorted(expected, key=lambda row: (row["options"], row["seed"]))


def wait_for(condition, what, seconds=120):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds} s for {what}")
        time.sleep(0.05)


class BuildHere(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = Path(self.folder.name) / "atlas"

    def tearDown(self):
        self.folder.cleanup()

    def test_merged_rows_equal_the_renderers_params(self):
        built = atlas("build", self.dir, "--seeds", "86399990-86399999", "--shard-size", "4")
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertEqual(len(list((self.dir / "shards").glob("*.jsonl"))), 12)
        self.assertEqual(atlas("merge", self.dir).returncode, 0)
        self.assertEqual(rows(self.dir / "atlas.sqlite"), rendered_rows(86399990, 86399999, ["-", "x", "i", "xi"]))

    def test_a_rerun_runs_only_the_shards_not_complete(self):
        arguments = ("build", self.dir, "--seeds", "0-5", "--options", "x", "--shard-size", "2")
        self.assertEqual(atlas(*arguments).returncode, 0)
        shards = sorted((self.dir / "shards").glob("*.jsonl"))
        shards[0].unlink()
        shards[1].write_text("".join(shards[1].read_text().splitlines(keepends=True)[:1]))
        kept = shards[2].stat().st_mtime_ns
        status = atlas("status", self.dir)
        self.assertIn("1 of 3 complete, 1 missing, 1 failed", status.stdout)
        self.assertIn("failed 00000002-00000003.x: 00000002-00000003.x.jsonl is not whole: it has 1 lines, not 2",
                      status.stdout)
        rerun = atlas(*arguments)
        self.assertEqual(rerun.returncode, 0, rerun.stderr)
        self.assertIn("2 run now, 1 before", rerun.stdout)
        self.assertEqual(shards[2].stat().st_mtime_ns, kept)
        self.assertEqual(atlas("merge", self.dir).returncode, 0)
        self.assertEqual(rows(self.dir / "atlas.sqlite"), rendered_rows(0, 5, ["x"]))

    def test_a_stopped_build_leaves_no_shard_half_written(self):
        arguments = [ATLAS, "build", self.dir, "--seeds", "0-1999", "--options", "xi", "--shard-size", "2000",
                     "--renderer", RENDERER]
        build = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        partial = lambda: [path for path in (self.dir / "shards").glob("*.partial-*") if path.stat().st_size > 0]
        wait_for(lambda: (self.dir / "shards").is_dir() and partial(), "the shard's first lines")
        build.send_signal(signal.SIGTERM)
        _, errors = build.communicate(timeout=120)
        self.assertEqual(build.returncode, 128 + signal.SIGTERM, errors)
        self.assertEqual(list((self.dir / "shards").glob("*.jsonl*")), [])
        self.assertIn("1 missing", atlas("status", self.dir).stdout)

    def test_merging_again_gives_the_same_database(self):
        self.assertEqual(atlas("build", self.dir, "--seeds", "10-17", "--shard-size", "3").returncode, 0)
        self.assertEqual(atlas("merge", self.dir).returncode, 0)
        first = (self.dir / "atlas.sqlite").read_bytes()
        self.assertEqual(atlas("merge", self.dir).returncode, 0)
        self.assertEqual((self.dir / "atlas.sqlite").read_bytes(), first)

    def test_the_finest_pictures_are_listed_and_rendered_in_rank_order(self):
        self.assertEqual(atlas("build", self.dir, "--seeds", "0-3", "--options", "-,x", "--shard-size", "4").returncode, 0)
        # Measures of the test's own on the renderer's lines: seed 2 leads,
        # 1 and 3 tie and 3 has more tiles, 0 is dull.
        measures = {0: (1.9, 4.0, 9, True), 1: (1.5, 3.0, 5, False), 2: (1.8, 4.0, 9, False), 3: (1.5, 3.0, 7, False)}
        for shard in (self.dir / "shards").glob("*.jsonl"):
            lines = []
            for line in shard.read_text().splitlines():
                fields = json.loads(line)
                dimension, hue_entropy, tiles, dull = measures[fields["seed"]]
                fields.update(dimension=dimension + (0.01 if fields["extra"] else 0), hue_entropy=hue_entropy,
                              tiles=tiles, dull=dull)
                lines.append(json.dumps(fields, separators=(",", ":"), sort_keys=True) + "\n")
            shard.write_text("".join(lines))
        self.assertEqual(atlas("merge", self.dir).returncode, 0)
        finest = atlas("finest", self.dir, "--count", "5")
        self.assertEqual(finest.returncode, 0, finest.stderr)
        self.assertEqual(finest.stdout.splitlines(), ["x 2 7.240", "- 2 7.200", "x 3 4.530", "x 1 4.530", "- 3 4.500"])
        self.assertEqual(atlas("finest", self.dir, "--count", "1", "--options", "-").stdout, "- 2 7.200\n")

        output = Path(self.folder.name) / "best"
        output.mkdir()
        rendered = subprocess.run([RENDERER, "--from-atlas", self.dir, "--finest", "3", "-o",
                                   str(output / "best-{seed:08}.png"), "--params"], capture_output=True, text=True)
        self.assertEqual(rendered.returncode, 0, rendered.stderr)
        self.assertEqual([(line["seed"], line["extra"]) for line in map(json.loads, rendered.stdout.splitlines())],
                         [(2, True), (2, False), (3, True)])
        self.assertEqual(sorted(path.name for path in output.iterdir()),
                         ["best-00000002-extra.png", "best-00000002.png", "best-00000003-extra.png"])

    def test_bad_input_is_refused_in_one_line_with_status_2(self):
        (Path(self.folder.name) / "file").write_text("")
        cases = [
            ("build", self.dir, "--seeds", "9-3"),
            ("build", self.dir, "--seeds", "0-3", "--options", "xx"),
            ("build", self.dir),
            ("finest", self.dir),
            ("status", self.dir),
            ("merge", Path(self.folder.name) / "file"),
            ("unknown", self.dir),
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                refused = atlas(*arguments)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertEqual(len(refused.stderr.splitlines()), 1, refused.stderr)
                self.assertTrue(refused.stderr.startswith("selvanto-atlas: "), refused.stderr)
        self.assertFalse(self.dir.exists())
        for arguments in (["--from-atlas", self.dir, "--finest", "3", "--seed", "5", "--params"],
                          ["--from-atlas", self.dir, "--params"],
                          ["--finest", "3", "--params"],
                          ["--from-atlas", self.dir, "--finest", "3", "--params"],
                          ["--from-atlas", self.folder.name, "--finest", "0", "--params"]):
            with self.subTest(arguments=arguments):
                refused = subprocess.run([RENDERER, *map(str, arguments)], capture_output=True, text=True)
                self.assertEqual(refused.returncode, 2, refused.stderr)
                self.assertEqual(len(refused.stderr.splitlines()), 1, refused.stderr)

    def test_a_renderer_that_cannot_run_fails_the_build_with_status_1(self):
        failed = subprocess.run([ATLAS, "build", self.dir, "--seeds", "0-3", "--renderer", "/nonexistent/render"],
                                capture_output=True, text=True)
        self.assertEqual(failed.returncode, 1)
        self.assertEqual(len(failed.stderr.splitlines()), 1, failed.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
