"""The HTTP front on a service of its own with short timeouts: a body larger than its request may
hold is refused from the headers before any of it is sent, a chunked one as it passes the cap;
a body's length told otherwise than by digits is refused, and one told by both framings is
answered and its connection closed; a request that waits to be asked for its body is asked
only when its head holds what its call needs;
a request whose headers or body stall is closed; several processes serve one port; and (with a
small connection cap) a client gets so many connections at once and no more, and one again
after closing one; what has expired is dropped now and then; a stop under reads answers or
closes what it holds and ends with status 0; with several processes a client's connections and
brakes are counted for the whole service; the lingering closes of heads too large count in the
caps; many addresses of one network hold no more connections than its block's cap; a reader that takes a little before each send deadline is closed at its answer's
deadline; requests sent ahead of answers that their client takes none of have their connection
closed at the send timeout, however many were sent, each holding a bounded part of its answers
meanwhile; the service raises its soft limit of open files, refuses at start a
--max-connections that limit cannot hold, and takes connections again once descriptors that
ran out are free; the request after an answer of 500 on a kept-alive connection, or after one
written across a stop, is served for its own path as sent; the reads the front answers itself
are answered as the HTTP server answers them, pipelined, read late or across a stop."""
import http.client
import json
import os
import resource
import select
import signal
import socket
import subprocess
import threading
import time
import urllib.parse

import lanes
from harness import ACCOUNTS, API_KEY, Service

SETTINGS = ["--header-timeout-seconds", "0.5", "--body-timeout-seconds", "0.5"]


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def answer_or_close(connection, within=20):
    """The bytes the service sends until it closes the connection, and whether it did."""
    connection.settimeout(within)
    received = b""
    try:
        while True:
            part = connection.recv(65536)
            if not part:
                return received, True
            received += part
    except ConnectionResetError:
        return received, True
    except OSError:
        return received, False


def run(service, failures):
    check = failures.check
    port = port_of(service)

    def connect():
        return socket.create_connection(("127.0.0.1", port))

    big = connect()
    big.sendall(b"PUT /users/x.json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                b"Content-Length: 104857600\r\n\r\n")
    received, closed = answer_or_close(big)
    check(received.startswith(b"HTTP/1.1 413") and closed, "100 MB refused from the headers alone: %r" % received[:40])

    chunked = connect()
    chunked.sendall(b"PUT /users/x.json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                    b"Transfer-Encoding: chunked\r\n\r\n")
    sent = 0
    try:
        while sent < 8 << 20:  # stops when the service has closed the connection
            chunked.sendall(b"10000\r\n" + b"x" * 0x10000 + b"\r\n")
            sent += 0x10000
    except OSError:
        pass
    received, closed = answer_or_close(chunked)
    check(sent < 8 << 20 or received.startswith(b"HTTP/1.1 413"), "a chunked body past its cap is refused: %d" % sent)

    framing(port, failures)
    continued(service, failures)
    access_lines(service, failures)
    own_reads(service, failures)

    for what, start in (("half-sent headers", b"GET /users/x.json HTTP/1.1\r\nHo"),
                        ("a stalled body", b"PUT /users/x.json HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n{"),
                        ("an idle kept-alive connection", b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")):
        stalled = connect()
        stalled.sendall(start)
        began = time.monotonic()
        received, closed = answer_or_close(stalled)
        check(closed and time.monotonic() - began < 10, "%s closed by the service: %r" % (what, received[:20]))

    # Several processes on one port, each with its own workers and connections, ended together.
    several = Service(service.program, service.pg_dir, "front_tests", ["--processes", "3"])
    try:
        user = several.sign_up("several@example.org", "password-1")
        answers = [several.node("GET", "authenticated-users/%s" % user["localId"], user["idToken"])[0] for _ in range(30)]
        check(answers == [200] * 30, "three processes answer on one port: %r" % answers)
    finally:
        several.stop()
    check(several.process.returncode == 0, "they end on SIGTERM: %r" % several.process.returncode)
    try:
        socket.create_connection(("127.0.0.1", port_of(several)), timeout=5).close()
        check(False, "nothing listens after the end")
    except OSError:
        pass

    for round, processes in enumerate((1, 1, 2)):
        stops(service, failures, round, processes)
    steered(service, failures)

    # The cap on a service of its own, whose connections wait long enough to be counted.
    capped = Service(service.program, service.pg_dir, "front_tests", ["--connections-per-client", "4",
                     "--tidy-seconds", "0.2", "--signin-window-seconds", "0.5"])
    try:
        caps(capped, failures)
        tidied(capped, failures)
    finally:
        capped.stop()
    for part in (lingering, block_caps, trickling, unread_pipelined, descriptor_limit, out_of_descriptors,
                 kept_after_failure, answer_across_stop, own_read_across_stop):
        part(service.program, service.pg_dir, failures)


def framing(port, failures):
    """How a body's length is told: a Content-Length of anything but decimal digits (a sign, two
    values, none) is refused with 400 and the connection closed, as its body's end is not known;
    a request with both a Transfer-Encoding and a Content-Length is read by its chunks, answered,
    and its connection closed, so that nothing after it is read by either framing; a request of
    either framing alone keeps its connection for the next request."""
    put = b"PUT /users/x.json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
    chunked = b"7\r\n{\"a\":1}\r\n0\r\n\r\n"
    cases = (
        ("a Content-Length", b"Content-Length: 7\r\n", b'{"a":1}', b"401", True),
        ("a chunked body", b"Transfer-Encoding: chunked\r\n", chunked, b"401", True),
        ("a Content-Length with a plus sign", b"Content-Length: +7\r\n", b'{"a":1}', b"400", False),
        ("a Content-Length with a minus sign", b"Content-Length: -7\r\n", b'{"a":1}', b"400", False),
        ("two Content-Lengths that differ", b"Content-Length: 7\r\nContent-Length: 8\r\n", b'{"a":1}', b"400", False),
        ("two Content-Lengths alike", b"Content-Length: 7\r\nContent-Length: 7\r\n", b'{"a":1}', b"400", False),
        ("an empty Content-Length", b"Content-Length: \r\n", b"", b"400", False),
        ("a chunked body with a Content-Length", b"Transfer-Encoding: chunked\r\nContent-Length: 3\r\n", chunked,
         b"401", False),
    )
    for what, head, body, status, kept in cases:
        connection = socket.create_connection(("127.0.0.1", port))
        connection.sendall(put + head + b"\r\n" + body + b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
        received, closed = answer_or_close(connection)
        answers = received.count(b"HTTP/1.1 ")
        failures.check(received.startswith(b"HTTP/1.1 " + status) and closed and answers == (2 if kept else 1),
                       "%s is answered %s and the connection %s: %r" % (
                           what, status.decode(), "kept" if kept else "closed", received[:300]))
        connection.close()


def access_lines(service, failures):
    """The access line of a request quotes at most the start of what the client sent as its method,
    its bytes outside printable ASCII (and the backslash) escaped: a client writes no control
    character into the log (an escape sequence, a lone carriage return, a delete) and no line of
    its own length."""
    methods = ((b"M" * 60000, b"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM...(60000 bytes)"), (b"GE\x1bT", b"GE\\x1bT"),
               (b"PU\rT", b"PU\\x0dT"), (b"DE\x7fL", b"DE\\x7fL"), (b"X\\Y\xc3\xa9", b"X\\x5cY\\xc3\\xa9"))
    before = len(service.log_bytes())
    for method, _ in methods:
        with socket.create_connection(("127.0.0.1", port_of(service))) as connection:
            connection.sendall(method + b" /x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            answer_or_close(connection)
    expected = [quoted + b" unknown 404" for _, quoted in methods]
    wait_for(lambda: all(line in service.log_bytes()[before:].split(b"\n") for line in expected))
    lines = service.log_bytes()[before:].split(b"\n")
    check = failures.check
    check(all(line in lines for line in expected), "the methods quoted and escaped: %r"
          % [line[:80] for line in lines if b"unknown" in line])
    check(all(len(line) <= 400 and all(0x20 <= byte < 0x7F for byte in line) for line in lines),
          "every line bounded, in printable ASCII: %r" % [line[:80] for line in lines
                                                         if len(line) > 400 or any(b < 0x20 or b >= 0x7F for b in line)])


def answers_on(connection, count, within=30):
    """The next `count` answers on a kept-alive connection: each its status line, its headers
    (names in lower case) and its body; fewer when the connection closed or stalled first."""
    connection.settimeout(within)
    received, answers = b"", []
    try:
        while len(answers) < count:
            if b"\r\n\r\n" in received:
                head, rest = received.split(b"\r\n\r\n", 1)
                lines = head.split(b"\r\n")
                headers = dict((name.strip().lower(), value.strip()) for name, value in
                               (line.split(b":", 1) for line in lines[1:]))
                length = int(headers.get(b"content-length", b"0"))
                if len(rest) >= length:
                    answers.append((lines[0], headers, rest[:length]))
                    received = rest[length:]
                    continue
            part = connection.recv(1 << 20)
            if not part:
                break
            received += part
    except OSError:
        pass
    return answers


def own_reads(service, failures):
    """The reads the front answers itself (a plain GET whose head asks nothing of the HTTP server)
    are answered as the server answers the same read (the same head with a Content-Length of 0,
    which the server reads): the same status, type, header names and body, for records, missing
    and shallow nodes, queries, escapes, refusals, Hosts the server reads otherwise or refuses and
    an answer larger than a socket takes at once; both kinds alternate on one kept-alive connection; pipelined reads are answered in
    their order with the connection kept; and a client that reads a large answer only after a
    while gets it whole and its connection kept for the next read."""
    check = failures.check
    user = service.sign_up("own-reads-%d@example.org" % time.time_ns(), "password-1")
    node, token = "authenticated-users/%s/own" % user["localId"], urllib.parse.quote(user["idToken"])
    check(service.node("PUT", node, user["idToken"], {"a": {"x": 1}, "b": 2, "c": "three"})[0] == 200,
          "the records to read written")
    large = {"p%d" % n: {"t": "y" * 900000} for n in range(8)}  # more than the sockets hold at once
    check([service.node("PUT", "%s/large/%s" % (node, key), user["idToken"], value)[0] for key, value in
           large.items()] == [200] * len(large), "the large records written")
    targets = (  # what is read: the target, and its status
        ("a record", "/%s/a.json?auth=%s" % (node, token), 200),
        ("a node", "/%s.json?auth=%s&shallow=true" % (node, token), 200),
        ("a missing node", "/%s/none.json?auth=%s" % (node, token), 200),
        ("a query by key", "/%s.json?auth=%s&orderBy=%%22%%24key%%22&limitToFirst=1" % (node, token), 200),
        ("escaped keys", "/%s/%%61.json?auth=%s" % (node, token), 200),
        ("an unknown parameter", "/%s.json?auth=%s&sorted=1" % (node, token), 400),
        ("a dot segment", "/%s/%%2E%%2E/b.json?auth=%s" % (node, token), 400),
        ("no token", "/%s.json" % node, 401),
        ("a large answer", "/%s/large/p0.json?auth=%s" % (node, token), 200),
    )
    with socket.create_connection(("127.0.0.1", port_of(service))) as connection:
        for what, target, status in targets:
            head = "GET %s HTTP/1.1\r\nHost: x\r\n" % target
            connection.sendall((head + "\r\n").encode())
            own = answers_on(connection, 1)
            connection.sendall((head + "Content-Length: 0\r\n\r\n").encode())
            servers = answers_on(connection, 1)
            same = (len(own) == len(servers) == 1 and own[0][0] == servers[0][0] == b"HTTP/1.1 %d %s" % (
                status, http.client.responses[status].encode()) and own[0][2] == servers[0][2] and
                set(own[0][1]) == set(servers[0][1]) and all(own[0][1][name] == servers[0][1][name]
                                                             for name in (b"content-type", b"server")))
            check(same, "%s is answered by the front as by the server: %r, then %r" % (
                what, [(a[0], a[1], a[2][:80]) for a in own], [(a[0], a[1], a[2][:80]) for a in servers]))
    # The server reads "http://", the Host and the target as one address: a Host that ends that
    # address's authority early or that the server refuses gets its answer on either path.
    hosts = ("x:8080", "127.0.0.1", "[::1]:80", "[::ffff:1.2.3.4]", "xn--zz", "x/y", "x?", "x#", "u@x", "[x", "x:y", "x:99999", "%zz",
             "\xe9", "", "a b")
    for host in hosts:
        head = "GET /%s/a.json?auth=%s HTTP/1.1\r\nHost: %s\r\n" % (node, token, host)
        own, servers = [], []
        for extra, answers in (("", own), ("Content-Length: 0\r\n", servers)):
            with socket.create_connection(("127.0.0.1", port_of(service))) as connection:
                connection.sendall((head + extra + "\r\n").encode("latin-1"))
                answers.extend((a[0], sorted(a[1]), a[2]) for a in answers_on(connection, 1))
        check(len(own) == 1 and own == servers, "a read with the Host %r is answered by the front as by the server: "
              "%r, then %r" % (host, own, servers))
    with socket.create_connection(("127.0.0.1", port_of(service))) as connection:
        reads = ["GET /%s/%s.json?auth=%s HTTP/1.1\r\nHost: x\r\n\r\n" % (node, key, token) for key in "abc"]
        connection.sendall("".join(reads).encode())
        pipelined = [answer[2] for answer in answers_on(connection, 3)]
        connection.sendall(reads[1].encode())
        after = [answer[2] for answer in answers_on(connection, 1)]
        check(pipelined == [b'{"x":1}', b"2", b'"three"'] and after == [b"2"],
              "pipelined reads are answered in their order and their connection kept: %r, then %r" % (pipelined, after))
    # With the default timeouts, which give a slow client time to read what the sockets hold.
    patient = Service(service.program, service.pg_dir, "front_tests")
    try:
        late_reader(patient, node, user["idToken"], large, failures)
    finally:
        patient.stop()


def late_reader(service, node, token, large, failures):
    """A client that reads a large answer only after a while gets it whole, and its connection is
    kept for the next read."""
    check = failures.check
    slow = lanes.send_get(service, node + "/large", token, receive_buffer=4096)
    token = urllib.parse.quote(token)
    with slow:
        # The answer fills what the sockets hold and waits for its client.
        waited = wait_for(lambda: lanes.service_side(slow)[1] >= 1000000)
        answer = answers_on(slow, 1, within=60)
        slow.sendall(("GET /%s/b.json?auth=%s HTTP/1.1\r\nHost: x\r\n\r\n" % (node, token)).encode())
        next_read = answers_on(slow, 1)
        check(waited and len(answer) == 1 and json.loads(answer[0][2]) == large and
              [a[2] for a in next_read] == [b"2"],
              "a large answer read late comes whole, and its connection is kept: %r, then %r" % (
                  [(a[0], len(a[2])) for a in answer], [a[2] for a in next_read]))


def continued(service, failures):
    """A request that asks to be told to send its body ("Expect: 100-continue") is told so only
    when its head holds what its call needs (an account's token for its own node, the API key, a
    token that holds or none for an event): one refused from its head gets its refusal at once
    instead, with its connection closed (it may send its body all the same)."""
    user = service.sign_up("continued-%d@example.org" % time.time_ns(), "password-1")
    own = "/authenticated-users/%s/notes/k.json" % user["localId"]
    other = "/authenticated-users/someone-else/notes/k.json?auth=" + user["idToken"]
    forged = user["idToken"][:-4] + ("AAAA" if not user["idToken"].endswith("AAAA") else "BBBB")
    record, event, token = b'{"a":1}', b'{"name":"wk_continued"}', user["idToken"].encode()
    bearer = b"Authorization: Bearer " + forged.encode() + b"\r\n"
    accounts = b"POST " + (ACCOUNTS + "signInWithPassword").encode()
    cases = (  # what, request line, further headers, body, whether it is asked for, the status
        ("a write of its own node", b"PUT " + own.encode() + b"?auth=" + token, b"", record, True, b"200"),
        ("an accounts call with its key", accounts + b"?key=" + API_KEY.encode(), b"", record, True, b"400"),
        ("an event without a token", b"POST /v1/events", b"", event, True, b"200"),
        ("a write without a token", b"PUT " + own.encode(), b"", record, False, b"401"),
        ("a write with a forged token", b"PUT " + own.encode() + b"?auth=" + forged.encode(), b"", record, False, b"401"),
        ("a write of another account's node", b"PUT " + other.encode(), b"", record, False, b"401"),
        ("a write with a query parameter it does not take", b"PUT " + own.encode() + b"?auth=" + token + b"&print=pretty",
         b"", record, False, b"400"),
        ("an accounts call without its key", accounts, b"", record, False, b"400"),
        ("an event with a forged token", b"POST /v1/events", bearer, event, False, b"401"),
        ("an unsigned put of an object", b"PUT /s3/digests/f1/continued.json", b"", record, False, b"403"),
    )
    for what, line, headers, body, invited, status in cases:
        connection = socket.create_connection(("127.0.0.1", port_of(service)), timeout=20)
        connection.sendall(line + b" HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + headers +
                           b"Content-Length: %d\r\nExpect: 100-continue\r\n\r\n" % len(body))
        first = first_bytes(connection, 21)
        if invited:
            connection.sendall(body)
            received, _ = answer_or_close(connection, 5)
            failures.check(first == b"HTTP/1.1 100 Continue" and (b"HTTP/1.1 " + status) in received,
                           "%s is asked for its body and answered %s: %r %r" % (what, status.decode(), first, received[:120]))
        else:
            received, closed = answer_or_close(connection, 5)
            failures.check(first.startswith(b"HTTP/1.1 " + status) and closed,
                           "%s is refused %s from its head, its connection closed: %r" % (
                               what, status.decode(), first + received[:80]))
        connection.close()


def wait_for(condition, within=30):
    deadline = time.monotonic() + within
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.01)
    return condition()


def request_from(port, client):
    """A connection from the client address with a request sent on it."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(client, 0))
    connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    return connection


def first_bytes(connection, count=12):
    """The first bytes the service answers on the connection, or the fault that came instead."""
    try:
        return connection.recv(count)
    except OSError as fault:
        return repr(fault).encode()


def lingering(program, pg_dir, failures):
    """Heads too large, answered and closed gently, count in the caps while they linger: four
    of one client fill its cap of four and, with two of another, the service's cap of six."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests", ["--connections-per-client", "4", "--max-connections", "6",
                                                       "--connections-per-block", "6"])
    try:
        port = port_of(service)
        long_line = b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"
        held = []
        for _ in range(4):  # each answered 414 and left open: the service lingers on it
            connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=("127.0.0.21", 0))
            connection.sendall(long_line)
            held.append((connection, first_bytes(connection)))
        check([answer for _, answer in held] == [b"HTTP/1.1 414"] * 4, "four long lines answered: %r" % held)
        received, closed = answer_or_close(request_from(port, "127.0.0.21"))
        check(closed and not received, "their client's fifth connection is closed unanswered: %r" % received[:20])
        other = [request_from(port, "127.0.0.22") for _ in range(2)]
        check([first_bytes(connection) for connection in other] == [b"HTTP/1.1 404"] * 2, "another client is served")
        received, closed = answer_or_close(request_from(port, "127.0.0.23"))
        check(closed and not received, "past the cap of all, a third client is closed unanswered: %r" % received[:20])
        for connection, _ in held:
            connection.close()
        check(wait_for(lambda: answer_or_close(request_from(port, "127.0.0.21"), 1)[0].startswith(b"HTTP/1.1 404")),
              "once they are closed, their client is served again")
        for connection in other:
            connection.close()
    finally:
        service.stop()


def block_caps(program, pg_dir, failures):
    """Many addresses of one /24 hold its cap of ten connections together, lingering closes
    among them, however few each address holds: a connection from another of its addresses is
    closed unanswered while one from another network is served, and it is served again once
    the lingering ones are closed."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests", ["--connections-per-client", "4", "--connections-per-block", "10",
                                                       "--max-connections", "100"])
    try:
        port = port_of(service)
        served = [request_from(port, "127.0.50.%d" % (1 + n // 4)) for n in range(8)]
        check([first_bytes(connection) for connection in served] == [b"HTTP/1.1 404"] * 8,
              "two addresses of the block are served four connections each")
        long_line = b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"
        lingering = []
        for n in range(2):  # answered 414 and left open: the service lingers on them
            connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=("127.0.50.3", 0))
            connection.sendall(long_line)
            lingering.append((connection, first_bytes(connection)))
        check([answer for _, answer in lingering] == [b"HTTP/1.1 414"] * 2, "two long lines answered: %r" % lingering)
        for address in ("127.0.50.4", "127.0.50.200"):
            received, closed = answer_or_close(request_from(port, address))
            check(closed and not received, "past the block's cap, %s is closed unanswered: %r" % (address, received[:20]))
        other = request_from(port, "127.0.51.1")
        check(first_bytes(other) == b"HTTP/1.1 404", "another network's address is served")
        for connection, _ in lingering:
            connection.close()
        check(wait_for(lambda: answer_or_close(request_from(port, "127.0.50.4"), 1)[0].startswith(b"HTTP/1.1 404")),
              "once the lingering ones are closed, the block is served again")
        for connection in served + [other]:
            connection.close()
    finally:
        service.stop()


def trickling(program, pg_dir, failures):
    """A reader that takes a little of its answer before each send deadline (a megabyte a second,
    a third of the system's send buffer), too slowly to take its 16 MB whole within the answer's
    deadline (here the send timeout of 3 s, and nothing more for its size), is closed at that
    deadline with much of its answer not sent; one that reads at once takes its whole answer."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", ["--answer-bytes", "20000000", "--send-timeout-seconds", "3",
                                                      "--answer-send-seconds", "0.01", "--header-timeout-seconds", "600"])
    try:
        node, token = lanes.writer(service, "trickle", 20, lanes.EIGHT_MB[1])
        status, answer = lanes.answer_of(lanes.send_get(service, node, token))
        check(status == 200 and len(answer or {}) == 20, "a reader that reads at once takes the whole answer: %d" % status)
        slow = lanes.send_get(service, node, token, receive_buffer=4096)
        slow.settimeout(30)
        received, began, closed = 0, time.monotonic(), False
        port, client_port = port_of(service), slow.getsockname()[1]
        try:
            while not closed and time.monotonic() - began < 60:
                # Once the service has closed its side, what it sent before is taken at once.
                ended = any(state != "01" for state, _ in lanes.server_sockets(port, client_port))
                taken = 0
                while not closed and (ended or taken < 1 << 19):  # else half a megabyte each half second
                    part = slow.recv(1 << 16)
                    closed = not part
                    taken += len(part)
                received += taken
                if not closed:
                    time.sleep(0.5)
        except OSError:
            closed = True
        slow.close()
        check(closed and received < 12000000, "a reader that trickles is closed with its answer of 16 MB not taken: "
              "%d bytes in %.1f s" % (received, time.monotonic() - began))
    finally:
        service.stop()


# The most of its answers untaken that a connection may hold while its next request is read
# (the service's bound); the answer to that request may take it a little past.
UNTAKEN_BYTES = 64 << 10


def unread_pipelined(program, pg_dir, failures):
    """Requests sent on one connection ahead of their answers (pipelined), each connection on an
    address of its own, all at once: a client that takes none of its answers (through a small
    receive buffer) has its connection closed by the service at the send timeout (3 s; the
    header timeout is far longer), however many it sent, and its side of the connection never
    holds more than the service's bound of them meanwhile; a client that takes them, at once or
    a part every half second for longer than the send timeout, gets every answer."""
    check = failures.check
    timeout = 3
    service = Service(program, pg_dir, "front_tests", ["--send-timeout-seconds", str(timeout),
                                                       "--header-timeout-seconds", "600"])
    cases = (  # what, requests sent, how its client takes their answers
        # All answered, their answers in the sockets' buffers: the connection waits for its next.
        ("100 requests, no answer taken", 100, "none"),
        # More than the buffers hold.
        ("2,000 requests, no answer taken", 2000, "none"),
        ("2,000 requests, their answers taken", 2000, "at once"),
        ("1,000 requests, their answers taken a part every half second", 1000, "slowly"),
    )
    outcomes = {}
    try:
        port = port_of(service)

        def run_case(n, what, count, taking):
            connection = socket.socket()
            if taking == "none":
                connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            connection.settimeout(60)
            connection.bind(("127.0.%d.1" % (70 + n), 0))
            connection.connect(("127.0.0.1", port))
            connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n" * count)
            client_port = connection.getsockname()[1]
            if taking == "none":
                # Until the service's side is no longer established (its client never reads the end).
                most, began = 0, time.monotonic()
                while time.monotonic() - began < timeout + 30:
                    sides = lanes.server_sockets(port, client_port)
                    if not sides or sides[0][0] != "01":
                        break
                    most = max(most, sides[0][1])
                    time.sleep(0.05)
                outcomes[what] = (not sides or sides[0][0] != "01", most)
            else:
                received = b""
                try:
                    while received.count(b"HTTP/1.1 404") < count:
                        part = connection.recv(16384 if taking == "slowly" else 1 << 20)
                        if not part:
                            break
                        received += part
                        if taking == "slowly":
                            time.sleep(0.5)
                except OSError:
                    pass
                outcomes[what] = received.count(b"HTTP/1.1 404")
            connection.close()

        threads = [threading.Thread(target=run_case, args=(n,) + case) for n, case in enumerate(cases)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for what, count, taking in cases:
            outcome = outcomes.get(what)
            if taking == "none":
                closed, most = outcome or (False, 0)
                check(closed, "%s: its connection is closed at the send timeout" % what)
                check(most <= UNTAKEN_BYTES + 1024, "%s: its connection held at most %d bytes of its answers"
                      % (what, most))
            else:
                check(outcome == count, "%s: %r of %d answers" % (what, outcome, count))
    finally:
        service.stop()


def open_files(pid):
    """The process's soft and hard limits of open files."""
    with open("/proc/%d/limits" % pid) as limits:
        line = next(line for line in limits if line.startswith("Max open files"))
    return tuple(int(value) for value in line.split()[3:5])


def descriptor_limit(program, pg_dir, failures):
    """The soft limit of open files raised to the hard one; a --max-connections the limit
    cannot hold refused at start, the default lowered to what it holds."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests", ["--max-connections", "100"], open_files=(64, 256))
    try:
        check(open_files(service.process.pid) == (256, 256), "the soft limit raised: %r" % (open_files(service.process.pid),))
    finally:
        service.stop()
    try:
        Service(program, pg_dir, "front_tests", ["--max-connections", "250"], open_files=(256, 256)).stop()
        check(False, "a --max-connections past the limit is refused at start")
    except RuntimeError as refusal:
        check("--max-connections 250 needs" in str(refusal) and "limit is 256" in str(refusal),
              "its refusal says why: %s" % refusal)
    service = Service(program, pg_dir, "front_tests", [], open_files=(256, 256))
    try:
        check("--max-connections is " in service.log() and service.call("GET", "/nothing")[0] == 404,
              "the default is lowered to what the limit holds: %s" % service.log())
    finally:
        service.stop()


def out_of_descriptors(program, pg_dir, failures):
    """Once the descriptors run out, a connection waits, the failed accept is logged, and the
    connection is answered as soon as descriptors are free again; the service goes on taking
    connections."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests", ["--max-connections", "100"], open_files=(256, 256))
    try:
        pid, port = service.process.pid, port_of(service)
        check(service.call("GET", "/nothing")[0] == 404, "answered before")
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (len(os.listdir("/proc/%d/fd" % pid)), 256))
        waiting = request_from(port, "127.0.0.31")
        check(wait_for(lambda: "could not be taken" in service.log()), "the failed accept is logged: %s" % service.log())
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (256, 256))
        answer = first_bytes(waiting)
        check(answer == b"HTTP/1.1 404", "the waiting connection is answered once descriptors are free: %r" % answer)
        answers = [first_bytes(request_from(port, "127.0.0.32")) for _ in range(3)]
        check(answers == [b"HTTP/1.1 404"] * 3, "and new ones after it: %r" % answers)
    finally:
        service.stop()


def tidied(service, failures):
    """What has expired is dropped now and then: here a failure older than its window."""
    service.account_call("signInWithPassword", {"email": "forgotten@example.org", "password": "wrong"})
    deadline, left = time.monotonic() + 20, "1"
    while left != "0" and time.monotonic() < deadline:
        time.sleep(0.05)
        left = service.sql("SELECT count(*) FROM throttles WHERE subject LIKE 'sign-in:forgotten@example.org%'")
    failures.check(left == "0", "an old failure is dropped: %r" % left)


def caps(service, failures):
    check = failures.check
    port = port_of(service)

    def connect():
        return socket.create_connection(("127.0.0.1", port), timeout=20)

    held = [connect() for _ in range(4)]
    for connection in held:
        connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    answers = [first_bytes(connection) for connection in held]
    check(answers == [b"HTTP/1.1 404"] * 4, "four connections of one client are served: %r" % answers)
    extra = connect()
    extra.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    received, closed = answer_or_close(extra)
    check(closed and not received, "a fifth is closed unanswered: %r" % received[:20])
    held[0].close()
    deadline, received = time.monotonic() + 20, b""
    while not received.startswith(b"HTTP/1.1 404") and time.monotonic() < deadline:
        again = connect()  # until the service has seen the closed one go: one refused is closed unanswered
        again.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
        received = first_bytes(again)
    check(received.startswith(b"HTTP/1.1 404"), "one closed, another is served")
    for connection in held[1:]:
        connection.close()


def ended_while_idle(connection):
    """Whether the service has ended a kept-alive connection before its next request is sent."""
    if not select.select([connection], [], [], 0)[0]:
        return False
    try:
        return connection.recv(1, socket.MSG_PEEK) == b""
    except ConnectionResetError:
        return True


def stops(service, failures, round, processes):
    """SIGTERM while reads of large answers (made off the loop) and small ones are served on
    several connections, kept alive or new for each read: each read sent is answered in full,
    each connection is refused or ended while idle or before its request is read (never once the
    service has taken a request), and the service ends with status 0."""
    check = failures.check
    serving = Service(service.program, service.pg_dir, "front_tests", ["--processes", str(processes)])
    user = serving.sign_up("stop-%d-%d@example.org" % (round, time.time_ns()), "password-1")
    base = "/authenticated-users/%s" % user["localId"]
    many = {"m%03d" % i: {"t": "x" * 1000} for i in range(300)}
    check(serving.node("PATCH", base[1:] + "/many", user["idToken"], many)[0] == 200, "300 records written")
    serving.node("PUT", base[1:] + "/one/k", user["idToken"], {"a": 1})
    expected = {"/many.json": many, "/one.json": {"k": {"a": 1}}}
    host, port = "127.0.0.1", port_of(serving)
    lock, answered, outcomes = threading.Condition(), [0] * 6, []
    what = "a stop under reads (round %d, %d processes)" % (round, processes)

    def reader(index):
        keep = index % 2 == 0
        connection = None
        for n in range(100000):
            path = base + ("/many.json" if n % 2 else "/one.json")
            try:
                if connection is None:
                    connection = http.client.HTTPConnection(host, port, timeout=60)
                    connection.connect()
                elif ended_while_idle(connection.sock):
                    return outcomes.append("closed")
            except (ConnectionRefusedError, ConnectionResetError):
                # No longer taken: refused, or reset in the backlog of the socket the stop shut.
                return outcomes.append("closed")
            try:
                connection.request("GET", path + "?auth=" + user["idToken"])
                reply = connection.getresponse()
                body = json.loads(reply.read())
            except http.client.RemoteDisconnected:
                # Ended in order once the request was read: taken, and never answered.
                return outcomes.append("unanswered")
            except (ConnectionResetError, BrokenPipeError):
                # Reset with the request unread: a closed socket's answer to what it never took.
                return outcomes.append("closed")
            except Exception as fault:  # a cut answer, or one that is not JSON
                return outcomes.append("broken: %r" % fault)
            whole = (reply.status == 200 and body == expected[path[len(base):]]) or \
                    (reply.status == 503 and "error" in body)
            if not whole:
                return outcomes.append("an answer %d %r to %s (read %d, %s)" % (
                    reply.status, str(body)[:80], path[len(base):], n, "kept" if keep else "new"))
            with lock:
                answered[index] += 1
                lock.notify_all()
            if not keep or reply.getheader("Connection", "").lower() == "close":
                connection.close()
                connection = None

    readers = [threading.Thread(target=reader, args=(i,)) for i in range(len(answered))]
    for thread in readers:
        thread.start()
    # The stop comes while every reader reads, the large answers made on the large reads'
    # connection: each reader has had both of its reads answered twice.
    with lock:
        lock.wait_for(lambda: min(answered) >= 4, timeout=120)
    check(lanes.wait_for(lambda: serving.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' "
                                             "AND datname = current_database()" % lanes.LARGE_READS) not in ("", "0")),
          "%s: the large reads have their connection" % what)
    serving.process.send_signal(signal.SIGTERM)
    try:
        status = serving.process.wait(timeout=60)
    except Exception:
        status = "still running"
    for thread in readers:
        thread.join()
    serving.stop()
    check(status == 0, "%s ends with status 0: %r\n%s" % (what, status, serving.log()[-3000:]))
    check(outcomes == ["closed"] * len(readers), "%s answers each read it took in full: %r" % (what, outcomes))


def served_of(port, client, count):
    """Opens `count` connections from the client address, a request on each, all held open at
    once: the connections that are answered (the others are closed unanswered)."""
    held, served = [], []
    for _ in range(count):
        connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(client, 0))
        held.append(connection)
    for connection in held:
        try:
            connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
            if connection.recv(12) == b"HTTP/1.1 404":
                served.append(connection)
        except OSError:
            pass
    return held, served


def steered(service, failures):
    """Four processes on one port hold the cap per client address for the whole service (each
    address reaching one process), and the brakes per address still count every call."""
    check = failures.check
    several = Service(service.program, service.pg_dir, "front_tests",
                      ["--processes", "4", "--connections-per-client", "4", "--signin-free-failures-per-client", "3",
                       "--mail-requests-per-client", "2"])
    try:
        port, held = port_of(several), []
        for client in ("127.0.0.1", "127.0.0.2", "127.0.0.3"):
            opened, served = served_of(port, client, 10)
            held += opened
            check(len(served) == 4, "of 10 connections of %s at 4 processes the cap serves 4: %d" % (client, len(served)))
        for connection in held:
            connection.close()

        def call(name, body):
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60, source_address=("127.0.0.9", 0))
            connection.request("POST", ACCOUNTS + name + "?key=" + API_KEY, json.dumps(body),
                               {"Content-Type": "application/json"})
            reply = connection.getresponse()
            answer = json.loads(reply.read())
            connection.close()
            return "OK" if reply.status == 200 else answer["error"]["message"].split(" ")[0]

        stamp = time.time_ns()
        answers = [call("signInWithPassword", {"email": "steered-%d-%d@example.org" % (stamp, n), "password": "wrong"})
                   for n in range(8)]
        check(answers.count("INVALID_LOGIN_CREDENTIALS") <= 4 and answers[-2:] == ["TOO_MANY_ATTEMPTS_TRY_LATER"] * 2,
              "sign-in failures of one address are braked over four processes: %r" % answers)
        answers = [call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": "mail-%d-%d@example.org" % (stamp, n)})
                   for n in range(5)]
        check(answers.count("OK") <= 2 and answers[-1] == "TOO_MANY_ATTEMPTS_TRY_LATER",
              "reset mails of one address are counted over four processes: %r" % answers)
    finally:
        several.stop()


def send_on(connection, method, path, token, body=None):
    """A request sent on a kept-alive connection."""
    data = json.dumps(body).encode() if body is not None else b""
    connection.sendall(("%s %s.json?auth=%s HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n\r\n"
                        % (method, path, token, len(data))).encode() + data)


def answer_on(connection, within=30):
    """The status and JSON body of the next answer on a kept-alive connection, which stays open;
    (0, None) when the connection was closed or failed before the answer was whole."""
    answers = answers_on(connection, 1, within)
    if not answers:
        return 0, None
    line, _, body = answers[0]
    return int(line.split(b" ")[1]), json.loads(body)


def kept_after_failure(program, pg_dir, failures):
    """A write answered 500 (its statement failed: a trigger refuses its record) keeps its
    connection, and the request sent next on that connection is served for its own path as sent,
    not the failed one's: a read reads its own node, a write writes its own and nothing at the
    other, and a dot segment is refused as a key."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests")
    followers = (  # what follows the failed write: its request, its status and answer (None: any)
        ("a read", "GET", "/read", None, 200, {"r": 1}),
        ("a write", "PUT", "/written", {"w": 2}, 200, {"w": 2}),
        ("a write through a dot segment", "PUT", "/x/../dotted", {"d": 3}, 400, None),
    )
    try:
        user = service.sign_up("kept-%d@example.org" % time.time_ns(), "password-1")
        base, token = "/authenticated-users/%s/kept" % user["localId"], user["idToken"]
        check(service.node("PUT", base[1:] + "/read", token, {"r": 1})[0] == 200, "a record to read written")
        made = service.sql("CREATE FUNCTION front_refuses() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'refused by the check'; END$$; "
                           "CREATE TRIGGER front_refuses BEFORE INSERT OR UPDATE ON records FOR EACH ROW "
                           "WHEN (NEW.fields ? 'refused') EXECUTE FUNCTION front_refuses()")
        check(not made.startswith("error"), "the refusing trigger made: %s" % made)
        for what, method, path, body, status, expected in followers:
            connection = socket.create_connection(("127.0.0.1", port_of(service)))
            send_on(connection, "PUT", base + "/failed", token, {"refused": 1})
            failed = answer_on(connection)
            send_on(connection, method, base + path, token, body)
            answered = answer_on(connection)
            connection.close()
            check(failed[0] == 500 and answered[0] == status and expected in (None, answered[1]),
                  "after a write answered 500 on its connection, %s is served for its own path: %r, then %r"
                  % (what, failed, answered))
        nodes = [service.node("GET", base[1:] + path, token) for path in ("/written", "/failed", "/dotted")]
        check(nodes == [(200, {"w": 2}), (200, None), (200, None)],
              "each write is at its own path, none at the failed one's nor resolved: %r" % nodes)
    finally:
        service.sql("DROP TRIGGER IF EXISTS front_refuses ON records; DROP FUNCTION IF EXISTS front_refuses()")
        service.stop()


def released_and_ended(service, holder):
    """The lock the holder's transaction took let go (when it took one), and the status the
    stopped service ended with ("still running" past a minute); the service stopped either way."""
    if holder:
        holder.stdin.write("COMMIT;\n")
        holder.stdin.close()
        holder.wait(timeout=60)
    try:
        status = service.process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        status = "still running"
    service.stop()
    return status


def own_read_across_stop(program, pg_dir, failures):
    """A read the front answers itself that is still out when the stop begins is answered as the
    server answers the same read across a stop (its status, header names and body, its
    connection closed with it), and the service ends with status 0."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests")
    holder = None
    try:
        user = service.sign_up("own-stop-%d@example.org" % time.time_ns(), "password-1")
        node = "authenticated-users/%s/held" % user["localId"]
        check(service.node("PUT", node, user["idToken"], {"a": 1})[0] == 200, "the record to read written")
        # Read on the loop's lane, not by a worker (which the lock would hold past the stop).
        check(wait_for(lambda: service.node("GET", node, user["idToken"])[0] == 200 and
                       bool(lanes.large_backends(service, lanes.SMALL_READS))), "the lane has its connection")
        holder = subprocess.Popen(["psql", service.conninfo, "-qtA"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True)
        holder.stdin.write("BEGIN;\nLOCK TABLE records IN ACCESS EXCLUSIVE MODE;\nSELECT 'locked';\n")
        holder.stdin.flush()
        check(holder.stdout.readline().strip() == "locked", "the records locked for reads too")
        head = "GET /%s.json?auth=%s HTTP/1.1\r\nHost: x\r\n" % (node, urllib.parse.quote(user["idToken"]))
        reads = []  # the front's own, then the server's (the same head with a Content-Length of 0)
        for extra in ("", "Content-Length: 0\r\n"):
            connection = socket.create_connection(("127.0.0.1", port_of(service)))
            connection.sendall((head + extra + "\r\n").encode())
            reads.append(connection)
        check(wait_for(lambda: service.sql("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                           "AND datname = current_database()") != "0"),
              "the reads wait on the lock")
        service.process.send_signal(signal.SIGTERM)
        answered = []
        for connection in reads:
            with connection:
                answers = answers_on(connection, 1, within=30)
                closed = bool(answers) and connection.recv(1) == b""
                answered.append([(a[0], sorted(a[1]), a[2], closed) for a in answers])
        check(len(answered[0]) == 1 and answered[0] == answered[1],
              "a read the front answers itself across a stop is answered as the server's: %r, then %r" % tuple(answered))
    finally:
        status = released_and_ended(service, holder)
    check(status == 0, "the stop ends with status 0: %r\n%s" % (status, service.log()[-2000:]))


def answer_across_stop(program, pg_dir, failures):
    """Answers given before a stop and written after it (large ones, their clients reading only
    once the stop has begun) keep their connections for the next request, which is answered for
    its own path as sent (a read of another node; a dot segment refused as a key) or refused
    (503), never as the one before it, while a write held on a lock keeps the stop answering;
    and the service ends with status 0."""
    check = failures.check
    service = Service(program, pg_dir, "front_tests")
    holder = None
    try:
        # 8 MB, more than the sockets hold for a reader whose window is 4 kB.
        node, token = lanes.writer(service, "across", 20, "jsonb_build_object('t', repeat('x', 400000))")
        one = node.rsplit("/", 1)[0] + "/one"
        check(service.node("PUT", one, token, {"k": {"a": 1}})[0] == 200, "a small record written")
        check(lanes.warm(service, node, token), "the large reads have their connection")
        holder = subprocess.Popen(["psql", service.conninfo, "-qtA"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True)
        holder.stdin.write("BEGIN;\nLOCK TABLE records IN EXCLUSIVE MODE;\nSELECT 'locked';\n")
        holder.stdin.flush()
        check(holder.stdout.readline().strip() == "locked", "the records locked")

        def held_write():
            try:
                service.node("PUT", one + "/held", token, {"h": 1})
            except OSError:
                pass

        threading.Thread(target=held_write, daemon=True).start()
        check(wait_for(lambda: service.sql("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                           "AND datname = current_database()") == "1"),
              "the held write waits on the lock")
        followers = (  # the next request's path, and its answer (None: any) besides a refusal
            ("a read of another node", "/" + one, 200, {"k": {"a": 1}}),
            ("a read through a dot segment", "/" + node + "/../one", 400, None),
        )
        # Each large answer's first bytes are out: the server has it, the rest waits on its client.
        kept = [lanes.send_get(service, node, token, receive_buffer=4096) for _ in followers]
        check(all(select.select([connection], [], [], 60)[0] for connection in kept), "the large answers begin")
        service.process.send_signal(signal.SIGTERM)

        def refused():
            try:
                socket.create_connection(("127.0.0.1", port_of(service)), timeout=5).close()
                return False
            except OSError:
                return True

        check(wait_for(refused), "the stop has begun")
        for connection, (what, path, _, _) in zip(kept, followers):
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)  # taken at once now
            status, answer = answer_on(connection)
            check(status == 200 and len(answer or {}) == 20, "a large answer taken whole: %d" % status)
            send_on(connection, "GET", path, token)
        for connection, (what, path, status, expected) in zip(kept, followers):
            answered = answer_on(connection)
            connection.close()
            check((answered[0] == status and expected in (None, answered[1])) or answered[0] == 503,
                  "after an answer across the stop, %s is answered for its own path or refused, its "
                  "connection kept for it: %s" % (what, str(answered)[:120]))
    finally:
        status = released_and_ended(service, holder)
    check(status == 0, "the stop ends with status 0: %r\n%s" % (status, service.log()[-2000:]))
