"""The analytics events' table bounded as a whole and shared among its senders: a sender (a
client address, an account) that fills its share is refused alone with 429 while the others'
events are stored, and so is an address block (an IPv4 /24) however many addresses send;
past the table's bytes, over all senders, an event is refused with 503;
events deleted (as an export does) make room again, and a deletion under way holds up no other
block's sender's event; an event held up in the database holds up no record write; events older than the
retention period are removed by the periodic sweep; a flood of events waiting for their worker
from many addresses refuses no other sender's event; an event that would wait for its worker past
the statement deadline is refused with 503, saying so."""
import contextlib
import http.client
import json
import subprocess
import threading
import time

from harness import ACCOUNTS, API_KEY, Service

# Each event about 64 kB as the table counts it (its 60 000 bytes of properties and a sixteenth
# more): two fit in a sender's share, three in an address block's, four in the table.
SHARE = 140000
# Places for 16 events waiting for their worker, shared between their senders.
PLACES = 16
# One worker for the other statements, so that an event on it would hold up every record write;
# statements given time enough for an event held up in the database while others wait behind it.
SETTINGS = ["--events-table-bytes", "300000", "--events-bytes-per-sender", str(SHARE), "--events-bytes-per-block",
            "200000", "--events-per-sender", "5", "--events-retention-seconds", "3600", "--tidy-seconds", "0.2",
            "--workers", "1", "--event-queue", str(PLACES), "--statement-timeout-seconds", "30"]


def send(service, client, size, mark="", token=None, timeout=60):
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=timeout, source_address=(client, 0))
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    connection.request("POST", "/v1/events", json.dumps({"name": "wk_large", "properties": {"p": "x" * size,
                                                                                           "mark": mark}}), headers)
    reply = connection.getresponse()
    answer = json.loads(reply.read() or b"null")
    connection.close()
    return reply.status, answer


def statuses(answers):
    return [status for status, _ in answers]


def shares(service, failures):
    """A sender past its share is refused alone; an account's share holds over its addresses."""
    check = failures.check
    service.sql("DELETE FROM events")
    answers = [send(service, "127.0.0.2", 60000) for _ in range(3)]
    check(statuses(answers) == [200, 200, 429] and "share" in json.dumps(answers[-1][1]),
          "an address past its share is refused: %r" % [(s, str(a)[:100]) for s, a in answers])
    check(send(service, "127.0.0.3", 60000)[0] == 200, "another address's event is stored beside it")
    service.sql("DELETE FROM events")
    status, user = service.call("POST", ACCOUNTS + "signUp?key=" + API_KEY, {"returnSecureToken": True})
    token = (user or {}).get("idToken")
    check(status == 200 and token, "an anonymous account: %d %r" % (status, user))
    answers = [send(service, address, 60000, token=token) for address in ("127.0.0.4", "127.0.0.5", "127.0.0.6")]
    check(statuses(answers) == [200, 200, 429], "an account past its share from a third address is refused: %r"
          % statuses(answers))
    check(send(service, "127.0.0.6", 60000)[0] == 200, "that address's own event without the token is stored")


def table_bound(service, failures):
    """Past the table's bytes over all senders, each within its share, events are refused."""
    check = failures.check
    service.sql("DELETE FROM events")
    # Four fit in 300 000 bytes, from three addresses (of blocks of their own) of two events each.
    answers = [send(service, "127.0.%d.1" % (10 + n // 2), 60000) for n in range(6)]
    check(statuses(answers) == [200] * 4 + [503] * 2, "the table's bound holds over all addresses: %r" % statuses(answers))
    check("full" in json.dumps(answers[-1][1]), "the refusal says why: %r" % (answers[-1][1],))
    stored = service.sql("SELECT count(*) || ' ' || sum(octet_length(properties::text)) FROM events").split()
    check(stored[0] == "4", "four events stored: %r" % stored)
    total = service.sql("SELECT sum(bytes) FROM event_stripes")
    check(total.isdigit() and int(stored[1]) < int(total) <= 300000, "what they hold is counted: %r" % total)
    service.sql("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT 2)")
    answers = [send(service, "127.0.13.1", 60000)[0] for _ in range(2)]
    check(answers == [200, 200], "events deleted make room: %r" % answers)
    check(send(service, "127.0.14.1", 60000)[0] == 503, "as much as they held")


def blocks(service, failures):
    """The addresses of one /24, each within its own share, fill only their block's share: another
    block's sender is stored; events deleted give their block's bytes back."""
    check = failures.check
    service.sql("DELETE FROM events")
    answers = [send(service, "127.0.50.%d" % n, 60000) for n in range(1, 5)]
    check(statuses(answers) == [200, 200, 200, 429] and "block" in json.dumps(answers[-1][1]),
          "a block past its share is refused: %r" % [(s, str(a)[:120]) for s, a in answers])
    check(send(service, "127.0.51.1", 60000)[0] == 200, "another block's sender is stored beside it")
    service.sql("DELETE FROM events WHERE client = '127.0.50.1'")
    check(send(service, "127.0.50.9", 60000)[0] == 200, "an event deleted gives its block's bytes back")


def open_deletion(service, failures):
    """A deletion of one sender's events that is not committed yet holds up no event of another
    sender (of another address block: the deletion holds its block's count too)."""
    check = failures.check
    service.sql("DELETE FROM events")
    check(send(service, "127.0.0.20", 100, "held")[0] == 200, "an event to delete")
    session = subprocess.Popen(["psql", service.conninfo, "-qAtX"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True)
    try:
        session.stdin.write("BEGIN;\nDELETE FROM events WHERE properties->>'mark' = 'held';\n\\echo deleting\n")
        session.stdin.flush()
        check(session.stdout.readline().strip() == "deleting", "the deletion runs")
        answers = []
        other = threading.Thread(target=lambda: answers.append(send(service, "127.0.21.1", 100, timeout=600)[0]))
        other.start()
        other.join(20)
        check(answers == [200], "another sender's event is stored while the deletion is under way: %r" % answers)
    finally:
        session.stdin.write("ROLLBACK;\n")
        session.stdin.close()
        session.wait()
    other.join()


@contextlib.contextmanager
def count_locked(service, check, client):
    """The client address's count of events locked by a session of its own while the block runs
    (rolled back at its end): an event of that address waits in the database meanwhile."""
    session = subprocess.Popen(["psql", service.conninfo, "-qAtX"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               text=True)
    try:
        session.stdin.write("BEGIN;\nSELECT 'locked' FROM rate_counts WHERE subject = 'event-rate-client:%s' "
                            "FOR UPDATE;\n\\echo done\n" % client)
        session.stdin.flush()
        lines = [session.stdout.readline().strip()]
        while lines[-1] not in ("done", ""):
            lines.append(session.stdout.readline().strip())
        check(lines == ["locked", "done"], "the address's count is locked: %r" % lines)
        yield
    finally:
        session.stdin.write("ROLLBACK;\n")
        session.stdin.close()
        session.wait()


def wait_for_lock_waiter(service, within=60):
    """Until a statement of the service waits for a lock (the event held at the locked count)."""
    deadline = time.monotonic() + within
    while service.sql("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                      "datname = current_database()") == "0" and time.monotonic() < deadline:
        time.sleep(0.02)


def events_apart(service, failures):
    """An event held up in the database (its address's count locked) holds up no record write:
    events have workers of their own."""
    check = failures.check
    check(send(service, "127.0.0.40", 100)[0] == 200, "an event that makes its address's count")
    user = service.sign_up("events-apart@example.org", "password-1")
    answers = []
    event = threading.Thread(target=lambda: answers.append(send(service, "127.0.0.40", 100, timeout=600)[0]))
    with count_locked(service, check, "127.0.0.40"):
        event.start()
        wait_for_lock_waiter(service)
        status, _ = service.node("PUT", "authenticated-users/%s/notes/apart" % user["localId"], user["idToken"],
                                 {"n": 1})
        check(status == 200 and not answers, "a record written while an event waits: %d %r" % (status, answers))
    event.join()
    check(answers == [200], "the event stored once its address's count is free: %r" % answers)


def flood(service, failures):
    """While the event worker is held up, a flood of events from many addresses of a few blocks
    takes all the places to wait in: a newcomer's event is not refused, one of the flood's gives
    way to it, and it is stored once the worker is free."""
    check = failures.check
    service.sql("DELETE FROM events")
    check(send(service, "127.0.70.1", 100)[0] == 200, "an event that makes its address's count")
    answers, changed = {}, threading.Condition()

    def sender(client, name):
        status, answer = send(service, client, 100, timeout=600)
        with changed:
            answers[name] = (status, json.dumps(answer))
            changed.notify_all()

    def refused():
        return [answer for name, (status, answer) in answers.items() if name.startswith("flood") and status == 503]

    threads = []
    with count_locked(service, check, "127.0.70.1"):
        threads.append(threading.Thread(target=sender, args=("127.0.70.1", "held")))
        threads[-1].start()
        wait_for_lock_waiter(service)
        # 24 addresses of three blocks, one event each: eight more than the places.
        for n in range(PLACES + 8):
            threads.append(threading.Thread(target=sender, args=("127.0.%d.%d" % (71 + n % 3, 1 + n), "flood%d" % n)))
            threads[-1].start()
        with changed:
            changed.wait_for(lambda: len(refused()) >= 8, 60)
            check(len(refused()) == 8 and all("queue" in answer for answer in refused()),
                  "the flood past the places is refused, saying why: %r" % refused())
        threads.append(threading.Thread(target=sender, args=("127.0.80.1", "newcomer")))
        threads[-1].start()
        with changed:
            changed.wait_for(lambda: len(refused()) >= 9 or "newcomer" in answers, 60)
            check("newcomer" not in answers and len(refused()) == 9,
                  "one of the flood gives way to the newcomer, which waits: %r %d" % (answers.get("newcomer"),
                                                                                      len(refused())))
    for thread in threads:
        thread.join()
    check(answers.get("newcomer", (0,))[0] == 200, "the newcomer's event is stored: %r" % (answers.get("newcomer"),))
    # The held one, and the places' 16: 15 of the flood's and the newcomer's.
    check(sorted(status for status, _ in answers.values()) == [200] * (PLACES + 1) + [503] * 9,
          "the events that waited are stored: %r" % sorted(status for status, _ in answers.values()))


def retention(service, failures):
    """The sweep removes the events received more than the retention period ago, and gives back
    their bytes; younger ones stay."""
    check = failures.check
    service.sql("DELETE FROM events")
    check(statuses([send(service, "127.0.0.30", 60000, mark) for mark in ("old", "young")]) == [200, 200],
          "two events stored")
    check(send(service, "127.0.0.30", 60000)[0] == 429, "their sender's share is full")
    service.sql("UPDATE events SET received = now() - interval '2 hours' WHERE properties->>'mark' = 'old'; "
                "UPDATE events SET received = now() - interval '30 minutes' WHERE properties->>'mark' = 'young'")
    deadline = time.monotonic() + 60
    while service.sql("SELECT count(*) FROM events WHERE properties->>'mark' = 'old'") != "0" and \
            time.monotonic() < deadline:
        time.sleep(0.05)
    kept = service.sql("SELECT string_agg(properties->>'mark', ',') FROM events")
    check(kept == "young", "the event past the retention period is removed, the younger kept: %r" % kept)
    check(send(service, "127.0.0.30", 60000)[0] == 200, "its bytes are given back to its sender's share")


def waited_too_long(service, failures):
    """On a service whose statements have a second, over a database that takes 0.6 s to store
    each event, four events sent together: the first is stored (and the second), and those behind
    them, which would wait more than the second for their turn, are refused, saying so, rather
    than run."""
    check = failures.check
    late = Service(service.program, service.pg_dir, "event_wait_tests", ["--statement-timeout-seconds", "1"])
    slow = ("CREATE OR REPLACE FUNCTION slow_event() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN PERFORM pg_sleep(0.6); RETURN NEW; END'; DROP TRIGGER IF EXISTS slow_event ON events; "
            "CREATE TRIGGER slow_event BEFORE INSERT ON events FOR EACH ROW EXECUTE FUNCTION slow_event()")
    try:
        made = late.sql(slow)
        check(made.endswith("CREATE TRIGGER"), "the events are stored slowly: %s" % made)
        answers = []
        threads = [threading.Thread(target=lambda n=n: answers.append(send(late, "127.0.0.%d" % (50 + n), 100)))
                   for n in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        told = [status == 503 and "waited too long" in json.dumps(answer) for status, answer in answers]
        stored = statuses(answers).count(200)
        check(stored >= 1 and told.count(True) >= 1 and stored + told.count(True) == 4,
              "the events that would wait past the deadline are refused as too late: %r"
              % [(s, str(a)[:100]) for s, a in answers])
    finally:
        late.sql("DROP TRIGGER IF EXISTS slow_event ON events")
        late.stop()


def run(service, failures):
    shares(service, failures)
    table_bound(service, failures)
    blocks(service, failures)
    open_deletion(service, failures)
    events_apart(service, failures)
    flood(service, failures)
    retention(service, failures)
    waited_too_long(service, failures)
