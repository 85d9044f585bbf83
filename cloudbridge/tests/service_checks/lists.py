"""Lists and scalars as the database's REST form reads them (the cases of ../list_cases.json, which
the client's check runs too): a list written whole, with holes or by its indexes is read and
queried as a list, keys that are integers sort first as numbers, and a scalar or a list is
stored at a node's own level, the owned node's too."""
import json
import os
import urllib.parse

CASES = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "list_cases.json")))["cases"]


def query_text(query):
    return "".join("&%s=%s" % (name, urllib.parse.quote(json.dumps(value), safe="")) for name, value in query.items())


def send(service, token, method, node, body):
    data = None if method == "DELETE" else json.dumps(body).encode()
    return service.call(method, "/%s.json?auth=%s" % (node, urllib.parse.quote(token)), data=data,
                        headers={"Content-Type": "application/json"})


def run(service, failures):
    user = service.sign_up("lists@example.org", "password-1")
    token, base = user["idToken"], "authenticated-users/%s/lists" % user["localId"]
    wrong = []
    for number, case in enumerate(CASES):
        node = "%s/%d" % (base, number)
        for method, path, body, answered in case["writes"]:
            answer = send(service, token, method, node + ("/" + path if path else ""), body)
            if answer != (200, answered):
                wrong.append("%s: %s %r %r: %r" % (case["what"], method, path, body, answer))
        for path, query, expected in case["reads"]:
            read = service.node("GET", node + ("/" + path if path else ""), token, query=query_text(query))
            if read != (200, expected):
                wrong.append("%s: GET %r %r: %r, not %r" % (case["what"], path, query, read, expected))
    # The owned node's own level: a scalar, a list with a hole, then a PATCH over the scalar.
    root = "users/" + user["localId"]
    for method, body, answered, expected in (("PUT", 5, 5, 5), ("PUT", [1, None, 3], [1, None, 3], [1, None, 3]),
                                             ("PUT", "x", "x", "x"), ("PATCH", {"a": 1}, {"a": 1}, {"a": 1})):
        answer, read = send(service, token, method, root, body), service.node("GET", root, token)
        if (answer, read) != ((200, answered), (200, expected)):
            wrong.append("%s %r at the owned node: %r, then %r" % (method, body, answer, read))
    failures.check(not wrong, "lists and scalars as the protocol reads them (%d cases):\n  %s"
                   % (len(CASES) + 4, "\n  ".join(wrong)))
