"""Reads that wait together for the loop's connections run as one statement, each answered alone:
many clients reading at once, each after its own write, each read gets its own node's answer and
finds what the write before it stored; reads of one text that come while one of theirs runs join
the statement that waits on its connection rather than start other connections; beside them a node past the loop's caps is read whole (on
the large reads' connections), a node with nothing stored reads null, an ended session's read
gets what it gets alone, and queries of several shapes (by key, by value and by a child, first
and last of a limit, ranges, equalTo, shallow; one past the caps) each get their own answer. The
reads' connections are seen running such joined statements, queries among them."""
import http.client
import json
import os
import threading
import time
import urllib.parse

from harness import Service

READS = "cloudbridge-service reads"
CLIENTS = 24
ROUNDS = 40


def connection_to(service):
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    return http.client.HTTPConnection(host, int(port), timeout=60)


def ask(connection, method, node, token, body=None, query=""):
    headers = {"Content-Type": "application/json"} if body is not None else {}
    connection.request(method, "/%s.json?auth=%s%s" % (node, urllib.parse.quote(token), query),
                       body=json.dumps(body) if body is not None else None, headers=headers)
    answer = connection.getresponse()
    return answer.status, json.loads(answer.read() or b"null")


def joined_seen(service, since="-infinity"):
    """Whether a reads' connection of this service's database runs (or last ran) a joined
    statement begun after `since` (a time of the server's)."""
    return service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' AND datname = "
                       "current_database() AND query LIKE '%%joined_values%%' AND query_start > '%s'"
                       % (READS, since)).strip() not in ("", "0")


def read_connections(service):
    return int(service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' AND datname = "
                           "current_database()" % READS).strip() or 0)


def one_text_rides_one_connection(service, failures, mark):
    """Clients that read their own nodes (one text) all at once, round after round, each get its
    own node's answer, and their reads ride the statement that waits on the one connection there
    is rather than open others: the server plans and starts one statement for a crowd."""
    accounts = [service.sign_up("together-one-%d-%s@example.org" % (n, mark), "password-%d" % n) for n in range(4)]
    nodes = ["authenticated-users/%s/notes/one%d" % (accounts[n % 4]["localId"], n) for n in range(CLIENTS)]
    for n, node in enumerate(nodes):
        failures.check(service.node("PUT", node, accounts[n % 4]["idToken"], {"n": n})[0] == 200, "node %d stored" % n)
    start = threading.Barrier(CLIENTS, timeout=60)
    wrong = []

    def reader(n):
        connection = connection_to(service)
        for round_ in range(ROUNDS // 2):
            try:
                start.wait()
            except threading.BrokenBarrierError:
                wrong.append("client %d round %d: the others never came" % (n, round_))
                break
            got = ask(connection, "GET", nodes[n], accounts[n % 4]["idToken"])
            if got != (200, {"n": n}):
                wrong.append("client %d round %d: read %r" % (n, round_, got))
        connection.close()

    threads = [threading.Thread(target=reader, args=(n,)) for n in range(CLIENTS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failures.check(not wrong, "each of the reads of one text sent at once got its own node: %s" % wrong[:5])
    connections = read_connections(service)
    failures.check(connections == 1, "reads of one text rode one connection's statements, not %d connections" % connections)


def queries_of(kids, numbers, large):
    """Queries of several shapes, each with its answer: over `kids` (c00 to c29, each {"v": n * 7
    % 30, "w": n}), over `numbers` (c0 to c9, each n * 3 % 10) and over `large` (past the caps)."""
    rows = {"c%02d" % n: {"v": n * 7 % 30, "w": n} for n in range(30)}
    by_v = sorted(rows, key=lambda k: rows[k]["v"])
    scalars = {"c%d" % n: n * 3 % 10 for n in range(10)}
    by_value = sorted(scalars, key=lambda k: scalars[k])
    key = "&orderBy=%22%24key%22"
    return [
        (kids, key + "&limitToFirst=2", {k: rows[k] for k in ("c00", "c01")}),
        (kids, key + "&limitToLast=3", {k: rows[k] for k in ("c27", "c28", "c29")}),
        (kids, key + "&startAt=%22c10%22&endAt=%22c12%22", {k: rows[k] for k in ("c10", "c11", "c12")}),
        (kids, key + "&startAt=%22c20%22&limitToFirst=2", {k: rows[k] for k in ("c20", "c21")}),
        (kids, key + "&equalTo=%22c05%22", {"c05": rows["c05"]}),
        (kids, "&orderBy=%22v%22&limitToFirst=2", {k: rows[k] for k in by_v[:2]}),
        (kids, "&orderBy=%22v%22&limitToLast=1", {k: rows[k] for k in by_v[-1:]}),
        (kids, "&orderBy=%22v%22&startAt=5&endAt=7", {k: rows[k] for k in rows if 5 <= rows[k]["v"] <= 7}),
        (kids, "&orderBy=%22v%22&equalTo=9", {k: rows[k] for k in rows if rows[k]["v"] == 9}),
        (kids, "&shallow=true", {k: True for k in rows}),
        (numbers, "&orderBy=%22%24value%22&limitToFirst=3", {k: scalars[k] for k in by_value[:3]}),
        (numbers, "&orderBy=%22%24value%22&limitToLast=2", {k: scalars[k] for k in by_value[-2:]}),
        (numbers, "&orderBy=%22%24value%22&startAt=4&endAt=6", {k: v for k, v in scalars.items() if 4 <= v <= 6}),
        (large, key + "&limitToLast=2", {"c68": {"v": 68}, "c69": {"v": 69}}),
        (large, key + "&startAt=%22c05%22", {"c%02d" % n: {"v": n} for n in range(5, 70)}),  # past the caps
    ]


def run(program, pg_dir, failures):
    service = Service(program, pg_dir, "together_tests", ["--sign-ups-per-client", "1000"])
    try:
        check(service, failures)
    finally:
        service.stop()
    if failures.found:
        print("service log of together_tests:\n" + service.log())


def check(service, failures):
    mark = "%d-%d" % (os.getpid(), time.monotonic_ns())  # the database may hold an earlier run's accounts
    one_text_rides_one_connection(service, failures, mark)  # first: no read has opened a connection yet
    accounts = [service.sign_up("together-%d-%s@example.org" % (n, mark), "password-%d" % n) for n in range(CLIENTS // 3)]
    # A node past the loop's caps (70 records), one with nothing, and an ended session's.
    large = "authenticated-users/%s/notes/large" % accounts[0]["localId"]
    whole = {"c%02d" % n: {"v": n} for n in range(70)}
    failures.check(service.node("PUT", large, accounts[0]["idToken"], whole)[0] == 200, "the large node stored")
    empty = "authenticated-users/%s/notes/nothing" % accounts[1]["localId"]
    ended = service.sign_up("together-ended-%s@example.org" % mark, "password-e")
    ended_node = "authenticated-users/%s/notes/n" % ended["localId"]
    service.node("PUT", ended_node, ended["idToken"], {"v": 1})
    service.account_call("delete", {"idToken": ended["idToken"]})
    ended_alone = service.node("GET", ended_node, ended["idToken"])
    kids = "authenticated-users/%s/notes/kids" % accounts[2]["localId"]
    numbers = "authenticated-users/%s/notes/numbers" % accounts[2]["localId"]
    failures.check(service.node("PUT", kids, accounts[2]["idToken"], {"c%02d" % n: {"v": n * 7 % 30, "w": n}
                                                                     for n in range(30)})[0] == 200, "the children stored")
    failures.check(service.node("PUT", numbers, accounts[2]["idToken"], {"c%d" % n: n * 3 % 10 for n in range(10)})[0] == 200,
                   "the numbers stored")
    queries = [(node, query, (200, answer)) for node, query, answer in queries_of(kids, numbers, large)]
    owners = {large: accounts[0]["idToken"], empty: accounts[1]["idToken"], ended_node: ended["idToken"],
              kids: accounts[2]["idToken"], numbers: accounts[2]["idToken"]}
    wrong, seen = [], []
    lock = threading.Lock()

    def client(n):
        account = accounts[n % len(accounts)]
        own = "authenticated-users/%s/notes/c%d" % (account["localId"], n)
        connection = connection_to(service)
        for round_ in range(ROUNDS):
            if ask(connection, "PUT", own, account["idToken"], {"n": n, "round": round_})[0] != 200:
                with lock:
                    wrong.append("client %d: its write of round %d refused" % (n, round_))
                return
            # Beside the others' reads: its own, as written just before, and one of the nodes aside.
            reads = [(own, "", (200, {"n": n, "round": round_}))]
            aside = n % 4
            if aside == 0:
                reads.append((large, "", (200, whole)))
            elif aside == 1:
                reads.append((empty, "", (200, None)))
            elif aside == 2:
                reads.append((ended_node, "", ended_alone))
            reads.append(queries[(n + round_) % len(queries)])
            for node, query, expected in reads:
                check_read(connection, n, round_, node, query, expected)
        connection.close()

    def check_read(connection, n, round_, node, query, expected):
        got = ask(connection, "GET", node, owners.get(node, accounts[n % len(accounts)]["idToken"]), query=query)
        if got != expected:
            with lock:
                wrong.append("client %d round %d: %s%s read %r, not %r" % (n, round_, node, query, got, expected))

    start = threading.Barrier(CLIENTS, timeout=60)

    def querying(n):
        """Queries alone, each round's one sent by every client at once, so that they wait together."""
        connection = connection_to(service)
        for round_ in range(2 * len(queries)):
            node, query, expected = queries[round_ % len(queries)]
            try:
                start.wait()
            except threading.BrokenBarrierError:
                with lock:
                    wrong.append("client %d round %d: the others never came" % (n, round_))
                break
            check_read(connection, n, round_, node, query, expected)
        connection.close()

    def run_clients(target):
        threads = [threading.Thread(target=target, args=(n,)) for n in range(CLIENTS)]
        for thread in threads:
            thread.start()
        while any(thread.is_alive() for thread in threads):
            if not seen and joined_seen(service, since):
                seen.append(True)
            time.sleep(0.02)
        for thread in threads:
            thread.join()

    since = "-infinity"
    run_clients(client)
    failures.check(not wrong, "each read answered its own node (or query) as written before it: %s" % wrong[:5])
    failures.check(bool(seen) or joined_seen(service), "reads that waited together ran as one statement")
    since = service.sql("SELECT clock_timestamp()")
    seen.clear()
    run_clients(querying)
    failures.check(not wrong, "each query read together with others alike got its own answer: %s" % wrong[:5])
    failures.check(bool(seen) or joined_seen(service, since), "queries that waited together ran as one statement")
