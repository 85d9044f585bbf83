#!/usr/bin/env python3
"""A loopback stand-in for the digest's three services, on 127.0.0.1 and a free port.

Prints its port on the first line of standard output and serves until it is terminated (or
ten minutes have passed).
  POST /identity/   the identity pool's JSON 1.1 calls GetId and GetCredentialsForIdentity
  PUT  /<bucket>/<key>   an object, accepted only with a valid Signature Version 4 (checked
                    here with hashlib and hmac, independently of the client's signer), the
                    session token and a body whose SHA-256 is the one signed
  POST /2/httpapi   an event batch of the analytics HTTP API
  GET  /_objects    the stored objects as JSON; GET /_batches the batches; GET /_log the calls
Environment: RECEIVER_POOL (the pool id it knows), RECEIVER_WRONG_SECRET=1 hands out a secret
that differs from the one it checks with, RECEIVER_FAIL_PUTS=n answers the first n PUTs 500.
"""
import hashlib
import hmac
import http.server
import json
import os
import socketserver
import threading
import time
import urllib.parse

ACCESS_KEY = "ASIA:KEY:WITH:COLONS"
SECRET = "secret/with+signs=="
TOKEN = "session-token-1"
POOL = os.environ.get("RECEIVER_POOL", "eu-west-1:pool-1")
WRONG = os.environ.get("RECEIVER_WRONG_SECRET") == "1"
FAIL_PUTS = [int(os.environ.get("RECEIVER_FAIL_PUTS", "0"))]
OBJECTS = []
BATCHES = []
LOG = []
LOCK = threading.Lock()


def sha(data):
    return hashlib.sha256(data).hexdigest()


def sign(key, text):
    return hmac.new(key, text.encode(), hashlib.sha256).digest()


def check_signature(handler, body):
    auth = handler.headers.get("Authorization", "")
    if not auth.startswith("AWS4-HMAC-SHA256 "):
        return "no signature"
    fields = dict(part.strip().split("=", 1) for part in auth[len("AWS4-HMAC-SHA256 "):].split(","))
    credential = fields["Credential"].split("/")
    key_id, scope = "/".join(credential[:-4]), "/".join(credential[-4:])
    date, region, service, _ = credential[-4:]
    if key_id != ACCESS_KEY:
        return "unknown key " + key_id
    signed = fields["SignedHeaders"].split(";")
    missing = [name for name in signed if name not in handler.headers]
    if missing:
        return "signed headers not sent: " + ",".join(missing)
    payload = handler.headers.get("x-amz-content-sha256", "")
    if payload != sha(body):
        return "payload hash differs"
    if handler.headers.get("x-amz-security-token") != TOKEN:
        return "no session token"
    url = urllib.parse.urlsplit(handler.path)
    canonical_headers = "".join(
        "%s:%s\n" % (name, " ".join(handler.headers.get(name, "").split())) for name in signed)
    canonical = "\n".join([handler.command, url.path, url.query, canonical_headers, ";".join(signed), payload])
    amz_date = handler.headers.get("x-amz-date", "")
    to_sign = "\n".join(["AWS4-HMAC-SHA256", amz_date, scope, sha(canonical.encode())])
    key = sign(sign(sign(sign(("AWS4" + SECRET).encode(), date), region), service), "aws4_request")
    expected = hmac.new(key, to_sign.encode(), hashlib.sha256).hexdigest()
    if not hmac.compare_digest(expected, fields["Signature"]):
        return "signature does not match"
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, kind="application/json"):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def do_GET(self):
        with LOCK:
            table = {"/_objects": OBJECTS, "/_batches": BATCHES, "/_log": LOG}
            if self.path in table:
                return self.answer(200, json.dumps(table[self.path]))
        self.answer(404, "{}")

    def do_POST(self):
        data = self.body()
        if self.path == "/2/httpapi":
            with LOCK:
                BATCHES.append(json.loads(data))
            return self.answer(200, '{"code":200}')
        target = self.headers.get("X-Amz-Target", "")
        with LOCK:
            LOG.append(target)
        if self.headers.get("Content-Type") != "application/x-amz-json-1.1":
            return self.answer(400, '{"__type":"SerializationException"}')
        request = json.loads(data)
        if target == "AWSCognitoIdentityService.GetId":
            if request.get("IdentityPoolId") != POOL:
                return self.answer(400, '{"__type":"ResourceNotFoundException","message":"no such pool"}')
            return self.answer(200, json.dumps({"IdentityId": POOL.split(":")[0] + ":identity-1"}))
        if target == "AWSCognitoIdentityService.GetCredentialsForIdentity":
            secret = SECRET + "x" if WRONG else SECRET
            return self.answer(200, json.dumps({"IdentityId": request.get("IdentityId"), "Credentials": {
                "AccessKeyId": ACCESS_KEY, "SecretKey": secret, "SessionToken": TOKEN,
                "Expiration": time.time() + 3600}}))
        self.answer(400, '{"__type":"UnknownOperationException"}')

    def do_PUT(self):
        data = self.body()
        with LOCK:
            LOG.append("PUT " + self.path)
            if FAIL_PUTS[0] > 0:
                FAIL_PUTS[0] -= 1
                return self.answer(500, "<Error><Code>InternalError</Code></Error>", "application/xml")
        problem = check_signature(self, data)
        if problem:
            return self.answer(403, "<Error><Code>SignatureDoesNotMatch</Code><Message>%s</Message></Error>" % problem,
                               "application/xml")
        bucket, _, key = self.path.lstrip("/").partition("/")
        with LOCK:
            members = [name for name, _ in json.loads(data, object_pairs_hook=lambda pairs: pairs)]
            OBJECTS.append({"bucket": bucket, "key": key, "contentType": self.headers.get("Content-Type"),
                            "body": data.decode("utf-8"), "members": members})
        self.answer(200, "")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Timer(600, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
