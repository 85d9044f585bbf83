"""The connection table shared between address prefixes, each case on a service of its own (a
table of 16 connections unless it says): when
a few blocks fill it with connections that wait on their clients (half heads, bodies being
read, kept-alive connections between requests), a newcomer of another block takes the place of
the one that waited longest in the block holding most beyond its share (an answer not yet taken
too), and a newcomer of a
block at its share takes the place of one of the address holding most in it; a newcomer whose
own address holds most takes none, and the total holds over every block. A bystander on a block
of its own is served beside a table held by bodies from four blocks, and by half heads from
4,096 blocks of one connection each, however their connections are reopened."""
import os
import resource
import socket
import time
import urllib.parse

from harness import Service, service_sides

TOTAL = 16
# Long enough that no deadline closes a connection while a case runs.
TIMEOUTS = ["--header-timeout-seconds", "120", "--body-timeout-seconds", "120"]


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def sources(blocks, addresses, each, first):
    """The client addresses of `blocks` blocks (127.0.FIRST.0/24 on) of `addresses` addresses,
    each address `each` times, in the order they are opened."""
    return ["127.0.%d.%d" % (first + block, 1 + address) for block in range(blocks) for address in range(addresses)
            for _ in range(each)]


def connect(port, source):
    return socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(source, 0))


def answer(connection):
    """The answer's head and body, or what came until the connection closed (b"" for nothing)."""
    received = b""
    try:
        while b"\r\n\r\n" not in received:
            part = connection.recv(65536)
            if not part:
                return received
            received += part
        head, body = received.split(b"\r\n\r\n", 1)
        length = [int(line.split(b":")[1]) for line in head.split(b"\r\n")
                  if line.lower().startswith(b"content-length")]
        while length and len(body) < length[0]:
            part = connection.recv(65536)
            if not part:
                break
            body += part
        return head + b"\r\n\r\n" + body
    except OSError:
        return received


def half_head(service, port, source):
    connection = connect(port, source)
    connection.sendall(b"GET /nothing HTTP/1.1\r\nHo")
    return connection


def kept_alive(service, port, source):
    """A connection whose request is answered, left open for its next."""
    connection = connect(port, source)
    connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    received = answer(connection)
    return connection if received.startswith(b"HTTP/1.1 404") else None


def stalled_body(service, port, source, length=10, sent=b""):
    """A connection whose request's head the service has read (it asks for the body), `sent` of
    its body of `length` bytes sent."""
    if not hasattr(service, "writer"):
        service.writer = service.sign_up("held-%d@example.org" % time.time_ns(), "password-1")
    user = service.writer
    connection = connect(port, source)
    try:
        connection.sendall(("PUT /authenticated-users/%s/notes/held.json?auth=%s HTTP/1.1\r\nHost: x\r\n"
                            "Content-Type: application/json\r\nContent-Length: %d\r\nExpect: 100-continue\r\n\r\n"
                            % (user["localId"], urllib.parse.quote(user["idToken"]), length)).encode())
        if not connection.recv(25).startswith(b"HTTP/1.1 100"):
            connection.close()
            return None
        connection.sendall(sent)
    except OSError:
        connection.close()
        return None
    return connection


def unread_answer(service, port, source):
    """A connection whose answer of 5.4 MB (more than the kernel's send buffer takes) is being
    written, its client having read its first bytes only (through a small receive buffer)."""
    if not hasattr(service, "large_reader"):
        user = service.sign_up("large-%d@example.org" % time.time_ns(), "password-1")
        node = "authenticated-users/%s/notes" % user["localId"]
        for n in range(6):
            if service.node("PUT", "%s/large%d" % (node, n), user["idToken"], {"t": "x" * 900000})[0] != 200:
                return None
        service.large_reader = (node, user["idToken"])
    node, token = service.large_reader
    connection = socket.socket()
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    connection.settimeout(20)
    connection.bind((source, 0))
    connection.connect(("127.0.0.1", port))
    connection.sendall(("GET /%s.json?auth=%s HTTP/1.1\r\nHost: x\r\n\r\n" % (node, urllib.parse.quote(token))).encode())
    return connection if connection.recv(12) == b"HTTP/1.1 200" else None


def large_body(service, port, source):
    """A body of 1,000,000 bytes of which one is sent."""
    return stalled_body(service, port, source, 1000000, b"{")


def closed_by_service(sides, connection):
    """Whether the service has closed its side of the connection (`sides`: service_sides)."""
    try:
        return sides.get(connection.getsockname(), "gone") != "01"
    except OSError:
        return True


def served(port, source):
    """Whether a request on a new connection from the source is answered, and the connection,
    kept open as a client that goes on does."""
    connection = connect(port, source)
    try:
        connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    except OSError:
        pass
    return answer(connection).startswith(b"HTTP/1.1 404"), connection


def run(program, pg_dir, failures):
    before, check, began = len(failures.found), failures.check, time.monotonic()
    # Each case: the service's caps, how its connections are held and from where (in the order
    # they are opened), then newcomers, whether each is served, and which of the held connections
    # are closed by then.
    cases = (
        # The block that gave way, then below its fair share, takes back none of the others'.
        ("four blocks at their caps with half heads", ["--connections-per-client", "2"], half_head,
         sources(4, 2, 2, 90), (("127.0.94.1", True, [0]), ("127.0.90.1", False, [0]))),
        ("four blocks at their caps kept alive between requests", ["--connections-per-client", "2"], kept_alive,
         sources(4, 2, 2, 90), (("127.0.94.1", True, [0]),)),
        # Blocks of 6, 8 and 2 within their caps: the first's newcomer is past its block's fair share
        # of a third and takes the place of the oldest of the address holding most in it, another
        # block's that of the oldest of the block holding most; an address holding most of its
        # block takes none.
        ("three blocks within their caps with half heads",
         ["--connections-per-client", "4", "--connections-per-block", "12"], half_head,
         ["127.0.90.1"] * 4 + ["127.0.90.2"] * 2 + sources(1, 2, 4, 91) + ["127.0.92.1"] * 2,
         (("127.0.90.3", True, [0]), ("127.0.93.1", True, [0, 6]), ("127.0.90.1", False, [0, 6]))),
        ("four blocks with bodies being read", ["--connections-per-client", "2"], stalled_body, sources(4, 2, 2, 90),
         (("127.0.94.1", True, [0]), ("127.0.90.1", False, [0]))),
        # A table of two, of answers of 5.4 MB each.
        ("a block with answers unread", ["--connections-per-client", "2", "--max-connections", "2"],
         unread_answer, sources(1, 1, 2, 90), (("127.0.91.1", True, [0]), ("127.0.90.1", False, [0]))),
    )
    for what, caps, hold, opened, newcomers in cases:
        total = ["--max-connections", str(TOTAL)] if "--max-connections" not in caps else []
        service = Service(program, pg_dir, "front_tests", total + caps + TIMEOUTS)
        held, kept = [], []
        try:
            port = port_of(service)
            held = [hold(service, port, source) for source in opened]
            if not all(held):
                check(False, "%s: the %d connections are held: %r" % (what, len(opened), held))
                continue
            for newcomer, answered, closed in newcomers:
                got, connection = served(port, newcomer)
                kept.append(connection)
                sides = service_sides(port)
                now = [n for n, connection in enumerate(held) if closed_by_service(sides, connection)]
                check(got == answered and now == closed, "%s: %s is %s (closed of those held: %r, expected %r)"
                      % (what, newcomer, "served" if got else "refused", now, closed))
        finally:
            for connection in held + kept:
                if connection:
                    connection.close()
            service.stop()
    bystanders(program, pg_dir, failures)
    failures.found[before:] = ["connections: " + what for what in failures.found[before:]]
    print("connections: %.1f s" % (time.monotonic() - began))



def held_by_service(service, count):
    """Waits until the service holds `count` more descriptors than when it was taken to hold none
    of the check's (its connections taken)."""
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        if len(os.listdir("/proc/%d/fd" % service.process.pid)) >= service.idle_descriptors + count:
            return True
        time.sleep(0.01)
    return False


def bystanders(program, pg_dir, failures):
    """A bystander on a block of its own opens 10 connections one after another beside a full
    table, each reopened by its holder as soon as the service closes it: 9 of them at least are
    served, beside bodies being read from 4 /24s of 32 addresses each (Content-Length 1,000,000,
    one byte sent), and beside half heads from 4,096 /24s of one connection each."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    cases = (
        ("bodies being read from 4 blocks", 256, large_body, sources(4, 32, 2, 90), "127.0.94.1"),
        ("half heads from 4,096 blocks", 4096, half_head,
         ["127.%d.%d.1" % (wide, block) for wide in range(16) for block in range(256)], "127.200.0.1"),
    )
    try:
        for what, total, hold, opened, bystander in cases:
            service = Service(program, pg_dir, "front_tests", ["--max-connections", str(total)] + TIMEOUTS)
            held = []
            try:
                service.idle_descriptors = len(os.listdir("/proc/%d/fd" % service.process.pid))
                port = port_of(service)
                held = [hold(service, port, source) for source in opened]
                if not all(held) or not held_by_service(service, total):
                    failures.check(False, "%s: the %d connections are held (%d)" % (what, total, sum(map(bool, held))))
                    continue
                answered = 0
                for _ in range(10):
                    got, connection = served(port, bystander)
                    answered += got
                    connection.close()
                    sides = service_sides(port)
                    for n, connection in enumerate(held):  # each one closed is opened again
                        if connection is None or closed_by_service(sides, connection):
                            if connection:
                                connection.close()
                            held[n] = hold(service, port, opened[n])
                failures.check(answered >= 9, "%s: a bystander is served %d of 10 new connections" % (what, answered))
            finally:
                for connection in held:
                    if connection:
                        connection.close()
                service.stop()
    finally:
        resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))
