"""The worker pools that clients share, each client given its share of a pool's time: an honest
user's writes, token refreshes and sign-ins, from a block and an account of its own, keep at least
half of their rate alone beside one address's four connections of large PATCHes, 32 connections of
small PUTs and 32 connections signing in with the right password (a password hash each); and a
statement past its deadline is a 503 of that request alone, the database not taken for lost, so
that the next writes are served at once.

Each load runs in a process of its own (python3 pools.py load ...), so that its client's work
holds up nothing of the honest client's: it keeps a request going on each of its connections,
says "going" once it has had its first answers, and on a line on its standard input sends no more,
takes the answers still coming and prints their statuses."""
import collections
import http.client
import json
import os
import selectors
import socket
import subprocess
import sys
import time
import urllib.parse

if __name__ != "__main__":
    from harness import ACCOUNTS, API_KEY, TOKEN, Service

HONEST, ATTACKER = "127.0.6.1", "127.0.5.1"  # each on a block of its own
# Two workers for the records and two for the accounts: one client's part of either is one.
SETTINGS = ["--workers", "2", "--account-workers", "2", "--statement-timeout-seconds", "60"]
PATCH_KEYS = 500


def run_load(port, source, connections, first_answers, request):
    """The load's process: `connections` connections from `source`, each sending `request` again
    as soon as its answer is in."""
    selector = selectors.DefaultSelector()
    statuses = collections.Counter()
    pending = {}
    for _ in range(connections):
        connection = socket.create_connection(("127.0.0.1", port), source_address=(source, 0))
        connection.sendall(request)
        pending[connection] = b""
        selector.register(connection, selectors.EVENT_READ)
    selector.register(sys.stdin, selectors.EVENT_READ)
    stopping, answered = False, 0
    while pending:
        for key, _ in selector.select():
            if key.fileobj is sys.stdin:
                sys.stdin.readline()
                selector.unregister(sys.stdin)
                stopping = True
                continue
            connection = key.fileobj
            part = connection.recv(1 << 16)
            received = pending[connection] + part
            answer = complete(received)
            if part and answer is None:
                pending[connection] = received
                continue
            statuses[answer or 0] += 1
            answered += 1
            if answered == first_answers:
                print("going", flush=True)
            if stopping or not part:
                selector.unregister(connection)
                del pending[connection]
                connection.close()
            else:
                pending[connection] = b""
                connection.sendall(request)
    print(json.dumps(statuses), flush=True)


def complete(received):
    """The status of the answer that `received` holds whole, or None while it is not whole."""
    if b"\r\n\r\n" not in received:
        return None
    head, body = received.split(b"\r\n\r\n", 1)
    length = [int(line.split(b":")[1]) for line in head.split(b"\r\n") if line.lower().startswith(b"content-length")]
    return int(head.split(b" ")[1]) if len(body) >= (length[0] if length else 0) else None


class Load:
    """A load of another client's, in its own process, going once it has had its first answers."""

    def __init__(self, service, connections, first_answers, method, path, body, kind="application/json"):
        data = body.encode()
        request = ("%s %s HTTP/1.1\r\nHost: x\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n"
                   % (method, path, kind, len(data))).encode() + data
        port = int(service.base.rsplit(":", 1)[1])
        self.process = subprocess.Popen([sys.executable, os.path.abspath(__file__), "load", str(port), ATTACKER,
                                         str(connections), str(first_answers)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.process.stdin.write(request.hex() + "\n")
        self.process.stdin.flush()
        self.going = self.process.stdout.readline().strip() == "going"

    def stop(self):
        """Sends no more, takes the answers still coming: their statuses."""
        try:
            self.process.stdin.write("stop\n")
            self.process.stdin.flush()
        except OSError:
            pass
        out, _ = self.process.communicate(timeout=120)
        return json.loads(out.strip().split("\n")[-1] or "{}")


class Honest:
    """The honest user's calls, one at a time on a kept-alive connection of its own address."""

    def __init__(self, service):
        host, port = service.base.removeprefix("http://").rsplit(":", 1)
        self.connection = http.client.HTTPConnection(host, int(port), timeout=120, source_address=(HONEST, 0))
        self.email = "honest-%d@example.org" % time.time_ns()
        self.user = self.call("POST", ACCOUNTS + "signUp?key=" + API_KEY,
                              {"email": self.email, "password": "honest-password", "returnSecureToken": True})[1]
        self.refresh_token = self.user["refreshToken"]
        self.writes = 0

    def call(self, method, path, body, form=False):
        data = urllib.parse.urlencode(body) if form else json.dumps(body)
        kind = "application/x-www-form-urlencoded" if form else "application/json"
        self.connection.request(method, path, data, {"Content-Type": kind})
        answer = self.connection.getresponse()
        return answer.status, json.loads(answer.read() or "null")

    def put(self):
        self.writes += 1
        return self.call("PUT", "/authenticated-users/%s/notes/n%d.json?auth=%s" % (
            self.user["localId"], self.writes % 50, urllib.parse.quote(self.user["idToken"])), {"n": self.writes})[0]

    def refresh(self):
        status, answer = self.call("POST", TOKEN + "?key=" + API_KEY,
                                   {"grant_type": "refresh_token", "refresh_token": self.refresh_token}, form=True)
        if status == 200:
            self.refresh_token = answer["refresh_token"]
        return status

    def sign_in(self):
        return self.call("POST", ACCOUNTS + "signInWithPassword?key=" + API_KEY,
                         {"email": self.email, "password": "honest-password", "returnSecureToken": True})[0]

    def timed(self, call, count, within=None):
        """The seconds `count` calls took (None past `within`), and their statuses."""
        began, statuses = time.monotonic(), collections.Counter()
        for _ in range(count):
            statuses[call()] += 1
            if within and time.monotonic() - began > within:
                return None, statuses
        return time.monotonic() - began, statuses


def attacker_account(service, email=None):
    body = {"returnSecureToken": True}
    if email:
        body.update(email=email, password="attacker-password")
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=60, source_address=(ATTACKER, 0))
    connection.request("POST", ACCOUNTS + "signUp?key=" + API_KEY, json.dumps(body), {"Content-Type": "application/json"})
    return json.loads(connection.getresponse().read())


class Burner:
    """A process that keeps a core busy, as the load's worker does, until it is stopped."""

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, "-c", "print('burning', flush=True)\nwhile True: pass"],
                                        stdout=subprocess.PIPE, text=True)
        self.process.stdout.readline()

    def stop(self):
        self.process.kill()
        self.process.wait()


def kept_beside(failures, honest, calls, load):
    """Each of the honest calls' rate beside the load over its rate alone, just before: at least a
    half. Alone they run beside a process that keeps a core busy as the load's one worker does,
    so that on two cores the check weighs the pool's share and not the cores' (beside the
    first-come queues the honest calls had 0.00 to 0.07 of that rate)."""
    alone = []
    burner = Burner()
    try:
        for call, count, what in calls:
            honest.timed(call, 3)  # its connection and statements warm
            seconds, statuses = honest.timed(call, count)
            failures.check(set(statuses) == {200}, "%s alone: %r" % (what, statuses))
            alone.append(seconds)
    finally:
        burner.stop()
    going = load()
    beside = []
    try:
        failures.check(going.going, "%s: the load goes" % calls[0][2])
        # Half the rate alone is the floor: past twice the time alone it is missed.
        for (call, count, _), seconds in zip(calls, alone):
            beside.append(honest.timed(call, count, within=2 * seconds))
    finally:
        load_statuses = going.stop()
    for (_, count, what), seconds, (taken, statuses) in zip(calls, alone, beside):
        kept = seconds / taken if taken else sum(statuses.values()) / count / 2
        print("pools: %s keep %.2f of their rate alone (%d in %.2f s alone)" % (what, kept, count, seconds))
        failures.check(taken is not None and set(statuses) == {200},
                       "%s keep half their rate alone: %d of %d in twice their time alone, %r (the load's answers %r)"
                       % (what, sum(statuses.values()), count, statuses, load_statuses))


def shares(program, pg_dir, failures):
    service = Service(program, pg_dir, "pool_tests", SETTINGS)
    try:
        honest = Honest(service)
        loads = Loads(service)
        for case in ("large_patches", "small_puts", "sign_ins"):
            kept_beside(failures, honest, getattr(loads, case + "_cases")(honest), getattr(loads, case))
    finally:
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


class Loads:
    """One address's loads, each on its own account: the calls it keeps going, and the honest
    calls measured beside each."""

    def __init__(self, service):
        self.service = service
        patcher = attacker_account(service)
        self.patches = json.dumps({"k%05d/x" % n: 1 for n in range(PATCH_KEYS)})
        self.patch_path = "/authenticated-users/%s/notes/large.json?auth=%s" % (
            patcher["localId"], urllib.parse.quote(patcher["idToken"]))
        self.put_path = "/authenticated-users/%s/notes/small.json?auth=%s" % (
            patcher["localId"], urllib.parse.quote(patcher["idToken"]))
        self.email = "attacker-%d@example.org" % time.time_ns()
        self.signer = attacker_account(service, self.email)

    def large_patches(self):
        return Load(self.service, 4, 1, "PATCH", self.patch_path, self.patches)

    def small_puts(self):
        return Load(self.service, 32, 64, "PUT", self.put_path, '{"a":1}')

    def sign_ins(self):
        return Load(self.service, 32, 4, "POST", ACCOUNTS + "signInWithPassword?key=" + API_KEY,
                    json.dumps({"email": self.email, "password": "attacker-password"}))

    @staticmethod
    def large_patches_cases(honest):
        return ((honest.put, 300, "writes beside 4 connections of large PATCHes"),
                (honest.refresh, 150, "token refreshes beside 4 connections of large PATCHes"))

    @staticmethod
    def small_puts_cases(honest):
        return ((honest.put, 300, "writes beside 32 connections of small PUTs"),
                (honest.refresh, 150, "token refreshes beside 32 connections of small PUTs"))

    @staticmethod
    def sign_ins_cases(honest):
        return ((honest.sign_in, 8, "sign-ins beside 32 connections signing in"),)


def statement_deadline(program, pg_dir, failures):
    """A write held past its deadline (the records table locked by another session) is answered
    503 alone: the database is not taken for lost, and once the lock is gone the next writes are
    served at once, on the same worker."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "1", "--statement-timeout-seconds", "1"])
    holder = None
    try:
        user = service.sign_up("deadline-%d@example.org" % time.time_ns(), "password-1")
        node = "authenticated-users/%s/notes" % user["localId"]
        check(service.node("PUT", node + "/a", user["idToken"], {"n": 0})[0] == 200, "a write before")
        holder = subprocess.Popen(["psql", service.conninfo, "-qtA"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True)
        holder.stdin.write("BEGIN;\nLOCK TABLE records IN EXCLUSIVE MODE;\nSELECT 'locked';\n")
        holder.stdin.flush()
        check(holder.stdout.readline().strip() == "locked", "the records locked")
        status, answer = service.node("PUT", node + "/a", user["idToken"], {"n": 1})
        holder.stdin.write("COMMIT;\n")
        holder.stdin.close()
        holder.wait(timeout=60)
        check(status == 503 and "deadline" in str(answer), "the write past its deadline: %d %r" % (status, answer))
        after = [service.node("PUT", node + "/a", user["idToken"], {"n": 2 + n})[0] for n in range(8)]
        check(after == [200] * 8, "the writes after it served at once: %r" % after)
        check(service.node("GET", node + "/a", user["idToken"]) == (200, {"n": 9}), "and stored")
        log = service.log()
        check("cannot be reached" not in log and "did not finish within its deadline" in log,
              "a statement's own deadline is no outage:\n" + log[-2000:])
    finally:
        if holder and holder.poll() is None:
            holder.kill()
        service.stop()


def run(program, pg_dir, failures):
    before = len(failures.found)
    for part in (shares, statement_deadline):
        began = time.monotonic()
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "%s broke off: %r" % (part.__name__, fault))
        print("pools %s: %.1f s" % (part.__name__, time.monotonic() - began))
    failures.found[before:] = ["pools: " + what for what in failures.found[before:]]


if __name__ == "__main__" and sys.argv[1:2] == ["load"]:
    run_load(int(sys.argv[2]), sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), bytes.fromhex(sys.stdin.readline()))
