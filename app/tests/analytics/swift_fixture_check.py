#!/usr/bin/python3
"""Checks of the Swift store fixture itself, as other programs on a busy machine meet it:
  swift_fixture_check.py FIXTURE WORK_DIR
Each case starts stores of its own below WORK_DIR while a thief takes, as another program's client
connection would, every port the fixture names as soon as it names one (the server folder's
ports.json). Exits with 77 when the store's programs or boto3 are missing.
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import threading
import time
import unittest
import uuid

FIXTURE = WORK = None


class PortThief(threading.Thread):
    """Watches a store's folder and takes each port named in its ports.json: a socket bound to
    the port and connected to a listener of the thief's own, held until the thief is closed."""

    def __init__(self, directory, kinds=None):
        super().__init__(daemon=True)
        self.directory = directory
        self.kinds = kinds
        self.named = None
        self.taken = []
        self.held = []
        self.done = threading.Event()
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(64)

    def ports(self):
        try:
            with open(os.path.join(self.directory, "server")) as f:
                server = f.read().strip()
            with open(os.path.join(server, "ports.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None  # not named yet, or half written

    def run(self):
        while not self.done.is_set() and self.named is None:
            self.named = self.ports()
            time.sleep(0.002)
        for kind, port in (self.named or {}).items():
            if self.kinds is not None and kind not in self.kinds:
                continue
            client = socket.socket()
            try:
                client.bind(("127.0.0.1", port))
                client.connect(self.listener.getsockname())
            except OSError:
                client.close()
                continue
            self.held.append(client)
            self.taken.append(kind)
        self.done.set()

    def close(self):
        self.done.set()
        self.join()
        for s in self.held + [self.listener]:
            s.close()


def start(directory):
    return subprocess.run(["/usr/bin/python3", FIXTURE, "start", directory], capture_output=True, text=True,
                          timeout=300)


def round_trip(directory):
    """Makes a bucket, puts an object and reads it back through the store's S3 interface: the
    proxy, memcached (tempauth) and the account, container and object servers all take part."""
    import boto3
    import botocore.config
    with open(os.path.join(directory, "store.json")) as f:
        store = json.load(f)
    s3 = boto3.client("s3", endpoint_url=store["endpoint"], region_name=store["region"],
                      aws_access_key_id=store["accessKey"], aws_secret_access_key=store["secret"],
                      config=botocore.config.Config(signature_version="s3v4", s3={"addressing_style": "path"},
                                                    retries={"max_attempts": 1}))
    bucket = "check-" + uuid.uuid4().hex[:12]
    try:
        s3.create_bucket(Bucket=bucket)
        s3.put_object(Bucket=bucket, Key="f1/one.json", Body=b'{"one":1}')
        return s3.get_object(Bucket=bucket, Key="f1/one.json")["Body"].read()
    finally:
        s3.close()  # a kept-alive connection would hold the proxy's stop


class SwiftFixtureCheck(unittest.TestCase):
    def setUp(self):
        self.directories = []

    def tearDown(self):
        for directory in self.directories:
            subprocess.run(["/usr/bin/python3", FIXTURE, "stop", directory], timeout=120)

    def store_dir(self, name):
        directory = os.path.join(WORK, name)
        self.directories.append(directory)
        return directory

    def started_beside_a_thief(self, directory, kinds=None):
        """The store started while a thief takes its ports; what the thief took it holds until
        the case ends, as another program's connection would."""
        thief = PortThief(directory, kinds)
        self.addCleanup(thief.close)
        thief.start()
        started = start(directory)
        thief.done.set()
        thief.join()
        self.assertIsNotNone(thief.named, "the fixture named no ports")
        self.assertEqual(started.returncode, 0, "the store did not start: " + started.stderr[-3000:])
        return thief

    def test_a_port_named_before_its_server_listens_is_not_taken_and_the_store_serves(self):
        # memcached and the proxy would fail at once or within the start; a back-end server
        # would keep trying to bind after the start had returned, then end the store mid-test.
        for kind in ("memcached", "proxy", "account", "container", "object"):
            with self.subTest(kind):
                directory = self.store_dir("thief-" + kind)
                thief = self.started_beside_a_thief(directory, [kind])
                self.assertEqual(round_trip(directory), b'{"one":1}')
                self.assertEqual(thief.taken, [], "another program took the store's port")

    def test_two_stores_started_at_once_serve_on_ports_of_their_own(self):
        directories = [self.store_dir("side-%d" % n) for n in range(2)]
        thieves = [None, None]
        failures = []

        def run(n):
            try:
                thieves[n] = self.started_beside_a_thief(directories[n])
            except AssertionError as failure:
                failures.append(str(failure))
        threads = [threading.Thread(target=run, args=(n,)) for n in range(2)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])
        self.assertFalse(set(thieves[0].named.values()) & set(thieves[1].named.values()))
        for directory in directories:
            self.assertEqual(round_trip(directory), b'{"one":1}')


def main():
    global FIXTURE, WORK
    if len(sys.argv) != 3:
        sys.stderr.write("usage: swift_fixture_check.py FIXTURE WORK_DIR\n")
        return 2
    FIXTURE, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        import boto3  # noqa: F401
        import swift  # noqa: F401
    except ImportError as missing:
        print("skipped: %s" % missing)
        return 77
    if not shutil.which("memcached"):
        print("skipped: no memcached")
        return 77
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
