"""The cloud service run for the checks: a program over a database of the PostgreSQL fixture,
with a throw-away key, an API key, a sendmail stand-in that spools each mail, and calls in the
service's wire formats made with Python's own HTTP and JSON modules (apart from the C++ client)."""
import http.client
import json
import os
import re
import resource
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

import botocore.auth
import botocore.awsrequest
import botocore.credentials

ACCOUNTS = "/identitytoolkit.googleapis.com/v1/accounts:"
ACTION = "/__/auth/action"
TOKEN = "/securetoken.googleapis.com/v1/token"
API_KEY = "wire-key"


# Before a program the checks start: it is sent SIGTERM once the thread that started it ends,
# however the check ends (killed at its timeout too), so that no server outlives its check.
ENDS_WITH_CHECK = ["setpriv", "--pdeathsig", "TERM", "--"]


class Failures:
    def __init__(self):
        self.found = []

    def check(self, condition, what):
        if not condition:
            self.found.append(what)


def service_sides(port):
    """The states of the service's side of its clients' connections, by their clients' address
    and port: a connection the service has closed is no longer established there, whatever of
    its answer may still reach its client."""
    sides = {}
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            local, remote, state = line.split()[1:4]
            if int(local.split(":")[1], 16) == port:
                address, client_port = remote.split(":")
                sides[(socket.inet_ntoa(bytes.fromhex(address)[::-1]), int(client_port, 16))] = state
    return sides


def run_parts(parts, failures, *arguments):
    """Runs each part with the arguments and the failures: a part that breaks off is a failure of
    its own, and the others still run."""
    for part in parts:
        try:
            part(*arguments, failures)
        except Exception as fault:
            failures.check(False, "%s broke off: %r" % (part.__name__, fault))


def database_named(name):
    """The database of that name for this run of the check: runs side by side over one PostgreSQL
    (each given its own KAV_WIRE_CHECK_RUN) keep apart."""
    run = os.environ.get("KAV_WIRE_CHECK_RUN", "")
    return name + ("_" + run if run else "")


class Service:
    def __init__(self, program, pg_dir, database, extra=(), key="wire-check-token-key-of-32-bytes-or-more",
                 store="http://127.0.0.1:9", open_files=None, stderr=None):
        self.program, self.pg_dir = program, pg_dir
        database = database_named(database)
        server = open(os.path.join(pg_dir, "conninfo")).read().strip()
        subprocess.run(["psql", server + " dbname=postgres", "-qc", "CREATE DATABASE " + database],
                       capture_output=True, text=True)
        self.conninfo = server + " dbname=" + database
        self.work = tempfile.mkdtemp(prefix="cloudbridge-check-")
        self.spool = os.path.join(self.work, "spool")
        os.mkdir(self.spool)
        self._write("token.key", key)
        self._write("api.key", API_KEY)
        self._write("storage.keys", "eu-west-1:pool-1\nKEY:WITH:COLON\nsecret/+=\n")
        # While the file "hold" exists the stand-in waits before it takes the mail; each mail
        # appears whole under its name.
        self.hold = self._path("hold")
        self._write("sendmail", '#!/bin/sh\nwhile [ -e "%s" ]; do sleep 0.01; done\nn="%s/$(date +%%s%%N)"\n'
                                'cat > "$n.part" && mv "$n.part" "$n.eml"\n' % (self.hold, self.spool))
        os.chmod(os.path.join(self.work, "sendmail"), 0o700)
        self._log = open(os.path.join(self.work, "service.log"), "w")
        arguments = [program, "--database", self.conninfo, "--token-key-file", self._path("token.key"),
                     "--api-key-file", self._path("api.key"), "--sendmail", self._path("sendmail"),
                     "--storage-keys-file", self._path("storage.keys"),
                     # By default no store listens there: a request the storage front lets through gets 503.
                     "--storage-endpoint", store, "--storage-bucket", "digests"] + list(extra)
        # A limit of open files (soft, hard) given: the service starts under it.
        limit = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, open_files)) if open_files else None
        # Its standard error to the log file, or where the caller says (the log file then stays empty).
        self.process = subprocess.Popen(ENDS_WITH_CHECK + arguments, stdout=subprocess.PIPE, stderr=stderr or self._log,
                                        text=True, preexec_fn=limit)
        self.base = self.process.stdout.readline().strip().removeprefix("listening on ")
        if not self.base.startswith("http://"):
            self.stop()
            raise RuntimeError("the service did not start:\n" + self.log())

    def _path(self, name):
        return os.path.join(self.work, name)

    def _write(self, name, text):
        with open(self._path(name), "w") as f:
            f.write(text)

    def stop(self):
        """Ends the service and removes its folder; its log stays readable."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:  # one that no longer stops: its check has failed already
                self.process.kill()
                self.process.wait()
        self._log.close()
        self._final_log = self.log()
        shutil.rmtree(self.work, ignore_errors=True)

    def log(self):
        if hasattr(self, "_final_log"):
            return self._final_log
        with open(self._path("service.log")) as f:
            return f.read()

    def log_bytes(self):
        """The log as the service wrote it, byte for byte."""
        with open(self._path("service.log"), "rb") as f:
            return f.read()

    def call(self, method, path, body=None, form=False, headers=None, data=None):
        """The status and the JSON answer (None for an empty or non-JSON body)."""
        headers = dict(headers or {})
        if body is not None:
            data = (urllib.parse.urlencode(body) if form else json.dumps(body)).encode()
            headers["Content-Type"] = "application/x-www-form-urlencoded" if form else "application/json"
        request = urllib.request.Request(self.base + path, data=data, method=method, headers=headers)
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                status, text = answer.status, answer.read()
        except urllib.error.HTTPError as error:
            status, text = error.code, error.read()
        try:
            return status, json.loads(text)
        except ValueError:
            return status, None

    def raw(self, method, target, body=b""):
        """A request sent as given, its target unquoted (as a client may send one, past what
        urllib quotes): the status and the JSON answer (None for another)."""
        host, port = self.base.removeprefix("http://").rsplit(":", 1)
        with socket.create_connection((host, int(port)), timeout=60) as connection:
            connection.sendall(b"%s %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                               b"Content-Length: %d\r\nConnection: close\r\n\r\n%s" % (method, target, len(body), body))
            reply = http.client.HTTPResponse(connection)
            reply.begin()
            text = reply.read()
        try:
            return reply.status, json.loads(text)
        except ValueError:
            return reply.status, None

    def page(self, query=None, form=None):
        """The status, headers and text of the mailed links' page: a GET of the query's
        parameters, or a POST of the form's."""
        data = urllib.parse.urlencode(form).encode() if form is not None else None
        url = self.base + ACTION + ("?" + urllib.parse.urlencode(query) if query else "")
        request = urllib.request.Request(url, data=data, method="POST" if form is not None else "GET",
                                         headers={"Content-Type": "application/x-www-form-urlencoded"} if form else {})
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return answer.status, answer.headers, answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read().decode()

    def account_call(self, name, body):
        return self.call("POST", ACCOUNTS + name + "?key=" + API_KEY, body)

    def account_call_from(self, address, name, body):
        """An accounts call from a client address of its own (to the loopback of its family): its
        status and answer."""
        port = int(self.base.rsplit(":", 1)[1])
        connection = http.client.HTTPConnection("::1" if ":" in address else "127.0.0.1", port, timeout=60,
                                                source_address=(address, 0))
        try:
            connection.request("POST", ACCOUNTS + name + "?key=" + API_KEY, json.dumps(body),
                               {"Content-Type": "application/json"})
            answer = connection.getresponse()
            return answer.status, json.loads(answer.read())
        finally:
            connection.close()

    def sign_up(self, email, password):
        status, answer = self.account_call("signUp", {"email": email, "password": password, "returnSecureToken": True})
        if status != 200:
            raise RuntimeError("sign-up of %s: %d %r" % (email, status, answer))
        return answer

    def refresh(self, token):
        return self.call("POST", TOKEN + "?key=" + API_KEY, {"grant_type": "refresh_token", "refresh_token": token},
                         form=True)

    def node(self, method, node, token, body=None, query=""):
        return self.call(method, "/%s.json?auth=%s%s" % (node, urllib.parse.quote(token), query), body)

    def pool(self, target, body, kind="application/x-amz-json-1.1"):
        request = urllib.request.Request(self.base + "/", data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": kind,
                                                  "X-Amz-Target": "AWSCognitoIdentityService." + target})
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return answer.status, answer.headers["Content-Type"], json.loads(answer.read())
        except urllib.error.HTTPError as error:
            return error.code, error.headers["Content-Type"], json.loads(error.read())

    def signed_put(self, key, access, secret, token, bucket="digests", body=b"{}"):
        url = "%s/s3/%s/%s" % (self.base, bucket, key)
        request = botocore.awsrequest.AWSRequest(method="PUT", url=url, data=body, headers={"Content-Type": "application/json"})
        botocore.auth.S3SigV4Auth(botocore.credentials.Credentials(access, secret, token), "s3", "eu-west-1").add_auth(request)
        prepared = urllib.request.Request(url, data=body, method="PUT", headers=dict(request.headers.items()))
        try:
            with urllib.request.urlopen(prepared, timeout=60) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def sql(self, query):
        """The first column of the query's rows, as text lines."""
        done = subprocess.run(["psql", self.conninfo, "-tAc", query], capture_output=True, text=True)
        return done.stdout.strip() if done.returncode == 0 else "error: " + done.stderr

    def mailed(self, recipient, count=1):
        """The mails to the recipient once there are `count` of them (they go out after the answer)."""
        deadline = time.monotonic() + 60
        while len(self.mails(recipient)) < count and time.monotonic() < deadline:
            time.sleep(0.01)
        return self.mails(recipient)

    def mailed_link(self, recipient, count=1):
        """The link of the last mail to the recipient and its code ("", "" when there is none)."""
        mails = self.mailed(recipient, count)
        found = re.search(r"^(http\S*[?&]oobCode=([A-Za-z0-9_-]+))$", mails[-1], re.M) if mails else None
        return (found.group(1), found.group(2)) if found else ("", "")

    def mails(self, recipient):
        found = []
        for name in sorted(os.listdir(self.spool)):
            if not name.endswith(".eml"):
                continue
            with open(os.path.join(self.spool, name)) as f:
                text = f.read()
            if text.startswith("To: %s\n" % recipient):
                found.append(text)
        return found
