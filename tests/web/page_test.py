#!/usr/bin/env python3
"""The web page in a real headless Chromium, driven through WebDriver: the
pictures it draws against selvanto-render's, its address and the tab's
history, the check boxes, Save picture and dropped files.

Arguments: the built page's folder and selvanto-render. With
SELVANTO_SCREENSHOTS set to a folder, the page's screenshots for the README
are written there."""

import base64
import functools
import hashlib
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "render"))
from read_png import unfilter  # noqa: E402

PAGE_DIR = None
RENDER = None
# A picture takes well under a second; a loaded machine gets far more.
DEADLINE_SECONDS = 60
MILLISECONDS_PER_DAY = 86400000

CANVAS_DIGEST = """
const done = arguments[arguments.length - 1];
const canvas = document.getElementById("picture");
const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
const rgb = new Uint8Array(rgba.length / 4 * 3);
for (let i = 0, j = 0; i < rgba.length; i += 4) {
    rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
}
crypto.subtle.digest("SHA-256", rgb).then((hash) => done([canvas.width, canvas.height,
    [...new Uint8Array(hash)].map((byte) => byte.toString(16).padStart(2, "0")).join("")]));
"""

DROP_FILE = """
const [name, encoded] = arguments;
const bytes = Uint8Array.from(atob(encoded), (character) => character.charCodeAt(0));
const transfer = new DataTransfer();
transfer.items.add(new File([bytes], name));
document.getElementById("picture").dispatchEvent(
    new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
"""


def png_contents(data):
    """The size, the SHA-256 of the RGB rows and the text chunks of a PNG."""
    at, idat, texts, header = 8, b"", {}, None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = (int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big"), body[8], body[9])
        elif kind == b"IDAT":
            idat += body
        elif kind == b"tEXt":
            keyword, text = body.split(b"\0", 1)
            texts[keyword.decode("latin-1")] = text.decode("latin-1")
    width, height, depth, colour = header
    assert (depth, colour) == (8, 2), f"not 8-bit RGB: depth {depth}, colour type {colour}"
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    if len(raw) == stride * height and not any(raw[y * stride] for y in range(height)):
        # Every row unfiltered, as Selvanto writes them: only the filter bytes go.
        rows = b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))
    else:
        rows = unfilter(raw, width, height, 3)
    return width, height, hashlib.sha256(rows).hexdigest(), texts


@functools.lru_cache(maxsize=None)
def rendered(*arguments):
    """selvanto-render's PNG of a picture, as png_contents gives it."""
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "picture.png")
        subprocess.run([RENDER, *arguments, "--threads", "1", "-o", output], check=True,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        with open(output, "rb") as picture:
            return png_contents(picture.read())


def render_arguments(address, area=None):
    """selvanto-render's arguments for a page address; without a scale of
    its own, the page draws it at the scale that fits its area."""
    arguments = []
    for part in address.lstrip("#").split("&"):
        name, _, value = part.partition("=")
        arguments += [f"--{name}"] + ([value] if value else [])
    if "--scale" not in arguments and area is not None:
        arguments += ["--fit", area]
    return tuple(arguments)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


READ_CLIPBOARD = """
const done = arguments[arguments.length - 1];
navigator.clipboard.readText().then(done, (error) => done(`unreadable: ${error}`));
"""


# Clicks the picture as it is repainted while growing, in the same turn of
# the page's event loop that sees the repaint, and answers whether it could.
CLICK_WHILE_GROWING = """
const done = arguments[arguments.length - 1];
const page = document.body.dataset;
// Answers, and is true, once the picture has either grown or finished.
function Answered() {
    if (page.state !== "drawing") {
        done(false);
        return true;
    }
    if (!(Number(page.grown) > 0)) return false;
    document.getElementById("picture").dispatchEvent(new MouseEvent("click", { bubbles: true, button: 0, detail: 1 }));
    done(true);
    return true;
}
if (!Answered())
    new MutationObserver((changes, observer) => { if (Answered()) observer.disconnect(); })
        .observe(document.body, { attributes: true });
"""


class PageInChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=PAGE_DIR)
        # Port 0: the system picks a free port, and nothing can take it
        # between the choice and the bind.
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = f"http://127.0.0.1:{cls.server.server_address[1]}/"

        cls.profile = tempfile.mkdtemp(prefix="selvanto-chromium-")
        cls.downloads = tempfile.mkdtemp(prefix="selvanto-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--disable-dev-shm-usage", "--window-size=800,760", f"--user-data-dir={cls.profile}"]:
            options.add_argument(argument)
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        cls.driver = webdriver.Chrome(service=service, options=options)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})
        # As a user who allowed it, so that the copied link can be read back.
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.base.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.downloads, ignore_errors=True)

    # ---- the page's exposed state ----

    def state(self, key):
        return self.driver.execute_script(f"return document.body.dataset.{key} || null")

    def wait_until(self, condition, what):
        WebDriverWait(self.driver, DEADLINE_SECONDS, poll_frequency=0.05).until(
            lambda driver: condition(), message=f"waited {DEADLINE_SECONDS} s for {what}")

    def wait_for_finished(self, count):
        """Until the page has finished count pictures and draws no other."""
        self.wait_until(lambda: self.state("state") == "finished" and int(self.state("finished")) >= count,
                        f"picture {count} to finish")
        return self.state("address")

    def open(self, address):
        self.driver.get("about:blank")
        self.driver.get(self.base + address)
        self.wait_for_finished(1)
        self.assertEqual(self.state("address"), address)

    def canvas(self):
        return tuple(self.driver.execute_async_script(CANVAS_DIGEST))

    def emulate(self, width, height, ratio=1, touch=False):
        """A screen of width x height CSS pixels at a device pixel ratio."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        self.driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse", {"enabled": touch})

    def setUp(self):
        self.emulate(800, 600)

    def assert_shows(self, address):
        width, height, digest, _ = rendered(*render_arguments(address, self.state("area")))
        self.assertEqual(self.canvas(), (width, height, digest), f"the canvas at {address}")

    def click_picture(self):
        picture = self.driver.find_element(By.ID, "picture")
        # Left of the check boxes, which lie over the top right corner.
        ActionChains(self.driver).move_to_element_with_offset(picture, -picture.size["width"] // 4, 0).click().perform()

    def drop(self, name, data):
        self.driver.execute_script(DROP_FILE, name, base64.b64encode(data).decode("ascii"))

    # ---- tests ----

    def test_addresses_draw_the_renderers_pictures(self):
        for address in ["#seed=1000", "#seed=43200000&extra", "#seed=5&intensify", "#seed=1000&extra&intensify",
                        "#seed=86399999&extra&intensify",
                        "#draws=1234,1,0,40,160", "#draws=5000,7,19,1,12,1,0,88,160&extra", "#seed=1000&scale=2"]:
            with self.subTest(address=address):
                # Room for a picture at a scale of its own, shown one to one.
                self.emulate(*((1600, 1200) if "scale" in address else (800, 600)))
                self.open(address)
                self.assertEqual(self.driver.title, "Selvanto picture generator")
                self.assert_shows(address)

    def test_the_picture_grows_on_the_page(self):
        self.open("#seed=1000&extra&intensify&scale=2")
        # The first repaint is handed over at once, and the run takes far
        # longer than a display frame.
        self.assertGreaterEqual(int(self.state("grown")), 1)
        self.assertEqual(self.state("repaint"), "1501")

    def test_the_menu_copies_the_link_and_shows_the_keys(self):
        self.open("#seed=5&intensify")
        ActionChains(self.driver).context_click(self.driver.find_element(By.ID, "picture")).perform()
        menu = self.driver.find_element(By.ID, "menu")
        self.assertTrue(menu.is_displayed())
        self.assertEqual([item.text for item in menu.find_elements(By.TAG_NAME, "button")],
                         ["Copy link", "Save picture", "Keep", "Pictures", "Full screen",
                          "Slideshow, 5 s between pictures", "Slideshow, 10 s between pictures",
                          "Slideshow, 30 s between pictures", "Slideshow, 60 s between pictures", "Keys"])
        self.driver.find_element(By.ID, "show-keys").click()
        self.assertFalse(menu.is_displayed())
        keys = self.driver.find_element(By.ID, "keys")
        self.assertTrue(keys.is_displayed())
        self.assertIn("Draw a new picture", keys.text)
        keys.send_keys(Keys.ESCAPE)
        self.wait_until(lambda: not keys.is_displayed(), "the Keys box to close")

        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "copy-link").click()
        link = self.base + "#seed=5&intensify"
        self.wait_until(lambda: self.driver.find_element(By.ID, "message").text == f"Link copied: {link}",
                        "the message that the link was copied")
        self.assertEqual(self.driver.execute_async_script(READ_CLIPBOARD), link)
        self.assertEqual(self.state("finished"), "1")

    def test_a_click_draws_a_new_picture_seeded_from_the_time_of_day(self):
        self.open("#seed=1000")
        before = time.time() * 1000 % MILLISECONDS_PER_DAY
        self.click_picture()
        address = self.wait_for_finished(2)
        self.assertRegex(address, r"^#seed=[0-9]+$")
        seed = int(address.split("=")[1])
        self.assertLess((seed - before) % MILLISECONDS_PER_DAY, DEADLINE_SECONDS * 1000, "the seed is not the time of day")
        self.assertTrue(self.driver.current_url.endswith(address))
        self.assert_shows(address)

    def test_the_page_opens_on_a_picture_of_the_time_of_day(self):
        # A tab of its own: a tab's history keeps no more than 50 pages.
        self.driver.switch_to.new_window("tab")
        self.addCleanup(lambda: (self.driver.close(), self.driver.switch_to.window(self.driver.window_handles[0])))
        self.driver.get("about:blank")
        entries = self.driver.execute_script("return history.length")
        before = time.time() * 1000 % MILLISECONDS_PER_DAY
        self.driver.get(self.base)
        address = self.wait_for_finished(1)
        self.assertRegex(address, r"^#seed=[0-9]+$")
        self.assertLess((int(address.split("=")[1]) - before) % MILLISECONDS_PER_DAY, DEADLINE_SECONDS * 1000)
        # The picture names the page it opened, not a page after it.
        self.assertEqual(self.driver.execute_script("return history.length"), entries + 1)
        self.assertEqual(self.driver.find_element(By.ID, "message").text, "")

    def test_a_box_ticked_from_the_keyboard_changes_the_next_picture(self):
        self.open("#seed=1000")
        picture = self.driver.find_element(By.ID, "picture")
        picture.send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "extra")
        self.driver.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertTrue(self.driver.find_element(By.ID, "extra").is_selected())
        self.assertFalse(self.driver.find_element(By.ID, "intensify").is_selected())
        self.click_picture()
        address = self.wait_for_finished(2)
        self.assertRegex(address, r"^#seed=[0-9]+&extra$")
        self.assert_shows(address)
        self.screenshot("web-page-extra.png")

    def test_back_and_forward_walk_the_pictures_drawn(self):
        self.open("#seed=43200000&intensify")
        self.click_picture()
        second = self.wait_for_finished(2)
        self.assertNotEqual(second, "#seed=43200000&intensify")
        self.driver.back()
        self.wait_until(lambda: self.state("address") == "#seed=43200000&intensify" and self.state("state") == "finished",
                        "the earlier picture")
        self.assert_shows("#seed=43200000&intensify")
        # The boxes show the options of the picture shown.
        self.assertTrue(self.driver.find_element(By.ID, "intensify").is_selected())
        self.driver.forward()
        self.wait_until(lambda: self.state("address") == second and self.state("state") == "finished", "the later picture")
        self.assert_shows(second)

    def test_a_click_while_a_picture_grows_starts_the_next(self):
        # A large picture, which takes a second or more, and a click at its
        # first repaint.
        growing = "#seed=1000&extra&intensify&scale=4"
        self.driver.get("about:blank")
        self.driver.get(self.base + growing)
        self.assertTrue(self.driver.execute_async_script(CLICK_WHILE_GROWING), "the picture finished before a click")
        address = self.wait_for_finished(1)
        # A new picture fills the page, whatever the scale of the one before.
        self.assertRegex(address, r"^#seed=[0-9]+&extra&intensify$")
        self.assertNotEqual(address, growing)
        # The growing picture was left unfinished.
        self.assertEqual(self.state("finished"), "1")
        self.assert_shows(address)

    def test_saved_picture_is_the_renderers_and_redraws_identically(self):
        address = "#seed=1000&extra"
        self.open(address)
        self.driver.find_element(By.ID, "menu-button").click()
        self.screenshot("web-page-menu.png")
        self.driver.find_element(By.ID, "save-picture").click()
        saved = os.path.join(self.downloads, "selvanto-1000-extra.png")
        self.wait_until(lambda: os.path.exists(saved), "the saved picture")
        with open(saved, "rb") as picture:
            page_file = png_contents(picture.read())
        # The same pixels and the same text chunks as the renderer's file.
        self.assertEqual(page_file, rendered(*render_arguments(address, self.state("area"))))
        self.assertEqual(rendered("--from", saved), page_file)

    def test_a_dropped_selvanto_picture_is_drawn_again(self):
        self.open("#seed=1000")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "kept.png")
            subprocess.run([RENDER, "--draws", "4321,3,21,17,9,0,1,57,142", "--extra", "-o", path], check=True,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
            with open(path, "rb") as picture:
                self.drop("kept.png", picture.read())
        address = "#draws=4321,3,21,17,9,0,1,57,142&extra"
        self.wait_until(lambda: self.state("address") == address and self.state("state") == "finished", "the dropped picture")
        self.assert_shows(address)
        self.assertTrue(self.driver.find_element(By.ID, "extra").is_selected())

    def test_a_dropped_foreign_file_gives_one_line_and_changes_nothing(self):
        self.open("#seed=1000")
        shown = self.canvas()
        plain_png = base64.b64decode(self.driver.execute_script(
            "return document.getElementById('picture').toDataURL('image/png').split(',')[1]"))
        cases = [
            ("plain.png", plain_png, "'plain.png' holds no picture parameters: it was not written by Selvanto."),
            ("cut.png", plain_png[:100], "'cut.png' is truncated"),
            ("notes.txt", b"not a picture\n", "'notes.txt' is not a PNG file."),
        ]
        for name, data, message in cases:
            with self.subTest(name=name):
                self.drop(name, data)
                self.wait_until(lambda: self.driver.find_element(By.ID, "message").text.startswith(message),
                                f"the message about {name}")
                self.assertNotIn("\n", self.driver.find_element(By.ID, "message").text)
                self.assertEqual(self.state("address"), "#seed=1000")
                self.assertEqual(self.state("finished"), "1")
                self.assertTrue(self.driver.current_url.endswith("#seed=1000"))
                self.assertEqual(self.canvas(), shown)
        self.screenshot("web-page-foreign-file.png")

    def test_a_bad_address_gives_one_line(self):
        self.driver.get("about:blank")
        self.driver.get(self.base + "#draws=1,2,3")
        self.wait_for_finished(1)
        self.assertEqual(self.driver.find_element(By.ID, "message").text,
                         "The address names no picture: 3 draws are given, but a picture without the extra formula takes 5.")

    # ---- the page at a screen's own pixels ----

    def assert_fills(self, width, height, ratio):
        """The canvas is the renderer's --fit picture for the page's area in
        device pixels, one picture pixel to one device pixel, centred."""
        area = f"{width * ratio}x{height * ratio}"
        self.assertEqual(self.state("area"), area)
        self.assert_shows(self.state("address"))
        box = self.driver.execute_script(
            "const box = document.getElementById('picture').getBoundingClientRect();"
            "return [box.left, box.top, box.width, box.height]")
        canvas_width, canvas_height, _ = self.canvas()
        # Layout keeps CSS pixels in 64ths.
        layout_unit = ratio / 64
        for measure, pixels in zip(box[2:], [canvas_width, canvas_height]):
            self.assertLessEqual(abs(measure * ratio - pixels), layout_unit)
        self.assertLessEqual(abs(2 * box[0] * ratio + canvas_width - width * ratio), 1 + 2 * layout_unit)
        self.assertLessEqual(abs(2 * box[1] * ratio + canvas_height - height * ratio), 1 + 2 * layout_unit)

    def test_the_picture_fills_each_screen_at_its_own_pixels(self):
        screens = [(1366, 768, 1, False), (1920, 1080, 1, False), (1280, 800, 2, False), (390, 844, 3, True)]
        for width, height, ratio, touch in screens:
            with self.subTest(screen=f"{width}x{height}@{ratio}"):
                self.emulate(width, height, ratio, touch)
                self.open("#seed=1000&extra&intensify")
                self.assert_fills(width, height, ratio)
                # The check boxes lie over the picture's top right corner,
                # rows a finger can hit on a touch screen.
                picture = self.driver.find_element(By.ID, "picture").rect
                boxes = self.driver.find_element(By.ID, "options").rect
                self.assertAlmostEqual(boxes["x"] + boxes["width"], picture["x"] + picture["width"], delta=1)
                self.assertAlmostEqual(boxes["y"], picture["y"], delta=1)
                row = self.driver.find_element(By.ID, "extra-option").rect["height"]
                self.assertGreaterEqual(row, 44) if touch else self.assertEqual(row, 17)
                if (width, ratio) == (1920, 1):
                    self.screenshot("web-page.png")
                if touch:
                    self.screenshot("web-page-phone.png")

    def test_a_resize_draws_the_picture_again_at_the_new_size(self):
        self.emulate(1366, 768)
        self.open("#seed=43200000&intensify")
        self.emulate(844, 390, 3, True)
        self.wait_until(lambda: self.state("finished") == "2" and self.state("state") == "finished", "the picture drawn again")
        self.assertEqual(self.state("address"), "#seed=43200000&intensify")
        self.assert_fills(844, 390, 3)

    def test_a_tap_draws_a_new_picture(self):
        self.emulate(390, 844, 3, True)
        self.open("#seed=1000")
        picture = self.driver.find_element(By.ID, "picture").rect
        point = {"x": picture["x"] + picture["width"] / 4, "y": picture["y"] + picture["height"] / 2}
        for kind, points in [("touchStart", [point]), ("touchEnd", [])]:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        address = self.wait_for_finished(2)
        self.assertRegex(address, r"^#seed=[0-9]+$")
        self.assertNotEqual(address, "#seed=1000")
        self.assert_fills(390, 844, 3)

    def test_a_small_page_shows_the_picture_whole(self):
        for address in ["#seed=1000", "#seed=1000&scale=8"]:
            with self.subTest(address=address):
                self.emulate(400, 300)
                self.open(address)
                # Shrunk on a canvas of the size shown, not held twice.
                box = self.driver.find_element(By.ID, "picture").rect
                self.assertEqual((box["width"], box["height"]), (400, round(400 * 550 / 780)))
                self.assertEqual(self.canvas()[:2], (400, round(400 * 550 / 780)))
                # A picture of its own scale is saved whole.
                self.driver.find_element(By.ID, "picture").send_keys(Keys.CONTROL, "s")
                name = "selvanto-1000.png" if address == "#seed=1000" else "selvanto-1000-scale-8.png"
                saved = os.path.join(self.downloads, name)
                self.wait_until(lambda: os.path.exists(saved), "the saved picture")
                with open(saved, "rb") as picture:
                    self.assertEqual(png_contents(picture.read()), rendered(*render_arguments(address)))
                os.remove(saved)

    def test_full_screen_from_the_key_and_the_menu(self):
        self.emulate(1366, 768)
        self.open("#seed=1000")
        in_full_screen = "return document.fullscreenElement !== null"
        self.driver.find_element(By.ID, "picture").send_keys(Keys.F11)
        self.wait_until(lambda: self.driver.execute_script(in_full_screen), "full screen")
        self.driver.find_element(By.ID, "picture").send_keys("f")
        self.wait_until(lambda: not self.driver.execute_script(in_full_screen), "the end of full screen")
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "full-screen").click()
        self.wait_until(lambda: self.driver.execute_script(in_full_screen), "full screen from the menu")
        self.driver.execute_script("document.exitFullscreen()")
        self.wait_until(lambda: not self.driver.execute_script(in_full_screen), "the end of full screen")

    # ---- defects found from outside ----

    def test_a_damaged_compressed_parameters_chunk_gives_one_line(self):
        self.open("#seed=1000")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "picture.png")
            subprocess.run([RENDER, "--seed", "5", "-o", path], check=True, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=120)
            with open(path, "rb") as picture:
                whole = picture.read()
        stream = zlib.compress(b'{"seed":5}')
        for name, body in [("garbage.png", b"garbage"), ("truncated.png", stream[:-3]),
                           ("checksum.png", stream[:-1] + bytes([stream[-1] ^ 1])), ("junk.png", stream + b"junk")]:
            with self.subTest(name=name):
                data = b"Selvanto-Parameters\0\0" + body
                chunk = len(data).to_bytes(4, "big") + b"zTXt" + data + zlib.crc32(b"zTXt" + data).to_bytes(4, "big")
                # After IHDR, before the picture's own parameters are
                # reached: the damaged chunk is read first.
                self.drop(name, whole[:33] + chunk + whole[33:])
                message = f"'{name}' is damaged: its Selvanto-Parameters text chunk is not whole compressed data."
                self.wait_until(lambda: self.driver.find_element(By.ID, "message").text == message, f"the message about {name}")
                self.assertEqual(self.state("address"), "#seed=1000")

    def test_a_bad_address_in_an_open_page_leaves_the_address_naming_the_picture_shown(self):
        self.open("#seed=1000")
        self.driver.execute_script("location.hash = '#seed=99999999'")
        self.wait_until(lambda: self.driver.find_element(By.ID, "message").text.startswith("The address's seed '99999999'"),
                        "the message about the address")
        self.wait_until(lambda: self.driver.current_url.endswith("#seed=1000"), "the address of the picture shown")
        self.driver.execute_script("location.hash = '#seed=' + '9'.repeat(5000)")
        self.wait_until(lambda: self.driver.find_element(By.ID, "message").text.startswith("The address's seed '999"),
                        "the message about the long address")
        self.assertLess(len(self.driver.find_element(By.ID, "message").text), 200)
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 800)
        self.assertTrue(self.driver.current_url.endswith("#seed=1000"))
        self.assertEqual(self.state("finished"), "1")

    def test_an_address_written_as_a_query_is_drawn(self):
        self.driver.get("about:blank")
        self.driver.get(self.base + "?seed=1000&extra")
        self.wait_for_finished(1)
        self.assertEqual(self.state("address"), "#seed=1000&extra")
        self.assertEqual(self.driver.current_url, self.base + "#seed=1000&extra")

    def test_a_dropped_link_is_named_as_no_file(self):
        self.open("#seed=1000")
        self.driver.execute_script("""
            const transfer = new DataTransfer();
            transfer.setData("text/uri-list", "https://example.org/");
            document.getElementById("picture").dispatchEvent(
                new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));""")
        self.assertEqual(self.driver.find_element(By.ID, "message").text, "Drop a picture file: a link or text is not one.")

    def test_the_windows_keys_work_as_soon_as_the_page_has_loaded(self):
        self.open("#seed=1000")
        active = self.driver.switch_to.active_element
        self.assertEqual(active.get_attribute("id"), "picture")
        self.assertEqual(active.get_attribute("role"), "button")
        active.send_keys(Keys.ENTER)
        self.wait_for_finished(2)
        active.send_keys(Keys.F5)
        self.wait_for_finished(3)
        active.send_keys(Keys.F1)
        self.wait_until(lambda: self.driver.find_element(By.ID, "keys").is_displayed(), "the Keys box")
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.wait_until(lambda: not self.driver.find_element(By.ID, "keys").is_displayed(), "the Keys box to close")
        address = self.state("address")
        self.driver.find_element(By.ID, "picture").send_keys(Keys.CONTROL, "s")
        saved = os.path.join(self.downloads, f"selvanto-{address.lstrip('#').split('=')[1]}.png")
        self.wait_until(lambda: os.path.exists(saved), "the picture saved by Ctrl+S")
        # The icon is there: no request of the page fails.
        self.assertTrue(self.driver.execute_async_script(
            "const done = arguments[0]; fetch('icons/icon-192.png').then((answer) => done(answer.ok), () => done(false))"))

    def test_the_menu_opens_clear_of_its_button_in_a_low_window(self):
        self.emulate(800, 300)
        self.open("#seed=1000")
        self.driver.find_element(By.ID, "menu-button").click()
        menu = self.driver.find_element(By.ID, "menu").rect
        button = self.driver.find_element(By.ID, "menu-button").rect
        self.assertLessEqual(menu["y"] + menu["height"], button["y"] + 0.5)
        self.assertGreaterEqual(menu["y"], 0)

    def test_a_picture_the_desktop_saved_at_a_fine_scale_is_drawn_again(self):
        self.open("#seed=1000")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "screen.png")
            subprocess.run([RENDER, "--seed", "77777", "--extra", "--fit", "1920x1080", "-o", path], check=True,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
            with open(path, "rb") as picture:
                self.drop("screen.png", picture.read())
        self.wait_until(lambda: self.state("address") == "#seed=77777&extra" and self.state("state") == "finished",
                        "the dropped picture")
        self.assert_shows("#seed=77777&extra")

    def test_the_page_says_when_it_is_not_served_or_its_module_is_missing(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in os.listdir(PAGE_DIR):
                if name not in ("selvanto.wasm", "icons"):
                    shutil.copy(os.path.join(PAGE_DIR, name), folder)
            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                self.driver.get(f"http://127.0.0.1:{server.server_address[1]}/#seed=1000")
                self.wait_until(lambda: self.state("state") == "failed", "the page to give up")
                self.assertIn("selvanto.wasm is missing or cannot be loaded",
                              self.driver.find_element(By.ID, "message").text)
            finally:
                server.shutdown()
                server.server_close()
        self.driver.get("file://" + os.path.join(os.path.abspath(PAGE_DIR), "index.html"))
        self.wait_until(lambda: self.driver.find_element(By.ID, "message").is_displayed(), "the line about serving the page")
        self.assertIn("must be served by a web server", self.driver.find_element(By.ID, "message").text)

    # ---- kept pictures ----

    def kept_tiles(self):
        """The Pictures panel's favourites, once their thumbnails are drawn."""
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "show-pictures").click()
        self.wait_until(lambda: self.driver.find_element(By.ID, "pictures").is_displayed(), "the Pictures panel")
        tiles = self.driver.find_elements(By.CSS_SELECTOR, "#kept-pictures .tile")
        self.wait_until(lambda: all(tile.get_attribute("data-drawn") is not None for tile in tiles[:4]), "the thumbnails")
        return tiles

    def test_kept_pictures_stay_export_to_the_desktop_and_import(self):
        # An origin of its own, whose storage no other test has used.
        self.base = self.base.replace("127.0.0.1", "localhost")
        for address in ["#seed=1000&extra", "#draws=1234,1,0,40,160&intensify"]:
            self.open(address)
            self.driver.find_element(By.ID, "picture").send_keys(Keys.CONTROL, "d")
            message = self.driver.find_element(By.ID, "message")
            self.wait_until(lambda: message.text == "The picture is kept among the favourites.",
                            "the picture kept, not: " + message.text)
        self.driver.refresh()
        self.wait_for_finished(1)
        tiles = self.kept_tiles()
        self.assertEqual([tile.text for tile in tiles], ["Draws 1234,1,0,40,160 i", "Seed 1000 x"])
        self.screenshot("web-page-pictures.png")
        # A thumbnail keeps the picture's one-pixel orbits: it is not black.
        lit = self.driver.execute_script(
            "const canvas = arguments[0].querySelector('canvas');"
            "return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data"
            ".some((value, i) => i % 4 !== 3 && value > 0)", tiles[1])
        self.assertTrue(lit)
        tiles[1].click()
        self.wait_until(lambda: self.state("address") == "#seed=1000&extra" and self.state("state") == "finished",
                        "the kept picture opened")

        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "show-pictures").click()
        self.driver.find_element(By.ID, "export-kept").click()
        exported = os.path.join(self.downloads, "favourites")
        self.wait_until(lambda: os.path.exists(exported), "the exported favourites")
        with tempfile.TemporaryDirectory() as data:
            os.makedirs(os.path.join(data, "selvanto"))
            shutil.copy(exported, os.path.join(data, "selvanto", "favourites"))
            printed = subprocess.run([RENDER, "--favourites", "--params"], check=True, capture_output=True, text=True,
                                     env={**os.environ, "XDG_DATA_HOME": data}, stdin=subprocess.DEVNULL, timeout=120)
        pictures = [line for line in printed.stdout.splitlines() if line.strip()]
        self.assertEqual(len(pictures), 2, printed.stdout)
        self.assertIn('"seed":1000', pictures[0])
        self.assertIn('"draws":[1234,1,0,40,160]', pictures[1])
        os.remove(exported)

        # The desktop's favourites with a damaged line.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "favourites")
            with open(path, "w") as favourites:
                favourites.write("5 - 1766016000 0000\n43200000 xi 1766016000 9f8f\n")
            self.driver.find_element(By.ID, "import-file").send_keys(path)
            self.wait_until(lambda: self.driver.find_element(By.ID, "message").text
                            == "1 pictures imported; 1 damaged lines set aside.", "the import's line")
        self.wait_until(lambda: len(self.driver.find_elements(By.CSS_SELECTOR, "#kept-pictures .tile")) == 3,
                        "the imported picture in the panel")
        self.driver.find_element(By.ID, "close-pictures").click()

    def test_a_slideshow_draws_the_next_picture_after_its_pause(self):
        self.open("#seed=1000")
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "slideshow-5").click()
        self.assertEqual(self.state("slideshow"), "5")
        self.assertEqual(self.driver.find_element(By.ID, "slideshow-5").get_attribute("aria-checked"), "true")
        second = self.wait_for_finished(2)
        self.assertNotEqual(second, "#seed=1000")
        self.wait_for_finished(3)
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "slideshow-5").click()
        self.assertEqual(self.state("slideshow"), None)

    def test_a_slideshow_passes_over_dull_pictures(self):
        dull = 16588807  # with the extra formula, not a point inside the picture
        printed = subprocess.run([RENDER, "--seed", str(dull), "--extra", "--count", "1", "--skip-dull", "--params"],
                                 check=True, capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=120)
        fine = json.loads(printed.stdout.splitlines()[0])["seed"]
        self.assertGreater(fine, dull)
        self.open("#seed=1000&extra")
        # The clock as the slideshow reads it: the next picture falls due at
        # the dull seed's time of day.
        self.driver.execute_script(f"Date.now = () => {dull - 5000}")
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "slideshow-5").click()
        self.assertEqual(self.wait_for_finished(2), f"#seed={fine}&extra")
        self.assertEqual(self.state("skipped"), str(fine - dull))
        self.driver.find_element(By.ID, "menu-button").click()
        self.driver.find_element(By.ID, "slideshow-5").click()

    # ---- installable and offline ----

    def test_the_page_can_be_installed(self):
        self.open("#seed=1000")
        self.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        self.assertEqual(errors, [])
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])

    def test_the_page_draws_offline_after_one_visit(self):
        self.open("#seed=1000")
        self.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            self.server.shutdown()  # nothing answers: the page comes from its own cache
            self.driver.get("about:blank")
            self.driver.get(self.base + "#seed=5&extra")
            self.wait_for_finished(1)
            self.assertEqual(self.state("address"), "#seed=5&extra")
            self.assert_shows("#seed=5&extra")
        finally:
            self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def test_a_new_version_is_offered_with_a_reload(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(PAGE_DIR, folder, dirs_exist_ok=True)
            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            try:
                self.driver.get(f"http://127.0.0.1:{server.server_address[1]}/#seed=1000")
                self.wait_for_finished(1)
                self.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
                # The second visit runs on the kept files.
                self.driver.refresh()
                self.wait_for_finished(1)
                self.assertTrue(self.driver.execute_script("return navigator.serviceWorker.controller !== null"))
                worker = os.path.join(folder, "service_worker.js")
                with open(worker) as text:
                    source = text.read()
                with open(worker, "w") as text:
                    text.write(source.replace('const Version = "', 'const Version = "next-'))
                self.driver.execute_async_script(
                    "navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => arguments[0]())")
                message = self.driver.find_element(By.ID, "message")
                self.wait_until(lambda: message.text == "A new version of the page is ready.", "the offer of the new version")
                reload = self.driver.find_element(By.ID, "reload")
                self.assertTrue(reload.is_displayed())
                self.driver.execute_script("document.body.dataset.before = 'reload'")
                reload.click()
                self.wait_until(lambda: self.state("before") is None and self.state("state") == "finished",
                                "the page reloaded into the new version")
                self.assertTrue(self.driver.execute_async_script(
                    "caches.keys().then((names) => arguments[0](names.some((name) => name.startsWith('selvanto-next-'))))"))
            finally:
                server.shutdown()
                server.server_close()

    def test_the_first_visit_shows_the_windows_hint(self):
        for touch, hint in [(False, "Right-click for the menu"), (True, "Tap for a new picture")]:
            with self.subTest(touch=touch):
                self.emulate(390, 844, 3, touch)
                self.open("#seed=1000")
                self.driver.execute_script("localStorage.removeItem('hinted')")
                self.driver.refresh()
                self.wait_until(lambda: self.driver.find_element(By.ID, "message").text == hint, f"the hint '{hint}'")
                self.driver.refresh()
                self.wait_for_finished(1)
                self.assertEqual(self.driver.find_element(By.ID, "message").text, "")

    # ---- language ----

    def test_the_texts_follow_the_browsers_language(self):
        for language, title, menu in [("ru-RU,ru", "Генератор рисунков Selvanto", "Меню"),
                                      ("en-GB,en", "Selvanto picture generator", "Menu")]:
            with self.subTest(language=language):
                self.driver.execute_cdp_cmd("Network.setUserAgentOverride", {
                    "userAgent": self.driver.execute_script("return navigator.userAgent"), "acceptLanguage": language})
                self.open("#seed=1000")
                self.assertEqual(self.driver.title, title)
                self.assertEqual(self.driver.find_element(By.ID, "menu-button").text, menu)
                self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), language[:2])
                # The check boxes' captions are the window's own.
                self.assertEqual(self.driver.find_element(By.ID, "extra-option").text, "дополн. формула")
                if language.startswith("ru"):
                    self.assertEqual(self.driver.find_element(By.ID, "picture").get_attribute("aria-label"),
                                     "Нарисовать новый рисунок")
                    self.assertTrue(self.driver.find_element(By.ID, "intensify-option").get_attribute("title")
                                    .startswith("Усилить расчёт: "))

    def screenshot(self, name):
        folder = os.environ.get("SELVANTO_SCREENSHOTS")
        if folder:
            self.driver.get_screenshot_as_file(os.path.join(folder, name))


if __name__ == "__main__":
    PAGE_DIR, RENDER = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main(verbosity=2)
