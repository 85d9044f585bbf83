#!/usr/bin/python3
"""An independent S3 client (boto3: signature version 4, path-style addresses) for the digest
upload's tests against the Swift store that swift-fixture started:
  s3_check.py STORE_JSON make-bucket BUCKET   makes the bucket
  s3_check.py STORE_JSON read BUCKET PREFIX   prints, as JSON, the objects listed under the
      prefix, each with its key, content type, body and its JSON members in their stored order
  s3_check.py STORE_JSON credentials IDENTITY_URL POOL   prints, as JSON, the credentials the
      identity pool gives a new identity (GetId, then GetCredentialsForIdentity)
  s3_check.py STORE_JSON signed-put URL ACCESS SECRET TOKEN   PUTs a digest to the object's
      address signed under those credentials and prints the answer's status
  s3_check.py STORE_JSON fresh-put IDENTITY_URL POOL URL   the same under the credentials of a new
      identity, taken just before
  s3_check.py STORE_JSON sized-puts IDENTITY_URL POOL FRONT_URL SIZE...   PUTs digests of about
      those sizes in bytes under new keys below FRONT_URL, all under one new identity's
      credentials, and prints their statuses as a JSON list of numbers
  s3_check.py STORE_JSON keyed-puts IDENTITY_URL POOL FRONT_URL NAME...   the same with digests
      under the keys FRONT_URL/NAME.json (a name given twice puts its key again)
  s3_check.py STORE_JSON race-put IDENTITY_URL POOL FRONT_URL BUCKET ROUNDS   in each round, two
      new identities PUT a digest of their own to one new key below FRONT_URL at the same moment;
      prints a JSON list of rounds, each with both statuses (as texts) and answers, both bodies and the body
      the store holds afterwards
A refusal prints the service's error code on standard error and exits with 1.
"""
import json
import sys
import threading
import uuid
import urllib.error
import urllib.request

import boto3
import botocore.auth
import botocore.awsrequest
import botocore.config
import botocore.credentials
import botocore.exceptions


def client(store):
    return boto3.client("s3", endpoint_url=store["endpoint"], region_name=store["region"],
                        aws_access_key_id=store["accessKey"], aws_secret_access_key=store["secret"],
                        config=botocore.config.Config(signature_version="s3v4", s3={"addressing_style": "path"},
                                                      retries={"max_attempts": 1}))


def members(body):
    """The top-level member names in the order the writer put them."""
    order = []

    def record(pairs):
        order.append([name for name, _ in pairs])
        return dict(pairs)

    # The hook is called innermost first: the outermost object comes last.
    json.loads(body, object_pairs_hook=record)
    return order[-1] if order else []


def read(s3, bucket, prefix):
    found = []
    listing = s3.list_objects_v2(Bucket=bucket, Prefix=prefix)
    for entry in listing.get("Contents", []):
        answer = s3.get_object(Bucket=bucket, Key=entry["Key"])
        body = answer["Body"].read().decode("utf-8")
        found.append({"key": entry["Key"], "contentType": answer["ContentType"], "size": entry["Size"],
                      "body": body, "members": members(body)})
    return found


def pool_call(url, target, body):
    request = urllib.request.Request(url, data=json.dumps(body).encode(), method="POST",
                                     headers={"Content-Type": "application/x-amz-json-1.1",
                                              "X-Amz-Target": "AWSCognitoIdentityService." + target})
    with urllib.request.urlopen(request, timeout=60) as answer:
        return json.loads(answer.read())


def credentials(url, pool):
    identity = pool_call(url, "GetId", {"IdentityPoolId": pool})["IdentityId"]
    return pool_call(url, "GetCredentialsForIdentity", {"IdentityId": identity})["Credentials"]


def digest(padding=0):
    """A digest's JSON as the app writes its first members, with a device id of its own."""
    return json.dumps({"startTime": "20250615T1506Z", "period": 1440, "id": str(uuid.uuid4()).upper(),
                       "versionName": "1.0", "appName": "", "padding": "x" * padding}).encode()


def put_answer(store, url, access, secret, token, body):
    """The status and the answer's text of a PUT of the body signed under the credentials."""
    request = botocore.awsrequest.AWSRequest(method="PUT", url=url, data=body, headers={"Content-Type": "application/json"})
    signer = botocore.auth.S3SigV4Auth(botocore.credentials.Credentials(access, secret, token), "s3", store["region"])
    signer.add_auth(request)
    sent = urllib.request.Request(url, data=body, method="PUT", headers=dict(request.headers.items()))
    try:
        with urllib.request.urlopen(sent, timeout=60) as answer:
            return answer.status, answer.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


def signed_put(store, url, access, secret, token):
    return put_answer(store, url, access, secret, token, digest())[0]


def granted(identity_url, pool):
    given = credentials(identity_url, pool)
    return given["AccessKeyId"], given["SecretKey"], given["SessionToken"]


def sized_puts(store, identity_url, pool, front, sizes):
    keys = granted(identity_url, pool)
    return [put_answer(store, "%s/%s.json" % (front, uuid.uuid4()), *keys, digest(int(size)))[0] for size in sizes]


def keyed_puts(store, identity_url, pool, front, names):
    keys = granted(identity_url, pool)
    return [put_answer(store, "%s/%s.json" % (front, name), *keys, digest())[0] for name in names]


def race_put(store, identity_url, pool, front, bucket, rounds):
    s3 = client(store)
    found = []
    for _ in range(rounds):
        key = "f1/%s.json" % uuid.uuid4()
        sides = [granted(identity_url, pool) for _ in range(2)]
        bodies = [digest(), digest()]
        answers = [None, None]
        start = threading.Barrier(2)

        def put(side):
            start.wait()
            answers[side] = put_answer(store, "%s/%s" % (front, key), *sides[side], bodies[side])

        threads = [threading.Thread(target=put, args=(side,)) for side in range(2)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        held = s3.get_object(Bucket=bucket, Key=key)["Body"].read().decode()
        found.append({"statuses": [str(a[0]) for a in answers], "answers": [a[1] for a in answers],
                      "bodies": [b.decode() for b in bodies], "held": held})
    return found


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1]) as f:
        store = json.load(f)
    if argv[2] == "credentials" and len(argv) == 5:
        print(json.dumps(credentials(argv[3], argv[4])))
        return 0
    if argv[2] == "signed-put" and len(argv) == 7:
        print(signed_put(store, *argv[3:7]))
        return 0
    if argv[2] == "fresh-put" and len(argv) == 6:
        print(signed_put(store, argv[5], *granted(argv[3], argv[4])))
        return 0
    if argv[2] == "sized-puts" and len(argv) >= 7:
        print(json.dumps(sized_puts(store, argv[3], argv[4], argv[5], argv[6:])))
        return 0
    if argv[2] == "keyed-puts" and len(argv) >= 7:
        print(json.dumps(keyed_puts(store, argv[3], argv[4], argv[5], argv[6:])))
        return 0
    if argv[2] == "race-put" and len(argv) == 8:
        print(json.dumps(race_put(store, argv[3], argv[4], argv[5], argv[6], int(argv[7]))))
        return 0
    s3 = client(store)
    try:
        if argv[2] == "make-bucket":
            s3.create_bucket(Bucket=argv[3])
            return 0
        if argv[2] == "read" and len(argv) == 5:
            print(json.dumps(read(s3, argv[3], argv[4])))
            return 0
    except botocore.exceptions.ClientError as error:
        sys.stderr.write("refused: %s\n" % error.response.get("Error", {}).get("Code", "unknown"))
        return 1
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
