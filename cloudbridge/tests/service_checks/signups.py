"""New accounts bounded at every prefix up to the whole service, each on a service of its own: an
/8 (an IPv6 /32) and the whole service have their limits past those of the narrower prefixes; and
every counter of the brakes (new accounts, mailed codes, new identities of the pool) is a rate
whose uses drain over its window, so that no edge of a window lets twice the limit through (time
is made to pass by moving the count's instant back)."""
import socket

from mail import call_from
from harness import Service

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


# Each counter of the brakes, four uses an hour on a service of its own: its limit, the row it
# counts in, and one use (the n-th of the case).
COUNTERS = (
    ("sign-ups per address", "--sign-ups-per-client", "sign-up:127.0.0.1/32", lambda s, n: sign_up(s, "127.0.0.1")),
    ("mail requests per address", "--mail-requests-per-client", "mail-client:127.0.0.1",
     lambda s, n: reset(s, "someone-%d@example.org" % n)),
    ("mails per recipient", "--mails-per-recipient", "mail:mailed@example.org",
     lambda s, n: reset(s, "mailed@example.org")),
    ("new identities per address", "--identities-per-client", "identities-client:127.0.0.1",
     lambda s, n: new_identity(s)))


def edge(program, pg_dir, failures):
    """Four an hour: one early in a fixed window, three at its end and four more just past its
    edge make no more than four in those two minutes, for every counter."""
    check = failures.check
    for name, setting, subject, use in COUNTERS:
        service = Service(program, pg_dir, "brake_edge", [setting, "4"])
        made = iter(range(1000))

        def taken(attempts):
            return [use(service, next(made)) for _ in range(attempts)].count("OK")

        def passes(seconds):
            service.sql("UPDATE rate_counts SET window_start = window_start - make_interval(secs => %d) "
                        "WHERE subject = '%s'" % (seconds, subject))

        try:
            service.sql("DELETE FROM rate_counts")  # a database kept from an earlier case or run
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
