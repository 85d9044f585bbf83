"""Heads the HTTP server does not read and addresses it prints: a request line longer than the
server reads (64 kB) is answered 414 and headers that long 431 (on a new connection), rather
than a reset; a service on an IPv6 address prints a URL that names it in
brackets, and answers there."""
import socket

from harness import Service


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def answer_to(port, requests):
    """What the service sends on one connection to the requests, sent one after the other, until it closes."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=20)
    received = b""
    try:
        for request in requests:
            connection.sendall(request)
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


def heads(service, failures):
    check = failures.check
    port = port_of(service)
    long_line = b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"
    long_headers = b"GET /nothing HTTP/1.1\r\nHost: x\r\nX-Long: " + b"b" * 70000 + b"\r\n\r\n"
    for what, requests, status in (("a long request line", [long_line], b"414"),
                                   ("long headers", [long_headers], b"431")):
        received = answer_to(port, requests)
        last = received.rsplit(b"HTTP/1.1 ", 1)[-1]
        check(last.startswith(status) and b"<" not in received[-200:] and b'"error"' in last,
              "%s is answered %s: %r" % (what, status.decode(), received[-200:]))
    status, _ = service.call("GET", "/nothing")
    check(status == 404, "the service answers on after them: %d" % status)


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
    before = len(failures.found)
    service = Service(program, pg_dir, "front_tests")
    try:
        heads(service, failures)
    except Exception as fault:
        failures.check(False, "broke off: %r" % fault)
    finally:
        service.stop()
    try:
        six(program, pg_dir, failures)
    except Exception as fault:
        failures.check(False, "broke off: %r" % fault)
    failures.found[before:] = ["heads: " + what for what in failures.found[before:]]
