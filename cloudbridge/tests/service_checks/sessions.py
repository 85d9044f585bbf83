"""Sessions end with what ended them: a password change, a reset, an address change through
its link (which also ends the reset codes sent to the old address), a deletion (which takes the account's
records with it) or a revocation of its refresh token (accounts:revokeToken of the API's second
version), which ends every token given within that session; accounts:lookup answers for a current
session only; however a session ended, no call of any process takes its tokens after; a reset
request is answered before its mail is made."""
import base64
import hashlib
import hmac
import http.client
import json
import os
import re
import socket
import threading
import urllib.parse

from harness import ACCOUNTS, API_KEY, TOKEN, Service

REVOKE = "/identitytoolkit.googleapis.com/v2/accounts:revokeToken?key=" + API_KEY


def run(service, failures):
    lookups(service, failures)
    revocations(service, failures)
    name_changes(service, failures)
    token_sessions(service, failures)
    spent_revocations(service, failures)
    racing_revocations(service, failures)
    answered_before_mail(service, failures)
    ended_in_every_process(service, failures)
    superseded_links(service, failures)
    check = failures.check

    def ended(what, old, uid, refresh_error):
        node = "authenticated-users/%s/notes/k" % uid
        check(all(service.node(method, node, old["idToken"], body)[0] == 401
                  for method, body in (("GET", None), ("PUT", {"a": 1}), ("DELETE", None))),
              what + ": the earlier ID token reads, writes and deletes nothing")
        status, answer = service.refresh(old["refreshToken"])
        check(status == 400 and answer["error"]["message"] == refresh_error,
              "%s: the earlier refresh token answers %s: %r" % (what, refresh_error, answer))

    changer = service.sign_up("changer@example.org", "password-1")
    own = "authenticated-users/%s/notes/k" % changer["localId"]
    check(service.node("PUT", own, changer["idToken"], {"a": 1})[0] == 200, "a record written")
    status, changed = service.account_call("update", {"idToken": changer["idToken"], "password": "password-2",
                                                      "returnSecureToken": True})
    check(status == 200 and changed["idToken"] != changer["idToken"], "a password change answers new tokens")
    ended("after a password change", changer, changer["localId"], "TOKEN_EXPIRED")
    check(service.node("GET", own, changed["idToken"])[0] == 200 and service.refresh(changed["refreshToken"])[0] == 200,
          "the tokens of the change work")
    status, answer = service.account_call("update", {"idToken": changer["idToken"], "displayName": "x"})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED", "an ended ID token changes no account")
    status, answer = service.account_call("lookup", {"idToken": changer["idToken"]})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED", "nor is it looked up")

    resetter = service.sign_up("resetter@example.org", "password-1")
    status, _ = service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": "resetter@example.org"})
    code = mailed_code(service, "resetter@example.org") if status == 200 else ""
    status, _ = service.account_call("resetPassword", {"oobCode": code, "newPassword": "password-3"})
    check(status == 200, "the reset code sets a new password")
    ended("after a reset", resetter, resetter["localId"], "TOKEN_EXPIRED")

    mover = service.sign_up("old-address@example.org", "password-1")
    status, _ = service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": "old-address@example.org"})
    code = mailed_code(service, "old-address@example.org") if status == 200 else ""
    status, _ = service.account_call("sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": mover["idToken"],
                                                     "newEmail": "new-address@example.org"})
    _, change = service.mailed_link("new-address@example.org")
    status, page = service.page(form={"mode": "verifyAndChangeEmail", "oobCode": change})[::2]
    check(status == 200 and "verified and changed" in page, "the address changes through its link: %d %s" % (status, page))
    ended("after an address change", mover, mover["localId"], "TOKEN_EXPIRED")
    status, moved = service.account_call("signInWithPassword", {"email": "new-address@example.org", "password": "password-1"})
    check(status == 200 and moved["localId"] == mover["localId"] and
          service.node("GET", "authenticated-users/%s/notes/k" % mover["localId"], moved["idToken"])[0] == 200,
          "the account signs in with its new address: %r" % moved)
    status, answer = service.account_call("resetPassword", {"oobCode": code, "newPassword": "password-4"})
    check(code and status == 400 and answer["error"]["message"] == "INVALID_OOB_CODE",
          "a code sent to the old address resets nothing: %d %r" % (status, answer))

    leaver = service.sign_up("leaver@example.org", "password-1")
    uid = leaver["localId"]
    for node in ("users/%s" % uid, "apps/org-example/users/%s" % uid, "authenticated-users/%s/apps/a/annotations/n" % uid):
        check(service.node("PUT", node, leaver["idToken"], {"a": 1})[0] == 200, "written: " + node)
    status, _ = service.account_call("delete", {"idToken": leaver["idToken"]})
    check(status == 200, "the account is deleted")
    ended("after a deletion", leaver, uid, "USER_NOT_FOUND")
    left = service.sql("SELECT count(*) FROM records WHERE owner = '%s' OR parent LIKE '%%%s%%' OR key = '%s'" % (uid, uid, uid))
    check(left == "0", "the account's records went with it: %r" % left)


def lookups(service, failures):
    """accounts:lookup answers the account of a current ID token, as the service's own clients read it."""
    check = failures.check
    user = service.sign_up("looked-up@example.org", "password-1")
    service.account_call("update", {"idToken": user["idToken"], "displayName": "Looked Up"})
    status, answer = service.account_call("lookup", {"idToken": user["idToken"]})
    found = (answer or {}).get("users", [{}])[0]
    check(status == 200 and answer.get("kind") == "identitytoolkit#GetAccountInfoResponse", "lookup: %r" % answer)
    check(found.get("localId") == user["localId"] and found.get("email") == "looked-up@example.org" and
          found.get("displayName") == "Looked Up", "the account's id, address and name: %r" % found)
    check(found.get("providerUserInfo", [{}])[0].get("providerId") == "password" and "passwordHash" in found,
          "an address account signs in with a password")
    check(found.get("createdAt", "").isdigit() and found.get("lastLoginAt", "").isdigit(), "times as millisecond texts")
    check("password-1" not in str(answer) and "argon2" not in str(answer), "no hash is given out")
    status, anonymous = service.account_call("signUp", {"returnSecureToken": True})
    status, answer = service.account_call("lookup", {"idToken": anonymous["idToken"]})
    found = (answer or {}).get("users", [{}])[0]
    check(status == 200 and "email" not in found and "providerUserInfo" not in found, "an anonymous account: %r" % found)
    for what, token, error in (("forged", "x.y.z", "INVALID_ID_TOKEN"), ("none", None, "INVALID_ID_TOKEN")):
        status, answer = service.account_call("lookup", {"idToken": token} if token else {})
        check(status == 400 and answer["error"]["message"] == error, "lookup with a %s token: %r" % (what, answer))
    service.account_call("delete", {"idToken": user["idToken"]})
    status, answer = service.account_call("lookup", {"idToken": user["idToken"]})
    check(status == 400 and answer["error"]["message"] == "USER_NOT_FOUND", "lookup after a deletion: %r" % answer)


def name_changes(service, failures):
    """A name change asked without tokens answers none and keeps the session it came in, making no
    other; asked with them, it answers new ones of that session, the caller's own going on."""
    check = failures.check
    user = service.sign_up("renamed@example.org", "password-1")
    status, answer = service.account_call("update", {"idToken": user["idToken"], "displayName": "Renamed"})
    check(status == 200 and answer.get("displayName") == "Renamed" and answer.get("localId") == user["localId"] and
          "idToken" not in answer and "refreshToken" not in answer, "a name change without tokens: %r" % answer)
    live = "SELECT count(*) FROM refresh_tokens WHERE uid = '%s' AND expires > now()" % user["localId"]
    check(service.sql(live) == "1", "no other session: %r" % service.sql(live))
    status, renewed = service.refresh(user["refreshToken"])
    check(status == 200, "the session goes on: %r" % renewed)
    status, answer = service.account_call("update", {"idToken": user["idToken"], "displayName": "Again",
                                                     "returnSecureToken": True})
    check(status == 200 and answer.get("refreshToken") not in (None, renewed.get("refresh_token")) and
          service.refresh(renewed["refresh_token"])[0] == 200,
          "asked for, new tokens beside the caller's: %r" % answer)


def revocations(service, failures):
    """A session's refresh token ends by its own current ID token, in the call's own form, and
    with it the session's ID token, which then ends nothing more; the account's other sessions go
    on; a repeat is done alike, and a token of another account named with this one's ID token is
    left as it is."""
    check = failures.check
    here = service.sign_up("revoker@example.org", "password-1")
    status, there = service.account_call("signInWithPassword", {"email": "revoker@example.org", "password": "password-1"})
    bystander = service.sign_up("bystander@example.org", "password-1")

    refusals = (
        ("another provider", {"providerId": "apple.com"}, "INVALID_PROVIDER_ID"),
        ("an ID token named as the token", {"tokenType": "ACCESS_TOKEN"}, "INVALID_ARGUMENT"),
        ("no token", {"token": ""}, "INVALID_ARGUMENT"),
        ("a forged ID token", {"idToken": "x.y.z"}, "INVALID_ID_TOKEN"),
    )
    for what, changes, error in refusals:
        status, answer = revoke(service, here["refreshToken"], here["idToken"], changes)
        check(status == 400 and answer["error"]["message"].startswith(error), "revoke with %s: %r" % (what, answer))
    status, answer = revoke(service, bystander["refreshToken"], here["idToken"])
    check(status == 200 and answer == {}, "another account's token is answered alike: %r" % answer)
    status, kept = service.refresh(bystander["refreshToken"])
    check(status == 200, "and left working: %r" % kept)
    status, answer = revoke(service, here["refreshToken"], here["idToken"])
    check(status == 200 and answer == {}, "a session's token revoked: %d %r" % (status, answer))
    status, answer = service.refresh(here["refreshToken"])
    check(status == 400 and answer["error"]["message"] == "INVALID_REFRESH_TOKEN", "a revoked token renews nothing: %r" % answer)
    check(revoke(service, here["refreshToken"], here["idToken"]) == (200, {}), "a repeat is done alike")
    status, answer = service.account_call("lookup", {"idToken": here["idToken"]})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED",
          "the session's ID token ends with it: %d %r" % (status, answer))
    status, answer = revoke(service, there["refreshToken"], here["idToken"])
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED",
          "nor does it end the account's other session: %d %r" % (status, answer))
    check(service.refresh(there["refreshToken"])[0] == 200, "the account's other session goes on")
    status, answer = service.call("POST", "/identitytoolkit.googleapis.com/v1/accounts:revokeToken?key=" + API_KEY,
                                  {"providerId": "password", "tokenType": "REFRESH_TOKEN", "token": there["refreshToken"],
                                   "idToken": there["idToken"]})
    check(status == 400 and answer["error"]["message"] == "OPERATION_NOT_ALLOWED",
          "the first version has no revokeToken: %d %r" % (status, answer))


def revoke(service, refresh_token, id_token, changes=None):
    body = {"providerId": "password", "tokenType": "REFRESH_TOKEN", "token": refresh_token, "idToken": id_token}
    body.update(changes or {})
    return service.call("POST", REVOKE, body)


def without_session(id_token, key="wire-check-token-key-of-32-bytes-or-more"):
    """The ID token as the service made them before sessions were named: its claims without "sid",
    signed again under the service's key."""
    def b64(data):
        return base64.urlsafe_b64encode(data).rstrip(b"=").decode()
    header, claims, _ = id_token.split(".")
    payload = json.loads(base64.urlsafe_b64decode(claims + "=" * (-len(claims) % 4)))
    payload.pop("sid", None)
    signed = header + "." + b64(json.dumps(payload).encode())
    return signed + "." + b64(hmac.new(key.encode(), signed.encode(), hashlib.sha256).digest())


def token_sessions(service, failures):
    """The tokens given within a session belong to it, its renewals' and those an update gives
    (returnSecureToken) alike: a revocation of any of them ends them all, and no other session of
    the account. An ID token made before sessions were named begins one (a token stored then:
    AccountStoreTest)."""
    check = failures.check

    def renews_nothing(what, token):
        status, answer = service.refresh(token)
        check(status == 400 and answer["error"]["message"] == "INVALID_REFRESH_TOKEN",
              "%s renews nothing once its session is revoked: %d %r" % (what, status, (answer or {}).get("error")))

    for number, revoked in enumerate(("the update's", "the renewal's")):
        address = "session-%d@example.org" % number
        user = service.sign_up(address, "password-1")
        _, other = service.account_call("signInWithPassword", {"email": address, "password": "password-1"})
        _, renewed = service.refresh(user["refreshToken"])
        status, updated = service.account_call("update", {"idToken": renewed["id_token"], "displayName": "Kept",
                                                          "returnSecureToken": True})
        check(status == 200 and updated.get("refreshToken"), "an update within the session answers tokens: %r" % updated)
        tokens = {"the update's": (updated["refreshToken"], updated["idToken"]),
                  "the renewal's": (renewed["refresh_token"], renewed["id_token"])}
        check(revoke(service, *tokens[revoked]) == (200, {}), "%s token revoked" % revoked)
        for what, (token, _) in tokens.items():
            renews_nothing("%s token (%s revoked)" % (what, revoked), token)
        check(service.refresh(other["refreshToken"])[0] == 200, "the account's other session goes on (%s revoked)" % revoked)

    earlier = service.sign_up("session-earlier@example.org", "password-1")
    _, updated = service.account_call("update", {"idToken": earlier["idToken"], "returnSecureToken": True})
    status, begun = service.account_call("update", {"idToken": without_session(updated["idToken"]), "returnSecureToken": True})
    check(status == 200 and service.refresh(begun.get("refreshToken"))[0] == 200,
          "an ID token made before sessions were named still updates, its tokens a session of their own: %d %r" % (status, begun))


def spent_revocations(service, failures):
    """A revocation of a token that a renewal has spent ends its session as a live one does: the
    session's current tokens renew nothing and it gives no more; a spent token of another account
    is left as it is."""
    check = failures.check
    user = service.sign_up("spent@example.org", "password-1")
    _, renewed = service.refresh(user["refreshToken"])
    _, again = service.refresh(renewed["refresh_token"])
    _, updated = service.account_call("update", {"idToken": again["id_token"], "returnSecureToken": True})
    bystander = service.sign_up("spent-bystander@example.org", "password-1")
    _, kept = service.refresh(bystander["refreshToken"])
    check(revoke(service, bystander["refreshToken"], again["id_token"]) == (200, {}),
          "another account's spent token is answered alike")
    check(service.refresh(kept["refresh_token"])[0] == 200, "and its session left as it is")
    check(revoke(service, user["refreshToken"], again["id_token"]) == (200, {}), "a spent token revoked")
    for what, token in (("the current renewal's", again["refresh_token"]), ("the update's", updated["refreshToken"])):
        status, answer = service.refresh(token)
        check(status == 400 and answer["error"]["message"] == "INVALID_REFRESH_TOKEN",
              "%s token renews nothing once a spent token of its session is revoked: %d %r"
              % (what, status, (answer or {}).get("error")))
    status, answer = service.account_call("update", {"idToken": again["id_token"], "displayName": "Late",
                                                     "returnSecureToken": True})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED" and
          service.sql("SELECT display_name FROM accounts WHERE uid = '%s'" % user["localId"]) != "Late",
          "nor does an update within it give tokens, nor change anything first: %d %r"
          % (status, (answer or {}).get("error", answer.get("displayName"))))
    check(revoke(service, user["refreshToken"], again["id_token"]) == (200, {}), "a repeat is done alike")


def together(service, requests):
    """The requests (path, body, form) sent at once, each on a connection of its own opened
    before: their (status, JSON answer) in their order."""
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connections = [socket.create_connection((host, int(port)), timeout=60) for _ in requests]
    try:
        wires = []
        for path, body, form in requests:
            data = (urllib.parse.urlencode(body) if form else json.dumps(body)).encode()
            kind = b"application/x-www-form-urlencoded" if form else b"application/json"
            wires.append(b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
                         b"Connection: close\r\n\r\n%s" % (path.encode(), kind, len(data), data))
        for connection, wire in zip(connections, wires):
            connection.sendall(wire)
        answers = []
        for connection in connections:
            reply = http.client.HTTPResponse(connection)
            reply.begin()
            text = reply.read()
            try:
                answers.append((reply.status, json.loads(text)))
            except ValueError:
                answers.append((reply.status, None))
        return answers
    finally:
        for connection in connections:
            connection.close()


def racing_revocations(service, failures, rounds=40):
    """A renewal of one token of a session sent together with a revocation of another token of
    it, from two connections, in either order: once both are answered, whatever the renewal
    answered renews nothing."""
    check = failures.check
    service.sign_up("raced@example.org", "password-1")
    outlived, renewals = [], 0
    for number in range(rounds):
        _, user = service.account_call("signInWithPassword", {"email": "raced@example.org", "password": "password-1"})
        _, other = service.account_call("update", {"idToken": user["idToken"], "returnSecureToken": True})
        renewal = (TOKEN + "?key=" + API_KEY, {"grant_type": "refresh_token", "refresh_token": user["refreshToken"]}, True)
        revocation = (REVOKE, {"providerId": "password", "tokenType": "REFRESH_TOKEN", "token": other["refreshToken"],
                               "idToken": user["idToken"]}, False)
        first = number % 2 == 0
        answers = together(service, [renewal, revocation] if first else [revocation, renewal])
        (renewed, revoked) = answers if first else answers[::-1]
        check(revoked == (200, {}), "round %d: the revocation answered %r" % (number, revoked))
        if renewed[0] != 200:
            continue
        renewals += 1
        status, _ = service.refresh(renewed[1]["refresh_token"])
        if status == 200:
            outlived.append(number)
    check(not outlived, "a renewal sent with a revocation of its session outlived it in rounds %r (%d renewed)"
          % (outlived, renewals))


def mailed_code(service, address):
    return service.mailed_link(address)[1]


def answered_before_mail(service, failures):
    """A reset request is answered while the mail program cannot yet take the mail, for an
    address with an account as for one without: its answer waits for nothing the address decides."""
    check = failures.check
    service.sign_up("held@example.org", "password-1")
    open(service.hold, "w").close()
    try:
        for address in ("held@example.org", "not-held@example.org"):
            answers = []
            call = threading.Thread(target=lambda: answers.append(service.account_call(
                "sendOobCode", {"requestType": "PASSWORD_RESET", "email": address})[0]))
            call.start()
            call.join(30)
            check(answers == [200] and not service.mails(address),
                  "%s: answered while the mail program is held: %r" % (address, answers))
    finally:
        os.remove(service.hold)
    check(len(service.mailed("held@example.org")) == 1, "the mail goes out once the program takes it")
    check(not service.mails("not-held@example.org"), "none for an address without an account")


def steered(address, processes):
    """The process that serves a client address, as the service's socket filter steers it."""
    word = int.from_bytes(socket.inet_aton(address), "big")
    mixed = (word * 2654435761) & 0xFFFFFFFF
    return (mixed ^ (mixed >> 16)) % processes


def call_from(service, source, method, path, body=None, form=False, headers=None):
    """A request sent from the client address `source`: its status and JSON answer."""
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=60, source_address=(source, 0))
    headers = dict(headers or {})
    data = None
    if body is not None:
        data = (urllib.parse.urlencode(body) if form else json.dumps(body)).encode()
        headers["Content-Type"] = "application/x-www-form-urlencoded" if form else "application/json"
    try:
        connection.request(method, path, data, headers)
        reply = connection.getresponse()
        text = reply.read()
    finally:
        connection.close()
    try:
        return reply.status, json.loads(text)
    except ValueError:
        return reply.status, None


def ended_in_every_process(service, failures):
    """However a session ends (a sign-out revoking its refresh token, a password change, a reset
    or an address change through the mail, the account disabled, even if enabled again, or
    deleted), once the answer that ended it is out no call in any process takes its tokens: with
    two processes, whose token caches both hold the session's ID token, its records are neither
    read, written nor deleted, the account is neither looked up nor changed, no address link is
    sent for it, no event is counted as its own and its refresh token renews nothing."""
    check = failures.check
    sources = ["127.0.0.1"] + ["127.0.%d.1" % n for n in range(60, 80)]
    first = sources[0]
    second = next(source for source in sources if steered(source, 2) != steered(first, 2))
    apart = Service(service.program, service.pg_dir, "session_tests", ["--processes", "2"])

    def accounts(source, name, body):
        return call_from(apart, source, "POST", ACCOUNTS + name + "?key=" + API_KEY, body)

    def node(source, method, uid, token, body=None):
        path = "/authenticated-users/%s/notes/k.json?auth=%s" % (uid, urllib.parse.quote(token))
        return call_from(apart, source, method, path, body)

    def revoked(user, address):
        return revoke_from(user["refreshToken"], user["idToken"])

    def revoke_from(refresh_token, id_token):
        return call_from(apart, first, "POST", REVOKE, {"providerId": "password", "tokenType": "REFRESH_TOKEN",
                                                        "token": refresh_token, "idToken": id_token}) == (200, {})

    def password_changed(user, address):
        return accounts(first, "update", {"idToken": user["idToken"], "password": "password-2"})[0] == 200

    def reset(user, address):
        accounts(first, "sendOobCode", {"requestType": "PASSWORD_RESET", "email": address})
        code = apart.mailed_link(address)[1]
        return accounts(first, "resetPassword", {"oobCode": code, "newPassword": "password-2"})[0] == 200

    def moved(user, address):
        accounts(first, "sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": user["idToken"],
                                        "newEmail": "moved-" + address})
        code = apart.mailed_link("moved-" + address)[1]
        return accounts(first, "update", {"oobCode": code})[0] == 200

    def disabled(user, address):
        return apart.sql("UPDATE accounts SET disabled = true WHERE uid = '%s' RETURNING uid" % user["localId"]) != ""

    def enabled_again(user, address):
        return disabled(user, address) and apart.sql("UPDATE accounts SET disabled = false WHERE uid = '%s' "
                                                     "RETURNING uid" % user["localId"]) != ""

    def deleted(user, address):
        return accounts(first, "delete", {"idToken": user["idToken"]})[0] == 200

    endings = (("a sign-out", revoked), ("a password change", password_changed), ("a reset", reset),
               ("an address change", moved), ("the account disabled", disabled),
               ("the account disabled and enabled again", enabled_again), ("a deletion", deleted))
    try:
        for number, (what, end) in enumerate(endings):
            address = "ended-%d@example.org" % number
            status, user = accounts(first, "signUp", {"email": address, "password": "password-1", "returnSecureToken": True})
            uid, token = user["localId"], user["idToken"]
            for source in (first, second):  # the token checked and kept in both processes
                check(node(source, "PUT", uid, token, {"a": 1})[0] == 200 and node(source, "GET", uid, token)[0] == 200,
                      "%s: the session's records before it ends, from %s" % (what, source))
            if not end(user, address):
                check(False, "%s: the session did not end" % what)
                continue
            for source in (first, second):
                where = "%s, from %s (process %d)" % (what, source, steered(source, 2))
                taken = {"read": node(source, "GET", uid, token)[0], "written": node(source, "PUT", uid, token, {"a": 2})[0],
                         "deleted": node(source, "DELETE", uid, token)[0]}
                check(all(status == 401 for status in taken.values()), "%s: its ID token's records: %r" % (where, taken))
                asked = {  # each with the status of a refused token
                    "lookup": (accounts(source, "lookup", {"idToken": token}), 400),
                    "update": (accounts(source, "update", {"idToken": token, "displayName": "Late"}), 400),
                    "address link": (accounts(source, "sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL",
                                                                      "idToken": token, "newEmail": "late-" + address}), 400),
                    "renewal": (call_from(apart, source, "POST", TOKEN + "?key=" + API_KEY,
                                          {"grant_type": "refresh_token", "refresh_token": user["refreshToken"]},
                                          form=True), 400),
                    "event": (call_from(apart, source, "POST", "/v1/events", {"name": "late", "properties": {}},
                                        headers={"Authorization": "Bearer " + token}), 401),
                }
                taken = {call: answer for call, (answer, refused) in asked.items() if answer[0] != refused}
                check(not taken, "%s: its tokens still answered: %r" % (where, taken))
            check(apart.sql("SELECT count(*) FROM accounts WHERE uid = '%s' AND display_name = 'Late'" % uid) == "0" and
                  not apart.mails("late-" + address), "%s: nothing changed and nothing mailed by its tokens" % what)
    finally:
        apart.stop()


def superseded_links(service, failures):
    """A newer link mailed for the same purpose ends the account's links sent before it: an
    earlier reset link sets no password, an earlier address link gives the account no address
    (one mistyped, then sent again, leaves the mistyped address's holder nothing to take), and
    the newer link works."""
    check = failures.check
    asker = "127.0.81.1"  # the mail requests counted apart from the other parts'

    def accounts(name, body):
        return call_from(service, asker, "POST", ACCOUNTS + name + "?key=" + API_KEY, body)

    def reset_links(user, address):
        for _ in range(2):
            accounts("sendOobCode", {"requestType": "PASSWORD_RESET", "email": address})
        found = [re.search(r"[?&]oobCode=([A-Za-z0-9_-]+)$", mail, re.M) for mail in service.mailed(address, 2)]
        return [code.group(1) if code else "" for code in found] + ["", ""][len(found):]

    def reset_with(code, address):
        status, answer = accounts("resetPassword", {"oobCode": code, "newPassword": "password-9"})
        return status == 200 and service.sql("SELECT count(*) FROM accounts WHERE email = '%s'" % address) == "1"

    def address_links(user, address):
        codes = []
        for target in ("mistyped-" + address, "meant-" + address):
            accounts("sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": user["idToken"],
                                     "newEmail": target})
            codes.append(service.mailed_link(target)[1])
        return codes

    def address_with(code, address):
        status, answer = accounts("update", {"oobCode": code})
        return status == 200

    purposes = (("a reset", reset_links, reset_with), ("an address change", address_links, address_with))
    for number, (what, send, use) in enumerate(purposes):
        address = "superseded-%d@example.org" % number
        user = service.sign_up(address, "password-1")
        earlier, newer = send(user, address)
        check(earlier and newer and earlier != newer, "%s: two links mailed: %r %r" % (what, earlier, newer))
        status, _, page = service.page({"mode": "resetPassword" if number == 0 else "verifyAndChangeEmail",
                                        "oobCode": earlier})
        check(status == 400, "%s: the earlier link's page says it has expired: %d" % (what, status))
        check(not use(earlier, address), "%s: the earlier link does nothing once a newer one is sent" % what)
        found = service.sql("SELECT email FROM accounts WHERE uid = '%s'" % user["localId"])
        check(found == address, "%s: the account keeps its address: %r" % (what, found))
        check(use(newer, address), "%s: the newer link works" % what)
