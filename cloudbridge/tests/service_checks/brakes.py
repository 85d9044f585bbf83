"""The brakes, on a service of their own with small limits and short delays: sign-in failures
per account and per client address block for a delay that grows with each failure (the right
password too is refused meanwhile), reset mails are counted per recipient and per client."""
import time

SETTINGS = ["--signin-free-failures", "2", "--signin-free-failures-per-client", "5",
            "--signin-first-delay-seconds", "1", "--signin-max-delay-seconds", "60",
            "--mails-per-recipient", "2", "--mail-requests-per-client", "5"]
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
        text = service.sql("SELECT extract(epoch FROM blocked_until - last_failure) FROM throttles "
                           "WHERE subject = 'sign-in:%s'" % email)
        return float(text) if text and not text.startswith("error") else 0

    service.sign_up("guessed@example.org", "right-password")
    answers = [sign_in("guessed@example.org", "wrong-%d" % i) for i in range(3)]
    check(answers == ["INVALID_LOGIN_CREDENTIALS"] * 3, "the failures themselves answer as such: %r" % answers)
    check(sign_in("guessed@example.org", "right-password") == TOO_MANY, "past the free failures even the right password waits")
    first = delay("guessed@example.org")
    check(until("guessed@example.org", "wrong-3", "INVALID_LOGIN_CREDENTIALS") == "INVALID_LOGIN_CREDENTIALS",
          "a failure once the block has passed")
    second = delay("guessed@example.org")
    check(0.9 < first < 1.5 and 1.9 < second < 2.5, "the delay doubles with each failure: %r, %r" % (first, second))
    check(until("guessed@example.org", "right-password", "OK") == "OK", "the right password after the block")
    check(delay("guessed@example.org") == 0, "a sign-in forgets the account's failures")

    # Four failures of this client so far; one more over other accounts is free, then it is braked.
    check(sign_in("other-1@example.org", "x1") == "INVALID_LOGIN_CREDENTIALS", "the client's fifth failure")
    check(sign_in("other-2@example.org", "x2") == "INVALID_LOGIN_CREDENTIALS", "the client's sixth failure")
    service.sign_up("innocent@example.org", "right-password")
    check(sign_in("innocent@example.org", "right-password") == TOO_MANY, "a braked client waits on every account")

    def reset(email):
        status, answer = service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})
        return "OK" if status == 200 else answer["error"]["message"].split(" ")[0]

    service.sign_up("mailed@example.org", "right-password")
    answers = [reset(email) for email in ("mailed@example.org",) * 3 + ("unknown@example.org",) * 2 + ("third@example.org",)]
    check(answers == ["OK", "OK", TOO_MANY, "OK", "OK", TOO_MANY],
          "two mails per recipient, five requests per client, known or not: %r" % answers)
    check(len(service.mails("mailed@example.org")) == 2, "two mails went out")
