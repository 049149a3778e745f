"""Every text of the window has a finished translation in every language:
lupdate reads the sources into a copy of each .ts file, and no message of
the copy may be unfinished or empty.

    translations_complete_test.py LUPDATE SOURCE_FOLDER FILE.ts..."""

import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

LUPDATE, SOURCES, *TS_FILES = sys.argv[1:] if len(sys.argv) > 3 else ("", "", "")


def untranslated(ts_file):
    """Context and source text of every message without a finished translation."""
    missing = []
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            numerus = translation.findall("numerusform")
            texts = [form.text for form in numerus] if numerus else [translation.text]
            if translation.get("type") in ("unfinished", "vanished", "obsolete") or not all(texts):
                missing.append(f"{name}: {message.findtext('source')!r}")
    return missing


class Translations(unittest.TestCase):
    def test_every_text_of_the_sources_is_translated(self):
        for committed in TS_FILES:
            with self.subTest(committed), tempfile.TemporaryDirectory() as folder:
                copy = Path(folder) / Path(committed).name
                shutil.copyfile(committed, copy)
                # The includes name their folder from the project's root: with
                # it, lupdate sees the namespaces the classes are declared in.
                subprocess.run([LUPDATE, "-silent", "-recursive", SOURCES, "-I", str(Path(SOURCES).parent), "-ts",
                                str(copy), "-no-obsolete", "-locations", "none"], check=True)
                missing = untranslated(copy)
                self.assertFalse(missing, f"\n{Path(committed).name} lacks a finished translation of:\n  "
                                 + "\n  ".join(missing)
                                 + "\nRun 'cmake --build build --target update_translations' and translate "
                                   "them in Qt Linguist.")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
