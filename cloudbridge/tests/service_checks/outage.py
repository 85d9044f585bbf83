"""The database going away under the service, on a PostgreSQL of the part's own: every call
answers 503 in its service's form while it is down, the cause is logged once for the outage
(not per request), the service tries again after growing delays rather than on every request,
and recovers by itself once the database is back."""
import os
import subprocess
import tempfile
import time

from harness import Service


def run(program, failures):
    check = failures.check
    fixture = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "postgres-fixture")
    pg_dir = tempfile.mkdtemp(prefix="cloudbridge-outage-")
    subprocess.run([fixture, "start", pg_dir], check=True)
    service = None
    try:
        service = Service(program, pg_dir, "outage_tests")
        user = service.sign_up("outage@example.org", "password-1")
        notes = "authenticated-users/%s/notes" % user["localId"]
        check(service.node("PUT", notes + "/k", user["idToken"], {"a": 1})[0] == 200, "a write before the outage")
        subprocess.run([fixture, "pause", pg_dir], check=True)
        answers = [service.node("GET", notes, user["idToken"]) for _ in range(40)]
        answers += [service.account_call("signInWithPassword", {"email": "outage@example.org", "password": "password-1"})]
        check(all(status == 503 for status, _ in answers), "503 while the database is down: %r" % [s for s, _ in answers])
        check("error" in (answers[0][1] or {}) and "UNAVAILABLE" in str(answers[-1][1]), "each in its service's form")
        subprocess.run([fixture, "resume", pg_dir], check=True)
        deadline, status = time.monotonic() + 60, 0
        while status != 200 and time.monotonic() < deadline:
            time.sleep(0.05)
            status, records = service.node("GET", notes, user["idToken"])
        check(status == 200 and records == {"k": {"a": 1}}, "the service recovers by itself: %d %r" % (status, records))
        log = service.log()
        check(log.count("the database cannot be reached") == 1 and "Connection refused" in log,
              "the cause logged once for the outage:\n" + log[-2000:])
        check(log.count("the database is reached again") == 1, "and the recovery once")
    finally:
        if service:
            service.stop()
        subprocess.run([fixture, "stop", pg_dir])
