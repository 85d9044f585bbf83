#!/usr/bin/env python3
"""Checks the cloud service's wire formats with Python's own HTTP and JSON modules, apart from
the C++ client: answer members and kinds, error forms, the token refresh as a form, ranged
reads as an unordered object with inclusive bounds, refusals of foreign nodes and bad input, and
the identity pool's two JSON 1.1 calls (short-lived credentials of its own, only for identities
it gave out) and the storage front's refusals of requests not signed under them."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request
import uuid

import botocore.auth
import botocore.awsrequest
import botocore.credentials

service, pg_dir = sys.argv[1], sys.argv[2]
conninfo = open(os.path.join(pg_dir, "conninfo")).read().strip() + " dbname=wire_tests"
work = tempfile.mkdtemp(prefix="cloudbridge-wire-")
with open(os.path.join(work, "token.key"), "w") as f:
    f.write("wire-check-token-key-of-32-bytes-or-more")
with open(os.path.join(work, "api.key"), "w") as f:
    f.write("wire-key")
with open(os.path.join(work, "storage.keys"), "w") as f:
    f.write("eu-west-1:pool-1\nKEY:WITH:COLON\nsecret/+=\n")
# A sendmail stand-in: each message into the spool folder, one file each.
spool = os.path.join(work, "spool")
os.mkdir(spool)
with open(os.path.join(work, "sendmail"), "w") as f:
    f.write('#!/bin/sh\ncat > "%s/$(date +%%s%%N).eml"\n' % spool)
os.chmod(os.path.join(work, "sendmail"), 0o700)
log = open(os.path.join(work, "service.log"), "w")
process = subprocess.Popen([service, "--database", conninfo, "--token-key-file", os.path.join(work, "token.key"),
                            "--api-key-file", os.path.join(work, "api.key"), "--sendmail", os.path.join(work, "sendmail"),
                            "--storage-keys-file", os.path.join(work, "storage.keys"),
                            # No store listens there: a request the front lets through gets 503.
                            "--storage-endpoint", "http://127.0.0.1:9", "--storage-bucket", "digests"],
                           stdout=subprocess.PIPE, stderr=log, text=True)
base = process.stdout.readline().strip().removeprefix("listening on ")
failures = []
if not base.startswith("http://"):
    process.wait()
    log.close()
    sys.exit("the service did not start:\n" + open(os.path.join(work, "service.log")).read())


def check(condition, what):
    if not condition:
        failures.append(what)


def call(method, path, body=None, form=False, headers=None):
    data = None
    headers = dict(headers or {})
    if body is not None:
        data = (urllib.parse.urlencode(body) if form else json.dumps(body)).encode()
        headers["Content-Type"] = "application/x-www-form-urlencoded" if form else "application/json"
    request = urllib.request.Request(base + path, data=data, method=method, headers=headers)
    try:
        with urllib.request.urlopen(request) as answer:
            return answer.status, json.loads(answer.read())
    except urllib.error.HTTPError as error:
        return error.code, json.loads(error.read())


accounts = "/identitytoolkit.googleapis.com/v1/accounts:"
try:
    status, user = call("POST", accounts + "signUp?key=wire-key",
                        {"email": "Wire@Example.org", "password": "secret-1", "returnSecureToken": True})
    check(status == 200, "sign-up status")
    for member in ("localId", "email", "idToken", "refreshToken", "expiresIn"):
        check(isinstance(user.get(member), str), "sign-up member " + member + " is a text")
    check(user["email"] == "wire@example.org", "addresses are kept in lower case")
    uid, token = user["localId"], user["idToken"]

    # A wrong password and an unknown address answer alike, so that addresses cannot be tried out.
    for email in ("wire@example.org", "nobody@example.org"):
        status, error = call("POST", accounts + "signInWithPassword?key=wire-key",
                             {"email": email, "password": "nope", "returnSecureToken": True})
        check(status == 400 and error["error"]["message"] == "INVALID_LOGIN_CREDENTIALS" and error["error"]["code"] == 400,
              "one refusal for %s: %r" % (email, error))
        check(error["error"]["errors"][0]["message"] == "INVALID_LOGIN_CREDENTIALS", "errors list")
    answers = [call("POST", accounts + "sendOobCode?key=wire-key", {"requestType": "PASSWORD_RESET", "email": email})
               for email in ("wire@example.org", "nobody@example.org")]
    check([status for status, _ in answers] == [200, 200] and
          [sorted(answer) for _, answer in answers] == [["email", "kind"]] * 2,
          "a reset answers alike whether or not the address has an account: %r" % answers)
    status, _ = call("POST", accounts + "signUp?key=other", {})
    check(status == 400, "a wrong API key is refused")
    status, _ = call("POST", accounts + "signUp?key=wire-key", None, headers={"Content-Type": "application/json"})
    check(status == 400, "an empty body is refused")

    status, refreshed = call("POST", "/securetoken.googleapis.com/v1/token?key=wire-key",
                             {"grant_type": "refresh_token", "refresh_token": user["refreshToken"]}, form=True)
    check(status == 200 and refreshed["user_id"] == uid and refreshed["expires_in"] == "3600", "refresh as a form")
    check(refreshed["refresh_token"] != user["refreshToken"], "the refresh token rotates")
    status, _ = call("POST", "/securetoken.googleapis.com/v1/token?key=wire-key",
                     {"grant_type": "refresh_token", "refresh_token": user["refreshToken"]})
    check(status == 400, "a spent refresh token is refused")

    auth = "?auth=" + urllib.parse.quote(token)
    for key, verse in (("a", "10"), ("b", "15"), ("c", "20"), ("d", 17)):
        status, echoed = call("PUT", "/authenticated-users/%s/notes/%s.json%s" % (uid, key, auth), {"verse": verse, "n": 1})
        check(status == 200 and echoed == {"verse": verse, "n": 1}, "PUT answers the written record")
    query = "&orderBy=%s&startAt=%s&endAt=%s" % tuple(urllib.parse.quote(json.dumps(v)) for v in ("verse", "10", "20"))
    status, children = call("GET", "/authenticated-users/%s/notes.json%s%s" % (uid, auth, query))
    check(status == 200 and set(children) == {"a", "b", "c"}, "bounds are inclusive on the wire; only texts: %r" % children)
    check(children.get("b") == {"verse": "15", "n": 1}, "numbers stay numbers")
    status, _ = call("GET", "/authenticated-users/%s/notes.json%s&orderBy=verse" % (uid, auth))
    check(status == 400, "an orderBy that is not JSON text is refused")
    status, _ = call("GET", "/authenticated-users/someone-else.json" + auth)
    check(status == 401, "another uid's node is refused")
    status, _ = call("GET", "/authenticated-users/%s/notes.json?auth=%s" % (uid, token[:-2] + "xx"))
    check(status == 401, "a changed token is refused")
    for node in ("roles/%s" % uid, "admins/%s" % uid, "%s/%s/x" % (uid, uid), "notes/%s/k" % uid, "users/%s/notes/n" % uid,
                 "authenticated-users"):
        status, _ = call("PUT", "/%s.json%s" % (node, auth), {"a": 1})
        check(status == 401, "a node outside the app's collections is refused: " + node)
    status, _ = call("PUT", "/authenticated-users/%s/notes/e.json%s" % (uid, auth), ["not", "an", "object"])
    check(status == 400, "a record must be an object")
    status, gone = call("DELETE", "/authenticated-users/%s/notes.json%s" % (uid, auth))
    check(status == 200 and gone is None, "DELETE answers null")
    status, empty = call("GET", "/authenticated-users/%s/notes.json%s" % (uid, auth))
    check(status == 200 and empty is None, "the subtree is gone")
    status, _ = call("POST", "/v1/events", {"name": "wk_base", "properties": {"n": 1}})
    check(status == 200, "an event is stored")

    def pool(target, body, kind="application/x-amz-json-1.1"):
        request = urllib.request.Request(base + "/", data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": kind,
                                                  "X-Amz-Target": "AWSCognitoIdentityService." + target})
        try:
            with urllib.request.urlopen(request) as answer:
                return answer.status, answer.headers["Content-Type"], json.loads(answer.read())
        except urllib.error.HTTPError as error:
            return error.code, error.headers["Content-Type"], json.loads(error.read())

    status, kind, identity = pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    check(status == 200 and kind == "application/x-amz-json-1.1", "GetId answers in JSON 1.1")
    check(re.fullmatch(r"eu-west-1:[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}", identity.get("IdentityId", "")),
          "an identity of the pool's region with a lower-case UUID: %r" % identity)
    status, _, again = pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    check(again.get("IdentityId") != identity.get("IdentityId"), "each GetId a new identity")
    status, _, answer = pool("GetCredentialsForIdentity", {"IdentityId": identity.get("IdentityId")})
    credentials = answer.get("Credentials", {})
    check(status == 200 and answer.get("IdentityId") == identity.get("IdentityId"), "credentials for the identity")
    check(all(isinstance(credentials.get(m), str) and credentials.get(m) for m in ("AccessKeyId", "SecretKey", "SessionToken")),
          "a key, a secret and a session token: %r" % credentials)
    check("KEY:WITH:COLON" not in json.dumps(answer) and "secret/+=" not in json.dumps(answer),
          "the store's own keys never leave the service")
    expiration = credentials.get("Expiration")
    check(isinstance(expiration, int) and time.time() < expiration <= time.time() + 3600 + 5,
          "an expiry within the hour: %r" % expiration)
    status, _, made_up = pool("GetCredentialsForIdentity", {"IdentityId": "eu-west-1:" + str(uuid.uuid4())})
    check(status == 400 and made_up.get("__type") == "ResourceNotFoundException" and "Credentials" not in made_up,
          "no credentials for an identity the pool never gave: %r" % made_up)

    def signed_put(key, access, secret, token, bucket="digests", body=b"{}"):
        request = botocore.awsrequest.AWSRequest(method="PUT", url="%s/s3/%s/%s" % (base, bucket, key), data=body,
                                                 headers={"Content-Type": "application/json"})
        botocore.auth.S3SigV4Auth(botocore.credentials.Credentials(access, secret, token), "s3", "eu-west-1").add_auth(request)
        prepared = urllib.request.Request(request.url, data=body, method="PUT", headers=dict(request.headers.items()))
        try:
            with urllib.request.urlopen(prepared) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    granted = (credentials.get("AccessKeyId"), credentials.get("SecretKey"), credentials.get("SessionToken"))
    for what, args, want, code in (
            ("the pool's credentials pass to the store (none listens: 503)", ("f1/a.json",) + granted, 503, "ServiceUnavailable"),
            ("the store's own keys without a token", ("f1/a.json", "KEY:WITH:COLON", "secret/+=", None), 403, "InvalidToken"),
            ("a secret of another grant", ("f1/a.json", granted[0], "x" + granted[1], granted[2]), 403, "SignatureDoesNotMatch"),
            ("another bucket", ("f1/a.json",) + granted + ("other",), 403, "AccessDenied"),
            ("a key that is no digest's", ("notes/a.json",) + granted, 403, "AccessDenied")):
        status, text = signed_put(*args)
        check(status == want and "<Code>%s</Code>" % code in text, "%s: %d %s" % (what, status, text))
    for target, body, kind, error_type in (
            ("GetId", {"IdentityPoolId": "eu-west-1:other"}, "application/x-amz-json-1.1", "ResourceNotFoundException"),
            ("GetCredentialsForIdentity", {"IdentityId": "eu-west-1:x"}, "application/x-amz-json-1.1",
             "ResourceNotFoundException"),
            ("GetId", {"IdentityPoolId": "eu-west-1:pool-1"}, "application/json", "SerializationException"),
            ("DeleteIdentityPool", {}, "application/x-amz-json-1.1", "UnknownOperationException")):
        status, _, error = pool(target, body, kind)
        check(status == 400 and error.get("__type") == error_type, "%s refused as %s: %r" % (target, error_type, error))
    # Sessions end with what ended them: a password change, a reset, a deletion.
    def sign_up(email, password):
        status, answer = call("POST", accounts + "signUp?key=wire-key", {"email": email, "password": password})
        check(status == 200, "sign-up of " + email)
        return answer

    def refresh(token):
        return call("POST", "/securetoken.googleapis.com/v1/token?key=wire-key",
                    {"grant_type": "refresh_token", "refresh_token": token}, form=True)

    def record(token, uid, method="GET", body=None):
        return call(method, "/authenticated-users/%s/notes/k.json?auth=%s" % (uid, urllib.parse.quote(token)), body)[0]

    def ended(what, old, uid, refresh_error):
        check(all(record(old["idToken"], uid, *args) == 401 for args in (("GET",), ("PUT", {"a": 1}), ("DELETE",))),
              what + ": the earlier ID token reads, writes and deletes nothing")
        status, answer = refresh(old["refreshToken"])
        check(status == 400 and answer["error"]["message"] == refresh_error,
              "%s: the earlier refresh token answers %s: %r" % (what, refresh_error, answer))

    changer = sign_up("changer@example.org", "password-1")
    check(record(changer["idToken"], changer["localId"], "PUT", {"a": 1}) == 200, "a record written")
    status, changed = call("POST", accounts + "update?key=wire-key", {"idToken": changer["idToken"], "password": "password-2"})
    check(status == 200 and changed["idToken"] != changer["idToken"], "a password change answers new tokens")
    ended("after a password change", changer, changer["localId"], "TOKEN_EXPIRED")
    check(record(changed["idToken"], changer["localId"]) == 200 and refresh(changed["refreshToken"])[0] == 200,
          "the tokens of the change work")
    status, answer = call("POST", accounts + "update?key=wire-key", {"idToken": changer["idToken"], "displayName": "x"})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED", "an ended ID token changes no account")

    resetter = sign_up("resetter@example.org", "password-1")
    status, _ = call("POST", accounts + "sendOobCode?key=wire-key", {"requestType": "PASSWORD_RESET", "email": "resetter@example.org"})
    mails = [open(os.path.join(spool, name)).read() for name in os.listdir(spool)]
    mails = [mail for mail in mails if mail.startswith("To: resetter@example.org\n")]
    code = mails[-1].strip().splitlines()[-1] if status == 200 and mails else ""
    status, _ = call("POST", accounts + "resetPassword?key=wire-key", {"oobCode": code, "newPassword": "password-3"})
    check(status == 200, "the reset code sets a new password")
    ended("after a reset", resetter, resetter["localId"], "TOKEN_EXPIRED")

    leaver = sign_up("leaver@example.org", "password-1")
    uid = leaver["localId"]
    for node in ("users/%s" % uid, "apps/org-example/users/%s" % uid, "authenticated-users/%s/apps/a/annotations/n" % uid):
        check(call("PUT", "/%s.json?auth=%s" % (node, urllib.parse.quote(leaver["idToken"])), {"a": 1})[0] == 200,
              "written: " + node)
    status, _ = call("POST", accounts + "delete?key=wire-key", {"idToken": leaver["idToken"]})
    check(status == 200, "the account is deleted")
    ended("after a deletion", leaver, uid, "USER_NOT_FOUND")
    left = subprocess.run(["psql", conninfo, "-tAc", "SELECT count(*) FROM records WHERE owner = '%s' OR parent LIKE '%%%s%%' "
                           "OR key = '%s'" % (uid, uid, uid)], capture_output=True, text=True)
    check(left.stdout.strip() == "0", "the account's records went with it: %r %r" % (left.stdout, left.stderr))
finally:
    process.terminate()
    process.wait()
    log.close()

if failures:
    print("\n".join("FAILED: " + f for f in failures))
    print(open(os.path.join(work, "service.log")).read())
    sys.exit(1)
print("wire formats as expected")
