"""The worker pools that clients share, checked by their mechanism, never by a rate (rates and
their floors are the load benchmark's): with the service's log of each pool's turns (whom each
worker takes), the attackers' jobs held on their workers as long as the check wants (their
accounts' rows locked), the check waits for the state it needs and asserts who takes a worker.
Two /24s inside the honest client's /16 take one record worker each, however many jobs they
queue, and the honest write takes one they left; one address's held accounts calls take half the
accounts workers and the honest sign-in the other. However many /16s of their own send long
writes, they hold all but one record worker, which the honest client's short writes and token
refreshes take. A /24 whose write ran long rests after it while the honest client's short writes
are about, so that the honest write sent once it ended goes before the /24's next, the workers
free. Large writes (judged so by their bodies' size) of newcomers' /16s rest together as one class
once one of them ran long, so that the honest write sent then goes before the next newcomer's
first. A client alone holds no worker beyond its jobs. A statement past its deadline is
a 503 of that request alone, the database not taken for lost, so that the next writes are served
at once."""
import http.client
import json
import socket
import subprocess
import threading
import time
import urllib.parse

if __name__ != "__main__":
    from harness import ACCOUNTS, API_KEY, TOKEN, Service

# The honest client and two attackers' /24s inside its /16, and an attacker of its own /24.
HONEST, INSIDE, ATTACKER = "127.6.3.1", ("127.6.1.1", "127.6.2.1"), "127.0.5.1"
# Attackers of /16s of their own, more than the record workers.
MANY = tuple("127.%d.0.1" % (40 + n) for n in range(8))
# Waiting for a turn that the mechanism gives at once: past this only when it is missing.
LONGEST = 30


def sign_up(service, address, body):
    """An account signed up from `address`."""
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=60, source_address=(address, 0))
    connection.request("POST", ACCOUNTS + "signUp?key=" + API_KEY, json.dumps(dict(body, returnSecureToken=True)),
                       {"Content-Type": "application/json"})
    answer = connection.getresponse()
    user = json.loads(answer.read())
    connection.close()
    if answer.status != 200:
        raise RuntimeError("sign-up from %s: %d %r" % (address, answer.status, user))
    return user


class Client:
    """Calls one at a time on a kept-alive connection from one address."""

    def __init__(self, service, address):
        host, port = service.base.removeprefix("http://").rsplit(":", 1)
        self.connection = http.client.HTTPConnection(host, int(port), timeout=LONGEST, source_address=(address, 0))

    def call(self, method, path, body, form=False):
        data = urllib.parse.urlencode(body) if form else json.dumps(body)
        kind = "application/x-www-form-urlencoded" if form else "application/json"
        self.connection.request(method, path, data, {"Content-Type": kind})
        answer = self.connection.getresponse()
        return answer.status, json.loads(answer.read() or "null")

    def put(self, user, n):
        return self.call("PUT", "/authenticated-users/%s/notes/n%d.json?auth=%s" % (
            user["localId"], n, urllib.parse.quote(user["idToken"])), {"n": n})[0]


def pending(service, address, method, path, body):
    """A request sent from `address` whose answer is left unread: its socket."""
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    data = json.dumps(body).encode()
    connection = socket.create_connection((host, int(port)), timeout=LONGEST * 2, source_address=(address, 0))
    connection.sendall(("%s %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n"
                        % (method, path, len(data))).encode() + data)
    return connection


def status_of(connection):
    """The status of the answer on a socket that `pending` sent (None when none came)."""
    try:
        answer = http.client.HTTPResponse(connection)
        answer.begin()
        answer.read()
        return answer.status
    except OSError:
        return None
    finally:
        connection.close()


def turns(service, pool):
    """The pool's turns so far, in their order: (address, what) for each line of its log."""
    found = []
    for line in service.log().splitlines():
        if line.startswith("pool %s: " % pool):
            address, what = line.split(": ", 1)[1].split(";")[0].split(" ", 1)
            found.append((address, what))
    return found


def ended_in_pool(service, address):
    """Whether a job of the address has ended in the record pool, as the pool counts it: its answer
    comes before the pool's own count of its end, which the pool's rules then go by."""
    return wait_for_turns(service, "records", lambda seen: any(
        who == address and what.startswith("ends on worker") for who, what in seen)) is not None


def wait_for_turns(service, pool, enough):
    """The pool's turns once `enough` holds of them (None past LONGEST seconds)."""
    deadline = time.monotonic() + LONGEST
    while time.monotonic() < deadline:
        seen = turns(service, pool)
        if enough(seen):
            return seen
        time.sleep(0.02)
    return None


def running(seen, addresses):
    """How many jobs of the addresses had taken a worker and not ended, in the turns seen."""
    count = 0
    for address, what in seen:
        if address in addresses and what.startswith("takes worker"):
            count += 1
        elif address in addresses and what.startswith("ends on worker"):
            count -= 1
    return count


class RowsLocked:
    """The accounts' rows locked by a session of psql's own, so that their writes wait on them,
    each holding its worker, until `release`."""

    def __init__(self, service, uids):
        self.holder = subprocess.Popen(["psql", service.conninfo, "-qtA", "-v", "ON_ERROR_STOP=1"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.holder.stdin.write("BEGIN;\nWITH held AS (SELECT uid FROM accounts WHERE uid IN (%s) FOR NO KEY UPDATE) "
                                "SELECT count(*) FROM held;\n" % ", ".join("'%s'" % uid for uid in uids))
        self.holder.stdin.flush()
        self.locked = self.holder.stdout.readline().strip() == str(len(uids))

    def release(self):
        if self.holder.poll() is None:
            try:
                self.holder.stdin.write("COMMIT;\n")
                self.holder.stdin.close()
                self.holder.wait(timeout=60)
            except (OSError, subprocess.TimeoutExpired):
                self.holder.kill()
                self.holder.wait()


def honest_beside_locked(service, check, addresses):
    """The honest client signed up and its short write ended in the pool (it is about, its writes
    known short), beside an account of each address whose rows are locked, so that their writes
    hold their workers: the honest user, the attackers' users, the honest client and the lock."""
    honest_user = sign_up(service, HONEST, {"email": "honest-%d@example.org" % time.time_ns(),
                                            "password": "honest-password"})
    attackers = [sign_up(service, address, {}) for address in addresses]
    honest = Client(service, HONEST)
    locked = RowsLocked(service, [user["localId"] for user in attackers])
    check(locked.locked, "the attackers' rows locked")
    check(honest.put(honest_user, 0) == 200, "the honest client's short write before")
    check(ended_in_pool(service, HONEST), "the honest client's write before has ended in the pool")
    return honest_user, attackers, honest, locked


def records_workers(program, pg_dir, failures):
    """Two /24s inside the honest client's /16, an account each and two writes each, their
    writes held on their workers by their locked rows: the first /24 takes what it found free
    alone, and once the other is about, the honest client being about (its write a moment
    before), neither begins another, their long writes holding more than a quarter of the four
    record workers; the honest client's next write takes one of those they left while theirs
    still wait."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "4", "--log-pool-turns", "1",
                                                      "--statement-timeout-seconds", "60"])
    locked, sockets = None, []
    try:
        honest_user, attackers, honest, locked = honest_beside_locked(service, check, INSIDE)
        patch = {"k%03d/x" % n: n for n in range(200)}
        for address, user in zip(INSIDE, attackers):
            for _ in range(2):
                sockets.append(pending(service, address, "PATCH", "/authenticated-users/%s/notes/large.json?auth=%s" % (
                    user["localId"], urllib.parse.quote(user["idToken"])), patch))
        # All four writes wait in the pool before the honest client's comes.
        seen = wait_for_turns(service, "records", lambda seen: sum(
            1 for address, what in seen if address in INSIDE and what == "waits") == 4)
        check(seen is not None, "the attackers' four writes wait in the pool: %r" % turns(service, "records")[-12:])
        ask = pending(service, HONEST, "PUT", "/authenticated-users/%s/notes/n1.json?auth=%s" % (
            honest_user["localId"], urllib.parse.quote(honest_user["idToken"])), {"n": 1})
        honest_turns = lambda seen: [i for i, (address, what) in enumerate(seen)
                                     if address == HONEST and what.startswith("takes worker")]
        seen = wait_for_turns(service, "records", lambda seen: len(honest_turns(seen)) == 2)
        check(seen is not None, "the honest client's write takes a worker while the attackers' hold theirs: %r"
              % turns(service, "records")[-12:])
        if seen is not None:
            # A /24 keeps what it took before the other came (a job is not taken back); once both
            # are about neither begins another, and the worker left is the honest's.
            before = seen[:honest_turns(seen)[-1]]
            check(1 <= running(before, INSIDE) <= 2 and running(before, INSIDE[1:]) == 0,
                  "the two /24s hold what the first took alone, two workers at most: %r" % seen)
            check(status_of(ask) == 200, "the honest write answered while the attackers' rows are locked")
        locked.release()
        statuses = [status_of(connection) for connection in sockets]
        sockets = []
        check(statuses == [200] * 4, "the attackers' writes served once their rows are free: %r" % statuses)
    finally:
        if locked:
            locked.release()
        for connection in sockets:
            connection.close()
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


def many_parts(program, pg_dir, failures):
    """Eight /16s of their own, an anonymous account each and one write each, their writes held on
    their workers by their locked rows: of four record workers they take one, a quarter, and the
    honest client, whose writes are short, takes another for a write and then a token refresh
    while theirs still wait."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "4", "--log-pool-turns", "1",
                                                      "--statement-timeout-seconds", "60"])
    locked, sockets = None, []
    try:
        honest_user, attackers, honest, locked = honest_beside_locked(service, check, MANY)
        patch = {"k%03d/x" % n: n for n in range(200)}
        for address, user in zip(MANY, attackers):
            sockets.append(pending(service, address, "PATCH", "/authenticated-users/%s/notes/large.json?auth=%s" % (
                user["localId"], urllib.parse.quote(user["idToken"])), patch))
        seen = wait_for_turns(service, "records", lambda seen: sum(
            1 for address, what in seen if address in MANY and what == "waits") == len(MANY) and running(seen, MANY) >= 1)
        check(seen is not None, "the attackers' writes wait, one on a worker: %r" % turns(service, "records")[-12:])
        ask = pending(service, HONEST, "PUT", "/authenticated-users/%s/notes/n1.json?auth=%s" % (
            honest_user["localId"], urllib.parse.quote(honest_user["idToken"])), {"n": 1})
        seen = wait_for_turns(service, "records", lambda seen: sum(
            1 for address, what in seen if address == HONEST and what.startswith("takes worker")) == 2)
        check(seen is not None, "the honest write takes a worker while the attackers' hold theirs: %r"
              % turns(service, "records")[-12:])
        if seen is not None:
            check(status_of(ask) == 200, "the honest write answered while the attackers' rows are locked")
            status, _ = honest.call("POST", TOKEN + "?key=" + API_KEY,
                                    {"grant_type": "refresh_token", "refresh_token": honest_user["refreshToken"]},
                                    form=True)
            check(status == 200, "the honest token refresh answered while the attackers' rows are locked: %d" % status)
        seen = turns(service, "records")
        most = max(running(seen[:end], MANY) for end in range(len(seen) + 1))
        check(most == 1, "the attackers' long writes held one worker at most: %d, %r" % (most, seen[-16:]))
        locked.release()
        statuses = [status_of(connection) for connection in sockets]
        sockets = []
        check(statuses == [200] * len(MANY), "the attackers' writes served once their rows are free: %r" % statuses)
    finally:
        if locked:
            locked.release()
        for connection in sockets:
            connection.close()
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


def long_writers_rest(program, pg_dir, failures):
    """Two /24s inside the honest client's /16, whose short writes are about: the first /24's
    write held on its worker by its locked row until it has run past a second, the second's
    write and the first's next waiting meanwhile (long writes hold a quarter of the workers at
    most). Once it ends, the first /24's next write rests by its share (one worker of four:
    three times what its write took) and the honest write sent then takes a worker before it,
    with workers free; every write is answered."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "4", "--log-pool-turns", "1",
                                                      "--statement-timeout-seconds", "60"])
    locked, sockets = None, []
    try:
        honest_user, attackers, honest, locked = honest_beside_locked(service, check, INSIDE)
        patch = {"k%03d/x" % n: n for n in range(200)}
        # The first /24's first, then the second's, so that both are about when the first's next comes.
        for address, user in zip(INSIDE + INSIDE[:1], attackers + attackers[:1]):
            sockets.append(pending(service, address, "PATCH", "/authenticated-users/%s/notes/large.json?auth=%s" % (
                user["localId"], urllib.parse.quote(user["idToken"])), patch))
            check(wait_for_turns(service, "records", lambda seen: sum(
                1 for who, what in seen if who == address and what == "waits") == 1 + (len(sockets) > 2)) is not None,
                  "a write of %s comes: %r" % (address, turns(service, "records")[-12:]))
        seen = turns(service, "records")
        check(running(seen, INSIDE[:1]) == 1 and running(seen, INSIDE[1:]) == 0,
              "the first /24's write on a worker, the others waiting: %r" % seen[-12:])
        # Held past a second (the statement waits on the locked row).
        held_past_a_second(service)
        check(honest.put(honest_user, 1) == 200, "the honest client's short write while theirs are held")
        honest_goes_first(service, check, locked, honest, honest_user, INSIDE[0], INSIDE[:1], sockets,
                          ("the first /24's write ends", "the honest write takes a worker before the rested /24's next",
                           "the /24s' writes answered, the rested one after its rest"))
    finally:
        if locked:
            locked.release()
        for connection in sockets:
            connection.close()
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


def large_newcomers_rest(program, pg_dir, failures):
    """Three /16s of their own, whose rows are locked, each send one large write (2,000 keys) beside
    the honest client's short writes: the first takes the workers' quarter for long calls and is
    held past a second, the other two wait. Once it ends, the large writes rest as one class (half
    the workers its share beside the honest /8: as long as the first took), though neither of the
    two waiting ever ran: the honest write sent then takes a worker before them; every write is
    answered."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "4", "--log-pool-turns", "1",
                                                      "--statement-timeout-seconds", "60"])
    newcomers = MANY[:3]
    locked, sockets = None, []
    try:
        honest_user, attackers, honest, locked = honest_beside_locked(service, check, newcomers)
        patch = {"k%04d/x" % n: n for n in range(2000)}
        for at, (address, user) in enumerate(zip(newcomers, attackers)):
            sockets.append(pending(service, address, "PATCH", "/authenticated-users/%s/notes/large.json?auth=%s" % (
                user["localId"], urllib.parse.quote(user["idToken"])), patch))
            came = (lambda seen: running(seen, newcomers[:1]) == 1) if at == 0 else (
                lambda seen, address=address: any(who == address and what == "waits" for who, what in seen))
            check(wait_for_turns(service, "records", came) is not None,
                  "a large write of %s comes: %r" % (address, turns(service, "records")[-12:]))
        seen = turns(service, "records")
        check(running(seen, newcomers) == 1, "one large write on a worker, the others waiting: %r" % seen[-12:])
        held_past_a_second(service)
        honest_goes_first(service, check, locked, honest, honest_user, newcomers[0], newcomers[1:], sockets,
                          ("the first large write ends",
                           "the honest write takes a worker before the next newcomer's large first write",
                           "the large writes answered, after the class's rest"))
    finally:
        if locked:
            locked.release()
        for connection in sockets:
            connection.close()
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


def held_past_a_second(service):
    """Waits until one statement of the check's database has waited on a lock for over a second."""
    deadline = time.monotonic() + LONGEST
    while time.monotonic() < deadline and service.sql(
            "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock' "
            "AND clock_timestamp() - query_start > interval '1.2 s'") != "1":
        time.sleep(0.05)


def honest_goes_first(service, check, locked, honest, honest_user, first, nexts, sockets, says):
    """The lock released: once the first address's write ends, the honest write sent then takes a
    worker before any next write of `nexts`, and every pending write is answered 200 (`sockets`
    emptied, answered). `says`: the checks' words for the end, the order and the answers."""
    ends, before_next, answered = says
    before = len(turns(service, "records"))
    locked.release()
    ended = wait_for_turns(service, "records", lambda seen: any(
        who == first and what.startswith("ends on worker") for who, what in seen[before:]))
    check(ended is not None, "%s: %r" % (ends, turns(service, "records")[-12:]))
    check(honest.put(honest_user, 2) == 200, "the honest client's write once it ended")
    # The turns are logged by a thread of their own: an answer may come before its line.
    seen = (wait_for_turns(service, "records", lambda seen: any(
        who == HONEST and what.startswith("takes worker") for who, what in seen[before:]))
        or turns(service, "records"))[before:]
    honest_at = [i for i, (who, what) in enumerate(seen) if who == HONEST and what.startswith("takes worker")]
    next_at = [i for i, (who, what) in enumerate(seen) if who in nexts and what.startswith("takes worker")]
    check(honest_at and (not next_at or honest_at[0] < next_at[0]), "%s: %r" % (before_next, seen))
    statuses = [status_of(connection) for connection in sockets]
    sockets.clear()
    check(statuses == [200] * 3, "%s: %r" % (answered, statuses))


def holds(seen, address):
    """How many of the address's jobs held their workers after they ended, in the turns seen."""
    return sum(1 for who, what in seen if who == address and what.startswith("ends on worker") and "holding" in what)


def alone_unheld(program, pg_dir, failures):
    """A client alone on four connections of small writes on two record workers, its writes
    queueing: none of its cheap jobs holds its worker after it ended (the hold is for others
    waiting)."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--workers", "2", "--log-pool-turns", "1"])
    try:
        user = sign_up(service, HONEST, {"email": "writer-%d@example.org" % time.time_ns(), "password": "writer-password"})
        statuses = []

        def write(n):
            client = Client(service, HONEST)
            statuses.extend(client.put(user, 50 * n + k) for k in range(50))

        threads = [threading.Thread(target=write, args=(n,)) for n in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        seen = turns(service, "records")
        check(statuses == [200] * 200, "the client's writes alone answered: %r" % sorted(set(statuses)))
        check(holds(seen, HONEST) == 0, "alone, no cheap job held its worker: %d of %d" % (
            holds(seen, HONEST), sum(1 for who, what in seen if who == HONEST and what.startswith("ends"))))
    finally:
        service.stop()
    if failures.found:
        print(service.log()[-3000:])


def accounts_workers(program, pg_dir, failures):
    """One address's name changes, held on their workers by its locked account row: of two
    accounts workers they take one, the honest client being about (a token refresh a moment
    before), its other calls waiting, and the honest client's sign-in takes the other."""
    check = failures.check
    service = Service(program, pg_dir, "pool_tests", ["--account-workers", "2", "--log-pool-turns", "1",
                                                      "--statement-timeout-seconds", "60"])
    locked, sockets = None, []
    try:
        attacker = sign_up(service, ATTACKER, {"email": "held-%d@example.org" % time.time_ns(),
                                               "password": "attacker-password"})
        honest_email = "honest-%d@example.org" % time.time_ns()
        honest_user = sign_up(service, HONEST, {"email": honest_email, "password": "honest-password"})
        honest = Client(service, HONEST)
        status, _ = honest.call("POST", TOKEN + "?key=" + API_KEY,
                                {"grant_type": "refresh_token", "refresh_token": honest_user["refreshToken"]}, form=True)
        check(status == 200, "the honest client's refresh before: %d" % status)  # it is about
        locked = RowsLocked(service, [attacker["localId"]])
        check(locked.locked, "the attacker's account row locked")
        before = len(turns(service, "accounts"))
        for n in range(3):
            sockets.append(pending(service, ATTACKER, "POST", ACCOUNTS + "update?key=" + API_KEY,
                                   {"idToken": attacker["idToken"], "displayName": "held %d" % n}))
        seen = wait_for_turns(service, "accounts", lambda seen: sum(
            1 for address, what in seen[before:] if address == ATTACKER and what == "waits") == 3 and
            running(seen, (ATTACKER,)) == 1)
        check(seen is not None, "the name changes wait, one on a worker: %r" % turns(service, "accounts")[-12:])
        status, _ = honest.call("POST", ACCOUNTS + "signInWithPassword?key=" + API_KEY,
                                {"email": honest_email, "password": "honest-password", "returnSecureToken": True})
        check(status == 200, "the honest sign-in answered while a held call takes a worker: %d" % status)
        seen = turns(service, "accounts")
        check(running(seen, (ATTACKER,)) == 1, "the held calls take one worker of two, two waiting: %r" % seen[-12:])
    finally:
        if locked:
            locked.release()
        statuses = [status_of(connection) for connection in sockets]
        service.stop()
    check(statuses == [200] * len(sockets), "the name changes answered: %r" % statuses)
    if failures.found:
        print(service.log()[-3000:])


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
    for part in (records_workers, many_parts, long_writers_rest, large_newcomers_rest, alone_unheld, accounts_workers, statement_deadline):
        began = time.monotonic()
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "%s broke off: %r" % (part.__name__, fault))
        print("pools %s: %.1f s" % (part.__name__, time.monotonic() - began))
    failures.found[before:] = ["pools: " + what for what in failures.found[before:]]
