"""How the service shares its reads, each on a service of its own: large reads wait their turn
fairly (a full queue's places shared out between clients, and a newcomer's read goes before
another's ninth),
a read that costs the database many rows, or more time than the loop's connections may spend,
runs on the large reads' connections however little it answers, the answers not yet sent stay
within one budget (a large read waits for room, and past its deadline gets 503), and a
connection whose client reads nothing of its answer is closed after the send timeout."""
import json
import os
import signal
import socket
import subprocess
import threading
import time
import urllib.parse

from harness import Service

LARGE_READS = "cloudbridge-service large reads"


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def send_get(service, path, token, source="127.0.0.1", receive_buffer=None, query=""):
    """A connection from `source` with a read sent on it (and a small receive buffer when given)."""
    connection = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    connection.bind((source, 0))
    connection.connect(("127.0.0.1", port_of(service)))
    connection.sendall(("GET /%s.json?auth=%s%s HTTP/1.1\r\nHost: x\r\n\r\n"
                        % (path, urllib.parse.quote(token), query)).encode())
    return connection


def answer_of(connection, within=120):
    """The status and JSON body of the answer on the connection (0 when it was closed)."""
    connection.settimeout(within)
    received = b""
    try:
        while b"\r\n\r\n" not in received:
            part = connection.recv(65536)
            if not part:
                return 0, None
            received += part
        head, body = received.split(b"\r\n\r\n", 1)
        length = int([line.split(b":")[1] for line in head.split(b"\r\n") if line.lower().startswith(b"content-length")][0])
        while len(body) < length:
            part = connection.recv(1 << 20)
            if not part:
                return 0, None
            body += part
        return int(head.split(b" ")[1]), json.loads(body)
    except OSError:
        return 0, None
    finally:
        connection.close()


def wait_for(condition, within=60):
    deadline = time.monotonic() + within
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.01)
    return condition()


def server_sockets(port, client_port):
    """The states and send queues of the service's side of a client's connection."""
    found = []
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            local, remote = fields[1], fields[2]
            if int(local.split(":")[1], 16) == port and int(remote.split(":")[1], 16) == client_port:
                found.append((fields[3], int(fields[4].split(":")[0], 16)))
    return found


def large_backends(service):
    rows = service.sql("SELECT pid || ' ' || client_port FROM pg_stat_activity WHERE application_name = '%s'"
                       % LARGE_READS)
    return [tuple(int(n) for n in row.split()) for row in rows.split("\n") if row and " " in row]


def backend_waits_for_input(service, client_port):
    """Whether the server's side of a database connection holds bytes its process has not read."""
    port = int(service.conninfo.split("port=")[1].split()[0])
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            local, remote, queues = fields[1], fields[2], fields[4]
            if int(local.split(":")[1], 16) == port and int(remote.split(":")[1], 16) == client_port:
                return int(queues.split(":")[1], 16) > 0
    return False


def warm(service, node, token):
    """Reads the node (a large read) until the large reads have their connection: the first
    reads come before the loop has connections of its own."""
    return wait_for(lambda: service.node("GET", node, token)[0] == 200 and bool(large_backends(service)), 60)


class Stopped:
    """The large reads' connections stopped (SIGSTOP) while the block runs."""

    def __init__(self, service):
        self.backends = large_backends(service)

    def __enter__(self):
        for pid, _ in self.backends:
            os.kill(pid, signal.SIGSTOP)
        return self

    def __exit__(self, *_):
        for pid, _ in self.backends:
            os.kill(pid, signal.SIGCONT)


def writer(service, name, count, fields):
    """An account with `count` records c0000, c0001, ... below its node "many", their fields the
    SQL expression `fields` of their number i (written in one statement: many records at once)."""
    user = service.sign_up("%s-%d@example.org" % (name, time.time_ns()), "password-1")
    node = "authenticated-users/%s/many" % user["localId"]
    written = service.sql("WITH w AS (INSERT INTO records (parent, key, fields, owner) SELECT '%s', "
                          "'c' || lpad(i::text, greatest(4, length(i::text)), '0'), %s, '%s' "
                          "FROM generate_series(0, %d) i RETURNING 1) SELECT count(*) FROM w"
                          % (node, fields, user["localId"], count - 1))
    if written != str(count):
        raise RuntimeError("records of %s written: %r" % (name, written))
    return node, user["idToken"]


def fair_turns(program, pg_dir, failures):
    """With one large-read connection stopped and the queue of 16 full of two clients' reads
    (its places shared out, 8 each), another client's large read still gets a place, and its
    turn comes before the others' later reads."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", ["--large-reads", "1", "--large-read-queue", "16",
                                                      "--reads-per-connection", "16", "--statement-timeout-seconds", "60"])
    try:
        # More records than the loop answers; more bytes.
        clients = [writer(service, "client-%d" % n, 100, "jsonb_build_object('i', i)") for n in range(2)]
        honest_node, honest_token = writer(service, "honest", 1, "jsonb_build_object('t', repeat('x', 100000))")
        check(warm(service, clients[0][0], clients[0][1]), "a large read has its connection")
        with Stopped(service) as stopped:
            first = send_get(service, clients[0][0], clients[0][1], "127.0.0.2")
            check(wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped.backends)),
                  "the first large read is held on the stopped connection")
            answers, lock = [], threading.Lock()

            def read(node, token, source, who):
                answer = answer_of(send_get(service, node, token, source))
                with lock:
                    answers.append((who, answer[0]))

            readers = [threading.Thread(target=read, args=(clients[n][0], clients[n][1], "127.0.0.%d" % (n + 2), n))
                       for n in range(2) for _ in range(12)]
            for thread in readers:
                thread.start()
            # 24 reads for 16 places: each client keeps 8, the others are refused or pushed out.
            check(wait_for(lambda: len(answers) >= 8), "the reads past the clients' caps are refused: %r" % answers)
            honest = threading.Thread(target=read, args=(honest_node, honest_token, "127.0.0.9", "honest"))
            honest.start()
            # It takes the place of another's newest read, which is refused.
            check(wait_for(lambda: len(answers) >= 9), "a newcomer's read takes a place: %r" % answers)
        for thread in readers + [honest]:
            thread.join()
        check(answer_of(first)[0] == 200, "the first large read in full")
        refused = [who for who, status in answers if status == 503]
        # 4 of each past their 8 waiting, and one pushed out by the newcomer.
        check(len(refused) == 9 and min(refused.count(0), refused.count(1)) == 4,
              "each client kept 8 reads waiting: %r" % answers)
        served = [who for who, status in answers if status == 200]
        check("honest" in served and served.index("honest") <= 2 and len(served) == 16,
              "a newcomer's read is served in its turn, before the others' later ones: %r" % answers)
        # A client that leaves while its read waits: its answer comes after the service has
        # closed and forgotten the connection.
        with Stopped(service) as stopped:
            gone = send_get(service, honest_node, honest_token, "127.0.0.9")
            client_port = gone.getsockname()[1]
            check(wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped.backends)),
                  "the read of a client that leaves is held")
            gone.close()
            # Its side closed too (not only half closed by the client), by the service's check of its peers.
            check(wait_for(lambda: not server_sockets(port_of(service), client_port)),
                  "the service closes the connection of the client that left")
        status, _ = service.node("GET", honest_node, honest_token)
        check(status == 200 and service.process.poll() is None, "and answers on after its read: %d" % status)
    finally:
        service.stop()


def costly_reads(program, pg_dir, failures):
    """A read that must order 1,500 children by a child's value answers one record but runs on
    the large reads' connections (a small read is answered meanwhile, and one ordered by key
    too); so does a read that the loop's connections cannot finish in time (held here by a
    lock on the records)."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", ["--statement-timeout-seconds", "60"])
    try:
        wide, token = writer(service, "wide", 1500, "jsonb_build_object('v', i)")
        small = wide + "/c0007"
        check(warm(service, wide, token), "a large read has its connection")
        with Stopped(service) as stopped:
            ordered = send_get(service, wide, token, query="&orderBy=%22v%22&limitToLast=1")
            held = wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped.backends), 30)
            check(held, "a read that orders 1,500 children runs on the large reads' connection")
            status, answer = service.node("GET", small, token)
            check(status == 200 and answer == {"v": 7}, "a small read is answered meanwhile: %d %r" % (status, answer))
            status, answer = service.node("GET", wide, token, query="&orderBy=%22%24key%22&limitToFirst=1")
            check(status == 200 and answer == {"c0000": {"v": 0}}, "and one ordered by key: %d %r" % (status, answer))
        status, answer = answer_of(ordered)
        check(status == 200 and answer == {"c1499": {"v": 1499}}, "the ordered read in full: %d %r" % (status, answer))

        locker = subprocess.Popen(["psql", service.conninfo, "-q"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  text=True)
        try:
            locker.stdin.write("BEGIN; LOCK TABLE records IN ACCESS EXCLUSIVE MODE;\n")
            locker.stdin.flush()
            check(wait_for(lambda: service.sql("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                               "WHERE c.relname = 'records' AND l.mode = 'AccessExclusiveLock' "
                                               "AND l.granted") == "1"), "the records locked")
            late = send_get(service, small, token)
            moved = wait_for(lambda: service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' "
                                                 "AND wait_event_type = 'Lock'" % LARGE_READS) == "1", 30)
            check(moved, "a read past the loop's deadline waits on the large reads' connection")
        finally:
            locker.stdin.write("COMMIT;\n")
            locker.stdin.close()
            locker.wait()
        status, answer = answer_of(late)
        check(status == 200 and answer == {"v": 7}, "and is answered once the lock is gone: %d %r" % (status, answer))
    finally:
        service.stop()


# Answers of 8 MB: more than the system's buffers of a connection take (4 MB at most), so that
# the service holds each answer until its client reads.
EIGHT_MB = (10, "jsonb_build_object('t', repeat('x', 800000))")


def stalled_readers(program, pg_dir, failures):
    """Two clients that read nothing of answers of 8 MB fill a budget of 40 MB (a read being
    made counts three times its answer size of 10 MB, for its records and its answer): another's
    large read waits for room, and past its deadline is answered 503; once they close, large
    reads are answered again."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", ["--answer-bytes", "10000000", "--answer-budget-bytes", "40000000",
                                                      "--statement-timeout-seconds", "2", "--send-timeout-seconds", "600"])
    try:
        node, token = writer(service, "stalled", *EIGHT_MB)
        port = port_of(service)
        stalled = [send_get(service, node, token, "127.0.0.2", receive_buffer=4096) for _ in range(2)]

        def held(connection):
            states = server_sockets(port, connection.getsockname()[1])
            return bool(states) and states[0][1] > 0  # its answer is being written

        check(wait_for(lambda: all(held(connection) for connection in stalled)), "the answers of the stalled readers")
        status, answer = answer_of(send_get(service, node, token, "127.0.0.3"))
        check(status == 503, "a large read past the budget waits and is answered 503: %d %r" % (status, str(answer)[:80]))
        for connection in stalled:
            connection.close()
        status, answer = answer_of(send_get(service, node, token, "127.0.0.3"))
        check(status == 200 and len(answer or {}) == 10, "and in full once they are gone: %d" % status)
    finally:
        service.stop()


def send_timeout(program, pg_dir, failures):
    """A client that reads nothing of its answer has its connection closed after the send
    timeout; one that reads slowly keeps it."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", ["--send-timeout-seconds", "1", "--header-timeout-seconds", "600"])
    try:
        node, token = writer(service, "timed", *EIGHT_MB)
        port = port_of(service)
        stalled = send_get(service, node, token, receive_buffer=4096)
        client_port = stalled.getsockname()[1]
        closed = wait_for(lambda: all(state != "01" for state, _ in server_sockets(port, client_port)), 30)
        check(closed, "a connection that reads nothing is closed: %r" % server_sockets(port, client_port))
        stalled.close()
        slow = send_get(service, node, token)
        received = 0
        slow.settimeout(30)
        try:
            while received < 8000000:
                part = slow.recv(1 << 20)
                if not part:
                    break
                received += len(part)
                time.sleep(0.2)  # 8 MB in a few seconds
        except OSError:
            pass
        slow.close()
        check(received > 8000000, "a client that reads slowly gets its whole answer: %d bytes" % received)
    finally:
        service.stop()


def run(program, pg_dir, failures):
    for part in (fair_turns, costly_reads, stalled_readers, send_timeout):
        before, began = len(failures.found), time.monotonic()
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "broke off: %r" % fault)
        failures.found[before:] = ["%s: %s" % (part.__name__, what) for what in failures.found[before:]]
        print("lanes.%s: %.1f s" % (part.__name__, time.monotonic() - began))
