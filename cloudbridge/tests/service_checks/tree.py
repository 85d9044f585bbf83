"""One tree, whatever wrote it: a value written through its parent (PUT at the parent, PATCH with
nested values), at its own path (PUT at the child) or by a path in a PATCH's keys ("a/b") is
read at every level, in a shallow read and by every query over its parent's children, is
replaced by a later write at its path (nothing of it comes back), and a DELETE at any level
removes what is below it, the levels left empty with it. A null written removes what lies at its
path, in a PUT or a PATCH at every level, and an object or a list it leaves empty (an empty value
is no value); a list is the object of its index keys, each element kept at its index (and read
as a list while more than half of its indexes are present: lists.py). A write of a node reaches
nothing of the siblings whose names begin with its own, and a PATCH of many paths is written
within the statement deadline. A key is its own bytes at its own
path however they are encoded: a path is percent-decoded once, as sent ("." and ".." are keys the
rules refuse, never resolved)."""
import json
import time
import urllib.parse

from harness import Service, run_parts

# The tree every way of writing makes: children with values to order by, a value nested two
# levels down, a text, a number and a list (a value, as written) beside them.
TREE = {"a": {"v": 2, "k": "b", "deep": {"z": 1}}, "b": {"v": 1, "k": "a"}, "c": {"v": 3}, "s": 5, "t": "x y",
        "l": [1, {"m": 2}]}


def put_at_parent(node):
    return [("PUT", node, TREE)]


def put_at_child(node):
    # The parent's own values first, a child written through it that its own path then replaces.
    return [("PUT", node, {"s": 5, "t": "x y", "l": [1, {"m": 2}], "a": {"old": 1, "deep": {"gone": 1}}}),
            ("PUT", node + "/a", {"v": 2, "k": "b"}), ("PUT", node + "/a/deep", {"z": 1}),
            ("PUT", node + "/b", {"v": 1, "k": "a"}), ("PUT", node + "/c", {"v": 3})]


def patch_nested(node):
    # A child written at its own path before: the PATCH's value replaces it whole.
    return [("PUT", node + "/a", {"old": 1}), ("PUT", node + "/a/below", {"gone": 1}), ("PATCH", node, TREE)]


def patch_paths(node):
    # Paths in the keys set the values at them: the values beside them stay.
    return [("PUT", node, {"a": {"v": 0, "k": "b", "deep": {"z": 1}}, "c": {"v": 3, "w": 4}, "s": 6, "l": [1, {"m": 2}]}),
            ("PATCH", node, {"a/v": 2, "b/v": 1, "b/k": "a", "c": {"v": 3}, "s": 5, "t": "x y"})]


WAYS = (("PUT at the parent", put_at_parent), ("PUT at the child", put_at_child),
        ("PATCH with nested values", patch_nested), ("PATCH with paths as keys", patch_paths))


def at(tree, path):
    """The value at a path below the tree (None when there is none)."""
    for segment in path.split("/") if path else []:
        if isinstance(tree, list) and segment.isdigit() and int(segment) < len(tree):
            tree = tree[int(segment)]
        elif isinstance(tree, dict) and segment in tree:
            tree = tree[segment]
        else:
            return None
    return tree


def without(tree, path):
    """The tree without the value at the path, the objects left empty on the way removed."""
    if not path:
        return None
    head, _, rest = path.partition("/")
    copy = dict(tree)
    if rest:
        below = without(copy[head], rest)
        if below in (None, {}):
            del copy[head]
        else:
            copy[head] = below
    else:
        del copy[head]
    return copy or None


def shallow(value):
    def listed(v):
        return True if isinstance(v, (dict, list)) else v
    if isinstance(value, list):
        return [listed(v) for v in value]
    return {k: listed(v) for k, v in value.items()} if isinstance(value, dict) else value


READS = ("", "a", "a/v", "a/k", "a/deep", "a/deep/z", "b", "c/v", "s", "t", "l", "l/1", "l/1/m", "l/2", "missing",
         "a/missing", "s/below")

# Queries over the node's children: the keys each chooses from TREE (a child without the value
# ordered by comes first, then numbers, texts and objects; ties by key).
QUERIES = (
    ({"orderBy": '"v"', "limitToFirst": "4"}, {"l", "s", "t", "b"}),
    ({"orderBy": '"v"', "equalTo": "2"}, {"a"}),
    ({"orderBy": '"v"', "startAt": "2", "endAt": "3"}, {"a", "c"}),
    ({"orderBy": '"v"', "limitToLast": "1"}, {"c"}),
    ({"orderBy": '"k"', "equalTo": '"a"'}, {"b"}),
    ({"orderBy": '"k"', "startAt": '"a"'}, {"a", "b"}),
    ({"orderBy": '"$key"', "startAt": '"b"', "endAt": '"s"'}, {"b", "c", "l", "s"}),
    ({"orderBy": '"$key"', "limitToLast": "2"}, {"s", "t"}),
    ({"orderBy": '"$value"', "limitToFirst": "2"}, {"s", "t"}),
    ({"orderBy": '"$value"', "equalTo": "5"}, {"s"}),
    ({"orderBy": '"$value"', "startAt": '"x"'}, {"t", "a", "b", "c", "l"}),
    ({"orderBy": '"$value"', "endAt": "5"}, {"s"}),
)
# The same over a child's own children.
CHILD_QUERIES = (
    ({"orderBy": '"$key"', "limitToFirst": "1"}, {"deep"}),
    ({"orderBy": '"$value"', "equalTo": '"b"'}, {"k"}),
    ({"orderBy": '"z"', "equalTo": "1"}, {"deep"}),
)

DELETES = ("a/deep/z", "a/deep", "a", "a/v", "s", "missing", "")


def run(service, failures):
    user = service.sign_up("tree@example.org", "password-1")
    token, base = user["idToken"], "authenticated-users/%s/tree" % user["localId"]

    def call(method, node, body=None, **query):
        text = "".join("&%s=%s" % (name, urllib.parse.quote(value)) for name, value in query.items())
        return service.node(method, urllib.parse.quote(node), token, body, query=text)

    def write(way, node):
        for method, path, body in way(node):
            status, answer = call(method, path, body)
            if status != 200:
                return "%s %s: %d %r" % (method, path, status, answer)
        return None

    wrong = []
    for name, way in WAYS:
        node = "%s/%s" % (base, name.replace(" ", "-"))
        fault = write(way, node)
        if fault:
            wrong.append("%s: %s" % (name, fault))
            continue
        for path in READS:
            status, answer = call("GET", node + ("/" + path if path else ""))
            if (status, answer) != (200, at(TREE, path)):
                wrong.append("%s: GET %r: %d %r" % (name, path, status, answer))
        for path in ("", "a", "a/v", "l"):
            status, answer = call("GET", node + ("/" + path if path else ""), shallow="true")
            if (status, answer) != (200, shallow(at(TREE, path))):
                wrong.append("%s: shallow %r: %d %r" % (name, path, status, answer))
        for below, queries in (("", QUERIES), ("/a", CHILD_QUERIES)):
            value = at(TREE, below[1:])
            for query, keys in queries:
                status, answer = call("GET", node + below, **query)
                if (status, answer) != (200, {key: value[key] for key in keys}):
                    wrong.append("%s: %r over %r: %d %r" % (name, query, below, status, answer))
        for path in DELETES:
            doomed = "%s/%s-deleted-%s" % (base, name.replace(" ", "-"), path.replace("/", "-"))
            fault = write(way, doomed)
            if fault:
                wrong.append("%s: %s" % (name, fault))
                continue
            status, answer = call("DELETE", doomed + ("/" + path if path else ""))
            left = without(TREE, path) if at(TREE, path) is not None else TREE
            reads = [call("GET", doomed), call("GET", doomed + ("/" + path if path else "")),
                     call("GET", doomed, orderBy='"v"', startAt="0")]
            expected = [(200, left), (200, None),
                        (200, {k: v for k, v in (left or {}).items() if isinstance(v, dict) and "v" in v} or None)]
            if (status, answer) != (200, None) or reads != expected:
                wrong.append("%s: DELETE %r: %d %r, then %r" % (name, path, status, answer, reads))
    failures.check(not wrong, "every way of writing read, queried and deleted at every level:\n  " + "\n  ".join(wrong))
    tree_levels(service, failures, base, token)
    nulls(service, failures, base, token)
    lists(service, failures, base, token)
    dot_segments(service, failures, base, token)
    siblings(service, failures, base, token)
    large_patch(service, failures, base, token)
    path_keys(service, failures, base, token)


def tree_levels(service, failures, base, token):
    """A value written deep below levels nobody wrote: those levels are children of their parents
    for a query and a shallow read, and go once the last value below them is deleted."""
    node = base + "/levels"
    service.node("PUT", node + "/x/y/z", token, {"n": 1})
    chosen = service.node("GET", node, token, query="&orderBy=%22%24key%22&limitToFirst=1")
    failures.check(chosen == (200, {"x": {"y": {"z": {"n": 1}}}}), "a level nobody wrote, chosen: %r" % (chosen,))
    listed = service.node("GET", node + "/x", token, query="&shallow=true")
    failures.check(listed == (200, {"y": True}), "and listed: %r" % (listed,))
    service.node("DELETE", node + "/x/y/z", token)
    status, left = service.node("GET", base, token)
    failures.check(status == 200 and "levels" not in (left or {}), "the levels left empty went with the last value "
                   "below them: %d %r" % (status, sorted(left or {})))


def pruned(value):
    """A value as it is kept: its nulls gone, and the objects that leaves empty (None when nothing
    is left); a list as written."""
    if isinstance(value, dict):
        kept = {key: item for key, item in ((key, pruned(item)) for key, item in value.items()) if item is not None}
        return kept or None
    return value


def placed(tree, path, value):
    """The tree with the value at the path below it; None removes what is there and the objects
    that leaves empty."""
    if value is None:
        return without(tree, path) if at(tree, path) is not None else tree
    if not path:
        return value
    head, _, rest = path.partition("/")
    copy = dict(tree) if isinstance(tree, dict) else {}
    copy[head] = placed(copy.get(head), rest, value) if rest else value
    return copy


# The tree each case starts from: values inside a record ("a", "s", "t"), a child written at its
# own path ("r") and records below it ("r/q/z").
NULL_START = (("", {"a": {"b": 1, "c": 2}, "s": 5, "t": "x"}), ("r", {"u": 1}), ("r/q/z", {"w": 1, "v": 2}))
# (where below the node, the method, the body): nulls at every level, alone and beside values.
NULL_CASES = (
    ("", "PATCH", {"s": None}),  # a plain key
    ("", "PATCH", {"a/b": None}),  # a path key inside a record
    ("", "PATCH", {"a/b": None, "a/c": None}),  # the object it empties goes
    ("", "PATCH", {"r": None}),  # a child that is a record, with the records below it
    ("", "PATCH", {"r/q/z/w": None}),  # deep below records
    ("r/q/z", "PATCH", {"w": None, "v": None}),  # every key null: the node and the levels it empties go
    ("", "PATCH", {"a": None, "s": None, "t": None, "r": None}),  # the whole node
    ("", "PATCH", {"a": {"b": None}}),  # a value of nulls alone is no value
    ("", "PATCH", {"a": {"b": None, "d": 3}, "r/u": None}),
    ("", "PATCH", {"a/b": None, "a/e": 4}),
    ("", "PATCH", {"a/c": None, "a/b": {"x": None}}),
    ("", "PATCH", {"missing/deep": None, "s/below": None}),  # nothing there: nothing changes
    ("new/node", "PATCH", {"k": None}),
    ("new/node", "PATCH", {}),
    ("a", "PUT", {"b": None, "c": 2}),
    ("a", "PUT", {"b": {"c": None}}),  # leaves no b, and so no a
    ("", "PUT", {}),  # an empty object removes
    ("", "PUT", {"x": {"y": {"z": None}}, "s": 1}),
    ("r/q", "PUT", None),
    ("r", "PUT", {"q": {"z": None}}),
)


def nulls(service, failures, base, token):
    """Each case on a node of its own written as NULL_START, then read whole, shallow and by a
    query, and counted in the records below it (none once it is gone)."""
    start = None
    for below, value in NULL_START:
        start = placed(start, below, value)
    wrong = []
    for number, (below, method, body) in enumerate(NULL_CASES):
        node = "%s/nulls/%d" % (base, number)
        for path, value in NULL_START:
            service.node("PUT", node + ("/" + path if path else ""), token, value)
        target = node + ("/" + below if below else "")
        if body is None:  # a null written as the whole body
            status, answer = service.call(method, "/%s.json?auth=%s" % (target, urllib.parse.quote(token)), data=b"null",
                                          headers={"Content-Type": "application/json"})
        else:
            status, answer = service.node(method, target, token, body)
        if method == "PUT":
            expected, answered = placed(start, below, pruned(body)), pruned(body)
        else:
            expected, answered = start, {key: pruned(value) for key, value in body.items()}
            for key, value in body.items():
                expected = placed(expected, "/".join(filter(None, (below, key))), pruned(value))
        reads = [service.node("GET", node, token), service.node("GET", node, token, query="&shallow=true"),
                 service.node("GET", node, token, query="&orderBy=%22%24key%22&limitToFirst=10")]
        kept = service.sql("SELECT count(*) FROM records WHERE (parent = '%s' AND key = '%d') OR parent = '%s' OR "
                           "parent LIKE '%s/%%'" % (base + "/nulls", number, node, node))
        if (status, answer) != (200, answered) or reads != [(200, expected), (200, shallow(expected)),
                                                            (200, expected)] or (expected is None) != (kept == "0"):
            wrong.append("%s %r at %r: %d %r, then %r, %s records (expected %r)"
                         % (method, body, below, status, answer, reads, kept, expected))
    failures.check(not wrong, "a null removes what is at its path:\n  " + "\n  ".join(wrong))


# Lists with nulls and empty values at every level, each case on a node of its own written as
# LIST_START: a list is the object of its index keys, so that a null at an index leaves every
# other element at its own (read as a list, its holes null, while more than half of its indexes
# are present), and a list left empty (or written empty, or of nulls) is no value.
# (where below the node, the method, the body, the answer, the node's value after it)
LIST_START = {"l": [1, 2, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}
LIST_CASES = (
    ("l/1", "PUT", None, None, {"l": [1, None, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("l/0", "DELETE", None, None, {"l": [None, 2, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PATCH", {"l/1": None}, {"l/1": None}, {"l": [1, None, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("l", "PATCH", {"1": None}, {"1": None}, {"l": [1, None, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PATCH", {"l/0": None, "l/1": None, "l/2": None}, {"l/0": None, "l/1": None, "l/2": None},
     {"o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PATCH", {"l/5": None, "l/1/x": None}, {"l/5": None, "l/1/x": None}, LIST_START),  # nothing there
    ("o/k/1/z", "PUT", None, None, {"l": [1, 2, 3], "o": {"k": [1]}, "s": 1}),  # the element it empties goes
    ("", "PATCH", {"o/k/0": None}, {"o/k/0": None}, {"l": [1, 2, 3], "o": {"k": {"1": {"z": 1}}}, "s": 1}),
    ("l/1", "PUT", {"b": 2}, {"b": 2}, {"l": [1, {"b": 2}, 3], "o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PATCH", {"l": []}, {"l": None}, {"o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PATCH", {"l": [None, {"b": None}, []]}, {"l": None}, {"o": {"k": [1, {"z": 1}]}, "s": 1}),
    ("", "PUT", {"a": [], "s": 1}, {"s": 1}, {"s": 1}),
    ("", "PUT", {"a": [None], "s": 1}, {"s": 1}, {"s": 1}),
    ("", "PUT", {"a": [1, None, 3]}, {"a": [1, None, 3]}, {"a": [1, None, 3]}),
    ("", "PUT", {"a": [[], [None], [1]]}, {"a": {"2": [1]}}, {"a": {"2": [1]}}),
    ("", "PUT", {"a": [{"b": None}, 2]}, {"a": {"1": 2}}, {"a": {"1": 2}}),
    ("", "PUT", {"a": [1, [2, None]]}, {"a": [1, [2]]}, {"a": [1, [2]]}),
    ("o", "PUT", {"k": []}, None, {"l": [1, 2, 3], "s": 1}),
)


def lists(service, failures, base, token):
    """Each case on a node of its own written as LIST_START, then read whole and at the list."""
    wrong = []
    for number, (below, method, body, answered, expected) in enumerate(LIST_CASES):
        node = "%s/lists/%d" % (base, number)
        service.node("PUT", node, token, LIST_START)
        target = node + ("/" + below if below else "")
        if body is None and method == "PUT":  # a null written as the whole body
            status, answer = service.call(method, "/%s.json?auth=%s" % (target, urllib.parse.quote(token)), data=b"null",
                                          headers={"Content-Type": "application/json"})
        else:
            status, answer = service.node(method, target, token, body)
        read = service.node("GET", node, token)
        if (status, answer, read) != (200, answered, (200, expected)):
            wrong.append("%s %r at %r: %d %r, then %r (expected %r)" % (method, body, below, status, answer, read, expected))
    failures.check(not wrong, "a list is the object of its index keys:\n  " + "\n  ".join(wrong))


def siblings(service, failures, base, token):
    """The subtree of a node is the node and what lies below "node/": writes of x leave x-1, "x 1",
    x!, x' and x+y (whose names sort between x and "x0") and what lies below them as they were."""
    near = base + "/near"
    names = ("x-1", "x 1", "x!", "x'", "x+y")
    for name in names:
        service.node("PUT", urllib.parse.quote("%s/%s" % (near, name)), token, {"own": 1})
        service.node("PUT", urllib.parse.quote("%s/%s/c" % (near, name)), token, {"v": 1})
    writes = (("PUT", "x/y", {"b": 2}), ("PATCH", "x", {"c": 3}), ("PUT", "x", {"a": 1}), ("DELETE", "x", None),
              ("PUT", "x", {"a": {"b": 1}}), ("DELETE", "x/a", None), ("PUT", "x", {"a": 1}))
    wrong = []
    for method, path, body in writes:
        status, _ = service.node(method, "%s/%s" % (near, path), token, body)
        _, tree = service.node("GET", near, token)
        if status != 200 or any((tree or {}).get(name) != {"own": 1, "c": {"v": 1}} for name in names):
            wrong.append("%s %s: %d, then %r" % (method, path, status, tree))
    failures.check(not wrong, "a write of x beside siblings whose names begin with x:\n  " + "\n  ".join(wrong))


def large_patch(service, failures, base, token):
    """A PATCH of 5,000 paths is written within the statement deadline, and again over itself (its
    cost linear in its keys: written one after another they took past the deadline, answered 503)."""
    node = base + "/large-patch"
    body = {"k%05d/x" % index: 1 for index in range(5000)}
    answers = [service.node("PATCH", node, token, body)[0] for _ in range(2)]
    status, tree = service.node("GET", node, token, query="&shallow=true")
    failures.check(answers == [200, 200] and status == 200 and len(tree or {}) == 5000,
                   "a PATCH of 5,000 paths, twice: %r, then %d children" % (answers, len(tree or {})))


# Keys whose bytes a path percent-encodes, "%" among them: decoded twice, "%25" was refused and
# "%2541" stored as "%41", "x%41" as "xA", "%FF" refused as no UTF-8.
PATH_KEYS = ("%", "100%", "%25", "%2541", "x%41", "%FF", "%00", "a b", " ", "\u00e9t\u00e9", "\U0001f600 %",
             "a+b", "+", "%2B")


def path_keys(service, failures, base, token):
    """Each key written at its own path, encoded as the app's client encodes one (every byte but
    letters, digits and "-_~" as "%" and two hex digits), is read back there and by its parent, is
    chosen by a query whose bound or child name holds it, is reached by a PATCH's path through its
    parent, and is deleted at its own path."""
    node = base + "/path-keys"

    def at_path(key):
        return "%s/%s" % (node, urllib.parse.quote(key, safe=""))

    def bound(value):
        return urllib.parse.quote(json.dumps(value), safe="")

    wrong = []
    for key in PATH_KEYS:
        put = service.node("PUT", at_path(key), token, {"k": key, key: 1})
        if put != (200, {"k": key, key: 1}):
            wrong.append("PUT %r: %r" % (key, put))
    for key in PATH_KEYS:
        reads = [service.node("GET", at_path(key), token), service.node("GET", at_path(key) + "/" +
                                                                         urllib.parse.quote(key, safe=""), token)]
        if reads != [(200, {"k": key, key: 1}), (200, 1)]:
            wrong.append("GET %r at its path: %r" % (key, reads))
        chosen = [service.node("GET", node, token, query="&orderBy=%s&equalTo=%s" % (bound(by), bound(value)))
                  for by, value in (("$key", key), ("k", key), (key, 1))]
        if chosen != [(200, {key: {"k": key, key: 1}})] * 3:
            wrong.append("%r chosen by $key, by its value and by a child of its name: %r" % (key, chosen))
    status, listed = service.node("GET", node, token, query="&shallow=true")
    if (status, listed) != (200, dict.fromkeys(PATH_KEYS, True)):
        wrong.append("the parent lists %r" % (listed,))
    patched = service.node("PATCH", node, token, {key + "/p": 2 for key in PATH_KEYS})
    for key in PATH_KEYS:
        read = service.node("GET", at_path(key) + "/p", token)
        deleted = service.node("DELETE", at_path(key), token)
        if patched[0] != 200 or read != (200, 2) or deleted != (200, None) or \
                key in (service.node("GET", node, token, query="&shallow=true")[1] or {}):
            wrong.append("%r by a PATCH's path: %r, then %r; deleted at its path: %r" % (key, patched[0], read, deleted))
    failures.check(not wrong, "keys read at their own paths, as encoded:\n  " + "\n  ".join(wrong))


def dot_segments(service, failures, base, token):
    """A path is judged as sent, each segment a key: "." and ".." (however encoded) are refused as
    the key rules say, never resolved to another node (the HTTP server's own path resolves them),
    and a ".json" whose dot is encoded is no suffix. Sent as raw request lines."""
    node = base + "/dots"
    service.node("PUT", node + "/p", token, {"v": 1})
    auth = "?auth=" + urllib.parse.quote(token)
    wrong = []
    for path in ("p/%2E%2E/x1", "p/../x2", "p/./x3", "p/%2E/x4", "p/%2e%2E/x5", "p/x6/..", "p/x7/%2E"):
        status, answer = service.raw(b"PUT", ("/%s/%s.json%s" % (node, path, auth)).encode(), b'{"w": 1}')
        if status != 400 or "keys are UTF-8" not in json.dumps(answer):
            wrong.append("PUT %s: %d %r" % (path, status, answer))
    # The absolute form of a target, its path judged as sent alike.
    for path in ("p/../abs1", "p/%2E%2E/abs2", "p/%2e%2E/abs3", "p/./abs4", "p/abs5/.."):
        status, answer = service.raw(b"PUT", ("%s/%s/%s.json%s" % (service.base, node, path, auth)).encode(), b'{"w": 1}')
        if status != 400 or "keys are UTF-8" not in json.dumps(answer):
            wrong.append("PUT %s/%s: %d %r" % (service.base, path, status, answer))
    status, answer = service.raw(b"PUT", ("/%s/p/q%%2Ejson%s" % (node, auth)).encode(), b'{"w": 1}')
    if status == 200:
        wrong.append("PUT p/q%%2Ejson taken: %d %r" % (status, answer))
    read = service.node("GET", node, token)
    if read != (200, {"p": {"v": 1}}):
        wrong.append("the node then reads %r" % (read,))
    left = service.sql("SELECT count(*) FROM records WHERE (parent = '%s' OR parent LIKE '%s/%%') AND key <> 'p'"
                       % (node, node))
    if left != "0":
        wrong.append("%s records written elsewhere" % left)
    failures.check(not wrong, "dot segments are keys the rules refuse:\n  " + "\n  ".join(wrong))


# Field names that the key rules refuse, as a version before them stored them inside one record
# (whose child "r" and "~24y" are records of their own), and the tree they make once moved: a name
# with slashes to its path (inside the deepest record above it), unless something is there; any
# other to its escaped name (each byte the rules refuse, and "~", as "~" and two hex digits; an
# empty name as "~"), followed by "~~2" when that name is taken.
REFUSED_FIELDS = {"a": {"c": 2}, "a/b": 1, "a/c": 11, "": 3, "c.d": 4, "c~2Ed": 40, "$x": 5, "e\u0001f": 6,
                  "x~.y": 7, "keep": {"g.h": {"i/j": 7}}, "l": [{"m.n": 8}], "t/u": {"v": 9}, "r/s": 10, "$y": 12,
                  "k": {"%": 1, "p]q[": 2, "#": 3, "\u007f": 4}}
REFUSED_MOVED = {"a": {"c": 2, "b": 1}, "a~2Fc": 11, "~": 3, "c~2Ed": 40, "c~2Ed~~2": 4, "~24x": 5, "e~01f": 6,
                 "x~7E~2Ey": 7, "keep": {"g~2Eh": {"i": {"j": 7}}}, "l": [{"m~2En": 8}], "t": {"u": {"v": 9}},
                 "r": {"z": 1, "s": 10}, "~24y": {"q": 1}, "~24y~~2": 12,
                 "k": {"%": 1, "p~5Dq~5B": 2, "~23": 3, "~7F": 4}}


def refused_names(program, pg_dir, failures):
    """A database whose records hold names the key rules refuse, of a version before them: once
    the service has started every read and query sees one tree, each name moved once."""
    first = Service(program, pg_dir, "refused_names")
    try:
        user = first.sign_up("names@example.org", "password-1")
    finally:
        first.stop()
    uid, token = user["localId"], user["idToken"]
    node = "authenticated-users/%s/old" % uid

    def literal(text):
        return "'" + text.replace("'", "''") + "'"

    rows = (("authenticated-users", uid, {}), ("authenticated-users/" + uid, "old", REFUSED_FIELDS),
            (node, "r", {"z": 1}), (node, "~24y", {"q": 1}))
    seeded = first.sql("DELETE FROM schema_migrations WHERE version >= 14; INSERT INTO records (parent, key, fields, "
                       "owner) VALUES " + ", ".join("(%s, %s, %s::jsonb, %s)" % (literal(parent), literal(key),
                                                                                 literal(json.dumps(fields)), literal(uid))
                                                    for parent, key, fields in rows))
    failures.check(not seeded.startswith("error"), "the old records seeded: %s" % seeded)
    service = Service(program, pg_dir, "refused_names")
    try:
        check = failures.check
        check("names that the key rules refuse" in service.log(), "the move is logged:\n" + service.log()[-2000:])
        check(service.node("GET", node, token) == (200, REFUSED_MOVED), "the node read whole: %r"
              % (service.node("GET", node, token),))
        listed = service.node("GET", node, token, query="&shallow=true")
        check(listed == (200, shallow(REFUSED_MOVED)), "listed: %r" % (listed,))
        first_three = {key: REFUSED_MOVED[key] for key in sorted(REFUSED_MOVED)[:3]}
        chosen = service.node("GET", node, token, query="&orderBy=%22%24key%22&limitToFirst=3")
        check(chosen == (200, first_three), "the first three by key: %r" % (chosen,))
        for path in ("a/b", "r/s", "t/u/v", "keep/g~2Eh/i/j", "c~2Ed~~2", "~", "~24y/q"):
            check(service.node("GET", node + "/" + path, token) == (200, at(REFUSED_MOVED, path)),
                  "%s read at its path: %r" % (path, service.node("GET", node + "/" + path, token)))
    finally:
        service.stop()
    again = Service(program, pg_dir, "refused_names")
    try:
        failures.check("names that the key rules refuse" not in again.log() and
                       again.node("GET", node, token) == (200, REFUSED_MOVED), "moved once: %s" % again.log()[-2000:])
    finally:
        again.stop()


def run_apart(program, pg_dir, failures):
    """The parts on services of their own."""
    before, began = len(failures.found), time.monotonic()
    run_parts((refused_names,), failures, program, pg_dir)
    failures.found[before:] = ["tree: " + what for what in failures.found[before:]]
    print("tree.run_apart: %.1f s" % (time.monotonic() - began))
