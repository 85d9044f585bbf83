"""New accounts bounded at every prefix up to the whole service, each on a service of its own: an
/8 (an IPv6 /32) and the whole service have their limits past those of the narrower prefixes; and
every counter of the brakes (new accounts, mailed codes, new identities of the pool, events per
address and account, objects and bytes per identity of the pool) is a rate whose uses drain over
its window, so that no edge of a window lets twice the limit through (time
is made to pass by moving the count's instant back)."""
import socket
import uuid

import events
import identity_pool
import store_standin
from mail import call_from
from harness import ACCOUNTS, API_KEY, Service

TOO_MANY = "TOO_MANY_ATTEMPTS_TRY_LATER"


def sign_up(service, address):
    status, answer = call_from(service, address, "signUp", {"returnSecureToken": True})
    return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]


def taken(service, address, attempts):
    """How many of the attempts made an account."""
    return [sign_up(service, address) for _ in range(attempts)].count("OK")


def reset(service, email):
    status, answer = service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})
    return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]


def new_identity(service):
    status, _, answer = service.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    return "OK" if status == 200 else answer.get("__type")


# Each counter of the brakes, four uses an hour on a service of its own: its settings, the rows it
# counts in (a pattern: the instant of each is moved back) and what makes one use on a service
# (the n-th of the case).
HOUR = ["--events-window-seconds", "3600", "--storage-window-seconds", "3600"]


def event_from_address(service):
    return lambda n: "OK" if events.send(service, "127.0.0.1", 10)[0] == 200 else "refused"


def event_of_account(service):
    # Each event from an address of its own, so that only the account's count binds.
    status, user = service.call("POST", ACCOUNTS + "signUp?key=" + API_KEY, {"returnSecureToken": True})
    if status != 200:
        raise AssertionError("no account for the events: %d %r" % (status, user))
    return lambda n: ("OK" if events.send(service, "127.0.1.%d" % (n + 1), 10, token=user["idToken"])[0] == 200
                      else "refused")


def object_of_identity(service):
    # Keys of the identity's own: the store is shared by the cases and refuses a key it holds.
    keys, place = identity_pool.new_identity(service), uuid.uuid4().hex
    return lambda n: ("OK" if service.signed_put("f1/%s-%d.json" % (place, n), *keys,
                                                 body=identity_pool.DIGEST)[0] == 200 else "refused")


COUNTERS = (
    ("sign-ups per address", ["--sign-ups-per-client", "4"], "sign-up:127.0.0.1/32",
     lambda s: lambda n: sign_up(s, "127.0.0.1")),
    ("mail requests per address", ["--mail-requests-per-client", "4"], "mail-client:127.0.0.1",
     lambda s: lambda n: reset(s, "someone-%d@example.org" % n)),
    ("mails per recipient", ["--mails-per-recipient", "4"], "mail:mailed@example.org%",
     lambda s: lambda n: reset(s, "mailed@example.org")),
    ("new identities per address", ["--identities-per-client", "4"], "identities-client:127.0.0.1",
     lambda s: lambda n: new_identity(s)),
    ("events per address", HOUR + ["--events-per-sender", "4"], "event%", event_from_address),
    ("events per account", HOUR + ["--events-per-sender", "4"], "event%", event_of_account),
    ("objects per identity", HOUR + ["--storage-objects-per-identity", "4"], "storage-%", object_of_identity),
    ("bytes per identity", HOUR + ["--storage-bytes-per-identity", str(4 * len(identity_pool.DIGEST))], "storage-%",
     object_of_identity))


def edge(program, pg_dir, failures):
    """Four an hour: one early in a fixed window, three at its end and four more just past its
    edge make no more than four in those two minutes, for every counter."""
    check = failures.check
    store = store_standin.Store()
    try:
        for name, settings, subjects, prepare in COUNTERS:
            edge_of(Service(program, pg_dir, "brake_edge", settings, store=store.endpoint), name, subjects, prepare,
                    check)
    finally:
        store.close()


def edge_of(service, name, subjects, prepare, check):
    made = iter(range(1000))

    def taken(attempts):
        return [use(next(made)) for _ in range(attempts)].count("OK")

    def passes(seconds):
        service.sql("UPDATE rate_counts SET window_start = window_start - make_interval(secs => %d) "
                    "WHERE subject LIKE '%s'" % (seconds, subjects))

    try:
        service.sql("DELETE FROM rate_counts")  # a database kept from an earlier case or run
        use = prepare(service)
        check(taken(1) == 1, "%s: the first" % name)
        passes(3600 - 60)
        late = taken(5)
        passes(120)
        early = taken(5)
        check(1 <= late <= 4 and late + early <= 4,
              "%s within the two minutes about an hour's edge, at most 4: %d before, %d after" % (name, late, early))
        passes(3600)
        check(taken(5) == 4, "%s: an hour later four again" % name)
    finally:
        service.stop()


def levels(program, pg_dir, failures):
    """Eight an /8 and twelve in all: many /16s of one /8 make eight, another network (the IPv6
    loopback's /32) the rest, and then no network makes any."""
    check = failures.check
    try:
        socket.create_server(("::1", 0), family=socket.AF_INET6).close()
        address = "::"
    except OSError:
        print("signups: no IPv6 loopback here, the whole service's limit is checked from one /8")
        address = "127.0.0.1"
    service = Service(program, pg_dir, "sign_up_levels",
                      ["--address", address, "--sign-ups-per-wide-network", "8", "--sign-ups-per-service", "12"])
    try:
        answers = [sign_up(service, "127.%d.0.1" % (n + 1)) for n in range(8)] + [sign_up(service, "127.99.0.1")]
        check(answers == ["OK"] * 8 + [TOO_MANY], "eight /16s of one /8 make its eight, a ninth none: %r" % answers)
        if address == "::":
            answers = [sign_up(service, "::1") for _ in range(5)]
            check(answers == ["OK"] * 4 + [TOO_MANY], "another network makes the service's last four: %r" % answers)
            row = service.sql("SELECT round(count / 1e6) FROM rate_counts WHERE subject = 'sign-up:all'")
            check(row == "12", "the whole service's count: %r" % row)
        check(service.sql("SELECT count(*) FROM accounts") == ("12" if address == "::" else "8"),
              "no account past the limits")
    finally:
        service.stop()


def run(program, pg_dir, failures):
    for part in (edge, levels):
        before = len(failures.found)
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "broke off: %r" % fault)
        failures.found[before:] = ["signups %s: %s" % (part.__name__, what) for what in failures.found[before:]]
