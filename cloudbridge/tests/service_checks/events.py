"""The analytics events' table bounded as a whole: past its bytes, over all client addresses
(each within its own count), an event is refused with 503 and nothing more is stored; events
deleted (as an export does) make room again."""
import http.client
import json

SETTINGS = ["--events-table-bytes", "300000", "--events-per-sender", "2"]


def send(service, client, size):
    host, port = service.base.removeprefix("http://").rsplit(":", 1)
    connection = http.client.HTTPConnection(host, int(port), timeout=60, source_address=(client, 0))
    connection.request("POST", "/v1/events", json.dumps({"name": "wk_large", "properties": {"p": "x" * size}}),
                       {"Content-Type": "application/json"})
    reply = connection.getresponse()
    answer = json.loads(reply.read() or b"null")
    connection.close()
    return reply.status, answer


def run(service, failures):
    check = failures.check
    service.sql("DELETE FROM events")  # a database kept from an earlier run
    # About 60 kB each: four fit in 300 000 bytes, from three addresses of two events each.
    answers = [send(service, "127.0.0.%d" % (2 + n // 2), 60000) for n in range(6)]
    check([status for status, _ in answers] == [200] * 4 + [503] * 2,
          "the table's bound holds over all addresses: %r" % [status for status, _ in answers])
    check("full" in json.dumps(answers[-1][1]), "the refusal says why: %r" % (answers[-1][1],))
    stored = service.sql("SELECT count(*) || ' ' || sum(octet_length(properties::text)) FROM events")
    check(stored == "4 240036", "four events stored: %r" % stored)
    total = service.sql("SELECT bytes FROM event_totals")
    check(total.isdigit() and 240036 < int(total) <= 300000, "what they hold is counted: %r" % total)
    service.sql("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT 2)")
    answers = [send(service, "127.0.0.9", 60000)[0] for _ in range(2)]
    check(answers == [200, 200], "events deleted make room: %r" % answers)
    check(service.sql("SELECT bytes FROM event_totals") == total, "as much as they held")
