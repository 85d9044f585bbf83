"""An object store on 127.0.0.1 that speaks the parts of OpenStack Swift's own API the storage
front uses: a sign-in at /auth/v1.0 (X-Auth-User, X-Auth-Key) that gives a token and the
account's address, and conditional PUTs of objects (If-None-Match: * refuses a key it holds
with 412). Each PUT takes the next answer the check queued: a status to answer instead of
storing, or HOLD to wait until the check lets the held PUTs go (with a status, or 201 to store
them); with none queued it stores. A PUT of a key that holds STALLED is held so whatever was
queued: a store that takes it and never answers."""
import http.server
import threading

HOLD = "hold"
STALLED = "/stall-"
TOKEN = "standin-token"


class Store:
    def __init__(self):
        self.lock = threading.Condition()
        self.queued, self.objects, self.puts = [], {}, []
        self.held, self.releases, self.released = 0, 0, 201
        store = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *_):
                pass

            def reply(self, status, headers=()):
                self.send_response(status)
                for name, value in headers:
                    self.send_header(name, value)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def do_GET(self):
                if self.path != "/auth/v1.0" or not self.headers.get("X-Auth-Key"):
                    return self.reply(401)
                self.reply(200, (("X-Auth-Token", TOKEN),
                                 ("X-Storage-Url", "http://127.0.0.1:%d/v1/AUTH_test" % store.port)))

            def do_PUT(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                if self.headers.get("X-Auth-Token") != TOKEN:
                    return self.reply(401)
                self.reply(store.answer(self.path, body, self.headers.get("If-None-Match") == "*"))

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.server.handle_error = lambda *_: None  # a client gone before its answer
        self.port = self.server.server_address[1]
        self.endpoint = "http://127.0.0.1:%d" % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def answer(self, path, body, new_only):
        with self.lock:
            self.puts.append(path)
            status = HOLD if STALLED in path else self.queued.pop(0) if self.queued else 201
            if status == HOLD:
                self.held += 1
                self.lock.notify_all()
                releases = self.releases
                self.lock.wait_for(lambda: self.releases != releases)
                self.held -= 1
                status = self.released
            if status == 201 and new_only and path in self.objects:
                status = 412
            if status == 201:
                self.objects[path] = body
            self.lock.notify_all()
            return status

    def queue(self, *statuses):
        """The answers of the next PUTs, in place of those queued before."""
        with self.lock:
            self.queued = list(statuses)

    def wait_held(self, count, seconds=60):
        with self.lock:
            return self.lock.wait_for(lambda: self.held >= count, timeout=seconds)

    def release(self, status=201):
        with self.lock:
            self.released, self.releases = status, self.releases + 1
            self.lock.notify_all()

    def close(self):
        self.release(503)
        self.server.shutdown()
        self.server.server_close()
