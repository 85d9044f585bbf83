#!/usr/bin/python3
"""An independent S3 client (boto3: signature version 4, path-style addresses) for the digest
upload's tests against the Swift store that swift-fixture started:
  s3_check.py STORE_JSON make-bucket BUCKET   makes the bucket
  s3_check.py STORE_JSON read BUCKET PREFIX   prints, as JSON, the objects listed under the
      prefix, each with its key, content type, body and its JSON members in their stored order
  s3_check.py STORE_JSON credentials IDENTITY_URL POOL   prints, as JSON, the credentials the
      identity pool gives a new identity (GetId, then GetCredentialsForIdentity)
  s3_check.py STORE_JSON signed-put URL ACCESS SECRET TOKEN   PUTs "{}" to the object's address
      signed under those credentials and prints the answer's status
A refusal prints the service's error code on standard error and exits with 1.
"""
import json
import sys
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


def signed_put(store, url, access, secret, token):
    request = botocore.awsrequest.AWSRequest(method="PUT", url=url, data=b"{}", headers={"Content-Type": "application/json"})
    signer = botocore.auth.S3SigV4Auth(botocore.credentials.Credentials(access, secret, token), "s3", store["region"])
    signer.add_auth(request)
    sent = urllib.request.Request(url, data=b"{}", method="PUT", headers=dict(request.headers.items()))
    try:
        with urllib.request.urlopen(sent, timeout=60) as answer:
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code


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
