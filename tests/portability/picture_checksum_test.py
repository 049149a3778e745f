#!/usr/bin/env python3
"""The command line of picture_checksum: what it prints for a picture, and how
it turns down a bad command line."""

import subprocess
import sys
import unittest

TOOL = None


def run(*arguments):
    return subprocess.run([TOOL, *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=120)


def fields(line):
    return dict(field.split("=", 1) for field in line.split())


class PictureLines(unittest.TestCase):
    def test_a_seed_and_the_draws_it_makes_give_the_same_picture(self):
        for options in ([], ["--extra"]):
            with self.subTest(options=options):
                seeded = run(*options, "43200000", "1000")
                self.assertEqual(seeded.returncode, 0, seeded.stderr)
                first, second = (fields(line) for line in seeded.stdout.splitlines())
                self.assertEqual(first["seed"], "43200000")
                self.assertEqual(len(first["draws"].split(",")), 9 if options else 5)
                # Two pictures that share nothing but the options.
                self.assertNotEqual(first["fnv1a"], second["fnv1a"])
                self.assertEqual(first["repaints"], "751")
                self.assertGreater(int(first["set_pixel_calls"]), int(first["pixels_inside"]))
                self.assertGreater(int(first["pixels_inside"]), 0)

                # The options may follow the pictures they apply to.
                scripted = run("--draws", first["draws"], *options)
                self.assertEqual(scripted.returncode, 0, scripted.stderr)
                self.assertEqual(fields(scripted.stdout), dict(first, seed="-"))

    def test_intensify_sweeps_longer(self):
        result = run("--intensify", "--draws", "0,0,0,0,0")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(fields(result.stdout)["intensify"], "1")
        self.assertEqual(fields(result.stdout)["repaints"], "1501")

    def test_a_scale_in_120ths_is_named_as_given_and_a_whole_one_as_its_factor(self):
        draws = ["--draws", "4711,1,1,40,160"]
        whole, in_120ths, fine = (run("--scale", scale, *draws) for scale in ("2", "240/120", "235/120"))
        for result in (whole, in_120ths, fine):
            self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(in_120ths.stdout, whole.stdout)
        self.assertEqual(fields(fine.stdout)["scale"], "235/120")
        self.assertNotEqual(fields(fine.stdout)["fnv1a"], fields(whole.stdout)["fnv1a"])


class BadCommandLines(unittest.TestCase):
    CASES = [
        # arguments, what the one line of complaint must name
        ([], "no picture"),
        (["--extra"], "no picture"),
        (["86400000"], "'86400000'"),
        (["-1"], "'-1'"),
        (["12x"], "'12x'"),
        (["99999999999999999999"], "'99999999999999999999'"),
        (["--seed", "5"], "'--seed'"),
        (["--draws"], "--draws needs"),
        (["--draws", "1,2,,3,4"], "''"),
        (["--draws", "1,0,0,0"], "4 draws given"),
        (["--extra", "--draws", "1,0,0,0,0"], "5 draws given"),
        (["--draws", "10000,0,0,0,0"], "draw 1 is 10000"),
        (["--draws", "0,0,0,0,200"], "draw 5 is 200"),
        (["--draws", "0,0,0,0,0", "--extra"], "5 draws given"),
        (["--extra", "--draws", "0,25,0,0,0,0,0,0,0"], "draw 2 is 25"),
        (["--scale", "9", "0"], "--scale needs a scale after it, 1-8"),
        (["0", "--scale"], "--scale needs a scale after it, 1-8"),
        (["--scale", "119/120", "0"], "--scale needs a scale after it, 1-8 or M/120 for M 120-960"),
        (["--scale", "961/120", "0"], "--scale needs a scale after it"),
        (["--scale", "2/3", "0"], "--scale needs a scale after it"),
    ]

    def test_bad_arguments_are_named_on_one_line_with_status_2(self):
        for arguments, named in self.CASES:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn(named, result.stderr)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
