"""A private X display for driving the real window: Xvfb with its screen
mapped to a file (so a screenshot is a read of memory, quick enough to catch
a picture while it grows), optionally openbox as window manager, and helpers
to find the window, read its picture and wait on conditions with deadlines."""

import mmap
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
from pathlib import Path

TITLE = "Генератор рисунков Selvanto"
PICTURE_WIDTH = 780
PICTURE_HEIGHT = 550
# The check boxes' corner of the picture: x 664 ... 776, y 0 ... 32.
CHECK_BOX_CORNER = (664, 0, 777, 33)
CHECK_BOX_1 = (664, 0, 113, 17)
CHECK_BOX_2 = (664, 16, 97, 17)

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
START_DEADLINE = 20.0


def past_the_first_start(config_home):
    """Settings as the program leaves them after its first start, whose hint
    over the picture would otherwise be in every screenshot."""
    folder = Path(config_home) / "selvanto"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "selvanto.conf").write_text("[General]\nfirstStartHintShown=true\n")


def wait_until(condition, what, deadline=START_DEADLINE, interval=0.01):
    """Polls condition until it returns a true value, which it returns; fails
    with `what` once the deadline has passed."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {deadline:.0f} s waiting until {what}")
        time.sleep(interval)


class Picture:
    """The 780 x 550 picture area as three planes of bytes, one per channel,
    row by row."""

    def __init__(self, red, green, blue):
        self.planes = (red, green, blue)

    @classmethod
    def from_png(cls, path):
        data = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"],
                              check=True, capture_output=True).stdout
        assert len(data) == PICTURE_WIDTH * PICTURE_HEIGHT * 3, f"{path} is not {PICTURE_WIDTH} x {PICTURE_HEIGHT}"
        return cls(data[0::3], data[1::3], data[2::3])

    def pixel(self, x, y):
        offset = y * PICTURE_WIDTH + x
        return tuple(plane[offset] for plane in self.planes)

    def _outside_corner(self, planes):
        """One byte a pixel, non-zero where any of the planes is, with the
        check boxes' corner cleared."""
        size = PICTURE_WIDTH * PICTURE_HEIGHT
        combined = 0
        for plane in planes:
            combined |= int.from_bytes(plane, "big")
        marks = bytearray(combined.to_bytes(size, "big"))
        left, top, right, bottom = CHECK_BOX_CORNER
        for y in range(top, bottom):
            marks[y * PICTURE_WIDTH + left:y * PICTURE_WIDTH + right] = bytes(right - left)
        return marks

    def lit_pixels(self):
        """How many pixels are not black, the check boxes' corner left out."""
        marks = self._outside_corner(self.planes)
        return len(marks) - marks.count(0)

    def differences(self, other):
        """Pixels that differ from the other picture, the check boxes' corner
        left out: (count, first differing (x, y) or None)."""
        xor = [(int.from_bytes(a, "big") ^ int.from_bytes(b, "big")).to_bytes(len(a), "big")
               for a, b in zip(self.planes, other.planes)]
        marks = self._outside_corner(xor)
        count = len(marks) - marks.count(0)
        if not count:
            return 0, None
        first = len(marks) - len(bytes(marks).lstrip(b"\0"))
        return count, (first % PICTURE_WIDTH, first // PICTURE_WIDTH)

    def same_as(self, other):
        return self.differences(other)[0] == 0


class Screen:
    """Xvfb's screen, read straight from the memory-mapped XWD file."""

    def __init__(self, path):
        self._file = open(path, "rb")
        self._map = mmap.mmap(self._file.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self._map[:100])
        header_size, bits_per_pixel, self.bytes_per_line = fields[0], fields[11], fields[12]
        self.width, self.height, colours = fields[4], fields[5], fields[19]
        assert bits_per_pixel == 32 and fields[7] == 0, "expected a 32-bit little-endian screen"
        self._pixels = header_size + colours * 12

    def close(self):
        self._map.close()
        self._file.close()

    def rows(self, x, y, width, height):
        """BGRX bytes of the given rectangle, row by row."""
        for row in range(y, y + height):
            start = self._pixels + row * self.bytes_per_line + x * 4
            yield self._map[start:start + width * 4]

    def pixel(self, x, y):
        b, g, r, _ = next(self.rows(x, y, 1, 1))
        return r, g, b

    def picture(self, x, y):
        data = b"".join(self.rows(x, y, PICTURE_WIDTH, PICTURE_HEIGHT))
        return Picture(data[2::4], data[1::4], data[0::4])

    def region(self, x, y, width, height):
        return b"".join(self.rows(x, y, width, height))


class Display:
    """Xvfb on a free display number, torn down with everything it ran."""

    def __init__(self, window_manager=False, screen_size=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self._dir = tempfile.mkdtemp(prefix="selvanto-x-")  # private to us: also the runtime folder
        self._processes = []
        read_end, write_end = os.pipe()
        # -noreset: the server must outlive the program's connection, since a
        # test may start the program more than once. -nocursor: the pointer
        # would otherwise be drawn into the screenshots.
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-nocursor",
             "-screen", "0", f"{screen_size[0]}x{screen_size[1]}x24", "-fbdir", self._dir],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        # The program's history, favourites and settings go to folders of
        # this display's own, never the user's, and it speaks English whatever
        # the machine's locale. The folders last as long as the display, so a
        # program started again finds what the one before wrote.
        self.data_home = Path(self._dir) / "data"
        self.env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self._dir,
                        XDG_DATA_HOME=str(self.data_home), XDG_CONFIG_HOME=str(Path(self._dir) / "config"),
                        LC_ALL="C.UTF-8", LANGUAGE="")
        self.env.pop("WAYLAND_DISPLAY", None)
        past_the_first_start(self.env["XDG_CONFIG_HOME"])
        self.screen = Screen(Path(self._dir) / "Xvfb_screen0")
        if window_manager:
            self.start(["openbox", "--sm-disable"])
            wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.output(["xprop", "-root"]),
                       "openbox manages the screen")

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.send_signal(signal.SIGCONT)
                process.kill()
                process.wait()
        if hasattr(self, "screen"):
            self.screen.close()
        self._xvfb.kill()
        self._xvfb.wait()
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, command):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        self._processes.append(process)
        return process

    def output(self, command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, capture_output=True)


class Window:
    """The program's main window on a display."""

    def __init__(self, display, process):
        self.display = display
        self.process = process
        self.id = wait_until(self._find, "the window titled " + repr(TITLE) + " is mapped")

    def _find(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}: "
                                 + self.process.stderr.read().decode(errors="replace"))
        found = self.display.output(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"]).split()
        return found[0] if found else None

    def _origin(self):
        """The client area's screen position, as long as the window stays put."""
        if not hasattr(self, "_placed"):
            self._placed = self.geometry()[:2]
        return self._placed

    def geometry(self):
        """The client area's screen position and size."""
        info = self.display.output(["xwininfo", "-id", self.id])
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(fields[name]) for name in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def property(self, name):
        return self.display.output(["xprop", "-id", self.id, name]).strip()

    def picture(self):
        x, y, _, _ = self.geometry()
        return self.display.screen.picture(x, y)

    def program_windows(self):
        """The ids of the program's windows on the screen: its main window and
        any menu or dialog it shows."""
        return set(self.display.output(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)]).split())

    def mapped(self):
        return "IsViewable" in self.display.output(["xwininfo", "-id", self.id])

    def click(self, x, y, button=1, times=1, gap_ms=0):
        """Clicks at a point of the client area; repeated clicks come from one
        xdotool call, so their spacing does not depend on starting processes."""
        self.display.xdotool("mousemove", "--window", self.id, str(x), str(y),
                             "click", "--repeat", str(times), "--delay", str(gap_ms), str(button))

    def check_box_pixels(self, box):
        left, top, width, height = box
        x, y = self._origin()
        return self.display.screen.region(x + left, y + top, width, height)

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def exit_status(self, what):
        wait_until(lambda: self.process.poll() is not None, what)
        return self.process.returncode

    def follow(self, until, what, deadline=60.0, stay_paused=False):
        """Steps the program: stops it, reads the picture, lets it go on, until
        until(picture) holds; with stay_paused, the program is left stopped
        at that picture. Each read sees a picture the program had put on the
        screen, never one half written. Returns the pictures' lit pixel
        counts in order."""
        x, y, _, _ = self.geometry()
        counts = []
        end = time.monotonic() + deadline
        while True:
            self.pause()
            picture = self.display.screen.picture(x, y)
            done = until(picture)
            if not (done and stay_paused):
                self.resume()
            counts.append(picture.lit_pixels())
            if done:
                return counts
            if time.monotonic() > end:
                raise AssertionError(f"timed out after {deadline:.0f} s waiting until {what}; lit pixels seen: {counts[-5:]}")


def cleared(planes, screen_size, rectangle):
    """Planes of a screen's bytes with the rectangle (x1, y1, x2, y2), as far
    as it lies on the screen, cleared."""
    width, height = screen_size
    left, top = max(0, rectangle[0]), max(0, rectangle[1])
    right, bottom = min(width, rectangle[2]), min(height, rectangle[3])
    result = []
    for plane in planes:
        plane = bytearray(plane)
        for y in range(top, bottom):
            plane[y * width + left:y * width + right] = bytes(max(0, right - left))
        result.append(plane)
    return result


def without_check_boxes(planes, screen_size):
    """A full screen's planes with the check boxes' corner, at the screen's
    top right, cleared."""
    left, top, right, bottom = CHECK_BOX_CORNER
    shift = screen_size[0] - PICTURE_WIDTH
    return cleared(planes, screen_size, (left + shift, top, right + shift, bottom))


def full_screen_planes(renderer, seed, screen_size):
    """What full screen shows of the seed's picture, as planes of the
    screen's bytes with the check boxes' corner cleared: the renderer's
    wallpaper of the screen's size, the picture drawn at the largest scale
    that fits and centred on black."""
    width, height = screen_size
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "wallpaper.png"
        subprocess.run([renderer, "--seed", str(seed), "--size", f"{width}x{height}", "-o", str(path)], check=True,
                       capture_output=True)
        data = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    assert len(data) == width * height * 3, f"the wallpaper is not {width} x {height}"
    return without_check_boxes([data[0::3], data[1::3], data[2::3]], screen_size)


def render(renderer, seed, path):
    subprocess.run([renderer, "--seed", str(seed), "-o", str(path)], check=True, capture_output=True)
    return Picture.from_png(path)
