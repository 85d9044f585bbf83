"""Nothing holds up the event loop: password hashing runs off it (while wrong sign-ins are being
hashed, an unrelated read is answered before they are), a refusal written behind an answer that
fills its connection's send side waits for room on its own, and so do the service's lines on a
standard error that nobody reads; beside each, alone and with two processes, other connections
are answered while they wait, no core spins, and SIGTERM ends the service within the five
seconds its stop may take."""
import array
import fcntl
import os
import select
import signal
import socket
import subprocess
import termios
import threading
import time

import heads
import lanes
from harness import Service, run_parts

SEND_TIMEOUT = 8  # long enough for the checks before it, beside both refusals
STOP_WITHIN = 5
F_SETPIPE_SZ = 1031  # Linux: a pipe's capacity
TOO_LARGE = b"PUT /x.json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 5000000\r\n\r\n"


def run(service, failures):
    reader = service.sign_up("reader@example.org", "password-1")
    own = "authenticated-users/%s/notes/k" % reader["localId"]
    service.node("PUT", own, reader["idToken"], {"a": 1})
    finished = []
    lock = threading.Lock()

    def guess(n):
        service.account_call("signInWithPassword", {"email": "guessed-%d@example.org" % n, "password": "wrong"})
        with lock:
            finished.append("sign-in")

    guesses = [threading.Thread(target=guess, args=(n,)) for n in range(8)]
    for thread in guesses:
        thread.start()
    deadline = time.monotonic() + 60
    while not finished and time.monotonic() < deadline:  # the service is now busy hashing the others
        time.sleep(0.001)
    status, _ = service.node("GET", own, reader["idToken"])
    with lock:
        finished.append("read")
    for thread in guesses:
        thread.join()
    failures.check(status == 200 and finished.index("read") < len(finished) - 1,
                   "a read is answered while sign-ins are hashed: %r" % finished)


def received_bytes(connection):
    """The bytes waiting in the connection's receive queue."""
    count = array.array("i", [0])
    fcntl.ioctl(connection, termios.FIONREAD, count)
    return count[0]


def delivered(service, connection):
    """What the service has written on the connection and its client not read: its side's send
    queue and the client's receive queue."""
    queues = lanes.server_sockets(lanes.port_of(service), connection.getsockname()[1])
    return (queues[0][1] if queues else 0) + received_bytes(connection)


def send_side(service, node, token):
    """How many bytes of an answer that the client never reads the connection holds: its answer
    written until nothing more goes in."""
    connection = lanes.send_get(service, node, token)
    held, steady = 0, 0
    while steady < 20 or held == 0:
        now = delivered(service, connection)
        steady, held = (steady + 1 if now == held else 0), now
        time.sleep(0.02)
    connection.close()
    return held


def whole_answer(service, node, token):
    """The bytes of a read's answer, its head with them."""
    connection = lanes.send_get(service, node, token)
    connection.settimeout(60)
    received = b""
    while b"\r\n\r\n" not in received or len(received.split(b"\r\n\r\n", 1)[1]) < int(
            received.lower().split(b"content-length: ", 1)[1].split(b"\r\n", 1)[0]):
        part = connection.recv(1 << 20)
        if not part:
            break
        received += part
    connection.close()
    return len(received)


def filling(service):
    """A node of an account whose answer fills a connection's send side but for less than a
    refusal's bytes, and its token: measured on an answer larger than the send side holds."""
    node, token = lanes.writer(service, "filler", 8, "jsonb_build_object('t', repeat('x', 1000000))")
    lanes.warm(service, node, token)
    room = send_side(service, node, token)
    for key in ("c0004", "c0005", "c0006", "c0007"):
        service.sql("UPDATE records SET fields = '{\"t\":\"\"}' WHERE parent = '%s' AND key = '%s'" % (node, key))
    left = room - 70 - whole_answer(service, node, token)
    service.sql("UPDATE records SET fields = jsonb_build_object('t', repeat('x', %d)) WHERE parent = '%s' AND "
                "key = 'c0003'" % (1000000 + left, node))
    return node, token, room - 70


def filled(service, node, token, source="127.0.0.1"):
    """A connection from `source` whose client reads nothing, with a read whose answer fills its
    send side sent on it and a request behind it that is refused from its head."""
    connection = lanes.send_get(service, node, token, source)
    connection.sendall(TOO_LARGE)
    return connection


def after_reading(connection):
    """What the client reads on the connection until the service closes it."""
    connection.settimeout(20)
    received = b""
    try:
        while True:
            part = connection.recv(1 << 20)
            if not part:
                break
            received += part
    except OSError as fault:
        received += b" <%r>" % fault
    connection.close()
    return received


def ends_on_sigterm(service, failures, what):
    """SIGTERM ends the service with status 0 within the time its stop may take."""
    began = time.monotonic()
    service.process.send_signal(signal.SIGTERM)
    try:
        status = service.process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        status = "still running"
    took = time.monotonic() - began
    failures.check(status == 0 and took < STOP_WITHIN, what + "SIGTERM ends the service: %r after %.1f s" % (status, took))


def refusal_behind_a_full_send_side(program, pg_dir, failures, processes):
    """Beside two connections whose refusals wait behind full send sides; then the refusal
    reaches a client that reads in the end, and a client that never reads has its connection
    closed at the refusal's send deadline. Yields once the reader has read: what is left waits
    for that deadline, and may run beside the next part."""
    check = failures.check
    what = "%d process%s: " % (processes, "es" if processes > 1 else "")
    service = Service(program, pg_dir, "loop_tests", lanes.SIGN_UPS + [
        "--processes", str(processes), "--send-timeout-seconds", str(SEND_TIMEOUT)])
    try:
        for _ in range(3):
            node, token, size = filling(service)
            reader, idle = filled(service, node, token), filled(service, node, token)
            if heads.wait_for(lambda: all(delivered(service, c) >= size for c in (reader, idle)), 5):
                break
            # What a send side holds shrinks while the kernel's socket memory runs short (other
            # programs' connections holding much): measured again, on a node of its own.
            print("loop: the send sides held %d and %d of %d bytes: measured again" %
                  (delivered(service, reader), delivered(service, idle), size))
            reader.close()
            idle.close()
        check(all(delivered(service, c) >= size for c in (reader, idle)),
              what + "the answers fill their send sides: %d and %d of %d bytes" %
              (delivered(service, reader), delivered(service, idle), size))
        served, calm, how = heads.beside(service, ["127.0.0.%d" % (60 + n) for n in range(8)], held=(reader, idle))
        check(served and calm, what + "beside the refusals waiting for room others are answered and no core "
              "spins: " + how)
        received = after_reading(reader)
        check(received.count(b"HTTP/1.1 200") == 1 and b"HTTP/1.1 413" in received[-400:],
              what + "a client that reads in the end gets its answer and the refusal: %r" % received[-200:])
        began, port = time.monotonic(), lanes.port_of(service)
        yield
        check(heads.wait_for(lambda: all(state != "01" for state, _ in lanes.server_sockets(
            port, idle.getsockname()[1])), SEND_TIMEOUT + 10),
            what + "a client that never reads is closed at the refusal's send deadline: %.1f s" %
            (time.monotonic() - began))
        ends_on_sigterm(service, failures, what)
        idle.close()
    finally:
        service.stop()


def unread_log(program, pg_dir, failures):
    """Beside a standard error that is a pipe nobody reads, filled by the lines of a few hundred
    requests; its lines come once the pipe is read."""
    check = failures.check
    for processes in (1, 2):
        what = "%d process%s: " % (processes, "es" if processes > 1 else "")
        taken, given = os.pipe()
        fcntl.fcntl(taken, F_SETPIPE_SZ, 4096)
        service = Service(program, pg_dir, "loop_tests", ["--processes", str(processes)], stderr=given)
        os.close(given)
        try:
            for sources in (["127.0.1.%d" % n for n in range(1, 9)], ["127.0.2.%d" % n for n in range(1, 9)]):
                requests = [threading.Thread(target=pipelined, args=(service, source, 400)) for source in sources]
                for thread in requests:
                    thread.start()
                for thread in requests:
                    thread.join()
            served, calm, how = heads.beside(service, ["127.0.0.%d" % (60 + n) for n in range(8)])
            check(served and calm, what + "beside a standard error nobody reads others are answered and no core "
                  "spins: " + how)
            ends_on_sigterm(service, failures, what)
        finally:
            lines = os.read(taken, 65536) if select.select([taken], [], [], 5)[0] else b""
            service.stop()
            os.close(taken)
        check(b"GET unknown 404" in lines, what + "its lines come once the pipe is read: %r" % lines[:200])


def pipelined(service, source, count):
    """Sends `count` requests on one connection from `source` and reads what comes back."""
    connection = socket.create_connection(("127.0.0.1", lanes.port_of(service)), timeout=10, source_address=(source, 0))
    try:
        connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n" * (count - 1) +
                           b"GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        while connection.recv(1 << 16):
            pass
    except OSError:
        pass
    finally:
        connection.close()


def next_step(part, failures):
    """Runs the part to its next yield (True) or its end; a part that breaks off is a failure of its own."""
    try:
        next(part)
        return True
    except StopIteration:
        return False
    except Exception as fault:
        failures.check(False, "refusal_behind_a_full_send_side broke off: %r" % fault)
        return False


def run_apart(program, pg_dir, failures):
    """The parts on services of their own."""
    before, began = len(failures.found), time.monotonic()
    # Each part's wait for its idle client's send deadline runs beside the next part.
    waiting = []
    for processes in (1, 2):
        part = refusal_behind_a_full_send_side(program, pg_dir, failures, processes)
        if next_step(part, failures):
            waiting.append(threading.Thread(target=next_step, args=(part, failures)))
            waiting[-1].start()
    run_parts((unread_log,), failures, program, pg_dir)
    for thread in waiting:
        thread.join()
    failures.found[before:] = ["loop: " + what for what in failures.found[before:]]
    print("loop.run_apart: %.1f s" % (time.monotonic() - began))
