"""A private Wayland session for driving the real window: weston with its
software renderer, either on its headless backend, which has no input
devices at all, or nested in a private Xvfb display, whose pointer and
keyboard, driven by xdotool, become the session's seat. Screenshots come
from weston-screenshooter, the window's place from weston's scene graph."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
from pathlib import Path

from xsession import PICTURE_HEIGHT, PICTURE_WIDTH, TITLE, Display, Picture, past_the_first_start, wait_until

SOCKET = "selvanto-test"
SCREEN_SIZE = (1024, 768)

# A window's view in `weston-debug scene-graph`: its role and title, then
# its place, then the part it declares opaque, which for a Qt window is its
# client area, without the frame Qt draws around it.
VIEW = re.compile(r"^\tView \d+ \(role (?P<role>[^,]*), .*?(?:top-level window '(?P<title>.*)' of .*)?\):$")
POSITION = re.compile(r"^\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)$")
OPAQUE = re.compile(r"^\t\t\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]$")


class Screenshot:
    """The whole output as RGB bytes, row by row."""

    def __init__(self, path, size):
        self.width, self.height = size
        self._data = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"],
                                    check=True, capture_output=True).stdout
        assert len(self._data) == self.width * self.height * 3, f"{path} is not {self.width} x {self.height}"

    def region(self, x, y, width, height):
        """RGB bytes of the given rectangle, row by row."""
        return b"".join(self._data[((y + row) * self.width + x) * 3:((y + row) * self.width + x + width) * 3]
                        for row in range(height))

    def picture(self, x, y):
        data = self.region(x, y, PICTURE_WIDTH, PICTURE_HEIGHT)
        return Picture(data[0::3], data[1::3], data[2::3])

    def planes(self):
        return [self._data[0::3], self._data[1::3], self._data[2::3]]


class Weston:
    """weston on a socket of its own in a private runtime folder, torn down
    with everything it ran. nested: inside an Xvfb display of its own, for
    input through xdotool; otherwise headless."""

    def __init__(self, nested=False, size=SCREEN_SIZE):
        self.size = size
        self.nested = nested
        # mkdtemp makes the folder 0700, as a runtime folder must be.
        self._dir = Path(tempfile.mkdtemp(prefix="selvanto-wayland-"))
        self._shots = self._dir / "shots"
        self._shots.mkdir()
        self._processes = []
        self._display = Display(screen_size=size) if nested else None
        compositor_env = dict(os.environ, XDG_RUNTIME_DIR=str(self._dir))
        compositor_env.pop("WAYLAND_DISPLAY", None)
        compositor_env.pop("DISPLAY", None)
        if nested:
            compositor_env["DISPLAY"] = self._display.env["DISPLAY"]
        self._log = self._dir / "weston.log"
        backend = "x11-backend.so" if nested else "headless-backend.so"
        # --debug lets weston-screenshooter and weston-debug in; --no-config
        # keeps a weston.ini of the user's out; --idle-time=0 never blanks.
        self._weston = subprocess.Popen(
            ["weston", f"--backend={backend}", "--use-pixman", "--no-config", "--idle-time=0", "--debug",
             f"--socket={SOCKET}", f"--width={size[0]}", f"--height={size[1]}", f"--log={self._log}"],
            env=compositor_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The program's history, favourites and settings go to folders of
        # this session's own, and it speaks English whatever the locale.
        self.data_home = self._dir / "data"
        self.env = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                        XDG_RUNTIME_DIR=str(self._dir), XDG_DATA_HOME=str(self.data_home),
                        XDG_CONFIG_HOME=str(self._dir / "config"), LC_ALL="C.UTF-8", LANGUAGE="")
        self.env.pop("DISPLAY", None)
        past_the_first_start(self.env["XDG_CONFIG_HOME"])
        try:
            wait_until(self._ready, "weston listens on its socket")
        except BaseException:
            self.close()
            raise

    def _ready(self):
        if self._weston.poll() is not None:
            raise AssertionError(f"weston ended with status {self._weston.returncode}: {self.log()}")
        return (self._dir / SOCKET).exists() and "Output 0" in self.scene_graph()

    def log(self):
        return self._log.read_text(errors="replace")[-2000:] if self._log.exists() else ""

    def close(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.send_signal(signal.SIGCONT)
                process.kill()
                process.wait()
        self._weston.kill()
        self._weston.wait()
        if self._display:
            self._display.close()
        shutil.rmtree(self._dir, ignore_errors=True)

    def start(self, command):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        self._processes.append(process)
        return process

    def scene_graph(self):
        return subprocess.run(["weston-debug", "scene-graph"], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=10).stdout

    def views(self):
        """(role, title, rectangle, opaque rectangle or None) of every view
        on the screen, rectangles as (x1, y1, x2, y2)."""
        found = []
        for line in self.scene_graph().splitlines():
            view = VIEW.match(line)
            if view:
                found.append([view["role"], view["title"], None, None])
                continue
            for column, pattern in ((2, POSITION), (3, OPAQUE)):
                rectangle = pattern.match(line)
                if rectangle and found:
                    found[-1][column] = tuple(int(value) for value in rectangle.groups())
        return [tuple(view) for view in found]

    def has_popup(self):
        return any(role == "xdg_popup" for role, _, _, _ in self.views())

    def cursor(self):
        """Where weston draws the pointer, (x1, y1, x2, y2), if anywhere."""
        for role, _, rectangle, _ in self.views():
            if role == "wl_pointer-cursor":
                return rectangle
        return None

    def toplevel_titles(self):
        return [title for role, title, _, _ in self.views() if role == "xdg_toplevel"]

    def toplevel_place(self, title):
        """Where the top-level window with this title lies, frame and all."""
        for role, view_title, rectangle, _ in self.views():
            if role == "xdg_toplevel" and view_title == title:
                return rectangle
        return None

    def client_area(self, title):
        """The opaque rectangle of the top-level window with this title,
        once it has put a picture on the screen."""
        for role, view_title, _, opaque in self.views():
            if role == "xdg_toplevel" and view_title == title and opaque:
                return opaque
        return None

    def screenshot(self):
        subprocess.run(["weston-screenshooter"], cwd=self._shots, env=self.env, stdin=subprocess.DEVNULL,
                       check=True, capture_output=True, timeout=10)
        (shot,) = self._shots.iterdir()
        try:
            return Screenshot(shot, self.size)
        finally:
            shot.unlink()

    def xdotool(self, *arguments):
        """Input on the nested session's seat."""
        self._display.xdotool(*arguments)

    def move_pointer(self, x, y):
        """Moves the pointer to this point of the output. Weston's X11
        backend moves its pointer by the X pointer's steps, not to where the
        X pointer is, so the two drift apart; at the output's corners weston
        stops its pointer where the X pointer stops, and they agree again."""
        width, height = self.size
        self.xdotool("mousemove", "0", "0", "mousemove", str(width - 1), str(height - 1),
                     "mousemove", str(x), str(y))


class WaylandWindow:
    """The program's main window in a Wayland session."""

    def __init__(self, session, process):
        self.session = session
        self.process = process
        self.area = wait_until(self._find, "the window titled " + repr(TITLE) + " shows a picture")
        if session.nested:
            self.park_pointer()

    def _find(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with status {self.process.returncode}: "
                                 + self.process.stderr.read().decode(errors="replace"))
        return self.session.client_area(TITLE)

    def picture(self, screenshot=None):
        shot = screenshot or self.session.screenshot()
        return shot.picture(*self.area[:2])

    def point(self, x, y):
        """A point of the client area on the output."""
        return self.area[0] + x, self.area[1] + y

    def click(self, x, y, button=1):
        self.session.move_pointer(*self.point(x, y))
        self.session.xdotool("click", str(button))
        self.park_pointer()

    def park_pointer(self):
        """Moves the pointer, which weston draws into its screenshots, off
        the window: to the bottom corner of the screen farther from it."""
        width, height = self.session.size
        left, _, right, _ = self.area
        self.session.move_pointer(0 if width - right > left else width - 1, height - 1)

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)
