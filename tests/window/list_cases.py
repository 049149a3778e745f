"""Prints the test cases of a unittest module in this folder, one a line as
Class.test_method, the way unittest itself finds them, so that CMake adds
every case as a test of its own and a new one cannot be left out.

    list_cases.py MODULE VARIABLE...

The module reads the programs' paths from the named environment variables
when it is imported; listing runs nothing, so they are set to placeholders."""

import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))


def case_names(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from case_names(item)
        else:
            yield item.id()


def main():
    module, *variables = sys.argv[1:]
    for variable in variables:
        os.environ.setdefault(variable, "unused while listing")
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromName(module)
    if loader.errors:
        sys.exit("".join(loader.errors))
    for name in case_names(suite):
        if not name.startswith(module + "."):
            sys.exit(f"{name} failed to load")
        print(name[len(module) + 1:])


if __name__ == "__main__":
    main()
