"""Answer members and kinds, error forms, the token refresh as a form, ranged reads as an
unordered object with inclusive bounds, refusals of foreign nodes and bad input."""
import base64
import json
import urllib.parse

from harness import ACCOUNTS, TOKEN


def jwt_claims(token):
    """The payload of a three-part JWT, or {} when it is not one."""
    parts = token.split(".")
    if len(parts) != 3:
        return {}
    return json.loads(base64.urlsafe_b64decode(parts[1] + "=" * (-len(parts[1]) % 4)))


def run(service, failures):
    check = failures.check
    status, user = service.account_call("signUp", {"email": "Wire@Example.org", "password": "secret-1",
                                                   "returnSecureToken": True})
    check(status == 200, "sign-up status")
    for member in ("localId", "email", "idToken", "refreshToken", "expiresIn"):
        check(isinstance(user.get(member), str), "sign-up member " + member + " is a text")
    check(user["email"] == "wire@example.org", "addresses are kept in lower case")
    uid, token = user["localId"], user["idToken"]

    # A wrong password and an unknown address answer alike, so that addresses cannot be tried out.
    for email in ("wire@example.org", "nobody@example.org"):
        status, error = service.account_call("signInWithPassword", {"email": email, "password": "nope"})
        check(status == 400 and error["error"]["message"] == "INVALID_LOGIN_CREDENTIALS" and error["error"]["code"] == 400,
              "one refusal for %s: %r" % (email, error))
        check(error["error"]["errors"][0]["message"] == "INVALID_LOGIN_CREDENTIALS", "errors list")
    answers = [service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": email})
               for email in ("wire@example.org", "nobody@example.org")]
    check([status for status, _ in answers] == [200, 200] and
          [sorted(answer) for _, answer in answers] == [["email", "kind"]] * 2,
          "a reset answers alike whether or not the address has an account: %r" % answers)
    status, _ = service.call("POST", ACCOUNTS + "signUp?key=other", {})
    check(status == 400, "a wrong API key is refused")
    status, _ = service.call("POST", ACCOUNTS + "signUp?key=wire-key", None, headers={"Content-Type": "application/json"})
    check(status == 400, "an empty body is refused")

    claims = jwt_claims(token)
    check(claims.get("sub") == uid and claims.get("user_id") == uid and claims.get("exp", 0) - claims.get("iat", 0) == 3600,
          "the ID token is a JWT with the standard claims: %r" % claims)
    check(claims.get("iss", "").startswith("https://securetoken.google.com/") and claims.get("aud") and
          claims.get("firebase", {}).get("sign_in_provider") == "password", "issuer, audience and provider")
    again = [service.account_call("signInWithPassword", {"email": "wire@example.org", "password": "secret-1"})[1]["idToken"]
             for _ in range(2)]
    check(again[0] != again[1], "two ID tokens made in one second differ")

    status, refreshed = service.refresh(user["refreshToken"])
    check(status == 200 and refreshed["user_id"] == uid and refreshed["expires_in"] == "3600", "refresh as a form")
    check(jwt_claims(refreshed["id_token"]).get("auth_time") == claims.get("auth_time"),
          "a refreshed token keeps the sign-in's time")
    check(refreshed["refresh_token"] != user["refreshToken"], "the refresh token rotates")
    status, _ = service.call("POST", TOKEN + "?key=wire-key", {"grant_type": "refresh_token",
                                                               "refresh_token": user["refreshToken"]})
    check(status == 400, "a spent refresh token is refused")

    notes = "authenticated-users/%s/notes" % uid
    for key, verse in (("a", "10"), ("b", "15"), ("c", "20"), ("d", 17)):
        status, echoed = service.node("PUT", notes + "/" + key, token, {"verse": verse, "n": 1})
        check(status == 200 and echoed == {"verse": verse, "n": 1}, "PUT answers the written record")
    query = "&orderBy=%s&startAt=%s&endAt=%s" % tuple(urllib.parse.quote(json.dumps(v)) for v in ("verse", "10", "20"))
    status, children = service.node("GET", notes, token, query=query)
    check(status == 200 and set(children or {}) == {"a", "b", "c"},
          "bounds are inclusive on the wire; only texts: %r" % children)
    check((children or {}).get("b") == {"verse": "15", "n": 1}, "numbers stay numbers")
    status, _ = service.node("GET", notes, token, query="&orderBy=verse")
    check(status == 400, "an orderBy that is not JSON text is refused")
    status, _ = service.node("GET", "authenticated-users/someone-else", token)
    check(status == 401, "another uid's node is refused")
    status, _ = service.node("GET", notes, token[:-2] + "xx")
    check(status == 401, "a changed token is refused")
    for node in ("roles/%s" % uid, "admins/%s" % uid, "%s/%s/x" % (uid, uid), "notes/%s/k" % uid, "users/%s-x/notes/n" % uid,
                 "apps/x/users", "authenticated-users"):
        status, _ = service.node("PUT", node, token, {"a": 1})
        check(status == 401, "a node outside the app's collections is refused: " + node)
    status, _ = service.node("PATCH", notes + "/e", token, ["not", "an", "object"])
    check(status == 400, "a PATCH's body must be an object")
    status, gone = service.node("DELETE", notes, token)
    check(status == 200 and gone is None, "DELETE answers null")
    status, empty = service.node("GET", notes, token)
    check(status == 200 and empty is None, "the subtree is gone")
    status, _ = service.call("POST", "/v1/events", {"name": "wk_base", "properties": {"n": 1}})
    check(status == 200, "an event is stored")
