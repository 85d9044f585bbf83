"""Reads that wait together for the loop's connections run as one statement, each answered alone:
many clients reading at once, each after its own write, each read gets its own node's answer and
finds what the write before it stored; beside them a node past the loop's caps is read whole (on
the large reads' connections), a node with nothing stored reads null and an ended session's read
gets what it gets alone. The reads' connections are seen running such joined statements."""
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


def ask(connection, method, node, token, body=None):
    headers = {"Content-Type": "application/json"} if body is not None else {}
    connection.request(method, "/%s.json?auth=%s" % (node, urllib.parse.quote(token)),
                       body=json.dumps(body) if body is not None else None, headers=headers)
    answer = connection.getresponse()
    return answer.status, json.loads(answer.read() or b"null")


def joined_seen(service):
    """Whether a reads' connection of this service's database runs (or last ran) a joined statement."""
    return service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' AND datname = "
                       "current_database() AND query LIKE '%%joined_values%%'" % READS).strip() not in ("", "0")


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
    owners = {large: accounts[0]["idToken"], empty: accounts[1]["idToken"], ended_node: ended["idToken"]}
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
            reads = [(own, (200, {"n": n, "round": round_}))]
            aside = n % 4
            if aside == 0:
                reads.append((large, (200, whole)))
            elif aside == 1:
                reads.append((empty, (200, None)))
            elif aside == 2:
                reads.append((ended_node, ended_alone))
            for node, expected in reads:
                got = ask(connection, "GET", node, owners.get(node, account["idToken"]))
                if got != expected:
                    with lock:
                        wrong.append("client %d round %d: %s read %r, not %r" % (n, round_, node, got, expected))
        connection.close()

    threads = [threading.Thread(target=client, args=(n,)) for n in range(CLIENTS)]
    for thread in threads:
        thread.start()
    while any(thread.is_alive() for thread in threads):
        if not seen and joined_seen(service):
            seen.append(True)
        time.sleep(0.02)
    for thread in threads:
        thread.join()
    failures.check(not wrong, "each read answered its own node as written before it: %s" % wrong[:5])
    failures.check(bool(seen) or joined_seen(service), "reads that waited together ran as one statement")
