"""Mail sent where it holds no worker, each on a service of its own whose mail program talks to a
loopback mail server of the check's: one that takes each connection and never greets, one that
greets a byte at a time and never ends its line. Resets and an anonymous account's address link
from three /16s leave sign-ins and sign-ups served; mails past the queue's places are those of the
/16 that holds most, and they, one that waited too long and one whose program passed its deadline
are each logged; a stop ends within its 5 s with a mail under way, and with a write whose
statement waits on a lock for longer."""
import os
import signal
import socket
import subprocess
import threading
import time

from harness import Service

# The mail program: reads the server's greeting line, then hands it the message.
SENDMAIL = """#!/usr/bin/env python3
import socket, sys
with socket.create_connection(("127.0.0.1", %d)) as server:
    if not server.makefile("rb").readline().startswith(b"220"):
        sys.exit(1)
    server.sendall(sys.stdin.buffer.read())
"""
STOP_WITHIN = 5


class MailServer:
    """Takes each connection and keeps it: silent, or sending "2" every 0.1 s (a greeting that
    never ends)."""

    def __init__(self, trickle):
        self.listening = socket.create_server(("127.0.0.1", 0))
        self.port = self.listening.getsockname()[1]
        self.trickle, self.taken, self.kept, self.closed = trickle, 0, [], False
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.closed:
            try:
                connection, _ = self.listening.accept()
            except OSError:
                return
            self.kept.append(connection)
            self.taken += 1
            if self.trickle:
                threading.Thread(target=self._trickle, args=(connection,), daemon=True).start()

    def _trickle(self, connection):
        try:
            while not self.closed:
                connection.sendall(b"2")
                time.sleep(0.1)
        except OSError:
            pass

    def close(self):
        self.closed = True
        self.listening.close()
        for connection in self.kept:
            connection.close()


def call_from(service, address, name, body):
    """An accounts call from a client address of its own: its status and answer."""
    return service.account_call_from(address, name, body)


def until(condition):
    deadline = time.monotonic() + 60
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.02)
    return condition()


def mailing_service(program, pg_dir, database, server, extra):
    service = Service(program, pg_dir, database, ["--account-workers", "2"] + extra)
    # The spooling stand-in replaced by a program that must reach the server.
    with open(os.path.join(service.work, "sendmail"), "w") as f:
        f.write(SENDMAIL % server.port)
    return service


def reset(service, address, email):
    return call_from(service, address, "sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})[0]


def never_greets(program, pg_dir, failures):
    """Mails that wait on the silent server, more than the queue holds, and a stop."""
    check = failures.check
    server = MailServer(trickle=False)
    service = mailing_service(program, pg_dir, "mail_tests", server,
                              ["--mail-queue", "2", "--mail-send-seconds", "60", "--mail-stale-seconds", "600"])
    try:
        for n in range(4):
            service.sign_up("held-%d@example.org" % n, "password-1")
        service.sign_up("honest@example.org", "password-1")
        check(reset(service, "127.1.0.1", "held-0@example.org") == 200, "a reset answered")
        check(until(lambda: server.taken >= 1), "its mail reaches the server")
        # Three more from one /16 take the two places waiting, the third dropped; then an anonymous
        # account's link to a new address from another /16 takes the place of that /16's second.
        answers = [reset(service, "127.3.0.1", "held-%d@example.org" % n) for n in range(1, 4)]
        status, anonymous = call_from(service, "127.2.0.1", "signUp", {"returnSecureToken": True})
        answers.append(call_from(service, "127.2.0.1", "sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL",
                                                                      "idToken": anonymous.get("idToken"),
                                                                      "newEmail": "moved@example.org"})[0])
        check(answers == [200] * 4, "the further resets and the address link answered: %r" % answers)
        signins = [call_from(service, "127.9.0.1", "signInWithPassword",
                             {"email": "honest@example.org", "password": "password-1"})[0] for _ in range(4)]
        check(signins == [200] * 4, "sign-ins served while the mails wait on the server: %r" % signins)
        status, _ = call_from(service, "127.9.0.2", "signUp", {"returnSecureToken": True})
        check(status == 200, "a sign-up served meanwhile: %d" % status)
        check(until(lambda: service.log().count("a reset mail was dropped: 2 mails wait already") == 2) and
              "an address mail was dropped: 2" not in service.log(),
              "of the mails past the queue's two places, the flooding /16's dropped, each logged:\n" + service.log())
        began = time.monotonic()
        service.process.send_signal(signal.SIGTERM)
        try:
            status = service.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            status = None
        took = time.monotonic() - began
        check(status == 0 and took < STOP_WITHIN + 2,
              "a stop with a mail under way ends within its %d s: status %r after %.1f s" % (STOP_WITHIN, status, took))
        log = service.log()
        check("a reset mail was not sent: the service stopped" in log and
              "a reset mail was dropped: the service stopped" in log and
              "an address mail was dropped: the service stopped" in log,
              "the mail under way ended and those waiting dropped, each logged:\n" + log)
    finally:
        service.stop()
        server.close()


def trickles(program, pg_dir, failures):
    """A program whose server greets a byte at a time is ended at its deadline; the mail that
    waited behind it meanwhile is dropped as stale."""
    check = failures.check
    server = MailServer(trickle=True)
    service = mailing_service(program, pg_dir, "mail_stale_tests", server,
                              ["--mail-send-seconds", "2", "--mail-stale-seconds", "1"])
    try:
        for n in range(2):
            service.sign_up("slow-%d@example.org" % n, "password-1")
        service.sign_up("honest@example.org", "password-1")
        answers = [reset(service, "127.%d.0.1" % (n + 1), "slow-%d@example.org" % n) for n in range(2)]
        check(answers == [200, 200], "two resets answered: %r" % answers)
        status, _ = call_from(service, "127.9.0.1", "signInWithPassword",
                              {"email": "honest@example.org", "password": "password-1"})
        check(status == 200, "a sign-in served meanwhile: %d" % status)
        check(until(lambda: "a reset mail was not sent within 2 s: its program was ended" in service.log()),
              "the program on the trickling server ended at its deadline, logged:\n" + service.log())
        check(until(lambda: "a reset mail was dropped: it waited longer than 1 s to be sent" in service.log()),
              "the mail that waited behind it dropped, logged:\n" + service.log())
        check(server.taken >= 1, "the trickling server was reached")
    finally:
        service.stop()
        server.close()


def held_statement(program, pg_dir, failures):
    """A write whose statement waits on the records table, locked by a session of psql's own, for
    longer than a stop may take: the stop ends within its 5 s all the same, saying so."""
    check = failures.check
    service = Service(program, pg_dir, "mail_stop_tests", ["--statement-timeout-seconds", "60"])
    holder = None
    try:
        user = service.sign_up("stopping@example.org", "password-1")
        holder = subprocess.Popen(["psql", service.conninfo, "-qtA"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True)
        holder.stdin.write("BEGIN;\nLOCK TABLE records IN EXCLUSIVE MODE;\nSELECT 'locked';\n")
        holder.stdin.flush()
        check(holder.stdout.readline().strip() == "locked", "the records locked")
        def held_write():
            try:
                service.node("PUT", "authenticated-users/%s/notes/a" % user["localId"], user["idToken"], {"n": 1})
            except OSError:  # the stop ends its connection unanswered
                pass

        threading.Thread(target=held_write, daemon=True).start()
        check(until(lambda: service.sql("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                        "AND datname = current_database()") == "1"),
              "the write's statement waits on the lock")
        began = time.monotonic()
        service.process.send_signal(signal.SIGTERM)
        try:
            status = service.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            status = None
        took = time.monotonic() - began
        check(status == 0 and took < STOP_WITHIN + 2,
              "a stop beside a held statement ends within its %d s: status %r after %.1f s" % (STOP_WITHIN, status, took))
        check("the stop passed its deadline" in service.log(), "and says so:\n" + service.log())
    finally:
        if holder:
            holder.stdin.write("COMMIT;\n")
            holder.stdin.close()
            holder.wait(timeout=60)
        service.stop()


def run(program, pg_dir, failures):
    for part in (never_greets, trickles, held_statement):
        before = len(failures.found)
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "broke off: %r" % fault)
        failures.found[before:] = ["mail %s: %s" % (part.__name__, what) for what in failures.found[before:]]
