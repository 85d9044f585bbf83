"""The identity pool's two JSON 1.1 calls: short-lived credentials of its own, only for
identities it gave out, and the storage front's refusals of requests not signed under them or
not carrying a digest."""
import json
import re
import time
import uuid

DIGEST = json.dumps({"startTime": "20250615T1506Z", "period": 1440, "id": str(uuid.uuid4()).upper(),
                     "versionName": "1.0", "appName": "", "firstRun": True}).encode()


def run(service, failures):
    check = failures.check
    status, kind, identity = service.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    check(status == 200 and kind == "application/x-amz-json-1.1", "GetId answers in JSON 1.1")
    check(re.fullmatch(r"eu-west-1:[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}", identity.get("IdentityId", "")),
          "an identity of the pool's region with a lower-case UUID: %r" % identity)
    status, _, again = service.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    check(again.get("IdentityId") != identity.get("IdentityId"), "each GetId a new identity")
    status, _, answer = service.pool("GetCredentialsForIdentity", {"IdentityId": identity.get("IdentityId")})
    credentials = answer.get("Credentials", {})
    check(status == 200 and answer.get("IdentityId") == identity.get("IdentityId"), "credentials for the identity")
    check(all(isinstance(credentials.get(m), str) and credentials.get(m) for m in ("AccessKeyId", "SecretKey", "SessionToken")),
          "a key, a secret and a session token: %r" % credentials)
    check("KEY:WITH:COLON" not in json.dumps(answer) and "secret/+=" not in json.dumps(answer),
          "the store's own keys never leave the service")
    expiration = credentials.get("Expiration")
    check(isinstance(expiration, int) and time.time() < expiration <= time.time() + 3600 + 5,
          "an expiry within the hour: %r" % expiration)
    status, _, made_up = service.pool("GetCredentialsForIdentity", {"IdentityId": "eu-west-1:" + str(uuid.uuid4())})
    check(status == 400 and made_up.get("__type") == "ResourceNotFoundException" and "Credentials" not in made_up,
          "no credentials for an identity the pool never gave: %r" % made_up)

    granted = (credentials.get("AccessKeyId"), credentials.get("SecretKey"), credentials.get("SessionToken"))
    for what, args, want, code in (
            ("the pool's credentials pass to the store (none listens: 503)", ("f1/a.json",) + granted, 503, "ServiceUnavailable"),
            ("a body that is no digest", ("f1/a.json",) + granted + ("digests", b"<html><script>alert(1)</script></html>"),
             400, "InvalidArgument"),
            ("an empty object", ("f1/a.json",) + granted + ("digests", b"{}"), 400, "InvalidArgument"),
            ("the store's own keys without a token", ("f1/a.json", "KEY:WITH:COLON", "secret/+=", None), 403, "InvalidToken"),
            ("a secret of another grant", ("f1/a.json", granted[0], "x" + granted[1], granted[2]), 403, "SignatureDoesNotMatch"),
            ("another bucket", ("f1/a.json",) + granted + ("other",), 403, "AccessDenied"),
            ("a key that is no digest's", ("notes/a.json",) + granted, 403, "AccessDenied")):
        status, text = service.signed_put(*args) if len(args) > 5 else service.signed_put(*args, body=DIGEST)
        check(status == want and "<Code>%s</Code>" % code in text, "%s: %d %s" % (what, status, text))
    for target, body, kind, error_type in (
            ("GetId", {"IdentityPoolId": "eu-west-1:other"}, "application/x-amz-json-1.1", "ResourceNotFoundException"),
            ("GetCredentialsForIdentity", {"IdentityId": "eu-west-1:x"}, "application/x-amz-json-1.1",
             "ResourceNotFoundException"),
            ("GetId", {"IdentityPoolId": "eu-west-1:pool-1"}, "application/json", "SerializationException"),
            ("DeleteIdentityPool", {}, "application/x-amz-json-1.1", "UnknownOperationException")):
        status, _, error = service.pool(target, body, kind)
        check(status == 400 and error.get("__type") == error_type, "%s refused as %s: %r" % (target, error_type, error))
