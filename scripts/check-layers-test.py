#!/usr/bin/env python3
"""Cases of scripts/check-layers over small checkouts made for each case: an include against the
floors, a folder on no floor, a floor naming a folder that is gone and a cycle not listed each
fail it; a listed cycle and the tests' folder pass; the app keeps one cycle only.
usage: scripts/check-layers-test.py"""
import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers")
_LOADER = importlib.machinery.SourceFileLoader("check_layers", _PATH)
_SPEC = importlib.util.spec_from_loader("check_layers", _LOADER)
check_layers = importlib.util.module_from_spec(_SPEC)
_LOADER.exec_module(check_layers)

TWO_FLOORS = [("low", ["a"]), ("high", ["b"])]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.checkout = tempfile.TemporaryDirectory()
        self.root = self.checkout.name

    def tearDown(self):
        self.checkout.cleanup()

    def write(self, path, *includes):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as source:
            source.write("#pragma once\n" + "".join('#include "%s"\n' % name for name in includes))

    def check(self, floors, allowed_cycles=()):
        return check_layers.check_area(self.root, "lib", floors, list(allowed_cycles))

    def test_includes_down_the_floors_pass(self):
        self.write("lib/a/A.h")
        self.write("lib/b/B.cpp", "lib/a/A.h", "lib/b/B.h")
        self.write("lib/b/B.h", "lib/a/A.h")
        self.assertEqual(self.check(TWO_FLOORS), [])

    def test_an_include_of_a_higher_floor_fails(self):
        self.write("lib/a/A.cpp", "lib/b/B.h")
        self.write("lib/b/B.h")
        self.assertEqual(self.check(TWO_FLOORS), [
            'lib/a/A.cpp:2: includes "lib/b/B.h": lib/a may not include lib/b (high, a higher floor)'])

    def test_an_include_of_a_later_folder_of_the_same_floor_fails(self):
        self.write("lib/a/A.h", "lib/b/B.h")
        self.write("lib/b/B.h")
        self.assertEqual(self.check([("one", ["a", "b"])]), [
            'lib/a/A.h:2: includes "lib/b/B.h": lib/a may not include lib/b (listed after it on the floor one)'])

    def test_a_folder_on_no_floor_fails(self):
        self.write("lib/a/A.h")
        self.write("lib/b/B.h")
        self.write("lib/c/C.h", "lib/a/A.h")
        problems = self.check(TWO_FLOORS)
        self.assertEqual(len(problems), 1)
        self.assertIn("lib/c/ is on no floor", problems[0])

    def test_a_floor_naming_a_folder_without_sources_fails(self):
        self.write("lib/a/A.h")
        problems = self.check(TWO_FLOORS)
        self.assertEqual(len(problems), 1)
        self.assertIn("name lib/b/, which holds no source", problems[0])

    def test_a_cycle_not_listed_fails(self):
        self.write("lib/a/A.h", "lib/b/B.h")
        self.write("lib/b/B.cpp", "lib/a/A.h")
        self.write("lib/b/B.h")
        self.write("lib/c/C.h")
        problems = self.check([("one", ["a", "b", "c"])])
        self.assertIn("check-layers: folders of lib in an include cycle: a b", problems)
        self.assertIn('  a -> b, e.g. lib/a/A.h:2: "lib/b/B.h"', problems)

    def test_a_listed_cycle_passes_and_no_other(self):
        self.write("lib/a/A.h", "lib/b/B.h")
        self.write("lib/b/B.h", "lib/a/A.h")
        self.write("lib/c/C.h", "lib/b/B.h")
        self.write("lib/d/D.h", "lib/c/C.h")
        self.write("lib/c/C.cpp", "lib/d/D.h")
        floors = [("one", ["a", "b"]), ("two", ["c", "d"])]
        problems = self.check(floors, [{"a", "b"}])
        self.assertIn("check-layers: folders of lib in an include cycle: c d", problems)
        self.assertFalse(any("a b" in line for line in problems))

    def test_includes_relative_to_the_file_or_the_area_are_resolved(self):
        self.write("lib/a/A.h", "../b/B.h")
        self.write("lib/a/A.cpp", "b/B.h")
        self.write("lib/b/B.h")
        problems = self.check(TWO_FLOORS)
        self.assertEqual(len(problems), 2)

    def test_the_tests_folder_is_left_out(self):
        self.write("lib/a/A.h")
        self.write("lib/b/B.h")
        self.write("lib/tests/a/ATest.cpp", "lib/b/B.h", "lib/a/A.h")
        self.assertEqual(self.check(TWO_FLOORS), [])


class AppCyclesTest(unittest.TestCase):
    def test_the_app_keeps_no_cycle_but_the_audio_and_analytics_one(self):
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        cycles = [{"audio", "analytics"}]
        self.assertIn(("app", check_layers.APP_FLOORS, cycles), check_layers.AREAS)
        self.assertEqual(check_layers.check_area(root, "app", check_layers.APP_FLOORS, cycles), [])


if __name__ == "__main__":
    unittest.main()
