#!/usr/bin/env python3
"""Checks the cloud service from outside, in its wire formats, with Python's own HTTP and JSON
modules (apart from the C++ client), each part in service_checks/: the formats, the identity
pool and storage front, the records as one tree however written, the end of sessions, addresses taken only with proof and the page of
the mailed links, hashing off the loop, and (on services with small limits) the brakes, the
refusals of bad input, the HTTP front's guards and the events' table bound, how reads are
shared and joined (large ones in fair turns, costly ones aside, answers within a budget), whom a free worker
of the pools takes beside other prefixes' held calls and a statement's deadline its call's alone, heads too
large or held in pieces and an IPv6 address, the connection table shared between address
prefixes, mail through a mail server that never answers, new accounts bounded up to the whole
service, the service over a database that goes away and comes back, and what the checks start
ending with what started it.
usage: wire_check.py SERVICE_PROGRAM POSTGRES_FIXTURE_DIR [PART...]: the parts named (by their
modules' names) alone, or all of them. SIGTERM and SIGINT end it as an error does, each server it
started stopped on the way out."""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "service_checks"))

import addresses  # noqa: E402
import brakes  # noqa: E402
import connections  # noqa: E402
import ends  # noqa: E402
import events  # noqa: E402
import formats  # noqa: E402
import front  # noqa: E402
import heads  # noqa: E402
import identity_pool  # noqa: E402
import inputs  # noqa: E402
import lanes  # noqa: E402
import lists  # noqa: E402
import loop  # noqa: E402
import mail  # noqa: E402
import outage  # noqa: E402
import pools  # noqa: E402
import records  # noqa: E402
import sessions  # noqa: E402
import signups  # noqa: E402
import together  # noqa: E402
import tree  # noqa: E402
from harness import Failures, Service  # noqa: E402

program, pg_dir, chosen = sys.argv[1], sys.argv[2], set(sys.argv[3:])
# A stop from outside unwinds as an error does, through every part's own ending of its servers.
for stop in (signal.SIGTERM, signal.SIGINT):
    signal.signal(stop, lambda number, _: sys.exit(128 + number))


def wanted(part):
    return not chosen or part.__name__ in chosen


failures = Failures()
# Each service and its own database: a part's counts and failures are its own.
for database, extra, parts in (("wire_tests", records.SETTINGS, (formats, records, tree, lists, identity_pool,
                                                                 sessions, addresses, loop)),
                               ("brake_tests", brakes.SETTINGS + inputs.SETTINGS, (brakes, inputs)),
                               ("front_tests", front.SETTINGS, (front,)),
                               ("event_tests", events.SETTINGS, (events,))):
    parts = [part for part in parts if wanted(part)]
    if not parts:
        continue
    service = Service(program, pg_dir, database, extra)
    try:
        for part in parts:
            before, began = len(failures.found), time.monotonic()
            try:
                part.run(service, failures)
            except Exception as fault:  # a part that breaks off is a failure of its own, the others still run
                failures.check(False, "%s broke off: %r" % (part.__name__, fault))
            failures.found[before:] = ["%s: %s" % (part.__name__, what) for what in failures.found[before:]]
            print("%s: %.1f s" % (part.__name__, time.monotonic() - began))
    finally:
        service.stop()
    if failures.found:
        print("service log of %s:\n%s" % (database, service.log()))
# How reads are shared, heads too large to read and the connection table, each case on a
# service of its own.
for part, run in ((lanes, lanes.run), (pools, pools.run), (heads, heads.run), (connections, connections.run),
                  (loop, loop.run_apart), (tree, tree.run_apart), (ends, ends.run_apart), (mail, mail.run),
                  (signups, signups.run), (together, together.run)):
    if wanted(part):
        run(program, pg_dir, failures)
# The outage stops and starts a PostgreSQL of its own.
if wanted(outage):
    before, began = len(failures.found), time.monotonic()
    try:
        outage.run(program, failures)
    except Exception as fault:
        failures.check(False, "broke off: %r" % fault)
    failures.found[before:] = ["outage: " + what for what in failures.found[before:]]
    print("outage: %.1f s" % (time.monotonic() - began))
if failures.found:
    print("\n".join("FAILED: " + f for f in failures.found))
    sys.exit(1)
print("the service answers as expected")
