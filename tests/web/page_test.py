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


def render_arguments(address):
    """selvanto-render's arguments for a page address."""
    arguments = []
    for part in address.lstrip("#").split("&"):
        name, _, value = part.partition("=")
        arguments += [f"--{name}"] + ([value] if value else [])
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

    def assert_shows(self, address):
        width, height, digest, _ = rendered(*render_arguments(address))
        self.assertEqual(self.canvas(), (width, height, digest), f"the canvas at {address}")

    def click_picture(self):
        picture = self.driver.find_element(By.ID, "picture")
        # Left of the check boxes, which lie over the top right corner.
        ActionChains(self.driver).move_to_element_with_offset(picture, -100, 50).click().perform()

    def drop(self, name, data):
        self.driver.execute_script(DROP_FILE, name, base64.b64encode(data).decode("ascii"))

    # ---- tests ----

    def test_addresses_draw_the_renderers_pictures(self):
        for address in ["#seed=1000", "#seed=43200000&extra", "#seed=5&intensify", "#seed=1000&extra&intensify",
                        "#seed=86399999&extra&intensify",
                        "#draws=1234,1,0,40,160", "#draws=5000,7,19,1,12,1,0,88,160&extra", "#seed=1000&scale=2"]:
            with self.subTest(address=address):
                self.open(address)
                self.assertEqual(self.driver.title, "Генератор рисунков Selvanto")
                self.assert_shows(address)
                if address == "#seed=1000&extra&intensify":
                    self.screenshot("web-page.png")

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
                         ["Copy link", "Save picture", "Keys"])
        self.driver.find_element(By.ID, "show-keys").click()
        self.assertFalse(menu.is_displayed())
        keys = self.driver.find_element(By.ID, "keys")
        self.assertTrue(keys.is_displayed())
        self.assertIn("a new picture", keys.text)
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
        self.assertRegex(address, r"^#seed=[0-9]+&extra&intensify&scale=4$")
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
        self.assertEqual(page_file, rendered(*render_arguments(address)))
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

    def screenshot(self, name):
        folder = os.environ.get("SELVANTO_SCREENSHOTS")
        if folder:
            self.driver.get_screenshot_as_file(os.path.join(folder, name))


if __name__ == "__main__":
    PAGE_DIR, RENDER = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main(verbosity=2)
