"""The identity pool's two JSON 1.1 calls: short-lived credentials of its own, only for
identities it gave out, and the storage front's refusals of requests not signed under them or
not carrying a digest; and, over a store of the check's own (store_standin), what the front
answers for the store's failures, that only what was stored counts in an identity's quota
(though uploads at once cannot pass it) and all of it does (a count that failed is made later),
that a claim holds no longer than its upload may take, that a key claimed by a killed service is
free for the next one, and that a store that never answers holds none of the storage front's
workers and no stop."""
import http.client
import json
import re
import signal
import socket
import subprocess
import threading
import time
import uuid

import botocore.auth
import botocore.awsrequest
import botocore.credentials

import store_standin
from harness import Service, database_named

STORE_DATABASE = "store_tests"
STOP_WITHIN = 5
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
    front_refusals(service, failures)

    stored_only(service, failures)


def front_refusals(service, failures):
    """What the front refuses of a put from its head alone is answered in the store's error form too."""
    port = int(service.base.rsplit(":", 1)[1])
    for what, length, want in (("a Content-Length that is no decimal number", b"+5", (400, "InvalidArgument")),
                               ("a body larger than a put may hold", b"3000000", (413, "EntityTooLarge"))):
        with socket.create_connection(("127.0.0.1", port), timeout=60) as connection:
            connection.sendall(b"PUT /s3/digests/f1/refused.json HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                               b"Content-Length: %s\r\n\r\n" % length)
            reply = http.client.HTTPResponse(connection)
            reply.begin()
            answer = code_of((reply.status, reply.read().decode()))
        failures.check(answer == want, "%s refused as %r: %r" % (what, want, answer))


def new_identity(service):
    status, _, identity = service.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
    if "IdentityId" not in identity:
        raise AssertionError("GetId gave no identity: %d %r" % (status, identity))
    status, _, answer = service.pool("GetCredentialsForIdentity", {"IdentityId": identity["IdentityId"]})
    if "Credentials" not in answer:
        raise AssertionError("no credentials for %s: %d %r; the service's log ends:\n%s"
                             % (identity["IdentityId"], status, answer, "\n".join(service.log().splitlines()[-20:])))
    credentials = answer["Credentials"]
    return credentials["AccessKeyId"], credentials["SecretKey"], credentials["SessionToken"]


def code_of(answer):
    status, text = answer
    found = re.search(r"<Code>([^<]*)</Code>", text)
    return status, found.group(1) if found else text


def stored_only(service, failures):
    """Over a store of the check's own, with a quota of five objects."""
    store = store_standin.Store()
    quota = ["--storage-objects-per-identity", "5", "--storage-workers", "8"]
    try:
        front = Service(service.program, service.pg_dir, STORE_DATABASE, quota, store=store.endpoint)
        try:
            failed_puts(front, store, failures)
            puts_at_once(front, store, failures)
            count_failed(front, store, failures)
            claim_lifetime(front, store, failures)
        finally:
            front.stop()
        killed_upload(service, store, failures)
        stalled_store(service, store, failures)
    finally:
        store.close()


def failed_puts(front, store, failures):
    """The store's failures are 502 with the reason and, with refused duplicates, use up none of
    the quota: of five failed puts and three duplicates the identity still puts its five."""
    check = failures.check
    keys = new_identity(front)
    check(code_of(front.signed_put("f1/first.json", *keys, body=DIGEST)) == (200, ""), "a first object stored")
    duplicates = [code_of(front.signed_put("f1/first.json", *keys, body=DIGEST)) for _ in range(3)]
    check(duplicates == [(412, "PreconditionFailed")] * 3, "its key put again is refused: %r" % duplicates)
    store.queue(500, 503, 500, 503, 502)
    answers = [front.signed_put("f1/failed-%d.json" % n, *keys, body=DIGEST) for n in range(5)]
    check([code_of(a) for a in answers] == [(502, "BadGateway")] * 5, "a store that failed is 502: %r" % answers)
    check("it answered 500" in answers[0][1] and "it answered 503" in answers[1][1], "with its reason: %r" % answers[:2])
    stored = [code_of(front.signed_put("f1/later-%d.json" % n, *keys, body=DIGEST))[0] for n in range(5)]
    check(stored == [200, 200, 200, 200, 503], "only what was stored counts in the quota: %r" % stored)
    check(sum(1 for path in store.objects if "/digests/f1/" in path) >= 5, "what was answered 200 is stored")


def puts_at_once(front, store, failures):
    """Uploads at once reserve their share of the quota while they run: of eight at once five reach
    the store; failed, they give it back."""
    check = failures.check
    keys = new_identity(front)
    answers, lock = [], threading.Lock()

    def put(n):
        answer = code_of(front.signed_put("f1/together-%d.json" % n, *keys, body=DIGEST))
        with lock:
            answers.append(answer)

    store.queue(*[store_standin.HOLD] * 8)
    threads = [threading.Thread(target=put, args=(n,)) for n in range(8)]
    for thread in threads:
        thread.start()
    held = store.wait_held(5)
    deadline = time.monotonic() + 60
    while len(answers) < 3 and time.monotonic() < deadline:
        time.sleep(0.01)
    check(held and sorted(answers) == [(503, "SlowDown")] * 3, "of eight at once three refused: %r" % answers)
    check(store.held == 5, "five reach the store: %d" % store.held)
    store.release(500)
    for thread in threads:
        thread.join()
    check(sorted(answers) == [(502, "BadGateway")] * 5 + [(503, "SlowDown")] * 3, "the five failed: %r" % answers)
    store.queue()
    again = [code_of(front.signed_put("f1/again-%d.json" % n, *keys, body=DIGEST))[0] for n in range(6)]
    check(again == [200] * 5 + [503], "their reservations given back: %r" % again)


def count_failed(front, store, failures):
    """An object stored whose count in the quota then fails (its worker's database session ends
    under it) is logged and counted later: of the identity's five, four more are stored."""
    check = failures.check
    keys = new_identity(front)
    store.queue(store_standin.HOLD)
    answers = []
    put = threading.Thread(target=lambda: answers.append(code_of(front.signed_put("f1/uncounted.json", *keys,
                                                                                  body=DIGEST))))
    put.start()
    check(store.wait_held(1), "the upload reaches the store")
    refused = front.sql("CREATE FUNCTION refuse_counts() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END $$; "
                        "CREATE TRIGGER refuse_counts BEFORE "
                        "INSERT OR UPDATE ON rate_counts FOR EACH ROW WHEN (NEW.subject LIKE 'storage-%') "
                        "EXECUTE FUNCTION refuse_counts()")
    store.release(201)
    put.join()
    front.sql("DROP TRIGGER refuse_counts ON rate_counts; DROP FUNCTION refuse_counts()")
    check(not refused.startswith("error") and answers == [(200, "")], "stored while its count fails: %r %r"
          % (refused, answers))
    check("not counted in its quota yet" in front.log(), "the count that failed is logged")
    store.queue()
    later = [code_of(front.signed_put("f1/after-uncounted-%d.json" % n, *keys, body=DIGEST))[0] for n in range(5)]
    check(later == [200] * 4 + [503], "the object whose count failed counts in the quota: %r" % later)


def claim_lifetime(front, store, failures):
    """A claim held by a live session holds no longer than the relay's longest put (four requests
    of 30 s at most), its wait for the relay and the statements about it: one made 200 s ago no
    longer refuses its key."""
    check = failures.check
    keys = new_identity(front)
    store.queue()
    front.sql("DELETE FROM object_claims WHERE key LIKE 'f1/claimed-%'")  # a database kept from an earlier run
    holder = subprocess.Popen(["psql", front.conninfo, "-qAtX"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        for age, key, want in ((60, "f1/claimed-young.json", (412, "PreconditionFailed")),
                               (200, "f1/claimed-old.json", (200, ""))):
            holder.stdin.write("INSERT INTO object_claims (bucket, key, identity, bytes, owner_pid, owner_start, claimed) "
                               "SELECT 'digests', '%s', 'someone', 10, pid, backend_start, now() - interval '%d seconds' "
                               "FROM pg_stat_activity WHERE pid = pg_backend_pid();\n\\echo claimed\n" % (key, age))
            holder.stdin.flush()
            check(holder.stdout.readline().strip() == "claimed", "a claim of %s by a live session" % key)
            answer = code_of(front.signed_put(key, *keys, body=DIGEST))
            check(answer == want, "a claim made %d s ago: %r" % (age, answer))
    finally:
        holder.stdin.close()
        holder.wait()


def sessions_of(service):
    return service.sql("SELECT count(*) FROM pg_stat_activity WHERE datname = '%s' AND pid <> pg_backend_pid()"
                       % database_named(STORE_DATABASE))


def killed_upload(service, store, failures):
    """A service killed while it uploads leaves no claim: the next service puts the key."""
    check = failures.check
    killed = Service(service.program, service.pg_dir, STORE_DATABASE, store=store.endpoint)
    keys = new_identity(killed)
    store.queue(store_standin.HOLD)

    def upload():
        try:
            killed.signed_put("f1/killed.json", *keys, body=DIGEST)
        except OSError:  # the service killed under it
            pass

    threading.Thread(target=upload, daemon=True).start()
    check(store.wait_held(1), "the upload reaches the store")
    killed.process.kill()
    killed.process.wait()
    # Its database sessions end as the server sees its connections close.
    deadline = time.monotonic() + 60
    while sessions_of(killed) != "0" and time.monotonic() < deadline:
        time.sleep(0.02)
    killed.stop()
    store.release(503)
    after = Service(service.program, service.pg_dir, STORE_DATABASE, store=store.endpoint)
    try:
        answer = code_of(after.signed_put("f1/killed.json", *keys, body=DIGEST))
        check(answer == (200, ""), "the killed service's key is put by the next: %r" % (answer,))
    finally:
        after.stop()


def until(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.02)
    return condition()


def put_from(front, address, key, keys):
    """A signed put of a digest from a client address of its own (to the loopback): its status and code."""
    url = "%s/s3/digests/%s" % (front.base, key)
    request = botocore.awsrequest.AWSRequest(method="PUT", url=url, data=DIGEST, headers={"Content-Type": "application/json"})
    botocore.auth.S3SigV4Auth(botocore.credentials.Credentials(*keys), "s3", "eu-west-1").add_auth(request)
    connection = http.client.HTTPConnection("127.0.0.1", int(front.base.rsplit(":", 1)[1]), timeout=60,
                                            source_address=(address, 0))
    try:
        connection.request("PUT", "/s3/digests/" + key, DIGEST, dict(request.headers.items()))
        answer = connection.getresponse()
        return code_of((answer.status, answer.read().decode()))
    finally:
        connection.close()


def stalled_store(service, store, failures):
    """A store that takes the uploads of two /16s and never answers holds none of the storage
    front's workers (two): beside ten of them, another client's upload is stored, a put of a key
    under way is refused at once, identities are given and records written; a stop cuts the
    transfers, answers them and gives their claims back, in order within its 5 s."""
    check = failures.check
    # Each transfer's turns logged, so that the check sees them all handed to the relay.
    front = Service(service.program, service.pg_dir, "stalled_store_tests", ["--log-pool-turns", "1"],
                    store=store.endpoint)
    try:
        front.sql("DELETE FROM object_claims WHERE key LIKE 'f1/stall-%'")  # a database kept from an earlier run
        honest = new_identity(front)
        # Its client known short: its uploads take less than 100 ms on average.
        earlier = [put_from(front, "127.0.0.1", "f1/honest-%d.json" % n, honest) for n in range(3)]
        check(earlier == [(200, "")] * 3, "uploads to the store: %r" % earlier)
        attackers = [new_identity(front) for _ in range(2)]
        stalled, lock = [], threading.Lock()

        def stall(n):
            try:
                answer = put_from(front, "127.%d.0.1" % (n % 2 + 1), "f1/stall-%d.json" % n, attackers[n % 2])
            except OSError as fault:  # the stop ends its connection unanswered
                answer = (0, repr(fault))
            with lock:
                stalled.append(answer)

        threads = [threading.Thread(target=stall, args=(n,), daemon=True) for n in range(10)]
        for thread in threads:
            thread.start()
        check(store.wait_held(2, seconds=20), "the uploads reach the store, which never answers")
        # All ten claimed and handed to the relay, which takes as many of them as their /16s' shares let.
        relayed = until(lambda: sum(front.log().count("pool transfers: 127.%d.0.1 waits" % n) for n in (1, 2)) == 10,
                        seconds=20)
        check(relayed, "the stalled uploads handed to the relay")
        answer = put_from(front, "127.0.0.1", "f1/honest-beside.json", honest)
        answered = list(stalled)
        check(answer == (200, ""), "another client's upload stored beside them: %r" % (answer,))
        check(not answered, "without waiting for any of them to end: %d held, %r answered" % (store.held, answered))
        under_way = front.sql("SELECT key FROM object_claims WHERE key LIKE 'f1/stall-%' LIMIT 1")
        answer = put_from(front, "127.0.0.1", under_way, honest)
        check(answer == (412, "PreconditionFailed"), "a put of a key under way (%s) refused: %r" % (under_way, answer))
        status, _, identity = front.pool("GetId", {"IdentityPoolId": "eu-west-1:pool-1"})
        check(status == 200 and "IdentityId" in identity, "an identity given meanwhile: %d %r" % (status, identity))
        user = front.sign_up("beside-the-store-%s@example.org" % uuid.uuid4(), "password-1")
        status, _ = front.node("PUT", "authenticated-users/%s/note" % user["localId"], user["idToken"], {"text": "kept"})
        check(status == 200, "a record written meanwhile: %d" % status)
        began = time.monotonic()
        front.process.send_signal(signal.SIGTERM)
        try:
            status = front.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            status = None
        took = time.monotonic() - began
        check(status == 0 and took < STOP_WITHIN + 2 and "the stop passed its deadline" not in front.log(),
              "a stop beside the stalled uploads ends in order within its %d s: status %r after %.1f s" % (
                  STOP_WITHIN, status, took))
        for thread in threads:
            thread.join(timeout=60)
        check(sorted(stalled) == [(503, "ServiceUnavailable")] * 10, "each stalled upload answered 503: %r" % stalled)
        claims = front.sql("SELECT count(*) FROM object_claims WHERE key LIKE 'f1/stall-%'")
        check(claims == "0", "their claims given back: %s left" % claims)
    finally:
        front.stop()
        store.release(503)
