#!/usr/bin/env python3
"""Every run of a GoogleTest program that ctest knows has a temporary folder of its own: its
TEST_TMPDIR names a folder that exists inside the build folder and that no other test names, so
that the files tests write under TempDir() by fixed names are never shared by runs side by side
(the shards of one program, the programs of two builds on one machine).
usage: scripts/test-scratch-check.py CTEST BUILD_DIR"""
import json
import os
import subprocess
import sys


def gtest_runs(build):
    listing = json.loads(subprocess.run([sys.argv[1], "--test-dir", build, "--show-only=json-v1"],
                                        check=True, capture_output=True, text=True).stdout)
    for test in listing["tests"]:
        command = test.get("command") or []
        if any(part.startswith("--gtest_") for part in command):
            environment = {}
            for prop in test.get("properties", []):
                if prop["name"] == "ENVIRONMENT":
                    environment.update(entry.split("=", 1) for entry in prop["value"] if "=" in entry)
            yield test["name"], environment.get("TEST_TMPDIR")


def main():
    build = os.path.realpath(sys.argv[2])
    faults, owners = [], {}
    runs = list(gtest_runs(build))
    for name, folder in runs:
        if not folder:
            faults.append("%s: no TEST_TMPDIR (its TempDir() is the machine's shared /tmp/)" % name)
            continue
        real = os.path.realpath(folder)
        if not real.startswith(build + os.sep):
            faults.append("%s: TEST_TMPDIR %s is outside the build folder" % (name, folder))
        if not os.path.isdir(real):
            faults.append("%s: TEST_TMPDIR %s does not exist" % (name, folder))
        if real in owners:
            faults.append("%s: TEST_TMPDIR %s is also %s's" % (name, folder, owners[real]))
        owners.setdefault(real, name)
    if not runs:
        faults.append("no GoogleTest program's run found in %s" % build)
    for fault in faults:
        print(fault)
    print("%d runs of GoogleTest programs, %d faults" % (len(runs), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
