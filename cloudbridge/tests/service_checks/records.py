"""The database's REST form: a record's own path answers the record with everything below it,
queries order and limit as the database does (a missing child first, then booleans, numbers,
texts), every combination of the query parameters is answered or refused as the database does,
GET answers are as compact as PUT answers, a parameter the service does not implement is refused
with 400, a read past the service's answer size is refused in the database's form, and large
reads run on connections of their own: a small read is answered while a large one waits on its
stopped connection; the answer's size counts every path segment it writes (a read past the loop's
own caps by its segments alone is a large read), keys and paths are bounded at a write (a long path
that does not compress is refused with 400, never 500), numbers
come back in a form a write takes, and a write is bounded by the size it is stored at."""
import itertools
import json
import os
import random
import signal
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

# A small answer size, so that a few records pass it.
ANSWER_BYTES = 200000
SETTINGS = ["--answer-bytes", str(ANSWER_BYTES)]
TOO_LARGE = "Data requested exceeds the maximum size that can be accessed with a single request"

# The children of the query table: a value of each kind under "v" (none for "e"), ties and all.
TABLE = {"a": 5, "b": "15", "c": "12", "d": True, "e": None, "f": 30, "g": False, "h": {"x": 1}, "i": 5, "j": "b"}
BOUNDS = (None, "null", "true", "5", '"b"')


def rank(value):
    """A child's place in the database's order: missing, false, true, numbers, texts, objects."""
    if value is None:
        return (0, 0, "")
    if value is False or value is True:
        return (1 + value, 0, "")
    if isinstance(value, (int, float)):
        return (3, value, "")
    if isinstance(value, str):
        return (4, 0, value)
    return (5, 0, "")


def expected(query):
    """The keys a query chooses, or None when the database refuses it."""
    order, start, end, equal = (query.get(n) for n in ("orderBy", "startAt", "endAt", "equalTo"))
    first, last = query.get("limitToFirst"), query.get("limitToLast")
    if order is None:
        return set(TABLE) if len(query) == 0 else None
    if (first and last) or (equal and (start or end)):
        return None
    by_key = order == '"$key"'
    if by_key and any(b is not None and not b.startswith('"') for b in (start, end, equal)):
        return None

    def place(key):
        return (key,) if by_key else rank(TABLE[key]) + (key,)

    def bound(text):
        value = json.loads(text)
        return (value,) if by_key else rank(value)

    def within(key, text, keep):
        mine, limit = place(key)[:len(bound(text))], bound(text)
        if not by_key and limit[0] < 3:  # null, false, true: the kind alone
            mine, limit = mine[:1], limit[:1]
        elif not by_key and mine[0] != limit[0]:
            mine, limit = mine[:1], limit[:1]
        return keep(mine, limit)

    chosen = sorted(TABLE, key=place)
    for text, keep in ((start, lambda a, b: a >= b), (end, lambda a, b: a <= b), (equal, lambda a, b: a == b)):
        if text is not None:
            chosen = [k for k in chosen if within(k, text, keep)]
    if first:
        chosen = chosen[:int(first)]
    if last:
        chosen = chosen[-int(last):]
    return set(chosen)


def backend_waits_for_input(port, client_port):
    """Whether the server's side of a connection holds bytes its process has not read."""
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            local, remote, queues = fields[1], fields[2], fields[4]
            if int(local.split(":")[1], 16) == port and int(remote.split(":")[1], 16) == client_port:
                return int(queues.split(":")[1], 16) > 0
    return False


def query_table(service, failures, base, token):
    for key, value in TABLE.items():
        service.node("PUT", base + "/table/" + key, token, {"n": key} if value is None else {"n": key, "v": value})
    names = ("startAt", "endAt", "equalTo", "limitToFirst", "limitToLast")
    wrong = []
    for order, start, end, equal, first, last in itertools.product((None, '"$key"', '"v"'), BOUNDS, BOUNDS, BOUNDS,
                                                                   (None, "2"), (None, "2")):
        query = {name: value for name, value in zip(("orderBy",) + names, (order, start, end, equal, first, last))
                 if value is not None}
        text = "".join("&%s=%s" % (name, urllib.parse.quote(value)) for name, value in query.items())
        status, answer = service.node("GET", base + "/table", token, query=text)
        keys = expected(query)
        if keys is None and not (status == 400 and "error" in (answer or {})):
            wrong.append("%r refused: %d %r" % (query, status, answer))
        elif keys is not None and (status != 200 or set(answer or {}) != keys):
            wrong.append("%r chooses %r: %d %r" % (query, sorted(keys), status, answer))
    failures.check(not wrong, "every combination of the query parameters:\n  " + "\n  ".join(wrong[:20]))
    status, answer = service.node("GET", base + "/table", token, query="&orderBy=%22title%22")
    failures.check(status == 200 and set(answer or {}) == set(TABLE), "a plain orderBy: %d %r" % (status, answer))


def answer_size(service, failures, base, token):
    big = base + "/big"
    for index in range(5):
        service.node("PUT", "%s/b%d" % (big, index), token, {"t": "x" * 60000})
    status, answer = service.node("GET", big, token)
    failures.check(status == 400 and answer == {"error": TOO_LARGE}, "a read past the answer size: %d %r"
                   % (status, str(answer)[:200]))
    status, answer = service.node("GET", big, token, query="&orderBy=%22%24key%22&limitToFirst=3")
    failures.check(status == 200 and sorted(answer or {}) == ["b0", "b1", "b2"], "three of them fit: %d %r"
                   % (status, sorted(answer or {})))
    status, answer = service.node("GET", big + "/b4", token)
    failures.check(status == 200 and answer == {"t": "x" * 60000}, "one of them: %d" % status)


def large_reads_aside(service, failures, many, small, token):
    """While every connection of the large reads is stopped with a large read at it, a small
    read is answered; the large read is answered in full once they go on."""
    port = int(service.conninfo.split("port=")[1].split()[0])
    status, _ = service.node("GET", many, token)  # makes the large reads' connection
    rows = service.sql("SELECT pid || ' ' || client_port FROM pg_stat_activity WHERE "
                       "application_name = 'cloudbridge-service large reads' AND datname = current_database()")
    backends = [tuple(int(n) for n in row.split()) for row in rows.split("\n") if row and " " in row]
    failures.check(status == 200 and backends, "large reads have connections of their own: %r" % rows)
    if not backends:
        return
    answers = {}
    for pid, _ in backends:
        os.kill(pid, signal.SIGSTOP)
    try:
        large = threading.Thread(target=lambda: answers.setdefault("large", service.node("GET", many, token)))
        large.start()
        deadline = time.monotonic() + 60
        while not any(backend_waits_for_input(port, client) for _, client in backends) and time.monotonic() < deadline:
            time.sleep(0.01)
        held = any(backend_waits_for_input(port, client) for _, client in backends)
        status, _ = service.node("GET", small, token)
        failures.check(held and status == 200 and "large" not in answers,
                       "a small read answered beside a large one held on its stopped connection: %r %d %r"
                       % (held, status, answers))
    finally:
        for pid, _ in backends:
            os.kill(pid, signal.SIGCONT)
    large.join()
    status, answer = answers["large"]
    failures.check(status == 200 and len(answer or {}) == 80, "the large read in full after: %d" % status)


def large_read_backends(service):
    """When each connection of the large reads last began a statement."""
    return set(service.sql("SELECT pid || ' ' || query_start FROM pg_stat_activity WHERE "
                           "application_name = 'cloudbridge-service large reads' AND datname = current_database()").split("\n")) - {""}


def path_sizes(service, failures, base, token):
    """Records whose answer is mostly the path segments above them."""
    alone = base + "/alone"
    for index in range(300):  # about 216 kB of answer, 3 kB of records and keys
        service.node("PUT", "%s/%s%d/k" % (alone, "s" * 700, index), token, {"v": 1})
    status, answer = service.node("GET", alone, token)
    failures.check(status == 400 and answer == {"error": TOO_LARGE}, "records under segments of their own past the "
                   "answer size: %d, %d bytes" % (status, len(json.dumps(answer))))
    # Past the loop's own caps by their segments alone (about 86 kB): run on a large read's connection.
    deep = base + "/deep"
    for index in range(60):
        service.node("PUT", "%s/%d%s/%s/k" % (deep, index, "s" * 700, "t" * 700), token, {"v": 1})
    before = large_read_backends(service)
    status, answer = service.node("GET", deep, token)
    after = large_read_backends(service)
    failures.check(status == 200 and len(answer or {}) == 60, "60 records under long segments read: %d" % status)
    failures.check(before and after - before, "a read past the loop's caps by its segments is a large read: %r %r"
                   % (before, after))


def key_bounds(service, failures, base, token):
    """Keys of 768 bytes of UTF-8 at most and paths of 32 levels at most, in the node and in its fields."""
    deep = "/".join(["l"] * 29)  # with the collection's two levels and "b": 32
    for node, fields, taken in ((base + "/b/" + "x" * 768, {}, True), (base + "/b/" + "x" * 769, {}, False),
                                (base + "/b/" + "\u00e9" * 384, {}, True), (base + "/b/" + "\u00e9" * 385, {}, False),
                                (base + "/b/" + deep, {}, True), (base + "/b/" + deep + "/m", {}, False),
                                (base + "/b/" + deep, {"a": 1}, False), (base + "/b/l", {"a": {"b": 1}}, True),
                                (base + "/b/" + "/".join(["l"] * 28), {"a": [1]}, False),
                                (base + "/b/k", {"y" * 768: 1}, True), (base + "/b/k", {"y" * 769: 1}, False),
                                (base + "/b/k", {"a": {"\u00e9" * 385: 1}}, False)):
        status, answer = service.node("PUT", urllib.parse.quote(node), token, fields)
        failures.check((status == 200) if taken else (status == 400 and "error" in (answer or {})),
                       "a key of %d bytes at %d levels: %d %r" % (max(len(s.encode()) for s in node.split("/")),
                                                                 node.count("/") + 1, status, answer))


def random_key(size, chance):
    """A key of `size` bytes of UTF-8 that does not compress: random characters of three bytes
    (ASCII letters make up the rest)."""
    return "".join(chr(chance.randrange(0x800, 0xD800)) for _ in range(size // 3)) + "k" * (size % 3)


def unquoted(service, method, node, token, body):
    """A call whose path is sent as UTF-8 without percent escapes, as short as a request line
    holds it: the status and the JSON answer."""
    target = "/%s.json?auth=%s" % (node, urllib.parse.quote(token))
    return service.raw(method.encode(), target.encode(), json.dumps(body).encode())


def long_paths(service, failures, base, token):
    """Paths of keys within their bounds are stored, or refused with 400 and the bound of a
    node's path, never answered 500 by the database's index, however little they compress."""
    chance = random.Random(7)
    wrong = []
    for segments in (3, 4, 5, 8, 16, 29):
        node = base + "/" + "/".join(random_key(768, chance) for _ in range(segments))
        for method in ("PUT", "PATCH"):
            status, answer = unquoted(service, method, node, token, {"a": 1})
            error = (answer or {}).get("error", "") if isinstance(answer, dict) else ""
            if not (status == 200 if len(node.encode()) <= 2560 else status == 400 and "2560 bytes" in error):
                wrong.append("%s of %d segments (%d bytes): %d %r" % (method, segments, len(node.encode()), status,
                                                                     str(answer)[:120]))
    # At the bound and one byte past it.
    head = base + "/edge/"
    room = 2560 - len(head.encode())
    parts = [random_key(768, chance) for _ in range(room // 769)]
    parts.append(random_key(room - len("/".join(parts).encode()) - 1, chance))
    for node, taken in ((head + "/".join(parts), True), (head + "/".join(parts) + "k", False)):
        status, _ = service.node("PUT", urllib.parse.quote(node), token, {"a": 1})
        if status != (200 if taken else 400):
            wrong.append("a path of %d bytes: %d" % (len(node.encode()), status))
        if taken:
            status, answer = service.node("GET", urllib.parse.quote(node), token)
            if (status, answer) != (200, {"a": 1}):
                wrong.append("the path at the bound read back: %d %r" % (status, answer))
    failures.check(not wrong, "long paths stored or refused with 400:\n  " + "\n  ".join(wrong))


def raw(service, method, node, token, body=None):
    request = urllib.request.Request("%s/%s.json?auth=%s" % (service.base, node, urllib.parse.quote(token)),
                                     data=body, method=method, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=60) as answer:
            return answer.status, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def numbers(service, failures, base, token):
    """A number comes back as the write answered it, in a form a write takes again, and, read as
    the double it is (as a client reads numbers), finds its record; zero keeps no sign."""
    node = base + "/number"
    for text in ("1e20", "1.5e19", "1e300", "-1e20", "1e-300", "18446744073709551616", "123456789012345678901234",
                 "0.1", "5", "9223372036854775807", "2.5E-7", "1.0", "9007199254740993", "-9007199254740995", "-0",
                 "-0.0"):
        status, written = raw(service, "PUT", node, token, b'{"n":%s}' % text.encode())
        _, read = raw(service, "GET", node, token)
        again, rewritten = raw(service, "PUT", node, token, read)
        _, reread = raw(service, "GET", node, token)
        failures.check(status == again == 200 and written == read == rewritten == reread and
                       float(json.loads(read)["n"]) == float(text), "%s written, read and written back: %d %r %r %d %r"
                       % (text, status, written[:80], read[:80], again, rewritten[:80]))
        status, chosen = service.node("GET", base, token, query="&orderBy=%%22n%%22&equalTo=%s" % urllib.parse.quote(
            read[len(b'{"n":'):-1].decode()))
        failures.check(status == 200 and set(chosen or {}) == {"number"}, "%s chosen by the number read: %d %r"
                       % (text, status, str(chosen)[:200]))
        double = json.loads(read, parse_int=float)["n"]
        status, chosen = service.node("GET", base, token, query="&orderBy=%%22n%%22&equalTo=%s" % urllib.parse.quote(
            repr(double)))
        failures.check(status == 200 and set(chosen or {}) == {"number"}, "%s chosen by the double read, %r: %d %r"
                       % (text, double, status, str(chosen)[:200]))
        if text.startswith("-0"):
            failures.check(read == b'{"n":%s}' % text[1:].encode(), "%s read without its sign: %r" % (text, read))


def stored_sizes(service, failures, base, token):
    """A write is bounded by the size its record is stored at, a merge's too."""
    node = base + "/stored"
    body = b'{"a":[' + b",".join([b"1e-300"] * 100000) + b"]}"  # 700 kB sent, 30 MB as stored
    status, answer = raw(service, "PUT", node, token, body)
    failures.check(status == 413 and b"error" in answer, "700 kB of 1e-300: %d %r" % (status, answer[:200]))
    failures.check(service.node("PUT", node, token, {"t": "x" * 600000})[0] == 200, "600 kB written")
    status, answer = service.node("PATCH", node, token, {"u": "y" * 600000})
    failures.check(status == 413, "merged past the size: %d %r" % (status, str(answer)[:200]))
    kept = service.sql("SELECT string_agg(k, ',') FROM records, jsonb_object_keys(fields) k WHERE parent = '%s' "
                       "AND key = 'stored'" % base)
    failures.check(kept == "t", "the record as it was: %r" % kept)
    # Paths of a PATCH place their values in records of their own: what it writes is bounded as a whole.
    for key in ("x", "y"):
        service.node("PUT", "%s/%s" % (node, key), token, {"a": 1})
    part = b"[" + b",".join([b"1e-300"] * 2000) + b"]"  # 14 kB sent, 600 kB as stored
    status, answer = raw(service, "PATCH", node, token, b'{"x/a":%s,"y/a":%s}' % (part, part))
    failures.check(status == 413 and b"error" in answer, "paths of a PATCH past the size together: %d %r"
                   % (status, answer[:200]))
    failures.check(service.node("GET", node + "/x", token) == (200, {"a": 1}), "and nothing of it stored")
    status, _ = raw(service, "PATCH", node, token, b'{"x/a":%s}' % part)
    failures.check(status == 200, "one of them within it: %d" % status)


def run(service, failures):
    check = failures.check
    user = service.sign_up("records@example.org", "password-1")
    token, base = user["idToken"], "authenticated-users/%s" % user["localId"]

    def get(node, **query):
        text = "".join("&%s=%s" % (name, urllib.parse.quote(value)) for name, value in query.items())
        return service.node("GET", node, token, query=text)

    check(service.node("PUT", base + "/notes/n1", token, {"text": "one", "verse": "10"})[0] == 200, "n1 written")
    check(service.node("PUT", base + "/notes/n1/links/l1", token, {"to": "n2"})[0] == 200, "below n1")
    status, record = get(base + "/notes/n1")
    check(status == 200 and record == {"text": "one", "verse": "10", "links": {"l1": {"to": "n2"}}},
          "a record's own path answers it with what lies below: %r" % record)
    status, value = get(base + "/notes/n1/text")
    check(status == 200 and value == "one", "a field is a node of its own: %r" % value)

    for key, verse in (("a", 5), ("b", "15"), ("c", "12"), ("d", True), ("e", None), ("f", 30)):
        fields = {"n": key} if verse is None else {"n": key, "verse": verse}
        service.node("PUT", base + "/ordered/" + key, token, fields)
    ordered = base + "/ordered"
    cases = (
        ({"orderBy": '"verse"', "limitToFirst": "2"}, {"e", "d"}),  # no verse first, then true
        ({"orderBy": '"verse"', "limitToLast": "2"}, {"b", "c"}),  # texts last, "15" after "12"
        ({"orderBy": '"verse"', "startAt": "1", "endAt": "40"}, {"a", "f"}),  # numbers only
        ({"orderBy": '"verse"', "startAt": '"12"', "limitToFirst": "1"}, {"c"}),
        ({"orderBy": '"verse"', "equalTo": "true"}, {"d"}),
        ({"orderBy": '"$key"', "startAt": '"b"', "endAt": '"d"'}, {"b", "c", "d"}),
        ({"orderBy": '"$key"', "limitToLast": "1"}, {"f"}),
    )
    for query, keys in cases:
        status, answer = get(ordered, **query)
        check(status == 200 and set(answer or {}) == keys, "%r chooses %r: %d %r" % (query, keys, status, answer))

    # A read of many records has its answer made off the loop, in the same form.
    many = base + "/many"
    for index in range(80):
        service.node("PUT", "%s/m%02d" % (many, index), token, {"i": index})
    status, answer = get(many)
    check(status == 200 and answer == {"m%02d" % i: {"i": i} for i in range(80)}, "80 records read: %d %r" % (status, answer))
    large_reads_aside(service, failures, many, base + "/notes/n1", token)
    query_table(service, failures, base, token)
    answer_size(service, failures, base, token)
    path_sizes(service, failures, base, token)
    key_bounds(service, failures, base, token)
    long_paths(service, failures, base, token)
    numbers(service, failures, base, token)
    stored_sizes(service, failures, base, token)

    put = urllib.request.Request("%s/%s/compact.json?auth=%s" % (service.base, base, urllib.parse.quote(token)),
                                 data=b'{"a": 1, "b": [1, 2], "c": "x, y"}', method="PUT",
                                 headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(put) as answer:
        written = answer.read()
    read = urllib.request.Request("%s/%s/compact.json?auth=%s" % (service.base, base, urllib.parse.quote(token)))
    with urllib.request.urlopen(read) as answer:
        stored = answer.read()
    check(stored == written == b'{"a":1,"b":[1,2],"c":"x, y"}', "GET answers as compact as PUT: %r %r" % (written, stored))

    for method, query, body in (("GET", "&print=pretty", None), ("GET", "&shallow=yes", None),
                                ("GET", "&shallow=true&orderBy=%22%24key%22", None),
                                ("GET", "&limitToFirst=1", None), ("GET", "&orderBy=%22v%22&limitToFirst=1&limitToLast=1", None),
                                ("GET", "&orderBy=%22%24priority%22", None), ("PUT", "&print=silent", {"a": 1}),
                                ("DELETE", "&x=1", None)):
        status, answer = service.node(method, ordered, token, body, query=query)
        check(status == 400 and "error" in (answer or {}), "refused with 400: %s %s: %d %r" % (method, query, status, answer))
