"""The real program in a real X session: placement, the growing first
picture, clicks, check boxes, queued input and closing; full screen, the
growth pace, the slideshow and drawing into another program's window. Run
with SELVANTO_PROGRAM, SELVANTO_RENDER and SELVANTO_HOST_WINDOW naming the
two programs and the test's host window."""

import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from xsession import (CHECK_BOX_1, CHECK_BOX_2, PICTURE_HEIGHT, PICTURE_WIDTH, TITLE, Display, Picture, Window,
                      full_screen_planes, render, wait_until, without_check_boxes)

PROGRAM = os.environ["SELVANTO_PROGRAM"]
RENDERER = os.environ["SELVANTO_RENDER"]
HOST_WINDOW = os.environ["SELVANTO_HOST_WINDOW"]
SEED = 43_210_987
IN_PICTURE = (300, 200)
ON_CHECK_BOX_1 = (670, 8)
ON_CHECK_BOX_2 = (670, 25)
# Where a check box's caption begins, right of its square.
CAPTION_OFFSET = 15


def expected_picture(seed=SEED):
    with tempfile.TemporaryDirectory() as folder:
        return render(RENDERER, seed, Path(folder) / "expected.png")


class SessionTest(unittest.TestCase):
    window_manager = False
    screen_size = (1024, 768)

    @classmethod
    def setUpClass(cls):
        cls.expected = expected_picture()

    def setUp(self):
        self.display = Display(window_manager=self.window_manager, screen_size=self.screen_size)
        self.addCleanup(self.display.close)

    def open_window(self, *arguments):
        return Window(self.display, self.display.start([PROGRAM, *arguments]))

    def open_to_catch_growing(self, *arguments):
        """The window on one core at the lowest priority, so that the test's
        steps catch its first picture while it grows, even where other
        programs keep every core busy."""
        return Window(self.display, self.display.start(["nice", "-n", "19", "taskset", "-c", "0", PROGRAM, *arguments]))

    def history_file(self):
        return self.display.data_home / "selvanto" / "history"

    def history(self):
        """The (seed, options) of every entry on disk, oldest first."""
        path = self.history_file()
        if not path.exists():
            return []
        return [(int(fields[0]), fields[1]) for fields in
                (line.split() for line in path.read_text().splitlines())]

    def open_finished(self, *arguments):
        """The window with its first picture, for SEED, finished."""
        window = self.open_window("--seed", str(SEED), *arguments)
        wait_until(lambda: window.picture().same_as(self.expected), "the first picture is finished")
        return window

    def open_growing(self, *arguments):
        """The window with its first picture, for SEED, on the screen but far
        from finished."""
        window = self.open_window("--seed", str(SEED), *arguments)
        final = self.expected.lit_pixels()
        wait_until(lambda: 0 < window.picture().lit_pixels() < final // 4, "the first picture is under way")
        return window


class RootWindowEvents:
    """The windows created on the display while the block runs, as xev sees
    them among the root window's children. A property set on the root window
    before and after brackets the block, so that no event is missed for
    want of waiting."""

    def __init__(self, display):
        self.display = display
        self.lines = []

    def __enter__(self):
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure", "-event", "property"],
                                    env=self.display.env, stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=lambda: self.lines.extend(self.xev.stdout), daemon=True)
        self.reader.start()
        self.mark("_SELVANTO_BEFORE")
        return self

    def __exit__(self, *failure):
        self.mark("_SELVANTO_AFTER")
        self.xev.terminate()
        self.xev.wait()
        self.reader.join()

    def mark(self, name):
        # Set again until seen: xev may not be listening yet.
        def seen():
            self.display.output(["xprop", "-root", "-f", name, "8s", "-set", name, "1"])
            return any(f"({name})" in line for line in list(self.lines))
        wait_until(seen, f"xev sees {name}", interval=0.05)

    def created(self):
        return [line for line in self.lines if line.startswith("CreateNotify")]


class WithoutWindowManager(SessionTest):
    def test_a_picture_file_it_cannot_draw_is_refused_in_one_line_before_any_window(self):
        # A script that starts the window with a file gets its answer with a
        # display as without: no box waits for an OK. A FIFO is refused
        # unopened, as opening it would wait for a writer.
        with tempfile.TemporaryDirectory() as folder:
            plain = Path(folder) / "plain.png"
            subprocess.run(["convert", "-size", "8x8", "xc:red", str(plain)], check=True)
            fifo = Path(folder) / "fifo.png"
            os.mkfifo(fifo)
            for file, complaint in ((plain, "holds no picture parameters"),
                                    (fifo, f"cannot read '{fifo}': it is a FIFO, not a regular file")):
                with self.subTest(file=file.name):
                    with RootWindowEvents(self.display) as events:
                        process = self.display.start([PROGRAM, str(file)])
                        wait_until(lambda: process.poll() is not None, "the program ends by itself")
                    self.assertEqual(process.returncode, 2)
                    said = process.stderr.read().decode()
                    self.assertEqual(said.count("\n"), 1, said)
                    self.assertIn(complaint, said)
                    self.assertEqual(events.created(), [], "no window is created")

    def test_opens_at_its_place_with_its_title_class_and_icon(self):
        window = self.open_window()
        self.assertEqual(window.geometry(), (9, 2, 783, 552))
        self.assertIn(f'"{TITLE}"', window.property("_NET_WM_NAME"))
        self.assertIn('"selvanto", "selvanto"', window.property("WM_CLASS"))
        self.assertIn("Icon (32 x 32)", window.property("_NET_WM_ICON"))

    def test_first_picture_grows_on_screen_without_input_and_equals_the_renderer(self):
        # On one core the picture takes long enough to be seen growing between
        # two screenshots; with its frames traced on every core it may finish
        # in between. Every repaint shows the same either way.
        window = Window(self.display, self.display.start(["taskset", "-c", "0", PROGRAM, "--seed", str(SEED)]))
        final = self.expected.lit_pixels()
        counts = window.follow(lambda picture: picture.same_as(self.expected),
                               "the first picture equals the renderer's")
        # Until the wipe the picture area shows the form colour behind it,
        # lighting more pixels than any picture.
        wiped = max((i + 1 for i, count in enumerate(counts) if count > final), default=0)
        drawing = counts[wiped:]
        partial = {count for count in drawing if 0 < count < final}
        self.assertGreaterEqual(len(partial), 2, f"the picture did not grow on screen: {drawing[:10]}")
        self.assertEqual(drawing, sorted(drawing), "the first picture shrank while it was drawn")

    def test_click_on_the_picture_draws_a_new_one(self):
        window = self.open_finished()
        window.click(*IN_PICTURE)
        wait_until(lambda: window.picture().differences(self.expected)[0] > 1000, "a new picture appears")

    def test_check_box_click_ticks_it_and_leaves_the_picture(self):
        for name, box, point in (("first", CHECK_BOX_1, ON_CHECK_BOX_1),
                                 ("second", CHECK_BOX_2, ON_CHECK_BOX_2)):
            with self.subTest(box=name):
                window = self.open_finished()
                unticked = window.check_box_pixels(box)
                window.click(*point)
                wait_until(lambda: window.check_box_pixels(box) != unticked, f"the {name} box is drawn ticked")
                self.assertTrue(window.picture().same_as(self.expected))
                window.process.kill()
                window.process.wait()

    def test_right_click_opens_the_menu_and_draws_nothing(self):
        window = self.open_finished()
        before = window.program_windows()
        window.click(*IN_PICTURE, button=3)
        menu = wait_until(lambda: window.program_windows() - before, "a popup menu appears")
        self.display.xdotool("key", "Escape")
        wait_until(lambda: not window.program_windows() & menu, "the menu closes")
        # A run started by the right click would have finished before the
        # menu came up, leaving another picture.
        self.assertTrue(window.picture().same_as(self.expected))
        self.assertTrue(window.mapped())

    def test_clicks_queued_during_a_run_are_judged_by_their_timing(self):
        # Gaps beyond the double-click time give a run each; quick clicks at
        # one spot are a click, a double click and a click.
        for gap_ms, runs in ((700, 3), (40, 2)):
            with self.subTest(gap_ms=gap_ms):
                window = self.open_finished()
                unticked = window.check_box_pixels(CHECK_BOX_1)
                window.pause()
                # Every run goes into the history as it starts, and the runs
                # before the box's click have all started once it is handled.
                runs_before = len(self.history())
                window.click(*IN_PICTURE, times=3, gap_ms=gap_ms)
                # The box is handled only once the runs before it have ended.
                window.click(*ON_CHECK_BOX_1)
                window.resume()
                window.follow(lambda _: window.check_box_pixels(CHECK_BOX_1) != unticked,
                              "the queued check box click is handled")
                self.assertEqual(len(self.history()) - runs_before, runs)
                window.process.kill()
                window.process.wait()


def light_caption_pixels(window, box):
    """The light grey or white pixels, neither red nor black, right of the
    box's square: the caption is red on black, so only a focus frame has them.
    The last row is left out: the first box's is the second box's first."""
    left, top, width, height = box
    data = window.check_box_pixels((left + CAPTION_OFFSET, top, width - CAPTION_OFFSET, height - 1))
    return sum(1 for i in range(0, len(data), 4) if min(data[i:i + 3]) >= 160)


class WithWindowManager(SessionTest):
    window_manager = True

    def frame_position(self, window):
        x, y, _, _ = window.geometry()
        left, _, top, _ = (int(value) for value in window.property("_NET_FRAME_EXTENTS").split("=")[1].split(","))
        return x - left, y - top

    def test_frame_opens_at_9_2_around_the_client_size(self):
        window = self.open_window()
        wait_until(lambda: "=" in window.property("_NET_FRAME_EXTENTS"), "openbox frames the window")
        self.assertEqual(self.frame_position(window), (9, 2))
        self.assertEqual(window.geometry()[2:], (783, 552))

    def test_maximising_keeps_the_picture_at_the_top_left_in_the_form_colour(self):
        window = self.open_finished()
        self.display.output(["wmctrl", "-i", "-r", window.id, "-b", "add,maximized_vert,maximized_horz"])
        wait_until(lambda: window.geometry()[2] > 783 and window.geometry()[3] > 552, "the window is maximised")
        wait_until(lambda: window.picture().same_as(self.expected), "the picture is shown again")
        x, y, width, height = window.geometry()
        form_colour = self.display.screen.pixel(x + PICTURE_WIDTH + 1, y + 100)
        self.assertGreater(min(form_colour), 200, "the form colour is a light grey")
        for point in ((x + width - 2, y + 100), (x + 100, y + PICTURE_HEIGHT + 1), (x + width - 2, y + height - 2)):
            self.assertEqual(self.display.screen.pixel(*point), form_colour, point)

    def test_the_first_start_shows_a_hint_over_the_picture_for_a_few_seconds_and_remembers_it(self):
        settings = Path(self.display.env["XDG_CONFIG_HOME"]) / "selvanto" / "selvanto.conf"
        settings.unlink()
        window = self.open_window("--seed", str(SEED))

        def hint_over_finished_picture():
            count, first = window.picture().differences(self.expected)
            # Everything above the hint, near the picture's foot, is finished.
            return 0 < count < 20_000 and first[1] > PICTURE_HEIGHT // 2

        wait_until(hint_over_finished_picture, "the finished picture shows with the hint over it")
        wait_until(lambda: window.picture().same_as(self.expected), "the hint goes by itself", deadline=15.0)
        self.assertIn("firstStartHintShown=true", settings.read_text())

    def test_closes_with_status_zero(self):
        for name, close in (
                ("Alt+F4", lambda window: self.display.xdotool("key", "alt+F4")),
                ("window menu or taskbar Close", lambda window: self.display.output(["wmctrl", "-i", "-c", window.id])),
                ("Escape", lambda window: self.display.xdotool("key", "Escape"))):
            with self.subTest(close=name):
                window = self.open_finished()
                wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                           "the window is active")
                close(window)
                self.assertEqual(window.exit_status(f"{name} ends the program"), 0)

    def test_keyboard_focus_on_a_check_box_is_a_light_frame(self):
        # The window manager gives the window the keyboard; the first box has
        # the focus from the start, but only Tab shows it.
        window = self.open_finished()
        self.assertEqual(light_caption_pixels(window, CHECK_BOX_1), 0)
        for focused, other in ((CHECK_BOX_2, CHECK_BOX_1), (CHECK_BOX_1, CHECK_BOX_2)):
            with self.subTest(focused=focused):
                self.display.xdotool("key", "Tab")
                wait_until(lambda: light_caption_pixels(window, focused) >= 40,
                           f"a light frame shows around the box at {focused}")
                self.assertEqual(light_caption_pixels(window, other), 0)
        self.assertTrue(window.picture().same_as(self.expected))

    def test_save_shortcut_given_during_a_run_saves_the_finished_picture(self):
        window = self.open_to_catch_growing("--seed", str(SEED))
        final = self.expected.lit_pixels()
        # The program stays stopped halfway through its run while the window
        # manager, which needs nothing from it, makes its window active: the
        # keys then surely come during the run, however slow the activation.
        window.follow(lambda picture: 0 < picture.lit_pixels() < final // 2, "the first picture is under way",
                      stay_paused=True)
        wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                   "the window is active")
        before = window.program_windows()
        self.display.xdotool("key", "ctrl+s")
        window.resume()
        dialog = wait_until(lambda: window.program_windows() - before, "the save dialog opens")
        # Keys typed before the window manager has given the dialog the focus
        # would go to the main window.
        wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() in dialog,
                   "the save dialog is active")
        with tempfile.TemporaryDirectory() as folder:
            saved = Path(folder) / "saved.png"
            self.display.xdotool("key", "ctrl+a")
            self.display.xdotool("type", str(saved))
            self.display.xdotool("key", "Return")
            wait_until(saved.exists, "the picture is saved")
            rendered = Path(folder) / "rendered.png"
            render(RENDERER, SEED, rendered)
            self.assertEqual(saved.read_bytes(), rendered.read_bytes())

    def test_close_during_a_run_takes_effect_when_the_run_ends(self):
        window = self.open_to_catch_growing("--seed", str(SEED))
        final = self.expected.lit_pixels()
        window.follow(lambda picture: 0 < picture.lit_pixels() < final // 2, "the first picture is under way")
        x, y, _, _ = window.geometry()
        window.pause()
        self.display.output(["wmctrl", "-i", "-c", window.id])
        # From here the program goes on one repaint at a time, until its
        # window is gone.
        counts = []
        while window.process.poll() is None and window.mapped():
            shown = self.display.screen.picture(x, y)
            counts.append(shown.lit_pixels())
            window.resume()
            wait_until(lambda: window.process.poll() is not None
                       or self.display.screen.picture(x, y).planes != shown.planes, "the screen changes", interval=0)
            window.pause()
        window.resume()
        # Asked for with less than half the picture drawn, the close waited
        # for the run: the picture went on growing, repaint after repaint,
        # to most of its final size (the last repaints may fall in the step
        # that also closed the window).
        self.assertGreater(len(set(counts)), 5, f"the run was cut short: {counts}")
        self.assertGreater(max(counts), final * 3 // 4, f"the run was cut short: {counts[-5:]} of {final}")
        self.assertEqual(window.exit_status("the close ends the program"), 0)


class History(SessionTest):
    """Back and Forward redraw earlier pictures exactly, and the history
    outlives the program."""
    window_manager = True

    def rendered(self, seed, options):
        arguments = {"-": [], "x": ["--extra"], "i": ["--intensify"], "xi": ["--extra", "--intensify"]}[options]
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "expected.png"
            subprocess.run([RENDERER, "--seed", str(seed), *arguments, "-o", str(path)], check=True,
                           capture_output=True)
            return Picture.from_png(path)

    def shows(self, window, picture, what):
        wait_until(lambda: window.picture().same_as(picture), what, deadline=60.0)

    def key(self, window, keys):
        wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                   "the window is active")
        self.display.xdotool("key", keys)

    def test_back_and_forward_redraw_the_pictures_the_renderer_draws_and_outlive_a_restart(self):
        window = self.open_finished()
        window.click(*ON_CHECK_BOX_2)
        window.click(*IN_PICTURE)
        wait_until(lambda: len(self.history()) == 2, "the new picture is in the history")
        second = self.history()[1]
        self.assertEqual(second[1], "i")
        intensified = self.rendered(*second)
        self.shows(window, intensified, "the clicked picture is finished")

        self.key(window, "alt+Left")
        self.shows(window, self.expected, "Back redraws the first picture")
        self.key(window, "alt+Right")
        self.shows(window, intensified, "Forward redraws the second picture")
        self.assertEqual(len(self.history()), 2, "drawing an entry again adds nothing")

        self.key(window, "Escape")
        self.assertEqual(window.exit_status("Esc ends the program"), 0)
        restarted = self.open_window("--seed", "1000")
        self.shows(restarted, self.rendered(1000, "-"), "the first picture after the restart is finished")
        self.key(restarted, "alt+Left")
        self.shows(restarted, intensified, "Back leads into the history of the program before")
        self.assertEqual([seed for seed, _ in self.history()], [SEED, second[0], 1000])

    def test_a_picture_cut_short_by_a_crash_is_in_the_history(self):
        window = self.open_to_catch_growing("--seed", str(SEED))
        final = self.expected.lit_pixels()
        # Killed while stopped there, so that it cannot finish in between.
        window.follow(lambda picture: 0 < picture.lit_pixels() < final // 2, "the first picture is under way",
                      stay_paused=True)
        window.process.kill()
        window.process.wait()
        self.assertEqual(self.history(), [(SEED, "-")])


# Generous deadlines: a slow machine draws a paced picture no faster, but
# may be late with every step.
LATE = 20.0


class PacedWithoutWindowManager(SessionTest):
    def test_paced_run_is_unfinished_halfway_and_finished_on_time(self):
        pace = 3.0
        window = self.open_window("--seed", str(SEED), "--pace", str(int(pace)))
        wait_until(lambda: window.picture().lit_pixels() > 0, "the first picture starts", interval=0.005)
        started = time.monotonic()
        time.sleep(pace / 2 - (time.monotonic() - started))
        halfway = window.picture()
        self.assertGreater(halfway.lit_pixels(), 0)
        self.assertFalse(halfway.same_as(self.expected), "finished halfway through its pace")
        wait_until(lambda: window.picture().same_as(self.expected), "the paced picture is finished",
                   deadline=pace + LATE)
        self.assertGreater(time.monotonic() - started, pace * 0.5, "finished well before its pace")

    def test_click_during_a_paced_run_starts_a_new_picture(self):
        window = self.open_growing("--pace", "60")
        time.sleep(1)
        before = window.picture().lit_pixels()
        window.click(*IN_PICTURE)
        # The growing picture is wiped for the new one, which grows as slowly.
        wait_until(lambda: window.picture().lit_pixels() < before, "the new picture replaces the growing one")
        self.assertIsNone(window.process.poll())

    def test_slideshow_shows_new_pictures_on_time(self):
        pause = 2.0
        window = self.open_finished("--slideshow", str(int(pause)))
        finished = time.monotonic()
        wait_until(lambda: not window.picture().same_as(self.expected), "the next picture starts",
                   deadline=pause + LATE, interval=0.005)
        self.assertGreater(time.monotonic() - finished, pause * 0.5, "the finished picture was not held")
        # And the one after, with no input at all.
        second = wait_until(lambda: self._finished_picture(window), "the next picture is finished")
        wait_until(lambda: not window.picture().same_as(second), "a third picture starts", deadline=pause + LATE)

    @staticmethod
    def _finished_picture(window):
        """The picture, once two looks a moment apart agree."""
        first = window.picture()
        time.sleep(0.2)
        return first if first.lit_pixels() and window.picture().same_as(first) else None


class PacedWithWindowManager(SessionTest):
    window_manager = True

    def test_close_during_a_paced_run_exits_zero_at_once(self):
        for name, close in (
                ("Alt+F4", lambda window: self.display.xdotool("key", "alt+F4")),
                ("window menu or taskbar Close", lambda window: self.display.output(["wmctrl", "-i", "-c", window.id])),
                ("Escape", lambda window: self.display.xdotool("key", "Escape"))):
            with self.subTest(close=name):
                window = self.open_growing("--pace", "120")
                wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                           "the window is active")
                close(window)
                # The picture would take two minutes to finish.
                self.assertEqual(window.exit_status(f"{name} ends the program"), 0)


class FullScreen(SessionTest):
    window_manager = True
    # The commonest screen, where the largest picture that fits is 1527 x 1077.
    screen_size = (1920, 1080)

    def screen_planes(self):
        """The whole screen as three planes of bytes, red, green and blue,
        with the check boxes' corner at its top right cleared."""
        width, height = self.screen_size
        data = self.display.screen.region(0, 0, width, height)
        return without_check_boxes([data[2::4], data[1::4], data[0::4]], self.screen_size)

    def test_f11_draws_the_picture_at_the_screens_resolution_and_escape_leaves_it(self):
        window = self.open_finished()
        wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                   "the window is active")
        placed = window.geometry()
        expected = full_screen_planes(RENDERER, SEED, self.screen_size)
        self.display.xdotool("key", "F11")
        wait_until(lambda: window.geometry() == (0, 0, *self.screen_size), "the window fills the screen")
        wait_until(lambda: self.screen_planes() == expected,
                   "the screen shows the picture drawn at its resolution, centred on black")
        # The first check box, at the screen's top right, ticks as in the window.
        width, _ = self.screen_size
        box_left, box_top, box_width, box_height = CHECK_BOX_1
        box_left += width - PICTURE_WIDTH
        unticked = self.display.screen.region(box_left, box_top, box_width, box_height)
        self.display.xdotool("mousemove", str(box_left + 6), str(box_top + 8), "click", "1")
        wait_until(lambda: self.display.screen.region(box_left, box_top, box_width, box_height) != unticked,
                   "the check box is drawn ticked")
        self.assertEqual(self.screen_planes(), expected, "the click on the check box drew a picture")
        ticked = self.display.screen.region(box_left, box_top, box_width, box_height)
        self.display.xdotool("key", "Escape")
        wait_until(lambda: window.geometry() == placed, "the window is back in its place")
        wait_until(lambda: window.picture().same_as(self.expected), "the picture is back at its size")
        self.assertIsNone(window.process.poll(), "Escape closed the window instead of leaving full screen")
        in_window = (placed[0] + CHECK_BOX_1[0], placed[1] + CHECK_BOX_1[1], box_width, box_height)
        wait_until(lambda: self.display.screen.region(*in_window) == ticked, "the box is back in its place, ticked")

    def test_fill_the_window_draws_a_maximised_window_at_its_resolution(self):
        settings = Path(self.display.env["XDG_CONFIG_HOME"]) / "selvanto" / "selvanto.conf"
        settings.write_text(settings.read_text() + "fillTheWindow=true\n")
        window = self.open_finished()
        self.display.output(["wmctrl", "-i", "-r", window.id, "-b", "add,maximized_vert,maximized_horz"])
        wait_until(lambda: window.geometry()[2] > PICTURE_WIDTH * 2, "the window is maximised")
        x, y, width, height = wait_until(lambda: window.geometry(), "the window's place")
        expected = full_screen_planes(RENDERER, SEED, (width, height))

        def shown():
            data = self.display.screen.region(x, y, width, height)
            return without_check_boxes([data[2::4], data[1::4], data[0::4]], (width, height))

        wait_until(lambda: shown() == expected, "the window shows the picture drawn at its resolution")

    def test_the_keys_box_opens_beside_the_window(self):
        window = self.open_finished()
        wait_until(lambda: self.display.output(["xdotool", "getactivewindow"]).strip() == window.id,
                   "the window is active")
        before = window.program_windows()
        self.display.xdotool("key", "F1")
        box = next(iter(wait_until(lambda: window.program_windows() - before, "the Keys box opens")))
        x, _, width, _ = window.geometry()
        info = self.display.output(["xwininfo", "-id", box])
        box_x = int(next(line for line in info.splitlines() if "Absolute upper-left X" in line).split(":")[1])
        self.assertGreaterEqual(box_x, x + width, "the box covers the picture")


class Screensaver(SessionTest):
    def open_host(self):
        host = subprocess.Popen([HOST_WINDOW, "900", "650"], env=self.display.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.stop, host)
        window_id = host.stdout.readline().strip()
        self.assertTrue(window_id.startswith("0x"), window_id)
        return host, window_id

    @staticmethod
    def stop(process):
        process.kill()
        process.communicate()

    def host_shows(self, window_id, size):
        """Whether the other program's window, of this size, shows the seed's
        picture drawn at the largest scale that fits it, centred on black."""
        info = self.display.output(["xwininfo", "-id", window_id])
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        x, y, width, height = (int(fields[name]) for name in
                               ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        if (width, height) != size:
            return False
        data = self.display.screen.region(x, y, width, height)
        shown = without_check_boxes([data[2::4], data[1::4], data[0::4]], size)
        return shown == self.fitted[size]

    def fitted_picture(self, size):
        if size not in self.fitted:
            self.fitted[size] = full_screen_planes(RENDERER, SEED, size)

    def test_window_id_draws_into_another_programs_window_until_it_goes_or_a_signal_comes(self):
        self.fitted = {}
        self.fitted_picture((900, 650))
        for name, how, end in (
                ("--window-id, the window goes", "option", lambda host, program: (host.kill(), host.wait())),
                ("XSCREENSAVER_WINDOW, SIGTERM", "environment", lambda host, program: program.send_signal(signal.SIGTERM)),
                ("--window-id, SIGINT", "option", lambda host, program: program.send_signal(signal.SIGINT))):
            with self.subTest(name):
                host, window_id = self.open_host()
                arguments = [PROGRAM, "--seed", str(SEED), "--pace", "1"]
                environment = dict(self.display.env)
                if how == "option":
                    arguments += ["--window-id", window_id]
                else:
                    environment["XSCREENSAVER_WINDOW"] = window_id
                program = subprocess.Popen(arguments, env=environment, stderr=subprocess.PIPE)
                self.addCleanup(self.stop, program)
                wait_until(lambda: program.poll() is None and self.host_shows(window_id, (900, 650)),
                           "the picture fills the other program's window", deadline=LATE)
                end(host, program)
                wait_until(lambda: program.poll() is not None, "the program ends")
                self.assertEqual(program.returncode, 0, program.stderr.read().decode(errors="replace"))

    def test_a_resized_host_window_gets_the_picture_drawn_again_at_its_size(self):
        self.fitted = {}
        host, window_id = self.open_host()
        program = subprocess.Popen([PROGRAM, "--seed", str(SEED), "--pace", "1", "--window-id", window_id],
                                   env=self.display.env)
        self.addCleanup(self.stop, program)
        # Within the test screen, 1024 x 768, from where the window stands.
        for size in ((900, 650), (960, 720), (820, 580)):
            with self.subTest(size=size):
                self.fitted_picture(size)
                self.display.output(["xdotool", "windowsize", window_id, str(size[0]), str(size[1])])
                wait_until(lambda: self.host_shows(window_id, size), "the picture fills the resized window",
                           deadline=LATE)


if __name__ == "__main__":
    unittest.main()
