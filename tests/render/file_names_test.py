"""Names that are not UTF-8, given to the renderer as the user's bytes: each
is refused in one line with status 2, and no other file is written or read
in its place (Qt's text of such a name is U+FFFD, the bytes of another
name).

    file_names_test.py SELVANTO_RENDER"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RENDERER = sys.argv.pop(1) if len(sys.argv) > 1 else None
REPLACEMENT = "\ufffd".encode()

# The arguments, as bytes, and the start of the one line said.
CASES = {
    "output": ([b"--seed", b"1", b"-o", b"\xfe.png"], "selvanto-render: -o/--output takes a name in UTF-8"),
    "output pattern": ([b"--seed", b"1", b"--count", b"2", b"-o", b"p{seed}\xff.png"],
                       "selvanto-render: -o/--output takes a name in UTF-8"),
    "animation": ([b"--seed", b"1", b"--animate", b"\xfe.gif"], "selvanto-render: --animate takes a name in UTF-8"),
    "from": ([b"--from", b"\xfd.png"], "selvanto-render: --from: cannot read"),
}


class NamesAsBytes(unittest.TestCase):
    def test_a_name_that_is_not_utf8_is_refused_and_no_other_file_is_touched(self):
        for name, (arguments, said) in CASES.items():
            with self.subTest(case=name), tempfile.TemporaryDirectory() as folder:
                # The file Qt's text of every such name would land on.
                other = Path(folder) / (REPLACEMENT + b".png").decode()
                subprocess.run([RENDERER, "--seed", "2", "-o", f"{folder}/seed2.png"], check=True)
                (Path(folder) / "seed2.png").rename(other)
                before = other.read_bytes()
                run = subprocess.run([RENDERER.encode(), *arguments], cwd=folder, capture_output=True,
                                     stdin=subprocess.DEVNULL, timeout=120)
                err = run.stderr.decode(errors="replace")
                self.assertEqual(run.returncode, 2, err)
                self.assertEqual(run.stdout, b"")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith(said), err)
                self.assertEqual(sorted(Path(folder).iterdir()), [other])
                self.assertEqual(other.read_bytes(), before)


if __name__ == "__main__":
    unittest.main()
