"""A program's manual page against the program: every option its --help
lists is in the page's OPTIONS and the page lists no other, and the page
renders without a single groff warning.

    manual_page_test.py PROGRAM PAGE"""

import gzip
import re
import subprocess
import sys
import unittest
from pathlib import Path

PROGRAM = Path(sys.argv[1]) if len(sys.argv) > 2 else None
PAGE = Path(sys.argv[2]) if len(sys.argv) > 2 else None
# The file to edit: the page is configured and gzipped from it.
SOURCE = f"man/{PAGE.name.removesuffix('.gz')}.in" if PAGE else None

OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z0-9-]*)")


def help_options(help_text):
    """The options of the help's Options list: the words starting with a
    hyphen before the two spaces that begin each description."""
    options = set()
    listing = False
    for line in help_text.splitlines():
        if line.strip() == "Options:":
            listing = True
        elif listing and line and not line.startswith(" "):
            listing = False
        elif listing and line.lstrip().startswith("-"):
            names = re.split(r"\s{2,}", line.strip())[0]
            options.update(OPTION.findall(names))
    return options


def page_source(page):
    data = page.read_bytes()
    return (gzip.decompress(data) if page.suffix == ".gz" else data).decode("utf-8")


def page_options(source):
    """The options named on the tag line of every item of the OPTIONS section."""
    options = set()
    section = None
    lines = source.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        elif section == "OPTIONS" and line.startswith(".TP") and i + 1 < len(lines):
            tag = lines[i + 1].replace("\\-", "-")
            tag = re.sub(r"\\f[BIRP]", " ", tag)
            options.update(OPTION.findall(tag))
    return options


class ManualPage(unittest.TestCase):
    maxDiff = None

    def test_lists_exactly_the_options_of_help(self):
        listed = help_options(subprocess.run([PROGRAM, "--help"], capture_output=True, text=True,
                                             check=True).stdout)
        self.assertTrue(listed, f"{PROGRAM.name} --help lists no options")
        documented = page_options(page_source(PAGE))
        faults = [f"{option}: listed by '{PROGRAM.name} --help' but missing from the OPTIONS of {SOURCE}"
                  for option in sorted(listed - documented)]
        faults += [f"{option}: in the OPTIONS of {SOURCE} but not listed by '{PROGRAM.name} --help'"
                   for option in sorted(documented - listed)]
        self.assertFalse(faults, "\n" + "\n".join(faults))

    def test_renders_without_warnings(self):
        rendered = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-ww", "-z"], input=page_source(PAGE).encode(),
                                  capture_output=True)
        self.assertEqual(rendered.returncode, 0)
        self.assertEqual(rendered.stderr.decode(), "")
        shown = subprocess.run(["man", "--warnings", "-l", str(PAGE)], capture_output=True, text=True,
                               env={"MANWIDTH": "80", "MAN_KEEP_FORMATTING": "0", "PATH": "/usr/bin:/bin",
                                    "LANG": "C.UTF-8"})
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(shown.stderr, "")
        # Bold is struck over, a letter, a backspace and the letter again.
        self.assertIn("OPTIONS", re.sub(".\b", "", shown.stdout))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
