#!/usr/bin/env python3
"""A stand-in of the Bible platform's API on 127.0.0.1 for the client's tests.

Prints "PORT <n>" once it listens. The test scripts it over HTTP:
  POST /__script  {"<path>": [answer, ...], ...}  answers given in turn per path (the last
                  one repeats); an answer is {"status", "body" (text) or "json" (any value),
                  "headers", "delay" (seconds before answering), "stall" (send the head and
                  half the body, then hold), "cut" (announce the whole body, send this many
                  bytes and close)}. Replaces the script and the log.
  GET  /__log     every request since: method, path, query pairs (urllib.parse.parse_qsl),
                  headers, body.
With --tls CERT KEY it speaks HTTPS with that certificate.
"""
import json
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

lock = threading.Lock()
script = {}
log = []
stop = threading.Event()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        parts = urllib.parse.urlsplit(self.path)
        if parts.path == "/__script":
            with lock:
                script.clear()
                script.update(json.loads(body))
                log.clear()
            return self.reply(200, b"{}")
        if parts.path == "/__log":
            with lock:
                text = json.dumps(log).encode()
            return self.reply(200, text)
        with lock:
            log.append({
                "method": self.command,
                "path": parts.path,
                "query": urllib.parse.parse_qsl(parts.query, keep_blank_values=True),
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body.decode("utf-8", "replace"),
            })
            answers = script.get(parts.path)
            if not answers:
                answer = {"status": 404, "json": {"message": "no such path"}}
            else:
                answer = answers.pop(0) if len(answers) > 1 else answers[0]
        if "json" in answer:
            payload = json.dumps(answer["json"]).encode()
        else:
            payload = answer.get("body", "").encode()
        if answer.get("delay"):
            stop.wait(answer["delay"])
        status = answer.get("status", 200)
        headers = answer.get("headers", {})
        if answer.get("stall") or "cut" in answer:
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            sent = answer["cut"] if "cut" in answer else len(payload) // 2
            self.wfile.write(payload[:sent])
            self.wfile.flush()
            if answer.get("stall"):
                stop.wait(60)
            self.close_connection = True
            return
        self.reply(status, payload, headers)

    do_GET = handle_any
    do_POST = handle_any


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    try:
        server.serve_forever()
    finally:
        stop.set()


if __name__ == "__main__":
    main()
