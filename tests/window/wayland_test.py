"""The real program in a real Wayland session, weston's: the first picture
as the renderer draws it, its growth, the growth pace; and, with weston
nested in Xvfb for a seat xdotool can drive, clicks, check boxes, the menu,
Back and Forward, full screen, save, copy and a dropped file. Run with
SELVANTO_PROGRAM, SELVANTO_RENDER and SELVANTO_PEER_WINDOW naming the two
programs and the test's other program."""

import os
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from weston_session import SCREEN_SIZE, Weston, WaylandWindow
from xsession import (CHECK_BOX_1, CHECK_BOX_2, TITLE, Picture, cleared, full_screen_planes, render, wait_until,
                      without_check_boxes)

PROGRAM = os.environ["SELVANTO_PROGRAM"]
RENDERER = os.environ["SELVANTO_RENDER"]
PEER_WINDOW = os.environ["SELVANTO_PEER_WINDOW"]
PEER_TITLE = "peer window"
SEED = 43_210_987
DROPPED_SEED = 1_000
IN_PICTURE = (300, 200)
ON_CHECK_BOX_1 = (670, 8)
ON_CHECK_BOX_2 = (670, 25)
# Generous: a slow machine draws a paced picture no faster, but may show it
# later.
LATE = 20.0


def expected_picture(seed):
    with tempfile.TemporaryDirectory() as folder:
        return render(RENDERER, seed, Path(folder) / "expected.png")


def picture_point_clear_of(window, area):
    """A point of the window's picture, on the output, well away from the
    area (x1, y1, x2, y2) another window covers."""
    margin = 50
    for x, y in ((100, 100), (700, 450), (100, 450), (700, 100)):
        point_x, point_y = window.point(x, y)
        if not (area[0] - margin <= point_x < area[2] + margin and area[1] - margin <= point_y < area[3] + margin):
            return point_x, point_y
    raise AssertionError(f"the window at {window.area} lies all under the other one at {area}")


class WaylandTest(unittest.TestCase):
    nested = False
    screen_size = SCREEN_SIZE

    @classmethod
    def setUpClass(cls):
        cls.expected = expected_picture(SEED)

    def setUp(self):
        self.session = Weston(nested=self.nested, size=self.screen_size)
        self.addCleanup(self.session.close)

    def open_window(self, *arguments, command=()):
        return WaylandWindow(self.session, self.session.start([*command, PROGRAM, *arguments]))

    def open_finished(self, *arguments):
        """The window with its first picture, for SEED, finished."""
        window = self.open_window("--seed", str(SEED), *arguments)
        wait_until(lambda: window.picture().same_as(self.expected), "the first picture is finished")
        return window

    def settled_picture(self, window):
        """The window's picture once two screenshots in a row agree: a run
        changes it every few milliseconds."""
        pictures = [window.picture()]

        def still():
            pictures.append(window.picture())
            return pictures[-2].same_as(pictures[-1])

        wait_until(still, "the picture is finished")
        return pictures[-1]

    def assert_shows(self, window, expected, what):
        """Waits until the window shows the expected picture; on time-out,
        says how far the last screenshot was from it."""
        last = []

        def shown():
            last[:] = [window.picture().differences(expected)]
            return last[0][0] == 0

        try:
            wait_until(shown, what)
        except AssertionError as error:
            raise AssertionError(f"{error}; differing pixels, first at: {last}") from None


class Headless(WaylandTest):
    def test_first_picture_equals_the_renderer_where_the_compositor_places_it_saying_nothing(self):
        window = self.open_window("--seed", str(SEED))
        self.assert_shows(window, self.expected, "the first picture equals the renderer's")
        left, top, right, bottom = window.area
        self.assertEqual((right - left, bottom - top), (783, 552))
        # The window asks for the top left of the screen, which Wayland does
        # not grant; that is no fault to report.
        window.process.terminate()
        window.process.wait()
        self.assertEqual(window.process.stderr.read().decode(errors="replace"), "")

    def test_first_picture_grows_on_screen(self):
        # On one core a picture takes about half a second. The program is
        # stopped for every screenshot and let run 30 ms in between, so each
        # screenshot shows a picture it had committed.
        window = self.open_window("--seed", str(SEED), command=("taskset", "-c", "0"))
        final = self.expected.lit_pixels()
        counts = []
        end = time.monotonic() + 60
        while True:
            window.pause()
            picture = window.picture()
            window.resume()
            counts.append(picture.lit_pixels())
            if picture.same_as(self.expected):
                break
            self.assertLess(time.monotonic(), end, f"the picture never finished; lit pixels seen: {counts[-5:]}")
            time.sleep(0.03)
        # Until the wipe the picture area shows the form colour behind it,
        # lighting more pixels than any picture.
        wiped = max((i + 1 for i, count in enumerate(counts) if count > final), default=0)
        drawing = counts[wiped:]
        partial = {count for count in drawing if 0 < count < final}
        self.assertGreaterEqual(len(partial), 2, f"the picture did not grow on screen: {drawing}")
        self.assertEqual(drawing, sorted(drawing), "the picture shrank while it was drawn")

    def test_paced_run_is_unfinished_halfway_and_finished_on_time(self):
        # A screenshot takes a few tenths of a second, more on a busy
        # machine: the run is known to have started after the request of
        # the last screenshot that showed nothing of it, and the halfway
        # screenshot is requested half the pace after that.
        pace = 5.0
        final = self.expected.lit_pixels()
        started = time.monotonic()
        window = self.open_window("--seed", str(SEED), "--pace", str(int(pace)))

        def under_way():
            nonlocal started
            requested = time.monotonic()
            lit = window.picture().lit_pixels()
            if not 0 < lit <= final:
                started = requested
            return 0 < lit <= final

        wait_until(under_way, "the first picture starts", interval=0)
        time.sleep(max(0.0, started + pace / 2 - time.monotonic()))
        halfway = window.picture()
        self.assertGreater(halfway.lit_pixels(), 0)
        self.assertFalse(halfway.same_as(self.expected), "finished halfway through its pace")
        wait_until(lambda: window.picture().same_as(self.expected), "the paced picture is finished",
                   deadline=pace + LATE)
        self.assertGreater(time.monotonic() - started, pace * 0.5, "finished well before its pace")

    def test_drawing_into_another_window_says_it_needs_x11(self):
        process = self.session.start([PROGRAM, "--window-id", "0x400001"])
        self.assertEqual(process.wait(timeout=30), 2)
        self.assertEqual(process.stderr.read().decode(),
                         "selvanto: drawing into another program's window needs an X11 display, "
                         "not the 'wayland' platform\n")


class WithInput(WaylandTest):
    """weston nested in Xvfb: xdotool's pointer and keys reach the window
    through weston's seat, as a user's would."""

    nested = True

    def test_click_draws_a_new_picture_and_back_and_forward_redraw_them(self):
        window = self.open_finished()
        window.click(*IN_PICTURE)
        wait_until(lambda: window.picture().differences(self.expected)[0] > 1000, "a new picture appears")
        drawn = self.settled_picture(window)
        self.session.xdotool("key", "alt+Left")
        self.assert_shows(window, self.expected, "Back draws the first picture again")
        self.session.xdotool("key", "alt+Right")
        wait_until(lambda: window.picture().same_as(drawn), "Forward draws the second picture again")

    def test_check_box_click_ticks_it_and_leaves_the_picture(self):
        window = self.open_finished()
        for name, box, point in (("first", CHECK_BOX_1, ON_CHECK_BOX_1), ("second", CHECK_BOX_2, ON_CHECK_BOX_2)):
            with self.subTest(box=name):
                unticked = self.session.screenshot().region(*window.point(*box[:2]), *box[2:])
                window.click(*point)
                wait_until(lambda: self.session.screenshot().region(*window.point(*box[:2]), *box[2:]) != unticked,
                           f"the {name} box is drawn ticked")
                self.assertTrue(window.picture().same_as(self.expected))

    def test_right_click_opens_the_menu_and_draws_nothing(self):
        window = self.open_finished()
        window.click(*IN_PICTURE, button=3)
        wait_until(self.session.has_popup, "the menu opens")
        self.session.xdotool("key", "Escape")
        wait_until(lambda: not self.session.has_popup(), "the menu closes")
        self.assertTrue(window.picture().same_as(self.expected))
        self.assertIsNone(window.process.poll())

    def test_save_shortcut_saves_the_picture_the_renderer_draws(self):
        window = self.open_finished()
        self.session.xdotool("key", "ctrl+s")
        wait_until(lambda: len(self.session.toplevel_titles()) > 1, "the save dialog opens")
        with tempfile.TemporaryDirectory() as folder:
            saved = Path(folder) / "saved.png"
            self.session.xdotool("key", "ctrl+a")
            self.session.xdotool("type", str(saved))
            self.session.xdotool("key", "Return")
            wait_until(saved.exists, "the picture is saved")
            rendered = Path(folder) / "rendered.png"
            render(RENDERER, SEED, rendered)
            wait_until(lambda: saved.read_bytes() == rendered.read_bytes(), "the saved file is whole")
        self.assertIsNone(window.process.poll())

    def test_copy_puts_the_picture_on_the_clipboard_of_another_program(self):
        window = self.open_finished()
        self.session.xdotool("key", "ctrl+c")
        with tempfile.TemporaryDirectory() as folder:
            pasted = Path(folder) / "pasted.png"
            # The other program reads the clipboard once its window has the
            # keyboard focus, which Wayland gives only then.
            peer = self.session.start([PEER_WINDOW, "paste", str(pasted)])
            self.assertEqual(peer.wait(timeout=30), 0, peer.stderr.read())
            self.assertTrue(Picture.from_png(pasted).same_as(self.expected))
        self.assertIsNone(window.process.poll())

    def test_a_file_dropped_from_another_program_draws_its_picture(self):
        window = self.open_finished()
        with tempfile.TemporaryDirectory() as folder:
            dropped = render(RENDERER, DROPPED_SEED, Path(folder) / "dropped.png")
            peer = self.session.start([PEER_WINDOW, "drag", str(Path(folder) / "dropped.png")])
            peer_area = wait_until(lambda: self.session.client_area(PEER_TITLE),
                                   "the other program's window is on the screen")
            start = ((peer_area[0] + peer_area[2]) // 2, (peer_area[1] + peer_area[3]) // 2)
            target = picture_point_clear_of(window, peer_area)
            self.session.move_pointer(*start)
            self.session.xdotool("mousedown", "1")
            # In steps, as a hand moves: the drag enters the window on its way.
            steps = 10
            for step in range(1, steps + 1):
                self.session.xdotool("mousemove", str(start[0] + (target[0] - start[0]) * step // steps),
                                     str(start[1] + (target[1] - start[1]) * step // steps))
            self.session.xdotool("mouseup", "1")
            self.assertEqual(peer.wait(timeout=30), 0, peer.stderr.read())
            window.park_pointer()
            self.assert_shows(window, dropped, "the dropped file's picture is drawn")


class FullScreenWithInput(WaylandTest):
    nested = True
    # The commonest screen, where the largest picture that fits is 1527 x 1077.
    screen_size = (1920, 1080)

    def shows_full_screen(self, expected):
        """Whether the screen shows the expected planes, the pointer, where
        weston draws it, left out of both."""
        cursor = self.session.cursor() or (0, 0, 0, 0)
        shown = without_check_boxes(self.session.screenshot().planes(), self.screen_size)
        return cleared(shown, self.screen_size, cursor) == cleared(expected, self.screen_size, cursor)

    def test_f11_draws_the_picture_at_the_screens_resolution_and_escape_leaves_it(self):
        window = self.open_finished()
        placed = self.session.toplevel_place(TITLE)
        expected = full_screen_planes(RENDERER, SEED, self.screen_size)
        self.session.xdotool("key", "F11")
        wait_until(lambda: self.session.toplevel_place(TITLE) == (0, 0, *self.screen_size),
                   "the window fills the screen")
        wait_until(lambda: self.shows_full_screen(expected),
                   "the screen shows the picture drawn at its resolution, centred on black")
        self.session.xdotool("key", "Escape")
        wait_until(lambda: self.session.toplevel_place(TITLE) == placed, "the window is back in its place")
        wait_until(lambda: self.session.client_area(TITLE) == window.area, "the picture area is back in its place")
        wait_until(lambda: window.picture().same_as(self.expected), "the picture is back at its size")
        self.assertIsNone(window.process.poll(), "Escape closed the window instead of leaving full screen")


if __name__ == "__main__":
    unittest.main()
