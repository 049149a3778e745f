#!/usr/bin/env python3
"""What the renderer does when standard output or standard error is a terminal.

Usage: terminal_test.py SELVANTO_RENDER
"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import time
import unittest

RENDERER = None
DEADLINE_SECONDS = 120


def run_on_terminal(arguments, folder, terminal_stream):
    """Runs the renderer with one stream ("stdout" or "stderr") on a
    pseudo-terminal and the other on a pipe; answers the exit status, what
    the terminal showed and what the pipe held."""
    leader, follower = pty.openpty()
    streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, terminal_stream: follower}
    process = subprocess.Popen([RENDERER, *arguments], cwd=folder, stdin=subprocess.DEVNULL, **streams)
    os.close(follower)
    piped = process.stderr if terminal_stream == "stdout" else process.stdout
    shown, held = b"", b""
    deadline = time.monotonic() + DEADLINE_SECONDS
    open_streams = [leader, piped]
    while open_streams and time.monotonic() < deadline:
        ready, _, _ = select.select(open_streams, [], [], 1)
        for stream in ready:
            try:
                chunk = os.read(stream, 65536) if stream == leader else stream.read1(65536)
            except OSError:  # the terminal closed with the program
                chunk = b""
            if not chunk:
                open_streams.remove(stream)
            elif stream == leader:
                shown += chunk
            else:
                held += chunk
    status = process.wait(timeout=max(1, deadline - time.monotonic()))
    os.close(leader)
    return status, shown.decode("utf-8", "replace"), held.decode("utf-8", "replace")


class RendererOnATerminal(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_a_batch_shows_its_progress_on_a_terminal(self):
        status, shown, held = run_on_terminal(["--seed", "1", "--count", "3", "-o", "p{seed}.png"],
                                              self.folder.name, "stderr")
        self.assertEqual(status, 0, shown)
        self.assertIn("rendering [", shown)
        self.assertIn("100% (3/3 pictures)", shown)
        self.assertEqual(held, "")
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["p1.png", "p2.png", "p3.png"])

    def test_a_batch_shows_nothing_on_a_pipe(self):
        done = subprocess.run([RENDERER, "--seed", "1", "--count", "3", "-o", "p{seed}.png"], cwd=self.folder.name,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE_SECONDS)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")

    def test_a_png_is_not_written_to_a_terminal(self):
        status, shown, held = run_on_terminal(["--seed", "1", "-o", "-"], self.folder.name, "stdout")
        self.assertEqual(status, 2)
        self.assertEqual(shown, "")
        self.assertEqual(held.count("\n"), 1, held)
        self.assertIn("-o - writes the PNG to standard output, which is a terminal here", held)
        self.assertEqual(os.listdir(self.folder.name), [])


if __name__ == "__main__":
    RENDERER = sys.argv.pop(1)
    unittest.main(verbosity=2)
