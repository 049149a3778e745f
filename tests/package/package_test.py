"""`make package` builds a Debian package that holds everything Selvanto
installs, depends on the libraries its programs need, and has no lintian
error.

    package_test.py CPACK CPACK_CONFIG"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CPACK, CPACK_CONFIG = sys.argv[1:3] if len(sys.argv) > 2 else ("cpack", "")

EXPECTED_FILES = [
    "usr/bin/selvanto",
    "usr/bin/selvanto-render",
    "usr/bin/selvanto-atlas",
    "usr/share/applications/org.selvanto.Selvanto.desktop",
    "usr/share/metainfo/org.selvanto.Selvanto.metainfo.xml",
    "usr/share/man/man1/selvanto.1.gz",
    "usr/share/man/man1/selvanto-render.1.gz",
    "usr/share/man/man1/selvanto-atlas.1.gz",
    "usr/share/selvanto/atlas/atlas.sqlite",
    "usr/share/doc/selvanto/copyright",
    "usr/share/doc/selvanto/changelog.gz",
    "usr/share/icons/hicolor/scalable/apps/selvanto.svg",
] + [f"usr/share/icons/hicolor/{size}x{size}/apps/selvanto.png" for size in (16, 24, 32, 48, 64, 128, 256)]


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        built = run([CPACK, "-G", "DEB", "-B", cls.folder.name, "--config", CPACK_CONFIG])
        if built.returncode != 0:
            raise AssertionError(f"cpack failed:\n{built.stdout}{built.stderr}")
        cls.package = next(Path(cls.folder.name).glob("selvanto_*.deb"))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_holds_both_programs_and_everything_they_install(self):
        listing = run(["dpkg-deb", "-c", str(self.package)], check=True).stdout
        paths = {line.split()[-1].removeprefix("./") for line in listing.splitlines()}
        missing = [path for path in EXPECTED_FILES if path not in paths]
        self.assertFalse(missing, f"missing from {self.package.name}: {missing}")

    def test_depends_on_the_libraries_the_programs_link(self):
        depends = run(["dpkg-deb", "-f", str(self.package), "Depends"], check=True).stdout
        for library in ("libc6", "libqt6core6", "libqt6widgets6", "libpng16-16"):
            self.assertIn(library, depends)

    def test_recommends_the_wayland_platform_plugin_and_qts_translations(self):
        recommends = run(["dpkg-deb", "-f", str(self.package), "Recommends"], check=True).stdout
        self.assertIn("qt6-wayland", recommends)
        self.assertIn("qt6-translations-l10n", recommends)

    def test_programs_are_hardened_and_stripped_as_debian_builds_them(self):
        found = run(["lintian", "--display-info", str(self.package)])
        complaints = [line for line in found.stdout.splitlines()
                      if "hardening-no-" in line or "binary-has-unneeded-section" in line]
        self.assertFalse(complaints, "\n" + found.stdout)

    def test_lintian_finds_no_error(self):
        found = run(["lintian", str(self.package)])
        errors = [line for line in found.stdout.splitlines() if line.startswith("E:")]
        self.assertFalse(errors, "\n" + found.stdout)
        self.assertEqual(found.returncode, 0, found.stdout + found.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
