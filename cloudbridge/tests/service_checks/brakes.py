"""The brakes, on a service of their own with small limits and short delays: sign-in attempts
per account and per client address are counted before their hashing and block, from the last
free one on, for a delay that grows with each (the right password too is refused meanwhile),
so that attempts sent together get no more evaluations than the free ones; reset mails are
counted per recipient and per client (their links start with the base set). What is counted per
account or recipient, names any client may send, is shared by the requesters' networks: another
network's guesses or resets leave the owner's own its share, while those of all networks together
stay bounded per account and recipient. The first delay is
three seconds: the attempts that must meet a block (a sign-up's hashing among them) come one after
another, and on two loaded cores a second was not always enough for them."""
import threading
import time

from harness import Service

SETTINGS = ["--signin-free-failures", "2", "--signin-free-failures-per-client", "6", "--account-workers", "4",
            "--signin-first-delay-seconds", "3", "--signin-max-delay-seconds", "60",
            "--mails-per-recipient", "2", "--mail-requests-per-client", "5",
            "--link-base-url", "https://accounts.example.org/kav/"]
TOO_MANY = "TOO_MANY_ATTEMPTS_TRY_LATER"


def run(service, failures):
    check = failures.check

    def sign_in(email, password):
        status, answer = service.account_call("signInWithPassword", {"email": email, "password": password})
        return answer["error"]["message"].split(" ")[0] if status != 200 else "OK"

    def until(email, password, wanted):
        """Tries until the answer is `wanted` (the block has passed), at most a minute."""
        deadline = time.monotonic() + 60
        answer = sign_in(email, password)
        while answer != wanted and time.monotonic() < deadline:
            time.sleep(0.05)
            answer = sign_in(email, password)
        return answer

    def delay(email):
        # The account's failures are counted at each prefix of the requester's address, below its subject.
        text = service.sql("SELECT max(extract(epoch FROM blocked_until - last_failure)) FROM throttles "
                           "WHERE subject LIKE 'sign-in:%s' || chr(31) || '%%'" % email)
        return float(text) if text and not text.startswith("error") else 0

    # Guesses sent together: only the free ones are evaluated, the others wait for the block.
    together = []
    lock = threading.Lock()

    def guess(n):
        answer = sign_in("together@example.org", "wrong-%d" % n)
        with lock:
            together.append(answer)

    threads = [threading.Thread(target=guess, args=(n,)) for n in range(16)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    check(together.count("INVALID_LOGIN_CREDENTIALS") == 2 and together.count(TOO_MANY) == 14,
          "16 guesses at once, 2 free: only 2 evaluated: %r" % sorted(together))

    # Two failures of this client so far.
    service.sign_up("guessed@example.org", "right-password")
    answers = [sign_in("guessed@example.org", "wrong-%d" % i) for i in range(3)]
    check(answers == ["INVALID_LOGIN_CREDENTIALS"] * 2 + [TOO_MANY], "the free failures answer as such: %r" % answers)
    check(sign_in("guessed@example.org", "right-password") == TOO_MANY, "past the free failures even the right password waits")
    first = delay("guessed@example.org")
    check(until("guessed@example.org", "wrong-3", "INVALID_LOGIN_CREDENTIALS") == "INVALID_LOGIN_CREDENTIALS",
          "a failure once the block has passed")
    second = delay("guessed@example.org")
    check(2.9 < first < 3.5 and 5.9 < second < 6.5, "the delay doubles with each failure: %r, %r" % (first, second))
    check(until("guessed@example.org", "right-password", "OK") == "OK", "the right password after the block")
    check(delay("guessed@example.org") == 0, "a sign-in forgets the account's failures")

    # Five failures of this client so far (the right password's attempt was given back); the
    # sixth is its last free one and blocks it.
    check(sign_in("other-1@example.org", "x1") == "INVALID_LOGIN_CREDENTIALS", "the client's sixth failure")
    service.sign_up("innocent@example.org", "right-password")
    check(sign_in("innocent@example.org", "right-password") == TOO_MANY, "a braked client waits on every account")

    def reset(email):
        status, answer = service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})
        return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]

    service.sign_up("mailed@example.org", "right-password")
    answers = [reset(email) for email in ("mailed@example.org",) * 3 + ("unknown@example.org",) * 2 + ("third@example.org",)]
    check(answers == ["OK", "OK", TOO_MANY, "OK", "OK", TOO_MANY],
          "two mails per recipient, five requests per client, known or not: %r" % answers)
    check(len(service.mailed("mailed@example.org", 2)) == 2, "two mails went out")
    link, _ = service.mailed_link("mailed@example.org", 2)
    check(link.startswith("https://accounts.example.org/kav/__/auth/action?mode=resetPassword&oobCode="),
          "the links start with the base set: %r" % link)

    shared_by_networks(service, check)
    bounded_in_all(service, check)


def shared_by_networks(service, check):
    """Each brake keyed on a name any client may send, used up from one /16 (its addresses and
    blocks together), still serves the owner from a /16 of its own, while newcomers of the network
    they share take no more than its share again; and the owner's right password forgets only its
    own failures, the guesser's staying counted."""
    service.sign_up("owner@example.org", "right-password")

    def answer(address, name, body):
        status, answer = service.account_call_from(address, name, body)
        return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]

    def sign_in(address, password):
        return answer(address, "signInWithPassword", {"email": "owner@example.org", "password": password})

    def reset(address, _):
        return answer(address, "sendOobCode", {"requestType": "PASSWORD_RESET", "email": "owner@example.org"})

    guesser = "127.1.0.1"
    others = ("127.1.0.2", "127.1.1.1")  # of the guesser's /16: its /24, and another /24
    owner = "127.2.0.1"
    cases = (("sign-ins", sign_in, "wrong", ["INVALID_LOGIN_CREDENTIALS"] * 2, "right-password"),
             ("reset mails", reset, None, ["OK"] * 2, None))
    for name, call, sent, free, owners in cases:
        answers = [call(guesser, sent) for _ in free] + [call(guesser, sent)] + [call(other, sent) for other in others]
        check(answers == free + [TOO_MANY] * 3, "%s: one /16 uses its share up: %r" % (name, answers))
        check(call(owner, owners) == "OK", "%s: the owner's own /16 keeps its share" % name)
    # The guesser's /8 has taken its share of mails, and the owner's one more: newcomers of the
    # /8 take no more than its share again.
    answers = [reset(address, None) for address in ("127.3.0.1", "127.4.0.1")]
    check(answers == ["OK", TOO_MANY], "newcomers of a network take its share again at most: %r" % answers)
    check(len(service.mailed("owner@example.org", 4)) == 4, "the owner's reset is mailed beside the others")
    kept = service.sql("SELECT failures FROM throttles WHERE subject = 'sign-in:owner@example.org' || chr(31) || "
                       "'127.0.0.0/8' || chr(31) || '127.1.0.0/16'")
    check(kept == "2", "the owner's sign-in leaves the guesser's failures counted: %r" % kept)


def bounded_in_all(service, check):
    """Beside the shares, an account's failures and a recipient's mails from all networks together
    stay within their bounds, which one network's share never reaches: the owner passes beside one
    network that used its share, and the newcomers of other networks take no more than the bound.
    The loopback reaches one /8, so the networks here are /16s, its parts; the bound is 3, past the
    2 a /16 may take alone and short of the 4 the /8's newcomers may take."""
    settings = SETTINGS + ["--signin-failures-per-account", "3", "--mails-per-recipient-in-all", "3"]
    settings[settings.index("--signin-first-delay-seconds") + 1] = "60"  # no block ends within the check
    bounded = Service(service.program, service.pg_dir, "bounded_brake_tests", settings)
    try:
        email = "spread-%d@example.org" % time.time_ns()
        bounded.sign_up(email, "right-password")

        def answer(address, name, body):
            status, answer = bounded.account_call_from(address, name, body)
            return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]

        def sign_in(address, password):
            return answer(address, "signInWithPassword", {"email": email, "password": password})

        def reset(address, _):
            return answer(address, "sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})

        cases = (("sign-ins", sign_in, "wrong", "INVALID_LOGIN_CREDENTIALS", "right-password"),
                 ("reset mails", reset, None, "OK", None))
        for name, call, sent, passed, owners in cases:
            answers = [call("127.1.0.1", sent) for _ in range(3)]
            check(answers == [passed] * 2 + [TOO_MANY], "%s: one /16 uses its share up: %r" % (name, answers))
            check(call("127.2.0.1", owners) == "OK", "%s: the owner's own /16 passes beside it" % name)
            # The sign-in's attempt given back: one more guess within the bound; the mail taken.
            wanted = [passed, TOO_MANY, TOO_MANY] if owners else [TOO_MANY] * 3
            answers = [call(address, sent) for address in ("127.3.0.1", "127.4.0.1", "127.5.0.1")]
            check(answers == wanted, "%s: the newcomers of other /16s pass within the bound in all: %r" % (name, answers))
    finally:
        bounded.stop()
