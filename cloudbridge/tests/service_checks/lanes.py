"""How the service shares its reads, each on a service of its own: large reads wait their turn
fairly (a full queue's places shared out between clients and address blocks, a newcomer's read
goes before another's ninth and takes a place in a queue full of others' single reads, a
client's second read waits one round, not behind every other client's next), a read that costs
the database many rows, many bytes of children's values, or more time than the loop's
connections may spend, runs on the large reads' connections however little it answers, and
what it spent is charged to its client's turns in the record workers' pool, small reads that
wait for the loop's connections take their clients' turns, not the order they came in, a
client that owes its share of the large reads' time is served while no other client is about, the
answers one client leaves unread keep only its own large reads waiting (past their deadline
503), those a few clients leave unread beyond their fair shares give way to another's large
read (never a steady reader's, however far beyond its share, and never to the read of a client
whose answer just gave way), and a connection whose client reads nothing of its answer is closed after the send
timeout. The order of service is taken from when each answer reached its client's socket (the
kernel's stamp), and the queue's refusals are told from others by their text."""
import json
import os
import select
import signal
import socket
import struct
import subprocess
import threading
import time
import urllib.parse

from harness import Service

LARGE_READS = "cloudbridge-service large reads"
SMALL_READS = "cloudbridge-service reads"
SO_TIMESTAMPNS = 35  # Linux: each segment received stamped with when it arrived
NETLINK_SOCK_DIAG, SOCK_DIAG_BY_FAMILY, NLM_F_REQUEST = 4, 20, 1  # Linux: one socket's state asked of the kernel
CROWDED = "Too many large reads are waiting; try again later"
WAITED = "The read waited too long for its turn; try again later"
# Each part signs up its clients from one address, the parts' services over one database.
SIGN_UPS = ["--sign-ups-per-client", "100000"]


def port_of(service):
    return int(service.base.rsplit(":", 1)[1])


def send_get(service, path, token, source="127.0.0.1", receive_buffer=None, query=""):
    """A connection from `source` with a read sent on it (and a small receive buffer when given)."""
    connection = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    connection.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
    connection.bind((source, 0))
    connection.connect(("127.0.0.1", port_of(service)))
    connection.sendall(("GET /%s.json?auth=%s%s HTTP/1.1\r\nHost: x\r\n\r\n"
                        % (path, urllib.parse.quote(token), query)).encode())
    return connection


def answer_of(connection, within=120, pace=None):
    """The status and JSON body of the answer on the connection (0 when it was closed)."""
    status, body, _ = stamped_answer_of(connection, within, pace)
    return status, body


def stamped_answer_of(connection, within=120, pace=None):
    """The status and JSON body of the answer on the connection, and when its first byte reached
    the connection (the kernel's stamp, however late this thread runs); (0, None, 0) when it was
    closed. With a pace (bytes a second) the body is taken steadily at that pace, in parts of
    64 kB at most."""
    connection.settimeout(within)
    received = b""
    arrived = 0
    began = time.monotonic()
    try:
        first, ancillary, _, _ = connection.recvmsg(1, socket.CMSG_SPACE(16))
        if not first:
            return 0, None, 0
        for level, kind, data in ancillary:
            if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS:
                seconds, nanoseconds = struct.unpack("qq", data[:16])
                arrived = seconds + nanoseconds / 1e9
        received = first
        while b"\r\n\r\n" not in received:
            part = connection.recv(65536)
            if not part:
                return 0, None, 0
            received += part
        head, body = received.split(b"\r\n\r\n", 1)
        length = int([line.split(b":")[1] for line in head.split(b"\r\n") if line.lower().startswith(b"content-length")][0])
        while len(body) < length:
            part = connection.recv(65536 if pace else 1 << 20)
            if not part:
                return 0, None, 0
            body += part
            if pace:
                time.sleep(max(0.0, len(body) / pace - (time.monotonic() - began)))
        return int(head.split(b" ")[1]), json.loads(body), arrived or time.time()
    except OSError:
        return 0, None, 0
    finally:
        connection.close()


def wait_for(condition, within=60):
    deadline = time.monotonic() + within
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.01)
    return condition()


def server_side(port):
    """The service's side of each of its clients' connections: their clients' ports, each with
    its state and its send queue."""
    found = []
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            local, remote = fields[1], fields[2]
            if int(local.split(":")[1], 16) == port:
                found.append((int(remote.split(":")[1], 16), fields[3], int(fields[4].split(":")[0], 16)))
    return found


def read_whole(port, client_port):
    """Whether the service has read all its client sent on the connection."""
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            if int(fields[1].split(":")[1], 16) == port and int(fields[2].split(":")[1], 16) == client_port:
                return int(fields[4].split(":")[1], 16) == 0
    return False


def server_sockets(port, client_port):
    """The states and send queues of the service's side of a client's connection."""
    return [(state, queue) for client, state, queue in server_side(port) if client == client_port]


def service_side(connection):
    """The state (as the kernel's table writes it: "01" established) and send queue of the
    service's side of the connection, asked of the kernel for that one socket by both ends'
    addresses and ports. A read of the whole table is no snapshot: rows there pass by twice or
    not at all while other sockets come and go, and another client address's connection may have
    the same port. Once the service's side has gone, the lookup finds its listening socket (or
    nothing), or the connection was reset: "gone"."""
    try:
        (client, client_port), (server, server_port) = connection.getsockname(), connection.getpeername()
    except OSError:  # reset: the service's side has gone
        return "gone", 0
    ends = struct.pack("!HH4s12x4s12x", server_port, client_port, socket.inet_aton(server), socket.inet_aton(client))
    request = struct.pack("=BBBBI", socket.AF_INET, socket.IPPROTO_TCP, 0, 0, 0xFFFFFFFF) + ends + \
        struct.pack("=III", 0, 0xFFFFFFFF, 0xFFFFFFFF)  # any interface, no cookie
    with socket.socket(socket.AF_NETLINK, socket.SOCK_DGRAM, NETLINK_SOCK_DIAG) as diag:
        diag.send(struct.pack("=IHHII", 16 + len(request), SOCK_DIAG_BY_FAMILY, NLM_F_REQUEST, 1, 0) + request)
        answer = diag.recv(65536)
    if struct.unpack_from("=H", answer, 4)[0] != SOCK_DIAG_BY_FAMILY:
        return "gone", 0
    state = struct.unpack_from("=B", answer, 17)[0]
    if state == 0x0A:  # the listening socket: the connection's own has gone
        return "gone", 0
    return "%02X" % state, struct.unpack_from("=I", answer, 16 + 4 + 48 + 8)[0]


def large_backends(service, application=LARGE_READS):
    rows = service.sql("SELECT pid || ' ' || client_port FROM pg_stat_activity WHERE application_name = '%s'"
                       " AND datname = current_database()" % application)
    return [tuple(int(n) for n in row.split()) for row in rows.split("\n") if row and " " in row]


def backend_waits_for_input(service, client_port):
    """Whether the server's side of a database connection holds bytes its process has not read."""
    port = int(service.conninfo.split("port=")[1].split()[0])
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            local, remote, queues = fields[1], fields[2], fields[4]
            if int(local.split(":")[1], 16) == port and int(remote.split(":")[1], 16) == client_port:
                return int(queues.split(":")[1], 16) > 0
    return False


def warm(service, node, token):
    """Reads the node (a large read) until the large reads have their connection: the first
    reads come before the loop has connections of its own."""
    return wait_for(lambda: service.node("GET", node, token)[0] == 200 and bool(large_backends(service)), 60)


class Stopped:
    """The large reads' connections (or those of another application) stopped (SIGSTOP) while
    the block runs."""

    def __init__(self, service, application=LARGE_READS):
        self.backends = large_backends(service, application)

    def __enter__(self):
        for pid, _ in self.backends:
            signal_backend(pid, signal.SIGSTOP)
        return self

    def __exit__(self, *_):
        for pid, _ in self.backends:
            signal_backend(pid, signal.SIGCONT)


def signal_backend(pid, number):
    """Signals a backend the server listed; one that has ended since (a connection the service
    replaced, still listed while its process exits) has nothing left to stop or go on."""
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def writer(service, name, count, fields):
    """An account with `count` records c0000, c0001, ... below its node "many", their fields the
    SQL expression `fields` of their number i (written in one statement: many records at once)."""
    user = service.sign_up("%s-%d@example.org" % (name, time.time_ns()), "password-1")
    node = "authenticated-users/%s/many" % user["localId"]
    written = service.sql("WITH w AS (INSERT INTO records (parent, key, fields, owner) SELECT '%s', "
                          "'c' || lpad(i::text, greatest(4, length(i::text)), '0'), %s, '%s' "
                          "FROM generate_series(0, %d) i RETURNING 1) SELECT count(*) FROM w"
                          % (node, fields, user["localId"], count - 1))
    if written != str(count):
        raise RuntimeError("records of %s written: %r" % (name, written))
    return node, user["idToken"]


def hold_large(service, node, token, source):
    """A large read sent from `source` and held at the stopped connection (inside Stopped)."""
    held = send_get(service, node, token, source)
    stopped = large_backends(service)
    if not wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped)):
        raise RuntimeError("no large read is held on the stopped connection")
    return held


class Readers:
    """Reads sent from threads, each answer kept with when its head reached its connection."""

    def __init__(self, service):
        self.service, self.answers, self.lock, self.threads = service, [], threading.Lock(), []

    def send(self, node, token, source, who):
        self.take(send_get(self.service, node, token, source), who)

    def take(self, connection, who):
        """Takes the answer on a connection with its read sent."""

        def take():
            status, body, arrived = stamped_answer_of(connection)
            with self.lock:
                self.answers.append((who, status, body, arrived))

        thread = threading.Thread(target=take)
        thread.start()
        self.threads.append(thread)

    def count(self):
        with self.lock:
            return len(self.answers)

    def join(self):
        for thread in self.threads:
            thread.join()

    def served(self):
        """Who was answered 200, in the order the service answered them."""
        return [who for who, status, _, _ in sorted(self.answers, key=lambda a: a[3]) if status == 200]

    def refused(self):
        return [(who, (body or {}).get("error")) for who, status, body, _ in self.answers if status != 200]


def fair_turns(program, pg_dir, failures):
    """With the one large-read connection stopped and the queue of 16 full of two clients'
    reads (its places shared out, 8 each), another client's large read still gets a place, and
    its turn comes before the others' later reads. Every refusal is the queue's."""
    check = failures.check
    # The loop's read connection may hold the first tries of all 25 reads at once (their
    # connections accepted in one turn of the loop): its own cap is no part of this check.
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--large-reads", "1", "--large-read-queue", "16", "--reads-per-connection", "64",
        "--statement-timeout-seconds", "60"])
    try:
        # More records than the loop answers; more bytes. Each client of a network of its own.
        clients = [writer(service, "client-%d" % n, 100, "jsonb_build_object('i', i)") for n in range(2)]
        honest_node, honest_token = writer(service, "honest", 1, "jsonb_build_object('t', repeat('x', 100000))")
        holder = writer(service, "holder", 100, "jsonb_build_object('i', i)")
        leaver = writer(service, "leaver", 100, "jsonb_build_object('i', i)")
        check(warm(service, holder[0], holder[1]), "a large read has its connection")
        readers = Readers(service)
        with Stopped(service):
            first = hold_large(service, holder[0], holder[1], "127.0.1.2")
            for _ in range(12):
                for n in range(2):
                    readers.send(clients[n][0], clients[n][1], "127.0.%d.2" % (n + 2), n)
            # 24 reads for 16 places: each client keeps 8, the others are refused or pushed out.
            check(wait_for(lambda: readers.count() >= 8), "the reads past the clients' shares are refused: %r"
                  % readers.refused())
            readers.send(honest_node, honest_token, "127.0.9.2", "honest")
            # It takes the place of another's newest read, which is refused.
            check(wait_for(lambda: readers.count() >= 9), "a newcomer's read takes a place: %r" % readers.refused())
        readers.join()
        check(answer_of(first)[0] == 200, "the first large read in full")
        refused = readers.refused()
        check(all(why == CROWDED for _, why in refused), "every refusal is the queue's: %r" % refused)
        # 4 of each past their 8 waiting, and one pushed out by the newcomer.
        refusers = [who for who, _ in refused]
        check(len(refused) == 9 and min(refusers.count(0), refusers.count(1)) == 4,
              "each client kept 8 reads waiting: %r" % refused)
        served = readers.served()
        check("honest" in served and served.index("honest") == 2 and len(served) == 16,
              "a newcomer's read is served in its turn, after the others' first ones: %r" % served)
        # A client that leaves while its read waits: its answer comes after the service has
        # closed and forgotten the connection.
        with Stopped(service):
            gone = hold_large(service, leaver[0], leaver[1], "127.0.8.2")
            client_port = gone.getsockname()[1]
            gone.close()
            # Its side closed too (not only half closed by the client), by the service's check of its peers.
            check(wait_for(lambda: not server_sockets(port_of(service), client_port)),
                  "the service closes the connection of the client that left")
        status, _ = service.node("GET", honest_node, honest_token)
        check(status == 200 and service.process.poll() is None, "and answers on after its read: %d" % status)
    finally:
        service.stop()


def queue_shares(program, pg_dir, failures):
    """The queue's shares: one account keeps as many large reads waiting as a client may hold
    connections, one address block a quarter of the queue, and a newcomer's read takes a place
    in a queue full of other clients' single reads (many addresses of one network holding them),
    served in its turn."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--large-reads", "1", "--large-read-queue", "16", "--connections-per-client", "3",
        "--statement-timeout-seconds", "60"])
    try:
        holder = writer(service, "holder", 100, "jsonb_build_object('i', i)")
        check(warm(service, holder[0], holder[1]), "a large read has its connection")
        # Accounts of their own: one on two addresses, then 6 addresses of 127.0.6.0/24 and 3 of each of three more.
        own = writer(service, "own", 100, "jsonb_build_object('i', i)")
        block = [("127.0.6.%d" % n,) + writer(service, "block-%d" % n, 100, "jsonb_build_object('i', i)")
                 for n in range(1, 7)]
        others = [("127.0.%d.%d" % (b, n),) + writer(service, "other-%d-%d" % (b, n), 100, "jsonb_build_object('i', i)")
                  for b in (7, 8, 10) for n in range(1, 4)]
        newcomer = writer(service, "newcomer", 100, "jsonb_build_object('i', i)")
        readers = Readers(service)
        with Stopped(service):
            first = hold_large(service, holder[0], holder[1], "127.0.1.2")
            for n in range(4):  # an address holds 3 connections: the account reads from two
                readers.send(own[0], own[1], "127.0.5.%d" % (2 + n % 2), "own")
            check(wait_for(lambda: readers.count() >= 1, 10), "the account's fourth read is refused at once")
            for address, node, token in block:
                readers.send(node, token, address, "block")
            check(wait_for(lambda: readers.count() >= 3, 10), "the block's fifth and sixth reads are refused at once")
            for address, node, token in others:
                readers.send(node, token, address, address.rsplit(".", 1)[0])
            # The queue holds 3 + 4 + 9 = 16: full.
            readers.send(newcomer[0], newcomer[1], "127.0.9.2", "newcomer")
            check(wait_for(lambda: readers.count() >= 4, 10), "a read of the block gives way to the newcomer")
        readers.join()
        check(answer_of(first)[0] == 200, "the first large read in full")
        refused = readers.refused()
        check(sorted(who for who, _ in refused) == ["block", "block", "block", "own"]
              and all(why == CROWDED for _, why in refused), "refused: %r" % refused)
        served = readers.served()
        seconds = [index for index, who in enumerate(served) if who in served[:index]]
        check("newcomer" in served and served.index("newcomer") < min(seconds),
              "the newcomer is served before the second read of any client or block that waited: %r" % served)
    finally:
        service.stop()


def second_reads(program, pg_dir, failures):
    """A client reading on two connections while four others keep one large read waiting each
    (asking again as soon as theirs is answered): its second read waits behind about one read of
    each of the others, not behind all they ask (their 32). Turns follow the time each client's
    reads took, and these reads cost alike but not the same: the second may wait a read more of
    each, two rounds at most."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + ["--large-reads", "1", "--statement-timeout-seconds", "60"])
    try:
        holder = writer(service, "holder", 100, "jsonb_build_object('i', i)")
        check(warm(service, holder[0], holder[1]), "a large read has its connection")
        # Reads that take the service longer than the keepers take to ask again.
        others = [("127.0.%d.2" % (20 + n),) + writer(service, "keeper-%d" % n, 5000, "jsonb_build_object('i', i)")
                  for n in range(4)]
        two = writer(service, "two", 5000, "jsonb_build_object('i', i)")
        answers, sent, lock = [], [], threading.Lock()

        def read(address, node, token, who):
            connection = send_get(service, node, token, address)
            with lock:
                sent.append(connection.getsockname()[1])
            status, _, arrived = stamped_answer_of(connection)
            with lock:
                answers.append((who, status, arrived))

        def keep(address, node, token, times):
            for _ in range(times):
                read(address, node, token, address)

        def once(address, node, token):
            read(address, node, token, "two")

        with Stopped(service):
            first = hold_large(service, holder[0], holder[1], "127.0.1.2")
            keepers = [threading.Thread(target=keep, args=other + (8,)) for other in others]
            for thread in keepers:
                thread.start()
            pair = [threading.Thread(target=once, args=("127.0.30.2",) + two) for _ in range(2)]
            for thread in pair:
                thread.start()
            # Their reads come to the queue while the connection is stopped: each read by the
            # service and tried first on the loop's own connections.
            check(wait_for(lambda: len(sent) == 6 and all(read_whole(port_of(service), client) for client in sent) and
                           service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                                       "'cloudbridge-service reads' AND state <> 'idle' AND datname = current_database()") == "0"),
                  "the six reads wait in the queue")
        for thread in keepers + pair:
            thread.join()
        check(answer_of(first)[0] == 200, "the first large read in full")
        check(all(status == 200 for _, status, _ in answers), "all answered: %r" % answers)
        order = [who for who, _, _ in sorted(answers, key=lambda a: a[2])]
        mine = [index for index, who in enumerate(order) if who == "two"]
        check(len(mine) == 2 and mine[1] - mine[0] <= 9,
              "the second read waits two rounds of the others' at most (%d answers between): %r"
              % ((mine[1] - mine[0] - 1) if len(mine) == 2 else -1, order))
    finally:
        service.stop()


def time_shares(program, pg_dir, failures):
    """A client whose large read took long (held here for 0.3 s, owing its share for seconds
    after) has spent its share of the large reads' time: its next read waits while another
    client's goes first, though by turns its own would (the other was served since)."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests",
                      SIGN_UPS + ["--large-reads", "1", "--statement-timeout-seconds", "60"])
    try:
        slow, quick, holder = (writer(service, name, 100, "jsonb_build_object('i', i)")
                               for name in ("slow", "quick", "holder"))
        check(warm(service, holder[0], holder[1]), "a large read has its connection")
        with Stopped(service):
            first = hold_large(service, slow[0], slow[1], "127.0.40.2")
            time.sleep(0.3)  # its read takes 0.3 s
        check(answer_of(first)[0] == 200, "the long read in full")
        status, _ = answer_of(send_get(service, quick[0], quick[1], "127.0.41.2"))
        check(status == 200, "the other client is served: %d" % status)
        readers = Readers(service)
        with Stopped(service):
            held = hold_large(service, holder[0], holder[1], "127.0.42.2")
            readers.send(slow[0], slow[1], "127.0.40.2", "slow")
            readers.send(quick[0], quick[1], "127.0.41.2", "quick")
        readers.join()
        check(answer_of(held)[0] == 200, "the held read in full")
        check(readers.served() == ["quick", "slow"], "the client that spent its share waits: %r" % readers.served())
    finally:
        service.stop()


def lone_shares(program, pg_dir, failures):
    """A client whose large read took long (held here for 0.75 s: it owes for seconds after)
    owes its share of the large reads' time, yet while no other client is about its next large
    read is answered all the same: time that no other client asks for is its own. Once another
    client has read (its own long read held for half a second: its share refills for seconds
    after), the same client's next read waits for its share, past the statement deadline."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests",
                      SIGN_UPS + ["--large-reads", "1", "--statement-timeout-seconds", "1.5"])
    try:
        # The lone client reads from the address the service's own calls come from.
        lone, other = (writer(service, name, 100, "jsonb_build_object('i', i)") for name in ("lone", "other"))
        check(warm(service, lone[0], lone[1]), "a large read has its connection")
        with Stopped(service):
            first = hold_large(service, lone[0], lone[1], "127.0.0.1")
            time.sleep(0.75)  # its read takes 0.75 s
        check(answer_of(first)[0] == 200, "the long read in full")
        status, answer = answer_of(send_get(service, lone[0], lone[1]))
        check(status == 200 and len(answer or {}) == 100,
              "alone, the client that owes its share is answered: %d %r" % (status, str(answer)[:80]))
        with Stopped(service):
            held = hold_large(service, other[0], other[1], "127.0.61.2")
            time.sleep(0.5)
        check(answer_of(held)[0] == 200, "the other client's long read in full")
        status, answer = answer_of(send_get(service, lone[0], lone[1]))
        check(status == 503 and (answer or {}).get("error") == WAITED,
              "beside another client, it waits for its share: %d %r" % (status, str(answer)[:80]))
    finally:
        service.stop()


def costly_reads(program, pg_dir, failures):
    """A read that must order 1,500 children by a child's value answers one record but runs on
    the large reads' connections (a small read is answered meanwhile, and one ordered by key
    too), and so does one that must read 100 children of 20 kB each to order or filter them
    (quick enough for the loop's deadline, but more bytes than it may read), and a query by key
    with a limit, or a shallow read, of one record of 40,001 members (each member read);
    so does a read that the loop's connections cannot finish in time (held here by a lock on
    the records)."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + ["--statement-timeout-seconds", "60"])
    try:
        wide, token = writer(service, "wide", 1500, "jsonb_build_object('v', i)")
        heavy, heavy_token = writer(service, "heavy", 100, "jsonb_build_object('v', i, 't', repeat('x', 20000))")
        members, members_token = writer(service, "members", 1, "(SELECT jsonb_object_agg('m' || lpad(m::text, 5, '0'), m) "
                                        "FROM generate_series(1, 40000) m) || jsonb_build_object('i', i)")
        members += "/c0000"
        small = wide + "/c0007"
        check(warm(service, wide, token), "a large read has its connection")
        for node, read_token, query, expected, what in (
                (wide, token, "&orderBy=%22v%22&limitToLast=1", {"c1499": {"v": 1499}}, "orders 1,500 children"),
                (heavy, heavy_token, "&orderBy=%22v%22&limitToFirst=1", "c0000", "orders 100 children of 20 kB"),
                (heavy, heavy_token, "&orderBy=%22v%22&equalTo=99", "c0099", "filters 100 children of 20 kB"),
                (members, members_token, "&orderBy=%22%24key%22&limitToFirst=1", {"i": 0},
                 "orders one record of 40,001 members by key"),
                (members, members_token, "&orderBy=%22%24key%22&limitToLast=1", {"m40000": 40000},
                 "orders them by key from the last"),
                (members, members_token, "&shallow=true", 40001, "lists one record of 40,001 members")):
            with Stopped(service) as stopped:
                ordered = send_get(service, node, read_token, query=query)
                held = wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped.backends), 30)
                check(held, "a read that %s runs on the large reads' connection" % what)
                status, answer = service.node("GET", small, token)
                check(status == 200 and answer == {"v": 7}, "a small read is answered meanwhile: %d %r" % (status, answer))
                status, answer = service.node("GET", wide, token, query="&orderBy=%22%24key%22&limitToFirst=1")
                check(status == 200 and answer == {"c0000": {"v": 0}}, "and one ordered by key: %d %r" % (status, answer))
            status, answer = answer_of(ordered)
            found = answer if isinstance(expected, dict) else len(answer or {}) if isinstance(expected, int) \
                else list(answer or {})
            check(status == 200 and found == (expected if isinstance(expected, (dict, int)) else [expected]),
                  "the read that %s in full: %d %r" % (what, status, str(answer)[:80]))

        locker = subprocess.Popen(["psql", service.conninfo, "-q"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  text=True)
        try:
            locker.stdin.write("BEGIN; LOCK TABLE records IN ACCESS EXCLUSIVE MODE;\n")
            locker.stdin.flush()
            check(wait_for(lambda: service.sql("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                               "WHERE c.relname = 'records' AND l.mode = 'AccessExclusiveLock' "
                                               "AND l.granted AND l.database = (SELECT oid FROM pg_database "
                                               "WHERE datname = current_database())") == "1"), "the records locked")
            late = send_get(service, small, token)
            moved = wait_for(lambda: service.sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = '%s' "
                                                 "AND wait_event_type = 'Lock' AND datname = current_database()" % LARGE_READS) == "1", 30)
            check(moved, "a read past the loop's deadline waits on the large reads' connection")
        finally:
            locker.stdin.write("COMMIT;\n")
            locker.stdin.close()
            locker.wait()
        status, answer = answer_of(late)
        check(status == 200 and answer == {"v": 7}, "and is answered once the lock is gone: %d %r" % (status, answer))
    finally:
        service.stop()


def requests_taken(service, connections):
    """Whether the service has read every request sent on the connections, and handled one sent
    after them (a call it answers at once, from no network of the check's)."""
    if not all(read_whole(port_of(service), c.getsockname()[1]) for c in connections):
        return False
    probe = send_get(service, "no-such-tree/x", "x", source="127.0.99.1")
    return answer_of(probe, 30)[0] != 0


def small_turns(program, pg_dir, failures):
    """With the loop's one read connection stopped and 24 small reads of one network waiting
    for it (from 8 addresses, two accounts: clients about beside each other), another network's
    small read, sent after them all, is answered among the first once the connection goes on,
    before most of theirs: the connection takes a few statements at once, and the others wait
    for their clients' turns, not in the order they came. Every read is answered."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + ["--workers", "1", "--statement-timeout-seconds", "60"])
    try:
        crowd = [writer(service, "crowd-%d" % n, 1, "jsonb_build_object('v', i)") for n in range(2)]
        honest_node, honest_token = writer(service, "honest", 1, "jsonb_build_object('v', i)")
        honest_node = honest_node + "/c0000"
        check(wait_for(lambda: service.node("GET", honest_node, honest_token)[0] == 200 and
                       bool(large_backends(service, SMALL_READS))), "the loop has its read connection")
        readers, sent = Readers(service), []
        with Stopped(service, SMALL_READS) as stopped:
            for n in range(24):
                node, token = crowd[n % 2]
                connection = send_get(service, node + "/c0000", token, "127.0.20.%d" % (1 + n % 8))
                sent.append(connection)
                readers.take(connection, "crowd")
            check(wait_for(lambda: any(backend_waits_for_input(service, p) for _, p in stopped.backends), 30),
                  "the crowd's first reads reach the stopped connection")
            check(wait_for(lambda: requests_taken(service, sent), 30), "the service has read the crowd's requests")
            honest = send_get(service, honest_node, honest_token, "127.0.30.2")
            readers.take(honest, "honest")
            check(wait_for(lambda: requests_taken(service, [honest]), 30), "and the honest one")
        readers.join()
        served = readers.served()
        check(len(served) == 25, "every read answered: %d of 25, refused %r" % (len(served), readers.refused()))
        # A few of the crowd's went with the connection's first statements, before it came.
        check("honest" in served and served.index("honest") <= 5,
              "the honest read goes in its turn, not behind the crowd's: %r" % served.index("honest")
              if "honest" in served else "the honest read is answered")
    finally:
        service.stop()


def charged_reads(program, pg_dir, failures):
    """A client whose reads cost more than the loop's connections were to spend on them (queries
    by key of a record of 40,001 members, run on the large reads' connections) has that time
    charged to its turns in the record workers' pool: with the one record worker held, its write
    waits beside a newcomer's write that came after it, and the newcomer's takes the worker first
    (without the charge, both have used nothing there and the older goes first)."""
    from pools import RowsLocked, pending, sign_up, status_of, turns, wait_for_turns
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--workers", "1", "--log-pool-turns", "1", "--statement-timeout-seconds", "60"])
    holder_address, costly_address, honest_address = "127.9.0.1", "127.7.0.1", "127.8.0.1"
    try:
        members, costly_token = writer(service, "costly", 1, "(SELECT jsonb_object_agg('m' || lpad(m::text, 5, '0'), m) "
                                       "FROM generate_series(1, 40000) m) || jsonb_build_object('i', i)")
        costly_uid = members.split("/")[1]
        members += "/c0000"
        # Another's reads until the loop has its read connection: the first go to the workers.
        warm_node, warm_token = writer(service, "warm", 1, "jsonb_build_object('v', i)")
        check(wait_for(lambda: service.node("GET", warm_node, warm_token)[0] == 200 and
                       bool(large_backends(service, SMALL_READS))), "the loop has its read connection")
        for _ in range(4):
            status, answer = answer_of(send_get(service, members, costly_token, costly_address,
                                                query="&orderBy=%22%24key%22&limitToFirst=1"))
            check(status == 200 and answer == {"i": 0}, "a costly query answered: %d %r" % (status, str(answer)[:60]))
        holder = sign_up(service, holder_address, {})
        honest = sign_up(service, honest_address, {})
        put = lambda uid, token: "/authenticated-users/%s/notes/n.json?auth=%s" % (uid, urllib.parse.quote(token))
        locked = RowsLocked(service, [holder["localId"]])
        try:
            check(locked.locked, "the holder's row locked")
            held = pending(service, holder_address, "PUT", put(holder["localId"], holder["idToken"]), {"n": 1})
            check(wait_for_turns(service, "records", lambda seen: (holder_address, "takes worker 0") in seen)
                  is not None, "the holder's write takes the one worker")
            costly = pending(service, costly_address, "PUT", put(costly_uid, costly_token), {"n": 1})
            check(wait_for_turns(service, "records", lambda seen: (costly_address, "waits") in seen) is not None,
                  "the costly client's write waits")
            newcomer = pending(service, honest_address, "PUT", put(honest["localId"], honest["idToken"]), {"n": 1})
            check(wait_for_turns(service, "records", lambda seen: (honest_address, "waits") in seen) is not None,
                  "the newcomer's write waits")
        finally:
            locked.release()
        statuses = [status_of(connection) for connection in (held, costly, newcomer)]
        check(statuses == [200, 200, 200], "every write answered: %r" % statuses)
        # The turns are logged by a thread of their own: an answer may come before its line.
        seen = wait_for_turns(service, "records", lambda seen: {honest_address, costly_address} <= {
            address for address, what in seen if what.startswith("takes worker")}) or turns(service, "records")
        taken = [address for address, what in seen if what.startswith("takes worker")]
        check(taken[-2:] == [honest_address, costly_address],
              "the newcomer's write goes before that of the client whose reads cost more: %r" % taken)
    finally:
        service.stop()


# Answers of 8 MB: more than the system's buffers of a connection take (4 MB at most), so that
# the service holds each answer until its client reads.
EIGHT_MB = (10, "jsonb_build_object('t', repeat('x', 800000))")


def budget_shares(program, pg_dir, failures):
    """A client that reads nothing of an answer of 8 MB holds more than its share of a budget of
    40 MB (an address or an account an eighth, 5 MB): its next large read waits, and past its
    deadline is answered 503, while another client's large read of 8 MB is answered beside it (a
    read being made counts three times its answer, 24 MB, as its first try counted it); once the
    first client has gone, its reads are answered again."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--answer-bytes", "10000000", "--answer-budget-bytes", "40000000", "--statement-timeout-seconds", "2",
        "--send-timeout-seconds", "600"])
    try:
        node, token = writer(service, "stalled", *EIGHT_MB)
        other_node, other_token = writer(service, "other", *EIGHT_MB)
        stalled = send_get(service, node, token, "127.0.2.2", receive_buffer=4096)

        def held(connection):
            return service_side(connection)[1] > 0  # its answer is being written

        check(wait_for(lambda: held(stalled)), "the answer of the stalled reader")
        waiting = send_get(service, node, token, "127.0.2.2", receive_buffer=4096)
        status, answer = answer_of(send_get(service, other_node, other_token, "127.0.3.2"))
        check(status == 200 and len(answer or {}) == 10,
              "another client's large read is answered beside the unread answer: %d %r" % (status, str(answer)[:80]))
        status, answer = answer_of(waiting)
        check(status == 503 and (answer or {}).get("error") == WAITED,
              "the stalled client's next large read waits past its deadline: %d %r" % (status, str(answer)[:80]))
        stalled.close()
        status, answer = answer_of(send_get(service, node, token, "127.0.2.2"))
        check(status == 200 and len(answer or {}) == 10, "and in full once it has gone: %d" % status)
    finally:
        service.stop()


def budget_give_way(program, pg_dir, failures):
    """Readers of five address blocks, each of an account of its own, that read nothing of their
    answers hold most of a budget of 60 MB, each within its block's quarter: one of 5 MB, which
    stalled first, and four of 8 MB. A sixth block's large read of 8 MB (24 MB while it is made)
    finds no room, and the reader of 8 MB that took a part of its answer longest ago loses its
    connection, so that the read is answered in full (past its deadline it would be 503). What
    the budget leaves beside that read, divided between the six blocks, is a fair share of 6 MB:
    the reader of 5 MB keeps its connection, as do the other three of 8 MB, since one closing
    makes room enough; the log says why once. A seventh block's stalled reader fills the budget
    again, and the reader that gave way asks again: its read waits for room (503 at its
    deadline), making no other stalled reader's answer give way."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--answer-bytes", "10000000", "--answer-budget-bytes", "60000000", "--statement-timeout-seconds", "3",
        "--send-timeout-seconds", "600"])
    try:
        small = writer(service, "small", 10, "jsonb_build_object('t', repeat('x', 500000))")
        readers = [small] + [writer(service, "large-%d" % n, *EIGHT_MB) for n in range(6)]

        state = service_side

        def stall(n):
            connection = send_get(service, *readers[n], "127.0.%d.2" % (n + 2), receive_buffer=4096)
            check(wait_for(lambda: state(connection)[1] > 0), "the answer of stalled reader %d" % n)
            return connection

        stalled = [stall(n) for n in range(5)]
        status, answer = answer_of(send_get(service, *readers[5], "127.0.7.2"), 60)
        check(status == 200 and len(answer or {}) == 10,
              "the sixth block's large read is answered: %d %r" % (status, str(answer)[:80]))
        closed = [n for n, connection in enumerate(stalled) if state(connection)[0] != "01"]
        check(closed == [1], "only the reader of 8 MB that stalled first lost its connection: %r %r"
              % (closed, [state(connection) for connection in stalled]))
        lines = [line for line in service.log().splitlines() if "gave way" in line]
        check(len(lines) == 1 and "token" not in lines[0].lower(), "the log says why once: %r" % lines)
        stalled.append(stall(6))
        status, answer = answer_of(send_get(service, *readers[1], "127.0.3.2"), 60)
        check(status == 503 and (answer or {}).get("error") == WAITED,
              "the reader that gave way, asking again, waits for room: %d %r" % (status, str(answer)[:80]))
        closed = [n for n, connection in enumerate(stalled) if state(connection)[0] != "01"]
        check(closed == [1], "and no other stalled reader gives way to it: %r" % closed)
        for connection in stalled:
            connection.close()
    finally:
        service.stop()


class Holders:
    """Readers of address blocks of their own (127.0.FIRST.2, 127.0.FIRST+1.2, ...), each of an
    account of its own, that each keep one large answer unread: when the service closes a
    connection whose answer it held, that is counted and its reader asks again (as it does when
    its read is refused)."""

    def __init__(self, service, readers, first):
        self.service, self.readers, self.first = service, readers, first
        self.closed = [0] * len(readers)
        self.held = [False] * len(readers)
        self.connections = [self._open(n) for n in range(len(readers))]
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._watch)
        self.thread.start()

    def _open(self, n):
        self.held[n] = False
        return send_get(self.service, *self.readers[n], "127.0.%d.2" % (self.first + n), receive_buffer=4096)

    @staticmethod
    def _start(connection):
        try:
            return connection.recv(12, socket.MSG_PEEK | socket.MSG_DONTWAIT)
        except OSError:
            return b""

    @classmethod
    def _refused(cls, connection):
        start = cls._start(connection)
        return start.startswith(b"HTTP/1.1 ") and not start.startswith(b"HTTP/1.1 200")

    def holding(self):
        return sum(self.held)

    def _watch(self):
        while not self.stopping.is_set():
            for n, connection in enumerate(self.connections):
                state, queue = service_side(connection)
                # An answer's head come while the service's side was open when it was looked up:
                # the answer (far more than the small receive buffer holds) is held, though the
                # lookup may have come before the service wrote it.
                if state == "01" and (queue > 0 or self._start(connection).startswith(b"HTTP/1.1 200")):
                    self.held[n] = True
                elif self.held[n] or state != "01" or select.select([connection], [], [], 0)[0]:
                    # Closed while its answer was held, or before; or a refusal came (one seen
                    # queued for a moment is no answer held).
                    self.closed[n] += self.held[n] and not self._refused(connection)
                    connection.close()
                    self.connections[n] = self._open(n)
            time.sleep(0.05)

    def stop(self):
        self.stopping.set()
        self.thread.join()
        for connection in self.connections:
            connection.close()


def budget_takers(program, pg_dir, failures):
    """An honest reader on an address block of its own takes its answers of 8 MB steadily, at
    640 kB/s, while readers of eleven other blocks each keep an answer of 5 MB unread (asking
    again whenever it is closed) and the readers of two more blocks each read a node of 2 MB
    whole every half second. In a budget of 66 MB those reads keep finding no room; the fair
    share beside a read of 2 MB (6 MB while it is made) is under 5 MB, which all fourteen
    blocks' answers pass, the honest reader's by most. What gives way is always a stalled
    reader's answer: the honest reads are each answered whole, and so is every read of a fast
    reader that is answered."""
    check = failures.check
    # The large reads' time shares are shares of wall time, which every read takes more of on a
    # starved machine (its client then owes its time for longer): each read waits its turn
    # however long that takes, refused for its deadline only past the send timeout.
    service = Service(program, pg_dir, "lane_tests", SIGN_UPS + [
        "--answer-bytes", "10000000", "--answer-budget-bytes", "66000000", "--send-timeout-seconds", "600",
        "--statement-timeout-seconds", "600"])
    try:
        honest = writer(service, "steady", *EIGHT_MB)
        stalled = [writer(service, "holder-%d" % n, 10, "jsonb_build_object('t', repeat('x', 500000))")
                   for n in range(11)]
        fast = [writer(service, "fast-%d" % n, 10, "jsonb_build_object('t', repeat('x', 200000))") for n in range(2)]
        holders = Holders(service, stalled, 2)
        reading = threading.Event()
        fast_reads = []

        def fast_reader(n):
            while reading.is_set():
                status, answer = answer_of(send_get(service, *fast[n], "127.0.%d.2" % (30 + n)))
                fast_reads.append(len(answer) if status == 200 else status)
                time.sleep(0.5)

        honest_reads = []
        try:
            check(wait_for(holders.holding, 600) and wait_for(lambda: holders.holding() == len(stalled), 600),
                  "the stalled readers' answers are held: %d" % holders.holding())
            reading.set()
            readers = [threading.Thread(target=fast_reader, args=(n,)) for n in range(2)]
            for thread in readers:
                thread.start()
            try:
                for _ in range(2):
                    status, answer = answer_of(send_get(service, *honest, "127.0.20.2"), pace=640000)
                    honest_reads.append(len(answer) if status == 200 else status)
            finally:
                reading.clear()
                for thread in readers:
                    thread.join()
        finally:
            holders.stop()
        check(honest_reads == [10, 10], "the honest reads are each answered whole: %r" % honest_reads)
        check(sum(holders.closed) > 0, "stalled readers' answers gave way: %r" % holders.closed)
        check(10 in fast_reads and all(read in (10, 503) for read in fast_reads),
              "the fast readers' reads are answered whole or refused, never cut: %r" % fast_reads)
        # The log is written by a thread of its own: its last lines may come a moment later.
        def lines():
            return [line for line in service.log().splitlines() if "gave way" in line]
        wait_for(lambda: len(lines()) >= sum(holders.closed), 60)
        check(len(lines()) >= sum(holders.closed), "the log says why for each: %d lines, %r closed"
              % (len(lines()), holders.closed))
    finally:
        service.stop()


def send_timeout(program, pg_dir, failures):
    """A client that reads nothing of its answer has its connection closed after the send
    timeout; one that reads slowly keeps it."""
    check = failures.check
    service = Service(program, pg_dir, "lane_tests",
                      SIGN_UPS + ["--send-timeout-seconds", "1", "--header-timeout-seconds", "600"])
    try:
        node, token = writer(service, "timed", *EIGHT_MB)
        stalled = send_get(service, node, token, receive_buffer=4096)
        closed = wait_for(lambda: service_side(stalled)[0] != "01", 30)
        check(closed, "a connection that reads nothing is closed: %r" % (service_side(stalled),))
        stalled.close()
        slow = send_get(service, node, token)
        received = 0
        slow.settimeout(30)
        try:
            while received < 8000000:
                part = slow.recv(1 << 20)
                if not part:
                    break
                received += len(part)
                time.sleep(0.2)  # 8 MB in a few seconds
        except OSError:
            pass
        slow.close()
        check(received > 8000000, "a client that reads slowly gets its whole answer: %d bytes" % received)
    finally:
        service.stop()


def run(program, pg_dir, failures):
    for part in (fair_turns, queue_shares, second_reads, time_shares, lone_shares, costly_reads, small_turns,
                 charged_reads, budget_shares, budget_give_way, budget_takers, send_timeout):
        before, began = len(failures.found), time.monotonic()
        try:
            part(program, pg_dir, failures)
        except Exception as fault:
            failures.check(False, "broke off: %r" % fault)
        failures.found[before:] = ["%s: %s" % (part.__name__, what) for what in failures.found[before:]]
        print("lanes.%s: %.1f s" % (part.__name__, time.monotonic() - began))
