#!/usr/bin/env python3
"""A download host on 127.0.0.1 for the transfer tests, speaking HTTP/1.1 as servers do.

Prints its port on the first line of standard output, then serves until standard input
closes (the test ends) or a bounded time has passed. Bodies are made from their size, so the
test can compute the same bytes (byte i is (i * 31 + 7) % 251).

Paths (queries in brackets):
  /blob[size, etag=strong|weak|none, lm=1]   the file, honouring Range and If-Range
  /changed[size]                             like /blob, but its entity tag changes each time
  /cut[size, at]                             the first request for the address is cut after `at` bytes
  /chunked[size]                             chunked, without a length
  /drip[size, piece, ms]                     pieces of `piece` bytes every `ms` milliseconds
  /stall[size, sent]                         announces `size`, sends `sent` bytes, then nothing
  /endless                                   chunked without end (bounded by the server's own time)
  /status/<n>[len, kind=html|text|binary]    that status with a body of `len` bytes
  /text[body]                                200 with that text
  /redirect[to, code]                        a redirect to `to`
  /service/...                               the audio service (see audio_service below)
  /disk[name]                                a file of DOWNLOAD_SERVER_ROOT, sent with sendfile
  /files/<name>[ms]                          a file of DOWNLOAD_SERVER_ROOT in 20 pieces, `ms` apart;
                                             beside a file `<name>.stall`, half of it and then nothing;
                                             beside a file `<name>.cut`, half of it and the connection closed
  /_requests                                 the requests so far, as JSON lines
  /_sha256[size]                             the SHA-256 of the body of that size
"""
import hashlib
import http.server
import json
import os
import socketserver
import sys
import threading
import time
import urllib.parse

REQUESTS = []
LOCK = threading.Lock()
COUNTS = {}
DEADLINE = time.time() + 600


PATTERN = bytes(((i * 31 + 7) % 251) for i in range(251))


ERROR_PAGE = (b'<!DOCTYPE HTML>\n<html lang="en">\n<head><meta charset="utf-8"><title>Error response</title></head>\n'
              b'<body><h1>Error response</h1><p>Error code: %d</p><p>Message: %s.</p></body>\n</html>\n')


def body_of(size, start=0):
    if start >= size:
        return b""
    first = start % 251
    repeats = (size - start + first) // 251 + 1
    return (PATTERN * repeats)[first:first + size - start]


FIXTURES = os.environ.get("DOWNLOAD_SERVER_FIXTURES", "")


def audio_service(handler, path, query):
    """The audio service's answers: fixtures named by the path, checked headers."""
    headers = handler.headers
    if headers.get("key") != "test-key" or headers.get("v") != "4" or headers.get("Accept") != "application/json":
        return handler.answer(401, b'{"error":"missing headers"}', "application/json")
    # The path as sent: an id whose "/" or "?" was not encoded names another fixture, or none.
    name = path[len("/service/"):].replace("/", "~")
    if "FORBIDDEN" in name:
        return handler.answer(403, b'{"error":{"message":"no access"}}', "application/json")
    fixture = os.path.join(FIXTURES, name + ".json")
    if not os.path.isfile(fixture):
        fixture = os.path.join(FIXTURES, name + ".txt")
    if not FIXTURES or not os.path.isfile(fixture):
        return handler.answer(404, b'{"error":"no such fileset"}', "application/json")
    with open(fixture, "rb") as stream:
        text = stream.read().replace(b"@BASE@", ("http://127.0.0.1:%d" % handler.server.server_address[1]).encode())
    return handler.answer(200, text, "application/json")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def hold(self):
        """Sends nothing more until the server stops or its time is up."""
        while time.time() < DEADLINE:
            time.sleep(0.2)
            if self.server.stopping:
                break
        self.close_connection = True

    def answer(self, status, body, kind="application/octet-stream", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for key, value in (extra or {}).items():
            self.send_header(key, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def ranged(self, size, etag, last_modified, data=None):
        """200 or 206 for the file (body_of(size) unless its bytes are given), as Range and
        If-Range ask."""
        whole = data
        extra = {"Accept-Ranges": "bytes"}
        if etag:
            extra["ETag"] = etag
        if last_modified:
            extra["Last-Modified"] = last_modified
        wanted = self.headers.get("Range")
        condition = self.headers.get("If-Range")
        fresh = condition is None or condition == etag or (condition == last_modified and last_modified)
        if wanted and wanted.startswith("bytes=") and fresh:
            start = int(wanted[6:].split("-")[0])
            if start >= size:
                return self.answer(416, b"", extra={"Content-Range": "bytes */%d" % size})
            extra["Content-Range"] = "bytes %d-%d/%d" % (start, size - 1, size)
            return self.answer(206, whole[start:] if whole is not None else body_of(size, start), extra=extra)
        return self.answer(200, whole if whole is not None else body_of(size), extra=extra)

    def chunks(self, pieces, delay=0.0):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        try:
            for piece in pieces:
                if delay:
                    time.sleep(delay)
                if time.time() > DEADLINE:
                    return
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(parts.query))
        path = parts.path
        with LOCK:
            REQUESTS.append({"path": self.path, "headers": {k: v for k, v in self.headers.items()}})
            COUNTS[path] = COUNTS.get(path, 0) + 1
            count = COUNTS[path]
            COUNTS[self.path] = COUNTS.get(self.path, 0) + 1
            sameCount = COUNTS[self.path]
        size = int(query.get("size", "1000"))
        if path == "/_requests":
            with LOCK:
                text = "\n".join(json.dumps(r) for r in REQUESTS).encode()
            return self.answer(200, text, "application/json")
        if path == "/_sha256":
            return self.answer(200, hashlib.sha256(body_of(size)).hexdigest().encode(), "text/plain")
        if path.startswith("/files/"):
            # A publication's audio file, given out slowly enough for a page to show its progress.
            root = os.environ.get("DOWNLOAD_SERVER_ROOT", "")
            name = os.path.basename(urllib.parse.unquote(path[len("/files/"):]))
            full = os.path.join(root, name)
            if not root or not name or not os.path.isfile(full):
                # The kind of error page a web server gives for a missing file.
                return self.answer(404, ERROR_PAGE % (404, b"File not found"), "text/html")
            with open(full, "rb") as stream:
                data = stream.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("ETag", '"files-%d"' % len(data))
            self.end_headers()
            if os.path.isfile(full + ".stall"):
                # A transfer that stays under way until the client gives it up.
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                return self.hold()
            if os.path.isfile(full + ".cut"):
                # A transfer that breaks half-way: the length announced, half sent, then closed.
                self.wfile.write(data[:len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            step = max(1, len(data) // 20 + 1)
            for at in range(0, len(data), step):
                self.wfile.write(data[at:at + step])
                self.wfile.flush()
                time.sleep(int(query.get("ms", "40")) / 1000.0)
            return
        if path == "/disk":
            # A file of the benchmark's own folder (DOWNLOAD_SERVER_ROOT), sent by the kernel.
            root = os.environ.get("DOWNLOAD_SERVER_ROOT", "")
            name = os.path.basename(query.get("name", ""))
            full = os.path.join(root, name)
            if not root or not name or not os.path.isfile(full):
                return self.answer(404, b"no such file", "text/plain")
            length = os.path.getsize(full)
            etag = '"disk-%d"' % length
            if self.headers.get("Range") or "at" in query:
                # A small file: ranges as asked, and with "at" the first answer cut there.
                with open(full, "rb") as stream:
                    data = stream.read()
                if "at" in query and not self.headers.get("Range") and sameCount == 1:
                    self.send_response(200)
                    self.send_header("Content-Length", str(length))
                    self.send_header("ETag", etag)
                    self.end_headers()
                    self.wfile.write(data[:int(query["at"])])
                    self.wfile.flush()
                    self.close_connection = True
                    return
                return self.ranged(length, etag, None, data)
            self.send_response(200)
            self.send_header("Content-Length", str(length))
            self.send_header("ETag", etag)
            self.end_headers()
            with open(full, "rb") as stream:
                self.wfile.flush()
                self.connection.sendfile(stream)
            return
        if path == "/blob":
            kind = query.get("etag", "strong")
            etag = {"strong": '"v1-%d"' % size, "weak": 'W/"v1-%d"' % size, "none": None}[kind]
            lm = "Wed, 02 Dec 2026 10:00:00 GMT" if query.get("lm") == "1" else None
            return self.ranged(size, etag, lm)
        if path == "/changed":
            return self.ranged(size, '"v%d"' % count, None)
        if path == "/cut":
            if self.headers.get("Range") or sameCount > 1:
                return self.ranged(size, '"cut-%d"' % size, None)
            at = int(query.get("at", "100"))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.send_header("ETag", '"cut-%d"' % size)
            self.end_headers()
            self.wfile.write(body_of(size)[:at])
            self.wfile.flush()
            self.close_connection = True
            return
        if path == "/chunked":
            data = body_of(size)
            return self.chunks([data[i:i + 777] for i in range(0, size, 777)])
        if path == "/drip":
            piece = int(query.get("piece", "10"))
            data = body_of(size)
            return self.chunks([data[i:i + piece] for i in range(0, size, piece)], int(query.get("ms", "50")) / 1000)
        if path == "/stall":
            sent = int(query.get("sent", "10"))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.send_header("ETag", '"stall"')
            self.end_headers()
            self.wfile.write(body_of(size)[:sent])
            self.wfile.flush()
            return self.hold()
        if path == "/endless":
            block = b"x" * 65536
            def endless():
                while True:
                    yield block
            return self.chunks(endless())
        if path.startswith("/status/"):
            status = int(path[len("/status/"):])
            length = int(query.get("len", "300"))
            kind = query.get("kind", "html")
            if kind == "html":
                text = ("<html><body>" + "Not Found " * 1000)[:length].encode()
            elif kind == "binary":
                text = bytes((i * 7 + 128) % 256 | 0x80 for i in range(length))
            else:
                text = ("error " * 2000)[:length].encode()
            return self.answer(status, text, "text/html")
        if path == "/text":
            return self.answer(200, query.get("body", "").encode(), "text/plain")
        if path == "/redirect":
            self.send_response(int(query.get("code", "302")))
            self.send_header("Location", query["to"])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path.startswith("/service/"):
            return audio_service(self, path, query)
        return self.answer(404, b"no such path", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    stopping = False


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
    thread.start()
    # The test holds standard input open while it runs; its end (or the time limit) stops us.
    def watch():
        sys.stdin.read()
        server.stopping = True
        server.shutdown()
    threading.Thread(target=watch, daemon=True).start()
    while thread.is_alive() and time.time() < DEADLINE:
        thread.join(0.05)
    server.stopping = True


if __name__ == "__main__":
    main()
