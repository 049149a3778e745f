"""The renderer in a real memory cgroup of 512 MB: eight pictures of the
largest scale on eight threads would need about 1.1 GB at once; fitted to
the cgroup's limit, all eight are written and none is killed. Skipped where
this process may not make a memory cgroup (it takes root and a writable
cgroup file system).

    memory_cgroup_test.py SELVANTO_RENDER"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RENDERER = sys.argv.pop(1) if len(sys.argv) > 1 else None
LIMIT = 512 * 1024 * 1024


def new_memory_cgroup():
    """A cgroup of this process's own below its own one, v2 or v1, with the
    limit set; None where none can be made."""
    for line in Path("/proc/self/cgroup").read_text().splitlines():
        hierarchy, controllers, path = line.split(":", 2)
        if hierarchy == "0" and not controllers:
            base, limit_file = Path("/sys/fs/cgroup"), "memory.max"
        elif "memory" in controllers.split(","):
            base, limit_file = Path("/sys/fs/cgroup/memory"), "memory.limit_in_bytes"
        else:
            continue
        folder = base / path.lstrip("/") / f"selvanto-test-{os.getpid()}"
        try:
            folder.mkdir()
        except OSError:
            continue
        try:
            (folder / limit_file).write_text(str(LIMIT))
            return folder
        except OSError:
            folder.rmdir()
    return None


class MemoryCgroup(unittest.TestCase):
    def test_pictures_at_once_fit_the_cgroups_limit(self):
        cgroup = new_memory_cgroup()
        if cgroup is None:
            self.skipTest("no memory cgroup can be made here")
        self.addCleanup(cgroup.rmdir)
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run(
                [RENDERER, "--seed", "1000", "--scale", "8", "--count", "8", "--threads", "8", "-o",
                 f"{folder}/p{{seed}}.png"],
                preexec_fn=lambda: (cgroup / "cgroup.procs").write_text(str(os.getpid())),
                capture_output=True, text=True, timeout=600)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(len(list(Path(folder).glob("p*.png"))), 8)


if __name__ == "__main__":
    unittest.main()
