"""Small input faults answered with 400 and their reason, never 500: U+0000 in a value or a key,
a path that is not UTF-8 (numbers are doubles: integers up to 2^53 keep their digits), one rule
for keys in a node's path and in a body, a body that is not UTF-8, a raw "#" in the target, an address
that starts with "-"; analytics events need a current token when they carry one and are counted
per account and per client address, new identities of the pool per client and new accounts by
the prefixes of the client's address (on the service with small limits)."""
import http.client
import json
import urllib.parse

from harness import API_KEY

SETTINGS = ["--events-per-sender", "3", "--identities-per-client", "2", "--sign-ups-per-client", "12",
            "--sign-ups-per-block", "16", "--sign-ups-per-network", "20"]


def run(service, failures):
    check = failures.check
    user = service.sign_up("inputs@example.org", "password-1")
    own = "authenticated-users/%s/notes" % user["localId"]
    token = user["idToken"]
    for what, body in (("U+0000 in a value", b'{"a":"x\\u0000y"}'), ("U+0000 in a key", b'{"\\u0000":"y"}')):
        status, answer = service.call("PUT", "/%s/k.json?auth=%s" % (own, urllib.parse.quote(token)), data=body,
                                      headers={"Content-Type": "application/json"})
        check(status == 400 and "error" in (answer or {}), "%s: %d %r" % (what, status, answer))
    status, answer = service.call("PUT", "/%s/k.json?auth=%s" % (own, urllib.parse.quote(token)),
                                  data=b'{"n":9223372036854775807,"m":-9223372036854775808,"k":9007199254740992}',
                                  headers={"Content-Type": "application/json"})
    check(status == 200 and answer == {"n": 2.0 ** 63, "m": -2.0 ** 63, "k": 2 ** 53} and
          isinstance(answer["n"], float) and isinstance(answer["k"], int),
          "integers up to 2^53 keep their digits, 64-bit ones past it are their doubles: %r" % answer)
    # Beyond them a number is the double nearest to it, as the database's REST form keeps numbers.
    status, answer = service.call("PUT", "/%s/k.json?auth=%s" % (own, urllib.parse.quote(token)),
                                  data=b'{"n":18446744073709551617,"m":-9223372036854775809}',
                                  headers={"Content-Type": "application/json"})
    check(status == 200 and answer == {"n": 2.0 ** 64, "m": -2.0 ** 63}, "integers beyond 64 bits: %r" % answer)
    for path in ("/%s/%%FF%%FE.json" % own, "/%s/%%C3.json" % own):
        status, answer = service.call("GET", path + "?auth=" + urllib.parse.quote(token))
        check(status == 400 and "Invalid path" in json.dumps(answer), "a path that is not UTF-8: %s %d" % (path, status))
    status, answer = service.node("GET", own, token, query="&orderBy=%FF")
    check(status == 400, "a query parameter that is not UTF-8: %d" % status)
    status, answer = service.account_call("update", {"idToken": token, "displayName": "a\u0000b"})
    check(status == 400 and answer["error"]["message"].startswith("INVALID_JSON_PAYLOAD"), "U+0000 in an accounts call")
    for call, body in (("signUp", {"email": "-x@example.org", "password": "password-1"}),
                       ("sendOobCode", {"requestType": "PASSWORD_RESET", "email": "-x@example.org"})):
        status, answer = service.account_call(call, body)
        check(status == 400 and answer["error"]["message"] == "INVALID_EMAIL", "%s with a leading '-': %r" % (call, answer))

    def event(headers=None, body=None):
        return service.call("POST", "/v1/events", body or {"name": "wk_check", "properties": {"n": 1}}, headers=headers)[0]

    check(event({"Authorization": "Bearer forged"}) == 401, "an event with a token that does not hold")
    check(event({"Authorization": "Basic x"}) == 401, "an event with another kind of authorization")
    check(event(body={"name": "x" * 300}) == 400, "an event name of 300 bytes")
    signed = {"Authorization": "Bearer " + token}
    answers = [event(signed) for _ in range(4)]
    check(answers == [200, 200, 200, 429], "a signed-in sender's events counted: %r" % answers)
    stored = service.sql("SELECT count(*) FROM events WHERE uid = '%s'" % user["localId"])
    check(stored == "3", "the account's events carry its uid: %r" % stored)
    status, fresh = service.account_call("signUp", {"returnSecureToken": True})
    check(event({"Authorization": "Bearer " + fresh.get("idToken", "")}) == 429,
          "a fresh account of the same address sends no more: its address is counted too")
    check(event() == 429, "nor does the address without a token")
    answers = [service.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})[0] for _ in range(3)]
    check(answers == [200, 200, 400], "new identities of the pool counted per client: %r" % answers)
    sign_ups(service, failures)
    keys(service, failures, own, token)


# What a key may not hold, in a path as in a body; "/" only separates a path's keys (and a
# PATCH's keys are paths).
BAD_KEYS = ("a.b", ".priority", "$x", "a#b", "a[0]", "b]", "", "a\x01", "a\x7f", "\x1f")


def keys(service, failures, own, token):
    """A key that a path refuses is refused in a body too, at any depth, with the same rule
    named; a PATCH's keys are paths of such keys; a body that is not UTF-8 (or holds half a
    surrogate pair) and a raw "#" in the target are refused with 400, nothing stored."""
    node = own + "/keys"
    auth = "?auth=" + urllib.parse.quote(token)
    status, answer = service.call("GET", "/%s/a.b.json%s" % (own, auth))
    rule = (answer or {}).get("error", "").partition(": ")[2]
    failures.check(status == 400 and "Invalid path" in answer["error"] and "$" in rule and "/" in rule,
                   "a path's key refused with its rule: %d %r" % (status, answer))
    wrong = []
    for key in BAD_KEYS:
        for method, where, body in (("PUT", "a key", {key: 1}), ("PUT", "a key below", {"a": {"b": {key: 1}}}),
                                    ("PUT", "a key in a list", {"a": [{key: 1}]}),
                                    ("PATCH", "a key", {key: 1}), ("PATCH", "a key of a path", {"a/" + key: 1}),
                                    ("PATCH", "a key below", {"a": {key: 1}})):
            status, answer = service.node(method, node, token, body)
            error = (answer or {}).get("error", "") if isinstance(answer, dict) else ""
            if status != 400 or not error.startswith("Invalid data") or rule not in error:
                wrong.append("%s of %s %r: %d %r" % (method, where, key, status, answer))
        if key:
            status, answer = service.node("PUT", "%s/%s" % (node, urllib.parse.quote(key, safe="")), token, {"a": 1})
            if status != 400 or rule not in (answer or {}).get("error", ""):
                wrong.append("PUT at a path holding %r: %d %r" % (key, status, answer))
    # A slash separates the keys of a PATCH's own keys, and nowhere else.
    for method, body in (("PATCH", {"a/": 1}), ("PATCH", {"/a": 1}), ("PATCH", {"a//b": 1}), ("PATCH", {"/": 1}),
                         ("PUT", {"a/b": 1}), ("PATCH", {"a": {"b/c": 1}}), ("PUT", {"a": {"b/c": 1}})):
        status, answer = service.node(method, node, token, body)
        if status != 400 or rule not in (answer or {}).get("error", ""):
            wrong.append("%s of %r: %d %r" % (method, body, status, answer))
    failures.check(not wrong, "keys refused alike in paths and bodies:\n  " + "\n  ".join(wrong))
    failures.check(service.node("GET", node, token) == (200, None), "nothing of them stored: %r"
                   % (service.node("GET", node, token),))
    taken = {"\u00e9t\u00e9 -_~!@%^&*()+={}|;:'<>,?`\"\\": 1, "\U0001f600": {"x y": "a.b $c #d [e]"}}
    status, answer = service.node("PUT", node, token, taken)
    failures.check(status == 200 and answer == taken and service.node("GET", node, token) == (200, taken),
                   "any other key is taken, and any text as a value: %d %r" % (status, answer))
    for what, body in (("a byte that is no UTF-8", b'{"a":"\xff"}'), ("one in a key", b'{"\xc3":1}'),
                       ("a truncated sequence", b'{"a":"\xe2\x82"}'), ("an encoded surrogate", b'{"a":"\xed\xa0\x80"}'),
                       ("half a surrogate pair", b'{"a":"\\ud800"}'), ("its other half", b'{"a":"\\udc00x"}')):
        status, answer = service.raw(b"PUT", ("/%s/utf.json%s" % (own, auth)).encode(), body)
        failures.check(status == 400 and "Invalid data" in (answer or {}).get("error", ""),
                       "%s in a body: %d %r" % (what, status, answer))
    status, answer = service.raw(b"PUT", ("/%s/utf.json%s" % (own, auth)).encode(), b'{"a":"\\ud83d\\ude00"}')
    failures.check(status == 200 and answer == {"a": "\U0001f600"}, "a whole surrogate pair: %d %r" % (status, answer))
    for target in ("/%s/a#b.json%s" % (own, auth), "/%s/ab.json%s#c" % (own, auth), "/%s#/x.json%s" % (own, auth)):
        for method, body in ((b"PUT", b'{"a":1}'), (b"GET", b"")):
            status, answer = service.raw(method, target.encode(), body)
            failures.check(status == 400 and "error" in (answer or {}), "a raw # in %s %s: %d %r"
                           % (method.decode(), target[:60], status, answer))


def sign_up_from(service, address, body):
    """A sign-up from a client address of its own: its status and answer."""
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=60, source_address=(address, 0))
    try:
        connection.request("POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=" + API_KEY,
                           json.dumps(body), {"Content-Type": "application/json"})
        answer = connection.getresponse()
        return answer.status, json.loads(answer.read())
    finally:
        connection.close()


def sign_ups(service, failures):
    """New accounts, anonymous or with a password, are counted before any hashing by the prefixes
    of the client's address (the address itself, its /24 and its /16, each with its own limit:
    12, 16 and 20 here), and refused past any of them in the accounts service's form: other
    addresses of a network that has made its accounts make none."""
    check = failures.check

    def made(prefix):
        # The uses a count holds are kept in millionths.
        return int(service.sql("SELECT ceil(coalesce(sum(count), 0) / 1e6) FROM rate_counts "
                               "WHERE subject = 'sign-up:%s'" % prefix) or 0)

    def refused(address, what):
        accounts = service.sql("SELECT count(*) FROM accounts")
        for body in ({"returnSecureToken": True}, {"email": "one-more@example.org", "password": "password-1"}):
            status, answer = sign_up_from(service, address, body)
            check(status == 400 and answer["error"]["message"].startswith("TOO_MANY_ATTEMPTS_TRY_LATER"),
                  "a sign-up from %s past %s: %d %r" % (address, what, status, answer))
        check(service.sql("SELECT count(*) FROM accounts") == accounts, "and no account is made from %s" % address)

    # The address's own limit, and then each wider prefix's, reached from addresses within it
    # whose own counts are below their own limits.
    for address, prefix, limit, what in (("127.0.0.1", "127.0.0.1/32", 12, "its address's limit"),
                                         ("127.0.0.2", "127.0.0.0/24", 16, "its /24's limit"),
                                         ("127.0.1.1", "127.0.0.0/16", 20, "its /16's limit")):
        room = limit - made(prefix)
        check(1 <= room < 12 or address == "127.0.0.1", "this check needs room below the address's own limit: %d" % room)
        answers = [sign_up_from(service, address, {"returnSecureToken": True} if n % 2 else
                                {"email": "counted-%d-%s@example.org" % (n, address), "password": "password-1"})[0]
                   for n in range(max(room, 0))]
        check(answers == [200] * room, "sign-ups from %s within %s: %r" % (address, what, answers))
        refused(address, what)
    status, _ = sign_up_from(service, "127.1.0.1", {"returnSecureToken": True})
    check(status == 200, "another /16 makes its own: %d" % status)
