"""Heads the HTTP server does not read, heads that come in pieces, and addresses it prints: a
request line longer than the server reads (64 kB) is answered 414 and headers that long 431 (on
a new connection), rather than a reset, whether they come in one write or in many; the page of
the mailed links answers those, and its other errors, with a page of its own; a partial head
held, or left by a client that closed, holds up no other connection, spins no core and stops no
stop, costs its connection one descriptor, and the header timeout closes it; connections that
wait for a head add nothing to what the loop watches at each turn; a service on an
IPv6 address prints a URL that names it in brackets, and answers there."""
import os
import signal
import socket
import subprocess
import time

from harness import Service, run_parts, service_sides

# Long enough that a loaded machine answers others well within it, beside a head held.
HEADER_TIMEOUT = 6


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def answer_to(port, requests, gap=0.0):
    """What the service sends on one connection to the requests, sent one after the other (`gap`
    seconds apart), until it closes."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20)
    received = b""
    try:
        for request in requests:
            connection.sendall(request)
            time.sleep(gap)
        while True:
            part = connection.recv(65536)
            if not part:
                break
            received += part
    except OSError as fault:
        received += b" <%r>" % fault
    finally:
        connection.close()
    return received


def in_pieces(data, size):
    return [data[at:at + size] for at in range(0, len(data), size)]


def answered(port, source="127.0.0.1"):
    """Whether a request on a new connection is answered."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(source, 0))
    try:
        connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        return connection.recv(12) == b"HTTP/1.1 404"
    except OSError:
        return False
    finally:
        connection.close()


def processes_of(service):
    """The service's process and its children."""
    found = [service.process.pid]
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % name) as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == service.process.pid:
                    found.append(int(name))
        except OSError:
            pass
    return found


def descriptors_of(service):
    """The descriptors the service's processes hold."""
    total = 0
    for pid in processes_of(service):
        try:
            total += len(os.listdir("/proc/%d/fd" % pid))
        except OSError:
            pass
    return total


def wait_for(condition, within=30):
    deadline = time.monotonic() + within
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.01)
    return condition()


def partial_heads(service, sources, start=b"GET /", more=b"nothi"):
    """Connections from the sources, each with the start of a head sent, then once the service
    has taken them all (and read what came with them) a piece more without a line end: what
    comes after a connection is taken is what a watch of it sees."""
    before = descriptors_of(service)
    held = []
    for source in sources:
        connection = socket.create_connection(("127.0.0.1", port_of(service)), timeout=20, source_address=(source, 0))
        connection.sendall(start)
        held.append(connection)
    wait_for(lambda: descriptors_of(service) >= before + len(held))
    for connection in held:
        connection.sendall(more)
    return held


def running(pids):
    """How many of the processes' loops (their main threads) are running or ready to run now,
    rather than waiting in their poll."""
    count = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                count += stat.read().rsplit(")", 1)[1].split()[0] == "R"
        except OSError:
            pass
    return count


def beside(service, sources, rounds=5, held=()):
    """Whether a new connection from each source is answered, `rounds` times a fifth of a second
    apart, while the connections `held` stay open (the service's side of each established), and
    whether the service's loops were seen waiting in their polls in most of the looks taken
    between the rounds (a loop that spins is always running, or ready to run on a loaded
    machine, however little of a core it gets)."""
    port, pids = port_of(service), processes_of(service)
    answers, looks, busy = [], 0, 0
    for _ in range(rounds):
        answers += [answered(port, source) for source in sources]
        for _ in range(10):
            time.sleep(0.02)
            looks, busy = looks + len(pids), busy + running(pids)
    sides = service_sides(port)
    kept = [sides.get(connection.getsockname()) == "01" for connection in held]
    return all(answers) and all(kept), busy < looks / 2, "%d of %d answered, %d of %d held open, the loop " \
        "running at %d of %d looks" % (answers.count(True), len(answers), kept.count(True), len(kept), busy, looks)


def heads(service, failures):
    """Heads too large, in one write and in pieces (a real network cuts a long line into segments)."""
    check = failures.check
    port = port_of(service)
    long_line = b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"
    long_headers = b"GET /nothing HTTP/1.1\r\nHost: x\r\nX-Long: " + b"b" * 70000 + b"\r\n\r\n"
    for what, head, status in (("a long request line", long_line, b"414"), ("long headers", long_headers, b"431")):
        for how, requests in (("in one write", [head]), ("in pieces of 1,000 bytes", in_pieces(head, 1000))):
            received = answer_to(port, requests, 0.001 if len(requests) > 1 else 0)
            last = received.rsplit(b"HTTP/1.1 ", 1)[-1]
            check(last.startswith(status) and b"<" not in received[-200:] and b'"error"' in last,
                  "%s %s is answered %s: %r" % (what, how, status.decode(), received[-200:]))
    # A request line in two segments 0.2 s apart, while another connection is served.
    split = answer_to(port, [b"GET /nothi", b"ng HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"], 0.2)
    check(split.startswith(b"HTTP/1.1 404"), "a request line in two segments is answered: %r" % split[:40])
    status, _ = service.call("GET", "/nothing")
    check(status == 404, "the service answers on after them: %d" % status)


def held(service, failures):
    """A partial head held, or left by a client that closed: others are answered, no core spins,
    and the header timeout closes the one held."""
    check = failures.check
    port = port_of(service)
    for what, more, leave in (("a partial request line held", b"nothi", False),
                              ("half a head held", b"nothing HTTP/1.1\r\nHo", False),
                              ("a partial request line whose client closed", b"nothi", True)):
        attacker = partial_heads(service, ["127.0.0.1"], more=more)[0]
        if leave:
            attacker.close()
        served, calm, how = beside(service, ["127.0.0.2"], 3, () if leave else (attacker,))
        check(served, "beside %s another connection is answered while it is held: %s" % (what, how))
        check(calm, "beside %s no core spins: %s" % (what, how))
        if leave:
            continue
        began, received, closed = time.monotonic(), b"", False
        try:
            while True:
                part = attacker.recv(65536)
                if not part:
                    closed = True
                    break
                received += part
        except ConnectionResetError:
            closed = True
        except OSError:
            pass
        attacker.close()
        check(closed and time.monotonic() - began < HEADER_TIMEOUT + 5,
              "%s is closed at the header timeout: %r after %.1f s" % (what, received[:40], time.monotonic() - began))


def descriptors(service, failures):
    """Each connection holding half a head costs the service one descriptor, its socket."""
    pid, port = service.process.pid, port_of(service)
    before = len(os.listdir("/proc/%d/fd" % pid))
    halves = []
    for n in range(40):
        connection = socket.create_connection(("127.0.0.1", port), source_address=("127.0.0.%d" % (10 + n % 4), 0))
        connection.sendall(b"GET /nothing HTTP/1.1\r\nHo")
        halves.append(connection)
    status, _ = service.call("GET", "/nothing")  # once answered, the 40 before it have been taken
    held = len(os.listdir("/proc/%d/fd" % pid)) - before
    for connection in halves:
        connection.close()
    failures.check(status == 404 and held <= 40 + 3, "40 connections with half a head hold %d descriptors" % held)


# The system calls that wait on many descriptors at once, by machine (each takes their number second).
POLLS = {"x86_64": (7, 271), "aarch64": (73,), "riscv64": (73,)}


def polled(service):
    """The most descriptors that one of the service's threads was seen waiting on in one poll,
    looked at until each process's loop (its main thread) was seen in its poll three times, a
    hundred times over a second at most (None where the kernel does not tell)."""
    calls, most = POLLS.get(os.uname().machine, ()), None
    seen = {}
    for _ in range(100):
        pids = processes_of(service)
        for pid in pids:
            try:
                tasks = os.listdir("/proc/%d/task" % pid)
            except OSError:
                continue
            for task in tasks:
                try:
                    with open("/proc/%d/task/%s/syscall" % (pid, task)) as call:
                        fields = call.read().split()
                except OSError:
                    continue
                if len(fields) > 2 and fields[0].isdigit() and int(fields[0]) in calls:
                    most = max(most or 0, int(fields[2], 16))
                    if task == str(pid):
                        seen[pid] = seen.get(pid, 0) + 1
        if all(seen.get(pid, 0) >= 3 for pid in pids):
            break
        time.sleep(0.01)
    return most


def half_head(port, source):
    connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(source, 0))
    connection.sendall(b"GET /nothing HTTP/1.1\r\nHo")
    return connection


def kept_between_requests(port, source):
    """A connection whose request is answered, left open for its next."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20, source_address=(source, 0))
    connection.sendall(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
    received = b""
    while not received.endswith(b'"Not found"}'):
        part = connection.recv(65536)
        if not part:
            break
        received += part
    return connection


def watched(service, failures):
    """Connections that wait for a head, their first or the next on a kept-alive connection, add
    nothing to what the loop watches at each turn: beside 64 of them it polls as many descriptors
    as without them (a loop that watched each would poll 64 more, and each turn would cost as much
    more)."""
    port = port_of(service)
    for what, hold in (("half heads", half_head), ("kept-alive connections between requests", kept_between_requests)):
        alone, before = polled(service), descriptors_of(service)
        if alone is None:
            print("heads: no thread of the service is seen polling here, what its loop watches is not checked")
            return
        held = [hold(port, "127.0.0.%d" % (30 + n % 4)) for n in range(64)]
        wait_for(lambda: descriptors_of(service) >= before + len(held))
        beside = polled(service)
        failures.check(beside < alone + 16,
                       "beside 64 %s the loop polls %d descriptors, %d without them" % (what, beside, alone))
        for connection in held:
            connection.close()
        wait_for(lambda: polled(service) <= alone, 10)


def stop_while_held(program, pg_dir, failures):
    """With partial heads held on connections from many addresses (so that each process has
    some), other clients are answered while they are held, no core spins, and SIGTERM still stops
    the service, alone and with four processes."""
    check = failures.check
    for processes in (1, 4):
        service = Service(program, pg_dir, "front_tests", ["--processes", str(processes)])
        try:
            attackers = partial_heads(service, ["127.0.0.%d" % (20 + n) for n in range(16)])
            served, calm, how = beside(service, ["127.0.0.%d" % (60 + n) for n in range(8)], 2, attackers)
            check(served, "%d processes: beside 16 partial lines others are answered while they are held: %s"
                  % (processes, how))
            check(calm, "%d processes: beside 16 partial lines no core spins: %s" % (processes, how))
            service.process.send_signal(signal.SIGTERM)
            try:
                status = service.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                status = "still running"
            check(status == 0, "%d processes: SIGTERM stops the service beside them: %r" % (processes, status))
            for attacker in attackers:
                attacker.close()
        finally:
            service.stop()


def page_answer(received):
    """The status, headers (names in lower case) and text of an answer."""
    head, _, body = received.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    try:
        status = int(lines[0].split()[1])
    except (IndexError, ValueError):
        status = 0
    headers = dict((name.strip().lower(), value.strip()) for name, _, value in (line.partition(":") for line in lines[1:]))
    return status, headers, body.decode("utf-8", "replace")


def chunked_form(port):
    """A chunked form sent until the service closes the connection, and what it answered."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20)
    received = b""
    try:
        connection.sendall(b"POST /__/auth/action HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                           b"Content-Type: application/x-www-form-urlencoded\r\n\r\n")
        for _ in range(64):
            connection.sendall(b"4000\r\n" + b"x" * 0x4000 + b"\r\n")
    except OSError:
        pass
    try:
        while True:
            part = connection.recv(65536)
            if not part:
                break
            received += part
    except OSError:
        pass
    connection.close()
    return received


def page_errors(service, failures):
    """Requests for the page of the mailed links get its HTML page for every error, never JSON."""
    check = failures.check
    port = port_of(service)
    link = b"/__/auth/action?mode=resetPassword&oobCode="
    form = b"POST /__/auth/action HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    cases = (
        ("a link too long", answer_to(port, [b"GET " + link + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"]), 414, ""),
        ("a link too long, in pieces",
         answer_to(port, in_pieces(b"GET " + link + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 1000), 0.001), 414, ""),
        ("headers too large",
         answer_to(port, [b"GET " + link + b"x HTTP/1.1\r\nHost: x\r\nCookie: " + b"c" * 70000 + b"\r\n\r\n"]), 431, ""),
        ("a form too large", answer_to(port, [form + b"Content-Length: 100000\r\n\r\n"]), 413, ""),
        ("a form of 2 MB", answer_to(port, [form + b"Content-Length: 2000000\r\n\r\n"]), 413, ""),
        ("a chunked form past its cap", chunked_form(port), 413, ""),
        ("a mangled link (its code not UTF-8)",
         answer_to(port, [b"GET " + link + b"%FF%FE HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"]), 400,
         "This link is not valid"),
        ("a link whose question mark was encoded",
         answer_to(port, [b"GET /__/auth/action%3Fmode%3DresetPassword HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"]),
         400, "This link is not valid"),
        ("another method", answer_to(port, [b"PUT /__/auth/action HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n"
                                            b"Connection: close\r\n\r\n"]), 405, ""),
    )
    for what, received, status, says in cases:
        got, headers, text = page_answer(received)
        check(got == status and headers.get("content-type") == "text/html; charset=utf-8" and
              "default-src 'none'" in headers.get("content-security-policy", "") and text.startswith("<!DOCTYPE html>")
              and says in text and '"error"' not in text,
              "%s gets the page's own %d page: %r" % (what, status, received[:300]))


def six(program, pg_dir, failures):
    try:
        socket.create_server(("::1", 0), family=socket.AF_INET6).close()
    except OSError:
        print("heads: no IPv6 loopback here, its URL is not checked")
        return
    service = Service(program, pg_dir, "front_tests", ["--address", "::1"])
    try:
        failures.check(service.base.startswith("http://[::1]:"), "an IPv6 address in brackets: %r" % service.base)
        status, _ = service.call("GET", "/nothing")
        failures.check(status == 404, "the service answers at that URL: %d" % status)
    finally:
        service.stop()


def run(program, pg_dir, failures):
    before, began = len(failures.found), time.monotonic()
    service = Service(program, pg_dir, "front_tests", ["--header-timeout-seconds", str(HEADER_TIMEOUT)])
    try:
        run_parts((heads, held, descriptors, watched, page_errors), failures, service)
    finally:
        service.stop()
    run_parts((stop_while_held, six), failures, program, pg_dir)
    failures.found[before:] = ["heads: " + what for what in failures.found[before:]]
    print("heads: %.1f s" % (time.monotonic() - began))
