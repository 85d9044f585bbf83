"""One tree, whatever wrote it: a value written through its parent (PUT at the parent, PATCH with
nested values), at its own path (PUT at the child) or by a path in a PATCH's keys ("a/b") is
read at every level, in a shallow read and by every query over its parent's children, is
replaced by a later write at its path (nothing of it comes back), and a DELETE at any level
removes what is below it, the levels left empty with it."""
import json
import urllib.parse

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
    return {k: True if isinstance(v, (dict, list)) else v for k, v in value.items()} if isinstance(value, dict) else value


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
