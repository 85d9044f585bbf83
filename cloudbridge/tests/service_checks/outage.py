"""The database going away under the service, on a PostgreSQL of the part's own: every call
answers 503 in its service's form while it is down, the cause is logged once for the outage
(not per request), the service tries again after growing delays rather than on every request,
and recovers by itself once the database is back: soon, as the delays stop at a setting, and
without refusing a request for a connection the server ended while it idled; a read connection
cut off is told as such an outage. A database whose processes are stopped (as a stalled disk or
a partition leaves them) gets every statement answered 503 a second past its deadline, and a connection
waited on by as many reads as it may hold answers the next one 503 at once; the processes go on
again after each."""
import os
import signal
import subprocess
import tempfile
import threading
import time

from harness import Service, run_parts

SAID = "the database cannot be reached (answering 503 until it can): "


def read_on_lane(service, node, token):
    """A read once the service's loop holds a connection of its own (a read asks for one)."""
    query = "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'cloudbridge-service reads'"\
            " AND datname = current_database()"
    deadline = time.monotonic() + 60
    service.node("GET", node, token)
    while service.sql(query) == "0" and time.monotonic() < deadline:
        time.sleep(0.05)
        service.node("GET", node, token)
    return service.sql(query) != "0", service.node("GET", node, token)


def wait_for(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


def signal_server(pg_dir, number):
    """Sends the signal to the server and all its processes."""
    server = open(os.path.join(pg_dir, "server")).read().strip()
    postmaster = open(os.path.join(server, "data", "postmaster.pid")).readline().strip()
    children = subprocess.run(["pgrep", "-P", postmaster], capture_output=True, text=True).stdout.split()
    for pid in [postmaster] + children:
        os.kill(int(pid), number)


def lane_loss_told(service, failures, notes, token):
    """A read connection cut off is an outage the service logs, as a worker's would be."""
    check = failures.check
    check(read_on_lane(service, notes, token)[0], "the read connection is made")
    service.sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                "WHERE application_name = 'cloudbridge-service reads' AND datname = current_database()")
    check(wait_for(lambda: SAID in service.log()), "the cut read connection is logged:\n" + service.log()[-2000:])
    check(read_on_lane(service, notes, token) == (True, (200, {"k": {"a": 1}})), "reads on a new connection")
    check("the database is reached again" in service.log(), "which is logged")


def stopped_database(program, fixture, pg_dir, failures):
    """Every statement has a deadline: a read and a write of a stopped database answer 503."""
    check = failures.check
    service = Service(program, pg_dir, "outage_tests", ["--statement-timeout-seconds", "1"])
    try:
        user = service.sign_up("stopped@example.org", "password-1")
        notes, token = "authenticated-users/%s/notes" % user["localId"], user["idToken"]
        check(service.node("PUT", notes + "/k", token, {"a": 1})[0] == 200, "a write before the stop")
        check(read_on_lane(service, notes, token)[0], "a read before the stop")
        signal_server(pg_dir, signal.SIGSTOP)
        try:
            read = service.node("GET", notes, token)
            write = service.node("PUT", notes + "/k", token, {"a": 2})
        finally:
            signal_server(pg_dir, signal.SIGCONT)
        check(read[0] == 503 and "did not answer in time" in str(read[1]), "a read at its deadline: %r" % (read,))
        check(write[0] == 503 and "error" in (write[1] or {}), "a write at its deadline: %r" % (write,))
        # The deadline and a second for the server's own answer to it (it stops a statement at the deadline).
        check("did not answer within 2 s" in service.log(), "the deadline logged:\n" + service.log()[-2000:])
        # The write answered 503 may have been done once the server went on.
        check(wait_for(lambda: service.node("GET", notes, token) in ((200, {"k": {"a": 1}}), (200, {"k": {"a": 2}}))),
              "served again after")
    finally:
        service.stop()


def crowded_connection(program, fixture, pg_dir, failures):
    """A read connection that holds as many reads as it may answers the next one 503 at once."""
    check = failures.check
    service = Service(program, pg_dir, "outage_tests", ["--workers", "1", "--reads-per-connection", "2"])
    try:
        user = service.sign_up("crowded@example.org", "password-1")
        notes, token = "authenticated-users/%s/notes" % user["localId"], user["idToken"]
        service.node("PUT", notes + "/k", token, {"a": 1})
        check(read_on_lane(service, notes, token)[0], "a read before the stop")
        answers, lock = [], threading.Lock()

        def read():
            answer = service.node("GET", notes, token)
            with lock:
                answers.append(answer)

        readers = [threading.Thread(target=read) for _ in range(3)]
        signal_server(pg_dir, signal.SIGSTOP)
        try:
            for reader in readers:
                reader.start()
            wait_for(lambda: len(answers) > 0)
            with lock:
                first = list(answers)
        finally:
            signal_server(pg_dir, signal.SIGCONT)
        for reader in readers:
            reader.join()
        check(len(first) == 1 and first[0][0] == 503 and "busy" in str(first[0][1]),
              "the read past the connection's cap answered at once: %r" % first)
        check(sorted(status for status, _ in answers) == [200, 200, 503], "the others after: %r" % answers)
    finally:
        service.stop()


def run(program, failures):
    fixture = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "postgres-fixture")
    pg_dir = tempfile.mkdtemp(prefix="cloudbridge-outage-")
    # Ended with the check however it ends: here, or by the fixture once this process is gone.
    subprocess.run([fixture, "start", pg_dir, str(os.getpid())], check=True)
    try:
        run_parts((outage, comes_back, stopped_database, crowded_connection), failures, program, fixture, pg_dir)
    finally:
        subprocess.run([fixture, "stop", pg_dir])


def outage(program, fixture, pg_dir, failures):
    check = failures.check
    service = Service(program, pg_dir, "outage_tests")
    try:
        user = service.sign_up("outage@example.org", "password-1")
        notes = "authenticated-users/%s/notes" % user["localId"]
        check(service.node("PUT", notes + "/k", user["idToken"], {"a": 1})[0] == 200, "a write before the outage")
        # Reads go out on the loop's own connections, with their statements prepared there.
        check(read_on_lane(service, notes, user["idToken"]) == (True, (200, {"k": {"a": 1}})), "a read before the outage")
        lane_loss_told(service, failures, notes, user["idToken"])
        before = len(service.log())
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
        check(read_on_lane(service, notes, user["idToken"]) == (True, (200, {"k": {"a": 1}})),
              "reads on the loop's new connections, their statements prepared again")
        log = service.log()[before:]
        # Whichever meets the outage first logs it: a connection refused, or one cut off.
        said = SAID
        cause = log.split(said, 1)[1].split("\n", 1)[0] if said in log else ""
        check(log.count("the database cannot be reached") == 1 and
              any(why in cause for why in ("Connection refused", "server closed the connection", "terminating connection")),
              "the cause logged once for the outage:\n" + log[-2000:])
        check(log.count("the database is reached again") == 1, "and the recovery once")
    finally:
        service.stop()


def worker_connections(service):
    """The service's connections for its workers (the read lane's are named)."""
    return service.sql("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                       "AND backend_type = 'client backend' AND application_name = ''")


def until_connected(service, calls, wanted, failures, what):
    """Makes the calls four at a time until the workers hold `wanted` connections; each answers 200."""
    statuses, lock = [], threading.Lock()

    def one(call):
        status = call()
        with lock:
            statuses.append(status)

    deadline = time.monotonic() + 60
    while worker_connections(service) != str(wanted) and time.monotonic() < deadline:
        threads = [threading.Thread(target=one, args=(call,)) for call in calls]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    failures.check(worker_connections(service) == str(wanted), "%s: %s connections" % (what, worker_connections(service)))
    failures.check(set(statuses) <= {200}, "%s: every call answered: %r" % (what, statuses))


def comes_back(program, fixture, pg_dir, failures):
    check = failures.check
    # Workers whose connections the server ended while they idled (no call during its restart).
    service = Service(program, pg_dir, "comeback_tests", ["--workers", "2", "--account-workers", "1"])
    try:
        user = service.sign_up("back@example.org", "password-1")
        notes = "authenticated-users/%s/notes" % user["localId"]
        calls = [lambda n=n: service.node("PUT", notes + "/k%d" % n, user["idToken"], {"n": n})[0] for n in range(3)]
        calls.append(lambda: service.account_call("signInWithPassword",
                                                  {"email": "back@example.org", "password": "password-1"})[0])
        until_connected(service, calls, 3, failures, "before the restart")
        subprocess.run([fixture, "pause", pg_dir], check=True)
        subprocess.run([fixture, "resume", pg_dir], check=True)
        check(calls[0]() == 200 and calls[-1]() == 200, "the first calls after the restart are answered")
        until_connected(service, calls + [lambda: service.node("GET", notes, user["idToken"])[0]], 3, failures,
                        "each worker after the restart")
    finally:
        service.stop()
    # The delays stop at the setting: the service is back within about that delay once the
    # database is, after an outage of 8 s that doubling delays would have passed it in (from the
    # first failure, tries after 0.25, 0.75, 1.75, 3.75 and 7.75 s, and the next after 15.75 s:
    # some 7 s after the database is back, where the setting's 0.2 s leave well under 3 s however
    # loaded the machine).
    longest, outage, within = 0.2, 8, 3
    service = Service(program, pg_dir, "comeback_tests", ["--reconnect-max-delay-seconds", str(longest)])
    try:
        user = service.account_call("signInWithPassword", {"email": "back@example.org", "password": "password-1"})[1]
        notes = "authenticated-users/%s/notes" % user["localId"]
        subprocess.run([fixture, "pause", pg_dir], check=True)
        deadline = time.monotonic() + 60
        while "the database cannot be reached" not in service.log() and time.monotonic() < deadline:
            service.node("GET", notes, user["idToken"])
        met = time.monotonic()
        while time.monotonic() < met + outage:  # calls in the outage, each a try when its delay has passed
            service.node("GET", notes, user["idToken"])
            time.sleep(0.02)
        subprocess.run([fixture, "resume", pg_dir], check=True)
        back, status = time.monotonic(), 0
        deadline = back + 60
        while status != 200 and time.monotonic() < deadline:
            status = service.node("GET", notes, user["idToken"])[0]
            if status != 200:
                time.sleep(0.02)
        served = time.monotonic() - back
        while "the database is reached again" not in service.log() and time.monotonic() < deadline:
            time.sleep(0.05)
        check(status == 200 and "the database is reached again" in service.log(),
              "served again after the restart: %d\n%s" % (status, service.log()[-2000:]))
        check(served < within, "served again within the longest delay of %.1f s: after %.2f s" % (longest, served))
        print("outage: served again %.2f s after the database was back" % served)
    finally:
        service.stop()
