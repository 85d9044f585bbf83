"""Password hashing runs off the event loop and off the statements' workers: while wrong
sign-ins are being hashed, an unrelated read is answered before they are."""
import threading
import time


def run(service, failures):
    reader = service.sign_up("reader@example.org", "password-1")
    own = "authenticated-users/%s/notes/k" % reader["localId"]
    service.node("PUT", own, reader["idToken"], {"a": 1})
    finished = []
    lock = threading.Lock()

    def guess(n):
        service.account_call("signInWithPassword", {"email": "guessed-%d@example.org" % n, "password": "wrong"})
        with lock:
            finished.append("sign-in")

    guesses = [threading.Thread(target=guess, args=(n,)) for n in range(8)]
    for thread in guesses:
        thread.start()
    deadline = time.monotonic() + 60
    while not finished and time.monotonic() < deadline:  # the service is now busy hashing the others
        time.sleep(0.001)
    status, _ = service.node("GET", own, reader["idToken"])
    with lock:
        finished.append("read")
    for thread in guesses:
        thread.join()
    failures.check(status == 200 and finished.index("read") < len(finished) - 1,
                   "a read is answered while sign-ins are hashed: %r" % finished)
