"""The connection table shared between address blocks, each case on a service of its own with a
total of 16 connections: when a few blocks fill it with connections that wait for a head (half
heads, kept-alive connections between requests), a newcomer of another block takes the place of
the one that waited longest in a block holding most; a newcomer whose block holds its fair share
already takes none, and connections that carry a request never give way, the total holding over
every block."""
import socket
import time
import urllib.parse

from harness import Service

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


def stalled_body(service, port, source):
    """A connection whose request's head the service has read (it asks for the body), its body
    not sent."""
    if not hasattr(service, "writer"):
        service.writer = service.sign_up("held-%d@example.org" % time.time_ns(), "password-1")
    user = service.writer
    connection = connect(port, source)
    connection.sendall(("PUT /authenticated-users/%s/notes/held.json?auth=%s HTTP/1.1\r\nHost: x\r\n"
                        "Content-Type: application/json\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n"
                        % (user["localId"], urllib.parse.quote(user["idToken"]))).encode())
    return connection if connection.recv(25).startswith(b"HTTP/1.1 100") else None


def closed_by_service(connection):
    """Whether the service has closed the connection (what it still sent before is read)."""
    connection.setblocking(False)
    try:
        while True:
            part = connection.recv(65536)
            if not part:
                return True
    except BlockingIOError:
        return False
    except OSError:
        return True
    finally:
        connection.setblocking(True)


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
    before, check = len(failures.found), failures.check
    # Each case: the service's caps, how its connections are held and from where (in the order
    # they are opened), then newcomers, whether each is served, and which of the held connections
    # are closed by then.
    cases = (
        # The block that gave way, then below its fair share, takes back none of the others'.
        ("four blocks at their caps with half heads", ["--connections-per-client", "2"], half_head,
         sources(4, 2, 2, 90), (("127.0.94.1", True, [0]), ("127.0.90.1", False, [0]))),
        ("four blocks at their caps kept alive between requests", ["--connections-per-client", "2"], kept_alive,
         sources(4, 2, 2, 90), (("127.0.94.1", True, [0]),)),
        # Blocks of 6, 8 and 2 within their caps: the first's newcomer is past its fair share of a
        # third, another block's takes the place of the oldest of the block holding most.
        ("three blocks within their caps with half heads",
         ["--connections-per-client", "4", "--connections-per-block", "12"], half_head,
         ["127.0.90.1"] * 4 + ["127.0.90.2"] * 2 + sources(1, 2, 4, 91) + ["127.0.92.1"] * 2,
         (("127.0.90.3", False, []), ("127.0.93.1", True, [6]))),
        ("four blocks with requests under way", ["--connections-per-client", "2"], stalled_body, sources(4, 2, 2, 90),
         (("127.0.94.1", False, []),)),
    )
    for what, caps, hold, opened, newcomers in cases:
        service = Service(program, pg_dir, "front_tests", ["--max-connections", str(TOTAL)] + caps + TIMEOUTS)
        held, kept = [], []
        try:
            port = port_of(service)
            held = [hold(service, port, source) for source in opened]
            if not all(held):
                check(False, "%s: the %d connections are held: %r" % (what, TOTAL, held))
                continue
            for newcomer, answered, closed in newcomers:
                got, connection = served(port, newcomer)
                kept.append(connection)
                now = [n for n, connection in enumerate(held) if closed_by_service(connection)]
                check(got == answered and now == closed, "%s: %s is %s (closed of those held: %r, expected %r)"
                      % (what, newcomer, "served" if got else "refused", now, closed))
        finally:
            for connection in held + kept:
                if connection:
                    connection.close()
            service.stop()
    failures.found[before:] = ["connections: " + what for what in failures.found[before:]]

