"""The database's REST form: a record's own path answers the record with everything below it,
queries order and limit as the database does (a missing child first, then booleans, numbers,
texts), GET answers are as compact as PUT answers, and a parameter the service does not
implement is refused with 400."""
import json
import urllib.parse
import urllib.request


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
    check(status == 200 and value is None, "a field is no node of its own: %r" % value)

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

    put = urllib.request.Request("%s/%s/compact.json?auth=%s" % (service.base, base, urllib.parse.quote(token)),
                                 data=b'{"a": 1, "b": [1, 2], "c": "x, y"}', method="PUT",
                                 headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(put) as answer:
        written = answer.read()
    read = urllib.request.Request("%s/%s/compact.json?auth=%s" % (service.base, base, urllib.parse.quote(token)))
    with urllib.request.urlopen(read) as answer:
        stored = answer.read()
    check(stored == written == b'{"a":1,"b":[1,2],"c":"x, y"}', "GET answers as compact as PUT: %r %r" % (written, stored))

    for method, query, body in (("GET", "&print=pretty", None), ("GET", "&shallow=true", None),
                                ("GET", "&limitToFirst=1", None), ("GET", "&orderBy=%22v%22&limitToFirst=1&limitToLast=1", None),
                                ("GET", "&orderBy=%22%24value%22", None), ("PUT", "&print=silent", {"a": 1}),
                                ("DELETE", "&x=1", None)):
        status, answer = service.node(method, ordered, token, body, query=query)
        check(status == 400 and "error" in (answer or {}), "refused with 400: %s %s: %d %r" % (method, query, status, answer))
