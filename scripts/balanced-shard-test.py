#!/usr/bin/env python3
"""Cases of scripts/balanced-shard over a stand-in program that lists cases as GoogleTest does
(plain, parameterized with their values, typed) and writes down the filter it was run with: the
shards together run every case once, the longest cases land on different shards, a case with no
measured time still runs, and the times are read back from GoogleTest's output.
usage: scripts/balanced-shard-test.py"""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "balanced-shard")

LISTING = """\
Walk.
  Long
  Short
Collection/Stretch.
  Keys/0  # GetParam() = (Genesis, 1)
  Keys/1  # GetParam() = (Exodus, 2)
Typed/0.  # TypeParam = int
  Reads
Rest.
  New
"""
CASES = ["Walk.Long", "Walk.Short", "Collection/Stretch.Keys/0", "Collection/Stretch.Keys/1", "Typed/0.Reads",
         "Rest.New"]
TIMES = "60.0 Walk.Long\n50.0 Collection/Stretch.Keys/0\n1.0 Walk.Short\n2.0 Collection/Stretch.Keys/1\n1.5 Typed/0.Reads\n"


class BalancedShardTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        self.program = os.path.join(root, "cases_tests")
        self.ran = os.path.join(root, "ran")
        with open(self.program, "w") as out:
            out.write("#!/bin/sh\n"
                      "if [ \"$2\" = --gtest_list_tests ]; then cat <<'END'\n%s" % LISTING +
                      "END\nexit 0; fi\n"
                      "[ -z \"$GTEST_TOTAL_SHARDS$GTEST_SHARD_INDEX\" ] || exit 3\n"
                      "echo \"$2\" >> %s\n" % self.ran)
        os.chmod(self.program, stat.S_IRWXU)
        self.times = os.path.join(root, "times")
        with open(self.times, "w") as out:
            out.write(TIMES)

    def tearDown(self):
        self.folder.cleanup()

    def shard(self, index, total):
        environment = dict(os.environ, GTEST_TOTAL_SHARDS=str(total), GTEST_SHARD_INDEX=str(index))
        done = subprocess.run([sys.executable, _PATH, self.times, self.program, "--gtest_color=no"],
                              env=environment, stdout=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)
        with open(self.ran) as ran:
            lines = ran.read().splitlines()
        os.remove(self.ran)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith("--gtest_filter="), lines[0])
        return lines[0][len("--gtest_filter="):].split(":")

    def test_the_shards_together_run_every_case_once(self):
        for total in (1, 2, 3):
            with self.subTest(shards=total):
                ran = [case for index in range(total) for case in self.shard(index, total)]
                self.assertEqual(sorted(ran), sorted(CASES))

    def test_the_longest_cases_run_on_different_shards(self):
        first, second = self.shard(0, 2), self.shard(1, 2)
        self.assertNotEqual("Walk.Long" in first, "Collection/Stretch.Keys/0" in first)
        # The short ones go beside the shorter of the two long ones.
        self.assertEqual(len(first if "Collection/Stretch.Keys/0" in first else second), 5)

    def test_a_shard_that_does_not_exist_is_refused(self):
        environment = dict(os.environ, GTEST_TOTAL_SHARDS="2", GTEST_SHARD_INDEX="2")
        done = subprocess.run([sys.executable, _PATH, self.times, self.program], env=environment,
                              stderr=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("does not exist", done.stderr)

    def test_the_times_are_read_from_googletests_output(self):
        log = os.path.join(self.folder.name, "log")
        with open(log, "w") as out:
            out.write("165: [       OK ] Walk.Long (61000 ms)\n[  FAILED  ] Collection/Stretch.Keys/0 (2500 ms)\n"
                      "[       OK ] Walk.Long (59000 ms)\n[  FAILED  ] 1 test, listed below:\n")
        done = subprocess.run([sys.executable, _PATH, "--times", log], stdout=subprocess.PIPE, text=True, check=True)
        self.assertEqual(done.stdout, "61.0 Walk.Long\n2.5 Collection/Stretch.Keys/0\n")


if __name__ == "__main__":
    unittest.main()
